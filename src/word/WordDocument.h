#pragma once

// The document model of the built-in engine and the editing it does at its insertion
// point, in the manner of a word processor: typing, paragraphs, tables, section breaks,
// inserted files and pictures. Plain C++; the automation objects of WordEngine drive it.

#include "richtext/RichTextDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace word {

// In the order of richtext::TTabAlignment, which converts to it.
enum class TTabAlignment { Left, Center, Right, Decimal };

struct TTabStop
{
    int PositionTwips = 0;
    TTabAlignment Alignment = TTabAlignment::Left;
    int Leader = 0;   // 0 spaces, 1 dots, 2 dashes, 3 lines
};

struct TParaFormat
{
    richtext::TParagraphFormat Base;
    std::vector<TTabStop> TabStops;   // in position order
};

// The engine's form of a read paragraph format, its tab stops beside it.
TParaFormat ParaFormatOf(richtext::TParagraphFormat AFormat);

struct TParagraph
{
    TParaFormat Format;
    std::vector<richtext::TRun> Runs;
    bool EndsSection = false;         // the last paragraph of a section (not of the last one)
};

// Inner margin of a table cell on either side, twips, unless its table has its own.
constexpr int CellMarginTwips = 108;

struct TTable;

// A paragraph, or a table when Table is set.
struct TBlock
{
    TParagraph Paragraph;
    std::unique_ptr<TTable> Table;
};

using TStory = std::vector<TBlock>;

struct TCell
{
    TStory Blocks;   // ends with a paragraph
    int Span = 1;    // the grid columns it covers
    richtext::TVerticalMerge VerticalMerge = richtext::TVerticalMerge::None;
    richtext::TCellBorders Borders;   // drawn where the table has no grid borders
};

struct TTable
{
    std::vector<std::vector<TCell>> Rows;
    std::vector<int> ColumnWidths;    // twips
    bool GridBorders = true;
    int IndentTwips = 0;              // of its left edge from the text's, as a rich-text file gives it
    int CellMargin = CellMarginTwips; // inner margin of its cells on either side, twips
    // Whole on one page, with what follows: no row breaks across pages.
    bool KeepTogether = false;
};

struct TPageSetup
{
    int WidthTwips = 11906;           // A4
    int HeightTwips = 16838;
    int MarginTwips = 1440;

    int TextWidth() const { return WidthTwips - 2 * MarginTwips; }
    static TPageSetup A4() { return {}; }
    static TPageSetup Letter() { return {12240, 15840, 1440}; }
};

// A place in the document: the story, the table cells passed on the way down, the block
// in the innermost container and an offset into that paragraph (a text run counts its
// UTF-8 bytes, any other run one).
struct TPosition
{
    struct TCellStep {
        size_t Block;
        size_t Row;
        size_t Column;
        bool operator==(const TCellStep&) const = default;
    };
    bool InHeader = false;
    std::vector<TCellStep> Cells;
    size_t Block = 0;
    size_t Offset = 0;

    bool operator==(const TPosition&) const = default;
};

class TWordDocument
{
public:
    // ALanguage: the language tag of the document's text ("fr", "fr-BE"); empty for none.
    explicit TWordDocument(TPageSetup APage, std::string ALanguage = {});

    const TPageSetup& Page() const { return FPage; }
    const std::string& Language() const { return FLanguage; }
    const TStory& Body() const { return FBody; }
    const TStory& Header() const { return FHeader; }
    const TPosition& InsertionPoint() const { return FCursor; }
    bool WholeStorySelected() const { return FWholeStory; }

    // The character format of what is typed next; Font members change it.
    richtext::TCharFormat& InsertionFormat() { return FFormat; }
    // Applies a change to the insertion format and, while the whole story is selected, to
    // every run of it.
    void ChangeFont(const std::function<void(richtext::TCharFormat&)>& AChange);

    void SelectWholeStory();
    void AddTabStop(const TTabStop& AStop);
    richtext::TAlignment Alignment() const;
    void SetAlignment(richtext::TAlignment AAlignment);
    // One indent level, right (1) or back (-1).
    void Indent(int ALevels);

    void TypeText(std::string_view AText);
    void TypeParagraph();

    void SeekHeader();
    void SeekMainDocument();
    // To the start of the next page: from the header to the body of its section, from the
    // body to the next section or, on the last page, the end of the story.
    void GotoNextPage();

    // A table at APosition, kept together on one page, with a paragraph after it that holds
    // the text after APosition. The text before APosition stays above a table of several
    // cells; a one-cell table encloses it as a box does, and the insertion point moves to a
    // new paragraph under it. Otherwise the insertion point moves into the first cell.
    void AddTable(const TPosition& APosition, int ARows, int AColumns, bool AGridBorders);
    // Tables of the body, top level, in document order.
    int TableCount() const;
    TTable& Table(int AIndex1);
    void SetColumnWidth(TTable& ATable, int AColumn1, int AWidthTwips, int ARulerStyle);

    void MoveRightCell(int ACount);
    void MoveDownLine(int ACount);
    void HomeStory();
    void InsertSectionBreak();
    void InsertDocument(const richtext::TDocument& ADocument);
    // An inline picture at the insertion point, scaled down to fit the text width there.
    void InsertPicture(richtext::TPicture APicture);

private:
    TStory& Story(bool AHeader) { return AHeader ? FHeader : FBody; }
    TStory& Container(const TPosition& APosition);
    TParagraph& CurrentParagraph();
    TParagraph& ParagraphAt(const TPosition& APosition);
    int AvailableWidth(const TPosition& APosition);
    void ForEachSelectedParagraph(const std::function<void(TParagraph&)>& AChange);
    void Collapse() { FWholeStory = false; }
    void ReplaceWholeStory();
    void InsertRuns(std::vector<richtext::TRun> ARuns);
    void EnterFirstCell(TPosition& APosition);
    void LetTablesBreakAround(const TPosition& APosition);
    void LeaveTableDownward();

    TPageSetup FPage;
    std::string FLanguage;
    TStory FBody;
    TStory FHeader;
    TPosition FCursor;
    TPosition FBodyCursor;       // where the body's insertion point stood while in the header
    bool FWholeStory = false;
    richtext::TCharFormat FFormat;
};

// Units of a paragraph for positions.
size_t ParagraphLength(const TParagraph& AParagraph);

} // namespace word
