/*
 * Times drawing the radar chart into a Full HD picture for a small and a 1,000-spoke
 * questionnaire, each against filling a blank picture of the same size. TChartInputs builds a
 * template and scored results in memory. DrawChart turns them into one chart input and draws it
 * again in each iteration. The floor is registered under both chart names so that each ratio has
 * its own pair.
 */
#include "graph/RadarChart.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The chart and the floor picture share this size, so their times compare like for like.
const QSize FullHD(1920, 1080);

// A template of ADomains domains with AItems items each, and results in which three checked
// rounds score every item.
struct TChartInputs {
    TChartInputs(int ADomains, int AItems)
    {
        for (int D = 0; D < ADomains; ++D) {
            auto Domain = std::make_unique<TDomain>(D);
            Domain->Title = QStringLiteral("Domain %1 of the questionnaire").arg(D + 1);
            // Gives each domain its own colour, e.g. domain 0 gets (100, 180, 200) and domain 19
            // gets (233, 85, 200), all within 0 to 255.
            Domain->Color = RGBToTColor(100 + 7 * D, 180 - 5 * D, 200);
            for (int I = 0; I < AItems; ++I)
                Domain->DomainItemList.Add(std::make_unique<TDomainItem>(I));
            Template.DomainList.Add(std::move(Domain));
        }
        Results = NewResults();
        // Three phases are checked and scored, so every spoke carries three values to draw.
        for (int A = 0; A < 3; ++A) {
            Results->PhaseArray()[size_t(A)].Checked = true;
            for (int D = 0; D < ADomains; ++D)
                for (int I = 0; I < AItems; ++I)
                    Results->SetAnswer(D, I, A, 1 + (D + I + A) % 4);
        }
    }

    // Results without a result file: the path names a folder that is gone at once.
    static std::unique_ptr<TResultFileController> NewResults()
    {
        const QTemporaryDir Home;
        return std::make_unique<TResultFileController>(10, Home.filePath(QStringLiteral("QOVA-tool.config")));
    }

    TRadarChartInput Input() const
    {
        return {.QOVAObject = Template, .Results = *Results, .CheckedGraphItems = {0, 1, 2}, .ShowNumbers = true};
    }

    TQOVAObject Template;
    std::unique_ptr<TResultFileController> Results;
};

void DrawChart(benchmark::State& AState, const TChartInputs& AInputs)
{
    const TRadarChartInput Input = AInputs.Input();
    // Passing the image's bits to DoNotOptimize keeps each drawn picture from being dropped as
    // unused.
    for (auto _ : AState)
        benchmark::DoNotOptimize(DrawRadarChart(Input, FullHD).constBits());
}

void DrawRadarChart24Spokes(benchmark::State& AState)
{
    // Static, so the inputs are built once on first use and their cost stays out of every timing;
    // 6 domains of 4 items give 24 spokes.
    static const TChartInputs Inputs(6, 4);
    DrawChart(AState, Inputs);
}

void DrawRadarChart1000Spokes(benchmark::State& AState)
{
    // 20 domains of 50 items give 1,000 spokes.
    static const TChartInputs Inputs(20, 50);
    DrawChart(AState, Inputs);
}

// The least a full redraw needs: a new picture of the same size, filled once.
void FloorFillImage(benchmark::State& AState)
{
    for (auto _ : AState) {
        QImage Image(FullHD, QImage::Format_RGB32);
        Image.fill(Qt::white);
        benchmark::DoNotOptimize(Image.constBits());
    }
}

} // namespace

BENCHMARK(DrawRadarChart24Spokes)->Name("DrawRadarChart24Spokes")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorFillImage)->Name("Floor/DrawRadarChart24Spokes")->Unit(benchmark::kMillisecond);
BENCHMARK(DrawRadarChart1000Spokes)->Name("DrawRadarChart1000Spokes")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorFillImage)->Name("Floor/DrawRadarChart1000Spokes")->Unit(benchmark::kMillisecond);
