#include "richtext/RtfReader.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

// About 220 KB of rich text: the body of the shipped Introduction page 60 times.
const std::string& LargeRtf()
{
    static const std::string Rtf = [] {
        QFile File(QStringLiteral(QOVA_TEMPLATES "/QOVA-fr-Introduction.rtf"));
        if (!File.open(QIODevice::ReadOnly))
            qFatal("cannot read the benchmark page");
        const std::string Page = File.readAll().toStdString();
        // The header (tables) once, the body many times.
        const std::size_t Body = Page.find("\\pard");
        const std::size_t End = Page.rfind('}');
        std::string Text = Page.substr(0, Body);
        for (int I = 0; I < 60; ++I)
            Text += Page.substr(Body, End - Body);
        return Text + "}";
    }();
    return Rtf;
}

void ReadRtfLargeDocument(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(richtext::ReadRtf(LargeRtf()).Blocks.size());
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(LargeRtf().size()));
}

// The least work reading needs: one look at every byte.
void FloorReadRtfLargeDocument(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(std::count(LargeRtf().begin(), LargeRtf().end(), '\\'));
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(LargeRtf().size()));
}

} // namespace

BENCHMARK(ReadRtfLargeDocument)->Name("ReadRtfLargeDocument")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorReadRtfLargeDocument)->Name("Floor/ReadRtfLargeDocument")->Unit(benchmark::kMillisecond);
