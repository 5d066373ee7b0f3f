#include "richtext/MetafileImage.h"

#include <QByteArray>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace richtext {

namespace {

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
