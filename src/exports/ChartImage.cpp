/*
 * Encodes the radar chart in memory either as a PNG raster or as an SVG vector file, both drawn by
 * DrawRadarChart at the 96 dpi its fonts are designed for.
 */
#include "exports/ChartImage.h"

#include <QBuffer>
#include <QSvgGenerator>

namespace {

// The resolution the chart's font sizes are designed for.
constexpr int ChartDpi = 96;

} // namespace

QByteArray ChartPng(const TRadarChartInput& AInput, const QSize& ASize)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    // For an empty size DrawRadarChart returns a null image, which cannot be saved, so Bytes stays
    // empty.
    DrawRadarChart(AInput, ASize).save(&Buffer, "PNG");
    return Bytes;
}

QByteArray ChartSvg(const TRadarChartInput& AInput, const QSize& ASize, const QString& ATitle)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator Generator;
        Generator.setOutputDevice(&Buffer);
        Generator.setResolution(ChartDpi);
        Generator.setSize(ASize);
        // A view box equal to the size makes one SVG user unit one chart pixel.
        Generator.setViewBox(QRect(QPoint(0, 0), ASize));
        Generator.setTitle(ATitle);
        DrawRadarChart(AInput, Generator);
    }
    return Bytes;
}
