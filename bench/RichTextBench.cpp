#include "richtext/RtfReader.h"
#include "richtext/TextDocumentWriter.h"

#include <QFile>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

std::string ShippedPage(const char* AName)
{
    QFile File(QStringLiteral(QOVA_TEMPLATES "/") + QLatin1String(AName));
    if (!File.open(QIODevice::ReadOnly))
        qFatal("cannot read the benchmark page");
    return File.readAll().toStdString();
}

// About 220 KB of rich text: the body of the shipped Introduction page 60 times.
const std::string& LargeRtf()
{
    static const std::string Rtf = [] {
        const std::string Page = ShippedPage("QOVA-fr-Introduction.rtf");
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

// A shipped page put into a text page that lays itself out, as a start shows it.
void WriteRtfPageIntoEdit(benchmark::State& State)
{
    const richtext::TDocument Page = richtext::ReadRtf(ShippedPage("QOVA-en-Introduction.rtf"));
    QTextEdit Edit;
    Edit.resize(1114, 710);
    for (auto _ : State) {
        richtext::WriteTextDocument(Page, *Edit.document());
        benchmark::DoNotOptimize(Edit.document()->blockCount());
    }
}

// The least work: the same words put in as plain text.
void FloorWriteRtfPageIntoEdit(benchmark::State& State)
{
    QTextEdit Edit;
    Edit.resize(1114, 710);
    richtext::WriteTextDocument(richtext::ReadRtf(ShippedPage("QOVA-en-Introduction.rtf")), *Edit.document());
    const QString Text = Edit.toPlainText();
    for (auto _ : State) {
        Edit.setPlainText(Text);
        benchmark::DoNotOptimize(Edit.document()->blockCount());
    }
}

} // namespace

BENCHMARK(ReadRtfLargeDocument)->Name("ReadRtfLargeDocument")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorReadRtfLargeDocument)->Name("Floor/ReadRtfLargeDocument")->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRtfPageIntoEdit)->Name("WriteRtfPageIntoEdit")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorWriteRtfPageIntoEdit)->Name("Floor/WriteRtfPageIntoEdit")->Unit(benchmark::kMillisecond);
