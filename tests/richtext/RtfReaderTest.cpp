/*
 * Tests the rich text reader end to end. Each case reads a string or file with ReadRtf and
 * compares either the flattened text from TextOf or fields of the paragraphs, runs, pictures and
 * tables in the document model. The parameterised RtfText suites cover control words, code pages,
 * Unicode escapes and destinations with one shared test body. The named tests cover character and
 * paragraph formats, pictures, tables, footnotes, a sample file, the shipped template pages and
 * ReadRtfFile. Expected texts follow TextOf's notation: "\n" between blocks, "\v" for a line
 * break, "[a|b/c]" for a table and "{note}" for a footnote.
 */
#include "richtext/RtfReader.h"

#include "DocumentText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <iterator>

using namespace richtext;
using richtext::test::ParagraphsOf;
using richtext::test::TextOf;
using richtext::test::TextRunsOf;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
// missing fixture shows up as failed expectations rather than an exception.
std::string ReadFile(const std::string& AFileName)
{
    std::ifstream File(AFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

// The text's bytes as unsigned values, for comparing with TPicture::Data. A string_view built from
// a literal stops at its first NUL, so the text must hold none.
std::vector<std::uint8_t> Bytes(std::string_view AText)
{
    return {AText.begin(), AText.end()};
}

// The 4 x 2 red PNG that LibreOfficeSample.html embeds.
const std::string RedPngHex =
    "89504e470d0a1a0a0000000d4948445200000004000000020802000000f0caea340000001049444154789c6338"
    "212707470cc81c006f0a082106a5d2760000000049454e44ae426082";

// Two hex digits per byte, so "a005" gives 0xA0 then 0x05. A trailing odd digit is ignored, and a
// pair that is not hex makes std::stoi throw.
std::vector<std::uint8_t> FromHex(const std::string& AHex)
{
    std::vector<std::uint8_t> Data;
    for (std::size_t I = 0; I + 1 < AHex.size(); I += 2)
        Data.push_back(static_cast<std::uint8_t>(std::stoi(AHex.substr(I, 2), nullptr, 16)));
    return Data;
}

// One case of the RtfText suites: Rtf is read, and TextOf of the result must equal Text.
struct TTextCase
{
    const char* Name;
    std::string Rtf;
    std::string Text;
};

// Four suites instantiate this fixture, so a case's name must be unique only within its own suite.
class RtfText : public ::testing::TestWithParam<TTextCase> {};

// The one test body shared by every RtfText case.
TEST_P(RtfText, ReadsAsExpected)
{
    EXPECT_EQ(TextOf(ReadRtf(GetParam().Rtf)), GetParam().Text);
}

// Gives each case its Name as the test name. gtest accepts only letters, digits and underscores
// there, so the names are written in camel case.
std::string NameOf(const ::testing::TestParamInfo<TTextCase>& AInfo)
{
    return AInfo.param.Name;
}

// The first space after a control word only ends it: in "\b  two" the second space is text. A
// trailing \par adds no empty paragraph, but \par\par keeps one. \v hides everything up to \v0 or
// the end of its group, the tab included.
INSTANTIATE_TEST_SUITE_P(ControlWords, RtfText, ::testing::Values(
    TTextCase{"EscapedSymbols", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
    TTextCase{"SpecialCharacters", R"({\rtf1 a\~b\emdash c\endash d\lquote e\rquote\_})",
              "a\u00A0b\u2014c\u2013d\u2018e\u2019\u2011"},
    TTextCase{"TabAndLine", R"({\rtf1 a\tab b\line c})", "a\tb\vc"},
    TTextCase{"ParagraphAndSection", R"({\rtf1 a\par b\sect c})", "a\nb\nc"},
    TTextCase{"EscapedLineEndIsParagraph", "{\\rtf1 a\\\nb}", "a\nb"},
    TTextCase{"LineEndsInTextIgnored", "{\\rtf1 a\r\nb}", "ab"},
    TTextCase{"SpaceAfterControlWordIsDelimiter", R"({\rtf1 \b  two})", " two"},
    TTextCase{"TrailingParagraphMarkAddsNoParagraph", R"({\rtf1 a\par})", "a"},
    TTextCase{"EmptyParagraphsKept", R"({\rtf1 a\par\par b\par})", "a\n\nb"},
    TTextCase{"OptionalHyphenLeftOut", R"({\rtf1 long\-word})", "longword"},
    TTextCase{"TextAfterDocumentIgnored", R"({\rtf1 a}trailing)", "a"},
    TTextCase{"HiddenTextLeftOut", R"({\rtf1 a{\v hidden\tab}b\v c\v0 d})", "abd"}),
    NameOf);

// Each \'hh byte, and each raw high byte, is read through the code page in force. A font's
// \fcharset or \cpg overrides the document's \ansicpg, and an unknown page reads as Western
// European. In double-byte pages a lead byte takes the next byte as its trail, even a raw one. A
// lead byte cut off by a comma, a group or a \par gives U+FFFD. Symbol fonts map their bytes to
// Unicode, such as a bullet or a small square.
INSTANTIATE_TEST_SUITE_P(CodePages, RtfText, ::testing::Values(
    TTextCase{"WesternEuropean", R"({\rtf1\ansi caf\'e9 \'80 \'93x\'94 \'C0})",
              "caf\u00E9 \u20AC \u201Cx\u201D \u00C0"},
    TTextCase{"CentralEuropean", R"({\rtf1\ansi\ansicpg1250 \'a3\'f3d\'9f \'8a})",
              "\u0141\u00F3d\u017A \u0160"},
    TTextCase{"Cyrillic", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})",
              "\u041F\u0440\u0438\u0432\u0435\u0442"},
    TTextCase{"UnknownCodePageReadsAsWesternEuropean", R"({\rtf1\ansi\ansicpg9999 \'e9})", "\u00E9"},
    TTextCase{"SimplifiedChineseByFontCharset",
              R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset134 SimSun;}}\f0 \'b2\'e2\'ca\'d4\par})",
              "\u6D4B\u8BD5"},
    TTextCase{"JapaneseFontOverWesternDocument",
              R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Times;}{\f1\fcharset128 MS Mincho;}})"
              R"(\f0 a{\f1 \'93\'fa\'96\'7b\'b1}\'e9})",
              "a\u65E5\u672C\uFF71\u00E9"},
    TTextCase{"JapaneseTrailBytesWrittenAsText",
              "{\\rtf1\\ansi\\ansicpg932 \x93\xfa\x96\\{}", "\u65E5\u672C"},
    TTextCase{"Korean", R"({\rtf1\ansi\ansicpg949 \'c7\'d1\'b1\'b9})", "\uD55C\uAD6D"},
    TTextCase{"TraditionalChinese", R"({\rtf1\ansi\ansicpg950 \'a4\'a4\'a4\'e5})", "\u4E2D\u6587"},
    TTextCase{"Greek", R"({\rtf1\ansi{\fonttbl{\f0\fcharset161 Arial Greek;}}\f0 \'e1})", "\u03B1"},
    TTextCase{"DoubleByteAssociatedFont",
              R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Times;}{\f1\fcharset134 SimSun;}})"
              R"(\f0\loch\af0\dbch\af1 \'b2\'e2\loch a\'e9})",
              "\u6D4Ba\u00E9"},
    TTextCase{"LeadByteWithoutItsSecondByte",
              R"({\rtf1\ansi\ansicpg936 \'b2,\'b2{\b x}\'b2\par y})", "\uFFFD,\uFFFDx\uFFFD\ny"},
    TTextCase{"RawHighBytesInCodePage", "{\\rtf1\\ansi caf\xE9}", "caf\u00E9"},
    TTextCase{"FontCharsetOverridesDocument",
              R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f0\'e9{\f1\'e9}\'e9})",
              "\u00E9\u0439\u00E9"},
    TTextCase{"FontCodePage", R"({\rtf1\ansi{\fonttbl{\f1\cpg1250 Arial;}}\f1\'b9})", "\u0105"},
    TTextCase{"SymbolFontBullet", R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\f1\'b7}})", "\u2022"},
    TTextCase{"SymbolFontUnicodeBullet", R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\f1\u-3913?}})",
              "\u2022"},
    TTextCase{"WingdingsSquare", R"({\rtf1{\fonttbl{\f2\fcharset2 Wingdings;}}{\f2\'a7}})",
              "\u25AA"}),
    NameOf);

INSTANTIATE_TEST_SUITE_P(Unicode, RtfText, ::testing::Values(
    TTextCase{"SkipsOneFallbackByDefault", R"({\rtf1 \u8364?x})", "\u20ACx"},
    TTextCase{"SkipZero", R"({\rtf1\uc0\u8364 x})", "\u20ACx"},
    TTextCase{"SkipTwoHexFallbacks", R"({\rtf1\uc2\u8211\'96\'96x})", "\u2013x"},
    TTextCase{"FallbackControlWordCountsAsOne", R"({\rtf1\u8226\bullet x})", "\u2022x"},
    TTextCase{"SkipEndsAtGroup", R"({\rtf1\uc3\u233{x}y})", "\u00E9xy"},
    TTextCase{"SkipCountRestoredWithGroup", R"({\rtf1{\uc2 a}\u233?b})", "a\u00E9b"},
    TTextCase{"NegativeValue", R"({\rtf1 \u-21504?})", "\uAC00"},
    TTextCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},
    TTextCase{"LoneHighSurrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
    TTextCase{"LoneLowSurrogate", R"({\rtf1 \u-8704?x})", "\uFFFDx"},
    TTextCase{"ValueOutOfRange", R"({\rtf1 \u99999999?\u-99999?})", "\uFFFD\uFFFD"},
    TTextCase{"InFontName", R"({\rtf1{\fonttbl{\f0 \u1040?rial;}}\f0 x})", "x"}),
    NameOf);

// Font, colour and style tables and document information give no text. Headers and footers are
// left out, but a footnote shows in braces. A \* group is skipped even when its first word is
// known, while a group with an unknown word and no \* keeps its text. A field shows only its
// \fldrslt, and list text is shown as it stands. In "\bin3 {}\b", the three bytes after the space
// are taken raw, so they open no group and leave "b" as text.
INSTANTIATE_TEST_SUITE_P(Destinations, RtfText, ::testing::Values(
    TTextCase{"TablesAndDocumentInformation",
              R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}})"
              R"({\info{\title T}{\author A}}a})",
              "a"},
    TTextCase{"HeadersAndFooters",
              R"({\rtf1{\header H\par}{\headerl L}{\footer F\par}{\footerf G}a{\footnote N}b})", "a{N}b"},
    TTextCase{"UnknownIgnorable", R"({\rtf1 a{\*\unknownword U{\b V}}b{\*\bkmkstart x}c})", "abc"},
    TTextCase{"IgnorableKnownWord", R"({\rtf1 a{\*\b hidden}b})", "ab"},
    TTextCase{"UnknownNotIgnorableKeepsText", R"({\rtf1 a{\unknownword b}c})", "abc"},
    TTextCase{"FieldShowsItsResult",
              R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt {\ul link}}} here})",
              "see link here"},
    TTextCase{"ListTextShown",
              R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\listtext\pard\plain\f1\'b7\tab}Item\par})",
              "\u2022\tItem"},
    TTextCase{"OldListTextShown",
              R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody{\pntxta .}}Item\par})", "1.\tItem"},
    TTextCase{"ListTableLeftOut",
              R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext \'01\u8226 ?;}}}}a})", "a"},
    TTextCase{"BinaryDataInBodyLeftOut", "{\\rtf1 a\\bin3 {}\\b}", "ab"}),
    NameOf);

// Builds the expected format from font, size and colour only. Every other field keeps
// TCharFormat's default, so an equality check also proves no bold, italic or other effect crept
// in.
TCharFormat CharFormat(std::string AFontName, double APointSize,
                       std::optional<std::uint32_t> AColor = std::nullopt)
{
    TCharFormat Format;
    Format.FontName = std::move(AFontName);
    Format.PointSize = APointSize;
    Format.Color = AColor;
    return Format;
}

// A text run reduced to its text and three toggles, so the expected lists stay short. Missing
// fields in an initializer default to false.
struct TRunFormat
{
    std::string Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TRunFormat&) const = default;
};

// gtest finds this through argument-dependent lookup, so a failed comparison prints runs such as
// "b bold" instead of raw bytes.
void PrintTo(const TRunFormat& AFormat, std::ostream* AStream)
{
    *AStream << AFormat.Text << (AFormat.Bold ? " bold" : "") << (AFormat.Italic ? " italic" : "")
             << (AFormat.Underline ? " underlined" : "");
}

// Takes the text runs in document order, table cells included.
std::vector<TRunFormat> RunFormatsOf(const TDocument& ADocument)
{
    std::vector<TRunFormat> Formats;
    for (const TRun& Run : TextRunsOf(ADocument))
        Formats.push_back({Run.Text, Run.Format.Bold, Run.Format.Italic, Run.Format.Underline});
    return Formats;
}

// Each "{" saves the format and its "}" restores it. So "c" is bold and italic inside \i, "d" is
// back to bold only, and "f" is plain again.
TEST(RtfCharFormat, NestedGroupsRestoreTheFormatOfTheirParent)
{
    const std::vector<TRunFormat> Expected = {
        {"a"}, {"b", true}, {"c", true, true}, {"d", true}, {"e", false, false, true}, {"f"}};
    EXPECT_EQ(RunFormatsOf(ReadRtf(R"({\rtf1 a{\b b{\i c}d}{\ul e}f})")), Expected);
}

TEST(RtfCharFormat, ToggleWordsWithParameters)
{
    const std::vector<TRunFormat> Expected = {{"a", true, true, true}, {"b"}, {"c", true}};
    EXPECT_EQ(RunFormatsOf(ReadRtf(R"({\rtf1\b\i\uldb a\b0\i0\ulnone b\b1 c})")), Expected);
}

// \deff0 makes Arial the default font at 12 points, and \fs counts half points: \fs32 gives 16 and
// \fs21 gives 10.5. The colour table's first entry is empty, so \cf1 is red and \cf0 is automatic.
// \plain returns to the default font and size. \cf7 points past the three entries and gives no
// colour.
TEST(RtfCharFormat, FontsSizesAndColoursComeFromTheirTables)
{
    const TDocument Document = ReadRtf(
        R"({\rtf1\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman\fcharset0 Times New Roman{\*\falt Times};}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green128\blue255;})"
        R"(a\f1\fs32\cf1 b\cf2\fs21 c\cf0 d\plain e\b\cf7 f})");
    const std::vector<TRun> Runs = TextRunsOf(Document);
    ASSERT_EQ(Runs.size(), 6u);
    EXPECT_EQ(Runs[0].Format, CharFormat("Arial", 12));
    EXPECT_EQ(Runs[1].Format, CharFormat("Times New Roman", 16, 0xFF0000));
    EXPECT_EQ(Runs[2].Format, CharFormat("Times New Roman", 10.5, 0x0080FF));
    EXPECT_EQ(Runs[3].Format, CharFormat("Times New Roman", 10.5)) << "colour 0 is automatic";
    EXPECT_EQ(Runs[4].Format, CharFormat("Arial", 12)) << "\\plain";
    EXPECT_FALSE(Runs[5].Format.Color) << "a colour beyond the table is automatic";
}

// The font name's hex bytes are decoded in the font's own double-byte charset, not left as bytes.
TEST(RtfCharFormat, FontNameInADoubleByteCodePage)
{
    const std::vector<TRun> Runs = TextRunsOf(
        ReadRtf(R"({\rtf1\ansi\ansicpg936{\fonttbl{\f1\fcharset134 \'cb\'ce\'cc\'e5;}}\f1 x})"));
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Runs[0].Format.FontName, "\u5B8B\u4F53");
}

// Bullets and squares from symbol fonts are mapped to Unicode and take the font of the paragraph's
// text runs: Arial in the first paragraph, Times New Roman in the second. The third paragraph
// holds only a symbol, so it falls back to \deff0.
TEST(RtfCharFormat, SymbolFontCharactersShowInTheTextFontOfTheirParagraph)
{
    const std::vector<TParagraph> Paragraphs = ParagraphsOf(ReadRtf(
        R"({\rtf1\deff0{\fonttbl{\f0 Times New Roman;}{\f1 Arial;}{\f3\fcharset2 Symbol;})"
        R"({\f2\fcharset2 Wingdings;}}{\listtext\pard\plain\f3\'b7\tab}\f1 Item\par)"
        R"({\listtext\pard\plain\f2\'a7\tab}\plain\f0 Next {\f3 a}\par{\f2\'fc}})"));
    ASSERT_EQ(Paragraphs.size(), 3u);
    EXPECT_EQ(TextOf(Paragraphs[0]), "\u2022\tItem");
    for (const TRun& Run : Paragraphs[0].Runs)
        EXPECT_EQ(Run.Format.FontName, "Arial");
    EXPECT_EQ(TextOf(Paragraphs[1]), "\u25AA\tNext \u03B1");
    for (const TRun& Run : Paragraphs[1].Runs)
        EXPECT_EQ(Run.Format.FontName, "Times New Roman");
    EXPECT_EQ(Paragraphs[2].Runs.at(0).Format.FontName, "Times New Roman")
        << "a paragraph of symbols alone takes the default font";
}

TEST(RtfCharFormat, CharacterEffects)
{
    const TDocument Document = ReadRtf(
        R"({\rtf1{\colortbl;\red255\green255\blue0;\red217\green217\blue217;})"
        R"(m{\super 2} H{\sub 3}O {\strike old} {\striked1 gone} {\caps caps} {\scaps small})"
        R"( {\highlight1 marked} {\chcbpat2 shaded} {\up6 up\up0 back}{\super x\nosupersub y}})");
    std::map<std::string, TCharFormat> Formats;
    for (const TRun& Run : TextRunsOf(Document))
        Formats[Run.Text] = Run.Format;
    EXPECT_EQ(Formats["2"].VerticalPosition, TVerticalPosition::Superscript);
    EXPECT_EQ(Formats["3"].VerticalPosition, TVerticalPosition::Subscript);
    EXPECT_EQ(Formats["m"].VerticalPosition, TVerticalPosition::Normal);
    EXPECT_EQ(Formats["up"].VerticalPosition, TVerticalPosition::Superscript);
    EXPECT_EQ(Formats["back"].VerticalPosition, TVerticalPosition::Normal);
    EXPECT_EQ(Formats["y"].VerticalPosition, TVerticalPosition::Normal);
    EXPECT_TRUE(Formats["old"].Strike);
    EXPECT_TRUE(Formats["gone"].Strike);
    EXPECT_TRUE(Formats["caps"].Caps);
    EXPECT_TRUE(Formats["small"].SmallCaps);
    EXPECT_EQ(Formats["marked"].Highlight, 0xFFFF00u);
    EXPECT_EQ(Formats["shaded"].Shading, 0xD9D9D9u);
    EXPECT_FALSE(Formats[" "].Highlight);
}

TEST(RtfCharFormat, TextOfOneFormatIsOneRun)
{
    const TDocument Document = ReadRtf(R"({\rtf1 a{}b{\b0 c}\'e9\u8364?})");
    ASSERT_EQ(TextRunsOf(Document).size(), 1u);
    EXPECT_EQ(TextRunsOf(Document)[0].Text, "abc\u00E9\u20AC");
}

// Paragraph formats carry over from \par to \par until \pard resets them. So "d" is still
// justified, and "e" keeps \ql with indents from \lin and \rin.
TEST(RtfParagraphFormat, ReadsAlignmentIndentsAndSpacing)
{
    const TDocument Document = ReadRtf(
        R"({\rtf1\pard\qc\li720\ri360\fi-360\sb120\sa240 a\par\pard b\par\qr c\par\qj d\par)"
        R"(\ql\lin100\rin50 e\par})");
    const std::vector<TParagraph> Paragraphs = ParagraphsOf(Document);
    ASSERT_EQ(Paragraphs.size(), 5u);
    EXPECT_EQ(Paragraphs[0].Format, (TParagraphFormat{.Alignment = TAlignment::Center,
                                                      .LeftIndentTwips = 720,
                                                      .RightIndentTwips = 360,
                                                      .FirstLineIndentTwips = -360,
                                                      .SpaceBeforeTwips = 120,
                                                      .SpaceAfterTwips = 240,
                                                      .TabStops = {}}));
    EXPECT_EQ(Paragraphs[1].Format, TParagraphFormat{}) << "\\pard resets";
    EXPECT_EQ(Paragraphs[2].Format.Alignment, TAlignment::Right);
    EXPECT_EQ(Paragraphs[3].Format.Alignment, TAlignment::Justify) << "and stays until changed";
    EXPECT_EQ(Paragraphs[4].Format, (TParagraphFormat{.Alignment = TAlignment::Left,
                                                      .LeftIndentTwips = 100,
                                                      .RightIndentTwips = 50,
                                                      .FirstLineIndentTwips = 0,
                                                      .SpaceBeforeTwips = 0,
                                                      .SpaceAfterTwips = 0,
                                                      .TabStops = {}}));
}

// A paragraph takes the format in force at its \par. The first \par lies inside the \qc group, so
// it is centred, while "b" follows the group's close. The \qr in the middle of the third paragraph
// applies to all of it.
TEST(RtfParagraphFormat, ParagraphTakesTheFormatInForceAtItsEnd)
{
    const std::vector<TParagraph> Paragraphs =
        ParagraphsOf(ReadRtf(R"({\rtf1{\qc a\par}b\par a\qr b\par})"));
    ASSERT_EQ(Paragraphs.size(), 3u);
    EXPECT_EQ(Paragraphs[0].Format.Alignment, TAlignment::Center);
    EXPECT_EQ(Paragraphs[1].Format.Alignment, TAlignment::Left);
    EXPECT_EQ(Paragraphs[2].Format.Alignment, TAlignment::Right);
}

// Returns the picture of the only picture run, searching the paragraphs in table cells too. With
// none the optional is empty. With several, a failure is recorded and the last one is returned.
std::optional<TPicture> OnlyPicture(const TDocument& ADocument)
{
    std::optional<TPicture> Found;
    for (const TParagraph& Paragraph : ParagraphsOf(ADocument))
        for (const TRun& Run : Paragraph.Runs)
            if (Run.Kind == TRun::TKind::Picture) {
                EXPECT_FALSE(Found) << "more than one picture";
                Found = Run.Picture;
            }
    return Found;
}

// The goal size is scaled by the percentages in \picscalex and \picscaley. 60 x 2400 / 100 gives
// 1440 and 30 x 50 / 100 gives 15, and \picw/\pich do not appear in the result. The hex data is
// split by a newline, which is skipped.
TEST(RtfPicture, PngFromHexWithGoalSizeAndScale)
{
    const TDocument Document = ReadRtf(
        std::string(R"({\rtf1 a{\pict\pngblip\picw4\pich2\picwgoal60\pichgoal30\picscalex2400\picscaley50 )")
        + RedPngHex.substr(0, 20) + "\n" + RedPngHex.substr(20) + "}b}");
    EXPECT_EQ(TextOf(Document), "a<png>b");
    const std::optional<TPicture> Picture = OnlyPicture(Document);
    ASSERT_TRUE(Picture);
    EXPECT_EQ(*Picture, (TPicture{.Format = TPicture::TFormat::Png,
                                  .Data = FromHex(RedPngHex),
                                  .WidthTwips = 1440,
                                  .HeightTwips = 15}));
}

// \bin4 takes the four bytes after its space as data, braces included. So "}{" opens and closes no
// group, and the width stays 0 without \picwgoal.
TEST(RtfPicture, JpegFromBinaryData)
{
    const std::optional<TPicture> Picture =
        OnlyPicture(ReadRtf("{\\rtf1{\\pict\\jpegblip\\bin4 \xFF\xD8}{\\}}"));
    ASSERT_TRUE(Picture);
    EXPECT_EQ(Picture->Format, TPicture::TFormat::Jpeg);
    EXPECT_EQ(Picture->Data, Bytes("\xFF\xD8}{"));
    EXPECT_EQ(Picture->WidthTwips, 0) << "no goal size given";
}

// Hex digits are taken in pairs, and spaces and other characters are skipped. So "x4e" still gives
// 0x4E, and the lone "4" at the end is dropped.
TEST(RtfPicture, OddHexDigitsAndOtherCharactersAreDropped)
{
    const std::optional<TPicture> Picture = OnlyPicture(ReadRtf(R"({\rtf1{\pict\pngblip 89 50 x4e 4}})"));
    ASSERT_TRUE(Picture);
    EXPECT_EQ(Picture->Data, (std::vector<std::uint8_t>{0x89, 0x50, 0x4E}));
}

// The picture in \shppict is used and its twin in \nonshppict is skipped. \picprop gives no text,
// and a \macpict picture is dropped. That leaves four runs: PNG, WMF, EMF and "x". The WMF with a
// goal size gets a placeable header built from that size.
TEST(RtfPicture, ShapePictureShownOnceAndMetafilesKept)
{
    const TDocument Document = ReadRtf(
        R"({\rtf1{\*\shppict{\pict{\*\picprop{\sp{\sn n}{\sv v}}}\pngblip 8950}})"
        R"({\nonshppict{\pict\wmetafile8 0102}}{\pict\wmetafile8\picwgoal1440\pichgoal720 0304})"
        R"({\pict\emfblip 0506}{\pict\macpict 0708}x})");
    EXPECT_EQ(TextOf(Document), "<png><wmf><emf>x");
    const std::vector<TRun>& Runs = std::get<TParagraph>(Document.Blocks[0]).Runs;
    ASSERT_EQ(Runs.size(), 4u);
    EXPECT_EQ(Runs[0].Picture->Data, (std::vector<std::uint8_t>{0x89, 0x50}));
    // A .wmf file's placeable header: key, handle, box (0, 0, 1440, 720), units per inch,
    // reserved, checksum, then the metafile itself.
    EXPECT_EQ(Runs[1].Picture->Data, FromHex("d7cdc69a" "0000" "00000000" "a005d002" "a005" "00000000" "c155" "0304"));
    EXPECT_EQ(Runs[2].Picture->Data, (std::vector<std::uint8_t>{0x05, 0x06}));
}

// Word puts pictures it floats into shapes: the picture is the "pib" property's value, the other
// properties' names and values are no text, and the shape's result for older readers is a twin.
TEST(RtfPicture, PictureInAShapeAndTextInATextBox)
{
    const TDocument Document = ReadRtf(
        R"({\rtf1 a{\shp{\*\shpinst\shpleft0\shptop0{\sp{\sn shapeType}{\sv 75}})"
        R"({\sp{\sn pib}{\sv {\pict\pngblip 8950}}}}{\shprslt{\pict\wmetafile8 0102}}}b)"
        R"({\shp{\*\shpinst{\sp{\sn fFilled}{\sv 0}}{\shptxt Boxed\par}}}c})");
    // The "pib" value gives the PNG, and the \shprslt WMF twin is dropped. The shapeType and
    // fFilled values add no text. The text box's paragraph ends after "Boxed", so "c" starts a new
    // paragraph.
    EXPECT_EQ(TextOf(Document), "a<png>bBoxed\nc") << "a text box's text flows where it is anchored";
}

// A cell's width is its \cellx minus the previous edge, and the first cell starts at \trleft. 2000
// - (-108) gives 2108 and 5000 - 2000 gives 3000. In the second row \trowd puts the left edge back
// to 0, and a \par inside a cell splits the cell into two paragraphs.
TEST(RtfTable, RowsCellsWidthsAndTheParagraphAfter)
{
    const TDocument Document = ReadRtf(
        R"({\rtf1 Before\par)"
        R"(\trowd\trleft-108\cellx2000\cellx5000\pard\intbl A1\cell\pard\intbl\qr B1\cell\row)"
        R"(\trowd\cellx1000\cellx3000\pard\intbl A2\par second\cell B2\cell\row)"
        R"(\pard After\par})");
    EXPECT_EQ(TextOf(Document), "Before\n[A1|B1/A2\nsecond|B2]\nAfter");
    ASSERT_EQ(Document.Blocks.size(), 3u);
    const TTable& Table = std::get<TTable>(Document.Blocks[1]);
    ASSERT_EQ(Table.Rows.size(), 2u);
    EXPECT_EQ(Table.Rows[0].Cells[0].WidthTwips, 2108);
    EXPECT_EQ(Table.Rows[0].Cells[1].WidthTwips, 3000);
    EXPECT_EQ(Table.Rows[1].Cells[0].WidthTwips, 1000) << "\\trowd resets the left edge";
    EXPECT_EQ(std::get<TParagraph>(Table.Rows[0].Cells[1].Blocks[0]).Format.Alignment, TAlignment::Right);
}

// Word writes the row's definition before its cells, each cell's borders before its \cellx.
TEST(RtfTable, BordersMergesGapAndLeftEdge)
{
    // Borders written before a \cellx belong to that cell, and \brdrnone sets none. \clmrg folds
    // the third cell into the second, so the second spans 6000 - 1500 = 4500 with the merged
    // cell's right border. In the second row \trpaddl55 sets the gap and \trleft100 makes the
    // first cell 1500 - 100 = 1400. \brdrt without \clbrdrt is not a cell border.
    const TDocument Document = ReadRtf(
        R"({\rtf1\trowd\trgaph108\trleft-108\clvmgf\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10)"
        R"(\clbrdrb\brdrdb\clbrdrr\brdrnone\cellx1500\cellx4000\clmrg\clbrdrr\brdrs\cellx6000)"
        R"(\pard\intbl A\cell B\cell\cell\row)"
        R"(\trowd\trpaddl55\trleft100\clvmrg\cellx1500\brdrt\brdrs\cellx6000)"
        R"(\pard\intbl\cell C\cell\row})");
    ASSERT_EQ(Document.Blocks.size(), 1u);
    const TTable& Table = std::get<TTable>(Document.Blocks[0]);
    ASSERT_EQ(Table.Rows.size(), 2u);
    const TTableRow& First = Table.Rows[0];
    EXPECT_EQ(First.LeftTwips, -108);
    EXPECT_EQ(First.GapTwips, 108);
    ASSERT_EQ(First.Cells.size(), 2u) << "the merged third cell joins the second";
    EXPECT_EQ(First.Cells[0].Borders, (TCellBorders{.Top = true, .Left = true, .Bottom = true, .Right = false}));
    EXPECT_EQ(First.Cells[0].VerticalMerge, TVerticalMerge::First);
    EXPECT_EQ(First.Cells[1].WidthTwips, 4500);
    EXPECT_EQ(First.Cells[1].Borders, (TCellBorders{.Top = false, .Left = false, .Bottom = false, .Right = true}));
    const TTableRow& Second = Table.Rows[1];
    EXPECT_EQ(Second.LeftTwips, 100);
    EXPECT_EQ(Second.GapTwips, 55);
    ASSERT_EQ(Second.Cells.size(), 2u);
    EXPECT_EQ(Second.Cells[0].VerticalMerge, TVerticalMerge::Continue);
    EXPECT_EQ(Second.Cells[0].WidthTwips, 1400);
    EXPECT_EQ(Second.Cells[1].Borders, TCellBorders{}) << "a paragraph border is not the cell's";
}

// Some writers give the table's borders on the row only (\trbrdr*): its cells take them on
// the sides they give none of their own.
TEST(RtfTable, RowBordersForCellsWithoutTheirOwn)
{
    const std::string Outer = R"(\trbrdrt\brdrs\trbrdrl\brdrs\trbrdrb\brdrs\trbrdrr\brdrs)";
    // Builds a document of two identical two-cell rows from the given row definition and returns
    // its table.
    const auto Read = [](const std::string& ARow) {
        const std::string Row = R"(\trowd)" + ARow + R"(\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)";
        return std::get<TTable>(ReadRtf("{\\rtf1" + Row + Row + "}").Blocks.at(0));
    };
    const TCellBorders All{.Top = true, .Left = true, .Bottom = true, .Right = true};

    // With inner borders from \trbrdrh and \trbrdrv, every cell gets all four sides.
    const TTable Grid = Read(Outer + R"(\trbrdrh\brdrs\trbrdrv\brdrs)");
    for (const TTableRow& Row : Grid.Rows)
        for (const TTableCell& Cell : Row.Cells)
            EXPECT_EQ(Cell.Borders, All);

    // With the outer borders only, each cell gets just the sides on the table's edge. The top-left
    // cell gets top and left, and the bottom-right cell gets bottom and right.
    const TTable Frame = Read(Outer);
    ASSERT_EQ(Frame.Rows.size(), 2u);
    EXPECT_EQ(Frame.Rows[0].Cells[0].Borders, (TCellBorders{.Top = true, .Left = true}));
    EXPECT_EQ(Frame.Rows[0].Cells[1].Borders, (TCellBorders{.Top = true, .Right = true}));
    EXPECT_EQ(Frame.Rows[1].Cells[0].Borders, (TCellBorders{.Left = true, .Bottom = true}));
    EXPECT_EQ(Frame.Rows[1].Cells[1].Borders, (TCellBorders{.Bottom = true, .Right = true}));

    EXPECT_EQ(Read(R"(\trbrdrt\brdrnone\clbrdrb\brdrs)").Rows[0].Cells[0].Borders, (TCellBorders{.Bottom = true}))
        << "a cell's own border stays; a row border of none adds nothing";
}

TEST(RtfTable, TableAtTheEndAndCellsWithoutWidths)
{
    // Without \cellx or \trowd the cells still form rows, and the last row "c" closes at the end
    // of the document without \row.
    EXPECT_EQ(TextOf(ReadRtf(R"({\rtf1\intbl a\cell b\cell\row\intbl c\cell})")), "[a|b/c]");
}

// \itap2 puts the text in a table nested one level deep. \nestcell ends its cells, and \nestrow
// inside \nesttableprops ends its row with its own \cellx edges, so each inner cell is 1000 wide.
// The outer row's edges at 2500 and 5000 make both outer cells 2500. The \nonesttables paragraph
// adds no text of its own.
TEST(RtfTable, TablesWithinCells)
{
    // A cell holding only a table, as word processors write it: its paragraph mark ends the cell.
    const TDocument Document = ReadRtf(
        R"({\rtf1\ansi\pard\intbl\itap2 L1\nestcell A\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow})"
        R"({\nonesttables\par}\pard\intbl\cell\pard\intbl Right\cell\trowd\cellx2500\cellx5000\row\pard After\par})");
    EXPECT_EQ(TextOf(Document), "[[L1|A]\n|Right]\nAfter");
    const TTable& Outer = std::get<TTable>(Document.Blocks.front());
    EXPECT_EQ(Outer.Rows[0].Cells[1].WidthTwips, 2500);
    const TTable& Inner = std::get<TTable>(Outer.Rows[0].Cells[0].Blocks.front());
    EXPECT_EQ(Inner.Rows[0].Cells[0].WidthTwips, 1000) << "the inner row's own definition";
    EXPECT_EQ(Inner.Rows[0].Cells[1].WidthTwips, 1000);
}

TEST(RtfTable, TableWithinACellFollowedByText)
{
    // The issue's fixture: the text after the inner table is in the same outer cell, as \cell
    // ends the cell that holds both.
    EXPECT_EQ(TextOf(ReadRtf(R"({\rtf1\ansi\pard\intbl\itap2 L1\nestcell A\nestcell{\*\nesttableprops)"
                             R"(\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par}\pard\intbl Right\cell)"
                             R"(\trowd\cellx2500\cellx5000\row})")),
              "[[L1|A]\nRight]");
    // Each nested level's table closes, then a \nestcell or \cell ends the cell holding it, which
    // leaves an empty paragraph after the inner table, hence "]\n]".
    EXPECT_EQ(TextOf(ReadRtf(R"({\rtf1\intbl\itap3 deep\nestcell\nestrow\itap2\nestcell\nestrow\itap1\cell\row})")),
              "[[[deep]\n]\n]") << "three levels";
}

TEST(RtfFootnote, MarkInTheTextWithItsNote)
{
    // As Word writes a footnote: the mark's group holds the note, which repeats the mark.
    const TDocument Document = ReadRtf(
        R"({\rtf1 Text{\super\chftn{\footnote\pard\plain{\super\chftn} The note.\par Second.}} end\par)"
        R"(\intbl Cell{\super\chftn{\footnote\pard{\super\chftn} In a cell.}}\cell\row})");
    // The repeated mark inside the note adds no text, the note keeps its leading space, and a note
    // in a table cell stays inside that cell.
    EXPECT_EQ(TextOf(Document), "Text{ The note.\nSecond.} end\n[Cell{ In a cell.}]");
    const TRun& Mark = std::get<TParagraph>(Document.Blocks.front()).Runs[1];
    ASSERT_EQ(Mark.Kind, TRun::TKind::Footnote);
    EXPECT_EQ(Mark.Format.VerticalPosition, TVerticalPosition::Superscript);
    // The mark's run is superscript, and \plain in the note gives its text a normal position.
    EXPECT_EQ(Mark.Note.front().Runs.front().Format.VerticalPosition, TVerticalPosition::Normal)
        << "the note's text is not its mark's";
}

TEST(RtfFootnote, NoteEndsWithItsGroupAndKeepsNoTableOrNote)
{
    // Inside a note, table words give paragraphs instead of a table, a nested footnote is dropped,
    // and the text after it stays.
    EXPECT_EQ(TextOf(ReadRtf(R"({\rtf1 a{\footnote\intbl x\cell y\cell\row{\footnote inner} z}b\par})")),
              "a{x\ny\n z}b");
    // A footnote in hidden text is left out along with its mark.
    EXPECT_EQ(TextOf(ReadRtf(R"({\rtf1 a{\v{\footnote hidden}}b\par})")), "ab");
    EXPECT_EQ(TextOf(ReadRtf(R"({\rtf1 a{\footnote open)")), "a{open}") << "a file cut off in a note";
}

TEST(RtfFile, LibreOfficeDocument)
{
    // The sample is read from the test data folder.
    const TDocument Document = ReadRtf(ReadFile(QOVA_TEST_DATA "/LibreOfficeSample.rtf"));
    EXPECT_EQ(TextOf(Document),
              "Sample document\n"
              "Plain text with bold, italic and underlined words, red text and special characters: "
              "caf\u00E9, \u0141\u00F3d\u017A, \u041F\u0440\u0438\u0432\u0435\u0442, \u20AC 5, "
              "\u201Cquoted\u201D.\n"
              "Right aligned.\n"
              "\u2022\tFirst bullet\n"
              "\u2022\tSecond bullet\n"
              "[Cell A1|Cell B1/Cell A2|Cell B2]\n"
              "Picture: <png>\n"
              "The end.");
    const std::vector<TParagraph> Paragraphs = ParagraphsOf(Document);
    // Eleven paragraphs: five before the table, one in each of its four cells, and the two after
    // it.
    ASSERT_EQ(Paragraphs.size(), 11u);
    EXPECT_EQ(Paragraphs[0].Format.Alignment, TAlignment::Center);
    EXPECT_TRUE(Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_EQ(Paragraphs[0].Runs[0].Format.PointSize, 24);
    EXPECT_EQ(Paragraphs[0].Runs[0].Format.FontName, "Liberation Serif");
    EXPECT_EQ(Paragraphs[2].Format.Alignment, TAlignment::Right);
    EXPECT_EQ(Paragraphs[3].Format.LeftIndentTwips, 709);
    EXPECT_EQ(Paragraphs[3].Format.FirstLineIndentTwips, -283);
    EXPECT_EQ(Paragraphs[1].Format.SpaceAfterTwips, 140);

    // Runs are keyed by their text, so a later run with the same text would replace an earlier
    // one.
    std::map<std::string, TCharFormat> Formats;
    for (const TRun& Run : TextRunsOf(Document))
        Formats[Run.Text] = Run.Format;
    EXPECT_TRUE(Formats["bold"].Bold);
    EXPECT_TRUE(Formats["italic"].Italic);
    EXPECT_TRUE(Formats["underlined"].Underline);
    EXPECT_EQ(Formats["red text"].Color, 0xC00000u);
    EXPECT_TRUE(Formats["Cell B1"].Bold);
    EXPECT_FALSE(Formats["Cell A1"].Bold);

    // Five paragraphs come before the table, so it is block 5.
    const TTable& Table = std::get<TTable>(Document.Blocks[5]);
    EXPECT_EQ(Table.Rows[0].Cells[0].WidthTwips, 871);
    EXPECT_EQ(Table.Rows[0].Cells[1].WidthTwips, 901);

    const std::optional<TPicture> Picture = OnlyPicture(Document);
    ASSERT_TRUE(Picture);
    EXPECT_EQ(Picture->Data, FromHex(RedPngHex));
    EXPECT_EQ(Picture->WidthTwips, 1440);
    EXPECT_EQ(Picture->HeightTwips, 720);
}

// The parameter is the page name between "QOVA-" and ".rtf" in the templates folder.
class ShippedPage : public ::testing::TestWithParam<const char*> {};

// A shipped page must read with no U+FFFD and no backslash in its text, so no bytes fail to decode
// and no control word is read as text. It must also have at least five paragraphs, and its first
// run must be bold in Calibri.
TEST_P(ShippedPage, ReadsCompletelyWithAHeading)
{
    const TDocument Document =
        ReadRtf(ReadFile(std::string(QOVA_TEMPLATES "/QOVA-") + GetParam() + ".rtf"));
    const std::string Text = TextOf(Document);
    EXPECT_EQ(Text.find("\uFFFD"), std::string::npos);
    EXPECT_EQ(Text.find('\\'), std::string::npos) << "no control word leaks into the text";
    const std::vector<TParagraph> Paragraphs = ParagraphsOf(Document);
    ASSERT_GE(Paragraphs.size(), 5u);
    ASSERT_FALSE(Paragraphs[0].Runs.empty());
    EXPECT_TRUE(Paragraphs[0].Runs[0].Format.Bold);
    EXPECT_EQ(Paragraphs[0].Runs[0].Format.FontName, "Calibri");
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedPage,
                         ::testing::Values("en-About", "en-Introduction", "en-Definitions",
                                           "en-General", "fr-About", "fr-Introduction",
                                           "fr-Definitions", "fr-General"),
                         [](const auto& AInfo) {
                             // Drops the hyphen, so "en-About" becomes "enAbout", because gtest
                             // names take only letters, digits and underscores. Every value has
                             // exactly one hyphen; without one, find would give npos and erase
                             // would throw.
                             std::string Name = AInfo.param;
                             Name.erase(Name.find('-'), 1);
                             return Name;
                         });

// Both a missing file and a folder give an empty optional instead of an empty document.
TEST(RtfFile, FileThatCannotBeReadGivesNothing)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    EXPECT_FALSE(ReadRtfFile(Folder.filePath("missing.rtf").toStdString()));
    EXPECT_FALSE(ReadRtfFile(Folder.path().toStdString())) << "a folder";
}

// The whole document from ReadRtfFile must equal the one ReadRtf gives for the same file's bytes.
TEST(RtfFile, ReadsAFileLikeItsContent)
{
    const std::optional<TDocument> Document = ReadRtfFile(QOVA_TEST_DATA "/LibreOfficeSample.rtf");
    ASSERT_TRUE(Document);
    EXPECT_EQ(*Document, ReadRtf(ReadFile(QOVA_TEST_DATA "/LibreOfficeSample.rtf")));
}

} // namespace
