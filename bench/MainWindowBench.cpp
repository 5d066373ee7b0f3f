#include "bench/QuestionnaireSetting.h"
#include "controls/DomainPanelUnit.h"
#include "controls/RadioGroup.h"
#include "core/MessageDialogs.h"
#include "mainwindow/DomainPages.h"
#include "mainwindow/QOVAUnit.h"
#include "results/ResultFileUnit.h"
#include "support/LargeTemplate.h"
#include "support/WidgetInput.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int DomainsPage = 4;
constexpr int GraphPage = 5;

// Counts the messages the window would show; a benchmark that raises one is void.
class TCountingMessages final : public TMessagePresenter
{
public:
    TCountingMessages() { SetMessagePresenter(this); }
    ~TCountingMessages() override { SetMessagePresenter(nullptr); }
    bool Present(TMessageKind, const QString&) override
    {
        ++Count;
        return false;
    }
    TSaveFailureAnswer AskAfterFailedSave(const QString&) override
    {
        ++Count;
        return TSaveFailureAnswer::CloseWithoutSaving;
    }
    int Count = 0;
};

// Sees the first paint of a window. Its children are painted in the same pass, so once the
// event loop returns from that pass the whole window stands on the screen.
class TPaintWatch final : public QObject
{
public:
    explicit TPaintWatch(QWidget* AWindow)
        : FWindow(AWindow)
    {
        AWindow->installEventFilter(this);
    }
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched == FWindow && AEvent->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
    // False when nothing was painted within the time allowed.
    bool Wait()
    {
        const QDeadlineTimer Deadline(10000);
        while (!Painted && !Deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return Painted;
    }
    bool Painted = false;

private:
    QWidget* FWindow;
};

// The questionnaire of a start, and the messages it would show.
struct TStartSetting {
    explicit TStartSetting(bool ALarge)
        : Questionnaire(ALarge)
    {
    }

    TQuestionnaireSetting Questionnaire;
    TCountingMessages Messages;
};

// From nothing to the main window painted on the screen, as the program starts.
void StartUp(benchmark::State& AState, bool ALarge)
{
    TStartSetting Setting(ALarge);
    for (auto _ : AState) {
        auto Form = std::make_unique<TQOVAForm>();
        TPaintWatch Watch(Form.get());
        Form->FormShow();
        if (!Watch.Wait())
            AState.SkipWithError("the window was not painted");
        AState.PauseTiming();
        Form.reset();
        AState.ResumeTiming();
    }
    if (Setting.Messages.Count > 0)
        AState.SkipWithError("the window showed a message");
}

// The least a program's first window costs: a bare main window with one label, shown
// maximised as the real one, and painted once.
void FloorStartUp(benchmark::State& AState)
{
    for (auto _ : AState) {
        auto Window = std::make_unique<QMainWindow>();
        Window->setCentralWidget(new QLabel(QStringLiteral("QOVA-tool")));
        TPaintWatch Watch(Window.get());
        Window->showMaximized();
        if (!Watch.Wait())
            AState.SkipWithError("the window was not painted");
        AState.PauseTiming();
        Window.reset();
        AState.ResumeTiming();
    }
}

// The window of the 1,000-item questionnaire, shown, on the page of item 10.25. The Graph
// page was shown before; hidden again, its chart waits until it is shown once more.
struct TLargeWindow {
    TLargeWindow()
        : Setting(true)
        , Form(std::make_unique<TQOVAForm>())
    {
        Form->FormShow();
        TPaintWatch(Form.get()).Wait();
        auto* Pages = Form->findChild<QTabWidget*>(QStringLiteral("InputPageControl"));
        Pages->setCurrentIndex(GraphPage);
        QCoreApplication::processEvents();
        Pages->setCurrentIndex(DomainsPage);
        Form->findChild<QTabWidget*>(QStringLiteral("DomainsPageControl"))->setCurrentIndex(9);
        QCoreApplication::processEvents();
    }

    TStartSetting Setting;
    std::unique_ptr<TQOVAForm> Form;
};

// Every panel made so far refreshed from its score item, as after a change of the phase
// selection: those of the two pages shown; the pages never shown read the items when shown.
void ShowScores1000Items(benchmark::State& AState)
{
    TLargeWindow Window;
    auto* Pages = Window.Form->findChild<TDomainPages*>();
    for (auto _ : AState)
        Pages->ShowScores();
}

// The least the same refresh needs: two texts and one checked button for each of 1,000 items.
void FloorShowScores1000Items(benchmark::State& AState)
{
    struct TRow {
        QLineEdit* Remark;
        QLineEdit* Action;
        QRadioButton* Score;
    };
    QWidget Page;
    auto* Column = new QVBoxLayout(&Page);
    std::vector<TRow> Rows;
    for (int I = 0; I < 1000; ++I) {
        auto* Row = new QWidget;
        Column->addWidget(Row);
        Rows.push_back({new QLineEdit(Row), new QLineEdit(Row), new QRadioButton(Row)});
    }
    Page.show();
    QCoreApplication::processEvents();
    int Round = 0;
    for (auto _ : AState) {
        const QString Text = QString::number(++Round);
        for (const TRow& Row : Rows) {
            Row.Remark->setText(Text);
            Row.Action->setText(Text);
            Row.Score->setChecked(Round % 2 != 0);
        }
    }
}

// A real click on a score button of item 10.25 until its score item holds the score,
// the chart redrawn on the way.
void ClickScore1000Items(benchmark::State& AState)
{
    TLargeWindow Window;
    const auto* Panel = Window.Form->findChild<TDomainPanel*>(QStringLiteral("DomainPanel9_24"));
    auto* Column = Panel ? Panel->findChild<TRadioGroup*>(QStringLiteral("FirstRadiogroup")) : nullptr;
    TResultFileController& Results = *Window.Form->ResultFileController();
    const TScoreItem* Score = Results.ScoreItemList().FindScore(9, 24);
    if (!Column || !Score) {
        AState.SkipWithError("item 10.25 has no panel or score");
        return;
    }
    const int Phase = Results.GetCheckedPhaseItem(1);
    int Round = 0;
    for (auto _ : AState) {
        const int Wanted = 1 + Round++ % 4;
        ClickIndicator(Column->Button(Wanted));
        if (Score->Scores[size_t(Phase)] != Wanted) {
            AState.SkipWithError("the click did not reach the score item");
            break;
        }
    }
}

// The least a click costs: a shown radio button whose group stores the index it reports.
void FloorClickScore(benchmark::State& AState)
{
    QMainWindow Window;
    auto* Page = new QWidget;
    auto* Column = new QVBoxLayout(Page);
    QButtonGroup Group;
    for (int I = 0; I <= 4; ++I) {
        auto* Button = new QRadioButton(QString::number(I));
        Column->addWidget(Button);
        Group.addButton(Button, I);
    }
    Window.setCentralWidget(Page);
    int Stored = 0;
    QObject::connect(&Group, &QButtonGroup::idClicked, &Group, [&Stored](int AId) { Stored = AId; });
    Window.show();
    TPaintWatch(&Window).Wait();
    int Round = 0;
    for (auto _ : AState) {
        const int Wanted = 1 + Round++ % 4;
        ClickIndicator(Group.button(Wanted));
        if (Stored != Wanted) {
            AState.SkipWithError("the click did not reach the group");
            break;
        }
    }
}

// The first showing of a domain page of the 1,000-item questionnaire: its 50 panels made,
// laid out and painted. A window has pages enough for ten showings; then a new one is made.
void FirstShowing50Panels(benchmark::State& AState)
{
    constexpr int FirstUnshownPage = 10;
    std::unique_ptr<TLargeWindow> Window;
    int Page = LargeDomainCount;
    for (auto _ : AState) {
        if (Page == LargeDomainCount) {
            AState.PauseTiming();
            Window.reset();
            Window = std::make_unique<TLargeWindow>();
            Page = FirstUnshownPage;
            AState.ResumeTiming();
        }
        auto* Domains = Window->Form->findChild<QTabWidget*>(QStringLiteral("DomainsPageControl"));
        TPaintWatch Watch(Domains->widget(Page));
        Domains->setCurrentIndex(Page);
        if (!Watch.Wait() || !Window->Form->findChild<TDomainPanel*>(QStringLiteral("DomainPanel%1_49").arg(Page))) {
            AState.SkipWithError("the page was not shown with its panels");
            break;
        }
        ++Page;
    }
}

// The least the first showing of 50 items needs: 50 rows of a question, its choices, five
// score buttons and two edits, made, laid out and painted in a new page's scroll box.
void FloorFirstShowing50Panels(benchmark::State& AState)
{
    QTabWidget Pages;
    Pages.addTab(new QWidget, QStringLiteral("0"));
    Pages.showMaximized();
    TPaintWatch(&Pages).Wait();
    for (auto _ : AState) {
        AState.PauseTiming();
        if (Pages.count() > 1) {
            QWidget* Shown = Pages.widget(1);
            Pages.removeTab(1);
            delete Shown;
        }
        AState.ResumeTiming();
        auto* Page = new QScrollArea;
        Page->setWidgetResizable(true);
        auto* Contents = new QWidget;
        auto* Column = new QVBoxLayout(Contents);
        for (int I = 0; I < LargeItemCount; ++I) {
            auto* Row = new QWidget;
            auto* Parts = new QHBoxLayout(Row);
            Parts->addWidget(new QLabel(QStringLiteral("How well does the organisation handle this matter?")));
            Parts->addWidget(new QLabel(QStringLiteral("1. Level 1\n2. Level 2\n3. Level 3\n4. Level 4")));
            for (int Score = 0; Score <= 4; ++Score)
                Parts->addWidget(new QRadioButton(QString::number(Score)));
            Parts->addWidget(new QLineEdit);
            Parts->addWidget(new QLineEdit);
            Column->addWidget(Row);
        }
        Page->setWidget(Contents);
        Pages.addTab(Page, QStringLiteral("1"));
        TPaintWatch Watch(Page);
        Pages.setCurrentWidget(Page);
        if (!Watch.Wait()) {
            AState.SkipWithError("the page was not painted");
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(StartUp, Shipped, false)->Name("StartUpShipped")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorStartUp)->Name("Floor/StartUpShipped")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, Large, true)->Name("StartUp1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorStartUp)->Name("Floor/StartUp1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(ShowScores1000Items)->Name("ShowScores1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorShowScores1000Items)->Name("Floor/ShowScores1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(ClickScore1000Items)->Name("ClickScore1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorClickScore)->Name("Floor/ClickScore1000Items")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstShowing50Panels)->Name("FirstShowing50Panels")->Unit(benchmark::kMillisecond);
BENCHMARK(FloorFirstShowing50Panels)->Name("Floor/FirstShowing50Panels")->Unit(benchmark::kMillisecond);
