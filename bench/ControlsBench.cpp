#include "controls/DomainPanelUnit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <benchmark/benchmark.h>

namespace {

constexpr int PanelCount = 1000;

// All domain item panels of a large questionnaire, built and filled as the domain pages do
// at start-up (the pages are hidden meanwhile, and each panel's posted events are handed
// over before the next), then freed with their page.
void MakeDomainPanels1000(benchmark::State& State)
{
    const QStringList Choices{QStringLiteral("Not at all"), QStringLiteral("Partly"), QStringLiteral("Mostly"),
                              QStringLiteral("Fully")};
    for (auto _ : State) {
        QWidget Page;
        for (int I = 0; I < PanelCount; ++I) {
            auto* Panel = new TDomainPanel(&Page);
            Panel->SetQAColor(RGBToTColor(255, 255, 230));
            Panel->SetQOVAColor(RGBToTColor(200, 220, 240));
            Panel->Make(I / 50, I % 50, 4, 400);
            Panel->SetRemarkLabelText(QStringLiteral("Remark"));
            Panel->SetActionLabelText(QStringLiteral("Action"));
            Panel->SetQuestionText(QStringLiteral("How well does the organisation handle matter %1?").arg(I));
            Panel->SetChoicesText(Choices);
            Panel->SetDomainTexthint(QStringLiteral("Domain %1").arg(I / 50));
            QCoreApplication::sendPostedEvents();
        }
        // What the event loop does next: the layout and paint requests of the new controls.
        QCoreApplication::sendPostedEvents();
    }
}

// The least a page of 1,000 items needs: one frame with one label each.
void FloorMakeDomainPanels1000(benchmark::State& State)
{
    for (auto _ : State) {
        QWidget Page;
        for (int I = 0; I < PanelCount; ++I) {
            auto* Frame = new QFrame(&Page);
            new QLabel(QStringLiteral("How well does the organisation handle matter %1?").arg(I), Frame);
        }
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

BENCHMARK(MakeDomainPanels1000)->Name("MakeDomainPanels1000")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorMakeDomainPanels1000)->Name("Floor/MakeDomainPanels1000")->Unit(benchmark::kMillisecond);
