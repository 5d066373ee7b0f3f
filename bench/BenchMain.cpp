// Runs every benchmark, then prints each one as a ratio to its floor: a benchmark named
// "Floor/<name>" measured in the same run, doing the least work the same job needs.
#include "controls/Fonts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& ARuns) override
    {
        ConsoleReporter::ReportRuns(ARuns);
        for (const Run& R : ARuns)
            if (R.run_type == Run::RT_Iteration && !R.error_occurred)
                Times[R.benchmark_name()] = R.GetAdjustedRealTime();
    }

    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv)
{
    // Control benchmarks need widgets and drawing needs fonts, but no display; windows are
    // maximised on a Full HD screen, as many users have.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QOVA_BENCH_DIR "/OffscreenScreen.json");
    QApplication App(argc, argv);
    // The faces the program draws with.
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();

    std::printf("\nRatios to the floor measured in this run:\n");
    for (const auto& [Name, Time] : Reporter.Times) {
        const auto Floor = Reporter.Times.find("Floor/" + Name);
        if (Floor != Reporter.Times.end() && Floor->second > 0)
            std::printf("  %-40s %6.2f x floor\n", Name.c_str(), Time / Floor->second);
    }
    return 0;
}
