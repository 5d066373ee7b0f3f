#include "core/Errors.h"
#include "core/XmlText.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(NodeText(Root.child("a")), QStringLiteral("  x y  "));
    EXPECT_EQ(NodeText(Root.child("b")), QStringLiteral("1<2>3"));
    EXPECT_EQ(NodeText(Root.child("c")), QString());
    EXPECT_EQ(NodeText(Root.child("missing")), QString());
}

TEST(XmlTextTest, AnElementHoldingElementsIsNoText)
{
    const auto Doc = Parse("<r><a>x<b/></a></r>");
    EXPECT_THROW(NodeText(Doc.document_element().child("a")), EError);
}

TEST(XmlTextTest, LocalNameDropsThePrefix)
{
    const auto Doc = Parse("<r xmlns:q='urn:q'><q:domain/><item/></r>");
    const auto Root = Doc.document_element();
    EXPECT_EQ(LocalName(Root.first_child()), QStringLiteral("domain"));
    EXPECT_EQ(NodeName(Root.first_child()), QStringLiteral("q:domain"));
    EXPECT_EQ(LocalName(Root.last_child()), QStringLiteral("item"));
}

TEST(XmlTextTest, ParseErrorNamesLineAndColumn)
{
    pugi::xml_document Doc;
    try {
        ParseXml(Doc, QByteArray("<r>\n  <a></b>\n</r>"));
        FAIL() << "no error";
    } catch (const EError& E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("line 2"))) << qPrintable(E.Message());
    }
}

TEST(XmlTextTest, ReadsDeclaredLatin1AndUtf16)
{
    pugi::xml_document Latin;
    ParseXml(Latin, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Fran\xe7" "ais</r>"));
    EXPECT_EQ(NodeText(Latin.document_element()), QStringLiteral("Français"));

    const QString Text = QStringLiteral("<r>Français</r>");
    QByteArray Utf16("\xff\xfe", 2);
    Utf16.append(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
    pugi::xml_document Wide;
    ParseXml(Wide, Utf16);
    EXPECT_EQ(NodeText(Wide.document_element()), QStringLiteral("Français"));
}

} // namespace
