/*
 * Tests the XML helpers: ParseXml turns bytes in any of several encodings into a pugixml document,
 * or throws EFormatError naming a line and column. NodeText reads an element's character data, and
 * LocalName and NodeName read tag names. Each test parses a literal and compares the results with
 * QString values. The position tests run one faulty text through many encodings, so the reported
 * position must not depend on how the characters are stored.
 */
#include "core/Errors.h"
#include "core/XmlText.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Wraps ParseXml so that a test gets a document from a literal in one call; a parse error
// propagates as the exception ParseXml throws.
pugi::xml_document Parse(const char* AText)
{
    pugi::xml_document Doc;
    ParseXml(Doc, QByteArray(AText));
    return Doc;
}

TEST(XmlTextTest, TextOfAnElementKeepsItsBlanksAndJoinsCData)
{
    const auto Doc = Parse("<r><a>  x y  </a><b>1<![CDATA[<2>]]>3</b><c/></r>");
    const auto Root = Doc.document_element();
    // Element a keeps its leading and trailing blanks, and b joins its text and CDATA in document
    // order. An empty element and a missing child (a null node) both give an empty string.
    EXPECT_EQ(NodeText(Root.child("a")), QStringLiteral("  x y  "));
    EXPECT_EQ(NodeText(Root.child("b")), QStringLiteral("1<2>3"));
    EXPECT_EQ(NodeText(Root.child("c")), QString());
    EXPECT_EQ(NodeText(Root.child("missing")), QString());
}

TEST(XmlTextTest, ALeadingZeroWidthNoBreakSpaceIsPartOfTheText)
{
    // Only the file's own mark is a byte-order mark; inside an element it is a character.
    const auto Doc = Parse("<r><a>\xEF\xBB\xBFx</a></r>");
    EXPECT_EQ(NodeText(Doc.document_element().child("a")), QString(QChar(0xFEFF)) + u'x');
}

TEST(XmlTextTest, AnElementHoldingElementsIsNoText)
{
    const auto Doc = Parse("<r><a>x<b/></a></r>");
    // Mixed content, text beside a child element, makes NodeText throw rather than return only the
    // text part.
    EXPECT_THROW(NodeText(Doc.document_element().child("a")), EFormatError);
}

TEST(XmlTextTest, LocalNameDropsThePrefix)
{
    const auto Doc = Parse("<r xmlns:q='urn:q'><q:domain/><item/></r>");
    const auto Root = Doc.document_element();
    // The same node gives "domain" from LocalName and "q:domain" from NodeName; an unprefixed name
    // comes back unchanged.
    EXPECT_EQ(LocalName(Root.first_child()), QStringLiteral("domain"));
    EXPECT_EQ(NodeName(Root.first_child()), QStringLiteral("q:domain"));
    EXPECT_EQ(LocalName(Root.last_child()), QStringLiteral("item"));
}

// The fault, the b of </b>, is at line 3, column 10, whatever the encoding: characters
// outside ASCII before it take one column each.
const QString FaultyText = QStringLiteral("<r>\n<é a='ü'>ßü</é>\n  éé<a></b>\n</r>");

// With AMark the encoder puts the chosen encoding's byte-order mark first; without it only the
// characters are encoded, and the parser must detect the encoding some other way.
QByteArray Encoded(QStringConverter::Encoding AEncoding, const QString& AText, bool AMark)
{
    QStringEncoder Encoder(AEncoding, AMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return Encoder(AText);
}

struct TFaultCase {
    const char* Name;
    QByteArray Bytes;
};

// Each instance receives one TFaultCase; the lambda at the end of the instantiation names the
// instance after TFaultCase::Name.
class XmlFaultPositionTest : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(XmlFaultPositionTest, NamesTheLineAndColumnOfTheText)
{
    pugi::xml_document Doc;
    try {
        ParseXml(Doc, GetParam().Bytes);
        // Reached only when ParseXml accepts the faulty text, which fails the test.
        FAIL() << "no error";
    } catch (const EFormatError& E) {
        // Only the tail is compared, so the wording before the position may change without
        // breaking the test.
        EXPECT_TRUE(E.Message().endsWith(QStringLiteral("(line 3, column 10)"))) << qPrintable(E.Message());
    }
}

// The CrLf and Cr cases check that either line-end form counts as a single line break. The Latin-1
// case has no mark, so only its declaration tells the parser the encoding.
INSTANTIATE_TEST_SUITE_P(
    Encodings, XmlFaultPositionTest,
    ::testing::Values(
        TFaultCase{"Utf8", FaultyText.toUtf8()},
        TFaultCase{"Utf8WithMark", Encoded(QStringConverter::Utf8, FaultyText, true)},
        TFaultCase{"Utf8CrLf", QString(FaultyText).replace(u'\n', QStringLiteral("\r\n")).toUtf8()},
        TFaultCase{"Utf8Cr", QString(FaultyText).replace(u'\n', u'\r').toUtf8()},
        TFaultCase{"Utf16LittleWithMark", Encoded(QStringConverter::Utf16LE, FaultyText, true)},
        TFaultCase{"Utf16LittleWithoutMark", Encoded(QStringConverter::Utf16LE, FaultyText, false)},
        TFaultCase{"Utf16BigWithMark", Encoded(QStringConverter::Utf16BE, FaultyText, true)},
        TFaultCase{"Utf16BigWithoutMark", Encoded(QStringConverter::Utf16BE, FaultyText, false)},
        TFaultCase{"Utf32LittleWithMark", Encoded(QStringConverter::Utf32LE, FaultyText, true)},
        TFaultCase{"Utf32BigWithMark", Encoded(QStringConverter::Utf32BE, FaultyText, true)},
        TFaultCase{"Latin1Declared",
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + FaultyText.toLatin1()}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(XmlTextTest, AFaultBeyondTheBasicPlaneIsOneColumn)
{
    pugi::xml_document Doc;
    try {
        // Each character beyond the basic plane takes two UTF-16 units but one column: "<r>" fills
        // columns 1 to 3, the two characters 4 and 5, "<a>" 6 to 8, and "</" 9 and 10, so b is at
        // 11.
        ParseXml(Doc, Encoded(QStringConverter::Utf16LE, QStringLiteral("<r>\U0001F600\U0001F600<a></b></r>"), true));
        FAIL() << "no error";
    } catch (const EFormatError& E) {
        EXPECT_TRUE(E.Message().endsWith(QStringLiteral("(line 1, column 11)"))) << qPrintable(E.Message());
    }
}

TEST(XmlTextTest, ReadsDeclaredLatin1AndUtf16)
{
    pugi::xml_document Latin;
    // There is no mark here, so the declaration alone must select Latin-1 for the byte before
    // "ais" to come out as the expected text.
    ParseXml(Latin, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Fran\xe7" "ais</r>"));
    EXPECT_EQ(NodeText(Latin.document_element()), QStringLiteral("Français"));

    const QString Text = QStringLiteral("<r>Français</r>");
    // No declaration here: the two leading bytes are the mark, and they alone tell the parser the
    // encoding.
    QByteArray Utf16("\xff\xfe", 2);
    // The byte count is Text.size() * 2 because each QChar is one 16-bit unit.
    Utf16.append(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
    pugi::xml_document Wide;
    ParseXml(Wide, Utf16);
    EXPECT_EQ(NodeText(Wide.document_element()), QStringLiteral("Français"));
}

} // namespace
