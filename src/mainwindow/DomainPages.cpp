#include "mainwindow/DomainPages.h"

#include "mainwindow/QOVAFormLayout.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int SlotCount = 3;
constexpr int PanelHeight = 400;

// The panels stand in item order from the top of the scroll box; the layout restacks them
// whenever one grows or shrinks.
QVBoxLayout* PanelStack(QScrollArea* AScrollBox)
{
    QWidget* Contents = AScrollBox->widget();
    if (auto* Stack = qobject_cast<QVBoxLayout*>(Contents->layout()))
        return Stack;
    auto* Stack = new QVBoxLayout(Contents);
    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->setSpacing(1);
    return Stack;
}

QScrollArea* MakeScrollBox(QWidget* APage)
{
    auto* Box = new QScrollArea(APage);
    Box->setFrameShape(QFrame::NoFrame);
    Box->setWidgetResizable(true);
    Box->setWidget(new QWidget);
    auto* Fill = new QVBoxLayout(APage);
    Fill->setContentsMargins(0, 0, 0, 0);
    Fill->addWidget(Box);
    return Box;
}

} // namespace

TDomainPages::TDomainPages(QObject* AOwner, TQOVAFormLayout& AUi, TReadInputTemplateController& ATemplate,
                           TResultFileController& AResults, std::function<void()> ADrawGraph)
    : QObject(AOwner)
    , FUi(AUi)
    , FTemplate(ATemplate)
    , FResults(AResults)
    , FDrawGraph(std::move(ADrawGraph))
{
}

void TDomainPages::BuildDomainPages()
{
    QTabWidget* Pages = FUi.DomainsPageControl;
    const bool WasVisible = Pages->isVisibleTo(Pages->parentWidget());
    // Laid out once, not after every panel.
    Pages->hide();
    const TDomainList& Domains = FTemplate.QOVAObject()->DomainList;
    TScoreIndex Scores(FResults.ScoreItemList());
    for (int I = 0; I < Domains.Count(); ++I) {
        QWidget* Page = nullptr;
        QScrollArea* ScrollBox = nullptr;
        if (I < Pages->count()) {
            Page = Pages->widget(I);
            ScrollBox = Page->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly).last();
        } else {
            Page = new QWidget;
            Page->setObjectName(QStringLiteral("DomainTabSheet%1").arg(I));
            Pages->addTab(Page, QString());
            ScrollBox = MakeScrollBox(Page);
            ScrollBox->setObjectName(QStringLiteral("ScrollBox%1").arg(I + 1));
        }
        FillDomainPage(Page, ScrollBox, I, *Domains[I], Scores);
    }
    Pages->setVisible(WasVisible);
}

void TDomainPages::FillDomainPage(QWidget* APage, QScrollArea* AScrollBox, int ADomainNr, const TDomain& ADomain,
                                  TScoreIndex& AScores)
{
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    QTabWidget* Pages = FUi.DomainsPageControl;
    Pages->setTabText(Pages->indexOf(APage), ADomain.Title);
    QVBoxLayout* Stack = PanelStack(AScrollBox);
    while (Stack->count() > 0)
        delete Stack->takeAt(0);

    for (int J = 0; J < ADomain.DomainItemList.Count(); ++J) {
        const TDomainItem& Item = *ADomain.DomainItemList[J];
        if (!AScores.Find(ADomainNr, J))
            AScores.Add(FResults.ScoreItemList().Add(std::make_unique<TScoreItem>(ADomainNr, J, AssessmentNumber)));
        TDomainPanel* Panel = FindPanel(ADomainNr, J);
        if (!Panel) {
            Panel = new TDomainPanel(AScrollBox->widget());
            Panel->SetQAColor(FResults.QAColor());
            Panel->SetQOVAColor(FResults.QOVAColor());
            Panel->Make(ADomainNr, J, Texts.MaxScore, PanelHeight);
            FDomainPanelList.Add(Panel);
            FPanelByItem.insert({ADomainNr, J}, Panel);
        }
        Panel->SetOnItemChanged([this](QObject* ASender, int ADomain, int AItem) {
            DomainItemChanged(ASender, ADomain, AItem);
        });
        Panel->SetRemarkLabelText(Texts.RemarkTxt);
        Panel->SetActionLabelText(Texts.ActionTxt);
        Panel->SetQuestionText(Item.QuestionTxt);
        Panel->SetChoicesText(Item.Choices);
        Panel->SetDomainTexthint(ADomain.Title);
        Stack->addWidget(Panel);
        Panel->SetTabOrders(J);
        // Each new control queues a polish request and each layout a layout request, and Qt
        // compares a layout request with every queued event: handed over panel by panel, not
        // a page at a time, they keep building linear in the number of items.
        QCoreApplication::sendPostedEvents();
    }
    Stack->addStretch(1);
}

void TDomainPages::ShowScores()
{
    FDomainPanelList.SetRadiogroupCount(FResults.CheckedCount());
    const TScoreItemList& Scores = FResults.ScoreItemList();
    const int Current = FResults.CurrentPhase();
    int SlotPhases[SlotCount];
    for (int K = 0; K < SlotCount; ++K)
        SlotPhases[K] = FResults.GetCheckedPhaseItem(K + 1);
    for (int I = 0; I < Scores.Count(); ++I) {
        const TScoreItem& Score = *Scores[I];
        TDomainPanel* Panel = FindPanel(Score.DomainNr, Score.DomainItemNr);
        if (!Panel)
            continue;
        Panel->SetActionText(Score.Actions.value(Current));
        Panel->SetRemarkText(Score.Remark);
        for (int K = 0; K < SlotCount; ++K) {
            const int Phase = SlotPhases[K];
            if (Phase == -1)
                continue;
            Panel->SetPhaseScore(K, Score.Scores[Phase]);
            Panel->SetPhaseLabelText(K, FResults.PhaseArray()[Phase].PhaseName);
        }
    }
}

void TDomainPages::DomainItemChanged(QObject*, int ADomainNr, int ADomainItemNr)
{
    const TDomainPanel* Panel = FindPanel(ADomainNr, ADomainItemNr);
    TScoreItem* Score = FResults.ScoreItemList().FindScore(ADomainNr, ADomainItemNr);
    if (!Panel || !Score)
        return;
    Score->Remark = Panel->RemarkText();
    Score->Actions[FResults.CurrentPhase()] = Panel->ActionText();
    for (int K = 0; K < SlotCount; ++K) {
        const int Phase = FResults.GetCheckedPhaseItem(K + 1);
        if (Phase != -1)
            Score->Scores[Phase] = Panel->GetPhaseScore(K);
    }
    FDrawGraph();
}

TDomainPanel* TDomainPages::FindPanel(int ADomainNr, int ADomainItemNr) const
{
    return FPanelByItem.value({ADomainNr, ADomainItemNr});
}

void TDomainPages::StoreActions()
{
    const int Current = FResults.CurrentPhase();
    const TScoreIndex Scores(FResults.ScoreItemList());
    for (const TDomainPanel* Panel : FDomainPanelList) {
        if (!Panel)
            continue;
        if (TScoreItem* Score = Scores.Find(Panel->DomainNr(), Panel->DomainItemNr()))
            Score->Actions[Current] = Panel->ActionText();
    }
}

void TDomainPages::AutoFitPanels(bool ABigScaling)
{
    FDrawGraph();
    for (TDomainPanel* Panel : FDomainPanelList) {
        if (!Panel)
            continue;
        Panel->SetBigScaling(ABigScaling);
        Panel->AutoFit();
    }
}

void TDomainPages::SetPhaseLabelText(int ASlot, const QString& AText)
{
    for (TDomainPanel* Panel : FDomainPanelList)
        if (Panel)
            Panel->SetPhaseLabelText(ASlot, AText);
}

void TDomainPages::ShowPhase(int ASlot, TColor AColor)
{
    for (TDomainPanel* Panel : FDomainPanelList) {
        if (!Panel)
            continue;
        Panel->SetPhase(ASlot);
        Panel->SetPhaseColor(AColor);
    }
}

void TDomainPages::Init()
{
    FDomainPanelList.Init();
    for (TDomainPanel* Panel : FDomainPanelList)
        if (Panel)
            Panel->SetActionText(QString());
}
