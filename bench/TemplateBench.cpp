#include "bench/Floor.h"
#include "template/ReadInputTemplate.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

// A template of 20 domains with 50 items each: 1,000 questions of four choices.
QByteArray LargeTemplate()
{
    QByteArray Xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qova><common><title>Bench</title></common><domains>";
    for (int D = 0; D < 20; ++D) {
        Xml += "<domain><title>Domain " + QByteArray::number(D) + "</title><description>A domain</description>"
               "<rgbcolor>10,20,30</rgbcolor><items>";
        for (int I = 0; I < 50; ++I) {
            Xml += "<item><question>How well does the organisation handle matter " + QByteArray::number(I) +
                   "?</question><choices>";
            for (int C = 1; C <= 4; ++C)
                Xml += "<choice>Level " + QByteArray::number(C) + " of maturity for this matter</choice>";
            Xml += "</choices></item>";
        }
        Xml += "</items></domain>";
    }
    return Xml + "</domains></qova>";
}

struct TTemplateFile {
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
