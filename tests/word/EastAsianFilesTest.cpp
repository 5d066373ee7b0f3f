// Chinese and Japanese pages as a word processor saves them (double-byte code pages, the
// text's font chosen by \dbch), against LibreOffice's reading of the same files: on the
// program's pages and in the action plan's .docx.

#include "word/DocxWriter.h"
#include "word/WordDocument.h"

#include "DocxReading.h"
#include "richtext/RtfReader.h"
#include "richtext/TextDocumentWriter.h"
#include "support/OutsideTools.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cstring>
#include <fstream>
#include <ostream>
#include <gtest/gtest.h>

namespace {

struct TSample
{
    const char* File;
    const char* Font;    // the East Asian font the text is set in

    friend std::ostream& operator<<(std::ostream& AStream, const TSample& ASample) { return AStream << ASample.File; }
};

class TEastAsianFiles : public ::testing::TestWithParam<TSample>
{
protected:
    QString Rtf() const { return QStringLiteral(QOVA_TEST_DATA "/") + QString::fromLatin1(GetParam().File); }

    // What LibreOffice reads in AFile, one line per paragraph, without trailing line ends.
    QString OfficeLines(const QString& AFile) const { return OfficeText(AFile, Dir.path()).trimmed(); }

    QTemporaryDir Dir;
};

// The page's text as the user reads it, and the characters no font on the system could draw.
struct TShown
{
    QString Text;
    QString Undrawn;
};

TShown Show(const richtext::TDocument& ASource)
{
    QTextDocument Page;
    richtext::WriteTextDocument(ASource, Page);
    Page.setTextWidth(600);
    Page.documentLayout()->documentSize(); // lays it out
    TShown Shown{Page.toPlainText(), {}};
    for (QTextBlock Block = Page.begin(); Block.isValid(); Block = Block.next()) {
        const QTextLayout& Layout = *Block.layout();
        for (int Line = 0; Line < Layout.lineCount(); ++Line)
            for (const QGlyphRun& Run : Layout.lineAt(Line).glyphRuns()) {
                // Glyph 0 is the font's "missing" box.
                const QList<quint32> Glyphs = Run.glyphIndexes();
                if (std::find(Glyphs.begin(), Glyphs.end(), 0u) != Glyphs.end())
                    Shown.Undrawn += Run.rawFont().familyName() + QStringLiteral("; ");
            }
    }
    return Shown;
}

TEST_P(TEastAsianFiles, PagesShowWhatLibreOfficeReadsWithAGlyphForEveryCharacter)
{
    const QString Reference = OfficeLines(Rtf());
    ASSERT_FALSE(Reference.startsWith(u'<')) << Reference.toStdString();

    const std::optional<richtext::TDocument> Read = richtext::ReadRtfFile(Rtf().toStdString());
    ASSERT_TRUE(Read);
    const TShown Shown = Show(*Read);
    EXPECT_EQ(Shown.Text.trimmed().toStdString(), Reference.toStdString());
    EXPECT_EQ(Shown.Undrawn.toStdString(), "") << "fonts without the glyphs the text needs";
}

TEST_P(TEastAsianFiles, ActionPlanKeepsTheTextAndItsEastAsianFont)
{
    word::TWordDocument Document(word::TPageSetup::A4());
    Document.InsertDocument(richtext::ReadRtfFile(Rtf().toStdString()).value());
    const QString Docx = Dir.filePath(QStringLiteral("plan.docx"));
    std::ofstream(Docx.toStdString(), std::ios::binary) << word::DocxBytes(Document);

    EXPECT_EQ(OfficeLines(Docx).toStdString(), OfficeLines(Rtf()).toStdString());

    // A word processor picks the font of East Asian characters from w:eastAsia, not w:ascii.
    pugi::xml_document Body;
    ASSERT_TRUE(Body.load_string(ReadPart(Docx.toStdString(), "word/document.xml").c_str()));
    const std::string Query = std::string("//w:rFonts[@w:eastAsia='") + GetParam().Font + "']";
    EXPECT_TRUE(Body.select_node(Query.c_str())) << Query;
}

INSTANTIATE_TEST_SUITE_P(, TEastAsianFiles,
                         ::testing::Values(TSample{"chinese-word.rtf", "\xE5\xAE\x8B\xE4\xBD\x93"},   // SimSun
                                           TSample{"japanese-word.rtf", "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D"}), // MS Mincho
                         [](const auto& AInfo) { return std::string(AInfo.param.File, std::strchr(AInfo.param.File, '-')); });

} // namespace
