#include "richtext/PictureImage.h"

#include "richtext/MetafileImage.h"

#include <QPainter>

#include <algorithm>

namespace richtext {

namespace {

// A picture of no given size takes the size word processors give a new one.
constexpr int DefaultTwips = 1440;
// The longest side drawn, so a hostile frame size cannot exhaust memory; the text document
// still shows the picture at its frame's size.
constexpr int MaxPixels = 4096;

QSize DrawnSize(const TPicture& APicture, qreal APixelsPerTwip)
{
    const int Width = APicture.WidthTwips > 0 ? APicture.WidthTwips : DefaultTwips;
    const int Height = APicture.HeightTwips > 0 ? APicture.HeightTwips : DefaultTwips;
    const QSizeF Size(Width * APixelsPerTwip, Height * APixelsPerTwip);
    const QSizeF Bounded = Size.width() > MaxPixels || Size.height() > MaxPixels
        ? Size.scaled(MaxPixels, MaxPixels, Qt::KeepAspectRatio)
        : Size;
    return Bounded.toSize().expandedTo(QSize(8, 8));
}

QImage Placeholder(QSize ASize)
{
    QImage Image(ASize, QImage::Format_RGB32);
    Image.fill(QColor(240, 240, 240));
    QPainter Painter(&Image);
    Painter.setPen(QColor(Qt::gray));
    Painter.drawRect(Image.rect().adjusted(0, 0, -1, -1));
    Painter.drawLine(Image.rect().topLeft(), Image.rect().bottomRight());
    Painter.drawLine(Image.rect().bottomLeft(), Image.rect().topRight());
    return Image;
}

} // namespace

QImage PictureImage(const TPicture& APicture, qreal APixelsPerTwip)
{
    const auto* Data = reinterpret_cast<const uchar*>(APicture.Data.data());
    const int Size = static_cast<int>(APicture.Data.size());
    switch (APicture.Format) {
    case TPicture::TFormat::Png: return QImage::fromData(Data, Size, "PNG");
    case TPicture::TFormat::Jpeg: return QImage::fromData(Data, Size, "JPEG");
    case TPicture::TFormat::Wmf:
    case TPicture::TFormat::Emf: break;
    }
    const QSize Drawn = DrawnSize(APicture, APixelsPerTwip);
    const QImage Image = MetafileImage(APicture.Format, APicture.Data, Drawn);
    return Image.isNull() ? Placeholder(Drawn) : Image;
}

} // namespace richtext
