/*
 * Times reading a large generated template through the template reader, against a floor that only
 * parses the same file with pugixml. Both benchmarks share one file, written once into a temporary
 * directory on first use.
 */
#include "bench/Floor.h"
#include "support/LargeTemplate.h"
#include "template/ReadInputTemplate.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

struct TTemplateFile {
    // Runs after the members are set in declaration order, so Filename already points into Dir. A
    // short write stops the program rather than timing a partial file.
    TTemplateFile()
    {
        QFile File(Filename);
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            qFatal("cannot write the benchmark template");
    }
    QTemporaryDir Dir;
    QByteArray Bytes = LargeTemplate();
    QString Filename = Dir.filePath(QStringLiteral("QOVA-xx-Bench.xml"));
};

const TTemplateFile& File()
{
    static const TTemplateFile Instance;
    return Instance;
}

void ReadTemplate1000Items(benchmark::State& State)
{
    for (auto _ : State) {
        TReadInputTemplateController Controller;
        Controller.ReadTemplate(File().Filename);
        benchmark::DoNotOptimize(Controller.QOVAObject()->DomainList.Count());
    }
}

void FloorReadTemplate1000Items(benchmark::State& State)
{
    for (auto _ : State)
        ParseFileWithPugixml(File().Filename);
}

} // namespace

BENCHMARK(ReadTemplate1000Items)->Name("ReadTemplate1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorReadTemplate1000Items)->Name("Floor/ReadTemplate1000Items")->Unit(benchmark::kMillisecond);
