/*
 * Checks that TTempHome changes HOME and the XDG variables while it lives and restores each one
 * afterwards, including one that was unset before.
 */
#include "support/TempHome.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(TempHomeTest, PutsBackWhatItChangedAndUnsetsWhatWasUnset)
{
    // Whatever the test runner had comes back at the end.
    const struct TRunnerVariables {
        bool RuntimeSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        QByteArray Runtime = qgetenv("XDG_RUNTIME_DIR");
        bool ConfigSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        QByteArray Config = qgetenv("XDG_CONFIG_HOME");
        // Puts the runner's own values back even if the test ends early, so later tests see them
        // unchanged.
        ~TRunnerVariables()
        {
            RuntimeSet ? void(qputenv("XDG_RUNTIME_DIR", Runtime)) : void(qunsetenv("XDG_RUNTIME_DIR"));
            ConfigSet ? void(qputenv("XDG_CONFIG_HOME", Config)) : void(qunsetenv("XDG_CONFIG_HOME"));
        }
    } Runner;

    // One variable starts unset and one starts set, to cover both ways of restoring.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CONFIG_HOME", "/config/before");
    const QByteArray Home = qgetenv("HOME");
    {
        TTempHome Temp;
        EXPECT_EQ(qgetenv("HOME"), Temp.Path().toUtf8());
        EXPECT_TRUE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
        // TTempHome unsets XDG_CONFIG_HOME, so the value set before must not show.
        EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
    }
    EXPECT_EQ(qgetenv("HOME"), Home);
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), QByteArray("/config/before"));
}

} // namespace
