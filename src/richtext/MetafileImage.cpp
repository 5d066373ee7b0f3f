#include "richtext/MetafileImage.h"

#include <QByteArray>
#include <QPainter>
#include <QRect>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace richtext {

namespace {

// Where a WMF's picture lies in libwmf's device units: the window that a file in a scalable
// mapping sets, which libwmf maps onto the viewport (a square of 1024 units unless the file
// gives one). Without one, the drawing's own bounds frame it.
std::optional<wmfD_Rect> WmfFrame(const std::vector<std::uint8_t>& AData)
{
    // Little-endian words; none past the end.
    const auto Word = [&AData](std::size_t AOffset) -> std::optional<std::int16_t> {
        if (AOffset + 2 > AData.size())
            return std::nullopt;
        return static_cast<std::int16_t>(AData[AOffset] | (AData[AOffset + 1] << 8));
    };
    const auto Unsigned = [&Word](std::size_t AOffset) { return static_cast<std::uint16_t>(Word(AOffset).value_or(0)); };
    constexpr std::size_t PlaceableSize = 22;
    const bool Placeable = AData.size() >= PlaceableSize && AData[0] == 0xD7 && AData[1] == 0xCD && AData[2] == 0xC6
        && AData[3] == 0x9A;
    const std::size_t Header = Placeable ? PlaceableSize : 0;
    const std::optional<std::int16_t> HeaderWords = Word(Header + 2);
    if (!HeaderWords || *HeaderWords < 9)
        return std::nullopt;

    // The first mapping the file sets: its prologue, not a part drawn in a mapping of its own.
    std::optional<int> MapMode;
    std::optional<QPoint> ViewportOrigin;
    std::optional<QPoint> ViewportExtent;
    bool WindowExtent = false;
    for (std::size_t Offset = Header + std::size_t(*HeaderWords) * 2; Offset + 6 <= AData.size();) {
        const std::uint32_t Words = Unsigned(Offset) | (std::uint32_t(Unsigned(Offset + 2)) << 16);
        const std::uint16_t Function = Unsigned(Offset + 4);
        if (Words < 3 || Function == 0 || Words > (AData.size() - Offset) / 2)
            break;
        const auto Point = [&]() -> std::optional<QPoint> { // stored y first
            const std::optional<std::int16_t> Y = Word(Offset + 6);
            const std::optional<std::int16_t> X = Word(Offset + 8);
            return X && Y && Words >= 5 ? std::optional<QPoint>(QPoint(*X, *Y)) : std::nullopt;
        };
        switch (Function) {
        case 0x0103: // SetMapMode
            if (!MapMode && Words >= 4)
                MapMode = *Word(Offset + 6);
            break;
        case 0x020C: WindowExtent = WindowExtent || Point().has_value(); break; // SetWindowExt
        case 0x020D: if (!ViewportOrigin) ViewportOrigin = Point(); break;      // SetViewportOrg
        case 0x020E: if (!ViewportExtent) ViewportExtent = Point(); break;      // SetViewportExt
        default: break;
        }
        Offset += std::size_t(Words) * 2;
    }

    constexpr int MM_ISOTROPIC = 7;
    constexpr int MM_ANISOTROPIC = 8;
    constexpr int DefaultViewport = 1024;
    if ((MapMode == MM_ISOTROPIC || MapMode == MM_ANISOTROPIC) && WindowExtent) {
        const QPoint Origin = ViewportOrigin.value_or(QPoint(0, 0));
        const QPoint Extent = ViewportExtent.value_or(QPoint(DefaultViewport, DefaultViewport));
        const QRect Viewport = QRect(Origin, QSize(Extent.x(), Extent.y())).normalized();
        if (!Viewport.isEmpty())
            return wmfD_Rect{{float(Viewport.left()), float(Viewport.top())},
                             {float(Viewport.left() + Viewport.width()), float(Viewport.top() + Viewport.height())}};
    }
    return std::nullopt;
}

std::optional<QByteArray> WmfSvg(const std::vector<std::uint8_t>& AData)
{
    wmfAPI_Options Options{};
    Options.function = wmf_svg_function;
    wmfAPI* Api = nullptr;
    // Quiet: a broken picture is shown as such, not reported on the terminal.
    if (wmf_api_create(&Api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG, &Options)
        != wmf_E_None) {
        if (Api)
            wmf_api_destroy(Api);
        return std::nullopt;
    }
    const std::unique_ptr<wmfAPI, decltype(&wmf_api_destroy)> Guard(Api, wmf_api_destroy);
    // libwmf reads the buffer and never writes it.
    auto* Data = const_cast<unsigned char*>(AData.data());
    wmfD_Rect Box{};
    if (wmf_mem_open(Api, Data, static_cast<long>(AData.size())) != wmf_E_None || wmf_scan(Api, 0, &Box) != wmf_E_None)
        return std::nullopt;
    // The frame the file gives, so that a drawing filling only part of it is not stretched.
    if (const std::optional<wmfD_Rect> Frame = WmfFrame(AData))
        Box = *Frame;
    wmf_svg_t* Device = WMF_SVG_GetData(Api);
    Device->out = wmf_stream_create(Api, nullptr); // into memory
    Device->bbox = Box;
    // Bitmaps inline, never as files beside the program.
    Device->flags |= WMF_SVG_INLINE_IMAGES;
    unsigned int Width = 0;
    unsigned int Height = 0;
    wmf_display_size(Api, &Width, &Height, 96, 96);
    Device->width = Width;
    Device->height = Height;
    const wmf_error_t Played = wmf_play(Api, 0, &Box);
    char* Svg = nullptr;
    unsigned long Length = 0;
    wmf_stream_destroy(Api, Device->out, &Svg, &Length); // the text stays libwmf's
    if (Played != wmf_E_None || !Svg || Width == 0 || Height == 0)
        return std::nullopt;
    // libwmf gives a bitmap both the rectangle it fills and a transform to that rectangle, which
    // together put it far off the picture; the rectangle alone is right.
    static const QRegularExpression ImageTransform(QStringLiteral(R"((<image\b[^>]*?)\s+transform="[^"]*")"));
    return QString::fromUtf8(Svg, static_cast<qsizetype>(Length)).replace(ImageTransform, QStringLiteral("\\1")).toUtf8();
}

std::optional<QByteArray> EmfSvg(const std::vector<std::uint8_t>& AData)
{
    char NoNamespace[] = "";
    generatorOptions Options{};
    Options.nameSpace = NoNamespace;
    Options.svgDelimiter = true;
    // Word's EMF+ files carry plain EMF records too, which the library draws more fully.
    Options.emfplus = false;
    char* Svg = nullptr;
    size_t Length = 0;
    // The library reads the buffer and never writes it.
    auto* Data = reinterpret_cast<char*>(const_cast<std::uint8_t*>(AData.data()));
    const int Done = emf2svg(Data, AData.size(), &Svg, &Length, &Options);
    const std::unique_ptr<char, decltype(&std::free)> Guard(Svg, std::free);
    if (Done != 1 || !Svg)
        return std::nullopt;
    return QByteArray(Svg, static_cast<qsizetype>(Length));
}

QImage SvgImage(const QByteArray& ASvg, QSize ASize)
{
    QSvgRenderer Renderer(ASvg);
    if (!Renderer.isValid() || Renderer.defaultSize().isEmpty())
        return {};
    QImage Image(ASize, QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
        return {};
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Renderer.render(&Painter, QRectF(QPointF(0, 0), ASize));
    return Image;
}

} // namespace

QImage MetafileImage(TPicture::TFormat AFormat, const std::vector<std::uint8_t>& AData, QSize ASize)
{
    if (ASize.isEmpty() || AData.empty())
        return {};
    std::optional<QByteArray> Svg;
    switch (AFormat) {
    case TPicture::TFormat::Wmf: Svg = WmfSvg(AData); break;
    case TPicture::TFormat::Emf: Svg = EmfSvg(AData); break;
    case TPicture::TFormat::Png:
    case TPicture::TFormat::Jpeg: break;
    }
    return Svg ? SvgImage(*Svg, ASize) : QImage();
}

} // namespace richtext
