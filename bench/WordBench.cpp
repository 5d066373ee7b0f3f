/*
 * Benchmarks the Word action plan, the Word package and the action plan printed to PDF. Each runs
 * for the shipped questionnaire and for a generated one of 20 domains with 50 items. Floors write
 * an empty Word document or an empty PDF page. TInputs builds the questionnaire and its scores
 * once per benchmark, outside the timed loop. Each Word benchmark has one engine server whose
 * options supply a fixed picture and record the name of the shown document, so the action plan's
 * output folder can be removed after every iteration. Messages stay silenced for as long as the
 * inputs live.
 */
#include "core/MessageDialogs.h"
#include "exports/ActionPlanPrint.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"
#include "word/ActionPlanDocument.h"
#include "word/PackageDocument.h"
#include "word/WordEngine.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace word;

// Messages of the package ("... ready") are not shown while measuring.
class TSilentMessages final : public TMessagePresenter
{
public:
    // Installs itself as the presenter for its lifetime. Present reports success and a failed save
    // is answered with Cancel, so nothing waits for a user.
    TSilentMessages() { SetMessagePresenter(this); }
    ~TSilentMessages() override { SetMessagePresenter(nullptr); }
    bool Present(TMessageKind, const QString&) override { return true; }
    TSaveFailureAnswer AskAfterFailedSave(const QString&) override { return TSaveFailureAnswer::Cancel; }
};

// Inputs for both documents: a questionnaire (the shipped one when ADomains is 0) with its
// answers in three phases.
struct TInputs {
    explicit TInputs(int ADomains, int AItems)
    {
        // The results controller's config path lies inside the temporary home.
        Results = std::make_unique<TResultFileController>(10, Home.filePath(QStringLiteral("QOVA-tool.config")));
        // With 0 domains the shipped English template is read, its domain list is taken over by
        // swap and every item gets a score; the generating loop below then adds nothing.
        if (ADomains == 0) {
            Reader.ReadTemplate(QStringLiteral(QOVA_TEMPLATES "/QOVA-en-English.xml"));
            std::swap(Q.DomainList, Reader.QOVAObject()->DomainList);
            for (int D = 0; D < Q.DomainList.Count(); ++D)
                for (int I = 0; I < Q.DomainList[D]->DomainItemList.Count(); ++I)
                    AddScore(D, I);
        }
        for (int D = 0; D < ADomains; ++D) {
            // Generated domains and items are numbered from 0, the same indexes that AddScore
            // receives.
            TDomain* Domain = Q.DomainList.Add(std::make_unique<TDomain>(D));
            Domain->Title = QStringLiteral("Domain %1").arg(D + 1);
            Domain->Description = QStringLiteral("What this domain is about, in a sentence or two.");
            for (int I = 0; I < AItems; ++I) {
                TDomainItem* Item = Domain->DomainItemList.Add(std::make_unique<TDomainItem>(I));
                Item->QuestionTxt = QStringLiteral("How well does the organisation handle matter %1?").arg(I);
                for (int C = 1; C <= 4; ++C)
                    Item->Choices << QStringLiteral("Level %1 of maturity for this matter").arg(C);
                AddScore(D, I);
            }
        }
        // Names three phases, one for each of the three scores an item gets.
        for (int J = 0; J < 3; ++J)
            Results->PhaseArray()[size_t(J)].PhaseName = QStringLiteral("Phase %1").arg(J + 1);
    }

    void AddScore(int ADomain, int AItem)
    {
        TScoreItem* Score = Results->ScoreItemList().Add(std::make_unique<TScoreItem>(ADomain, AItem, 10));
        for (int J = 0; J < 3; ++J)
            Score->Scores[size_t(J)] = 1 + (ADomain + AItem + J) % 4;
        Score->Actions[0] = QStringLiteral("An improvement action for this item");
    }

    TSilentMessages Silent;
    QTemporaryDir Home;
    TReadInputTemplateController Reader;
    TQOVAObject Q;
    std::unique_ptr<TResultFileController> Results;
};

TEngineOptions Options(std::string* AShown)
{
    TEngineOptions Options;
    // Each call returns a fresh picture of 9000 by 6000 twips, so every iteration gets the same
    // input.
    Options.ClipboardPicture = [] {
        richtext::TPicture Picture;
        Picture.Data.assign(20000, 0x55);   // the size of a chart picture; the bytes are not read
        Picture.WidthTwips = 9000;
        Picture.HeightTwips = 6000;
        return std::optional(Picture);
    };
    // A request to show a finished document only records its name in *AShown, so nothing is
    // opened.
    Options.ShowDocument = [AShown](const std::string& AFilename) { *AShown = AFilename; };
    return Options;
}

void RemoveShown(const std::string& AFilename)
{
    // Removes the whole folder that holds the shown document, not just the file, so output does
    // not pile up over iterations.
    std::filesystem::remove_all(std::filesystem::path(AFilename).parent_path());
}

void ActionPlan(benchmark::State& State, int ADomains, int AItems)
{
    TInputs Inputs(ADomains, AItems);
    std::string Shown;
    TEngineServer Server(Options(&Shown));
    for (auto _ : State) {
        // The removal after each plan sits inside the loop, so its time counts in the figure.
        CreateActionPlan(Server, {Inputs.Q, *Inputs.Results, u'.', {}, {}, {}});
        RemoveShown(Shown);
    }
}

void Package(benchmark::State& State, int ADomains, int AItems)
{
    TInputs Inputs(ADomains, AItems);
    std::string Shown;
    TEngineServer Server(Options(&Shown));
    // Package output goes into the temporary home and is not removed between iterations.
    for (auto _ : State)
        CreatePackage(Server, {Inputs.Q, QStringLiteral("xx"), Inputs.Home.path(), {}});
}

// The least a document costs: a new engine writing an empty document.
void FloorEmptyDocx(benchmark::State& State)
{
    QTemporaryDir Dir;
    const std::string Filename = Dir.filePath(QStringLiteral("empty.docx")).toStdString();
    for (auto _ : State) {
        // A new engine object each iteration; adding one document and saving it is all the work.
        TOleObject Word(CreateOleObject("Word.Application", {}));
        Word.Get("Documents").CallObject("Add").Call("SaveAs", {Filename});
    }
}

// The same plan through the rich-text engine, printed to PDF with the chart drawn for the paper.
void ActionPlanPdfBench(benchmark::State& State, int ADomains, int AItems)
{
    TInputs Inputs(ADomains, AItems);
    // The locale is fixed so the output does not depend on the machine; graph items 0 to 2 are
    // checked and numbers are shown.
    const TActionPlanPrintInputs PrintInputs{.QOVAObject = Inputs.Q,
                                             .Results = *Inputs.Results,
                                             .Locale = QLocale(QLocale::English, QLocale::UnitedKingdom),
                                             .CheckedGraphItems = {0, 1, 2},
                                             .ShowNumbers = true,
                                             .LoadRichText = {}};
    for (auto _ : State)
        benchmark::DoNotOptimize(ActionPlanPdf(PrintInputs));
}

// The least a PDF costs: one empty page.
void FloorEmptyPdf(benchmark::State& State)
{
    for (auto _ : State) {
        QByteArray Bytes;
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        QPdfWriter Writer(&Buffer);
        QPainter Painter(&Writer);
        // Ending the painter finishes the single page and writes the whole PDF into Bytes.
        Painter.end();
        benchmark::DoNotOptimize(Bytes);
    }
}

} // namespace

// Each capture passes 0, 0 for the shipped questionnaire and 20, 50 for the generated 1000 items.
BENCHMARK_CAPTURE(ActionPlanPdfBench, Shipped, 0, 0)->Name("ActionPlanPdfShipped")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ActionPlanPdfBench, Large, 20, 50)->Name("ActionPlanPdf1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorEmptyPdf)->Name("Floor/ActionPlanPdfShipped")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorEmptyPdf)->Name("Floor/ActionPlanPdf1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ActionPlan, Shipped, 0, 0)->Name("ActionPlanShipped")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Package, Shipped, 0, 0)->Name("PackageShipped")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ActionPlan, Large, 20, 50)->Name("ActionPlan1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Package, Large, 20, 50)->Name("Package1000Items")->Unit(benchmark::kMillisecond);
// One floor for each, so that every figure shows as a ratio.
BENCHMARK(FloorEmptyDocx)->Name("Floor/ActionPlanShipped")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorEmptyDocx)->Name("Floor/PackageShipped")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorEmptyDocx)->Name("Floor/ActionPlan1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorEmptyDocx)->Name("Floor/Package1000Items")->Unit(benchmark::kMillisecond);
