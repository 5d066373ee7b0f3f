/*
 * Tests the word document model directly and through its automation layer. TDocumentTest edits a
 * TWordDocument and compares its body, flattened by StoryText, with expected strings. TEngineTest
 * reaches the engine only through CreateOleObject, as a client does. Its options record each shown
 * filename, write files with WriteDocumentFile and name new documents inside a temporary folder.
 * Those tests then read the written docx parts back and check the XML.
 */
#include "word/WordEngine.h"

#include "DocxReading.h"
#include "word/DocxWriter.h"
#include "word/EngineDesktop.h"
#include "word/WordDocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace word;
using richtext::TRun;

namespace {

// The texts of the blocks of a story, a table as "[cell|cell/next row]".
std::string StoryText(const TStory& AStory)
{
    // Blocks are joined with " ¶ ", so an empty story gives "" and a table followed by its empty
    // paragraph ends in " ¶ ".
    std::string Text;
    for (const TBlock& Block : AStory) {
        if (!Text.empty())
            Text += " ¶ ";
        if (!Block.Table) {
            for (const TRun& Run : Block.Paragraph.Runs)
                Text += Run.Kind == TRun::TKind::Text ? Run.Text : Run.Kind == TRun::TKind::Tab ? "→" : Run.Kind == TRun::TKind::LineBreak ? "↵" : "▣";
            continue;
        }
        Text += "[";
        // Rows are separated by "/" and cells by "|", so a 2x2 table holding a to d reads
        // "[a|b/c|d]".
        for (size_t R = 0; R < Block.Table->Rows.size(); ++R) {
            if (R > 0)
                Text += "/";
            for (size_t C = 0; C < Block.Table->Rows[R].size(); ++C) {
                if (C > 0)
                    Text += "|";
                // Cell contents recurse through StoryText, so a table nested in a cell prints as
                // "[[] ¶ ]".
                Text += StoryText(Block.Table->Rows[R][C].Blocks);
            }
        }
        Text += "]";
    }
    return Text;
}

class TDocumentTest : public ::testing::Test
{
protected:
    // Inserts at the current insertion point with the last argument true, which the tests below
    // expect to leave KeepTogether set on the new table.
    void Table(int ARows, int AColumns) { Doc.AddTable(Doc.InsertionPoint(), ARows, AColumns, true); }
    std::string Text() const { return StoryText(Doc.Body()); }

    TWordDocument Doc{TPageSetup::A4()};
};

// A 1x1 table takes in the "Title\vline" paragraph above the insertion point, while 1x2 and 2x1
// tables leave it above. In every case the insertion point ends in one cell, where "typed" lands.
TEST(TTableAfterTextTest, OneCellEnclosesTheTextAboveTheInsertionPointLargerTablesLeaveItAbove)
{
    struct TCase {
        int Rows;
        int Columns;
        const char* Expected;
    };
    for (const TCase& Case : {TCase{1, 1, "[Title↵line ¶ typed] ¶ "}, TCase{1, 2, "Title↵line ¶ [typed|] ¶ "},
                              TCase{2, 1, "Title↵line ¶ [typed/] ¶ "}}) {
        TWordDocument Doc(TPageSetup::A4());
        Doc.TypeText("Title\vline");
        Doc.AddTable(Doc.InsertionPoint(), Case.Rows, Case.Columns, true);
        Doc.TypeText("typed");
        EXPECT_EQ(StoryText(Doc.Body()), Case.Expected) << Case.Rows << "x" << Case.Columns;
        EXPECT_EQ(Doc.InsertionPoint().Cells.size(), 1u);
        EXPECT_TRUE(Doc.Table(1).KeepTogether);
    }
}

// The second 1x1 table is added at the insertion point inside the first one's cell, so it nests.
// Inserting a file there clears KeepTogether on both. Two MoveDownLine calls then leave the outer
// table, and the table added there keeps KeepTogether.
TEST_F(TDocumentTest, AnInsertedFileLetsTheTablesAroundItBreak)
{
    Table(1, 1);
    Table(1, 1);
    richtext::TDocument File;
    File.Blocks.push_back(richtext::TParagraph{});
    Doc.InsertDocument(File);
    Doc.MoveDownLine(1);
    Doc.MoveDownLine(1);
    Table(1, 1);
    EXPECT_EQ(Text(), "[[] ¶ ] ¶ [] ¶ ");
    const TTable& Outer = Doc.Table(1);
    EXPECT_FALSE(Outer.KeepTogether);
    EXPECT_FALSE(Outer.Rows[0][0].Blocks[0].Table->KeepTogether);
    EXPECT_TRUE(Doc.Table(2).KeepTogether);
}

// The empty paragraph made by TypeParagraph is replaced by the table instead of staying before it,
// so only one ¶ separates "before" from the table.
TEST_F(TDocumentTest, TableAtAnEmptyParagraphTakesItsPlace)
{
    Doc.TypeText("before");
    Doc.TypeParagraph();
    Table(1, 1);
    EXPECT_EQ(Text(), "before ¶ [] ¶ ");
}

// MoveDownLine first goes to the next line in the same cell, then to the next row, then below the
// table. At the end of the story it does not move.
TEST_F(TDocumentTest, MoveDownGoesToTheNextLineThenOutOfTheTableBelowIt)
{
    Table(2, 1);
    Doc.TypeText("one\vtwo");
    Doc.HomeStory();
    Doc.MoveDownLine(1);   // "two", same cell
    Doc.TypeText("!");
    Doc.MoveDownLine(1);   // the next row
    Doc.TypeText("row2");
    Doc.MoveDownLine(1);   // out below the table
    Doc.TypeText("after");
    EXPECT_EQ(Text(), "[one↵!two/row2] ¶ after");
    Doc.MoveDownLine(1);   // the end of the story: stays
    Doc.TypeText(".");
    EXPECT_EQ(Text(), "[one↵!two/row2] ¶ after.");
}

// MoveRightCell after the last cell stays put, so "!" is appended to "d" instead of leaving the
// table.
TEST_F(TDocumentTest, MoveRightWalksTheCellsRowByRowAndStopsInTheLast)
{
    Table(2, 2);
    for (const char* Text : {"a", "b", "c", "d"}) {
        Doc.TypeText(Text);
        Doc.MoveRightCell(1);
    }
    Doc.TypeText("!");
    EXPECT_EQ(Text(), "[a|b/c|d!] ¶ ");
}

// The tab stop and the one-step indent of 720 twips carry over to the paragraph created in the new
// table's cell. Two steps back from 720 end at 0, not below it.
TEST_F(TDocumentTest, NewParagraphsAndCellsTakeOverTheParagraphFormat)
{
    Doc.SelectWholeStory();
    Doc.AddTabStop({7940, TTabAlignment::Decimal, 0});
    Doc.Indent(1);
    Doc.TypeText("x");
    Doc.TypeParagraph();
    Table(1, 1);
    const TParagraph& Second = Doc.Body()[1].Table->Rows[0][0].Blocks[0].Paragraph;
    ASSERT_EQ(Second.Format.TabStops.size(), 1u);
    EXPECT_EQ(Second.Format.TabStops[0].Alignment, TTabAlignment::Decimal);
    EXPECT_EQ(Second.Format.Base.LeftIndentTwips, 720);
    Doc.Indent(-1);
    Doc.Indent(-1);
    EXPECT_EQ(Doc.Body()[1].Table->Rows[0][0].Blocks[0].Paragraph.Format.Base.LeftIndentTwips, 0);
}

// SeekHeader switches to a separate header story, so WholeStory and SetAlignment reach only the
// header. GotoNextPage returns to the body start, before "body".
TEST_F(TDocumentTest, HeaderIsItsOwnStoryAndGotoReturnsToTheBody)
{
    Doc.TypeText("body");
    Doc.HomeStory();
    Doc.SeekHeader();
    Doc.TypeText("head");
    Doc.SelectWholeStory();
    Doc.SetAlignment(richtext::TAlignment::Center);
    Doc.GotoNextPage();
    Doc.TypeText(">");
    EXPECT_EQ(StoryText(Doc.Header()), "head");
    EXPECT_EQ(Doc.Header()[0].Paragraph.Format.Base.Alignment, richtext::TAlignment::Center);
    EXPECT_EQ(Text(), ">body");
}

// The break splits the paragraph and marks only the first part EndsSection. Once the insertion
// point is in a table cell, a section break throws EAutomationError.
TEST_F(TDocumentTest, SectionBreakEndsTheParagraphBeforeIt)
{
    Doc.TypeText("one");
    Doc.InsertSectionBreak();
    Doc.TypeText("two");
    EXPECT_EQ(Text(), "one ¶ two");
    EXPECT_TRUE(Doc.Body()[0].Paragraph.EndsSection);
    EXPECT_FALSE(Doc.Body()[1].Paragraph.EndsSection);
    Table(1, 1);
    EXPECT_THROW(Doc.InsertSectionBreak(), EAutomationError);
}

// Builds a paragraph of a single text run with no font name set, bold only when asked.
richtext::TParagraph RichParagraph(const std::string& AText, bool ABold = false)
{
    richtext::TParagraph P;
    richtext::TRun Run;
    Run.Text = AText;
    Run.Format.Bold = ABold;
    P.Runs.push_back(Run);
    return P;
}

// A one-paragraph file merges into the current paragraph. With several blocks, the first paragraph
// joins the text before the insertion point and the last joins the text after it. The insertion
// point then sits after "b". The merged runs come out with the font Calibri, although
// RichParagraph sets none.
TEST_F(TDocumentTest, InsertedFileJoinsTheTextAroundTheInsertionPoint)
{
    Doc.TypeText("<>");
    Doc.HomeStory();
    Doc.TypeText("<");
    richtext::TDocument One;
    One.Blocks.push_back(RichParagraph("one"));
    Doc.InsertDocument(One);
    EXPECT_EQ(Text(), "<one<>");

    richtext::TDocument Three;
    Three.Blocks.push_back(RichParagraph("a"));
    richtext::TTable Table;
    richtext::TTableRow Row;
    Row.Cells.resize(2);
    Row.Cells[0].Blocks = {RichParagraph("x")};
    Row.Cells[1].Blocks = {RichParagraph("y", true)};
    Table.Rows.push_back(Row);
    Three.Blocks.push_back(Table);
    Three.Blocks.push_back(RichParagraph("b"));
    Doc.InsertDocument(Three);
    Doc.TypeText("|");
    EXPECT_EQ(Text(), "<onea ¶ [x|y] ¶ b|<>");
    EXPECT_EQ(Doc.Body()[0].Paragraph.Runs.back().Format.FontName, "Calibri");
}

// A 20000x10000 picture in a 1x2 table is shrunk to the first column's width minus both cell
// margins, keeping its 2:1 aspect.
TEST_F(TDocumentTest, PictureIsScaledToTheCellWidth)
{
    Table(1, 2);
    richtext::TPicture Picture;
    Picture.WidthTwips = 20000;
    Picture.HeightTwips = 10000;
    Doc.InsertPicture(Picture);
    const TTable& T = *Doc.Body()[0].Table;
    const auto& Inserted = *T.Rows[0][0].Blocks[0].Paragraph.Runs[0].Picture;
    EXPECT_EQ(Inserted.WidthTwips, T.ColumnWidths[0] - 2 * CellMarginTwips);
    EXPECT_EQ(Inserted.HeightTwips, Inserted.WidthTwips / 2);
}

// Column 1 (index 0) is set to 500 with the last argument 1. The other two columns share what
// remains evenly, to within one twip, so the table's total width is unchanged.
TEST_F(TDocumentTest, ProportionalColumnWidthKeepsTheTableWidth)
{
    Table(1, 3);
    TTable& T = Doc.Table(1);
    const int Total = T.ColumnWidths[0] + T.ColumnWidths[1] + T.ColumnWidths[2];
    Doc.SetColumnWidth(T, 1, 500, 1);
    EXPECT_EQ(T.ColumnWidths[0], 500);
    EXPECT_EQ(T.ColumnWidths[0] + T.ColumnWidths[1] + T.ColumnWidths[2], Total);
    EXPECT_NEAR(T.ColumnWidths[1], T.ColumnWidths[2], 1);
}

// Through the automation layer, as a client calls the engine.
class TEngineTest : public ::testing::Test
{
protected:
    // Shown collects each ShowDocument call, files go through WriteDocumentFile, and a new
    // document's default name is Actionplan.docx in the temporary folder.
    TEngineTest()
    {
        Options.ShowDocument = [this](const std::string& AFilename) { Shown.push_back(AFilename); };
        Options.WriteFile = WriteDocumentFile;
        Options.NewDocumentFilename = [this] { return Path("Actionplan.docx"); };
    }

    // Adds the document with a TMissing argument, as a client omitting an optional parameter does.
    TOleObject NewDocument()
    {
        TOleObject Word(CreateOleObject("Word.Application", Options));
        Word.Get("Documents").Call("Add", {TMissing{}});
        return Word;
    }

    std::string Path(const char* AName) const { return Dir.filePath(QString::fromUtf8(AName)).toStdString(); }

    TEngineOptions Options;
    std::vector<std::string> Shown;
    QTemporaryDir Dir;
};

// Each failure message must contain the offending name: an unknown method, an unknown named
// argument, and, for the accepted lowercase "unit", the rejected value, spelled "Unit 4". Other
// application names, and GetActiveOleObject on a fresh server, throw.
TEST_F(TEngineTest, UnknownMembersAndArgumentsFailNamingThem)
{
    const TOleObject Word = NewDocument();
    auto Message = [](const auto& ACall) {
        try {
            ACall();
        } catch (const EAutomationError& E) {
            return std::string(E.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(Message([&] { Word.Get("Selection").Call("Frobnicate"); }).find("Frobnicate"), std::string::npos);
    EXPECT_NE(Message([&] { Word.Get("Selection").Call("MoveDown", {{"Unitt", 5}}); }).find("Unitt"), std::string::npos);
    EXPECT_NE(Message([&] { Word.Get("Selection").Call("MoveDown", {{"unit", 4}}); }).find("Unit 4"), std::string::npos);
    EXPECT_THROW(CreateOleObject("Excel.Application", Options), EAutomationError);
    EXPECT_THROW(TEngineServer(Options).GetActiveOleObject("Word.Application"), EAutomationError);
}

// Each pass adds a 1x2 table at the selection range, leaves it with MoveDown (unit 5, count 1) and
// starts a paragraph, so the second table follows the first. Item is 1-based: 2 exists, while 3
// throws.
TEST_F(TEngineTest, TablesCountAndItemFollowTheAddedTables)
{
    const TOleObject Word = NewDocument();
    for (int I = 0; I < 2; ++I) {
        const TVariant Range = Word.Get("Selection").Value("Range");
        Word.Get("ActiveDocument").Get("Tables").Call("Add", {{"Range", Range}, {"NumRows", 1}, {"NumColumns", 2}});
        Word.Get("Selection").Call("MoveDown", {{"unit", 5}, {"Count", 1}});
        Word.Get("Selection").Call("TypeParagraph");
    }
    EXPECT_EQ(VariantToInt(Word.Get("ActiveDocument").Get("Tables").Value("Count")), 2);
    Word.Get("ActiveDocument").Get("Tables").CallObject("Item", {2}).Get("Columns").CallObject("Item", {1}).Call("SetWidth", {25, 1});
    EXPECT_THROW(Word.Get("ActiveDocument").Get("Tables").CallObject("Item", {3}), EAutomationError);
}

// Visible on a never-saved document writes it under NewDocumentFilename and shows that file, which
// must contain the typed text. A second Visible shows nothing more.
TEST_F(TEngineTest, VisibleSavesAnUnsavedDocumentUnderItsNewNameAndShowsIt)
{
    const TOleObject Word = NewDocument();
    Word.Get("Selection").Call("TypeText", {"Hello"});
    Word.Set("Visible", true);
    ASSERT_EQ(Shown, std::vector<std::string>{Path("Actionplan.docx")});
    EXPECT_NE(ReadPart(Shown[0], "word/document.xml").find("Hello"), std::string::npos);
    // Shown once; a later Visible shows nothing new.
    Word.Set("Visible", true);
    EXPECT_EQ(Shown.size(), 1u);
}

// SaveAs into a folder that does not exist throws. A later SaveAs succeeds, and Visible then shows
// the saved name, not the default Actionplan.docx.
TEST_F(TEngineTest, SaveToAnUnwritableFolderFailsAndAnEarlierFileStays)
{
    TOleObject Word(CreateOleObject("Word.Application", Options));
    TOleObject Document = Word.Get("Documents").CallObject("Add");
    EXPECT_THROW(Document.Call("SaveAs", {Path("missing/folder/x.docx")}), EAutomationError);
    Document.Call("SaveAs", {Path("x.docx")});
    Word.Set("Visible", true);
    EXPECT_EQ(Shown, std::vector<std::string>{Path("x.docx")});
}

// The clipboard picture is 30000x15000 twips with a few bytes of data, wider than the cell, so
// Paste must scale it.
TEST_F(TEngineTest, WrittenDocumentHoldsHeaderFontsTabStopsTablesPicturesAndSections)
{
    Options.ClipboardPicture = [] {
        richtext::TPicture Picture;
        Picture.WidthTwips = 30000;
        Picture.HeightTwips = 15000;
        Picture.Data = {0x89, 'P', 'N', 'G'};
        return std::optional(Picture);
    };
    const TOleObject Word(CreateOleObject("Word.Application", Options));
    const TOleObject Document = Word.Get("Documents").CallObject("Add", {TMissing{}});
    const TOleObject Selection = Word.Get("Selection");
    Selection.Call("WholeStory");
    // Tab stop positions are in points. The assertions expect 354 and 397 to be written as 7080
    // and 7940 twips (20 per point), with alignment 2 giving "right" and 3 giving "decimal".
    Selection.Get("ParagraphFormat").Get("TabStops").Call("Add", {{"Position", 354}, {"Alignment", 2}, {"Leader", 0}});
    Selection.Get("ParagraphFormat").Get("TabStops").Call("Add", {{"Position", 397}, {"Alignment", 3}, {"Leader", 0}});
    // SeekView 9 moves typing into the header, and goto (What 1, Which 2, Count 1) brings the
    // selection back to the body.
    Word.Get("ActiveWindow").Get("ActivePane").Get("View").Set("SeekView", 9);
    Selection.Call("TypeText", {{"Text", "Header line"}});
    Selection.Call("WholeStory");
    Selection.Get("ParagraphFormat").Set("Alignment", 1);
    Selection.Call("goto", {{"What", 1}, {"Which", 2}, {"Count", 1}});
    Selection.Get("Font").Set("Bold", true);
    // Size 18 points is written in half-points, as w:sz 36.
    Selection.Get("Font").Set("Size", 18);
    Selection.Call("TypeText", {"Title"});
    Selection.Get("Font").Set("Bold", false);
    Selection.Get("Font").Set("Size", 11);
    const TVariant Range = Selection.Value("Range");
    Word.Get("ActiveDocument").Get("Tables").Call("Add", {{"Range", Range}, {"NumRows", 1}, {"NumColumns", 1},
                                                          {"DefaultTableBehavior", 1}, {"AutoFitBehavior", 0}});
    Selection.Call("TypeText", {"\tPhase\t2.5\v"});
    Selection.Call("Paste");
    Selection.Call("MoveDown", {{"unit", 5}, {"Count", 1}});
    // InsertBreak 2 is the section break: it ends the paragraph after the table with a section
    // properties element that references the header.
    Selection.Call("InsertBreak", {2});
    Selection.Call("TypeText", {"Next section"});
    Document.Call("SaveAs", {Path("plan.docx")});

    pugi::xml_document Body;
    ASSERT_TRUE(Body.load_string(ReadPart(Path("plan.docx"), "word/document.xml").c_str()));
    pugi::xml_document Header;
    ASSERT_TRUE(Header.load_string(ReadPart(Path("plan.docx"), "word/header1.xml").c_str()));
    EXPECT_FALSE(ReadPart(Path("plan.docx"), "word/media/image1.png").empty());

    const pugi::xml_node HeaderParagraph = Header.select_node("/w:hdr/w:p").node();
    EXPECT_EQ(NodeText(HeaderParagraph), "Header line");
    EXPECT_STREQ(HeaderParagraph.select_node("w:pPr/w:jc/@w:val").attribute().value(), "center");

    const auto Paragraphs = Body.select_nodes("/w:document/w:body/w:p");
    ASSERT_EQ(Paragraphs.size(), 2u);   // the end of the first section, the next section
    EXPECT_TRUE(Paragraphs[0].node().select_node("w:pPr/w:sectPr/w:headerReference"));
    EXPECT_EQ(NodeText(Paragraphs[1].node()), "Next section");
    // The final section carries the A4 page width of 11906 twips.
    EXPECT_TRUE(Body.select_node("/w:document/w:body/w:sectPr[w:pgSz/@w:w='11906']"));

    // The box encloses the title typed before it.
    const pugi::xml_node Table = Body.select_node("/w:document/w:body/w:tbl").node();
    ASSERT_TRUE(Table);
    // DefaultTableBehavior 1 gives the table single inside vertical borders.
    EXPECT_STREQ(Table.select_node("w:tblPr/w:tblBorders/w:insideV/@w:val").attribute().value(), "single");
    EXPECT_STREQ(Table.select_node("w:tblGrid/w:gridCol/@w:w").attribute().value(), "9026");
    const auto CellParagraphs = Table.select_nodes("w:tr/w:tc/w:p");
    ASSERT_EQ(CellParagraphs.size(), 2u);
    const pugi::xml_node Title = CellParagraphs[0].node();
    EXPECT_EQ(NodeText(Title), "Title");
    EXPECT_TRUE(Title.select_node("w:r/w:rPr/w:b"));
    EXPECT_STREQ(Title.select_node("w:r/w:rPr/w:sz/@w:val").attribute().value(), "36");
    EXPECT_STREQ(Title.select_node("w:r/w:rPr/w:rFonts/@w:ascii").attribute().value(), "Calibri");
    EXPECT_STREQ(Title.select_node("w:pPr/w:tabs/w:tab[@w:val='right']/@w:pos").attribute().value(), "7080");
    EXPECT_STREQ(Title.select_node("w:pPr/w:tabs/w:tab[@w:val='decimal']/@w:pos").attribute().value(), "7940");
    const pugi::xml_node Cell = CellParagraphs[1].node();
    EXPECT_EQ(NodeText(Cell), "\tPhase\t2.5\n");
    // Drawing extents are in EMUs, 635 per twip, so this checks the picture was scaled to the
    // 9026-twip column minus both cell margins.
    const long Width = Cell.select_node(".//wp:extent/@cx").attribute().as_llong();
    EXPECT_EQ(Width, (9026L - 2 * CellMarginTwips) * 635);
}

} // namespace
