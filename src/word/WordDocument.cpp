/*
 * Implements the editing of TWordDocument, a word-processor model built from a body story and a
 * header story. Each story is a list of blocks: paragraphs, or tables whose cells hold stories of
 * their own. Editing happens at FCursor, which names the story, the cell path down to the
 * innermost container, a block there and a run offset. Container and ParagraphAt resolve a
 * position and throw EAutomationError when it no longer fits the tree. FWholeStory marks a
 * whole-story selection: formatting then reaches every paragraph, and inserting first empties the
 * story, while moves clear it through Collapse. TConverter turns a read richtext document into
 * blocks, fitting tables and pictures to the width available.
 */
#include "word/WordDocument.h"

#include "word/Automation.h"

#include "richtext/TableGrid.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace word {

using richtext::TRun;

namespace {

// Half an inch at 1440 twips per inch; Indent snaps the left indent to multiples of it.
constexpr int IndentStepTwips = 720;
// FitPicture multiplies PNG pixel sizes by this, so 200 pixels become 3000 twips.
constexpr int TwipsPerPixel = 15;   // at 96 pixels per inch

// A run "abc" counts 3 and a tab, line break or picture counts 1; SplitRunsAt, Lines and
// ParagraphLength sum these to map offsets onto runs.
size_t RunLength(const TRun& ARun)
{
    return ARun.Kind == TRun::TKind::Text ? ARun.Text.size() : 1;
}

// Makes a run boundary at AOffset and returns the index of the run that starts there.
size_t SplitRunsAt(TParagraph& AParagraph, size_t AOffset)
{
    // Trace: with runs "ab" and "cd" and AOffset 3, the first run ends at 2, "cd" is cut into "c"
    // and "d", and 2 is returned. Offset 0 returns 0, and an offset at the end returns the run
    // count without splitting.
    size_t Start = 0;
    for (size_t I = 0; I < AParagraph.Runs.size(); ++I) {
        if (Start == AOffset)
            return I;
        const size_t Length = RunLength(AParagraph.Runs[I]);
        // Only a text run can be cut here, because a one-unit run with AOffset equal to Start was
        // already returned above.
        if (AOffset < Start + Length) {
            TRun Tail = AParagraph.Runs[I];
            Tail.Text = AParagraph.Runs[I].Text.substr(AOffset - Start);
            AParagraph.Runs[I].Text.resize(AOffset - Start);
            AParagraph.Runs.insert(AParagraph.Runs.begin() + std::ptrdiff_t(I) + 1, std::move(Tail));
            return I + 1;
        }
        Start += Length;
    }
    return AParagraph.Runs.size();
}

// The part of AParagraph from AOffset on, which it loses; the tail keeps the format and
// the section end.
TParagraph SplitParagraph(TParagraph& AParagraph, size_t AOffset)
{
    // The head gives up EndsSection to the tail, so a section break stays after the last piece of
    // the split paragraph.
    const size_t First = SplitRunsAt(AParagraph, AOffset);
    TParagraph Tail;
    Tail.Format = AParagraph.Format;
    Tail.EndsSection = AParagraph.EndsSection;
    Tail.Runs.assign(std::make_move_iterator(AParagraph.Runs.begin() + std::ptrdiff_t(First)),
                     std::make_move_iterator(AParagraph.Runs.end()));
    AParagraph.Runs.erase(AParagraph.Runs.begin() + std::ptrdiff_t(First), AParagraph.Runs.end());
    AParagraph.EndsSection = false;
    return Tail;
}

TBlock ParagraphBlock(TParagraph AParagraph)
{
    TBlock Block;
    Block.Paragraph = std::move(AParagraph);
    return Block;
}

// The lines of a paragraph, as [start, end) offsets; a line break ends a line.
std::vector<std::pair<size_t, size_t>> Lines(const TParagraph& AParagraph)
{
    // Trace: runs "ab", a line break and then "c" give lines (0,2) and (3,4). A line's end leaves
    // out its break, and an empty paragraph gives the single line (0,0).
    std::vector<std::pair<size_t, size_t>> Result;
    size_t Start = 0;
    size_t Offset = 0;
    for (const TRun& Run : AParagraph.Runs) {
        Offset += RunLength(Run);
        if (Run.Kind == TRun::TKind::LineBreak) {
            Result.emplace_back(Start, Offset - 1);
            Start = Offset;
        }
    }
    Result.emplace_back(Start, Offset);
    return Result;
}

void ForEachParagraph(TStory& AStory, const std::function<void(TParagraph&)>& AChange)
{
    // Recurses into every cell of a table. The Paragraph member of a table block is skipped.
    for (TBlock& Block : AStory) {
        if (!Block.Table) {
            AChange(Block.Paragraph);
            continue;
        }
        for (auto& Row : Block.Table->Rows)
            for (TCell& Cell : Row)
                ForEachParagraph(Cell.Blocks, AChange);
    }
}

std::pair<int, int> PngPixelSize(const std::vector<std::uint8_t>& AData)
{
    static const std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Data shorter than 24 bytes, or data that does not begin with the signature, yields {0,0},
    // which FitPicture treats as unknown.
    if (AData.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), AData.begin()))
        return {0, 0};
    // Reads a 32-bit big-endian value. Offsets 16 and 20 hold the width and height of the first
    // chunk after the 8-byte signature and the chunk's length and type.
    auto Big = [&](size_t At) {
        return int(AData[At]) << 24 | int(AData[At + 1]) << 16 | int(AData[At + 2]) << 8 | int(AData[At + 3]);
    };
    return {Big(16), Big(20)};
}

// Gives APicture a size: its own, else its pixels at 96 per inch, scaled down to AWidth.
void FitPicture(richtext::TPicture& APicture, int AWidth)
{
    // Trace: an 800×600 PNG becomes 12000×9000 twips. At A4's text width of 9026 it is scaled to
    // 9026×6769, keeping the aspect ratio. Data that is not PNG gets 4320×2880, which is 3 by 2
    // inches.
    if (APicture.WidthTwips <= 0 || APicture.HeightTwips <= 0) {
        const auto [Width, Height] = PngPixelSize(APicture.Data);
        APicture.WidthTwips = Width > 0 ? Width * TwipsPerPixel : 1440 * 3;
        APicture.HeightTwips = Height > 0 ? Height * TwipsPerPixel : 1440 * 2;
    }
    // AWidth of 0 or less leaves the size unscaled.
    if (APicture.WidthTwips > AWidth && AWidth > 0) {
        APicture.HeightTwips = int(double(APicture.HeightTwips) * AWidth / APicture.WidthTwips);
        APicture.WidthTwips = AWidth;
    }
}

} // namespace

// This is also the largest valid offset in the paragraph: an offset equal to it is the paragraph's
// end.
size_t ParagraphLength(const TParagraph& AParagraph)
{
    size_t Length = 0;
    for (const TRun& Run : AParagraph.Runs)
        Length += RunLength(Run);
    return Length;
}

TWordDocument::TWordDocument(TPageSetup APage, std::string ALanguage)
    : FPage(APage)
    , FLanguage(std::move(ALanguage))
{
    // The body starts with one empty paragraph so the cursor has a paragraph to stand in. The
    // header stays empty until SeekHeader.
    FBody.push_back(TBlock{});
    FFormat.FontName = "Calibri";
    FFormat.PointSize = 11;
}

TStory& TWordDocument::Container(const TPosition& APosition)
{
    // An empty cell path yields the story itself. Each step must name a table block and a row and
    // cell inside it, so a position kept across an edit that removed them throws here instead of
    // reaching past the vectors.
    TStory* Blocks = &Story(APosition.InHeader);
    for (const TPosition::TCellStep& Step : APosition.Cells) {
        if (Step.Block >= Blocks->size() || !(*Blocks)[Step.Block].Table)
            throw EAutomationError("The range is no longer valid");
        TTable& Table = *(*Blocks)[Step.Block].Table;
        if (Step.Row >= Table.Rows.size() || Step.Column >= Table.Rows[Step.Row].size())
            throw EAutomationError("The range is no longer valid");
        Blocks = &Table.Rows[Step.Row][Step.Column].Blocks;
    }
    return *Blocks;
}

TParagraph& TWordDocument::ParagraphAt(const TPosition& APosition)
{
    TStory& Blocks = Container(APosition);
    // A block that became a table, or an offset past the paragraph's end, throws. An offset equal
    // to the length is allowed.
    if (APosition.Block >= Blocks.size() || Blocks[APosition.Block].Table)
        throw EAutomationError("The range is no longer valid");
    TParagraph& Paragraph = Blocks[APosition.Block].Paragraph;
    if (APosition.Offset > ParagraphLength(Paragraph))
        throw EAutomationError("The range is no longer valid");
    return Paragraph;
}

TParagraph& TWordDocument::CurrentParagraph()
{
    return ParagraphAt(FCursor);
}

int TWordDocument::AvailableWidth(const TPosition& APosition)
{
    // Inside cells the innermost column's width less its margin on both sides is used; for
    // example, 3000 with margin 108 gives 2784. Unlike Container this does not check the path, so
    // APosition must be valid. The result is at least 1.
    int Width = FPage.TextWidth();
    TStory* Blocks = &Story(APosition.InHeader);
    for (const TPosition::TCellStep& Step : APosition.Cells) {
        TTable& Table = *(*Blocks)[Step.Block].Table;
        Width = Table.ColumnWidths.at(Step.Column) - 2 * Table.CellMargin;
        Blocks = &Table.Rows[Step.Row][Step.Column].Blocks;
    }
    return std::max(Width, 1);
}

void TWordDocument::ForEachSelectedParagraph(const std::function<void(TParagraph&)>& AChange)
{
    // While the whole story is selected, every paragraph of it changes, including paragraphs in
    // cells. Otherwise only the cursor's paragraph changes.
    if (FWholeStory)
        ForEachParagraph(Story(FCursor.InHeader), AChange);
    else
        AChange(CurrentParagraph());
}

void TWordDocument::ChangeFont(const std::function<void(richtext::TCharFormat&)>& AChange)
{
    // The insertion format always changes. Existing runs change only while the whole story is
    // selected.
    AChange(FFormat);
    if (FWholeStory)
        ForEachParagraph(Story(FCursor.InHeader), [&](TParagraph& P) {
            for (TRun& Run : P.Runs)
                AChange(Run.Format);
        });
}

void TWordDocument::SelectWholeStory()
{
    // The cursor moves to the end of the story's last top-level block. ParagraphAt throws if that
    // block is a table; AddTable and InsertDocument leave a paragraph after each table they add.
    FWholeStory = true;
    TPosition End;
    End.InHeader = FCursor.InHeader;
    End.Block = Story(FCursor.InHeader).size() - 1;
    End.Offset = ParagraphLength(ParagraphAt(End));
    FCursor = End;
}

void TWordDocument::AddTabStop(const TTabStop& AStop)
{
    // A stop at the same position is replaced. The new stop is inserted so the stops stay in
    // position order: stops at 720 and 2880 plus a new one at 1440 give 720, 1440, 2880.
    ForEachSelectedParagraph([&](TParagraph& P) {
        auto& Stops = P.Format.TabStops;
        std::erase_if(Stops, [&](const TTabStop& S) { return S.PositionTwips == AStop.PositionTwips; });
        Stops.insert(std::upper_bound(Stops.begin(), Stops.end(), AStop,
                                      [](const TTabStop& A, const TTabStop& B) { return A.PositionTwips < B.PositionTwips; }),
                     AStop);
    });
}

richtext::TAlignment TWordDocument::Alignment() const
{
    // CurrentParagraph is not const but only reads here. The cursor paragraph answers even while
    // the whole story is selected.
    return const_cast<TWordDocument*>(this)->CurrentParagraph().Format.Base.Alignment;
}

void TWordDocument::SetAlignment(richtext::TAlignment AAlignment)
{
    ForEachSelectedParagraph([&](TParagraph& P) { P.Format.Base.Alignment = AAlignment; });
}

void TWordDocument::Indent(int ALevels)
{
    ForEachSelectedParagraph([&](TParagraph& P) {
        int& Left = P.Format.Base.LeftIndentTwips;
        // The indent is truncated to whole steps before moving. A left indent of 1000 goes to 1440
        // with +1 and to 0 with -1, and it never goes below 0.
        Left = std::max(0, (Left / IndentStepTwips + ALevels) * IndentStepTwips);
    });
}

void TWordDocument::ReplaceWholeStory()
{
    // The new single paragraph keeps the first paragraph's format, tab stops included, or a
    // default format when the story starts with a table. Collapse ends the selection so later
    // inserts do not empty the story again.
    TStory& Blocks = Story(FCursor.InHeader);
    TParagraph First;
    if (!Blocks.front().Table)
        First.Format = Blocks.front().Paragraph.Format;
    Blocks.clear();
    Blocks.push_back(ParagraphBlock(std::move(First)));
    FCursor = TPosition{FCursor.InHeader, {}, 0, 0};
    Collapse();
}

void TWordDocument::InsertRuns(std::vector<TRun> ARuns)
{
    // The offset advances for each run, whether it is merged or inserted. Before is looked up
    // again on each pass because inserting can reallocate Runs. A text run merges only with the
    // run before it when that run has an equal format, so "ab" plus "cd" in the same format become
    // "abcd" with the cursor at 4.
    TParagraph& Paragraph = CurrentParagraph();
    size_t At = SplitRunsAt(Paragraph, FCursor.Offset);
    for (TRun& Run : ARuns) {
        FCursor.Offset += RunLength(Run);
        TRun* Before = At > 0 ? &Paragraph.Runs[At - 1] : nullptr;
        if (Before && Run.Kind == TRun::TKind::Text && Before->Kind == TRun::TKind::Text && Before->Format == Run.Format) {
            Before->Text += Run.Text;
            continue;
        }
        Paragraph.Runs.insert(Paragraph.Runs.begin() + std::ptrdiff_t(At), std::move(Run));
        ++At;
    }
}

void TWordDocument::TypeText(std::string_view AText)
{
    // Every run takes FFormat as it stands at the call. Tab and \v become single runs, and \r, \n
    // and \r\n each end a paragraph. Other bytes below 0x20 and 0x7F are dropped. Bytes from 0x80
    // up are kept, so UTF-8 text passes through byte by byte.
    if (FWholeStory)
        ReplaceWholeStory();
    std::vector<TRun> Runs;
    auto Add = [&](TRun::TKind AKind) {
        Runs.push_back(TRun{AKind, {}, FFormat, {}, {}});
    };
    for (size_t I = 0; I < AText.size(); ++I) {
        const char C = AText[I];
        if (C == '\t') {
            Add(TRun::TKind::Tab);
        } else if (C == '\v') {
            Add(TRun::TKind::LineBreak);
        } else if (C == '\r' || C == '\n') {
            // Pending runs go in before the split, so they end up in the paragraph before the
            // break. For "a\tb\r\nc", "a", the tab and "b" go in, a paragraph follows, then "c".
            InsertRuns(std::move(Runs));
            Runs.clear();
            TypeParagraph();
            if (C == '\r' && I + 1 < AText.size() && AText[I + 1] == '\n')
                ++I;
        } else if (static_cast<unsigned char>(C) >= 0x20 && C != 0x7F) {
            if (Runs.empty() || Runs.back().Kind != TRun::TKind::Text)
                Add(TRun::TKind::Text);
            Runs.back().Text += C;
        }
    }
    InsertRuns(std::move(Runs));
}

void TWordDocument::TypeParagraph()
{
    if (FWholeStory)
        ReplaceWholeStory();
    // The tail after the cursor becomes the next block of the same container, keeping the format
    // and EndsSection. The cursor moves to its start.
    TStory& Blocks = Container(FCursor);
    TParagraph Tail = SplitParagraph(Blocks.at(FCursor.Block).Paragraph, FCursor.Offset);
    Blocks.insert(Blocks.begin() + std::ptrdiff_t(FCursor.Block) + 1, ParagraphBlock(std::move(Tail)));
    ++FCursor.Block;
    FCursor.Offset = 0;
}

void TWordDocument::SeekHeader()
{
    Collapse();
    if (FCursor.InHeader)
        return;
    // The body position is saved so SeekMainDocument can return to it. The header gets one empty
    // paragraph the first time it is entered.
    FBodyCursor = FCursor;
    if (FHeader.empty())
        FHeader.push_back(TBlock{});
    FCursor = TPosition{true, {}, 0, 0};
}

void TWordDocument::SeekMainDocument()
{
    Collapse();
    // Only leaving the header moves the cursor. In the body the cursor stays where it is, apart
    // from losing the selection.
    if (FCursor.InHeader)
        FCursor = FBodyCursor;
}

void TWordDocument::GotoNextPage()
{
    Collapse();
    size_t SectionStart = 0;
    // From the header, the section holding the saved body cursor begins after the last EndsSection
    // paragraph before it. With body blocks P0, P1 (ends section), P2, P3 and the cursor in P3,
    // the move goes to P2.
    if (FCursor.InHeader) {
        for (size_t I = 0; I < FBodyCursor.Block && I < FBody.size(); ++I)
            if (!FBody[I].Table && FBody[I].Paragraph.EndsSection)
                SectionStart = I + 1;
        FCursor = TPosition{false, {}, SectionStart, 0};
        EnterFirstCell(FCursor);
        return;
    }
    // Inside a table, the search starts at the top-level block that holds the outermost table. The
    // last block is never counted as a section end.
    const size_t From = FCursor.Cells.empty() ? FCursor.Block : FCursor.Cells.front().Block;
    for (size_t I = From; I + 1 < FBody.size(); ++I)
        if (!FBody[I].Table && FBody[I].Paragraph.EndsSection) {
            FCursor = TPosition{false, {}, I + 1, 0};
            EnterFirstCell(FCursor);
            return;
        }
    // With no later section the cursor goes to the end of the body's last block.
    FCursor = TPosition{false, {}, FBody.size() - 1, 0};
    FCursor.Offset = ParagraphLength(CurrentParagraph());
}

void TWordDocument::EnterFirstCell(TPosition& APosition)
{
    // Descends through nested tables, into row 0, cell 0, block 0 each time, until the block under
    // the position is a paragraph.
    for (;;) {
        TStory& Blocks = Container(APosition);
        if (!Blocks.at(APosition.Block).Table)
            return;
        APosition.Cells.push_back({APosition.Block, 0, 0});
        APosition.Block = 0;
        APosition.Offset = 0;
    }
}

void TWordDocument::AddTable(const TPosition& APosition, int ARows, int AColumns, bool AGridBorders)
{
    // The checks come before any change, so a rejected call leaves the document as it was.
    if (ARows < 1 || AColumns < 1 || ARows > 32767 || AColumns > 63)
        throw EAutomationError("Tables.Add: the number of rows or columns must be between 1 and 32767 and 1 and 63");
    if (APosition.InHeader != FCursor.InHeader)
        throw EAutomationError("Tables.Add: the range is in another story");
    TParagraph& Paragraph = ParagraphAt(APosition);
    const TParaFormat Format = Paragraph.Format;
    TParagraph Tail = SplitParagraph(Paragraph, APosition.Offset);
    const int Width = AvailableWidth(APosition);

    auto Table = std::make_unique<TTable>();
    Table->GridBorders = AGridBorders;
    Table->KeepTogether = true;
    // Each column gets an equal whole-twip share and the remainder is dropped: 9026 over 3 columns
    // gives 3008 each.
    Table->ColumnWidths.assign(size_t(AColumns), Width / AColumns);
    TParagraph CellParagraph;
    CellParagraph.Format = Format;
    for (int R = 0; R < ARows; ++R) {
        Table->Rows.emplace_back(size_t(AColumns));
        for (TCell& Cell : Table->Rows.back())
            Cell.Blocks.push_back(ParagraphBlock(CellParagraph));
    }

    TStory& Blocks = Container(APosition);
    size_t At = APosition.Block;
    // After the split this paragraph holds only the text before APosition. Without such text, the
    // table replaces the empty paragraph; with text and several cells, the table goes after it.
    // With text and one cell, the text moves into the cell ahead of the cell's own empty
    // paragraph.
    const bool HasTextBefore = ParagraphLength(Blocks[At].Paragraph) > 0;
    const bool Encloses = HasTextBefore && ARows == 1 && AColumns == 1;
    if (Encloses) {
        TStory& FirstCell = Table->Rows[0][0].Blocks;
        FirstCell.insert(FirstCell.begin(), ParagraphBlock(std::move(Blocks[At].Paragraph)));
    }
    TBlock TableBlock;
    TableBlock.Table = std::move(Table);
    if (HasTextBefore && !Encloses)
        Blocks.insert(Blocks.begin() + std::ptrdiff_t(++At), std::move(TableBlock));
    else
        Blocks[At] = std::move(TableBlock);
    Blocks.insert(Blocks.begin() + std::ptrdiff_t(At) + 1, ParagraphBlock(std::move(Tail)));

    // The cursor keeps APosition's cell path, so a table added inside a cell is nested and
    // entered. With Encloses, block 1 is the empty paragraph under the enclosed text.
    FCursor = APosition;
    FCursor.Block = At;
    FCursor.Offset = 0;
    EnterFirstCell(FCursor);
    if (Encloses)
        FCursor.Block = 1;
    Collapse();
}

int TWordDocument::TableCount() const
{
    // Only top-level tables of the body are counted; header tables and nested tables are not.
    return int(std::count_if(FBody.begin(), FBody.end(), [](const TBlock& B) { return B.Table != nullptr; }));
}

TTable& TWordDocument::Table(int AIndex1)
{
    // The index is 1-based, so 0 or a negative index never matches and throws.
    int Seen = 0;
    for (TBlock& Block : FBody)
        if (Block.Table && ++Seen == AIndex1)
            return *Block.Table;
    throw EAutomationError("Tables.Item: the requested member of the collection does not exist");
}

void TWordDocument::SetColumnWidth(TTable& ATable, int AColumn1, int AWidthTwips, int ARulerStyle)
{
    std::vector<int>& Widths = ATable.ColumnWidths;
    if (AColumn1 < 1 || size_t(AColumn1) > Widths.size())
        throw EAutomationError("Columns.Item: the requested member of the collection does not exist");
    if (AWidthTwips < 1)
        throw EAutomationError("SetWidth: the width is out of range");
    const size_t Column = size_t(AColumn1 - 1);
    // Trace: widths 3000, 2000, 4000 with column 1 set to 4000. Remaining is 9000 − 4000 = 5000.
    // The second column gets 2000×5000/6000 = 1666 and the last gets the rest, 3334, so the total
    // stays at 9000 despite rounding. Each right column keeps at least one twip.
    if (ARulerStyle == 1) {
        // The table keeps its width; the columns to the right share what is left in
        // proportion to their widths.
        int RightTotal = 0;
        for (size_t I = Column + 1; I < Widths.size(); ++I)
            RightTotal += Widths[I];
        const int Remaining = std::max(RightTotal + Widths[Column] - AWidthTwips, int(Widths.size() - Column - 1));
        int Given = 0;
        for (size_t I = Column + 1; I < Widths.size(); ++I) {
            const int Share = I + 1 == Widths.size() ? Remaining - Given
                                                     : int(double(Widths[I]) * Remaining / std::max(RightTotal, 1));
            Widths[I] = std::max(Share, 1);
            Given += Widths[I];
        }
    } else if (ARulerStyle != 0) {
        throw EAutomationError("SetWidth: ruler style " + std::to_string(ARulerStyle) + " is not supported");
    }
    // With style 0, or on the last column, only this column changes, and so does the table's
    // width.
    Widths[Column] = AWidthTwips;
}

void TWordDocument::LetTablesBreakAround(const TPosition& APosition)
{
    // Clears KeepTogether on each table along the cell path, from the outermost to the innermost.
    // A top-level position changes nothing.
    TStory* Blocks = &Story(APosition.InHeader);
    for (const TPosition::TCellStep& Step : APosition.Cells) {
        TTable& Table = *(*Blocks)[Step.Block].Table;
        Table.KeepTogether = false;
        Blocks = &Table.Rows[Step.Row][Step.Column].Blocks;
    }
}

void TWordDocument::MoveRightCell(int ACount)
{
    Collapse();
    if (FCursor.Cells.empty())
        throw EAutomationError("MoveRight: the insertion point is not in a table");
    // Moves through the innermost table in row order, wrapping to the first cell of the next row.
    // At the table's last cell it stops and the remaining count is dropped. Outer locates the
    // table that holds the current cell.
    for (int I = 0; I < ACount; ++I) {
        TPosition Outer = FCursor;
        TPosition::TCellStep Step = Outer.Cells.back();
        Outer.Cells.pop_back();
        Outer.Block = Step.Block;
        const TTable& Table = *Container(Outer)[Step.Block].Table;
        if (Step.Column + 1 < Table.Rows[Step.Row].size())
            ++Step.Column;
        else if (Step.Row + 1 < Table.Rows.size())
            Step = {Step.Block, Step.Row + 1, 0};
        else
            return;
        FCursor.Cells.back() = Step;
        FCursor.Block = 0;
        FCursor.Offset = 0;
        EnterFirstCell(FCursor);
    }
}

void TWordDocument::LeaveTableDownward()
{
    // Below the cell: the same column of the next row, else the paragraph after the table.
    TPosition::TCellStep Step = FCursor.Cells.back();
    FCursor.Cells.pop_back();
    FCursor.Block = Step.Block;
    const TTable& Table = *Container(FCursor)[Step.Block].Table;
    if (Step.Row + 1 < Table.Rows.size()) {
        const size_t Column = std::min(Step.Column, Table.Rows[Step.Row + 1].size() - 1);
        FCursor.Cells.push_back({Step.Block, Step.Row + 1, Column});
        FCursor.Block = 0;
    } else {
        // The block after the table exists in tables made by AddTable and TConverter.
        // EnterFirstCell enters it if it is another table.
        ++FCursor.Block;
    }
    FCursor.Offset = 0;
    EnterFirstCell(FCursor);
}

void TWordDocument::MoveDownLine(int ACount)
{
    Collapse();
    for (int I = 0; I < ACount; ++I) {
        const TParagraph& Paragraph = CurrentParagraph();
        const auto ParagraphLines = Lines(Paragraph);
        size_t Line = 0;
        // An offset at a line's end belongs to that line. The column kept on the next line is
        // clamped to its end: lines (0,5) and (6,8) with offset 4 give column 4, which becomes
        // min(10,8) = 8.
        while (Line + 1 < ParagraphLines.size() && FCursor.Offset > ParagraphLines[Line].second)
            ++Line;
        const size_t Column = FCursor.Offset - ParagraphLines[Line].first;
        if (Line + 1 < ParagraphLines.size()) {
            const auto [Start, End] = ParagraphLines[Line + 1];
            FCursor.Offset = std::min(Start + Column, End);
            continue;
        }
        TStory& Blocks = Container(FCursor);
        // Moving to another paragraph puts the cursor at offset 0 rather than keeping the column.
        if (FCursor.Block + 1 < Blocks.size()) {
            ++FCursor.Block;
            FCursor.Offset = 0;
            EnterFirstCell(FCursor);
        } else if (!FCursor.Cells.empty()) {
            LeaveTableDownward();
        } else {
            return;   // the last line of the story: nowhere to go
        }
    }
}

void TWordDocument::HomeStory()
{
    Collapse();
    // The cursor goes to the start of the current story and into the first cell if that story
    // starts with a table.
    FCursor = TPosition{FCursor.InHeader, {}, 0, 0};
    EnterFirstCell(FCursor);
}

void TWordDocument::InsertSectionBreak()
{
    if (FWholeStory)
        ReplaceWholeStory();
    // Only top-level body paragraphs can end a section, so the header and cells throw.
    if (FCursor.InHeader || !FCursor.Cells.empty())
        throw EAutomationError("InsertBreak: a section break cannot be inserted here");
    TParagraph& Paragraph = CurrentParagraph();
    // The tail inherits the split paragraph's EndsSection, so an existing break stays after the
    // tail, and the head gets a new one.
    TParagraph Tail = SplitParagraph(Paragraph, FCursor.Offset);
    Paragraph.EndsSection = true;
    FBody.insert(FBody.begin() + std::ptrdiff_t(FCursor.Block) + 1, ParagraphBlock(std::move(Tail)));
    ++FCursor.Block;
    FCursor.Offset = 0;
}

TParaFormat ParaFormatOf(richtext::TParagraphFormat AFormat)
{
    TParaFormat Format;
    // In position order, as the engine keeps them.
    std::vector<richtext::TTabStop>& Stops = AFormat.TabStops;
    // Stops at equal positions keep their read order. Base's own stops are then cleared so the
    // stops live only in TabStops, with leader 0.
    std::stable_sort(Stops.begin(), Stops.end(), [](const auto& A, const auto& B) { return A.PositionTwips < B.PositionTwips; });
    for (const richtext::TTabStop& Stop : Stops)
        Format.TabStops.push_back({Stop.PositionTwips, static_cast<TTabAlignment>(Stop.Alignment), 0});
    Stops.clear();
    Format.Base = std::move(AFormat);
    return Format;
}

namespace {

struct TConverter {
    // The insertion format's font at the time of InsertDocument. Runs whose own font name is empty
    // get it.
    std::string FontName;

    TRun Run(const TRun& ASource, int AWidth) const
    {
        TRun Run = ASource;
        if (Run.Format.FontName.empty())
            Run.Format.FontName = FontName;
        if (Run.Picture)
            FitPicture(*Run.Picture, AWidth);
        // Note paragraphs are converted with the same width as the run that holds them.
        for (richtext::TParagraph& Paragraph : Run.Note)
            for (TRun& NoteRun : Paragraph.Runs)
                NoteRun = this->Run(NoteRun, AWidth);
        return Run;
    }

    TParagraph Paragraph(const richtext::TParagraph& ASource, int AWidth) const
    {
        TParagraph Paragraph;
        Paragraph.Format = ParaFormatOf(ASource.Format);
        for (const TRun& R : ASource.Runs)
            Paragraph.Runs.push_back(Run(R, AWidth));
        return Paragraph;
    }

    // A story or a cell's blocks; a table is followed by a paragraph, as a cell must end with one.
    std::vector<TBlock> Blocks(const std::vector<richtext::TBlock>& ASource, int AWidth) const
    {
        std::vector<TBlock> Blocks;
        for (const richtext::TBlock& Block : ASource) {
            if (const auto* P = std::get_if<richtext::TParagraph>(&Block))
                Blocks.push_back(ParagraphBlock(Paragraph(*P, AWidth)));
            else
                Blocks.push_back(Table(std::get<richtext::TTable>(Block), AWidth));
        }
        // An empty source, such as an empty cell, thus gets one empty paragraph.
        if (Blocks.empty() || Blocks.back().Table)
            Blocks.push_back(TBlock{});
        return Blocks;
    }

    TBlock Table(const richtext::TTable& ASource, int AWidth) const
    {
        const richtext::TTableGrid Grid = richtext::GridOf(ASource);
        // A table with no grid columns becomes an empty paragraph.
        if (Grid.ColumnWidths.empty())
            return TBlock{};
        auto Table = std::make_unique<TTable>();
        Table->GridBorders = false;
        // The file's gap between cells is their inner margin; a file without one gets the usual.
        const int Gap = ASource.Rows.front().GapTwips;
        Table->CellMargin = Gap > 0 ? Gap : CellMarginTwips;
        // The indent is limited to half the width. A negative indent leaves the full width as
        // room.
        Table->IndentTwips = std::min(Grid.LeftTwips, AWidth / 2);
        const int Room = AWidth - std::max(0, Table->IndentTwips);
        const int Columns = int(Grid.ColumnWidths.size());
        const bool OwnWidths = std::all_of(Grid.ColumnWidths.begin(), Grid.ColumnWidths.end(), [](int W) { return W > 0; });
        const int Total = std::accumulate(Grid.ColumnWidths.begin(), Grid.ColumnWidths.end(), 0);
        for (const int Width : Grid.ColumnWidths) {
            // Own widths are scaled down only when their total exceeds the room: 4000 and 6000 in
            // a room of 9026 become 3610 and 5415. If any width is unset, all columns share the
            // room equally.
            const int Scaled = OwnWidths ? int(double(Width) * std::min(1.0, double(Room) / Total)) : Room / Columns;
            Table->ColumnWidths.push_back(std::max(Scaled, 1));
        }
        for (size_t R = 0; R < ASource.Rows.size(); ++R) {
            auto& Row = Table->Rows.emplace_back();
            int Column = 0;
            for (size_t C = 0; C < ASource.Rows[R].Cells.size(); ++C) {
                const richtext::TTableCell& Source = ASource.Rows[R].Cells[C];
                const richtext::TTableGrid::TPlace Place = Grid.Places[R][C];
                // Trace: a cell placed at grid column 2 after column 0 gets a filler cell of span
                // 2 before it.
                if (Place.Column > Column) {
                    // A row that starts further right: an empty cell keeps its place.
                    TCell& Before = Row.emplace_back();
                    Before.Span = Place.Column - Column;
                    Before.Blocks.push_back(TBlock{});
                }
                TCell& Cell = Row.emplace_back();
                Cell.Span = Place.Span;
                Cell.VerticalMerge = Source.VerticalMerge;
                Cell.Borders = Source.Borders;
                // Span columns beyond the grid are cut off. Spanning 3610 and 5415 with margin 108
                // gives 9025 − 216 = 8809 for the nested content.
                const int CellWidth = std::accumulate(Table->ColumnWidths.begin() + Place.Column,
                                                      Table->ColumnWidths.begin() + std::min(Columns, Place.Column + Place.Span), 0)
                                      - 2 * Table->CellMargin;
                Cell.Blocks = Blocks(Source.Blocks, CellWidth);
                Column = Place.Column + Place.Span;
            }
            // A source row with no cells still gets one empty cell, so no row is empty.
            if (Row.empty())
                Row.emplace_back().Blocks.push_back(TBlock{});
        }
        TBlock Block;
        Block.Table = std::move(Table);
        return Block;
    }
};

} // namespace

void TWordDocument::InsertDocument(const richtext::TDocument& ADocument)
{
    if (FWholeStory)
        ReplaceWholeStory();
    if (ADocument.Blocks.empty())
        return;
    // A file's text may run longer than a page, so the tables around it may break.
    LetTablesBreakAround(FCursor);
    const TConverter Converter{FFormat.FontName};
    const int Width = AvailableWidth(FCursor);
    std::vector<TBlock> Blocks;
    for (const richtext::TBlock& Block : ADocument.Blocks) {
        if (const auto* P = std::get_if<richtext::TParagraph>(&Block))
            Blocks.push_back(ParagraphBlock(Converter.Paragraph(*P, Width)));
        else
            Blocks.push_back(Converter.Table(std::get<richtext::TTable>(Block), Width));
    }

    // A lone paragraph is merged run by run at the cursor. It brings its format only into an empty
    // paragraph, and the cursor ends after the inserted runs.
    if (Blocks.size() == 1 && !Blocks.front().Table) {
        // Into an empty paragraph the file's one paragraph comes whole, with its format.
        if (CurrentParagraph().Runs.empty())
            CurrentParagraph().Format = Blocks.front().Paragraph.Format;
        InsertRuns(std::move(Blocks.front().Paragraph.Runs));
        return;
    }
    // The first paragraph joins the text before the insertion point, the last one the text
    // after it; a table at either end keeps that text in a paragraph of its own.
    TStory& Story = Container(FCursor);
    TParagraph& Current = Story.at(FCursor.Block).Paragraph;
    // Trace: cursor at "ab|cd" inserting paragraph "x", a table and paragraph "yz". The result is
    // "abx", the table, then "yzcd", with the cursor at offset 2 of that last paragraph.
    TParagraph Tail = SplitParagraph(Current, FCursor.Offset);
    size_t At = FCursor.Block;
    size_t First = 0;
    if (!Blocks.front().Table) {
        if (Current.Runs.empty())
            Current.Format = Blocks.front().Paragraph.Format;
        for (TRun& Run : Blocks.front().Paragraph.Runs)
            Current.Runs.push_back(std::move(Run));
        First = 1;
    } else if (Current.Runs.empty()) {
        // An empty head before a leading table is removed, so no empty paragraph stands above the
        // table.
        Story.erase(Story.begin() + std::ptrdiff_t(At));
        --At;   // wraps when At was 0; the insert below adds 1 back
    }
    size_t TailOffset = 0;
    if (!Blocks.back().Table) {
        TParagraph& Last = Blocks.back().Paragraph;
        TailOffset = ParagraphLength(Last);
        Last.EndsSection = Tail.EndsSection;
        for (TRun& Run : Tail.Runs)
            Last.Runs.push_back(std::move(Run));
    } else {
        // A trailing table gets the text after the cursor as a paragraph of its own. TailOffset
        // stays 0, so the cursor lands at that paragraph's start.
        Blocks.push_back(ParagraphBlock(std::move(Tail)));
    }
    for (size_t I = First; I < Blocks.size(); ++I)
        Story.insert(Story.begin() + std::ptrdiff_t(++At), std::move(Blocks[I]));
    FCursor.Block = At;
    FCursor.Offset = TailOffset;
}

void TWordDocument::InsertPicture(richtext::TPicture APicture)
{
    if (FWholeStory)
        ReplaceWholeStory();
    // Inside a cell, the width is that of the cell's column less its margins. The picture is one
    // run in the insertion format, so the cursor advances by 1.
    FitPicture(APicture, AvailableWidth(FCursor));
    InsertRuns({TRun{TRun::TKind::Picture, {}, FFormat, std::move(APicture), {}}});
}

} // namespace word
