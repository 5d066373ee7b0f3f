/*
 * Times loading and saving a result file of 1,000 answered items, each against the least pugixml
 * work the same job needs. TResultHome writes the file once into a temporary folder, and every
 * benchmark here reads that same file through Home.
 */
#include "bench/Floor.h"
#include "results/ResultFileUnit.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

// A private folder whose result file holds 1,000 answered items (20 domains of 50), each with
// a remark, scores in three phases and an action.
struct TResultHome {
    TResultHome()
    {
        QByteArray Xml = "<doc><Common><Language>en</Language><CurrentPhase>0</CurrentPhase></Common>"
                         "<Phase1><PhaseName>Start</PhaseName><Checked>-1</Checked></Phase1><Answers>";
        for (int D = 0; D < 20; ++D)
            for (int I = 0; I < 50; ++I) {
                // Each item's tag is its domain times 1000 plus its item times 10, padded to five
                // digits, e.g. domain 3, item 7 gives A03070.
                Xml += "<A" + QByteArray::number(D * 1000 + I * 10).rightJustified(5, '0') + ">"
                       "<Remark>Remark on item " + QByteArray::number(I) + " of domain " + QByteArray::number(D) + "</Remark>"
                       "<Score1 Score=\"2\">Agree who leads the follow-up</Score1>"
                       "<Score2 Score=\"3\" /><Score3 Score=\"4\" /></A" +
                       QByteArray::number(D * 1000 + I * 10).rightJustified(5, '0') + ">";
            }
        // The bytes are kept so the save floor parses the same document without reading the file.
        Bytes = Xml + "</Answers></doc>";
        QFile File(Filename);
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            qFatal("cannot write the benchmark result file");
    }

    // Dir must be declared before Filename, because Filename's initialiser asks Dir for its path.
    QTemporaryDir Dir;
    QString Filename = Dir.filePath(QStringLiteral("QOVA-tool.config"));
    QByteArray Bytes;
};

const TResultHome& Home()
{
    // Built on first call and kept until the process ends, so the file is written only once.
    static const TResultHome Instance;
    return Instance;
}

void LoadResultFile1000Items(benchmark::State& State)
{
    for (auto _ : State) {
        TResultFileController Controller(10, Home().Filename);
        benchmark::DoNotOptimize(Controller.ScoreItemList().Count());
    }
}

void FloorLoadResultFile1000Items(benchmark::State& State)
{
    for (auto _ : State)
        ParseFileWithPugixml(Home().Filename);
}

// Saving writes a complete copy, flushes it and renames it over the old file; the floor
// serialises the same document with pugixml straight into a file.
void SaveResultFile1000Items(benchmark::State& State)
{
    // Loaded once outside the loop, so only the save is timed; each save writes over the shared
    // file.
    TResultFileController Controller(10, Home().Filename);
    for (auto _ : State)
        Controller.SaveXML();
}

void FloorSaveResultFile1000Items(benchmark::State& State)
{
    pugi::xml_document Doc;
    // Parsed before the loop, so the floor times serialising alone.
    Doc.load_buffer(Home().Bytes.constData(), size_t(Home().Bytes.size()));
    // Written beside the result file, in the same temporary folder, and overwritten in each
    // iteration.
    const QByteArray Target = Home().Dir.filePath(QStringLiteral("floor.xml")).toUtf8();
    for (auto _ : State)
        benchmark::DoNotOptimize(Doc.save_file(Target.constData(), "  "));
}

} // namespace

BENCHMARK(LoadResultFile1000Items)->Name("LoadResultFile1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorLoadResultFile1000Items)->Name("Floor/LoadResultFile1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(SaveResultFile1000Items)->Name("SaveResultFile1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorSaveResultFile1000Items)->Name("Floor/SaveResultFile1000Items")->Unit(benchmark::kMillisecond);
