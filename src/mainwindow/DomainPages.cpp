/*
 * Builds one tab per domain of the loaded template and fills a tab's scroll box with one panel per
 * domain item only when that tab is first shown; FPendingPages records the tabs still to fill, and
 * the Show event filter fills them. Panels are made once and kept in FDomainPanelList and
 * FPanelByItem, so a later fill reuses them and only resets their texts. Answers flow from a panel
 * into its score item in DomainItemChanged, after which the chart is redrawn; ShowScores and
 * ShowScore carry them the other way. The phase slot, phase colour and scaling are kept in fields,
 * so a panel made late matches the panels made before it.
 */
#include "mainwindow/DomainPages.h"

#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each panel has three score slots. Slot K shows the round that GetCheckedPhaseItem(K + 1)
// returns, and -1 there means the slot has no round.
constexpr int SlotCount = 3;
constexpr int PanelHeight = 400;

// The panels stand in item order from the top of the scroll box; the layout restacks them
// whenever one grows or shrinks.
QVBoxLayout* PanelStack(QScrollArea* AScrollBox)
{
    // A second fill of the same page finds the layout made by the first and reuses it; only the
    // first fill makes a new one.
    QWidget* Contents = AScrollBox->widget();
    if (auto* Stack = qobject_cast<QVBoxLayout*>(Contents->layout()))
        return Stack;
    auto* Stack = new QVBoxLayout(Contents);
    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->setSpacing(1);
    return Stack;
}

// The page gets a margin-free layout so that the scroll box fills it. Because the box is
// widget-resizable, the contents take the viewport's width and the panels wrap to it.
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

QScrollArea* ScrollBoxOf(QWidget* APage)
{
    // This takes the last direct QScrollArea child of the page. For a page added by
    // BuildDomainPages, that is the box made by MakeScrollBox.
    return APage->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly).last();
}

} // namespace

TDomainPages::TDomainPages(QObject* AOwner, QTabWidget* ADomainsPageControl, TReadInputTemplateController& ATemplate,
                           TResultFileController& AResults, std::function<void()> ADrawGraph)
    : QObject(AOwner)
    , FDomainsPageControl(ADomainsPageControl)
    , FTemplate(ATemplate)
    , FResults(AResults)
    , FDrawGraph(std::move(ADrawGraph))
{
}

void TDomainPages::BuildDomainPages()
{
    QTabWidget* Pages = FDomainsPageControl;
    const TDomainList& Domains = FTemplate.QOVAObject()->DomainList;
    AddMissingScoreItems();
    for (int I = 0; I < Domains.Count(); ++I) {
        if (I == Pages->count()) {
            auto* Page = new QWidget;
            Page->setObjectName(QStringLiteral("DomainTabSheet%1").arg(I));
            Pages->addTab(Page, QString());
            MakeScrollBox(Page)->setObjectName(QStringLiteral("ScrollBox%1").arg(I + 1));
        }
        Pages->setTabText(I, Domains[I]->Title);
        // Installed once: a second installation replaces the first.
        Pages->widget(I)->installEventFilter(this);
        FPendingPages.insert(I);
    }
    // A page that is already on the screen gets no further Show event, so it is filled here
    // directly.
    if (Pages->currentWidget() && Pages->currentWidget()->isVisible())
        FillPendingPage(Pages->currentIndex());
}

// The index is built once over the list and given each new item as it is added, so each lookup
// avoids a scan. Items already present, such as those loaded from a results file, keep their
// answers.
void TDomainPages::AddMissingScoreItems()
{
    const TDomainList& Domains = FTemplate.QOVAObject()->DomainList;
    TScoreItemList& List = FResults.ScoreItemList();
    TScoreIndex Scores(List);
    for (int I = 0; I < Domains.Count(); ++I)
        for (int J = 0; J < Domains[I]->DomainItemList.Count(); ++J)
            if (!Scores.Find(I, J))
                Scores.Add(List.Add(std::make_unique<TScoreItem>(I, J, AssessmentNumber)));
}

bool TDomainPages::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The filter always returns false, so the page still receives its Show event. Once no page is
    // pending, it skips the tab lookup.
    if (AEvent->type() == QEvent::Show && !FPendingPages.isEmpty())
        if (auto* Page = qobject_cast<QWidget*>(AWatched))
            FillPendingPage(FDomainsPageControl->indexOf(Page));
    return false;
}

void TDomainPages::FillPendingPage(int ADomainNr)
{
    // remove returns false for a page that is not pending. This means a page is filled once per
    // build, and any later Show event does nothing.
    if (!FPendingPages.remove(ADomainNr))
        return;
    QWidget* Page = FDomainsPageControl->widget(ADomainNr);
    FillDomainPage(Page, ScrollBoxOf(Page), ADomainNr, *FTemplate.QOVAObject()->DomainList[ADomainNr]);
}

void TDomainPages::FillDomainPage(QWidget* APage, QScrollArea* AScrollBox, int ADomainNr, const TDomain& ADomain)
{
    const TQOVAObject& Texts = *FTemplate.QOVAObject();
    QWidget* Contents = AScrollBox->widget();
    // Laid out once, not after every panel.
    const bool WasVisible = Contents->isVisibleTo(APage);
    Contents->hide();
    QVBoxLayout* Stack = PanelStack(AScrollBox);
    // Only the layout items are deleted, not the widgets. Kept panels stay children of Contents
    // and are added again below in item order, while the previous fill's stretch item goes away
    // here.
    while (Stack->count() > 0)
        delete Stack->takeAt(0);

    for (int J = 0; J < ADomain.DomainItemList.Count(); ++J) {
        const TDomainItem& Item = *ADomain.DomainItemList[J];
        TDomainPanel* Panel = FindPanel(ADomainNr, J);
        const bool Reused = Panel != nullptr;
        if (!Reused)
            Panel = MakePanel(Contents, ADomainNr, J);
        Panel->SetRemarkLabelText(Texts.RemarkTxt);
        Panel->SetActionLabelText(Texts.ActionTxt);
        Panel->SetQuestionText(Item.QuestionTxt);
        Panel->SetChoicesText(Item.Choices);
        Panel->SetDomainTexthint(ADomain.Title);
        Stack->addWidget(Panel);
        // Tab order is set after the panel joins the layout, with J as its position among the
        // page's items.
        Panel->SetTabOrders(J);
        // A new panel fits itself as it gets its width; one kept wraps its new texts now.
        if (Reused)
            Panel->AutoFit();
        // Each new control queues a polish request and each layout a layout request, and Qt
        // compares a layout request with every queued event: handed over panel by panel, not
        // a page at a time, they keep building linear in the number of items. Only these two
        // kinds: the page is being shown, and a deferred deletion now would pull widgets from
        // under the showing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // The stretch keeps the panels at the top when together they are shorter than the viewport.
    Stack->addStretch(1);
    // The scroll bar comes before the panels get their width, so that they fit only once.
    QEvent Request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(AScrollBox, &Request);
    // The contents are shown again only if they were visible before the fill.
    Contents->setVisible(WasVisible);
}

// The panel is registered in both the list and the hash before its callback is set, so FindPanel
// in DomainItemChanged can already find it. The colours come from the results, and the maximum
// score comes from the template.
TDomainPanel* TDomainPages::MakePanel(QWidget* AParent, int ADomainNr, int ADomainItemNr)
{
    auto* Panel = new TDomainPanel(AParent);
    Panel->SetQAColor(FResults.QAColor());
    Panel->SetQOVAColor(FResults.QOVAColor());
    Panel->Make(ADomainNr, ADomainItemNr, FTemplate.QOVAObject()->MaxScore, PanelHeight);
    FDomainPanelList.Add(Panel);
    FPanelByItem.insert({ADomainNr, ADomainItemNr}, Panel);
    Panel->SetOnItemChanged([this](QObject* ASender, int ADomain, int AItem) {
        DomainItemChanged(ASender, ADomain, AItem);
    });
    // What the panels made before were told.
    Panel->SetPhase(FPhaseSlot);
    Panel->SetPhaseColor(FPhaseColor);
    Panel->SetBigScaling(FBigScaling);
    Panel->SetRadiogroupCount(FResults.CheckedCount());
    // An item without a score item keeps empty fields. After AddMissingScoreItems, every item of
    // the template has one.
    if (const TScoreItem* Score = FResults.ScoreItemList().FindScore(ADomainNr, ADomainItemNr))
        ShowScore(*Panel, *Score);
    return Panel;
}

void TDomainPages::ShowScores()
{
    FDomainPanelList.SetRadiogroupCount(FResults.CheckedCount());
    const TScoreIndex Scores(FResults.ScoreItemList());
    // A panel entry can be null in this list, so each pass over it skips null entries.
    for (TDomainPanel* Panel : FDomainPanelList)
        if (Panel)
            if (const TScoreItem* Score = Scores.Find(Panel->DomainNr(), Panel->DomainItemNr()))
                ShowScore(*Panel, *Score);
}

// The action text is the one stored for the current phase. Slot K shows the score and name of the
// round found for it, and a slot whose lookup gives -1 keeps its earlier score and caption.
void TDomainPages::ShowScore(TDomainPanel& APanel, const TScoreItem& AScore)
{
    APanel.SetActionText(AScore.Actions.value(FResults.CurrentPhase()));
    APanel.SetRemarkText(AScore.Remark);
    for (int K = 0; K < SlotCount; ++K) {
        const int Phase = FResults.GetCheckedPhaseItem(K + 1);
        if (Phase == -1)
            continue;
        APanel.SetPhaseScore(K, AScore.Scores[Phase]);
        APanel.SetPhaseLabelText(K, FResults.PhaseArray()[Phase].PhaseName);
    }
}

// The remark, the current phase's action text and the score of every filled slot are copied into
// the item. Nothing is written and the chart is not redrawn when either the panel or the score
// item is missing.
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
    // This returns null for an unknown pair, and also when the QPointer's panel has been deleted.
    return FPanelByItem.value({ADomainNr, ADomainItemNr});
}

// Only the action texts are copied, and they are stored under the current phase. This has to run
// before the current phase changes; otherwise the texts would land under the new phase.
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
    // The flag is stored so that panels made later start with the same scaling.
    FBigScaling = ABigScaling;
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
    // The slot and colour are stored for panels that MakePanel creates later.
    FPhaseSlot = ASlot;
    FPhaseColor = AColor;
    for (TDomainPanel* Panel : FDomainPanelList) {
        if (!Panel)
            continue;
        Panel->SetPhase(ASlot);
        Panel->SetPhaseColor(AColor);
    }
}

void TDomainPages::Init()
{
    // The action field is cleared here explicitly, after the list's own Init.
    FDomainPanelList.Init();
    for (TDomainPanel* Panel : FDomainPanelList)
        if (Panel)
            Panel->SetActionText(QString());
}
