#include "graph/RadarChart.h"

#include "core/QColorConversion.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

// To the nearest integer, halves to the even neighbour (the default rounding mode), as the
// chart's geometry is defined.
int Round(double AValue)
{
    return int(std::nearbyint(AValue));
}

// 96 dots per inch, the resolution the chart's font sizes are designed for.
constexpr int DotsPerMeter = 3780;
constexpr int DefaultFontPoints = 8;
constexpr int NumberFontPoints = 20;

const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Gray(0x80, 0x80, 0x80);

class TRadarChartPainter
{
public:
    TRadarChartPainter(const TRadarChartInput& AInput, QPaintDevice& ADevice);
    void Draw();

private:
    double Angle(double APosition) const { return APosition / FN * 2 * std::numbers::pi; }
    // The point at radius ARadius around (ACentre, ACentre), APosition items clockwise from
    // straight up.
    QPoint PointAt(int ACentre, double APosition, double ARadius) const;
    // A direction in the pie's terms: degrees counter-clockwise from three o'clock.
    double Direction(const QPoint& APoint) const;
    // Writes AText with its top-left corner at APos; a solid brush fills the text cell first.
    void TextOut(const QPoint& APos, const QString& AText);
    void SetPenColor(const QColor& AColor);

    void DrawSectors();
    void DrawSpokes();
    void DrawRings();
    void DrawNumbers();
    void DrawLegend();
    void DrawLines();
    // The points of one assessment's line, back to its first point.
    QPolygon LineOf(int AAssessment, int AOffset) const;
    // Joins the points in the pen, a segment at a time.
    void DrawLine(const QPolygon& APoints);

    const TQOVAObject& FTemplate;
    const TResultFileController& FResults;
    // The answers of every spoke, found without a pass over the list for each.
    const TScoreIndex FScores;
    bool FShowNumbers;
    const QList<int>& FCheckedGraphItems;
    QPainter FCanvas;
    QPen FPen;
    QColor FBackground;
    int FWidth;
    int FHeight;
    int FD = 0;
    int FR = 0;
    int FN = 0;
    int FLevels;
};

TRadarChartPainter::TRadarChartPainter(const TRadarChartInput& AInput, QPaintDevice& ADevice)
    : FTemplate(AInput.QOVAObject),
      FResults(AInput.Results),
      FScores(AInput.Results.ScoreItemList()),
      FShowNumbers(AInput.ShowNumbers),
      FCheckedGraphItems(AInput.CheckedGraphItems),
      FCanvas(&ADevice),
      FBackground(ColorToQColor(AInput.Results.QOVAColor())),
      FWidth(ADevice.width()),
      FHeight(ADevice.height()),
      FLevels(std::max(AInput.QOVAObject.MaxScore, 1))
{
    QFont Font(QStringLiteral("MS Sans Serif"));
    Font.setPointSize(DefaultFontPoints);
    FCanvas.setFont(Font);
}

QPoint TRadarChartPainter::PointAt(int ACentre, double APosition, double ARadius) const
{
    const double Theta = Angle(APosition);
    return {ACentre + Round(std::sin(Theta) * ARadius), ACentre - Round(std::cos(Theta) * ARadius)};
}

double TRadarChartPainter::Direction(const QPoint& APoint) const
{
    const double Centre = FD / 2.0;
    return std::atan2(Centre - APoint.y(), APoint.x() - Centre) * 180 / std::numbers::pi;
}

void TRadarChartPainter::TextOut(const QPoint& APos, const QString& AText)
{
    const QFontMetrics Metrics = FCanvas.fontMetrics();
    if (FCanvas.brush().style() != Qt::NoBrush)
        FCanvas.fillRect(QRect(APos, QSize(Metrics.horizontalAdvance(AText), Metrics.height())), FCanvas.brush());
    FCanvas.drawText(APos.x(), APos.y() + Metrics.ascent(), AText);
}

void TRadarChartPainter::SetPenColor(const QColor& AColor)
{
    FPen.setColor(AColor);
    FCanvas.setPen(FPen);
}

void TRadarChartPainter::Draw()
{
    FPen = QPen(FBackground, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    FCanvas.setPen(FPen);
    FCanvas.setBrush(FBackground);
    FCanvas.fillRect(0, 0, FWidth, FHeight, FBackground);

    FD = std::min(FWidth, FHeight) - 20;
    FR = FD / 2;
    for (const auto& Domain : FTemplate.DomainList)
        FN += Domain->DomainItemList.Count();
    if (FN < 2)
        return;

    DrawSectors();
    DrawSpokes();
    DrawRings();
    if (FShowNumbers)
        DrawNumbers();
    DrawLegend();
    DrawLines();
}

void TRadarChartPainter::DrawSectors()
{
    QPoint Previous(FR, (-FD) / 2);
    int Count = 0;
    for (const auto& Domain : FTemplate.DomainList) {
        const int Items = Domain->DomainItemList.Count();
        Count += Items;
        const QPoint Next = PointAt(FR, Count, FR);
        FCanvas.setBrush(ColorToQColor(Domain->Color));
        // The arc runs counter-clockwise from the new point back to the previous one. Of the
        // turns between their directions take the one nearest the domain's share, so that a
        // domain holding every item fills the whole disc.
        const double Start = Direction(Next);
        const double Share = 360.0 * Items / FN;
        const double Span = Share + std::remainder(Direction(Previous) - Start - Share, 360.0);
        FCanvas.drawPie(QRect(0, 0, FD, FD), Round(Start * 16), Round(Span * 16));
        Previous = Next;
    }
}

void TRadarChartPainter::DrawSpokes()
{
    FPen.setWidth(1);
    SetPenColor(Silver);
    for (int I = 0; I < FN; ++I)
        FCanvas.drawLine(QPoint(FR, FR), PointAt(FR, I, FR));
}

void TRadarChartPainter::DrawRings()
{
    SetPenColor(Gray);
    FCanvas.setBrush(Qt::NoBrush);
    for (int K = 1; K <= FLevels; ++K) {
        const int S = Round(double(FR * K) / FLevels);
        // Bounded by (r - s, r - s) and (D - r + s, D - r + s).
        const int Side = (FD - FR + S) - (FR - S);
        FCanvas.drawEllipse(QRect(FR - S, FR - S, Side, Side));
    }
}

void TRadarChartPainter::DrawNumbers()
{
    QFont Font = FCanvas.font();
    const int SavedPoints = Font.pointSize();
    Font.setPointSize(NumberFontPoints);
    FCanvas.setFont(Font);
    FPen.setWidth(5);
    SetPenColor(Qt::black);

    const int Rn = FR - 16;
    int Count = 0;
    for (int I = 0; I < FTemplate.DomainList.Count(); ++I) {
        const int Items = FTemplate.DomainList[I]->DomainItemList.Count();
        const double Middle = Count + Items / 2.0;
        Count += Items;
        const QString Text = QString::number(I + 1);
        const QPoint Point = PointAt(Rn, Middle, Rn);
        TextOut(Point + QPoint(FCanvas.fontMetrics().horizontalAdvance(Text) / 2, 0), Text);
    }

    Font.setPointSize(SavedPoints);
    FCanvas.setFont(Font);
}

void TRadarChartPainter::DrawLegend()
{
    const QFontMetrics Metrics = FCanvas.fontMetrics();
    const int RowHeight = Metrics.height() + 8;
    const TDomainList& Domains = FTemplate.DomainList;
    auto NumberedTitle = [&](int I) { return QString::number(I + 1) + u' ' + Domains[I]->Title; };

    // Measured with the numbers even when they are hidden, so the column keeps its place.
    int W = 0;
    for (int I = 0; I < Domains.Count(); ++I)
        W = std::max(W, Metrics.horizontalAdvance(NumberedTitle(I)));
    W += 8;

    for (int I = 0; I < Domains.Count(); ++I) {
        const int Top = 8 + I * RowHeight;
        const QColor Color = ColorToQColor(Domains[I]->Color);
        SetPenColor(Color);
        FCanvas.setBrush(Color);
        // The swatch reaches up to, not onto, its far corner, so consecutive swatches touch.
        FCanvas.drawRect(QRect(FWidth - 40 - W, Top, 40 - 1, RowHeight - 1));
        SetPenColor(Qt::black);
        FCanvas.setBrush(FBackground);
        TextOut(QPoint(FWidth - W + 4, Top + 4), FShowNumbers ? NumberedTitle(I) : Domains[I]->Title);
    }
}

void TRadarChartPainter::DrawLines()
{
    // Three lines sit 4 pixels apart; two lines while the results count two checked
    // assessments put the first one inside.
    int Offsets[3] = {0, 0, 0};
    if (FCheckedGraphItems.count() == 3) {
        Offsets[0] = -4;
        Offsets[2] = 4;
    }
    if (FResults.CheckedCount() == 2)
        Offsets[0] = -4;

    const int Assessments = int(FResults.PhaseArray().size());
    for (int J = 0; J < 3; ++J) {
        FPen.setWidth(3);
        FPen.setStyle(Qt::SolidLine);
        const int A = J < FCheckedGraphItems.count() ? FCheckedGraphItems[J] : -1;
        if (A < 0 || A >= Assessments)
            continue;
        SetPenColor(ColorToQColor(FResults.GetLineColor(A)));
        DrawLine(LineOf(A, Offsets[J]));
    }
}

void TRadarChartPainter::DrawLine(const QPolygon& APoints)
{
    // A wide pen with round ends is stroked as an outline, many times slower than flat ends,
    // which the raster engine draws directly. The round ends of a 3-pixel pen are 3 x 3 dots.
    FCanvas.setPen(QPen(FPen.color(), FPen.width(), Qt::SolidLine, Qt::FlatCap));
    QList<QLine> Segments;
    Segments.reserve(APoints.count());
    for (int I = 1; I < APoints.count(); ++I)
        Segments.append(QLine(APoints[I - 1], APoints[I]));
    FCanvas.drawLines(Segments);
    const int Width = FPen.width();
    for (const QPoint& Point : APoints)
        FCanvas.fillRect(QRect(Point - QPoint(Width / 2, Width / 2), QSize(Width, Width)), FPen.color());
    FCanvas.setPen(FPen);
}

QPolygon TRadarChartPainter::LineOf(int AAssessment, int AOffset) const
{
    QPolygon Points;
    Points.reserve(FN + 1);
    int Count = 0;
    for (const auto& Domain : FTemplate.DomainList) {
        const int Items = Domain->DomainItemList.Count();
        for (int K = 0; K < Items; ++K) {
            // As GetAnswer finds it.
            const TScoreItem* Item = FScores.Find(Domain->DomainNr - 1, K);
            const int Score = Item ? Item->Scores.at(size_t(AAssessment)) : 0;
            const double Radius = std::max(double(Score) / FLevels * FR + AOffset, 0.0);
            Points.append(PointAt(FR, Count + K, Radius));
        }
        Count += Items;
    }
    Points.append(Points.first());
    return Points;
}

} // namespace

QImage DrawRadarChart(const TRadarChartInput& AInput, const QSize& ASize)
{
    if (ASize.isEmpty())
        return {};
    QImage Image(ASize, QImage::Format_RGB32);
    Image.setDotsPerMeterX(DotsPerMeter);
    Image.setDotsPerMeterY(DotsPerMeter);
    DrawRadarChart(AInput, Image);
    return Image;
}

void DrawRadarChart(const TRadarChartInput& AInput, QPaintDevice& ADevice)
{
    TRadarChartPainter(AInput, ADevice).Draw();
}
