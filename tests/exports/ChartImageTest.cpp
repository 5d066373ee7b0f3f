/*
 * Renders the radar chart of three domains, four items each, through ChartPng and ChartSvg, and
 * checks that the picture has the requested size and that each domain's sector carries its colour.
 * The SVG is also parsed with pugixml and drawn back with QSvgRenderer onto black, so the same
 * sector probe applies to both formats. No graph item is checked, so no result line crosses the
 * probed points.
 */
#include "exports/ChartImage.h"

#include "core/QColorConversion.h"
#include "results/ResultFileUnit.h"
#include "support/TempHome.h"
#include "template/ReadInputTemplate.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <pugixml.hpp>

namespace {

// Strong, distinct colours, one per domain in order; Expected lists them as QColor.
const TColor DomainColors[] = {RGBToTColor(240, 60, 60), RGBToTColor(60, 200, 60), RGBToTColor(70, 70, 230)};
constexpr int ItemsPerDomain = 4;

class ChartImageTest : public ::testing::Test
{
protected:
    ChartImageTest()
    {
        for (TColor Color : DomainColors) {
            TDomain* Domain = Template.DomainList.Add(std::make_unique<TDomain>(Template.DomainList.Count()));
            Domain->Title = QStringLiteral("Domain %1").arg(Domain->DomainNr);
            Domain->Color = Color;
            for (int K = 0; K < ItemsPerDomain; ++K)
                Domain->DomainItemList.Add(std::make_unique<TDomainItem>(K));
        }
    }

    TRadarChartInput Input() const { return {.QOVAObject = Template, .Results = Results, .CheckedGraphItems = {}}; }

    // The colour inside each domain's sector: between its first two spokes, between the two
    // outer rings, where no line or number is drawn.
    static std::vector<QColor> SectorColors(const QImage& AImage)
    {
        // R serves as both radius and centre coordinate: 800 x 600 gives (600 - 20) / 2 = 290 and
        // a centre at (290, 290); N is 12 spokes, so domain 1's probe lies 4.5 / 12 of a turn
        // round, at 135 degrees.
        const int R = (std::min(AImage.width(), AImage.height()) - 20) / 2;
        const int N = ItemsPerDomain * int(std::size(DomainColors));
        std::vector<QColor> Colors;
        for (int D = 0; D < int(std::size(DomainColors)); ++D) {
            const double Theta = (D * ItemsPerDomain + 0.5) / N * 2 * std::numbers::pi;
            const double Radius = 0.875 * R;
            Colors.push_back(AImage.pixelColor(R + int(std::lround(std::sin(Theta) * Radius)),
                                               R - int(std::lround(std::cos(Theta) * Radius))));
        }
        return Colors;
    }

    static std::vector<QColor> Expected()
    {
        std::vector<QColor> Colors;
        for (TColor Color : DomainColors)
            Colors.push_back(ColorToQColor(Color));
        return Colors;
    }

    TTempHome Home;
    TQOVAObject Template;
    TResultFileController Results{10, Home.ConfigFilename()};
};

TEST_F(ChartImageTest, PngHasTheChosenSizeAndTheSectorColours)
{
    // One wide and one tall size; the probe takes its geometry from the shorter side.
    for (const QSize& Size : {DefaultChartImageSize, QSize(800, 600), QSize(640, 1000)}) {
        QImage Image;
        ASSERT_TRUE(Image.loadFromData(ChartPng(Input(), Size), "PNG"));
        EXPECT_EQ(Image.size(), Size);
        EXPECT_EQ(SectorColors(Image), Expected()) << Size.width() << "x" << Size.height();
    }
}

TEST_F(ChartImageTest, SvgIsWellFormedAndRendersTheSectorColours)
{
    const QByteArray Svg = ChartSvg(Input(), QSize(1200, 900), QStringLiteral("Chart"));
    pugi::xml_document Document;
    const pugi::xml_parse_result Parsed = Document.load_buffer(Svg.constData(), size_t(Svg.size()));
    ASSERT_TRUE(Parsed) << Parsed.description() << " at " << Parsed.offset;
    EXPECT_STREQ(Document.document_element().name(), "svg");

    QSvgRenderer Renderer(Svg);
    ASSERT_TRUE(Renderer.isValid());
    EXPECT_EQ(Renderer.viewBox(), QRect(0, 0, 1200, 900));
    QImage Image(1200, 900, QImage::Format_RGB32);
    // A black ground shows any area the SVG leaves unpainted.
    Image.fill(Qt::black);
    QPainter Painter(&Image);
    Renderer.render(&Painter);
    Painter.end();
    EXPECT_EQ(SectorColors(Image), Expected());
}

} // namespace
