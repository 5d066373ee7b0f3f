#pragma once

// A small rich-text document model: what the RTF reader produces, and what the read-only
// pages (through QTextDocument) and the .docx engine consume. Plain C++ on purpose, so the
// document engine can use it without Qt's text classes. Text is UTF-8; lengths are twips
// (1/20 pt) as word processors count them.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace richtext {

enum class TVerticalPosition { Normal, Superscript, Subscript };

struct TCharFormat
{
    std::string FontName;              // empty: the reader of the model chooses
    double PointSize = 12.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::optional<std::uint32_t> Color; // 0xRRGGBB; none: automatic (black)
    bool Strike = false;
    bool Caps = false;                  // shown in capitals, typed as written
    bool SmallCaps = false;
    TVerticalPosition VerticalPosition = TVerticalPosition::Normal;
    std::optional<std::uint32_t> Highlight; // 0xRRGGBB behind the text, as a marker pen
    std::optional<std::uint32_t> Shading;   // 0xRRGGBB behind the text, as a fill

    bool operator==(const TCharFormat&) const = default;
};

struct TPicture
{
    enum class TFormat { Png, Jpeg, Wmf, Emf }; // a Wmf starts with its placeable header
    TFormat Format = TFormat::Png;
    std::vector<std::uint8_t> Data;   // the encoded image as stored
    int WidthTwips = 0;               // the size shown; 0 when the source gave none
    int HeightTwips = 0;

    bool IsMetafile() const { return Format == TFormat::Wmf || Format == TFormat::Emf; }
    bool operator==(const TPicture&) const = default;
};

struct TParagraph;

// One piece of a paragraph, all in one character format.
struct TRun
{
    // Footnote: the note's mark in the text, numbered by the writers in the order of the text.
    enum class TKind { Text, Tab, LineBreak, Picture, Footnote };
    TKind Kind = TKind::Text;
    std::string Text;                 // Kind == Text only
    TCharFormat Format;
    std::optional<TPicture> Picture;  // Kind == Picture only
    std::vector<TParagraph> Note;     // Kind == Footnote only: the note's text, without its mark

    bool operator==(const TRun&) const = default;
};

enum class TAlignment { Left, Center, Right, Justify };

enum class TTabAlignment { Left, Center, Right, Decimal };

struct TTabStop
{
    int PositionTwips = 0;            // from the left edge of the text, not from the indent
    TTabAlignment Alignment = TTabAlignment::Left;

    bool operator==(const TTabStop&) const = default;
};

struct TParagraphFormat
{
    TAlignment Alignment = TAlignment::Left;
    int LeftIndentTwips = 0;
    int RightIndentTwips = 0;
    int FirstLineIndentTwips = 0;     // negative: a hanging indent
    int SpaceBeforeTwips = 0;
    int SpaceAfterTwips = 0;
    std::vector<TTabStop> TabStops;   // in the order the source gave them

    bool operator==(const TParagraphFormat&) const = default;
};

struct TParagraph
{
    TParagraphFormat Format;
    std::vector<TRun> Runs;

    bool operator==(const TParagraph&) const = default;
};

struct TCellBorders
{
    bool Top = false;
    bool Left = false;
    bool Bottom = false;
    bool Right = false;

    bool operator==(const TCellBorders&) const = default;
};

enum class TVerticalMerge { None, First, Continue };

struct TTableRow;

// Defined before its rows so that a cell can hold tables; its comparison follows the rows.
struct TTable
{
    std::vector<TTableRow> Rows;

    bool operator==(const TTable& other) const;
};

using TBlock = std::variant<TParagraph, TTable>;

struct TTableCell
{
    std::vector<TBlock> Blocks;       // paragraphs, and tables within the cell
    int WidthTwips = 0;               // 0 when unknown
    TCellBorders Borders;
    TVerticalMerge VerticalMerge = TVerticalMerge::None; // Continue: one cell with the one above

    bool operator==(const TTableCell&) const = default;
};

struct TTableRow
{
    std::vector<TTableCell> Cells;
    int LeftTwips = 0;                // where the first cell starts, from the left edge of the text
    int GapTwips = 0;                 // the inner margin of its cells, left and right

    bool operator==(const TTableRow&) const = default;
};

inline bool TTable::operator==(const TTable& other) const
{
    return Rows == other.Rows;
}

struct TDocument
{
    std::vector<TBlock> Blocks;

    bool operator==(const TDocument&) const = default;
};

} // namespace richtext
