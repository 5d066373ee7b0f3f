/*
 * Tests FormatText, which fills printf-style placeholders from a list of strings in order.
 */
#include "core/TextFormat.h"

#include <gtest/gtest.h>

namespace {

struct TFormatCase {
    const char* Format;
    QStringList Args;
    const char* Expected;
};

class FormatTextTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatTextTest, FillsPlaceholdersInOrder)
{
    EXPECT_EQ(FormatText(QString::fromUtf8(GetParam().Format), GetParam().Args),
              QString::fromUtf8(GetParam().Expected));
}

// Both %s and %d take the next string as is, and %% gives one percent sign. A placeholder with no
// string left, an unknown letter or a lone trailing percent stays as written.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTextTest,
    ::testing::Values(
        TFormatCase{"The file %s containing questions is missing.", {"x.xml "},
                    "The file x.xml  containing questions is missing."},
        TFormatCase{"%s %d", {"Assessment", "4"}, "Assessment 4"},
        TFormatCase{"100%% sure", {}, "100% sure"},
        TFormatCase{"no argument %s left", {}, "no argument %s left"},
        TFormatCase{"odd %x stays", {"a"}, "odd %x stays"},
        TFormatCase{"trailing %", {"a"}, "trailing %"}));

} // namespace
