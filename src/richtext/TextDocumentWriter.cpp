/*
 * Turns a rich-text document into a QTextDocument for display. WriteTextDocument makes a TWriter,
 * which clears the target and walks the blocks in order: paragraph formats are converted from
 * twips to screen pixels, runs become formatted text, and pictures become image resources. Tables
 * are laid out on the shared column grid, filled cell by cell and merged afterwards. Footnote
 * marks are numbered as they are met, and their texts come last, after a rule.
 */
#include "richtext/TextDocumentWriter.h"

#include "core/Errors.h"
#include "richtext/PictureImage.h"
#include "richtext/RtfReader.h"
#include "richtext/TableGrid.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace richtext {

namespace {

// Lengths in QTextDocument are pixels at the screen's logical resolution, the same one at which
// it turns point sizes into pixels.
qreal PixelsPerTwip()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    // 1440 twips make an inch, so at 96 dots per inch a twip is 1/15 pixel and 720 twips, half an
    // inch, are 48 pixels. Without a screen, 96 is assumed.
    return (Screen ? Screen->logicalDotsPerInchY() : 96.0) / 1440.0;
}

// Device pixels per logical pixel on the screen: 2 on a dense screen scaled to double size.
qreal ScreenPixelRatio()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? Screen->devicePixelRatio() : 1.0;
}

Qt::Alignment AlignmentOf(TAlignment AAlignment)
{
    switch (AAlignment) {
    case TAlignment::Center: return Qt::AlignHCenter;
    case TAlignment::Right: return Qt::AlignRight;
    case TAlignment::Justify: return Qt::AlignJustify;
    case TAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

class TWriter
{
public:
    explicit TWriter(QTextDocument& ADocument) : FDocument(ADocument), FCursor(&ADocument) {}

    void Write(const TDocument& ASource);

private:
    qreal Pixels(int ATwips) const { return ATwips * FPixelsPerTwip; }
    QTextBlockFormat BlockFormatOf(const TParagraphFormat& AFormat) const;
    QList<QTextOption::Tab> TabsOf(const TParagraphFormat& AFormat, qreal AFirstLineStart) const;
    void WriteParagraph(QTextCursor& ACursor, const TParagraph& AParagraph, bool AInFreshBlock);
    void WriteRun(QTextCursor& ACursor, const TRun& ARun);
    void WritePicture(QTextCursor& ACursor, const TPicture& APicture);
    void WriteBlocks(QTextCursor& ACursor, const std::vector<TBlock>& ABlocks);
    void WriteTable(QTextCursor& ACursor, const TTable& ATable);
    void WriteNoteMark(QTextCursor& ACursor, int ANumber, const TCharFormat& AFormat);
    void WriteNotes();

    QTextDocument& FDocument;
    QTextCursor FCursor;
    // Computed once per writer, so every length of one document uses the same scale.
    const qreal FPixelsPerTwip = PixelsPerTwip();
    const qreal FScreenPixelRatio = ScreenPixelRatio();
    int FPictureCount = 0;
    // Pointers into the source document, read by WriteNotes before Write returns; they must not be
    // kept past that call.
    std::vector<const std::vector<TParagraph>*> FNotes; // in the order of their marks
};

void TWriter::Write(const TDocument& ASource)
{
    FDocument.clear();
    FCursor = QTextCursor(&FDocument);
    // One edit: the layout follows once at the end rather than after every run, and the
    // loaded text is where undo starts.
    const bool UndoRedo = FDocument.isUndoRedoEnabled();
    FDocument.setUndoRedoEnabled(false);
    FCursor.beginEditBlock();
    // The guard closes the edit block and restores the earlier undo setting even when writing
    // throws.
    const auto EndEdit = qScopeGuard([&] {
        FCursor.endEditBlock();
        FDocument.setUndoRedoEnabled(UndoRedo);
    });
    WriteBlocks(FCursor, ASource.Blocks);
    WriteNotes();
}

// Writes the blocks at ACursor, which stands in an empty block: of the document or of a cell.
void TWriter::WriteBlocks(QTextCursor& ACursor, const std::vector<TBlock>& ABlocks)
{
    // The empty block already there, and the one after a table, take the next paragraph.
    bool InFreshBlock = true;
    for (const TBlock& Block : ABlocks) {
        if (const auto* Paragraph = std::get_if<TParagraph>(&Block)) {
            // std::exchange hands the current value to this paragraph and clears the flag. Only
            // the first paragraph, and the first after each table, therefore reuse the empty
            // block.
            WriteParagraph(ACursor, *Paragraph, std::exchange(InFreshBlock, false));
        } else {
            WriteTable(ACursor, std::get<TTable>(Block));
            InFreshBlock = true;
        }
    }
}

// The notes follow the text, as at the end of a document, under a rule and each after its number.
void TWriter::WriteNotes()
{
    if (FNotes.empty())
        return;
    QTextBlockFormat Rule;
    // The rule is an empty block with a line across 30 percent of the width.
    Rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 30));
    FCursor.insertBlock(Rule);
    // The loop goes by index because footnote runs inside a note push further notes while it runs,
    // and those are numbered and written after it. Note refers to the pointed-to paragraphs, which
    // growth of FNotes does not move.
    for (std::size_t Index = 0; Index < FNotes.size(); ++Index) {
        const std::vector<TParagraph>& Note = *FNotes[Index];
        FCursor.insertBlock(BlockFormatOf(Note.empty() ? TParagraphFormat{} : Note.front().Format));
        // A note's number takes the format of the note's first run, or the default format when
        // there is no run.
        const TCharFormat MarkFormat = Note.empty() || Note.front().Runs.empty() ? TCharFormat{} : Note.front().Runs.front().Format;
        WriteNoteMark(FCursor, static_cast<int>(Index) + 1, MarkFormat);
        for (std::size_t P = 0; P < Note.size(); ++P) {
            if (P > 0)
                FCursor.insertBlock(BlockFormatOf(Note[P].Format));
            for (const TRun& Run : Note[P].Runs)
                WriteRun(FCursor, Run);
        }
    }
}

void TWriter::WriteNoteMark(QTextCursor& ACursor, int ANumber, const TCharFormat& AFormat)
{
    TCharFormat Format = AFormat;
    Format.VerticalPosition = TVerticalPosition::Superscript;
    ACursor.insertText(QString::number(ANumber), TextCharFormat(Format));
}

QTextBlockFormat TWriter::BlockFormatOf(const TParagraphFormat& AFormat) const
{
    QTextBlockFormat Format;
    Format.setAlignment(AlignmentOf(AFormat.Alignment));
    // Indents reaching into the page margin have nowhere to go on a page without margins.
    const qreal Left = std::max(0.0, Pixels(AFormat.LeftIndentTwips));
    // The first line may hang out no further than the left indent. At 96 dpi, a left indent of 360
    // twips (24 px) with a first line of -720 twips (-48 px) becomes -24, so the line starts at
    // the edge.
    const qreal FirstLine = std::max(-Left, Pixels(AFormat.FirstLineIndentTwips));
    Format.setLeftMargin(Left);
    Format.setRightMargin(std::max(0.0, Pixels(AFormat.RightIndentTwips)));
    Format.setTextIndent(FirstLine);
    Format.setTopMargin(Pixels(AFormat.SpaceBeforeTwips));
    Format.setBottomMargin(Pixels(AFormat.SpaceAfterTwips));
    Format.setTabPositions(TabsOf(AFormat, Left + FirstLine));
    return Format;
}

QList<QTextOption::Tab> TWriter::TabsOf(const TParagraphFormat& AFormat, qreal AFirstLineStart) const
{
    std::vector<TTabStop> Stops = AFormat.TabStops;
    // As in word processors, a hanging indent is a tab stop: the text after a list's marker
    // lines up with its next lines.
    if (AFormat.FirstLineIndentTwips < 0)
        Stops.push_back({AFormat.LeftIndentTwips, TTabAlignment::Left});
    std::sort(Stops.begin(), Stops.end(),
              [](const TTabStop& A, const TTabStop& B) { return A.PositionTwips < B.PositionTwips; });
    QList<QTextOption::Tab> Tabs;
    for (const TTabStop& Stop : Stops) {
        // Qt counts from where the first line starts, the file from the text's left edge.
        const qreal Position = Pixels(Stop.PositionTwips) - AFirstLineStart;
        // Stops at or before the start of the first line cannot be reached and are dropped. At 96
        // dpi, a left indent of 720 twips with a first line of -360 twips starts the line at 24
        // px, so the hanging stop at 720 twips (48 px) becomes 24.
        if (Position <= 0)
            continue;
        switch (Stop.Alignment) {
        case TTabAlignment::Left: Tabs.append(QTextOption::Tab(Position, QTextOption::LeftTab)); break;
        case TTabAlignment::Center: Tabs.append(QTextOption::Tab(Position, QTextOption::CenterTab)); break;
        case TTabAlignment::Right: Tabs.append(QTextOption::Tab(Position, QTextOption::RightTab)); break;
        case TTabAlignment::Decimal:
            // A decimal stop becomes a delimiter tab on the full stop, which lines numbers up at
            // their point.
            Tabs.append(QTextOption::Tab(Position, QTextOption::DelimiterTab, QLatin1Char('.')));
            break;
        }
    }
    return Tabs;
}

void TWriter::WriteParagraph(QTextCursor& ACursor, const TParagraph& AParagraph,
                             bool AInFreshBlock)
{
    // The first paragraph reuses the empty block it is given, and later ones start a new block.
    if (AInFreshBlock)
        ACursor.setBlockFormat(BlockFormatOf(AParagraph.Format));
    else
        ACursor.insertBlock(BlockFormatOf(AParagraph.Format));
    for (const TRun& Run : AParagraph.Runs)
        WriteRun(ACursor, Run);
}

void TWriter::WriteRun(QTextCursor& ACursor, const TRun& ARun)
{
    switch (ARun.Kind) {
    case TRun::TKind::Text:
        ACursor.insertText(QString::fromStdString(ARun.Text), TextCharFormat(ARun.Format));
        return;
    case TRun::TKind::Tab:
        ACursor.insertText(QStringLiteral("\t"), TextCharFormat(ARun.Format));
        return;
    case TRun::TKind::LineBreak:
        // A line break is Qt's line separator, which starts a new line inside the same block and
        // keeps the paragraph format.
        ACursor.insertText(QString(QChar::LineSeparator), TextCharFormat(ARun.Format));
        return;
    case TRun::TKind::Picture:
        if (ARun.Picture)
            WritePicture(ACursor, *ARun.Picture);
        return;
    case TRun::TKind::Footnote:
        // The mark's number is the note's place in FNotes counted from 1, the same number
        // WriteNotes later puts before the note.
        FNotes.push_back(&ARun.Note);
        WriteNoteMark(ACursor, static_cast<int>(FNotes.size()), ARun.Format);
        return;
    }
}

void TWriter::WritePicture(QTextCursor& ACursor, const TPicture& APicture)
{
    // A metafile is drawn for the screen's device pixels, so that a dense screen shows it
    // sharp; a stored image shows its own pixels.
    const qreal Density = APicture.IsMetafile() ? FScreenPixelRatio : 1.0;
    // PictureImage gets pixels per twip times the density, so a metafile on a screen of ratio 2 is
    // drawn with twice the pixels.
    QImage Image = PictureImage(APicture, FPixelsPerTwip * Density);
    if (Image.isNull())
        return;
    // With this ratio the image counts as Density times smaller in logical pixels, so a doubled
    // metafile keeps its size in the text.
    Image.setDevicePixelRatio(Density);
    const QUrl Name(QStringLiteral("richtext-picture:%1").arg(++FPictureCount));
    FDocument.addResource(QTextDocument::ImageResource, Name, Image);
    QTextImageFormat ImageFormat;
    ImageFormat.setName(Name.toString());
    // Without a size from the file, the image keeps its own logical size.
    if (APicture.WidthTwips > 0)
        ImageFormat.setWidth(Pixels(APicture.WidthTwips));
    if (APicture.HeightTwips > 0)
        ImageFormat.setHeight(Pixels(APicture.HeightTwips));
    ACursor.insertImage(ImageFormat);
}

// A table cell's borders: thin grey lines where the file gives them.
QTextTableCellFormat CellFormatOf(const TCellBorders& ABorders)
{
    QTextTableCellFormat Format;
    const auto Side = [](bool AShown) { return AShown ? 1.0 : 0.0; };
    Format.setTopBorder(Side(ABorders.Top));
    Format.setLeftBorder(Side(ABorders.Left));
    Format.setBottomBorder(Side(ABorders.Bottom));
    Format.setRightBorder(Side(ABorders.Right));
    Format.setBorderBrush(QColor(Qt::gray));
    Format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    return Format;
}

void TWriter::WriteTable(QTextCursor& ACursor, const TTable& ATable)
{
    const TTableGrid Grid = GridOf(ATable);
    if (Grid.ColumnWidths.empty())
        return;
    QList<QTextLength> Widths;
    for (const int Width : Grid.ColumnWidths)
        Widths.append(Width > 0 ? QTextLength(QTextLength::FixedLength, Pixels(Width)) : QTextLength());
    QTextTableFormat Format;
    Format.setBorder(0);
    Format.setBorderCollapse(true);
    Format.setCellSpacing(0);
    // The gap between cells is the cells' inner margin; without one, a little keeps text apart.
    const int Gap = ATable.Rows.front().GapTwips;
    // The first row's gap is used for the whole table; when it gives none, the padding is 4
    // pixels.
    Format.setCellPadding(Gap > 0 ? Pixels(Gap) : 4);
    Format.setLeftMargin(std::max(0.0, Pixels(Grid.LeftTwips)));
    Format.setColumnWidthConstraints(Widths);
    QTextTable* Table = ACursor.insertTable(static_cast<int>(ATable.Rows.size()),
                                            static_cast<int>(Grid.ColumnWidths.size()), Format);
    // The areas to merge: a cell over its columns, and down over the cells that continue it.
    struct TArea { int Row, Column, Rows, Columns; };
    std::vector<TArea> Areas;
    // For each column, this holds the index in Areas of a vertical merge begun there and still
    // open, or SIZE_MAX when there is none.
    std::vector<std::size_t> OpenArea(Grid.ColumnWidths.size(), SIZE_MAX);
    for (std::size_t RowIndex = 0; RowIndex < ATable.Rows.size(); ++RowIndex) {
        const TTableRow& Row = ATable.Rows[RowIndex];
        const int R = static_cast<int>(RowIndex);
        for (std::size_t Index = 0; Index < Row.Cells.size(); ++Index) {
            const TTableCell& Cell = Row.Cells[Index];
            const TTableGrid::TPlace Place = Grid.Places[RowIndex][Index];
            std::size_t& Open = OpenArea[static_cast<std::size_t>(Place.Column)];
            // A continuing cell joins the open area above it only when it covers the same columns,
            // and its own text is not written. Example: a First cell in row 0 and a Continue cell
            // in row 1 at the same place give Rows = 1 - 0 + 1 = 2.
            if (Cell.VerticalMerge == TVerticalMerge::Continue && Open != SIZE_MAX
                && Areas[Open].Columns == Place.Span) {
                Areas[Open].Rows = R - Areas[Open].Row + 1;
                continue;
            }
            // Any other cell closes the area of its column, or opens a new one when it begins a
            // vertical merge. A Continue cell with no matching area above becomes a cell of its
            // own.
            Open = Cell.VerticalMerge == TVerticalMerge::First ? Areas.size() : SIZE_MAX;
            Areas.push_back({R, Place.Column, 1, Place.Span});
            QTextTableCell TableCell = Table->cellAt(R, Place.Column);
            TableCell.setFormat(CellFormatOf(Cell.Borders));
            QTextCursor Cursor = TableCell.firstCursorPosition();
            WriteBlocks(Cursor, Cell.Blocks);
        }
    }
    // Merging waits until every cell is written, so cellAt addresses the plain grid while the
    // cells are filled.
    for (const TArea& Area : Areas)
        if (Area.Rows > 1 || Area.Columns > 1)
            Table->mergeCells(Area.Row, Area.Column, Area.Rows, Area.Columns);
    // The cursor leaves the table for the empty block after it, where WriteBlocks puts the next
    // paragraph.
    ACursor = Table->lastCursorPosition();
    ACursor.movePosition(QTextCursor::NextBlock);
}

} // namespace

QTextCharFormat TextCharFormat(const TCharFormat& AFormat)
{
    QTextCharFormat Format;
    if (!AFormat.FontName.empty())
        Format.setFontFamilies({QString::fromStdString(AFormat.FontName)});
    Format.setFontPointSize(AFormat.PointSize);
    Format.setFontWeight(AFormat.Bold ? QFont::Bold : QFont::Normal);
    Format.setFontItalic(AFormat.Italic);
    Format.setFontUnderline(AFormat.Underline);
    if (AFormat.Color)
        Format.setForeground(QColor::fromRgb(*AFormat.Color));
    Format.setFontStrikeOut(AFormat.Strike);
    if (AFormat.Caps)
        Format.setFontCapitalization(QFont::AllUppercase);
    else if (AFormat.SmallCaps)
        Format.setFontCapitalization(QFont::SmallCaps);
    switch (AFormat.VerticalPosition) {
    case TVerticalPosition::Superscript:
        Format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case TVerticalPosition::Subscript:
        Format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    case TVerticalPosition::Normal:
        break;
    }
    // Highlight wins over shading; with neither, no background is set.
    if (const auto Background = AFormat.Highlight ? AFormat.Highlight : AFormat.Shading)
        Format.setBackground(QColor::fromRgb(*Background));
    return Format;
}

void WriteTextDocument(const TDocument& ASource, QTextDocument& ADocument)
{
    // A new writer on each call, so note numbers and picture names start again for every document.
    TWriter(ADocument).Write(ASource);
}

void LoadRtfFile(const QString& AFileName, QTextDocument& ADocument)
{
    const std::optional<TDocument> Source =
        ReadRtfFile(std::filesystem::path(AFileName.toStdU16String()));
    if (!Source)
        throw EError(QStringLiteral("The file %1 cannot be read.")
                         .arg(QDir::toNativeSeparators(AFileName)));
    WriteTextDocument(*Source, ADocument);
}

} // namespace richtext
