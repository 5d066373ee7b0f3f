/*
 * Reads RTF text into the TDocument model in a single pass over the bytes. Braces push and pop
 * copies of TState, so formats end with their group. Control words are looked up by FindWord and
 * handled by DoControlWord according to the group's destination. Text bytes go through DoByte and
 * the code-page decoder to DoCharacter, which gathers characters of one format in FFlow.Text;
 * FlushText turns them into runs, and EndParagraph moves the runs into a paragraph placed in the
 * open table cell at the paragraph's level, or among the flow's blocks. A footnote reads into a
 * fresh TFlow while the surrounding one waits in FOuterFlows, and runs name fonts and colours by
 * number until Resolve looks them up in the tables read earlier.
 */
#include "richtext/RtfReader.h"

#include "richtext/CodePages.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace richtext {

namespace {

// Real documents nest a few dozen groups; deeper groups share the state of the deepest kept one.
constexpr std::size_t MaxGroupDepth = 512;
// Word's limits: a page is at most 22 inches wide, a font at most 1638 pt.
constexpr int MaxTwips = 31680;
// Font sizes are counted in half-points, so 3276 is the 1638 pt limit.
constexpr int MaxHalfPoints = 3276;
constexpr int MaxUnicodeSkip = 16;
constexpr std::size_t MaxTabStops = 64; // Word keeps at most 64 per paragraph
// Longer names are cut to this length for the lookup, but every letter is still consumed.
constexpr std::size_t MaxWordLength = 32;
constexpr int MaxTableLevel = 16; // tables within tables, as deep as anyone nests them
// 24 half-points is 12 pt, the same size TCharFormat starts with.
constexpr int DefaultHalfPoints = 24;
constexpr char32_t ReplacementCharacter = U'\uFFFD';

// For values that may be negative: indents, tab positions and a row's left edge.
int ClampTwips(int AValue)
{
    return std::clamp(AValue, -MaxTwips, MaxTwips);
}

bool IsLetter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Returns -1 for anything that is not a hex digit; callers test for >= 0.
int HexValue(char C)
{
    if (IsDigit(C))
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// Encodes one code point as one to four UTF-8 bytes; for example U+00E9 gives 0xC3 0xA9.
void AppendUtf8(std::string& AText, char32_t ACode)
{
    // Surrogates and values above U+10FFFF cannot be encoded, so they become U+FFFD.
    if (ACode > 0x10FFFF || (ACode >= 0xD800 && ACode <= 0xDFFF))
        ACode = ReplacementCharacter;
    if (ACode < 0x80) {
        AText += static_cast<char>(ACode);
    } else if (ACode < 0x800) {
        AText += static_cast<char>(0xC0 | (ACode >> 6));
        AText += static_cast<char>(0x80 | (ACode & 0x3F));
    } else if (ACode < 0x10000) {
        AText += static_cast<char>(0xE0 | (ACode >> 12));
        AText += static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
        AText += static_cast<char>(0x80 | (ACode & 0x3F));
    } else {
        AText += static_cast<char>(0xF0 | (ACode >> 18));
        AText += static_cast<char>(0x80 | ((ACode >> 12) & 0x3F));
        AText += static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
        AText += static_cast<char>(0x80 | (ACode & 0x3F));
    }
}

// RTF keeps a Windows metafile without the header that a .wmf file starts with, which gives its
// size; readers of .wmf files need it.
std::vector<std::uint8_t> PlaceableMetafile(std::vector<std::uint8_t> AData, int AWidthTwips,
                                            int AHeightTwips)
{
    // The first four bytes of the placeable header, read little-endian; data that already starts
    // with them comes back unchanged.
    constexpr std::uint32_t Key = 0x9AC6CDD7;
    if (AData.size() >= 4 && (AData[0] | AData[1] << 8 | AData[2] << 16 | std::uint32_t{AData[3]} << 24) == Key)
        return AData;
    // Ten 16-bit words: the key in two halves, handle, a bounding box of left, top, width and
    // height, units per inch and a reserved 32-bit field. The size is clamped to 1..32767 so the
    // box is never empty and fits a signed 16-bit field; 1440 units per inch makes the box's units
    // twips.
    const std::uint16_t Words[10] = {
        static_cast<std::uint16_t>(Key & 0xFFFF), static_cast<std::uint16_t>(Key >> 16),
        0, 0, 0, // handle, left, top
        static_cast<std::uint16_t>(std::clamp(AWidthTwips, 1, 32767)),
        static_cast<std::uint16_t>(std::clamp(AHeightTwips, 1, 32767)),
        1440, 0, 0}; // units per inch, reserved
    // The checksum is the XOR of all ten words.
    std::uint16_t Checksum = 0;
    for (const std::uint16_t Word : Words)
        Checksum ^= Word;
    // Ten words plus the checksum, low byte first: 22 bytes.
    std::vector<std::uint8_t> Header;
    for (const std::uint16_t Word : Words) {
        Header.push_back(static_cast<std::uint8_t>(Word & 0xFF));
        Header.push_back(static_cast<std::uint8_t>(Word >> 8));
    }
    Header.push_back(static_cast<std::uint8_t>(Checksum & 0xFF));
    Header.push_back(static_cast<std::uint8_t>(Checksum >> 8));
    // The header goes in front, so the metafile's own header follows at offset 22.
    AData.insert(AData.begin(), Header.begin(), Header.end());
    return AData;
}

// A note keeps the paragraphs of any table in it.
void AppendParagraphs(std::vector<TBlock>& ABlocks, std::vector<TParagraph>& AParagraphs)
{
    // Walks the blocks depth-first in document order, moving each paragraph out; cell paragraphs
    // of nested tables come out in row and cell order.
    for (TBlock& Block : ABlocks) {
        if (auto* Paragraph = std::get_if<TParagraph>(&Block)) {
            AParagraphs.push_back(std::move(*Paragraph));
            continue;
        }
        // A block that is no paragraph can only be a table, since TBlock holds just these two.
        for (TTableRow& Row : std::get<TTable>(Block).Rows)
            for (TTableCell& Cell : Row.Cells)
                AppendParagraphs(Cell.Blocks, AParagraphs);
    }
}

// What the text of a group is for.
// Shape: a drawing object's properties, whose text is not shown but whose pictures are.
enum class TDestination { Body, Skip, FontTable, ColorTable, Picture, Shape };

// The control words the reader acts on.
enum class TWord {
    // document
    Ansi, AnsiCodePage, DefaultFont, UnicodeSkip, Unicode,
    // destinations
    FontTable, ColorTable, SkippedDestination, Picture, PassThrough,
    // tables of fonts and colours
    Font, FontCharset, FontCodePage, Red, Green, Blue,
    // which font of a run's associated fonts applies to its bytes
    AssociatedFont, DoubleByteChars, SingleByteChars,
    // text
    Paragraph, Line, Tab, Cell, Row, NestedCell, NestedRow, Character,
    // character format
    Plain, Bold, Italic, Underline, UnderlineNone, FontSize, Foreground, Hidden, Strike, Caps,
    SmallCaps, Superscript, Subscript, NoSuperscript, Raised, Lowered, Highlight, Shading,
    // paragraph format
    ParagraphDefault, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent,
    FirstIndent, SpaceBefore, SpaceAfter, InTable, TableLevel, TabPosition, TabCenter, TabRight,
    TabDecimal,
    // table rows
    RowDefault, RowLeft, RowGap, RowPadding, CellRight, CellBorderTop, CellBorderLeft,
    CellBorderBottom, CellBorderRight, RowBorderTop, RowBorderLeft, RowBorderBottom, RowBorderRight,
    RowBorderInnerH, RowBorderInnerV, OtherBorder, BorderStyle, BorderNone, VerticalMergeFirst,
    VerticalMergeContinue, MergedWithPrevious,
    // pictures
    Png, Jpeg, Wmf, Emf, OtherPictureFormat, GoalWidth, GoalHeight, ScaleX, ScaleY,
    // notes
    Footnote,
    // drawing objects
    ShapeInstructions, ShapeText,
};

// The value found for a control word name; Character carries the code point for words that stand
// for one character.
struct TWordInfo
{
    TWord Word;
    char32_t Character = 0; // TWord::Character only
};

const TWordInfo* FindWord(std::string_view AName)
{
    // Built once, on the first call; the keys view string literals, so they stay valid for the
    // whole program.
    static const std::unordered_map<std::string_view, TWordInfo> Words = [] {
        // Several names share one action: \sect ends a paragraph like \par, \page breaks a line
        // like \line, \loch and \hich both mean single-byte text, and \trgaph and \trpaddl both
        // set the gap.
        std::unordered_map<std::string_view, TWordInfo> Map = {
            {"ansi", {TWord::Ansi}}, {"ansicpg", {TWord::AnsiCodePage}},
            {"deff", {TWord::DefaultFont}}, {"uc", {TWord::UnicodeSkip}}, {"u", {TWord::Unicode}},
            {"fonttbl", {TWord::FontTable}}, {"colortbl", {TWord::ColorTable}},
            {"footnote", {TWord::Footnote}}, {"pict", {TWord::Picture}}, {"shppict", {TWord::PassThrough}},
            {"shpinst", {TWord::ShapeInstructions}}, {"shptxt", {TWord::ShapeText}},
            {"wmetafile", {TWord::Wmf}}, {"emfblip", {TWord::Emf}},
            {"f", {TWord::Font}}, {"fcharset", {TWord::FontCharset}}, {"cpg", {TWord::FontCodePage}},
            {"af", {TWord::AssociatedFont}}, {"dbch", {TWord::DoubleByteChars}},
            {"loch", {TWord::SingleByteChars}}, {"hich", {TWord::SingleByteChars}},
            {"red", {TWord::Red}}, {"green", {TWord::Green}}, {"blue", {TWord::Blue}},
            {"par", {TWord::Paragraph}}, {"sect", {TWord::Paragraph}}, {"line", {TWord::Line}},
            {"page", {TWord::Line}}, {"tab", {TWord::Tab}}, {"cell", {TWord::Cell}},
            {"row", {TWord::Row}}, {"nestcell", {TWord::NestedCell}},
            {"nestrow", {TWord::NestedRow}}, {"nesttableprops", {TWord::PassThrough}},
            {"plain", {TWord::Plain}}, {"b", {TWord::Bold}}, {"i", {TWord::Italic}},
            {"ulnone", {TWord::UnderlineNone}}, {"fs", {TWord::FontSize}},
            {"cf", {TWord::Foreground}}, {"v", {TWord::Hidden}},
            {"strike", {TWord::Strike}}, {"striked", {TWord::Strike}}, {"caps", {TWord::Caps}},
            {"scaps", {TWord::SmallCaps}}, {"super", {TWord::Superscript}},
            {"sub", {TWord::Subscript}}, {"nosupersub", {TWord::NoSuperscript}},
            {"up", {TWord::Raised}}, {"dn", {TWord::Lowered}},
            {"highlight", {TWord::Highlight}}, {"chcbpat", {TWord::Shading}},
            {"pard", {TWord::ParagraphDefault}}, {"ql", {TWord::AlignLeft}},
            {"qc", {TWord::AlignCenter}}, {"qr", {TWord::AlignRight}},
            {"qj", {TWord::AlignJustify}}, {"qd", {TWord::AlignJustify}},
            {"li", {TWord::LeftIndent}}, {"lin", {TWord::LeftIndent}},
            {"ri", {TWord::RightIndent}}, {"rin", {TWord::RightIndent}},
            {"fi", {TWord::FirstIndent}}, {"sb", {TWord::SpaceBefore}}, {"sa", {TWord::SpaceAfter}},
            {"tx", {TWord::TabPosition}}, {"tqc", {TWord::TabCenter}},
            {"tqr", {TWord::TabRight}}, {"tqdec", {TWord::TabDecimal}},
            {"intbl", {TWord::InTable}}, {"itap", {TWord::TableLevel}},
            {"trowd", {TWord::RowDefault}}, {"trleft", {TWord::RowLeft}},
            {"trgaph", {TWord::RowGap}}, {"trpaddl", {TWord::RowPadding}},
            {"cellx", {TWord::CellRight}}, {"clbrdrt", {TWord::CellBorderTop}},
            {"clbrdrl", {TWord::CellBorderLeft}}, {"clbrdrb", {TWord::CellBorderBottom}},
            {"clbrdrr", {TWord::CellBorderRight}}, {"trbrdrt", {TWord::RowBorderTop}},
            {"trbrdrl", {TWord::RowBorderLeft}}, {"trbrdrb", {TWord::RowBorderBottom}},
            {"trbrdrr", {TWord::RowBorderRight}}, {"trbrdrh", {TWord::RowBorderInnerH}},
            {"trbrdrv", {TWord::RowBorderInnerV}}, {"brdrnone", {TWord::BorderNone}},
            {"brdrnil", {TWord::BorderNone}}, {"clvmgf", {TWord::VerticalMergeFirst}},
            {"clvmrg", {TWord::VerticalMergeContinue}}, {"clmrg", {TWord::MergedWithPrevious}},
            {"pngblip", {TWord::Png}}, {"jpegblip", {TWord::Jpeg}},
            {"picwgoal", {TWord::GoalWidth}}, {"pichgoal", {TWord::GoalHeight}},
            {"picscalex", {TWord::ScaleX}}, {"picscaley", {TWord::ScaleY}},
            {"emdash", {TWord::Character, U'\u2014'}}, {"endash", {TWord::Character, U'\u2013'}},
            {"lquote", {TWord::Character, U'\u2018'}}, {"rquote", {TWord::Character, U'\u2019'}},
            {"ldblquote", {TWord::Character, U'\u201C'}},
            {"rdblquote", {TWord::Character, U'\u201D'}},
            {"bullet", {TWord::Character, U'\u2022'}}, {"emspace", {TWord::Character, U'\u2003'}},
            {"enspace", {TWord::Character, U'\u2002'}}, {"qmspace", {TWord::Character, U'\u2005'}},
        };
        // Every underline style becomes the model's one underline.
        for (std::string_view Name : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb",
                                      "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
                                      "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
                                      "ulwave"})
            Map.emplace(Name, TWordInfo{TWord::Underline});
        // Groups whose content is not part of the page.
        for (std::string_view Name : {"stylesheet", "info", "header", "headerl", "headerr",
                                      "headerf", "footer", "footerl", "footerr", "footerf",
                                      "annotation", "fldinst", "pn", "nonshppict",
                                      "listtable", "listoverridetable", "nonesttables", "revtbl", "filetbl",
                                      "rsidtbl", "generator", "xe", "tc", "txe", "template",
                                      "objdata", "objclass", "sn", "shprslt", "comment", "title",
                                      "author", "operator", "keywords", "subject", "doccomm"})
            Map.emplace(Name, TWordInfo{TWord::SkippedDestination});
        // The borders of paragraphs and pages, whose styles are not the table's.
        for (std::string_view Name : {"brdrt", "brdrb", "brdrl", "brdrr", "box", "brdrbtw",
                                      "pgbrdrt", "pgbrdrl", "pgbrdrb", "pgbrdrr"})
            Map.emplace(Name, TWordInfo{TWord::OtherBorder});
        // Any border style turns on the side named last; \brdrnone and \brdrnil turn it off.
        for (std::string_view Name : {"brdrs", "brdrth", "brdrsh", "brdrdb", "brdrdot",
                                      "brdrdash", "brdrhair", "brdrdashsm", "brdrdashd",
                                      "brdrdashdd", "brdrtriple", "brdrwavy", "brdrwavydb",
                                      "brdrinset", "brdroutset", "brdremboss", "brdrengrave",
                                      "brdrframe", "brdrdashdotstr"})
            Map.emplace(Name, TWordInfo{TWord::BorderStyle});
        // Picture formats the model cannot hold: they clear the format, so FinishPicture drops the
        // picture.
        for (std::string_view Name : {"macpict", "pmmetafile",
                                      "dibitmap", "wbitmap"})
            Map.emplace(Name, TWordInfo{TWord::OtherPictureFormat});
        return Map;
    }();
    // The lookup is exact and case-sensitive; unknown names give null.
    const auto Found = Words.find(AName);
    return Found == Words.end() ? nullptr : &Found->second;
}

// The character format of a group, with the fonts and colours still as table numbers.
struct TCharState
{
    // A negative number is resolved to FDefaultFont by FontOf.
    int Font = -1; // -1: the document's default font
    int AssociatedFont = -1;
    // CodePageOf uses the associated font's code page only while this is set and AssociatedFont is
    // not negative.
    bool DoubleByte = false; // after \dbch: bytes are in the code page of the associated font
    int HalfPoints = DefaultHalfPoints;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // ColorOf gives no colour for 0, so text in it is automatic.
    int Color = 0; // 0: automatic
    bool Hidden = false;
    bool Strike = false;
    bool Caps = false;
    bool SmallCaps = false;
    TVerticalPosition VerticalPosition = TVerticalPosition::Normal;
    int Highlight = 0; // colour table numbers; 0: none
    int Shading = 0;

    // DoCharacter compares states to decide when the collected text needs a new run.
    bool operator==(const TCharState&) const = default;
};

// One per open group. OpenGroup copies the parent's, so anything a group changes ends at its
// closing brace.
struct TState
{
    TDestination Destination = TDestination::Body;
    TCharState Char;
    TParagraphFormat Paragraph;
    int TableLevel = 0; // 1 in a table's cell, 2 in a table within it, ...
    int UnicodeSkip = 1;
    TTabAlignment NextTabAlignment = TTabAlignment::Left; // of the next \tx
    // Cleared on every copy, so only the \footnote group itself carries it.
    bool OpensNote = false; // the group of a \footnote, whose end ends the note
};

struct TFont
{
    std::string Name;
    // Set by \cpg, or by a \fcharset that CodePageOfCharset maps.
    int CodePage = 0; // 0: the document's
    // \fcharset2: bytes map straight to symbols, not through a code page.
    bool Symbol = false;
    // Set in FinishFont, when the font is a symbol font whose name starts with Wingdings.
    bool Wingdings = false;
};

// A cell of the row definition (\trowd ... \cellx), which may come before or after the cells.
struct TCellDefinition
{
    // The cell's right edge from \cellx, measured from the text's left edge; EndRow derives widths
    // from the differences of neighbouring edges.
    int Right = 0;
    TCellBorders Borders;
    TVerticalMerge VerticalMerge = TVerticalMerge::None;
    // Set by \clmrg; EndRow then adds this cell's width to the cell before it.
    bool MergedWithPrevious = false;
};

// The border side that the next border style word applies to; None makes style words do nothing.
enum class TBorderSide { None, Top, Left, Bottom, Right, RowTop, RowLeft, RowBottom, RowRight, RowInnerH, RowInnerV };

// A row's own borders (\trbrdr*), for its cells that give none: the outer sides of the
// table and the lines between its rows and between its cells.
struct TRowBorders
{
    bool Top = false;
    bool Left = false;
    bool Bottom = false;
    bool Right = false;
    bool InnerH = false;
    bool InnerV = false;
};

// The definition of the rows of one table level, which lasts until the next \trowd there.
struct TRowDefinition
{
    // In \cellx order; EndRow pairs them with a row's cells by position.
    std::vector<TCellDefinition> Cells;
    // Collects borders and merge flags until its \cellx moves it into Cells.
    TCellDefinition Cell; // the one its \cellx ends
    TBorderSide BorderSide = TBorderSide::None; // which border a border style is for
    TRowBorders Borders;
    // The row's \trleft and its gap, both in twips.
    int Left = 0;
    int Gap = 0;
};

// A table being read, with its row and cell in progress.
struct TTableInProgress
{
    // Cell takes paragraphs until \cell, Row takes finished cells until \row, Table takes finished
    // rows.
    TTableCell Cell;
    TTableRow Row;
    TTable Table;
    std::vector<TRowBorders> RowBorders; // one for each row of Table
};

struct TPictureInProgress
{
    std::optional<TPicture::TFormat> Format;
    std::vector<std::uint8_t> Data;
    // Hex digits may be split by whitespace, so a lone first digit waits here until the second one
    // arrives.
    int HalfByte = -1; // the first hex digit of a byte still waiting for its second
    // Goal sizes are twips, 0 when unknown; scales are percent, 100 unless given.
    int GoalWidth = 0;
    int GoalHeight = 0;
    int ScaleX = 100;
    int ScaleY = 100;
};

// The text of the document or of a footnote, as it is being read.
struct TFlow
{
    // DoCharacter appends here while the format stays the same; FlushText turns the text into a
    // run.
    std::string Text;         // text waiting for a run, all in TextFormat
    TCharState TextFormat;
    std::vector<TRun> Runs;   // of the paragraph in progress
    std::vector<TTableInProgress> Tables; // the outermost first, each in a cell of the one before
    // Finished paragraphs and tables outside any table.
    std::vector<TBlock> Blocks;
};

class TReader
{
public:
    // Keeps only a view, so ARtf must outlive the reader; Read is meant to run once.
    explicit TReader(std::string_view ARtf) : FRtf(ARtf) {}

    TDocument Read();

private:
    // FStates is never empty: CloseGroup never pops the first state.
    TState& State() { return FStates.back(); }

    // Reading the text
    bool AtEnd() const { return FPos >= FRtf.size(); }
    void ReadControl();
    void ReadControlWord();
    std::optional<int> ReadParameter();
    void ReadHexByte();
    void ReadBinary(std::optional<int> ALength, bool AKeep);
    void OpenGroup();
    void CloseGroup();
    bool SkipsForUnicode();

    // Acting on it
    void DoControlWord(std::string_view AName, std::optional<int> AParameter);
    void DoBodyWord(const TWordInfo& AInfo, std::optional<int> AParameter);
    void DoFontTableWord(TWord AWord, int AValue);
    void DoColorTableWord(TWord AWord, int AValue);
    void DoPictureWord(TWord AWord, int AValue);
    void DoByte(unsigned char AByte);
    void DoUnicode(int AValue);
    void DoCharacter(char32_t ACode);
    void EndGroupOf(const TState& AClosed);

    // Tables of fonts and colours
    void FinishFont();
    void FinishColor();
    const TFont* FontOf(int ANumber) const;
    int CodePageOf(const TCharState& AChar) const;
    void DropLeadByte();

    // The document
    void FlushText();
    void AddRun(TRun::TKind AKind, std::optional<TPicture> APicture = std::nullopt);
    TCharFormat Resolve(const TCharState& AChar) const;
    std::optional<std::uint32_t> ColorOf(int ANumber) const;
    void UseTextFontForSymbols(std::vector<TRun>& ARuns) const;
    void EndParagraph();
    void EndParagraphAt(int ALevel);
    TRowDefinition& RowDefinition();
    void EnterTables(int ALevel);
    void EndCell(int ALevel);
    void EndRow(int ALevel);
    void SetCellBorder(bool AShown);
    void EndTable();
    void FinishPicture();
    void StartNote();
    void FinishNote();

    std::string_view FRtf;
    std::size_t FPos = 0;
    // The first state belongs to the outermost group, whose brace Read consumes without pushing.
    std::vector<TState> FStates{TState{}};
    // Braces beyond the limit only change this count; text in them uses the deepest state kept.
    std::size_t FExtraDepth = 0; // groups opened beyond MaxGroupDepth
    // Set when the text opened with '{', whose matching '}' ends reading.
    bool FInRootGroup = false;
    // Applies to the next control word only; braces clear it too.
    bool FIgnorableNext = false; // after \*: an unknown destination is skipped
    int FUnicodeSkipLeft = 0;    // characters after \uN still to skip
    char16_t FHighSurrogate = 0;
    // Shared by all destinations; a waiting lead byte is dropped at braces and control words.
    TByteDecoder FDecoder;

    // The document's code page, from \ansi or \ansicpg, used where a font gives none.
    int FCodePage = 1252;
    int FDefaultFont = -1;
    std::map<int, TFont> FFonts;
    // The font table entry being read, stored by FinishFont under FFontNumber.
    int FFontNumber = -1;
    TFont FFont;
    // Indexed by colour number; an entry with no components is nullopt, which stands for
    // automatic.
    std::vector<std::optional<std::uint32_t>> FColors;
    // The colour table entry being read, built up component by component.
    std::optional<std::uint32_t> FColor;

    TFlow FFlow;
    // The flows around the note being read; \footnote starts a note only when this is empty, so it
    // never holds more than one.
    std::vector<TFlow> FOuterFlows; // of the text around the notes being read
    // Indexed by table level minus one.
    std::vector<TRowDefinition> FRowDefinitions; // of each table level, the outermost first
    TPictureInProgress FPicture;
};

TDocument TReader::Read()
{
    // A file that opens with its outermost group ends with it; what follows is not part of it.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // A UTF-8 byte-order mark is skipped.
    if (FRtf.starts_with(ByteOrderMark))
        FPos = ByteOrderMark.size();
    while (!AtEnd() && (FRtf[FPos] == ' ' || FRtf[FPos] == '\r' || FRtf[FPos] == '\n'))
        ++FPos;
    // The root brace uses FStates[0] and pushes nothing; CloseGroup sees its match when one state
    // is left and stops reading there.
    if (!AtEnd() && FRtf[FPos] == '{') {
        ++FPos;
        FInRootGroup = true;
    }
    while (!AtEnd()) {
        // Reads byte by byte: braces open and close groups, backslashes start control words and
        // symbols, and CR and LF are dropped.
        const char C = FRtf[FPos++];
        switch (C) {
        case '{':
            OpenGroup();
            break;
        case '}':
            CloseGroup();
            break;
        case '\\':
            ReadControl();
            break;
        case '\r':
        case '\n':
            break;
        default:
            if (!SkipsForUnicode())
                DoByte(static_cast<unsigned char>(C));
        }
    }
    // A file cut off in a note ends it there.
    while (!FOuterFlows.empty())
        FinishNote();
    // Text not ended by \par still makes a last paragraph.
    if (!FFlow.Text.empty() || !FFlow.Runs.empty())
        EndParagraph();
    // Any tables still open are closed into the blocks.
    EnterTables(0);
    return TDocument{.Blocks = std::move(FFlow.Blocks)};
}

void TReader::OpenGroup()
{
    // A lead byte cannot pair with a byte across a brace, so it becomes U+FFFD here.
    DropLeadByte();
    FUnicodeSkipLeft = 0;
    FIgnorableNext = false;
    // Past the depth limit no state is pushed; FExtraDepth lets the matching '}' pop nothing.
    if (FStates.size() >= MaxGroupDepth) {
        ++FExtraDepth;
        return;
    }
    // The new group starts with a copy of its parent's state.
    FStates.push_back(State());
    State().OpensNote = false;
}

void TReader::CloseGroup()
{
    DropLeadByte();
    FUnicodeSkipLeft = 0;
    FIgnorableNext = false;
    // A brace closing an uncounted group leaves the states alone.
    if (FExtraDepth > 0) {
        --FExtraDepth;
        return;
    }
    // With one state left this is either the root's closing brace, which ends reading, or a stray
    // '}', which is ignored.
    if (FStates.size() == 1) {
        if (FInRootGroup)
            FPos = FRtf.size();
        return;
    }
    // A copy is kept because EndGroupOf needs both the closed state and the parent state that is
    // current after the pop.
    const TState Closed = State();
    FStates.pop_back();
    EndGroupOf(Closed);
}

void TReader::EndGroupOf(const TState& AClosed)
{
    // Ends the last font entry when it lacks a ';'; after a ';' nothing is pending and FinishFont
    // stores nothing.
    if (AClosed.Destination == TDestination::FontTable)
        FinishFont();
    // Groups inside \pict inherit Picture; only the group whose parent is not a picture ends the
    // picture.
    if (AClosed.Destination == TDestination::Picture && State().Destination != TDestination::Picture)
        FinishPicture();
    // Runs after the pop, so the footnote mark takes the parent's character format.
    if (AClosed.OpensNote)
        FinishNote();
}

bool TReader::SkipsForUnicode()
{
    if (FUnicodeSkipLeft == 0)
        return false;
    --FUnicodeSkipLeft;
    return true;
}

void TReader::ReadControl()
{
    if (AtEnd())
        return;
    const char C = FRtf[FPos];
    // A letter after the backslash starts a control word; anything else is a control symbol.
    if (IsLetter(C)) {
        ReadControlWord();
        return;
    }
    ++FPos;
    // ReadHexByte reads the digits even while skipping, so none of them turns into text.
    if (C == '\'') {
        ReadHexByte();
        return;
    }
    if (SkipsForUnicode())
        return;
    switch (C) {
    case '*':
        FIgnorableNext = true;
        break;
    // Escaped special characters are text.
    case '\\':
    case '{':
    case '}':
        DoByte(static_cast<unsigned char>(C));
        break;
    // \~ is a nonbreaking space and \_ a nonbreaking hyphen.
    case '~':
        DoCharacter(U'\u00A0');
        break;
    case '_':
        DoCharacter(U'\u2011');
        break;
    // A backslash before a line end ends a paragraph, but only in the body.
    case '\r':
    case '\n':
        if (State().Destination == TDestination::Body)
            EndParagraph();
        break;
    case '\t':
        DoControlWord("tab", std::nullopt);
        break;
    default: // \- (optional hyphen), \: and \| (index entries), unknown symbols
        break;
    }
}

void TReader::ReadControlWord()
{
    const std::size_t Start = FPos;
    while (!AtEnd() && IsLetter(FRtf[FPos]))
        ++FPos;
    // The letters after MaxWordLength are consumed but left out of the name.
    const std::string_view Name = FRtf.substr(Start, std::min(FPos - Start, MaxWordLength));
    const std::optional<int> Parameter = ReadParameter();
    // One space after a word is its delimiter and is not text.
    if (!AtEnd() && FRtf[FPos] == ' ')
        ++FPos;
    // The bytes of \bin are always consumed so that they are never read as RTF; they are kept only
    // in a picture and when not skipped.
    if (Name == "bin") {
        // Raw bytes; while skipping after \uN they count as one character.
        const bool Skipped = SkipsForUnicode();
        ReadBinary(Parameter, !Skipped);
        return;
    }
    if (SkipsForUnicode())
        return;
    DoControlWord(Name, Parameter);
}

std::optional<int> TReader::ReadParameter()
{
    bool Negative = false;
    // A '-' is a sign only before a digit; otherwise it is left to be read as text.
    if (FPos + 1 < FRtf.size() && FRtf[FPos] == '-' && IsDigit(FRtf[FPos + 1])) {
        Negative = true;
        ++FPos;
    }
    if (AtEnd() || !IsDigit(FRtf[FPos]))
        return std::nullopt;
    // Every digit is read, but the value stops growing at the limit of an int.
    std::int64_t Value = 0;
    // For example \fs99999999999 gives 2147483647, which each handler then clamps to its own
    // range.
    constexpr std::int64_t Limit = 2147483647;
    while (!AtEnd() && IsDigit(FRtf[FPos])) {
        Value = std::min(Limit, Value * 10 + (FRtf[FPos] - '0'));
        ++FPos;
    }
    return static_cast<int>(Negative ? -Value : Value);
}

// Reads at most two hex digits: \'e9 gives 0xE9, and \'4 followed by a non-digit gives 0x04.
void TReader::ReadHexByte()
{
    int Value = 0;
    int Digits = 0;
    while (Digits < 2 && !AtEnd() && HexValue(FRtf[FPos]) >= 0) {
        Value = Value * 16 + HexValue(FRtf[FPos]);
        ++FPos;
        ++Digits;
    }
    // With no digit after \' nothing is produced.
    if (Digits == 0 || SkipsForUnicode())
        return;
    DoByte(static_cast<unsigned char>(Value));
}

void TReader::ReadBinary(std::optional<int> ALength, bool AKeep)
{
    // A missing or negative length reads nothing, and a length beyond the end stops at the end:
    // \bin5 with three bytes left reads three.
    const std::size_t Length = std::min<std::size_t>(std::max(ALength.value_or(0), 0),
                                                     FRtf.size() - FPos);
    const std::string_view Bytes = FRtf.substr(FPos, Length);
    FPos += Length;
    if (AKeep && State().Destination == TDestination::Picture)
        FPicture.Data.insert(FPicture.Data.end(), Bytes.begin(), Bytes.end());
}

void TReader::DoControlWord(std::string_view AName, std::optional<int> AParameter)
{
    // A control word between a lead byte and its second byte turns the lead byte into U+FFFD.
    DropLeadByte();
    // \* applies to this word only, whatever the word turns out to be.
    const bool Ignorable = std::exchange(FIgnorableNext, false);
    TState& S = State();
    // A skipped group ignores every word, and its inner groups inherit Skip.
    if (S.Destination == TDestination::Skip)
        return;
    const TWordInfo* Info = FindWord(AName);
    // Unknown words are ignored, but after \* they make their whole group skipped.
    if (!Info) {
        if (Ignorable)
            S.Destination = TDestination::Skip;
        return;
    }
    switch (Info->Word) {
    case TWord::SkippedDestination:
        S.Destination = TDestination::Skip;
        return;
    case TWord::FontTable:
        S.Destination = TDestination::FontTable;
        return;
    // A colour table that comes again replaces the one before.
    case TWord::ColorTable:
        S.Destination = TDestination::ColorTable;
        FColors.clear();
        return;
    // \shpinst hides the text of a drawing object but keeps its pictures; \shptxt inside it shows
    // the text again.
    case TWord::ShapeInstructions:
        if (S.Destination == TDestination::Body)
            S.Destination = TDestination::Shape;
        return;
    case TWord::ShapeText:
        if (S.Destination == TDestination::Shape)
            S.Destination = TDestination::Body;
        return;
    case TWord::Picture:
        // A picture starts only in the body or in a shape's properties; anywhere else its group is
        // skipped.
        if (S.Destination == TDestination::Body || S.Destination == TDestination::Shape) {
            S.Destination = TDestination::Picture;
            FPicture = {};
        } else {
            S.Destination = TDestination::Skip;
        }
        return;
    // Groups like \shppict and \nesttableprops are read as part of the text around them.
    case TWord::PassThrough:
        return;
    case TWord::Footnote:
        // A note starts only in the body and only outside another note.
        if (S.Destination == TDestination::Body && FOuterFlows.empty())
            StartNote();
        else
            S.Destination = TDestination::Skip; // notes within notes are not made
        return;
    default:
        break;
    }
    // Other destinations still act on words after \*, such as picture sizes inside a picture.
    if (Ignorable && S.Destination == TDestination::Body) {
        // \* before a word that is no destination of ours: the group is not for us.
        S.Destination = TDestination::Skip;
        return;
    }
    switch (S.Destination) {
    case TDestination::Body:
        DoBodyWord(*Info, AParameter);
        return;
    case TDestination::FontTable:
        // A missing parameter reads as 0 in the tables and pictures.
        DoFontTableWord(Info->Word, AParameter.value_or(0));
        return;
    case TDestination::ColorTable:
        DoColorTableWord(Info->Word, AParameter.value_or(0));
        return;
    case TDestination::Picture:
        DoPictureWord(Info->Word, AParameter.value_or(0));
        return;
    case TDestination::Skip:
    case TDestination::Shape:
        return;
    }
}

void TReader::DoFontTableWord(TWord AWord, int AValue)
{
    switch (AWord) {
    // A new \f finishes an entry left without its ';'.
    case TWord::Font:
        FinishFont();
        FFontNumber = AValue;
        break;
    case TWord::FontCharset:
        FFont.Symbol = AValue == 2;
        // A charset that names no code page keeps any code page given before, and a later \cpg
        // overrides the charset's.
        if (const int CodePage = CodePageOfCharset(AValue))
            FFont.CodePage = CodePage;
        break;
    case TWord::FontCodePage:
        FFont.CodePage = AValue;
        break;
    case TWord::Unicode:
        DoUnicode(AValue);
        break;
    default:
        break;
    }
}

void TReader::DoColorTableWord(TWord AWord, int AValue)
{
    int Shift = 0;
    switch (AWord) {
    case TWord::Red:
        Shift = 16;
        break;
    case TWord::Green:
        Shift = 8;
        break;
    case TWord::Blue:
        break;
    default:
        return;
    }
    // For example \red255\green128 gives 0xFF8000; each component is clamped to 0..255.
    const auto Component = static_cast<std::uint32_t>(std::clamp(AValue, 0, 255));
    // Replaces only this component's byte; the first component turns an automatic entry into a
    // colour.
    FColor = (FColor.value_or(0) & ~(0xFFu << Shift)) | (Component << Shift);
}

void TReader::DoPictureWord(TWord AWord, int AValue)
{
    switch (AWord) {
    case TWord::Png:
        FPicture.Format = TPicture::TFormat::Png;
        break;
    case TWord::Jpeg:
        FPicture.Format = TPicture::TFormat::Jpeg;
        break;
    case TWord::Wmf:
        FPicture.Format = TPicture::TFormat::Wmf;
        break;
    case TWord::Emf:
        FPicture.Format = TPicture::TFormat::Emf;
        break;
    case TWord::OtherPictureFormat:
        FPicture.Format.reset();
        break;
    case TWord::GoalWidth:
        FPicture.GoalWidth = std::clamp(AValue, 0, MaxTwips);
        break;
    case TWord::GoalHeight:
        FPicture.GoalHeight = std::clamp(AValue, 0, MaxTwips);
        break;
    case TWord::ScaleX:
        // At least 1 percent, so a picture is never scaled to nothing.
        FPicture.ScaleX = std::clamp(AValue, 1, 100000);
        break;
    case TWord::ScaleY:
        FPicture.ScaleY = std::clamp(AValue, 1, 100000);
        break;
    default:
        break;
    }
}

void TReader::DoBodyWord(const TWordInfo& AInfo, std::optional<int> AParameter)
{
    const int Value = AParameter.value_or(0);
    // A toggle is on without a parameter or with a non-zero one: \b sets bold and \b0 clears it.
    const bool On = !AParameter || Value != 0;
    TState& S = State();
    TCharState& Char = S.Char;
    TParagraphFormat& Paragraph = S.Paragraph;
    switch (AInfo.Word) {
    case TWord::Ansi:
        FCodePage = 1252;
        break;
    case TWord::AnsiCodePage:
        FCodePage = Value;
        break;
    case TWord::DefaultFont:
        FDefaultFont = Value;
        break;
    case TWord::UnicodeSkip:
        S.UnicodeSkip = std::clamp(Value, 0, MaxUnicodeSkip);
        break;
    case TWord::Unicode:
        DoUnicode(Value);
        break;
    case TWord::Paragraph:
        EndParagraph();
        break;
    case TWord::Line:
        AddRun(TRun::TKind::LineBreak);
        break;
    case TWord::Tab:
        AddRun(TRun::TKind::Tab);
        break;
    case TWord::Cell:
        // \cell ends a cell of the outermost table; EndParagraphAt first closes any deeper tables.
        EndCell(1);
        break;
    case TWord::Row:
        EndRow(1);
        break;
    case TWord::NestedCell:
        // \nestcell and \nestrow work at least at level 2, deeper when the paragraph's \itap says
        // so.
        EndCell(std::max(S.TableLevel, 2));
        break;
    case TWord::NestedRow:
        EndRow(std::max(S.TableLevel, 2));
        break;
    case TWord::Character:
        DoCharacter(AInfo.Character);
        break;
    case TWord::Plain:
        // \plain also resets the font to the document default and the size to 12 pt.
        Char = TCharState{};
        break;
    case TWord::Bold:
        Char.Bold = On;
        break;
    case TWord::Italic:
        Char.Italic = On;
        break;
    case TWord::Underline:
        Char.Underline = On;
        break;
    case TWord::UnderlineNone:
        Char.Underline = false;
        break;
    case TWord::FontSize:
        // A missing or non-positive size gives the default; \fs22 becomes 11 pt in Resolve.
        Char.HalfPoints = AParameter && Value > 0 ? std::min(Value, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case TWord::Font:
        Char.Font = Value;
        break;
    case TWord::AssociatedFont:
        Char.AssociatedFont = Value;
        break;
    case TWord::DoubleByteChars:
        Char.DoubleByte = true;
        break;
    case TWord::SingleByteChars:
        Char.DoubleByte = false;
        break;
    case TWord::Foreground:
        Char.Color = Value;
        break;
    case TWord::Hidden:
        Char.Hidden = On;
        break;
    case TWord::Strike:
        Char.Strike = On;
        break;
    case TWord::Caps:
        Char.Caps = On;
        break;
    case TWord::SmallCaps:
        Char.SmallCaps = On;
        break;
    case TWord::Superscript:
        Char.VerticalPosition = TVerticalPosition::Superscript;
        break;
    case TWord::Subscript:
        Char.VerticalPosition = TVerticalPosition::Subscript;
        break;
    case TWord::NoSuperscript:
        Char.VerticalPosition = TVerticalPosition::Normal;
        break;
    case TWord::Raised:
    case TWord::Lowered:
        // \up and \dn raise or lower by half-points; 0 puts the text back on the line.
        if (Value == 0)
            Char.VerticalPosition = TVerticalPosition::Normal;
        else
            Char.VerticalPosition = AInfo.Word == TWord::Raised ? TVerticalPosition::Superscript
                                                                : TVerticalPosition::Subscript;
        break;
    case TWord::Highlight:
        Char.Highlight = Value;
        break;
    case TWord::Shading:
        Char.Shading = Value;
        break;
    case TWord::ParagraphDefault:
        Paragraph = TParagraphFormat{};
        // \pard also leaves the table, so each paragraph in a cell needs \intbl or \itap again.
        S.TableLevel = 0;
        break;
    case TWord::AlignLeft:
        Paragraph.Alignment = TAlignment::Left;
        break;
    case TWord::AlignCenter:
        Paragraph.Alignment = TAlignment::Center;
        break;
    case TWord::AlignRight:
        Paragraph.Alignment = TAlignment::Right;
        break;
    case TWord::AlignJustify:
        Paragraph.Alignment = TAlignment::Justify;
        break;
    case TWord::LeftIndent:
        Paragraph.LeftIndentTwips = ClampTwips(Value);
        break;
    case TWord::RightIndent:
        Paragraph.RightIndentTwips = ClampTwips(Value);
        break;
    case TWord::FirstIndent:
        Paragraph.FirstLineIndentTwips = ClampTwips(Value);
        break;
    case TWord::SpaceBefore:
        // Space before and after is never negative.
        Paragraph.SpaceBeforeTwips = std::clamp(Value, 0, MaxTwips);
        break;
    case TWord::SpaceAfter:
        Paragraph.SpaceAfterTwips = std::clamp(Value, 0, MaxTwips);
        break;
    case TWord::TabCenter:
        S.NextTabAlignment = TTabAlignment::Center;
        break;
    case TWord::TabRight:
        S.NextTabAlignment = TTabAlignment::Right;
        break;
    case TWord::TabDecimal:
        S.NextTabAlignment = TTabAlignment::Decimal;
        break;
    case TWord::TabPosition:
        // The alignment words before a \tx apply to that stop only; at most 64 stops are kept.
        if (Paragraph.TabStops.size() < MaxTabStops)
            Paragraph.TabStops.push_back({ClampTwips(Value), S.NextTabAlignment});
        S.NextTabAlignment = TTabAlignment::Left;
        break;
    case TWord::InTable:
        // \intbl keeps a deeper level already set and turns the table off with \intbl0.
        S.TableLevel = On ? std::max(S.TableLevel, 1) : 0;
        break;
    case TWord::TableLevel:
        S.TableLevel = std::clamp(Value, 0, MaxTableLevel);
        break;
    case TWord::RowDefault:
        // \trowd clears the definition of the current table level only.
        RowDefinition() = {};
        break;
    case TWord::RowLeft:
        RowDefinition().Left = ClampTwips(Value);
        break;
    case TWord::RowGap:
    case TWord::RowPadding:
        RowDefinition().Gap = std::clamp(Value, 0, MaxTwips);
        break;
    case TWord::CellRight: {
        TRowDefinition& Row = RowDefinition();
        Row.Cell.Right = ClampTwips(Value);
        // For example \cellx2000 stores a cell with right edge 2000 and starts an empty definition
        // for the next cell.
        Row.Cells.push_back(std::exchange(Row.Cell, {}));
        // Border style words after \cellx apply to no side until a new side word names one.
        Row.BorderSide = TBorderSide::None;
        break;
    }
    case TWord::CellBorderTop:
        RowDefinition().BorderSide = TBorderSide::Top;
        break;
    case TWord::CellBorderLeft:
        RowDefinition().BorderSide = TBorderSide::Left;
        break;
    case TWord::CellBorderBottom:
        RowDefinition().BorderSide = TBorderSide::Bottom;
        break;
    case TWord::CellBorderRight:
        RowDefinition().BorderSide = TBorderSide::Right;
        break;
    case TWord::RowBorderTop:
        RowDefinition().BorderSide = TBorderSide::RowTop;
        break;
    case TWord::RowBorderLeft:
        RowDefinition().BorderSide = TBorderSide::RowLeft;
        break;
    case TWord::RowBorderBottom:
        RowDefinition().BorderSide = TBorderSide::RowBottom;
        break;
    case TWord::RowBorderRight:
        RowDefinition().BorderSide = TBorderSide::RowRight;
        break;
    case TWord::RowBorderInnerH:
        RowDefinition().BorderSide = TBorderSide::RowInnerH;
        break;
    case TWord::RowBorderInnerV:
        RowDefinition().BorderSide = TBorderSide::RowInnerV;
        break;
    case TWord::OtherBorder:
        // Paragraph and page border words stop their styles from landing on a table side named
        // earlier.
        RowDefinition().BorderSide = TBorderSide::None;
        break;
    case TWord::BorderStyle:
    case TWord::BorderNone:
        SetCellBorder(AInfo.Word == TWord::BorderStyle);
        break;
    case TWord::VerticalMergeFirst:
        RowDefinition().Cell.VerticalMerge = TVerticalMerge::First;
        break;
    case TWord::VerticalMergeContinue:
        RowDefinition().Cell.VerticalMerge = TVerticalMerge::Continue;
        break;
    case TWord::MergedWithPrevious:
        RowDefinition().Cell.MergedWithPrevious = true;
        break;
    default:
        break;
    }
}

void TReader::DoByte(unsigned char AByte)
{
    TState& S = State();
    switch (S.Destination) {
    case TDestination::Body: {
        // A literal tab byte is a tab run, like \tab.
        if (AByte == '\t') {
            AddRun(TRun::TKind::Tab);
            return;
        }
        // Other control characters are dropped.
        if (AByte < 0x20)
            return;
        const TFont* Font = FontOf(S.Char.Font);
        // Symbol fonts map each byte straight to a symbol, without the code page.
        if (Font && Font->Symbol) {
            DoCharacter(DecodeSymbolFontByte(Font->Wingdings, AByte));
            return;
        }
        // The decoder gives nothing for a lead byte and up to two characters when a pair breaks.
        for (const char32_t Code : FDecoder.Decode(CodePageOf(S.Char), AByte))
            DoCharacter(Code);
        return;
    }
    case TDestination::FontTable:
        // ';' ends a font entry; the name's bytes are decoded in the entry's code page, or in the
        // document's when it has none.
        if (AByte == ';')
            FinishFont();
        else if (AByte >= 0x20)
            for (const char32_t Code : FDecoder.Decode(FFont.CodePage ? FFont.CodePage : FCodePage, AByte))
                DoCharacter(Code);
        return;
    case TDestination::ColorTable:
        if (AByte == ';')
            FinishColor();
        return;
    case TDestination::Picture:
        // Hex digits pair up into bytes, such as '8' then '9' giving 0x89; whitespace and any
        // other bytes are ignored.
        if (const int Nibble = HexValue(static_cast<char>(AByte)); Nibble >= 0) {
            if (FPicture.HalfByte < 0) {
                FPicture.HalfByte = Nibble;
            } else {
                FPicture.Data.push_back(static_cast<std::uint8_t>(FPicture.HalfByte * 16 + Nibble));
                FPicture.HalfByte = -1;
            }
        }
        return;
    case TDestination::Skip:
    case TDestination::Shape:
        return;
    }
}

void TReader::DoUnicode(int AValue)
{
    FUnicodeSkipLeft = State().UnicodeSkip;
    // RTF writes characters above 32767 as negative 16-bit numbers.
    std::int64_t Code = AValue;
    if (Code < 0)
        Code = Code >= -32768 ? Code + 65536 : -1;
    if (Code >= 0xD800 && Code <= 0xDBFF) {
        if (FHighSurrogate)
            DoCharacter(ReplacementCharacter);
        FHighSurrogate = static_cast<char16_t>(Code);
        return;
    }
    // For example 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (Code >= 0xDC00 && Code <= 0xDFFF && FHighSurrogate) {
        const char32_t Combined = 0x10000 + ((FHighSurrogate - 0xD800) << 10) + (Code - 0xDC00);
        FHighSurrogate = 0;
        DoCharacter(Combined);
        return;
    }
    if (Code == 0)
        return;
    const TFont* Font = FontOf(State().Char.Font);
    if (State().Destination == TDestination::Body && Font && Font->Symbol && Code >= 0xF020
        && Code <= 0xF0FF) {
        // Symbol fonts put their glyphs in the private use area at U+F000.
        DoCharacter(DecodeSymbolFontByte(Font->Wingdings, static_cast<unsigned char>(Code - 0xF000)));
        return;
    }
    // A low surrogate with no high one before it reaches AppendUtf8, which writes U+FFFD.
    DoCharacter(Code < 0 || Code > 0x10FFFF ? ReplacementCharacter : static_cast<char32_t>(Code));
}

void TReader::DoCharacter(char32_t ACode)
{
    // A high surrogate not followed by a low one becomes U+FFFD before this character; the inner
    // call finds none waiting.
    if (std::exchange(FHighSurrogate, 0))
        DoCharacter(ReplacementCharacter);
    TState& S = State();
    if (S.Destination == TDestination::FontTable) {
        AppendUtf8(FFont.Name, ACode);
        return;
    }
    // Pictures, skipped groups, shapes, the colour table and hidden text add no text.
    if (S.Destination != TDestination::Body || S.Char.Hidden)
        return;
    // A change of format moves the text so far into a run before new text starts.
    if (!FFlow.Text.empty() && !(FFlow.TextFormat == S.Char))
        FlushText();
    FFlow.TextFormat = S.Char;
    AppendUtf8(FFlow.Text, ACode);
}

void TReader::FinishFont()
{
    // An entry with neither a number nor a name is not stored; a named entry without \f is stored
    // under -1.
    if (FFontNumber >= 0 || !FFont.Name.empty()) {
        // Trailing spaces are cut: "Arial " becomes "Arial".
        const std::size_t End = FFont.Name.find_last_not_of(' ');
        FFont.Name.erase(End == std::string::npos ? 0 : End + 1);
        FFont.Wingdings = FFont.Symbol && FFont.Name.starts_with("Wingdings");
        // A later entry with the same number replaces the earlier one.
        FFonts[FFontNumber] = std::move(FFont);
    }
    FFont = {};
    FFontNumber = -1;
}

void TReader::FinishColor()
{
    // The entry's index in FColors is its colour number; an entry without components is automatic.
    FColors.push_back(std::exchange(FColor, std::nullopt));
}

const TFont* TReader::FontOf(int ANumber) const
{
    // A negative number means the document's default font; an unknown number gives null.
    const auto Found = FFonts.find(ANumber < 0 ? FDefaultFont : ANumber);
    return Found == FFonts.end() ? nullptr : &Found->second;
}

int TReader::CodePageOf(const TCharState& AChar) const
{
    // After \dbch the associated font's code page applies, else the run's font's, else the
    // document's.
    const TFont* Font = AChar.DoubleByte && AChar.AssociatedFont >= 0 ? FontOf(AChar.AssociatedFont) : nullptr;
    if (!Font || !Font->CodePage)
        Font = FontOf(AChar.Font);
    return Font && Font->CodePage ? Font->CodePage : FCodePage;
}

// A lead byte that no second byte followed is a character that could not be read.
void TReader::DropLeadByte()
{
    // The lead byte waiting in the decoder is dropped and shown as U+FFFD.
    if (FDecoder.DropLeadByte())
        DoCharacter(ReplacementCharacter);
}

// Turns table numbers into names and colours; Hidden has no field because hidden text never
// reaches a run.
TCharFormat TReader::Resolve(const TCharState& AChar) const
{
    TCharFormat Format;
    if (const TFont* Font = FontOf(AChar.Font))
        Format.FontName = Font->Name;
    // Half-points become points: 24 gives 12.0.
    Format.PointSize = AChar.HalfPoints / 2.0;
    Format.Bold = AChar.Bold;
    Format.Italic = AChar.Italic;
    Format.Underline = AChar.Underline;
    Format.Color = ColorOf(AChar.Color);
    Format.Strike = AChar.Strike;
    Format.Caps = AChar.Caps;
    Format.SmallCaps = AChar.SmallCaps;
    Format.VerticalPosition = AChar.VerticalPosition;
    Format.Highlight = ColorOf(AChar.Highlight);
    Format.Shading = ColorOf(AChar.Shading);
    return Format;
}

std::optional<std::uint32_t> TReader::ColorOf(int ANumber) const
{
    // Colour 0 and numbers past the table give none; with entries 0 to 2, \cf3 is automatic.
    if (ANumber > 0 && static_cast<std::size_t>(ANumber) < FColors.size())
        return FColors[static_cast<std::size_t>(ANumber)];
    return std::nullopt;
}

void TReader::FlushText()
{
    if (FFlow.Text.empty())
        return;
    TCharFormat Format = Resolve(FFlow.TextFormat);
    // Text joins the run before when the resolved formats match, even if the states differed.
    if (!FFlow.Runs.empty() && FFlow.Runs.back().Kind == TRun::TKind::Text && FFlow.Runs.back().Format == Format)
        FFlow.Runs.back().Text += FFlow.Text;
    else
        FFlow.Runs.push_back(TRun{.Kind = TRun::TKind::Text, .Text = FFlow.Text, .Format = std::move(Format),
                             .Picture = std::nullopt, .Note = {}});
    FFlow.Text.clear();
}

void TReader::AddRun(TRun::TKind AKind, std::optional<TPicture> APicture)
{
    // Hidden tabs, breaks and pictures are dropped.
    if (State().Char.Hidden)
        return;
    // The text waiting goes first, so the run comes after it.
    FlushText();
    FFlow.Runs.push_back(TRun{.Kind = AKind, .Text = {}, .Format = Resolve(State().Char),
                         .Picture = std::move(APicture), .Note = {}});
}

// Characters of symbol fonts were read as their Unicode equivalents: they show in the text font
// of their paragraph, which has them, rather than in a symbol font the system may lack.
void TReader::UseTextFontForSymbols(std::vector<TRun>& ARuns) const
{
    // Fonts are matched by name, so every run whose font name is that of a symbol font entry is
    // changed.
    const auto IsSymbolFont = [this](const std::string& AName) {
        return std::any_of(FFonts.begin(), FFonts.end(), [&AName](const auto& AFont) {
            return AFont.second.Symbol && AFont.second.Name == AName;
        });
    };
    const TFont* Default = FontOf(-1);
    // Without another text run the document's default font applies, or an empty name when that is
    // a symbol font too.
    std::string TextFont = Default && !Default->Symbol ? Default->Name : std::string();
    // The first text run in a font that is no symbol font gives the text font of the paragraph.
    const auto Text = std::find_if(ARuns.begin(), ARuns.end(), [&IsSymbolFont](const TRun& ARun) {
        return ARun.Kind == TRun::TKind::Text && !IsSymbolFont(ARun.Format.FontName);
    });
    if (Text != ARuns.end())
        TextFont = Text->Format.FontName;
    for (TRun& Run : ARuns)
        if (IsSymbolFont(Run.Format.FontName))
            Run.Format.FontName = TextFont;
}

void TReader::EndParagraph()
{
    // The paragraph goes in at the table level of the current state.
    EndParagraphAt(State().TableLevel);
}

// Ends the paragraph in a cell of the table at ALevel, or outside tables at 0.
void TReader::EndParagraphAt(int ALevel)
{
    FlushText();
    UseTextFontForSymbols(FFlow.Runs);
    // The format is the one current at the paragraph's end, so paragraph words anywhere in it
    // apply.
    TParagraph Paragraph{.Format = State().Paragraph, .Runs = std::move(FFlow.Runs)};
    FFlow.Runs.clear();
    // Closes deeper tables or opens new levels so that exactly ALevel tables are open.
    EnterTables(ALevel);
    if (FFlow.Tables.empty())
        FFlow.Blocks.emplace_back(std::move(Paragraph));
    else
        FFlow.Tables.back().Cell.Blocks.emplace_back(std::move(Paragraph));
}

// The definition of the rows at the table level of the text, the outermost before any table.
TRowDefinition& TReader::RowDefinition()
{
    // Text outside tables uses the outermost table's definition, since a \trowd comes before the
    // first \intbl.
    const auto Level = static_cast<std::size_t>(std::max(State().TableLevel, 1));
    if (FRowDefinitions.size() < Level)
        FRowDefinitions.resize(Level);
    return FRowDefinitions[Level - 1];
}

// Makes ALevel tables open: the deeper ones end in their cells, new ones start.
void TReader::EnterTables(int ALevel)
{
    const auto Level = static_cast<std::size_t>(ALevel);
    // Each deeper table ends into a cell of the one around it.
    while (FFlow.Tables.size() > Level)
        EndTable();
    // New levels start with an empty table, row and cell.
    if (FFlow.Tables.size() < Level)
        FFlow.Tables.resize(Level);
}

void TReader::EndCell(int ALevel)
{
    // EndParagraphAt leaves ALevel tables open, and ALevel is at least 1, so the back entry
    // exists; for example \intbl A\cell gives one table whose row holds a cell with paragraph "A".
    EndParagraphAt(ALevel);
    TTableInProgress& Table = FFlow.Tables.back();
    Table.Row.Cells.push_back(std::exchange(Table.Cell, {}));
}

void TReader::EndRow(int ALevel)
{
    // A row end at a level with no open table does nothing.
    if (FFlow.Tables.size() < static_cast<std::size_t>(ALevel))
        return;
    EnterTables(ALevel);
    TTableInProgress& Table = FFlow.Tables.back();
    // Text after the last \cell becomes a cell of its own.
    if (!Table.Cell.Blocks.empty())
        Table.Row.Cells.push_back(std::exchange(Table.Cell, {}));
    // A row without cells is not kept.
    if (Table.Row.Cells.empty())
        return;
    if (FRowDefinitions.size() < static_cast<std::size_t>(ALevel))
        FRowDefinitions.resize(static_cast<std::size_t>(ALevel));
    const TRowDefinition& Definition = FRowDefinitions[static_cast<std::size_t>(ALevel) - 1];
    TTableRow Row = std::exchange(Table.Row, {});
    Row.LeftTwips = Definition.Left;
    Row.GapTwips = Definition.Gap;
    // Left walks the right edges: \trleft0 then \cellx2000 and \cellx5000 give widths of 2000 and
    // 3000.
    int Left = Definition.Left;
    std::vector<TTableCell> Cells;
    for (std::size_t I = 0; I < Row.Cells.size(); ++I) {
        TTableCell& Cell = Row.Cells[I];
        if (I < Definition.Cells.size()) {
            const TCellDefinition& CellDefinition = Definition.Cells[I];
            // An edge left of the one before gives width 0, and Left never moves back.
            const int Width = std::max(0, CellDefinition.Right - Left);
            Left = std::max(Left, CellDefinition.Right);
            // The merged cell's own content is dropped; the cell before takes its width and its
            // right border.
            if (CellDefinition.MergedWithPrevious && !Cells.empty()) {
                // An old-style horizontal merge: the first cell spans this one, which is empty.
                Cells.back().WidthTwips += Width;
                Cells.back().Borders.Right = CellDefinition.Borders.Right;
                continue;
            }
            Cell.WidthTwips = Width;
            Cell.Borders = CellDefinition.Borders;
            Cell.VerticalMerge = CellDefinition.VerticalMerge;
        }
        // Cells beyond the definition keep width 0 and no borders.
        Cells.push_back(std::move(Cell));
    }
    Row.Cells = std::move(Cells);
    Table.Table.Rows.push_back(std::move(Row));
    // Kept beside the row so ApplyRowBorders can use it when the table ends.
    Table.RowBorders.push_back(Definition.Borders);
}

void TReader::SetCellBorder(bool AShown)
{
    TRowDefinition& Row = RowDefinition();
    TCellBorders& Borders = Row.Cell.Borders;
    // The side set by the last side word gets the border.
    switch (Row.BorderSide) {
    case TBorderSide::Top: Borders.Top = AShown; return;
    case TBorderSide::Left: Borders.Left = AShown; return;
    case TBorderSide::Bottom: Borders.Bottom = AShown; return;
    case TBorderSide::Right: Borders.Right = AShown; return;
    case TBorderSide::RowTop: Row.Borders.Top = AShown; return;
    case TBorderSide::RowLeft: Row.Borders.Left = AShown; return;
    case TBorderSide::RowBottom: Row.Borders.Bottom = AShown; return;
    case TBorderSide::RowRight: Row.Borders.Right = AShown; return;
    case TBorderSide::RowInnerH: Row.Borders.InnerH = AShown; return;
    case TBorderSide::RowInnerV: Row.Borders.InnerV = AShown; return;
    case TBorderSide::None: return;
    }
}

// Draws the rows' own borders on the sides of their cells that have none of their own.
void ApplyRowBorders(TTable& ATable, const std::vector<TRowBorders>& ABorders)
{
    // ABorders holds one entry per row, as EndRow pushes both together.
    for (std::size_t R = 0; R < ATable.Rows.size(); ++R) {
        const TRowBorders& Row = ABorders[R];
        std::vector<TTableCell>& Cells = ATable.Rows[R].Cells;
        for (std::size_t C = 0; C < Cells.size(); ++C) {
            TCellBorders& Cell = Cells[C].Borders;
            // The first row's top and the last row's bottom use the row's outer sides, other rows
            // use the inner line; a border the cell has already stays. With only \trbrdrh in a
            // two-row table, the first row's bottoms and the second row's tops are set.
            Cell.Top = Cell.Top || (R == 0 ? Row.Top : Row.InnerH);
            Cell.Bottom = Cell.Bottom || (R + 1 == ATable.Rows.size() ? Row.Bottom : Row.InnerH);
            Cell.Left = Cell.Left || (C == 0 ? Row.Left : Row.InnerV);
            Cell.Right = Cell.Right || (C + 1 == Cells.size() ? Row.Right : Row.InnerV);
        }
    }
}

// Ends the innermost table, which goes into the cell of the one around it.
void TReader::EndTable()
{
    if (FFlow.Tables.empty())
        return;
    // The row in progress is ended at the table's own level first.
    EndRow(static_cast<int>(FFlow.Tables.size()));
    TTable Table = std::move(FFlow.Tables.back().Table);
    ApplyRowBorders(Table, FFlow.Tables.back().RowBorders);
    FFlow.Tables.pop_back();
    // A table without rows is dropped.
    if (Table.Rows.empty())
        return;
    if (FFlow.Tables.empty())
        FFlow.Blocks.emplace_back(std::move(Table));
    else
        FFlow.Tables.back().Cell.Blocks.emplace_back(std::move(Table));
}

void TReader::FinishPicture()
{
    TPictureInProgress Picture = std::exchange(FPicture, {});
    // A picture of unknown format or with no bytes is dropped.
    if (!Picture.Format || Picture.Data.empty())
        return;
    const auto Scaled = [](int AGoal, int AScale) {
        // Computed in 64 bits and capped; for example \picwgoal2880 with \picscalex50 gives 1440.
        return static_cast<int>(std::min<std::int64_t>(MaxTwips, std::int64_t{AGoal} * AScale / 100));
    };
    const int Width = Scaled(Picture.GoalWidth, Picture.ScaleX);
    const int Height = Scaled(Picture.GoalHeight, Picture.ScaleY);
    // A WMF gets a placeable header carrying these sizes.
    if (*Picture.Format == TPicture::TFormat::Wmf)
        Picture.Data = PlaceableMetafile(std::move(Picture.Data), Width, Height);
    AddRun(TRun::TKind::Picture, TPicture{.Format = *Picture.Format,
                                          .Data = std::move(Picture.Data),
                                          .WidthTwips = Width,
                                          .HeightTwips = Height});
}

void TReader::StartNote()
{
    // Marks the group of \footnote, whose closing brace calls FinishNote.
    State().OpensNote = true;
    // The text before the note stays in the outer flow, ahead of the mark.
    FlushText();
    // The note reads into an empty flow; the outer one waits.
    FOuterFlows.push_back(std::exchange(FFlow, {}));
}

void TReader::FinishNote()
{
    if (!FFlow.Text.empty() || !FFlow.Runs.empty())
        EndParagraph();
    // Tables still open in the note are closed.
    EnterTables(0);
    std::vector<TParagraph> Note;
    // A note keeps paragraphs only, so the paragraphs of its tables are lifted out.
    AppendParagraphs(FFlow.Blocks, Note);
    FFlow = std::move(FOuterFlows.back());
    FOuterFlows.pop_back();
    // A note in hidden text leaves no mark and its text is dropped.
    if (State().Char.Hidden)
        return;
    // The text before the note becomes a run so that the mark follows it.
    FlushText();
    FFlow.Runs.push_back(TRun{.Kind = TRun::TKind::Footnote, .Text = {}, .Format = Resolve(State().Char),
                              .Picture = std::nullopt, .Note = std::move(Note)});
}

} // namespace

TDocument ReadRtf(std::string_view ARtf)
{
    // Each call reads with a new reader.
    return TReader(ARtf).Read();
}

std::optional<TDocument> ReadRtfFile(const std::filesystem::path& AFileName)
{
    std::error_code Error;
    // A path that is no regular file, or that cannot be checked, gives nullopt.
    if (!std::filesystem::is_regular_file(AFileName, Error))
        return std::nullopt;
    std::ifstream File(AFileName, std::ios::binary);
    if (!File)
        return std::nullopt;
    const std::string Content{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    // Only a read error fails; reaching the end of the file does not.
    if (File.bad())
        return std::nullopt;
    // The whole file is read into memory before it is parsed.
    return ReadRtf(Content);
}

} // namespace richtext
