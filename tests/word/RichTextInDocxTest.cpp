// Rich text inserted by the engine and written as .docx, read back by python-docx and checked
// in the parts' XML.

#include "word/DocxWriter.h"
#include "word/WordDocument.h"

#include "DocxReading.h"
#include "richtext/RtfReader.h"
#include "support/Metafiles.h"
#include "support/OutsideTools.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace word;

namespace {

// Writes RTF through ReadRtf and InsertDocument into a .docx, then checks it three ways: the
// parsed document.xml in Body, python-docx's JSON reading through Read, and LibreOffice's
// rendering through OfficePdf.
class TRichTextInDocx : public ::testing::Test
{
protected:
    // Writes ARtf as the whole body of a document.
    void Write(std::string_view ARtf)
    {
        TWordDocument Document(TPageSetup::A4());
        Document.InsertDocument(richtext::ReadRtf(ARtf));
        std::ofstream(File, std::ios::binary) << DocxBytes(Document);
        // Each Write replaces File and reloads Body, so a loop can write several documents and
        // check each in turn.
        ASSERT_TRUE(Body.load_string(ReadPart(File, "word/document.xml").c_str()));
    }

    // What python-docx reads in the file.
    QJsonObject Read() const
    {
        QProcess Reader;
        // Runs the reader script named by QOVA_RICH_DOCX_READER on File. Its JSON object holds the
        // tables, paragraphs, pictures and footnotes keys the tests read.
        Reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QOVA_RICH_DOCX_READER), QString::fromStdString(File)});
        // A run past one minute or a non-zero exit adds a failure and returns an empty object.
        // Lookups in it give empty values, so the test goes on to its own checks.
        if (!Reader.waitForFinished(60000) || Reader.exitCode() != 0) {
            ADD_FAILURE() << "python-docx: " << Reader.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(Reader.readAllStandardOutput()).object();
    }

    // The file as LibreOffice lays it out, converted to PDF; what went wrong, if anything.
    QString OfficePdf() const
    {
        const QString Out = Dir.filePath(QStringLiteral("pdf"));
        // A profile folder under Dir keeps LibreOffice off the user's own profile. Each call
        // converts again, so calling OfficePdf after LaidOutPage runs LibreOffice a second time.
        // On failure the returned path matches no file.
        return RunTool(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=file://") + Dir.filePath(QStringLiteral("profile")),
                                                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                                   QStringLiteral("--outdir"), Out, QString::fromStdString(File)})
                   .startsWith(u'<')
                   ? QStringLiteral("<LibreOffice failed>")
                   : Out + QStringLiteral("/rich.pdf");
    }

    // The text LibreOffice lays out for the file.
    QString LaidOutText() const
    {
        // The "-" argument sends the text to standard output instead of a file.
        return RunTool(QStringLiteral("pdftotext"), {OfficePdf(), QStringLiteral("-")});
    }

    // LibreOffice's first page at 72 dpi.
    QImage LaidOutPage() const
    {
        const QString Png = Dir.filePath(QStringLiteral("page"));
        // With -singlefile, pdftoppm renders only the first page and names it Png plus ".png", the
        // path read back below.
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                             QStringLiteral("-singlefile"), OfficePdf(), Png});
        return QImage(Png + QStringLiteral(".png"));
    }

    static QJsonArray Rows(std::initializer_list<QStringList> ARows)
    {
        // One string array per table row, the shape of the reader's "rows" value.
        QJsonArray Rows;
        for (const QStringList& Row : ARows)
            Rows.append(QJsonArray::fromStringList(Row));
        return Rows;
    }

    QTemporaryDir Dir;
    // Dir is declared just before this member, so the folder already exists when this path is
    // built.
    std::string File = Dir.filePath(QStringLiteral("rich.docx")).toStdString();
    pugi::xml_document Body;
};

TEST_F(TRichTextInDocx, TableKeepsItsGridMergesAndBorders)
{
    Write(R"({\rtf1\fs20)"
          R"(\trowd\trgaph108\trleft-108\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\cellx6000)"
          R"(\pard\intbl Heading across\cell\row)"
          R"(\trowd\trgaph108\trleft-108\clvmgf\cellx1000\cellx6000\pard\intbl Berth\cell One\cell\row)"
          R"(\trowd\trgaph108\trleft-108\clvmrg\cellx1000\cellx6000\pard\intbl\cell Two\cell\row})");
    const QJsonArray Tables = Read()[QStringLiteral("tables")].toArray();
    ASSERT_EQ(Tables.size(), 1);
    EXPECT_EQ(Tables[0][QStringLiteral("rows")].toArray(),
              Rows({{"Heading across"}, {"Berth", "One"}, {"", "Two"}}));

    const pugi::xml_node Table = Body.select_node("//w:tbl").node();
    const auto Columns = Table.select_nodes("w:tblGrid/w:gridCol");
    ASSERT_EQ(Columns.size(), 2u);
    // The first column is 1000 less the -108 of \trleft, that is 1108. The second is 6000 - 1000 =
    // 5000.
    EXPECT_EQ(Columns[0].node().attribute("w:w").as_int(), 1108);
    EXPECT_EQ(Columns[1].node().attribute("w:w").as_int(), 5000);
    // The first row's single cell reaches 6000, so it spans both grid columns.
    EXPECT_STREQ(Table.select_node("w:tr[1]/w:tc/w:tcPr/w:gridSpan/@w:val").attribute().value(), "2");
    // \clvmgf starts a vertical merge and \clvmrg continues it. The reader sees the continued cell
    // as empty.
    EXPECT_STREQ(Table.select_node("w:tr[2]/w:tc[1]/w:tcPr/w:vMerge/@w:val").attribute().value(), "restart");
    EXPECT_STREQ(Table.select_node("w:tr[3]/w:tc[1]/w:tcPr/w:vMerge/@w:val").attribute().value(), "continue");
    EXPECT_STREQ(Table.select_node("w:tr[1]/w:tc/w:tcPr/w:tcBorders/w:top/@w:val").attribute().value(), "single");
    // A side the RTF cell leaves without a border is written nil, and no table-wide borders are
    // added.
    EXPECT_STREQ(Table.select_node("w:tr[1]/w:tc/w:tcPr/w:tcBorders/w:left/@w:val").attribute().value(), "nil");
    EXPECT_FALSE(Table.select_node("w:tblPr/w:tblBorders")) << "no grid the file does not draw";
    // A cell with no border controls gets no tcBorders at all.
    EXPECT_FALSE(Table.select_node("w:tr[2]/w:tc[2]/w:tcPr/w:tcBorders"));
}

// Where the table stands (\trleft) and its cells' inner margin (\trgaph) come from the file.
TEST_F(TRichTextInDocx, TableIndentAndCellMarginsFromTheRow)
{
    const struct {
        const char* Row;
        const char* Indent;   // none: the table starts at the text's edge
        const char* Margin;
    } Cases[] = {
        {R"(\trgaph108\trleft-108)", "-108", "108"},
        {R"(\trgaph50\trleft720)", "720", "50"},
        {"", nullptr, "108"},
    };
    // \trleft gives the indent and \trgaph the left and right cell margins. With neither, there is
    // no w:tblInd and the margin is 108.
    for (const auto& Case : Cases) {
        Write(std::string(R"({\rtf1\trowd)") + Case.Row + R"(\cellx3000\pard\intbl a\cell\row})");
        const pugi::xml_node Properties = Body.select_node("//w:tbl/w:tblPr").node();
        const pugi::xml_node Indent = Properties.child("w:tblInd");
        // A missing tblInd compares as nullptr, which EXPECT_STREQ takes as equal to a null
        // expectation.
        EXPECT_STREQ(Indent ? Indent.attribute("w:w").value() : nullptr, Case.Indent) << Case.Row;
        EXPECT_STREQ(Properties.select_node("w:tblCellMar/w:left/@w:w").attribute().value(), Case.Margin) << Case.Row;
        EXPECT_STREQ(Properties.select_node("w:tblCellMar/w:right/@w:w").attribute().value(), Case.Margin) << Case.Row;
    }
}

TEST_F(TRichTextInDocx, CharacterEffects)
{
    // Colour 0 is left empty as the default, so \highlight1 is 255,255,0 and \highlight2 and
    // \chcbpat2 are 217,217,217.
    Write(R"({\rtf1{\colortbl;\red255\green255\blue0;\red217\green217\blue217;})"
          R"(m{\super 2} H{\sub 3}O {\strike old} {\caps caps} {\scaps small} {\highlight1 marked})"
          R"( {\highlight2 odd} {\chcbpat2 shaded}\par\pard Next\par})");
    const auto Properties = [this](const char* AText) {
        // Finds the rPr of the run whose text is exactly AText. A word split across runs would not
        // be found.
        const std::string Path = std::string("//w:r[w:t='") + AText + "']/w:rPr";
        return Body.select_node(Path.c_str()).node();
    };
    EXPECT_STREQ(Properties("2").select_node("w:vertAlign/@w:val").attribute().value(), "superscript");
    EXPECT_STREQ(Properties("3").select_node("w:vertAlign/@w:val").attribute().value(), "subscript");
    EXPECT_TRUE(Properties("old").child("w:strike"));
    EXPECT_TRUE(Properties("caps").child("w:caps"));
    EXPECT_TRUE(Properties("small").child("w:smallCaps"));
    EXPECT_STREQ(Properties("marked").select_node("w:highlight/@w:val").attribute().value(), "yellow");
    EXPECT_STREQ(Properties("odd").select_node("w:shd/@w:fill").attribute().value(), "D9D9D9")
        << "a highlight in no marker colour is a fill";
    EXPECT_STREQ(Properties("shaded").select_node("w:shd/@w:fill").attribute().value(), "D9D9D9");
    EXPECT_FALSE(Properties("m").child("w:vertAlign"));
    // The reader's text holds the letters as written: caps and small caps change only their
    // display.
    EXPECT_EQ(Read()[QStringLiteral("paragraphs")].toArray().first().toString(),
              QStringLiteral("m2 H3O old caps small marked odd shaded"));
}

TEST_F(TRichTextInDocx, MetafilesAreKeptAsTheyAre)
{
    // Each \pict's hex after its header is the picture data, and \picwgoal1440 is 1440 twips, one
    // inch.
    Write(R"({\rtf1 a{\pict\wmetafile8\picwgoal1440\pichgoal720 0100090000}b{\pict\emfblip\picwgoal720\pichgoal720 0100}c\par})");
    EXPECT_EQ(Read()[QStringLiteral("pictures")].toArray(),
              QJsonArray({QStringLiteral("/word/media/image1.wmf"), QStringLiteral("/word/media/image2.emf")}));
    // The WMF part begins with the header checked here rather than with the given bytes. The EMF
    // part is exactly the two given bytes.
    EXPECT_EQ(ReadPart(File, "word/media/image1.wmf").substr(0, 4), "\xD7\xCD\xC6\x9A") << "placeable header";
    EXPECT_EQ(ReadPart(File, "word/media/image2.emf"), std::string("\x01\x00", 2));
    // 1440 twips at 635 EMU per twip is 914400 EMU, one inch.
    EXPECT_STREQ(Body.select_node("//wp:extent/@cx").attribute().value(), "914400");
}

// A word processor draws the metafiles the .docx keeps: WordPad's WMF and Word's EMF.
TEST_F(TRichTextInDocx, LibreOfficeDrawsTheMetafiles)
{
    // Each picture is 2880 by 1440 twips, two inches by one, in its own paragraph.
    Write(R"({\rtf1 a{\pict\wmetafile8\picw1764\pich882\picwgoal2880\pichgoal1440 )" + richtext::test::Hex(richtext::test::WmfRecords())
          + R"(}\par b{\*\shppict{\pict\emfblip\picw2646\pich1323\picwgoal2880\pichgoal1440 )"
          + richtext::test::Hex(richtext::test::Emf()) + "}}\\par}");
    const QImage Page = LaidOutPage();
    ASSERT_FALSE(Page.isNull()) << OfficePdf().toStdString();
    // Each picture is two inches wide: 144 pixels at 72 dpi, half red and half blue.
    int Red = 0;
    int Blue = 0;
    for (int Y = 0; Y < Page.height(); ++Y)
        for (int X = 0; X < Page.width(); ++X) {
            const QColor Pixel = Page.pixelColor(X, Y);
            Red += richtext::test::IsNear(Pixel, Qt::red);
            Blue += richtext::test::IsNear(Pixel, Qt::blue);
        }
    // At 72 dpi half a two-by-one-inch picture is 72 by 72 = 5184 pixels. The two pictures give
    // 10368 of each colour, accepted down to 80% (8294), and for red up to 120%.
    const int HalfPicture = 72 * 72;
    EXPECT_GT(Red, 2 * HalfPicture * 8 / 10);
    EXPECT_GT(Blue, 2 * HalfPicture * 8 / 10);
    EXPECT_LT(Red, 2 * HalfPicture * 12 / 10);
}

TEST_F(TRichTextInDocx, TabStopsInPositionOrder)
{
    // \tqr makes the 5000 stop right-aligned and the 1440 stop stays left. They are written sorted
    // although the RTF lists 5000 first, and \fi-360 becomes a hanging indent of 360.
    Write(R"({\rtf1\pard\fi-360\li720\tqr\tx5000\tx1440 a\tab b\tab c\par\pard Next\par})");
    const auto Stops = Body.select_nodes("//w:p/w:pPr/w:tabs/w:tab");
    ASSERT_EQ(Stops.size(), 2u);
    EXPECT_STREQ(Stops[0].node().attribute("w:pos").value(), "1440");
    EXPECT_STREQ(Stops[0].node().attribute("w:val").value(), "left");
    EXPECT_STREQ(Stops[1].node().attribute("w:pos").value(), "5000");
    EXPECT_STREQ(Stops[1].node().attribute("w:val").value(), "right");
    EXPECT_STREQ(Body.select_node("//w:p/w:pPr/w:ind/@w:hanging").attribute().value(), "360");
    EXPECT_EQ(Read()[QStringLiteral("paragraphs")].toArray().first().toString(), QStringLiteral("a\tb\tc"));
}

TEST_F(TRichTextInDocx, AFileOfOneParagraphKeepsItsFormat)
{
    // The same paragraph with and without a closing \par, since a file of one paragraph may end
    // either way.
    for (const char* Rtf : {R"({\rtf1\pard\qc\li720 Centred\par})", R"({\rtf1\pard\qc\li720 Centred})"}) {
        Write(Rtf);
        const pugi::xml_node Paragraph = Body.select_node("//w:p[w:r/w:t='Centred']").node();
        EXPECT_STREQ(Paragraph.select_node("w:pPr/w:jc/@w:val").attribute().value(), "center") << Rtf;
        EXPECT_STREQ(Paragraph.select_node("w:pPr/w:ind/@w:left").attribute().value(), "720") << Rtf;
    }
}

} // namespace

TEST_F(TRichTextInDocx, FootnotesAreRealNotes)
{
    // The note text starts with the space after its reference mark, which the reader keeps. The
    // second note's two paragraphs are joined without a space by the reader but with one in
    // LibreOffice's text.
    Write(R"({\rtf1 Text{\super\chftn{\footnote\pard\plain{\super\chftn} The note.}} end)"
          R"({\super\chftn{\footnote\pard\plain{\super\chftn} Another note.\par Its second paragraph.}}\par})");
    EXPECT_EQ(Read()[QStringLiteral("footnotes")].toArray(),
              QJsonArray({QStringLiteral(" The note."), QStringLiteral(" Another note.Its second paragraph.")}));
    const auto References = Body.select_nodes("//w:r/w:footnoteReference/@w:id");
    ASSERT_EQ(References.size(), 2u);
    // Real notes are numbered from 1. Ids -1 and 0 belong to the separator notes checked in
    // footnotes.xml below.
    EXPECT_STREQ(References[0].attribute().value(), "1");
    EXPECT_STREQ(References[1].attribute().value(), "2");
    EXPECT_STREQ(Body.select_node("//w:r[w:footnoteReference]/w:rPr/w:vertAlign/@w:val").attribute().value(), "superscript");

    pugi::xml_document Notes;
    ASSERT_TRUE(Notes.load_string(ReadPart(File, "word/footnotes.xml").c_str()));
    EXPECT_TRUE(Notes.select_node("/w:footnotes/w:footnote[@w:id='-1' and @w:type='separator']//w:separator"));
    EXPECT_TRUE(Notes.select_node("/w:footnotes/w:footnote[@w:id='0' and @w:type='continuationSeparator']//w:continuationSeparator"));
    EXPECT_TRUE(Notes.select_node("/w:footnotes/w:footnote[@w:id='1']/w:p[1]/w:r[1]/w:footnoteRef"));
    // The footnotes part must be declared in [Content_Types].xml, and NoFootnotesPartWithoutNotes
    // expects no mention when there are no notes.
    EXPECT_NE(ReadPart(File, "[Content_Types].xml").find("/word/footnotes.xml"), std::string::npos);

    // simplified() folds line ends and runs of spaces, so note text broken across lines still
    // matches.
    const QString Text = LaidOutText().simplified();
    EXPECT_TRUE(Text.contains(QStringLiteral("Text1 end2"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("1 The note."))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("2 Another note. Its second paragraph."))) << Text.toStdString();
}

TEST_F(TRichTextInDocx, NoFootnotesPartWithoutNotes)
{
    Write(R"({\rtf1 Plain text\par})");
    EXPECT_EQ(ReadPart(File, "[Content_Types].xml").find("footnotes"), std::string::npos);
    EXPECT_EQ(Read()[QStringLiteral("footnotes")].toArray(), QJsonArray());
}

TEST_F(TRichTextInDocx, TableWithinACell)
{
    // The inner row ends with \nestrow inside \nesttableprops. The outer row then holds that inner
    // table and "Right", followed by a paragraph "After".
    Write(R"({\rtf1\pard\intbl\itap2 L1\nestcell A\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow})"
          R"({\nonesttables\par}\pard\intbl\cell\pard\intbl Right\cell\trowd\cellx2500\cellx5000\row\pard After\par})");
    const QJsonArray Tables = Read()[QStringLiteral("tables")].toArray();
    ASSERT_EQ(Tables.size(), 1);
    // The reader gives the outer cell's text with the inner cells run together, "L1A", and lists
    // the inner table under "nested".
    EXPECT_EQ(Tables[0][QStringLiteral("rows")].toArray(), Rows({{"L1A", "Right"}}));
    const QJsonArray Nested = Tables[0][QStringLiteral("nested")].toArray();
    ASSERT_EQ(Nested.size(), 1);
    EXPECT_EQ(Nested[0][QStringLiteral("rows")].toArray(), Rows({{"L1", "A"}}));
    const pugi::xml_node Cell = Body.select_node("/w:document/w:body/w:tbl/w:tr/w:tc[w:tbl]").node();
    ASSERT_TRUE(Cell);
    EXPECT_STREQ(Cell.last_child().name(), "w:p") << "a cell ends with a paragraph";

    const QString Text = LaidOutText();
    // Only the presence of each word in LibreOffice's text is checked, not its order.
    for (const char* Word : {"L1", "A", "Right", "After"})
        EXPECT_TRUE(Text.contains(QLatin1String(Word))) << Word << " in " << Text.toStdString();
}
