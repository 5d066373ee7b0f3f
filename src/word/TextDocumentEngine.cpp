/*
 * Renders the engine's TWordDocument into Qt text documents. TTextDocumentServer wraps an inner
 * server FServer and rebuilds the body and header QTextDocuments each time the model is shown.
 * TStoryWriter walks a story's blocks at a cursor, converting twips to layout pixels with one
 * scale, and writes paragraphs, pictures and nested tables. It collects footnotes as it goes and
 * appends them, numbered, after the story. WriteOne resets a target document, sets Word-like
 * defaults, and then writes the story followed by its notes.
 */
#include "word/TextDocumentEngine.h"

#include "richtext/PictureImage.h"
#include "richtext/TextDocumentWriter.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <utility>

namespace word {

namespace {

using richtext::TRun;

// Together with MetafileDpi, PictureImage receives a scale of 300/1440, about 0.208.
constexpr qreal TwipsPerInch = 1440;
// The resolution metafiles are drawn at for printing.
constexpr qreal MetafileDpi = 300;

// Left, and any value not listed, maps to AlignLeft.
Qt::Alignment AlignmentOf(richtext::TAlignment AAlignment)
{
    switch (AAlignment) {
    case richtext::TAlignment::Center: return Qt::AlignHCenter;
    case richtext::TAlignment::Right: return Qt::AlignRight;
    case richtext::TAlignment::Justify: return Qt::AlignJustify;
    case richtext::TAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

QTextOption::TabType TabTypeOf(TTabAlignment AAlignment)
{
    switch (AAlignment) {
    case TTabAlignment::Center: return QTextOption::CenterTab;
    case TTabAlignment::Right: return QTextOption::RightTab;
    // Decimal tabs become delimiter tabs that align on the decimal point passed to the writer.
    case TTabAlignment::Decimal: return QTextOption::DelimiterTab;
    case TTabAlignment::Left: break;
    }
    return QTextOption::LeftTab;
}

// Writes the stories of a document at a cursor, as a word processor lays them out.
class TStoryWriter
{
public:
    TStoryWriter(QTextDocument& ADocument, qreal APixelsPerTwip, QChar ADecimalPoint)
        : FDocument(ADocument), FPixelsPerTwip(APixelsPerTwip), FDecimalPoint(ADecimalPoint)
    {
    }

    // Writes AStory at ACursor, which stands in an empty block.
    void WriteStory(QTextCursor& ACursor, const TStory& AStory)
    {
        // A story starts in the cursor's empty block, so the first paragraph reuses that block
        // instead of inserting a new one. After a table the cursor again sits in a fresh block.
        bool InFreshBlock = true;
        for (const TBlock& Block : AStory) {
            if (Block.Table) {
                WriteTable(ACursor, *Block.Table);
                InFreshBlock = true;
            } else {
                WriteParagraph(ACursor, Block.Paragraph, std::exchange(InFreshBlock, false));
            }
        }
    }

    // The notes of the stories written follow them, each opening with its number.
    void WriteNotes(QTextCursor& ACursor)
    {
        // Takes the collected notes and empties FNotes, so a second call writes nothing.
        const std::vector<const std::vector<richtext::TParagraph>*> Notes = std::exchange(FNotes, {});
        for (size_t Index = 0; Index < Notes.size(); ++Index) {
            for (size_t P = 0; P < Notes[Index]->size(); ++P) {
                const richtext::TParagraph& Source = (*Notes[Index])[P];
                // Only a note's first paragraph gets its number. The number is superscript in the
                // format of the first run, or the default format when there are no runs; the third
                // footnote, for example, opens with a superscript "3".
                TParagraph Paragraph{.Format = ParaFormatOf(Source.Format), .Runs = {}, .EndsSection = false};
                if (P == 0) {
                    richtext::TCharFormat Mark = Source.Runs.empty() ? richtext::TCharFormat{} : Source.Runs.front().Format;
                    Mark.VerticalPosition = richtext::TVerticalPosition::Superscript;
                    Paragraph.Runs.push_back(TRun{.Kind = TRun::TKind::Text, .Text = std::to_string(Index + 1), .Format = Mark, .Picture = std::nullopt, .Note = {}});
                }
                Paragraph.Runs.insert(Paragraph.Runs.end(), Source.Runs.begin(), Source.Runs.end());
                // Each note paragraph becomes a new block after the story's last one.
                WriteParagraph(ACursor, Paragraph, false);
            }
        }
    }

private:
    // Converts twips to layout pixels with the writer's single scale. For example, at 96/1440
    // pixels per twip, 1440 twips become 96 pixels.
    qreal Pixels(int ATwips) const { return ATwips * FPixelsPerTwip; }

    QTextBlockFormat BlockFormatOf(const TParaFormat& AFormat) const
    {
        QTextBlockFormat Format;
        Format.setAlignment(AlignmentOf(AFormat.Base.Alignment));
        Format.setLeftMargin(Pixels(AFormat.Base.LeftIndentTwips));
        Format.setRightMargin(Pixels(AFormat.Base.RightIndentTwips));
        Format.setTextIndent(Pixels(AFormat.Base.FirstLineIndentTwips));
        Format.setTopMargin(Pixels(AFormat.Base.SpaceBeforeTwips));
        Format.setBottomMargin(Pixels(AFormat.Base.SpaceAfterTwips));
        QList<QTextOption::Tab> Tabs;
        // Tab positions use the same scale, and FDecimalPoint is the delimiter that delimiter tabs
        // use.
        for (const TTabStop& Stop : AFormat.TabStops)
            Tabs << QTextOption::Tab(Pixels(Stop.PositionTwips), TabTypeOf(Stop.Alignment), FDecimalPoint);
        Format.setTabPositions(Tabs);
        return Format;
    }

    void WriteParagraph(QTextCursor& ACursor, const TParagraph& AParagraph, bool AInFreshBlock)
    {
        if (AInFreshBlock)
            ACursor.setBlockFormat(BlockFormatOf(AParagraph.Format));
        else
            ACursor.insertBlock(BlockFormatOf(AParagraph.Format));
        for (const TRun& Run : AParagraph.Runs) {
            // Every run is written without shaping, as is the default font set in WriteOne.
            QTextCharFormat Format = richtext::TextCharFormat(Run.Format);
            // Ligatures would leave their letters out of a PDF's text.
            Format.setFontStyleStrategy(QFont::PreferNoShaping);
            switch (Run.Kind) {
            case TRun::TKind::Text: ACursor.insertText(QString::fromStdString(Run.Text), Format); break;
            case TRun::TKind::Tab: ACursor.insertText(QStringLiteral("\t"), Format); break;
            case TRun::TKind::LineBreak: ACursor.insertText(QString(QChar::LineSeparator), Format); break;
            case TRun::TKind::Picture:
                // A picture run that has no picture data writes nothing.
                if (Run.Picture)
                    WritePicture(ACursor, *Run.Picture);
                break;
            case TRun::TKind::Footnote:
                // Stores a pointer into the source document, so the source must stay alive until
                // WriteNotes runs. Notes inside table cells share this counter, so the reference
                // number is the count so far across the whole story.
                FNotes.push_back(&Run.Note);
                Format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                ACursor.insertText(QString::number(FNotes.size()), Format);
                break;
            }
        }
    }

    void WritePicture(QTextCursor& ACursor, const richtext::TPicture& APicture)
    {
        // Metafiles are drawn for the paper, and shown at the layout's size.
        const QImage Image = richtext::PictureImage(APicture, MetafileDpi / TwipsPerInch);
        if (Image.isNull())
            return;
        // Each picture gets a unique resource name from the counter, such as document-picture:1,
        // so pictures never replace one another.
        const QUrl Name(QStringLiteral("document-picture:%1").arg(++FPictureCount));
        FDocument.addResource(QTextDocument::ImageResource, Name, Image);
        QTextImageFormat ImageFormat;
        ImageFormat.setName(Name.toString());
        // An explicit size in twips wins. A metafile without a size is scaled back from 300 dpi: a
        // 600-pixel width means 2 inches, or 2880 twips. Any other image keeps its natural size.
        if (APicture.WidthTwips > 0 && APicture.HeightTwips > 0) {
            ImageFormat.setWidth(Pixels(APicture.WidthTwips));
            ImageFormat.setHeight(Pixels(APicture.HeightTwips));
        } else if (APicture.IsMetafile()) {
            ImageFormat.setWidth(Image.width() * FPixelsPerTwip * TwipsPerInch / MetafileDpi);
            ImageFormat.setHeight(Image.height() * FPixelsPerTwip * TwipsPerInch / MetafileDpi);
        }
        ACursor.insertImage(ImageFormat);
    }

    void WriteTable(QTextCursor& ACursor, const TTable& ATable)
    {
        const int Columns = int(ATable.ColumnWidths.size());
        // A table with no rows or no columns is skipped, and the cursor stays where it is.
        if (ATable.Rows.empty() || Columns == 0)
            return;
        QList<QTextLength> Widths;
        for (int Width : ATable.ColumnWidths)
            Widths << QTextLength(QTextLength::FixedLength, Pixels(Width));
        QTextTableFormat Format;
        Format.setBorderCollapse(true);
        // Grid borders are 10 twips wide, but never thinner than one pixel. Without a grid, no
        // border is drawn.
        Format.setBorder(ATable.GridBorders ? std::max(1.0, Pixels(10)) : 0);
        Format.setBorderBrush(QColor(Qt::black));
        Format.setBorderStyle(ATable.GridBorders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        Format.setCellSpacing(0);
        Format.setCellPadding(Pixels(ATable.CellMargin));
        // A negative indent is clamped to zero.
        Format.setLeftMargin(std::max(0.0, Pixels(ATable.IndentTwips)));
        Format.setColumnWidthConstraints(Widths);
        QTextTable* Table = ACursor.insertTable(int(ATable.Rows.size()), Columns, Format);
        for (int Row = 0; Row < int(ATable.Rows.size()); ++Row)
            for (int Column = 0; Column < Columns && Column < int(ATable.Rows[size_t(Row)].size()); ++Column) {
                QTextCursor Cell = Table->cellAt(Row, Column).firstCursorPosition();
                WriteStory(Cell, ATable.Rows[size_t(Row)][size_t(Column)].Blocks);
            }
        // On in the block that follows the table.
        ACursor.setPosition(Table->lastPosition() + 1);
    }

    QTextDocument& FDocument;
    const qreal FPixelsPerTwip;
    const QChar FDecimalPoint;
    int FPictureCount = 0;
    std::vector<const std::vector<richtext::TParagraph>*> FNotes; // of the story being written
};

void WriteOne(const TStory& AStory, qreal APixelsPerTwip, QChar ADecimalPoint, QTextDocument& ADocument)
{
    // Clearing first lets the same QTextDocument be rewritten on every show.
    ADocument.clear();
    ADocument.setDocumentMargin(0);
    // Word's body text where a run names no font.
    QFont Font(QStringLiteral("Calibri"));
    Font.setPointSizeF(11);
    Font.setStyleStrategy(QFont::PreferNoShaping);
    ADocument.setDefaultFont(Font);
    QTextCursor Cursor(&ADocument);
    // A new writer per document, so picture names and note numbers restart in each document.
    TStoryWriter Writer(ADocument, APixelsPerTwip, ADecimalPoint);
    Writer.WriteStory(Cursor, AStory);
    Writer.WriteNotes(Cursor);
}

} // namespace

void WriteTextDocuments(const TWordDocument& ASource, qreal APixelsPerTwip, QChar ADecimalPoint,
                        TTextDocuments& ATarget)
{
    // Body and header go to separate documents, each with its own notes. ATarget's Body and Header
    // must both point to documents.
    WriteOne(ASource.Body(), APixelsPerTwip, ADecimalPoint, *ATarget.Body);
    WriteOne(ASource.Header(), APixelsPerTwip, ADecimalPoint, *ATarget.Header);
}

namespace {

TEngineOptions WithShowModel(TEngineOptions AOptions, std::function<void(const TWordDocument&)> AShow)
{
    AOptions.ShowModel = std::move(AShow);
    return AOptions;
}

} // namespace

// Replaces any ShowModel in AOptions with a callback that captures this. Each show emplaces a new
// FDocuments and writes the model into it.
TTextDocumentServer::TTextDocumentServer(TEngineOptions AOptions, qreal APixelsPerTwip, QChar ADecimalPoint)
    : FServer(WithShowModel(std::move(AOptions), [this, APixelsPerTwip, ADecimalPoint](const TWordDocument& ADocument) {
        FDocuments.emplace();
        WriteTextDocuments(ADocument, APixelsPerTwip, ADecimalPoint, *FDocuments);
    }))
{
}

// Both requests go straight to the inner server.
TDispatchPtr TTextDocumentServer::CreateOleObject(const std::string& AProgID)
{
    return FServer.CreateOleObject(AProgID);
}

TDispatchPtr TTextDocumentServer::GetActiveOleObject(const std::string& AProgID)
{
    return FServer.GetActiveOleObject(AProgID);
}

} // namespace word
