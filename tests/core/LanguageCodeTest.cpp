/*
 * Tests that LanguageCode gives a locale's language code, with English for the C locale, and that
 * the user's language is such a code taken from the system locale.
 */
#include "core/LanguageCode.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct TLanguageCodeCase {
    const char* Name;
    QLocale Locale;
    const char* Code;
};

class LanguageCodeTest : public ::testing::TestWithParam<TLanguageCodeCase> {};

TEST_P(LanguageCodeTest, IsTheTwoLetterCodeAndEnglishForTheBareLocale)
{
    EXPECT_EQ(LanguageCode(GetParam().Locale), QString::fromLatin1(GetParam().Code));
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageCodeTest,
    ::testing::Values(TLanguageCodeCase{"CLocale", QLocale::c(), "en"},
                      TLanguageCodeCase{"SwissFrench", QLocale(QStringLiteral("fr_CH")), "fr"},
                      TLanguageCodeCase{"German", QLocale(QLocale::German), "de"},
                      TLanguageCodeCase{"Dutch", QLocale(QStringLiteral("nl_BE")), "nl"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(UserLanguageTest, IsALowerCaseLanguageCodeOfTheSystemLocale)
{
    const QString Language = GetUserLanguage();
    // Two or three lower-case letters, anchored at both ends.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A[a-z]{2,3}\\z")).match(Language).hasMatch())
        << qPrintable(Language);
    // The C locale has no language in its name, so the prefix check is made only for a real one.
    if (QLocale::system().language() != QLocale::C) {
        EXPECT_TRUE(QLocale::system().name().startsWith(Language)) << qPrintable(QLocale::system().name());
    }
}

} // namespace
