// Damaged and hostile rich text: the reader ends with what it could read.

#include "richtext/RtfReader.h"

#include "DocumentText.h"

#include <gtest/gtest.h>

using namespace richtext;
using richtext::test::ParagraphsOf;
using richtext::test::TextOf;
using richtext::test::TextRunsOf;

namespace {

// Joins ACount copies of APiece; a count of zero or less gives an empty string.
std::string Repeat(std::string_view APiece, int ACount)
{
    std::string Text;
    for (int I = 0; I < ACount; ++I)
        Text += APiece;
    return Text;
}

// Name becomes the test's name through the instantiation's lambda, and Text is what TextOf should
// give for Rtf.
struct TMalformedCase
{
    const char* Name;
    std::string Rtf;
    std::string Text;
};

class RtfMalformed : public ::testing::TestWithParam<TMalformedCase> {};

// Only the flattened text is compared, so the reader must return a document rather than throw,
// holding the text it got before the damage.
TEST_P(RtfMalformed, EndsWithWhatCouldBeRead)
{
    EXPECT_EQ(TextOf(ReadRtf(GetParam().Rtf)), GetParam().Text);
}

// Some cases need a closer look. In BinaryCountBeyondTheEnd the count swallows everything left, so
// "xyz" is lost. In HugeUnicodeSkip the skip swallows "abc" after the character. CellsWithoutRow
// closes its table at the end of input. RowsWithoutCells keeps "a" even with a \cellx far out of
// range. Each nesting case puts 100000 groups around a single letter, and in
// DeepNestingInSkippedGroup all of them stay skipped.
INSTANTIATE_TEST_SUITE_P(Cases, RtfMalformed, ::testing::Values(
    TMalformedCase{"Empty", "", ""},
    TMalformedCase{"PlainTextWithoutGroup", "just text", "just text"},
    TMalformedCase{"DeepNesting", std::string("{\\rtf1 ") + Repeat("{", 100000) + "x" + Repeat("}", 100000) + "y}",
                   "xy"},
    TMalformedCase{"DeepNestingUnterminated", std::string("{\\rtf1 ") + Repeat("{\\b ", 100000) + "x", "x"},
    TMalformedCase{"DeepNestingInSkippedGroup",
                   std::string("{\\rtf1 a{\\*\\x ") + Repeat("{", 100000) + "hidden" + Repeat("}", 100000) + "}b}",
                   "ab"},
    TMalformedCase{"Unterminated", "{\\rtf1 a{\\b b", "ab"},
    TMalformedCase{"StrayClosingBraces", "}}a}b", "ab"},
    TMalformedCase{"TruncatedControlWord", "{\\rtf1 a\\", "a"},
    TMalformedCase{"TruncatedHexEscape", "{\\rtf1 a\\'", "a"},
    TMalformedCase{"HexEscapeWithOneDigit", "{\\rtf1 a\\'4x}", "ax"},
    TMalformedCase{"HexEscapeWithoutDigits", "{\\rtf1 a\\'zz}", "azz"},
    TMalformedCase{"DashWithoutDigitsIsText", "{\\rtf1 a\\fs-", "a-"},
    TMalformedCase{"NulAndControlBytes", std::string("{\\rtf1 a\0b\x01\x1F" "c}", 14), "abc"},
    TMalformedCase{"BinaryCountBeyondTheEnd", "{\\rtf1 a\\bin99999999999 xyz}", "a"},
    TMalformedCase{"NegativeBinaryCount", "{\\rtf1 a\\bin-5 x}", "ax"},
    TMalformedCase{"HugeUnicodeSkip", "{\\rtf1\\uc999999999\\u233 abc}", "\u00E9"},
    TMalformedCase{"UnicodeSkipAtTheEnd", "{\\rtf1\\uc5\\u233", "\u00E9"},
    TMalformedCase{"VeryLongControlWord", std::string("{\\rtf1 a\\") + Repeat("b", 100000) + " c}", "ac"},
    TMalformedCase{"CellsWithoutRow", "{\\rtf1\\intbl a\\cell b\\cell", "[a|b]"},
    TMalformedCase{"RowsWithoutCells", "{\\rtf1\\row\\row a\\cellx99999999999\\row}", "a"},
    TMalformedCase{"UnterminatedPicture", "{\\rtf1 a{\\pict\\pngblip 8950", "a"},
    TMalformedCase{"PictureWithoutData", "{\\rtf1 a{\\pict\\pngblip}b}", "ab"},
    TMalformedCase{"FontTableWithoutSemicolons",
                   "{\\rtf1{\\fonttbl{\\f0 Arial}{\\f1 Times}}\\f1 a}", "a"},
    TMalformedCase{"ColourTableWithoutSemicolons", "{\\rtf1{\\colortbl\\red9}\\cf1 a}", "a"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Out-of-range numbers are clamped rather than wrapped. Indents, space after and the picture width
// stop at 31680 twips either way. The point size stops at 1638. A negative space before or picture
// height becomes 0.
TEST(RtfMalformedValues, HugeNumbersAreLimited)
{
    const TDocument Document = ReadRtf(
        R"({\rtf1\fs999999999999\li-99999999999\ri99999999999\fi99999999999\sb-5\sa99999999999 a\par)"
        R"(\fs0 b\par{\pict\pngblip\picwgoal99999999999\pichgoal-7\picscalex99999999999 89}})");
    const std::vector<TParagraph> Paragraphs = ParagraphsOf(Document);
    ASSERT_EQ(Paragraphs.size(), 3u);
    // The expected 1638 comes from \fs999999999999.
    EXPECT_EQ(Paragraphs[0].Runs[0].Format.PointSize, 1638);
    EXPECT_EQ(Paragraphs[0].Format.LeftIndentTwips, -31680);
    EXPECT_EQ(Paragraphs[0].Format.RightIndentTwips, 31680);
    EXPECT_EQ(Paragraphs[0].Format.FirstLineIndentTwips, 31680);
    EXPECT_EQ(Paragraphs[0].Format.SpaceBeforeTwips, 0);
    EXPECT_EQ(Paragraphs[0].Format.SpaceAfterTwips, 31680);
    // \fs0 in the second paragraph is not a size of zero.
    EXPECT_EQ(Paragraphs[1].Runs[0].Format.PointSize, 12) << "\\fs0 means the default size";
    // The picture's data is only "89", so the check is on the sizes kept, not on a drawable image.
    ASSERT_TRUE(Paragraphs[2].Runs[0].Picture);
    EXPECT_EQ(Paragraphs[2].Runs[0].Picture->WidthTwips, 31680);
    EXPECT_EQ(Paragraphs[2].Runs[0].Picture->HeightTwips, 0);
}

// 5000 nested groups, more than the test's name says the reader keeps track of, still carry \b to
// the "x" inside them.
TEST(RtfMalformedValues, FormatsInsideGroupsBeyondTheDepthLimitStillApply)
{
    const std::vector<TRun> Runs =
        TextRunsOf(ReadRtf(std::string("{\\rtf1 ") + Repeat("{", 5000) + "\\b x" + Repeat("}", 5000) + "y}"));
    ASSERT_FALSE(Runs.empty());
    EXPECT_TRUE(Runs.front().Format.Bold);
    // Only the first character is checked, so the test holds whether or not "y" ends up in the
    // same run as "x".
    EXPECT_EQ(Runs.front().Text.front(), 'x');
}

} // namespace
