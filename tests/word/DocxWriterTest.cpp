/*
 * Checks the .docx that DocxBytes writes for a TWordDocument. Text passes through XmlCharacters
 * before it reaches any part, and the document's language tags the default run properties and
 * every run. The children of w:settings come in a fixed order that ends with the compatibility
 * setting, and a box of typed text is kept whole while a box holding file text is not. The fixture
 * writes the bytes to a file in a temporary folder and parses four parts with pugixml into Parts.
 * Each test must call Write before it queries Parts, and a later Write reloads the same entries.
 */
#include "word/DocxWriter.h"

#include "DocxReading.h"
#include "word/WordDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace word;

namespace {

// Each case passes one UTF-8 string through XmlCharacters. Tab, line feed and carriage return
// survive, and so do DEL and C1 controls. Other C0 controls, U+FFFE and U+FFFF, surrogates in
// three-byte form, overlong and out-of-range forms, cut sequences and stray continuation bytes are
// removed, while the rest of the string is kept.
TEST(TXmlCharactersTest, DropsWhatXmlCannotHoldAndKeepsEverythingElse)
{
    struct TCase {
        const char* Name;
        std::string Text;
        std::string Expected;
    };
    const TCase Cases[] = {
        {"tab, line feed, carriage return", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"other C0 controls", "a\x01\x08\x0B\x1F" "b", "ab"},
        {"U+FFFE and U+FFFF", "a\xEF\xBF\xBE\xEF\xBF\xBF" "b", "ab"},
        {"U+FFFD and U+E000", "\xEF\xBF\xBD\xEE\x80\x80", "\xEF\xBF\xBD\xEE\x80\x80"},
        {"an unpaired surrogate", "a\xED\xA0\xBD" "b", "ab"},
        {"a pair written as two surrogates", "\xED\xA0\xBD\xED\xB8\x80", ""},
        {"beyond the first plane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"overlong forms", "a\xC0\xAF\xE0\x80\xAF\xF0\x80\x80\xAF" "b", "ab"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80", "a"},
        {"a cut sequence", "a\xE2\x82", "a"},
        {"a stray continuation byte", "\x80x", "x"},
        {"accents, DEL and C1 controls", "Fran\xC3\xA7" "ais\x7F\xC2\x85", "Fran\xC3\xA7" "ais\x7F\xC2\x85"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(XmlCharacters(Case.Text), Case.Expected) << Case.Name;
}

// Builds a rich-text document of two identical blocks, each one paragraph with a single run of
// AText in font AFontName. The doubled block is why the expected texts below repeat the file text,
// as in "From a fileFrom a file" and "Long textLong text".
richtext::TDocument FileOf(const std::string& AText, const std::string& AFontName = {})
{
    richtext::TParagraph Paragraph;
    richtext::TRun Run;
    Run.Text = AText;
    Run.Format.FontName = AFontName;
    Paragraph.Runs.push_back(Run);
    richtext::TDocument Document;
    Document.Blocks.push_back(Paragraph);
    Document.Blocks.push_back(Paragraph);
    return Document;
}

class TDocxWriterTest : public ::testing::Test
{
protected:
    // The parts of ADocument as written.
    void Write(const TWordDocument& ADocument)
    {
        // Every Write overwrites the same file name in Dir, so a test that writes twice reads only
        // its latest document.
        const std::string Filename = Dir.filePath(QStringLiteral("written.docx")).toStdString();
        // The temporary ofstream is flushed and closed at the end of this statement, before
        // ReadPart opens the archive.
        std::ofstream(Filename, std::ios::binary) << DocxBytes(ADocument);
        // ReadPart gives an empty string for a missing part, which load_string rejects, so an
        // absent part fails here with its name. A fatal assertion in this helper returns only from
        // Write, and the calling test goes on.
        for (const char* Part : {"word/document.xml", "word/header1.xml", "word/styles.xml", "word/settings.xml"})
            ASSERT_TRUE(Parts[Part].load_string(ReadPart(Filename, Part).c_str())) << Part;
    }

    // A header, a box around typed text and a box holding a file's text.
    static void Fill(TWordDocument& ADocument)
    {
        // The header is typed first, then the body. The box test relies on this sequence: it
        // expects the first table to hold "Title" and the second to hold the file text twice.
        ADocument.SeekHeader();
        ADocument.TypeText("Head");
        ADocument.GotoNextPage();
        ADocument.TypeText("Title");
        ADocument.AddTable(ADocument.InsertionPoint(), 1, 1, true);
        // Moving down one line and starting a paragraph puts the second table apart from the
        // first. The box test counts exactly two tables directly under w:body.
        ADocument.MoveDownLine(1);
        ADocument.TypeParagraph();
        ADocument.AddTable(ADocument.InsertionPoint(), 1, 1, true);
        ADocument.InsertDocument(FileOf("Long text"));
    }

    // QTemporaryDir removes the folder and the written file when the fixture is destroyed.
    QTemporaryDir Dir;
    // Keyed by part path. operator[] creates an empty document for a name that was never loaded,
    // so a query on it finds nothing.
    std::map<std::string, pugi::xml_document> Parts;
};

TEST_F(TDocxWriterTest, TypedHeaderCellAndFileTextsKeepOnlyXmlCharacters)
{
    // Appended to each text below. None of its bytes may reach document.xml or header1.xml.
    const std::string Hostile = "\xEF\xBF\xBF\xEF\xBF\xBE\x08\xED\xA0\xBD";
    TWordDocument Document(TPageSetup::A4());
    Document.SeekHeader();
    Document.TypeText("Acme" + Hostile + " Care");
    Document.GotoNextPage();
    Document.TypeText("Typed" + Hostile);
    Document.AddTable(Document.InsertionPoint(), 1, 1, true);
    Document.TypeText("In a cell" + Hostile);
    // The font name is filtered too. Once the \x01 and the appended bytes are dropped it reads
    // Calibri, which the w:rFonts query below checks.
    Document.InsertDocument(FileOf("From a file" + Hostile, "Cal\x01ibri" + Hostile));
    Write(Document);

    // The raw part text is searched as well as the parsed nodes, because pugixml would decode a
    // character reference. The "&#" entry rules out escaping bad characters instead of dropping
    // them.
    const std::string Body = ReadPart(Dir.filePath(QStringLiteral("written.docx")).toStdString(), "word/document.xml");
    for (const std::string& Part : {Body, ReadPart(Dir.filePath(QStringLiteral("written.docx")).toStdString(), "word/header1.xml")})
        for (const char* Unwanted : {"\xEF\xBF\xBF", "\xEF\xBF\xBE", "\x08", "&#", "\xED\xA0", "\x01"})
            EXPECT_EQ(Part.find(Unwanted), std::string::npos) << "\\x" << std::hex << int(static_cast<unsigned char>(Unwanted[0]));
    EXPECT_EQ(NodeText(Parts["word/header1.xml"].document_element()), "Acme Care");
    // Typed body text, then the cell text, then the file's two identical paragraphs.
    EXPECT_EQ(NodeText(Parts["word/document.xml"].document_element()), "TypedIn a cellFrom a fileFrom a file");
    EXPECT_TRUE(Parts["word/document.xml"].select_node("//w:rFonts[@w:ascii='Calibri']"));
}

TEST_F(TDocxWriterTest, TheDocumentsLanguageTagsTheDefaultsAndEveryRun)
{
    // A tag given at construction must appear in styles.xml's rPrDefault and in the rPr of every
    // run in header and body.
    TWordDocument Document(TPageSetup::A4(), "fr-BE");
    Fill(Document);
    Write(Document);
    EXPECT_STREQ(Parts["word/styles.xml"].select_node("/w:styles/w:docDefaults/w:rPrDefault/w:rPr/w:lang/@w:val").attribute().value(),
                 "fr-BE");
    for (const char* Part : {"word/header1.xml", "word/document.xml"}) {
        const pugi::xpath_node_set Runs = Parts[Part].select_nodes("//w:r");
        // Keeps the loop below from passing without checking anything when a part has no runs.
        ASSERT_FALSE(Runs.empty()) << Part;
        for (const pugi::xpath_node& Run : Runs)
            EXPECT_STREQ(Run.node().select_node("w:rPr/w:lang/@w:val").attribute().value(), "fr-BE") << Part;
    }

    TWordDocument Untagged(TPageSetup::A4());
    Fill(Untagged);
    // The second Write reloads the same Parts entries, so the checks below see only the untagged
    // document.
    Write(Untagged);
    for (const char* Part : {"word/styles.xml", "word/header1.xml", "word/document.xml"})
        EXPECT_FALSE(Parts[Part].select_node("//w:lang")) << Part;
}

TEST_F(TDocxWriterTest, SettingsDeclareCompatibilityModeFifteenAfterTheSettingsBeforeIt)
{
    TWordDocument Document(TPageSetup::A4());
    Fill(Document);
    Write(Document);
    std::vector<std::string> Names;
    for (const pugi::xml_node& Setting : Parts["word/settings.xml"].document_element().children())
        Names.push_back(Setting.name());
    // The whole child list of w:settings is compared, so adding or reordering a setting breaks
    // this check, and w:compat must come last.
    EXPECT_EQ(Names, (std::vector<std::string>{"w:defaultTabStop", "w:characterSpacingControl", "w:compat"}));
    const pugi::xml_node Mode = Parts["word/settings.xml"].select_node("/w:settings/w:compat/w:compatSetting").node();
    EXPECT_STREQ(Mode.attribute("w:name").value(), "compatibilityMode");
    EXPECT_STREQ(Mode.attribute("w:uri").value(), "http://schemas.microsoft.com/office/word");
    EXPECT_STREQ(Mode.attribute("w:val").value(), "15");
}

TEST_F(TDocxWriterTest, ABoxOfTypedTextStaysWholeWithWhatFollowsABoxWithAFileMayBreak)
{
    TWordDocument Document(TPageSetup::A4());
    Fill(Document);
    Write(Document);
    // Only tables directly under w:body are counted. A table nested inside a cell would not be
    // counted.
    const pugi::xpath_node_set Tables = Parts["word/document.xml"].select_nodes("/w:document/w:body/w:tbl");
    ASSERT_EQ(Tables.size(), 2u);
    const pugi::xml_node Typed = Tables[0].node();
    EXPECT_EQ(NodeText(Typed), "Title");
    EXPECT_TRUE(Typed.select_node("w:tr/w:trPr/w:cantSplit"));
    // WordprocessingML puts row properties before the row's cells, so w:trPr must be the row's
    // first child.
    EXPECT_STREQ(Typed.child("w:tr").first_child().name(), "w:trPr");
    for (const pugi::xpath_node& Paragraph : Typed.select_nodes(".//w:p"))
        EXPECT_STREQ(Paragraph.node().child("w:pPr").first_child().name(), "w:keepNext");
    const pugi::xml_node WithFile = Tables[1].node();
    EXPECT_EQ(NodeText(WithFile), "Long textLong text");
    // The box holding file text carries neither cantSplit nor keepNext, so long inserted text may
    // break across pages.
    EXPECT_FALSE(WithFile.select_node(".//w:cantSplit"));
    EXPECT_FALSE(WithFile.select_node(".//w:keepNext"));
}

} // namespace
