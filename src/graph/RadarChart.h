#pragma once

#include <QImage>
#include <QList>
#include <QSize>

class QPaintDevice;
class TQOVAObject;
class TResultFileController;

// What the radar chart is drawn from. The template gives the domains (number, title, colour,
// item count) and MaxScore; the results give the background colour, each assessment's line
// colour, CheckedCount() and the score items' answers. CheckedGraphItems are the assessment
// numbers of the ticked graph selector rows in list order; the first three are drawn.
struct TRadarChartInput
{
    const TQOVAObject& QOVAObject;
    const TResultFileController& Results;
    QList<int> CheckedGraphItems;
    bool ShowNumbers = true;
};

// A picture of ASize in the background colour with, when the template has two items or more,
// one spoke per item, a sector per domain, a ring per score level, the domain numbers (when
// ShowNumbers), a legend of the domains at the right edge and a closed line per drawn assessment.
QImage DrawRadarChart(const TRadarChartInput& AInput, const QSize& ASize);

// The same on any paint device at its full size (an image, a PDF page, an SVG generator); its
// resolution turns the point sizes of the texts into pixels.
void DrawRadarChart(const TRadarChartInput& AInput, QPaintDevice& ADevice);
