/*
 * Prints the action plan through the word-document engine onto any paged device. A PDF is one such
 * device, written in memory. The engine builds a header and a body document, and receives the
 * chart as a PNG picture sized in twips. The layout is then done in screen units. On each page the
 * painter draws the header and then the matching slice of the body.
 */
#include "exports/ActionPlanPrint.h"

#include "core/Errors.h"
#include "graph/RadarChart.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"
#include "word/ActionPlanDocument.h"
#include "word/TextDocumentEngine.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

namespace {

constexpr int TwipsPerInch = 1440;
// The chart's pixels per inch on paper, and its height against the width it is printed at.
constexpr int ChartDpi = 300;
constexpr double ChartAspect = 0.62;
// The page header's distance from the top edge, as a word processor places it.
constexpr int HeaderDistanceTwips = 708;

// Example: 210 mm is 210 / 25.4 × 1440 = 11905.5 twips, rounded to 11906.
int Twips(double AMillimetres)
{
    return int(std::lround(AMillimetres / 25.4 * TwipsPerInch));
}

word::TPageSetup PageSetupOf(const QPageSize& APageSize)
{
    const QSizeF Size = APageSize.size(QPageSize::Millimeter);
    // The paper's size comes from the device, but the margins are always those of
    // word::TPageSetup::A4.
    return {Twips(Size.width()), Twips(Size.height()), word::TPageSetup::A4().MarginTwips};
}

// The chart as it is printed across AWidthTwips, drawn for the paper's resolution.
richtext::TPicture ChartPicture(const TActionPlanPrintInputs& AInputs, int AWidthTwips)
{
    // Example: 9000 twips wide gives 5580 twips high and an image of 9000 × 300 / 1440 = 1875 by
    // 1162 pixels (integer division).
    const int HeightTwips = int(AWidthTwips * ChartAspect);
    QImage Image(AWidthTwips * ChartDpi / TwipsPerInch, HeightTwips * ChartDpi / TwipsPerInch, QImage::Format_RGB32);
    // 300 / 0.0254 = 11811 dots per metre, so the image states its 300 dpi and the chart's point
    // sizes scale with it.
    const int DotsPerMeter = int(std::lround(ChartDpi / 0.0254));
    Image.setDotsPerMeterX(DotsPerMeter);
    Image.setDotsPerMeterY(DotsPerMeter);
    DrawRadarChart({.QOVAObject = AInputs.QOVAObject, .Results = AInputs.Results,
                    .CheckedGraphItems = AInputs.CheckedGraphItems, .ShowNumbers = AInputs.ShowNumbers},
                   Image);
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    richtext::TPicture Picture;
    Picture.Data.assign(Bytes.begin(), Bytes.end());
    Picture.WidthTwips = AWidthTwips;
    Picture.HeightTwips = HeightTwips;
    return Picture;
}

} // namespace

QPageSize::PageSizeId PaperFor(const QLocale& ALocale)
{
    switch (ALocale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

void PrintActionPlan(const TActionPlanPrintInputs& AInputs, QPagedPaintDevice& ADevice)
{
    const QPageLayout Layout = ADevice.pageLayout();
    const word::TPageSetup Page = PageSetupOf(Layout.pageSize());
    // The text is laid out in the screen's units, as on the screen, and the painter scales
    // them to the device's.
    const QScreen* Screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 is assumed. At 96, one twip is 1/15 of a layout unit, and a 300
    // dpi device gives a painter scale of 300 / 96 = 3.125.
    const qreal LayoutDpi = Screen ? qRound(Screen->logicalDotsPerInchY()) : 96;
    const qreal PixelsPerTwip = LayoutDpi / TwipsPerInch;
    const qreal Scale = ADevice.logicalDpiY() / LayoutDpi;

    word::TEngineOptions Options;
    Options.Page = Page;
    Options.LoadRichText = AInputs.LoadRichText;
    // The engine asks for the chart through this callback instead of the clipboard. It captures
    // AInputs and Page by reference, which stay alive for the whole CreateActionPlan call.
    Options.ClipboardPicture = [&] { return std::optional(ChartPicture(AInputs, Page.TextWidth())); };
    word::TTextDocumentServer Server(Options, PixelsPerTwip, AInputs.Locale.decimalPoint().front());
    word::CreateActionPlan(Server, {.QOVAObject = AInputs.QOVAObject,
                                    .Results = AInputs.Results,
                                    .DecimalSeparator = AInputs.Locale.decimalPoint().front(),
                                    .CopyChartToClipboard = {},
                                    .ChartDone = {},
                                    .BringToFront = {},
                                    .AnnounceWordProcessor = false});
    // This check comes before a QPainter is opened on the device, so a failed plan draws nothing.
    if (!Server.Documents())
        throw EError(QStringLiteral("The action plan was not finished."));
    const word::TTextDocuments& Documents = *Server.Documents();

    // Lengths from here on are layout units from the paper's top left corner.
    const QRectF Paper(QPointF(0, 0), Layout.fullRectPoints().size() * (LayoutDpi / 72.0));
    const qreal Margin = Page.MarginTwips * PixelsPerTwip;
    const QRectF Body = Paper.adjusted(Margin, Margin, -Margin, -Margin);
    Documents.Header->setTextWidth(Body.width());
    Documents.Body->setPageSize(Body.size());
    // The painter starts at the page's printable corner, not at the paper's.
    const QPointF Origin = Layout.paintRectPixels(ADevice.logicalDpiY()).topLeft();

    QPainter Painter(&ADevice);
    // Moves the paper's corner to the painter's origin, then switches to layout units.
    Painter.translate(-Origin);
    Painter.scale(Scale, Scale);
    const int Pages = Documents.Body->pageCount();
    for (int P = 0; P < Pages; ++P) {
        if (P > 0)
            ADevice.newPage();
        Painter.save();
        // The header sits 708 twips from the top edge: 47.2 layout units at 96 dpi, independent of
        // the top margin.
        Painter.translate(Body.left(), HeaderDistanceTwips * PixelsPerTwip);
        Documents.Header->drawContents(&Painter);
        Painter.restore();

        Painter.save();
        // Shifting up by P body heights brings page P's slice of the one long body document into
        // the body rectangle. The clip keeps the neighbouring slices off the page.
        Painter.translate(Body.left(), Body.top() - P * Body.height());
        QAbstractTextDocumentLayout::PaintContext Context;
        Context.clip = QRectF(0, P * Body.height(), Body.width(), Body.height());
        Painter.setClipRect(Context.clip);
        Documents.Body->documentLayout()->draw(&Painter, Context);
        Painter.restore();
    }
}

QByteArray ActionPlanPdf(const TActionPlanPrintInputs& AInputs)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only inside this block, so it is finished before Bytes is returned.
        QPdfWriter Writer(&Buffer);
        // Zero margins make the printable corner the paper's corner, so the Origin in
        // PrintActionPlan is (0, 0).
        Writer.setPageLayout(QPageLayout(QPageSize(PaperFor(AInputs.Locale)), QPageLayout::Portrait, QMarginsF()));
        // The PDF's resolution is set to the chart's 300 dpi, so the device's logical dpi is 300
        // when PrintActionPlan scales from layout units.
        Writer.setResolution(ChartDpi);
        Writer.setTitle(AInputs.QOVAObject.WordActionplan);
        Writer.setCreator(AInputs.QOVAObject.Title);
        PrintActionPlan(AInputs, Writer);
    }
    return Bytes;
}
