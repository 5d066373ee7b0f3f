#pragma once

#include "graph/RadarChart.h"

#include <QByteArray>
#include <QSize>

// The size a saved chart picture gets unless the user chooses another.
inline constexpr QSize DefaultChartImageSize{1920, 1080};

// The chart as a PNG file's bytes, ASize pixels at 96 dots per inch.
QByteArray ChartPng(const TRadarChartInput& AInput, const QSize& ASize);

// The chart as an SVG file's bytes: ASize user units at 96 per inch, shapes and text kept as
// vectors.
QByteArray ChartSvg(const TRadarChartInput& AInput, const QSize& ASize, const QString& ATitle);
