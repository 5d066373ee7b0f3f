/*
 * Draws radar charts with DrawRadarChart and checks exact pixels of the result. The fixture holds
 * a template of domains and items and a result controller; each test adds domains, checks phases,
 * picks the graph items in Selected, sets scores and line colours, and then calls Draw. On the 912
 * x 746 image the chart's radius and centre coordinate are both (746 - 20) / 2 = 363, and the
 * probes for rings, the outer bound, sectors, line offsets, unscored items, domain numbers and
 * legend swatches are computed from that. A last test draws the shipped English template and saves
 * it.
 */
#include "graph/RadarChart.h"

#include "core/QColorConversion.h"
#include "results/ResultFileUnit.h"
#include "support/RecordingMessages.h"
#include "support/TempHome.h"
#include "template/ReadInputTemplate.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <ostream>
#include <vector>

// Colours show as #rrggbb when a comparison fails.
static void PrintTo(const QColor& AColor, std::ostream* AOut)
{
    *AOut << AColor.name().toStdString();
}

namespace {

// Along spoke 0 the chart shows Gray where a ring crosses and Silver elsewhere, which the ring and
// centre checks rely on.
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Gray(0x80, 0x80, 0x80);
// Three line colours unlike the light sector colours, Gray and Silver, so a line pixel cannot be
// mistaken for anything else.
const TColor LineColors[] = {RGBToTColor(200, 0, 0), RGBToTColor(0, 150, 0), RGBToTColor(0, 0, 220)};

// A chart on a 912 x 746 image: D 726, r 363, centre (363, 363).
constexpr int R = 363;
// (746 - 20) / 2 = 363 is R; the extra width leaves room for the legend right of column 2R.
const QSize ChartSize(912, 746);

class RadarChartTest : public ::testing::Test
{
protected:
    // Runs once before any test of the suite, so every drawing measures its text in the same font.
    static void SetUpTestSuite()
    {
        // The chart's "MS Sans Serif" shows as its metric twin, as in the program.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    }

    void AddDomain(const QString& ATitle, TColor AColor, int AItems)
    {
        auto Domain = std::make_unique<TDomain>(Template.DomainList.Count());
        Domain->Title = ATitle;
        Domain->Color = AColor;
        for (int K = 0; K < AItems; ++K)
            Domain->DomainItemList.Add(std::make_unique<TDomainItem>(K));
        Template.DomainList.Add(std::move(Domain));
    }

    // Six light domains of four items: 24 spokes, 15 degrees apart.
    void AddSixDomains()
    {
        // Colours stay light and differ per domain: (230, 230 - 10 D, 200 + 5 D) runs from (230,
        // 230, 200) to (230, 180, 225).
        for (int D = 0; D < 6; ++D)
            AddDomain(QStringLiteral("Domain %1").arg(D + 1), RGBToTColor(230, 230 - 10 * D, 200 + 5 * D), 4);
    }

    // Checks exactly the first ACount phases, as the result controller counts them.
    void CheckPhases(int ACount)
    {
        // Every phase is set, so a phase checked by an earlier call is cleared.
        for (size_t I = 0; I < Results.PhaseArray().size(); ++I)
            Results.PhaseArray()[I].Checked = int(I) < ACount;
    }

    void ScoreAll(int AAssessment, int AScore)
    {
        for (int D = 0; D < Template.DomainList.Count(); ++D)
            for (int K = 0; K < Template.DomainList[D]->DomainItemList.Count(); ++K)
                Results.SetAnswer(D, K, AAssessment, AScore);
    }

    // Reads Selected and ShowNumbers at each call, so tests change them between draws.
    QImage Draw(const QSize& ASize = ChartSize)
    {
        return DrawRadarChart({.QOVAObject = Template, .Results = Results, .CheckedGraphItems = Selected,
                               .ShowNumbers = ShowNumbers},
                              ASize);
    }

    QColor Background() const { return ColorToQColor(Results.QOVAColor()); }

    TTempHome Home;
    TRecordingMessages Messages;
    TResultFileController Results{10, Home.ConfigFilename()};
    TQOVAObject Template;
    QList<int> Selected;
    bool ShowNumbers = true;
};

// The pixel at AAngle degrees clockwise from straight up, ARadius out from the centre.
QPoint Polar(double AAngle, double ARadius)
{
    // Image rows grow downwards, hence the minus: Polar(90, 145) is (508, 363), to the right of
    // the centre.
    const double Theta = AAngle / 180 * std::numbers::pi;
    return {R + int(std::lround(std::sin(Theta) * ARadius)), R - int(std::lround(std::cos(Theta) * ARadius))};
}

// ------------------------------------------------------------------------------------------
// Rings, measured down spoke 0 (straight up from the centre).

struct TRingCase {
    const char* Name;
    QSize Size;
    int MaxScore;
    std::vector<int> GrayRows;
    std::vector<int> SilverRows;
};

void PrintTo(const TRingCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class RingsTest : public RadarChartTest, public ::testing::WithParamInterface<TRingCase> {};

TEST_P(RingsTest, OneRingPerScoreLevelCrossesTheTopSpoke)
{
    const TRingCase& Case = GetParam();
    AddSixDomains();
    Template.MaxScore = Case.MaxScore;
    const QImage Image = Draw(Case.Size);
    // For the default size this is R; spoke 0 runs up this column from the centre to row 0.
    const int Centre = (std::min(Case.Size.width(), Case.Size.height()) - 20) / 2;
    for (int Y : Case.GrayRows)
        EXPECT_EQ(Image.pixelColor(Centre, Y), Gray) << "row " << Y;
    for (int Y : Case.SilverRows)
        EXPECT_EQ(Image.pixelColor(Centre, Y), Silver) << "row " << Y;
}

// Rows are the centre's coordinate minus a ring's radius, as 363 - 91 = 272, and Silver rows lie
// between rings or inside the first; with MaxScore 0 only the outer ring at row 0 remains and the
// four-level rows turn Silver.
INSTANTIATE_TEST_SUITE_P(Rings, RingsTest,
    ::testing::Values(
        // Radii round(363 k / 4): 91, 182, 272, 363.
        TRingCase{.Name = "FourLevels", .Size = ChartSize, .MaxScore = 4,
                  .GrayRows = {272, 181, 91, 0}, .SilverRows = {1, 90, 182, 271, 300}},
        // 365 / 2 = 182.5 goes to the even 182, so ring 1 crosses row 183, not 182.
        TRingCase{.Name = "HalvesToEven", .Size = QSize(750, 750), .MaxScore = 2,
                  .GrayRows = {183, 0}, .SilverRows = {182, 184}},
        TRingCase{.Name = "MaxScoreBelowOneIsOne", .Size = ChartSize, .MaxScore = 0,
                  .GrayRows = {0}, .SilverRows = {91, 181, 272}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(RadarChartTest, OuterRingBoundsTheChartSquare)
{
    AddSixDomains();
    const QImage Image = Draw();
    ASSERT_EQ(Image.size(), ChartSize);
    // The outer ring touches the square's four edge midpoints, at rows and columns 0 and 2R = 726.
    EXPECT_EQ(Image.pixelColor(R, 0), Gray);
    EXPECT_EQ(Image.pixelColor(0, R), Gray);
    EXPECT_EQ(Image.pixelColor(2 * R, R), Gray);
    EXPECT_EQ(Image.pixelColor(R, 2 * R), Gray);
    // One pixel past the ring, column 727 or row 727, is already background.
    EXPECT_EQ(Image.pixelColor(2 * R + 1, R), Background());
    EXPECT_EQ(Image.pixelColor(R, 2 * R + 1), Background());
    EXPECT_EQ(Image.pixelColor(R, R), Silver);
}

// ------------------------------------------------------------------------------------------

struct TBackgroundCase {
    const char* Name;
    std::vector<int> ItemsPerDomain;
};

void PrintTo(const TBackgroundCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class BackgroundOnlyTest : public RadarChartTest, public ::testing::WithParamInterface<TBackgroundCase> {};

TEST_P(BackgroundOnlyTest, FewerThanTwoItemsDrawNothingButTheBackground)
{
    for (int Items : GetParam().ItemsPerDomain)
        AddDomain(QStringLiteral("Lonely"), RGBToTColor(10, 20, 30), Items);
    // Scores, three checked phases and a selection are all set, so only the item count keeps lines
    // and sectors from showing.
    ScoreAll(0, 4);
    CheckPhases(3);
    Selected = {0, 1, 2};
    const QImage Image = Draw();
    ASSERT_EQ(Image.size(), ChartSize);
    int Drawn = 0;
    // Counts every pixel that differs from the background over the whole image, legend included.
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Drawn += Image.pixelColor(X, Y) != Background();
    EXPECT_EQ(Drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, BackgroundOnlyTest,
    ::testing::Values(TBackgroundCase{.Name = "NoDomains", .ItemsPerDomain = {}},
                      TBackgroundCase{.Name = "OneItem", .ItemsPerDomain = {1}},
                      TBackgroundCase{.Name = "OneItemAndAnEmptyDomain", .ItemsPerDomain = {0, 1}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(RadarChartTest, AnEmptySizeGivesAnEmptyPicture)
{
    AddSixDomains();
    EXPECT_TRUE(Draw(QSize(0, 300)).isNull());
}

// ------------------------------------------------------------------------------------------
// Sectors: each domain fills its items' share clockwise from its first spoke.

struct TSectorCase {
    const char* Name;
    std::vector<int> ItemsPerDomain;
    // (angle clockwise from up, domain whose colour is expected there)
    std::vector<std::pair<double, int>> Probes;
};

void PrintTo(const TSectorCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class SectorsTest : public RadarChartTest, public ::testing::WithParamInterface<TSectorCase> {};

TEST_P(SectorsTest, EachDomainFillsItsShare)
{
    const TColor Colors[] = {RGBToTColor(240, 200, 200), RGBToTColor(200, 240, 200), RGBToTColor(200, 200, 240)};
    int D = 0;
    for (int Items : GetParam().ItemsPerDomain)
        AddDomain(QStringLiteral("D"), Colors[D++], Items);
    const QImage Image = Draw();
    // No probe angle is a multiple of the spoke spacing, so a probe never sits on a spoke line.
    for (const auto& [Angle, Domain] : GetParam().Probes)
        EXPECT_EQ(Image.pixelColor(Polar(Angle, 145)), ColorToQColor(Colors[Domain])) << Angle << " degrees";
}

// With 24 spokes one item spans 15 degrees: 6 items fill 0 to 90, so 82 is domain 0 and 98 domain
// 1; with 12 spokes, 2, 4 and 6 items end at 60, 180 and 360 degrees.
INSTANTIATE_TEST_SUITE_P(Sectors, SectorsTest,
    ::testing::Values(
        TSectorCase{.Name = "QuarterThenRest", .ItemsPerDomain = {6, 18},
                    .Probes = {{52, 0}, {82, 0}, {98, 1}, {142, 1}, {232, 1}, {308, 1}, {352, 1}}},
        TSectorCase{.Name = "ThreeUnequal", .ItemsPerDomain = {2, 4, 6},
                    .Probes = {{50, 0}, {70, 1}, {170, 1}, {190, 2}, {350, 2}}},
        TSectorCase{.Name = "OneDomainFillsTheDisc", .ItemsPerDomain = {24},
                    .Probes = {{52, 0}, {142, 0}, {232, 0}, {308, 0}}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// ------------------------------------------------------------------------------------------
// Lines: every item scored 2 of 4, a common radius of 181.5.

struct TLineOffsetCase {
    const char* Name;
    QList<int> Selected;
    int CheckedPhases;
    // Per drawn line, its rounded radius on every spoke; nullopt where a later line covers it.
    std::vector<std::optional<int>> Radii;
};

void PrintTo(const TLineOffsetCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class LineOffsetsTest : public RadarChartTest, public ::testing::WithParamInterface<TLineOffsetCase> {};

TEST_P(LineOffsetsTest, EqualScoresSpreadTheLinesAlongEverySpoke)
{
    const TLineOffsetCase& Case = GetParam();
    AddSixDomains();
    CheckPhases(Case.CheckedPhases);
    Selected = Case.Selected;
    // Line J takes the J-th selected assessment and LineColors[J], so Radii[J] names the colour to
    // look for.
    for (int J = 0; J < Selected.count(); ++J) {
        ScoreAll(Selected[J], 2);
        Results.SetLineColor(Selected[J], LineColors[J]);
    }
    const QImage Image = Draw();
    for (size_t J = 0; J < Case.Radii.size(); ++J) {
        const QColor Line = ColorToQColor(LineColors[J]);
        if (!Case.Radii[J]) {
            // A covered line must not show anywhere on spoke 0 between row 0 and the centre.
            for (int Y = 0; Y < R; ++Y)
                EXPECT_NE(Image.pixelColor(R, Y), Line) << "line " << J << " shows at row " << Y;
            continue;
        }
        const int Radius = *Case.Radii[J];
        // The four probes lie on spokes 0, 6, 12 and 18: up, right, down and left.
        EXPECT_EQ(Image.pixelColor(R, R - Radius), Line) << "line " << J << " up";
        EXPECT_EQ(Image.pixelColor(R + Radius, R), Line) << "line " << J << " right";
        EXPECT_EQ(Image.pixelColor(R, R + Radius), Line) << "line " << J << " down";
        EXPECT_EQ(Image.pixelColor(R - Radius, R), Line) << "line " << J << " left";
        // Two pixels either side of the radius must not be the line, so it is at most 3 pixels
        // thick.
        EXPECT_NE(Image.pixelColor(R, R - Radius - 2), Line) << "line " << J << " is 3 pixels wide";
        EXPECT_NE(Image.pixelColor(R, R - Radius + 2), Line) << "line " << J << " is 3 pixels wide";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineOffsetsTest,
    ::testing::Values(
        // 177.5, 181.5 and 185.5 round to 178, 182 and 186.
        TLineOffsetCase{.Name = "ThreeInsideOnOutside", .Selected = {1, 4, 7}, .CheckedPhases = 3,
                        .Radii = {178, 182, 186}},
        TLineOffsetCase{.Name = "TwoFirstInside", .Selected = {1, 4}, .CheckedPhases = 2, .Radii = {178, 182}},
        // The inward step follows the results' count of checked assessments, not the rows.
        TLineOffsetCase{.Name = "TwoRowsThreeChecked", .Selected = {1, 4}, .CheckedPhases = 3,
                        .Radii = {std::nullopt, 182}},
        TLineOffsetCase{.Name = "OneRowTwoChecked", .Selected = {4}, .CheckedPhases = 2, .Radii = {178}},
        TLineOffsetCase{.Name = "OneRowOneChecked", .Selected = {4}, .CheckedPhases = 1, .Radii = {182}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// ------------------------------------------------------------------------------------------
// An unscored item pulls its line to the centre; item 6 of 24 lies on the spoke to the right.

struct TUnscoredCase {
    const char* Name;
    QList<int> Selected;
    int CheckedPhases;
    QPoint Vertex;
};

void PrintTo(const TUnscoredCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class UnscoredTest : public RadarChartTest, public ::testing::WithParamInterface<TUnscoredCase> {};

TEST_P(UnscoredTest, UnscoredItemIsDrawnAtTheCentre)
{
    const TUnscoredCase& Case = GetParam();
    AddSixDomains();
    CheckPhases(Case.CheckedPhases);
    Selected = Case.Selected;
    // Only the last selected assessment gets scores and a colour; item 2 of domain 1, spoke 4 + 2
    // = 6, is set back to 0.
    const int Last = Selected.last();
    ScoreAll(Last, 4);
    Results.SetAnswer(1, 2, Last, 0);
    Results.SetLineColor(Last, LineColors[2]);
    const QColor Line = ColorToQColor(LineColors[2]);

    const QImage Image = Draw();
    // Spoke 6 points right, at 90 degrees, so the vertex is the centre, or 4 pixels right of it
    // when three checked phases push the third line outwards.
    EXPECT_EQ(Image.pixelColor(Case.Vertex), Line);
    // Neither past the centre nor on the left: the items run clockwise.
    EXPECT_NE(Image.pixelColor(R - 4, R), Line);
    EXPECT_NE(Image.pixelColor(R + 150, R), Line);
}

INSTANTIATE_TEST_SUITE_P(Lines, UnscoredTest,
    ::testing::Values(TUnscoredCase{.Name = "OnItsOwn", .Selected = {5}, .CheckedPhases = 1, .Vertex = {R, R}},
                      TUnscoredCase{.Name = "InsideStaysAtTheCentre", .Selected = {5}, .CheckedPhases = 2,
                                    .Vertex = {R, R}},
                      TUnscoredCase{.Name = "OutsideSitsFourPixelsOut", .Selected = {3, 4, 5}, .CheckedPhases = 3,
                                    .Vertex = {R + 4, R}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(RadarChartTest, LineFollowsANewColourAtOnce)
{
    AddSixDomains();
    CheckPhases(1);
    Selected = {0};
    ScoreAll(0, 4);
    Results.SetLineColor(0, LineColors[0]);
    // Row 1 lies inside the 3-pixel line drawn at radius 363 on spoke 0, next to the ring at row
    // 0; the second draw must show the new colour with nothing else changed.
    EXPECT_EQ(Draw().pixelColor(R, 1), ColorToQColor(LineColors[0]));
    Results.SetLineColor(0, LineColors[2]);
    EXPECT_EQ(Draw().pixelColor(R, 1), ColorToQColor(LineColors[2]));
}

TEST_F(RadarChartTest, SelectionBeyondTheAssessmentsIsSkipped)
{
    AddSixDomains();
    CheckPhases(1);
    // -1 and 10 lie outside the results' assessments; the centre staying Silver shows that no line
    // reached it.
    Selected = {-1, 10};
    EXPECT_EQ(Draw().pixelColor(R, R), Silver);
}

// ------------------------------------------------------------------------------------------
// Domain numbers and legend.

// The bounding box of the dark (text) pixels inside AArea.
QRect Ink(const QImage& AImage, const QRect& AArea)
{
    // An empty QRect united with each dark pixel grows to their bounding box, and stays empty when
    // there is none; qGray below 64 counts as ink.
    QRect Box;
    for (int Y = AArea.top(); Y <= AArea.bottom(); ++Y)
        for (int X = AArea.left(); X <= AArea.right(); ++X)
            if (qGray(AImage.pixel(X, Y)) < 64)
                Box |= QRect(X, Y, 1, 1);
    return Box;
}

TEST_F(RadarChartTest, DomainNumberSitsRightOfItsPointOnTheInnerCircle)
{
    for (int D = 0; D < 4; ++D)
        AddDomain(QStringLiteral("Domain"), RGBToTColor(250, 240, 200), 6);
    // Domain 1 is centred on item 3 of 24, 45 degrees: rn = 347 and 347 sin 45 = 245.4, so
    // its point is (592, 102) around (rn, rn); the text starts half its width to the right.
    const QPoint Point(592, 102);
    QFont Font(QStringLiteral("MS Sans Serif"));
    Font.setPointSize(20);
    QImage Device(1, 1, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi, so the metrics give the pixel widths of the 20-point font at
    // that resolution.
    Device.setDotsPerMeterX(3780);
    Device.setDotsPerMeterY(3780);
    const QFontMetrics Metrics(Font, &Device);
    const int Left = Point.x() + Metrics.horizontalAdvance(QStringLiteral("1")) / 2;
    // A 120-pixel square starting 40 pixels up and left of the point, searched for the number's
    // ink.
    const QRect Around(Point - QPoint(40, 40), QSize(120, 120));

    const QRect Shown = Ink(Draw(), Around);
    ASSERT_FALSE(Shown.isEmpty());
    // The ink must start between half an advance and a full advance right of the point, and fit
    // within one line height below it.
    EXPECT_GE(Shown.left(), Left);
    EXPECT_LE(Shown.left(), Left + Metrics.horizontalAdvance(QStringLiteral("1")) / 2);
    EXPECT_GE(Shown.top(), Point.y());
    EXPECT_LE(Shown.bottom(), Point.y() + Metrics.height());

    ShowNumbers = false;
    // Without numbers the same area holds no ink.
    EXPECT_TRUE(Ink(Draw(), Around).isEmpty());
}

// The columns that domain 1's legend swatch covers on its row.
std::pair<int, int> SwatchSpan(const QImage& AImage, const QColor& AColor)
{
    // -1 stays when no pixel of the colour is found, which the callers' checks against 2R reject.
    int First = -1;
    int Last = -1;
    // Scans right of the chart, from column 2R + 1 = 727, along row 14.
    for (int X = 2 * R + 1; X < AImage.width(); ++X) {
        if (AImage.pixelColor(X, 14) == AColor) {
            First = First < 0 ? X : First;
            Last = X;
        }
    }
    return {First, Last};
}

TEST_F(RadarChartTest, LegendColumnIsAsWideWithoutNumbers)
{
    AddSixDomains();
    const QColor Swatch = ColorToQColor(Template.DomainList[0]->Color);
    const auto [NumberedFirst, NumberedLast] = SwatchSpan(Draw(), Swatch);
    ShowNumbers = false;
    const auto [TitledFirst, TitledLast] = SwatchSpan(Draw(), Swatch);

    ASSERT_GT(NumberedFirst, 2 * R);
    ASSERT_GT(TitledFirst, 2 * R);
    // The numbers' wide pen frames the swatch 2 pixels further all round; its middle stays.
    EXPECT_NEAR(NumberedFirst + NumberedLast, TitledFirst + TitledLast, 1);
    // 39 between the first and last column makes a 40-pixel swatch; the numbered frame adds 2
    // pixels on each side.
    EXPECT_NEAR(TitledLast - TitledFirst, 39, 1);
    EXPECT_NEAR(NumberedLast - NumberedFirst, 39 + 4, 1);
}

// ------------------------------------------------------------------------------------------

TEST_F(RadarChartTest, ShippedTemplateSample)
{
    TReadInputTemplateController Reader;
    // Reads the English template from the source tree; reading must record no message.
    Reader.ReadTemplate(QStringLiteral(QOVA_TEMPLATE_DIR "/QOVA-en-English.xml"));
    ASSERT_TRUE(Messages.Messages.isEmpty());
    const TQOVAObject& Shipped = *Reader.QOVAObject();
    ASSERT_GE(Shipped.DomainList.Count(), 2);

    CheckPhases(3);
    Selected = {0, 1, 2};
    // Three rounds that improve, each by about a level.
    for (int A = 0; A < 3; ++A) {
        Results.SetLineColor(A, LineColors[A]);
        int Spoke = 0;
        for (int D = 0; D < Shipped.DomainList.Count(); ++D)
            for (int K = 0; K < Shipped.DomainList[D]->DomainItemList.Count(); ++K, ++Spoke)
                Results.SetAnswer(D, K, A, std::min(Shipped.MaxScore, 1 + A + (Spoke * 5 + A) % 3 / 2));
    }
    const QImage Image = DrawRadarChart(
        {.QOVAObject = Shipped, .Results = Results, .CheckedGraphItems = Selected, .ShowNumbers = true}, QSize(1140, 760));
    ASSERT_FALSE(Image.isNull());
    // The far corner of the 1140 x 760 image must still be background.
    EXPECT_EQ(Image.pixelColor(1139, 759), Background());

    // The artifact directory is created first when missing, so the save can succeed.
    QDir().mkpath(QStringLiteral(QOVA_ARTIFACT_DIR));
    EXPECT_TRUE(Image.save(QStringLiteral(QOVA_ARTIFACT_DIR "/graph-radar-chart.png")));
}

} // namespace
