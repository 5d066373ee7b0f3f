/*
 * Feeds RTF text through ReadRtf and WriteTextDocument into a QTextDocument, then checks what Qt
 * holds afterwards. The checks cover character and paragraph formats, tab stops measured after
 * layout, and tables built from cell edges with merges, borders and nesting. They also cover
 * pictures and metafiles as image resources, footnotes gathered after the text, and how
 * LoadRtfFile reports files it cannot read. Twips values are compared as pixels through
 * PixelsOfTwips. Checks that depend on layout first ask the document layout for a block's bounding
 * rectangle, so that the block has lines to measure.
 */
#include "richtext/TextDocumentWriter.h"

#include "core/Errors.h"
#include "richtext/RtfReader.h"

#include "support/DocumentPictures.h"
#include "support/Metafiles.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

using namespace richtext;
using test::PictureAt;
using test::PixelsOfTwips;

namespace {

// The 4 x 2 red PNG that LibreOfficeSample.html embeds.
const char* const RedPngHex =
    "89504e470d0a1a0a0000000d4948445200000004000000020802000000f0caea340000001049444154789c6338"
    "212707470cc81c006f0a082106a5d2760000000049454e44ae426082";

// Replaces whatever ADocument held with the parsed RTF, so each test sees only what the writer
// produced.
void Fill(QTextDocument& ADocument, std::string_view ARtf)
{
    WriteTextDocument(ReadRtf(ARtf), ADocument);
}

// The character format at the first occurrence of AText.
QTextCharFormat FormatAt(const QTextDocument& ADocument, const QString& AText)
{
    QTextCursor Cursor = ADocument.find(AText);
    EXPECT_FALSE(Cursor.isNull()) << AText.toStdString();
    // A cursor reports the format of the character before it, so it moves one character into the
    // match; at the match start it would report the preceding character's format instead.
    Cursor.setPosition(Cursor.selectionStart() + 1);
    return Cursor.charFormat();
}

TEST(TextDocumentWriter, CharacterFormats)
{
    QTextDocument Document;
    // Colour table entry 0 is empty, which is the automatic colour, so \cf1 picks the first listed
    // colour, 200,0,0.
    Fill(Document, R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red200\green0\blue0;})"
                   R"(\f0 plain {\b bold} {\i italic} {\ul under} {\f1\fs32 big} {\cf1 red}})");
    EXPECT_EQ(Document.toPlainText(), "plain bold italic under big red");
    EXPECT_EQ(FormatAt(Document, "plain").fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatAt(Document, "plain").fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(FormatAt(Document, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(Document, "italic").fontItalic());
    EXPECT_FALSE(FormatAt(Document, "bold").fontItalic());
    EXPECT_TRUE(FormatAt(Document, "under").fontUnderline());
    // \fs counts half points, so 32 gives 16 points.
    EXPECT_EQ(FormatAt(Document, "big").fontPointSize(), 16);
    EXPECT_EQ(FormatAt(Document, "big").fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(FormatAt(Document, "red").foreground().color(), QColor(200, 0, 0));
    EXPECT_FALSE(FormatAt(Document, "plain").hasProperty(QTextFormat::ForegroundBrush))
        << "automatic colour follows the palette";
}

TEST(TextDocumentWriter, CharacterEffects)
{
    QTextDocument Document;
    // \highlight1 and \chcbpat2 index the same colour table as \cf: yellow for the highlight and
    // light grey for the shading, both as backgrounds.
    Fill(Document, R"({\rtf1{\colortbl;\red255\green255\blue0;\red217\green217\blue217;})"
                   R"(m{\super 2} H{\sub 3}O {\strike old} {\caps caps} {\scaps small} {\highlight1 marked})"
                   R"( {\chcbpat2 shaded}})");
    EXPECT_EQ(FormatAt(Document, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(Document, "3").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(FormatAt(Document, "m").verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_TRUE(FormatAt(Document, "old").fontStrikeOut());
    EXPECT_EQ(FormatAt(Document, "caps").fontCapitalization(), QFont::AllUppercase);
    EXPECT_EQ(FormatAt(Document, "small").fontCapitalization(), QFont::SmallCaps);
    EXPECT_EQ(FormatAt(Document, "marked").background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatAt(Document, "shaded").background().color(), QColor(217, 217, 217));
    EXPECT_FALSE(FormatAt(Document, "old").hasProperty(QTextFormat::BackgroundBrush));
}

TEST(TextDocumentWriter, ParagraphFormatsTabsAndLineBreaks)
{
    QTextDocument Document;
    // \pard resets the paragraph, so the second and third paragraphs carry only their own
    // settings. \li, \ri, \sb and \sa are in twips and are compared after conversion to pixels.
    Fill(Document, R"({\rtf1\qc Centered\par\pard\qr\li720\ri360\sb240\sa120 a\tab b\line c\par)"
                   R"(\pard\qj\fi-200 d\par})");
    ASSERT_EQ(Document.blockCount(), 3);
    const QTextBlock First = Document.firstBlock();
    EXPECT_EQ(First.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock Second = First.next();
    // \tab becomes a tab character and \line a line separator inside the same block; neither
    // starts a new block.
    EXPECT_EQ(Second.text(), QString("a\tb") + QChar::LineSeparator + "c");
    EXPECT_EQ(Second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(Second.blockFormat().leftMargin(), PixelsOfTwips(720));
    EXPECT_DOUBLE_EQ(Second.blockFormat().rightMargin(), PixelsOfTwips(360));
    EXPECT_DOUBLE_EQ(Second.blockFormat().topMargin(), PixelsOfTwips(240));
    EXPECT_DOUBLE_EQ(Second.blockFormat().bottomMargin(), PixelsOfTwips(120));
    const QTextBlock Third = Second.next();
    EXPECT_EQ(Third.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // The third paragraph has a -200 twip first-line indent but no left indent for it to hang
    // into, so a first-line indent of 0 is expected.
    EXPECT_DOUBLE_EQ(Third.blockFormat().textIndent(), 0) << "no room left of the page";
}

TEST(TextDocumentWriter, ListTextAfterItsTabLinesUpWithTheNextLines)
{
    QTextDocument Document;
    // A width of 150 pixels forces the paragraph to wrap, so a second line exists to compare with.
    Document.setTextWidth(150);
    Fill(Document, R"({\rtf1\li720\fi-360 {\listtext\'95\tab}words that wrap onto a second line and more\par})");
    const QTextBlock Block = Document.firstBlock();
    Document.documentLayout()->blockBoundingRect(Block); // lays the block out
    const QTextLayout* Layout = Block.layout();
    ASSERT_GE(Layout->lineCount(), 2);
    // With \li720\fi-360 the first line starts at 360 twips and the bullet's tab reaches 720. So
    // the text after the tab lines up with the wrapped line, which starts 360 twips right of the
    // first.
    const QTextLine First = Layout->lineAt(0);
    const int TextStart = Block.text().indexOf("words");
    EXPECT_NEAR(First.cursorToX(TextStart), Layout->lineAt(1).x(), 1.0);
    EXPECT_NEAR(Layout->lineAt(1).x() - First.x(), PixelsOfTwips(360), 1.0);
}

// One tab case: a test name, the RTF of a single paragraph, and the twips position where the text
// after its first tab should start.
struct TTabCase
{
    const char* Name;
    const char* Rtf;
    int TextAfterTabTwips; // where the text after the first tab starts
};

class TabStops : public ::testing::TestWithParam<TTabCase> {};

TEST_P(TabStops, TextAfterTheTabStartsAtItsStop)
{
    QTextDocument Document;
    // 9000 twips leaves room on one line for every stop used by the cases.
    Document.setTextWidth(PixelsOfTwips(9000));
    Fill(Document, GetParam().Rtf);
    const QTextBlock Block = Document.firstBlock();
    Document.documentLayout()->blockBoundingRect(Block);
    // indexOf gives -1 when the text has no tab, which makes this 0, and the assertion then fails
    // instead of measuring the wrong spot.
    const int AfterTab = Block.text().indexOf('\t') + 1;
    ASSERT_GT(AfterTab, 0);
    EXPECT_NEAR(Block.layout()->lineAt(0).cursorToX(AfterTab), PixelsOfTwips(GetParam().TextAfterTabTwips), 1.0);
}

// Worked cases. With \li2160\fi-180 the list text starts at 1980 and the hanging indent at 2160
// serves as the first stop. With \li720\fi-360 the indent at 720 comes before the \tx2000 stop.
// Without a hanging indent, \tx2000 is measured from the text edge, not added to \li720. Stops
// listed as 3000 then 1000 still reach 1000 first.
INSTANTIATE_TEST_SUITE_P(TextDocumentWriter, TabStops, ::testing::Values(
    TTabCase{"HangingIndentOfAListIsTheFirstStop",
             R"({\rtf1\pard\fi-180\li2160\tx2160{\listtext i.\tab}Five\par})", 2160},
    TTabCase{"HangingIndentBeforeALaterStop", R"({\rtf1\pard\li720\fi-360\tx2000 a\tab b\par})", 720},
    TTabCase{"StopCountedFromTheTextEdgeNotTheIndent", R"({\rtf1\pard\li720\tx2000 a\tab b\par})", 2000},
    TTabCase{"StopsInAnyOrder", R"({\rtf1\pard\tx3000\tx1000 a\tab b\par})", 1000}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(TextDocumentWriter, RightAndCentredTabStops)
{
    QTextDocument Document;
    // \tqr, \tqc and \tqdec set the kind of the \tx stop that follows each; the decimal stop
    // becomes a delimiter tab on '.'.
    Fill(Document, R"({\rtf1\pard\tqr\tx2880\tqc\tx5000\tqdec\tx7000 a\tab right\tab centre\tab 3.25\par})");
    const QList<QTextOption::Tab> Tabs = Document.firstBlock().blockFormat().tabPositions();
    ASSERT_EQ(Tabs.size(), 3);
    EXPECT_EQ(Tabs[0], QTextOption::Tab(PixelsOfTwips(2880), QTextOption::RightTab));
    EXPECT_EQ(Tabs[1], QTextOption::Tab(PixelsOfTwips(5000), QTextOption::CenterTab));
    EXPECT_EQ(Tabs[2], QTextOption::Tab(PixelsOfTwips(7000), QTextOption::DelimiterTab, '.'));
}

TEST(TextDocumentWriter, TablesWithWidthsAndFormattedCells)
{
    QTextDocument Document;
    // \cellx gives right edges, \cell ends a cell and \row ends a row. A \par inside a cell starts
    // another paragraph of that same cell, and \pard before After leaves the table.
    Fill(Document, R"({\rtf1\trowd\cellx1440\cellx4320\intbl A1\cell\intbl\qr{\b B1}\cell\row)"
                   R"(\trowd\cellx1440\cellx4320\intbl A2\par more\cell\intbl B2\cell\row\pard After\par})");
    ASSERT_EQ(Document.rootFrame()->childFrames().size(), 1);
    auto* Table = qobject_cast<QTextTable*>(Document.rootFrame()->childFrames().front());
    ASSERT_TRUE(Table);
    ASSERT_EQ(Table->rows(), 2);
    ASSERT_EQ(Table->columns(), 2);
    const auto CellText = [Table](int ARow, int AColumn) {
        QTextCursor CellCursor = Table->cellAt(ARow, AColumn).firstCursorPosition();
        CellCursor.setPosition(Table->cellAt(ARow, AColumn).lastPosition(), QTextCursor::KeepAnchor);
        return CellCursor.selectedText();
    };
    EXPECT_EQ(CellText(0, 0), "A1");
    EXPECT_EQ(CellText(0, 1), "B1");
    // selectedText joins the cell's two paragraphs with a paragraph separator.
    EXPECT_EQ(CellText(1, 0), QString("A2") + QChar::ParagraphSeparator + "more");
    EXPECT_EQ(CellText(1, 1), "B2");
    EXPECT_EQ(FormatAt(Document, "B1").fontWeight(), QFont::Bold);
    EXPECT_EQ(Table->cellAt(0, 1).firstCursorPosition().blockFormat().alignment()
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    const QList<QTextLength> Widths = Table->format().columnWidthConstraints();
    ASSERT_EQ(Widths.size(), 2);
    EXPECT_DOUBLE_EQ(Widths[0].rawValue(), PixelsOfTwips(1440));
    // The second column runs from edge 1440 to edge 4320, so it is 2880 twips wide.
    EXPECT_DOUBLE_EQ(Widths[1].rawValue(), PixelsOfTwips(2880));
    EXPECT_EQ(Document.lastBlock().text(), "After");
    EXPECT_FALSE(QTextCursor(Document.lastBlock()).currentTable());
}

// As a word processor writes a two-column table under a heading row across it.
TEST(TextDocumentWriter, TableColumnsFromCellEdgesWithMergesAndBorders)
{
    QTextDocument Document;
    Document.setTextWidth(PixelsOfTwips(9000));
    // \trleft-108 with edges at 1000 and 6000 gives columns 1108 and 5000 wide, and \trgaph108
    // becomes the table's cell padding. \clvmgf starts a vertical merge that the empty \clvmrg
    // cell below continues. The heading's single cell reaches edge 6000, so it spans both columns.
    Fill(Document, R"({\rtf1\fs20)"
                   R"(\trowd\trgaph108\trleft-108\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\cellx6000)"
                   R"(\pard\intbl Heading across\cell\row)"
                   R"(\trowd\trgaph108\trleft-108\clvmgf\cellx1000\cellx6000)"
                   R"(\pard\intbl Berth\cell One\cell\row)"
                   R"(\trowd\trgaph108\trleft-108\clvmrg\cellx1000\cellx6000)"
                   R"(\pard\intbl\cell Two\cell\row})");
    auto* Table = qobject_cast<QTextTable*>(Document.rootFrame()->childFrames().value(0));
    ASSERT_TRUE(Table);
    ASSERT_EQ(Table->rows(), 3);
    ASSERT_EQ(Table->columns(), 2);
    const QList<QTextLength> Widths = Table->format().columnWidthConstraints();
    ASSERT_EQ(Widths.size(), 2);
    EXPECT_DOUBLE_EQ(Widths[0].rawValue(), PixelsOfTwips(1108));
    EXPECT_DOUBLE_EQ(Widths[1].rawValue(), PixelsOfTwips(5000));
    EXPECT_DOUBLE_EQ(Table->format().cellPadding(), PixelsOfTwips(108));
    EXPECT_EQ(Table->cellAt(0, 0).columnSpan(), 2) << "the heading spans both columns";
    EXPECT_EQ(Table->cellAt(1, 0).rowSpan(), 2) << "Berth's cell continues below";
    EXPECT_EQ(Table->cellAt(2, 1).firstCursorPosition().block().text(), "Two");

    const QTextTableCellFormat Heading = Table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_GT(Heading.topBorder(), 0);
    EXPECT_GT(Heading.bottomBorder(), 0);
    EXPECT_EQ(Heading.leftBorder(), 0) << "no border the file does not give";
    EXPECT_EQ(Table->cellAt(1, 1).format().toTableCellFormat().topBorder(), 0);
    // Only the borders a cell names are drawn; the table frame itself gets none.
    EXPECT_EQ(Table->format().border(), 0);

    const QTextBlock Berth = Table->cellAt(1, 0).firstCursorPosition().block();
    // Lays out Berth's block so its line count reflects the 1108 twip column less its padding.
    Document.documentLayout()->blockBoundingRect(Berth);
    EXPECT_EQ(Berth.layout()->lineCount(), 1) << "the word fits its column";
}

TEST(TextDocumentWriter, PicturesBecomeImageResources)
{
    QTextDocument Document;
    // The first picture is a PNG with a goal size of 1440 by 720 twips. The other two hold bytes
    // that do not decode as images, so they leave no replacement character.
    Fill(Document, std::string(R"({\rtf1 a{\pict\pngblip\picwgoal1440\pichgoal720 )") + RedPngHex
                       + R"(}b{\pict\pngblip 0102}c{\pict\jpegblip 0102}d})");
    EXPECT_EQ(Document.toPlainText(), QString("a") + QChar::ObjectReplacementCharacter + "bcd")
        << "pictures that cannot be decoded are left out";
    QTextCursor Cursor = Document.find(QString(QChar::ObjectReplacementCharacter));
    ASSERT_FALSE(Cursor.isNull());
    // Moves past the replacement character so that charFormat reports the image's own format.
    Cursor.setPosition(Cursor.selectionEnd());
    const QTextImageFormat Image = Cursor.charFormat().toImageFormat();
    ASSERT_TRUE(Image.isValid());
    EXPECT_DOUBLE_EQ(Image.width(), PixelsOfTwips(1440));
    EXPECT_DOUBLE_EQ(Image.height(), PixelsOfTwips(720));
    // The image format's name is the key under which the decoded picture was stored as a document
    // resource.
    const QVariant Resource = Document.resource(QTextDocument::ImageResource, QUrl(Image.name()));
    ASSERT_TRUE(Resource.canConvert<QImage>());
    EXPECT_EQ(Resource.value<QImage>().size(), QSize(4, 2));
    EXPECT_EQ(Resource.value<QImage>().pixelColor(0, 0), QColor(200, 30, 30));
}

TEST(TextDocumentWriter, MetafilesAreDrawnAtTheirGoalSize)
{
    const std::string Emf = test::Hex(test::Emf());
    QTextDocument Document;
    // As WordPad writes a metafile, and as Word writes an EMF with its WMF twin for older readers.
    Fill(Document, R"({\rtf1 a{\pict\wmetafile8\picw1764\pich882\picwgoal1000\pichgoal500 )" + test::Hex(test::WmfRecords())
                       + R"(}b{\*\shppict{\pict\emfblip\picw2646\pich1323\picwgoal2880\pichgoal1440 )" + Emf
                       + R"(}}{\nonshppict{\pict\wmetafile8\picwgoal2880\pichgoal1440 )" + test::Hex(test::WmfRecords())
                       + "}}c}");
    EXPECT_EQ(Document.toPlainText(), QString("a") + QChar::ObjectReplacementCharacter + "b"
                                          + QChar::ObjectReplacementCharacter + "c")
        << "the EMF without its twin";
    // Goal sizes in twips, taken from \picwgoal and \pichgoal, not from \picw and \pich.
    const QSize Twips[] = {{1000, 500}, {2880, 1440}};
    for (int N = 0; N < 2; ++N) {
        SCOPED_TRACE(N);
        const auto [Format, Shown, Position] = PictureAt(Document, N);
        EXPECT_DOUBLE_EQ(Format.width(), PixelsOfTwips(Twips[N].width()));
        EXPECT_DOUBLE_EQ(Format.height(), PixelsOfTwips(Twips[N].height()));
        // The drawn picture has the goal size rounded to whole pixels.
        EXPECT_EQ(Shown.size(), QSize(qRound(PixelsOfTwips(Twips[N].width())), qRound(PixelsOfTwips(Twips[N].height()))));
        // Each picture must read red a quarter of the way across and blue three quarters across,
        // whatever size it is drawn at.
        EXPECT_EQ(Shown.pixelColor(Shown.width() / 4, Shown.height() / 2), QColor(Qt::red));
        EXPECT_EQ(Shown.pixelColor(Shown.width() * 3 / 4, Shown.height() / 2), QColor(Qt::blue));
    }
}

TEST(TextDocumentWriter, MetafileThatCannotBeDrawnShowsAsABoxOfItsSize)
{
    QTextDocument Document;
    // Neither picture holds a metafile that can be drawn. Unlike the undecodable PNG data above,
    // each still yields a replacement character.
    Fill(Document, R"({\rtf1 a{\pict\wmetafile8\picwgoal1440\pichgoal720 0100090000}b{\pict\emfblip 01}c})");
    EXPECT_EQ(Document.toPlainText(), QString("a") + QChar::ObjectReplacementCharacter + "b"
                                          + QChar::ObjectReplacementCharacter + "c");
    const auto [Image, Shown, Position] = PictureAt(Document, 0);
    EXPECT_DOUBLE_EQ(Image.width(), PixelsOfTwips(1440));
    EXPECT_DOUBLE_EQ(Image.height(), PixelsOfTwips(720));
    EXPECT_EQ(Shown.size(), QSize(qRound(PixelsOfTwips(1440)), qRound(PixelsOfTwips(720))));
    // A light grey fill near the top middle, with a different corner pixel, is the framed
    // placeholder box.
    EXPECT_EQ(Shown.pixelColor(Shown.width() / 2, 2), QColor(240, 240, 240));
    EXPECT_NE(Shown.pixelColor(0, 0), Shown.pixelColor(Shown.width() / 2, 2)) << "framed, never blank";
    // The EMF gives no goal size, so its box is 1440 twips square.
    EXPECT_EQ(PictureAt(Document, 1).Image.size(), QSize(qRound(PixelsOfTwips(1440)), qRound(PixelsOfTwips(1440))))
        << "an inch square when the file gives no size";
}

TEST(TextDocumentWriter, TableWithinACell)
{
    QTextDocument Document;
    // \itap2 places L1 at nesting depth two; \nestcell ends inner cells, and \nesttableprops with
    // \nestrow defines and ends the inner row. The following \cell then closes the outer cell that
    // holds the inner table.
    Fill(Document, R"({\rtf1\pard\intbl\itap2 L1\nestcell A\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow})"
                   R"({\nonesttables\par}\pard\intbl\cell\pard\intbl Right\cell\trowd\cellx2500\cellx5000\row\pard After\par})");
    QTextCursor Cursor = Document.find(QStringLiteral("L1"));
    QTextTable* Inner = Cursor.currentTable();
    ASSERT_NE(Inner, nullptr);
    EXPECT_EQ(Inner->rows(), 1);
    EXPECT_EQ(Inner->columns(), 2);
    EXPECT_EQ(Inner->cellAt(0, 1).firstCursorPosition().block().text(), "A");
    QTextTable* Outer = qobject_cast<QTextTable*>(Inner->parentFrame());
    ASSERT_NE(Outer, nullptr) << "the inner table sits in a cell of the outer one";
    EXPECT_EQ(Outer->columns(), 2);
    // The inner table's first position lies in column 0 of the outer table.
    EXPECT_EQ(Outer->cellAt(Inner->firstPosition()).column(), 0);
    EXPECT_EQ(Outer->cellAt(0, 1).firstCursorPosition().block().text(), "Right");
    EXPECT_EQ(Document.find(QStringLiteral("After")).currentTable(), nullptr);
}

TEST(TextDocumentWriter, FootnotesNumberedAfterTheText)
{
    QTextDocument Document;
    // \chftn marks the footnote number. Each \footnote group is taken out of the running text and
    // written after it.
    Fill(Document, R"({\rtf1 One{\super\chftn{\footnote\pard\plain{\super\chftn} First note.}} two)"
                   R"({\super\chftn{\footnote\pard\plain{\super\chftn} Second note.\par More.}}\par End\par})");
    // After End comes an empty block that carries the rule, then notes 1 and 2 in order. The
    // second note's \par gives More. a block of its own.
    EXPECT_EQ(Document.toPlainText(), "One1 two2\nEnd\n\n1 First note.\n2 Second note.\nMore.");
    QTextCursor Mark = Document.find(QStringLiteral("2"));
    EXPECT_EQ(Mark.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatAt(Document, " First").verticalAlignment(), QTextCharFormat::AlignNormal);
    // Block 2 is the empty block that follows End.
    const QTextBlock Rule = Document.findBlockByNumber(2);
    EXPECT_TRUE(Rule.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        << "a rule between the text and its notes";
}

TEST(TextDocumentWriter, ReplacesWhatTheDocumentHeld)
{
    QTextDocument Document;
    // Earlier content must be cleared, not appended to.
    Document.setPlainText("old\nlines");
    Fill(Document, R"({\rtf1 new})");
    EXPECT_EQ(Document.toPlainText(), "new");
}

TEST(LoadRtfFile, ShowsTheFile)
{
    QTextDocument Document;
    // Checks only the start and end of the sample's text.
    LoadRtfFile(QOVA_TEST_DATA "/LibreOfficeSample.rtf", Document);
    EXPECT_TRUE(Document.toPlainText().startsWith("Sample document\nPlain text with bold"));
    EXPECT_TRUE(Document.toPlainText().endsWith("The end."));
}

TEST(LoadRtfFile, FileThatCannotBeReadNamesItAndKeepsTheDocument)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    // A missing file and a folder both fail to load. Each must raise EError naming the path with
    // native separators, and must leave the document's text as it was.
    for (const QString& Name : {Folder.filePath("missing.rtf"), Folder.path()}) {
        QTextDocument Document;
        Document.setPlainText("before");
        try {
            LoadRtfFile(Name, Document);
            // Reached only if LoadRtfFile returned without throwing.
            ADD_FAILURE() << "no error for " << Name.toStdString();
        } catch (const EError& E) {
            EXPECT_TRUE(E.Message().contains(QDir::toNativeSeparators(Name))) << E.what();
        }
        EXPECT_EQ(Document.toPlainText(), "before");
    }
}

} // namespace
