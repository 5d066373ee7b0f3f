#include "richtext/TextDocumentWriter.h"

#include "core/Errors.h"
#include "richtext/RtfReader.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace richtext {

namespace {

// Lengths in QTextDocument are pixels at the screen's logical resolution, the same one at which
// it turns point sizes into pixels.
qreal PixelsPerTwip()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return (Screen ? Screen->logicalDotsPerInchY() : 96.0) / 1440.0;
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
    void WriteParagraph(QTextCursor& ACursor, const TParagraph& AParagraph, bool AInFreshBlock);
    void WriteRun(QTextCursor& ACursor, const TRun& ARun);
    void WritePicture(QTextCursor& ACursor, const TPicture& APicture);
    void WriteTable(const TTable& ATable);

    QTextDocument& FDocument;
    QTextCursor FCursor;
    const qreal FPixelsPerTwip = PixelsPerTwip();
    int FPictureCount = 0;
};

void TWriter::Write(const TDocument& ASource)
{
    FDocument.clear();
    FCursor = QTextCursor(&FDocument);
    // The empty document already holds a block, and so does the end of a table.
    bool InFreshBlock = true;
    for (const TBlock& Block : ASource.Blocks) {
        if (const auto* Paragraph = std::get_if<TParagraph>(&Block)) {
            WriteParagraph(FCursor, *Paragraph, InFreshBlock);
            InFreshBlock = false;
        } else {
            WriteTable(std::get<TTable>(Block));
            InFreshBlock = true;
        }
    }
}

QTextBlockFormat TWriter::BlockFormatOf(const TParagraphFormat& AFormat) const
{
    QTextBlockFormat Format;
    Format.setAlignment(AlignmentOf(AFormat.Alignment));
    // Indents reaching into the page margin have nowhere to go on a page without margins.
    const qreal Left = std::max(0.0, Pixels(AFormat.LeftIndentTwips));
    const qreal FirstLine = std::max(-Left, Pixels(AFormat.FirstLineIndentTwips));
    Format.setLeftMargin(Left);
    Format.setRightMargin(std::max(0.0, Pixels(AFormat.RightIndentTwips)));
    Format.setTextIndent(FirstLine);
    Format.setTopMargin(Pixels(AFormat.SpaceBeforeTwips));
    Format.setBottomMargin(Pixels(AFormat.SpaceAfterTwips));
    // A hanging indent stops the first tab, so that a list's text lines up with its next lines.
    // Qt counts tab positions from where the first line starts.
    if (FirstLine < 0)
        Format.setTabPositions({QTextOption::Tab(-FirstLine, QTextOption::LeftTab)});
    return Format;
}

void TWriter::WriteParagraph(QTextCursor& ACursor, const TParagraph& AParagraph,
                             bool AInFreshBlock)
{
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
        ACursor.insertText(QString(QChar::LineSeparator), TextCharFormat(ARun.Format));
        return;
    case TRun::TKind::Picture:
        if (ARun.Picture)
            WritePicture(ACursor, *ARun.Picture);
        return;
    }
}

void TWriter::WritePicture(QTextCursor& ACursor, const TPicture& APicture)
{
    QImage Image;
    const auto* Data = reinterpret_cast<const uchar*>(APicture.Data.data());
    const char* Format = APicture.Format == TPicture::TFormat::Png ? "PNG" : "JPEG";
    if (!Image.loadFromData(Data, static_cast<int>(APicture.Data.size()), Format))
        return;
    const QUrl Name(QStringLiteral("richtext-picture:%1").arg(++FPictureCount));
    FDocument.addResource(QTextDocument::ImageResource, Name, Image);
    QTextImageFormat ImageFormat;
    ImageFormat.setName(Name.toString());
    if (APicture.WidthTwips > 0)
        ImageFormat.setWidth(Pixels(APicture.WidthTwips));
    if (APicture.HeightTwips > 0)
        ImageFormat.setHeight(Pixels(APicture.HeightTwips));
    ACursor.insertImage(ImageFormat);
}

void TWriter::WriteTable(const TTable& ATable)
{
    std::size_t Columns = 0;
    for (const TTableRow& Row : ATable.Rows)
        Columns = std::max(Columns, Row.Cells.size());
    if (Columns == 0)
        return;
    // A column takes the first width a row gives it.
    QList<QTextLength> Widths(static_cast<qsizetype>(Columns));
    for (std::size_t Column = 0; Column < Columns; ++Column)
        for (const TTableRow& Row : ATable.Rows)
            if (Column < Row.Cells.size() && Row.Cells[Column].WidthTwips > 0) {
                Widths[static_cast<qsizetype>(Column)] =
                    QTextLength(QTextLength::FixedLength, Pixels(Row.Cells[Column].WidthTwips));
                break;
            }
    QTextTableFormat Format;
    Format.setBorder(1);
    Format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    Format.setBorderBrush(QColor(Qt::gray));
    Format.setBorderCollapse(true);
    Format.setCellSpacing(0);
    Format.setCellPadding(4);
    Format.setColumnWidthConstraints(Widths);
    QTextTable* Table = FCursor.insertTable(static_cast<int>(ATable.Rows.size()),
                                            static_cast<int>(Columns), Format);
    for (std::size_t RowIndex = 0; RowIndex < ATable.Rows.size(); ++RowIndex) {
        const TTableRow& Row = ATable.Rows[RowIndex];
        for (std::size_t Column = 0; Column < Row.Cells.size(); ++Column) {
            QTextCursor Cell = Table->cellAt(static_cast<int>(RowIndex), static_cast<int>(Column))
                                   .firstCursorPosition();
            bool InFreshBlock = true;
            for (const TParagraph& Paragraph : Row.Cells[Column].Paragraphs)
                WriteParagraph(Cell, Paragraph, std::exchange(InFreshBlock, false));
        }
    }
    FCursor.movePosition(QTextCursor::End);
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
    return Format;
}

void WriteTextDocument(const TDocument& ASource, QTextDocument& ADocument)
{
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
