/*
 * Keeps the Graph page's radar chart in step with the results and the per-round selectors.
 * MakeGraphColors builds the selector list. A click on a selector's colour box or tick box first
 * updates the results or the list, then calls DrawGraph. DrawGraph gathers the template texts, the
 * results, the ticked items and the show-numbers option, and renders a new picture at the image's
 * current size. The startup callback mutes every handler while the window is built, and an event
 * filter redraws when the page is shown or the image resized.
 */
#include "mainwindow/GraphPage.h"

#include "controls/ColorBox.h"
#include "controls/ControlEvents.h"
#include "controls/ImageView.h"
#include "graph/RadarChart.h"
#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QScopeGuard>

TGraphPage::TGraphPage(QObject* AOwner, TGraphPageControls AUi, TReadInputTemplateController& ATemplate,
                       TResultFileController& AResults, std::function<bool()> AStartingUp)
    : QObject(AOwner)
    , FUi(AUi)
    , FTemplate(ATemplate)
    , FResults(AResults)
    , FStartingUp(std::move(AStartingUp))
{
    // QCheckBox::clicked fires only on a user's click, not on setChecked from code, so setting the
    // option in code does not redraw.
    connect(FUi.ShowNumbersCheckBox, &QCheckBox::clicked, this, &TGraphPage::ShowNumbersCheckBoxClick);
    // The chart is drawn when its page is shown and follows the image's size.
    FUi.GraphTabSheet->installEventFilter(this);
    FUi.RadarImage->installEventFilter(this);
}

void TGraphPage::MakeGraphColors()
{
    // The two lambdas send each selector's colour-box and tick-box clicks back to this page with
    // the clicked control as sender. The handlers use ControlTag of that control as the round
    // index.
    FGraphColorList.MakeGraphColors(
        FUi.GraphOptionsPanel, AssessmentNumber, [this](QObject* ASender) { GraphColorBoxClick(ASender); },
        [this](QObject* ASender) { GraphCheckBoxClick(ASender); });
}

void TGraphPage::Init()
{
    FGraphColorList.Init();
}

void TGraphPage::SetMaxAssessmentsWarning(const QString& AValue)
{
    FGraphColorList.SetMaxAssessmentsWarning(AValue);
}

void TGraphPage::DrawGraph()
{
    // Nobody sees a chart on a hidden page; showing the page draws it afresh.
    if (!FUi.GraphTabSheet->isVisible())
        return;
    // QOVAObject() is dereferenced without a check, so a template must have been read before the
    // page is first shown.
    const TRadarChartInput Input{.QOVAObject = *FTemplate.QOVAObject(),
                                 .Results = FResults,
                                 .CheckedGraphItems = CheckedGraphItems(),
                                 .ShowNumbers = ShowNumbers()};
    // The picture is made at the image's size at this moment. A later resize calls DrawGraph again
    // through the event filter.
    FUi.RadarImage->SetPicture(DrawRadarChart(Input, FUi.RadarImage->size()));
}

void TGraphPage::ShowGraphColor(int AIndex)
{
    // AIndex must be valid both in the phase array and in the selector list; neither is checked
    // here.
    const TPhaseItem& Phase = FResults.PhaseArray()[AIndex];
    TGraphColor& Selector = *FGraphColorList[AIndex];
    Selector.SetName(Phase.PhaseName);
    // Hidden from the start as it is after the name is cleared.
    Selector.SetVisible(!Phase.PhaseName.trimmed().isEmpty());
    Selector.SetEnableActive(Phase.Checked);
    Selector.SetColor(FResults.GetLineColor(AIndex));
}

void TGraphPage::PhaseNameChanged(int AIndex, const QString& AName)
{
    TGraphColor& Selector = *FGraphColorList[AIndex];
    Selector.SetName(AName);
    Selector.SetVisible(!AName.trimmed().isEmpty());
    // A name given to the current round turns its selector's active state back on and redraws. A
    // round that is not current keeps its state until UpdateGraphColors or ShowGraphColor sets it.
    if (Selector.Visible() && AIndex == FResults.CurrentPhase() && !Selector.EnableActive()) {
        Selector.SetEnableActive(true);
        DrawGraph();
    }
    // A name cleared or left as spaces only turns an active selector off and redraws, so the chart
    // drops that round. Each branch redraws only when the state really changes.
    if (!Selector.Visible() && Selector.EnableActive()) {
        Selector.SetEnableActive(false);
        DrawGraph();
    }
}

void TGraphPage::UpdateGraphColors()
{
    const TPhaseArray& Phases = FResults.PhaseArray();
    // Phases is indexed by the selector list's indices, so the phase array must hold at least as
    // many entries. Unlike PhaseNameChanged, a name of spaces only counts as a name here.
    for (int I = 0; I < FGraphColorList.Count(); ++I)
        FGraphColorList[I]->SetEnableActive(Phases[I].Checked && !Phases[I].PhaseName.isEmpty());
}

QList<int> TGraphPage::CheckedGraphItems()
{
    QList<int> Checked;
    // GetCheckedGraphItem is asked with K from 1 upward until it answers -1, and it is asked twice
    // for each K. For example, answers 2, 5, -1 give {2, 5}. A -1 for K = 1 gives an empty list.
    for (int K = 1; FGraphColorList.GetCheckedGraphItem(K) != -1; ++K)
        Checked << FGraphColorList.GetCheckedGraphItem(K);
    return Checked;
}

bool TGraphPage::ShowNumbers() const
{
    return FUi.ShowNumbersCheckBox->isChecked();
}

QImage TGraphPage::ChartPicture()
{
    // These three controls sit in the options panel, so hiding them for the grab leaves the chart
    // and the selectors in the picture.
    QWidget* const Hidden[] = {FUi.WordPanel, FUi.SaveChartPanel, FUi.ShowNumbersCheckBox};
    const auto SetHidden = [&Hidden](bool AHidden) {
        for (QWidget* Control : Hidden)
            Control->setHidden(AHidden);
    };
    SetHidden(true);
    // The guard shows the controls again once the function returns, after grab has made the image,
    // and also when grabbing throws.
    const auto Show = qScopeGuard([&SetHidden] { SetHidden(false); });
    // grab renders the panel at once, so the hidden controls are missing from the image even
    // before the screen repaints.
    return FUi.GraphPanel->grab().toImage();
}

void TGraphPage::GraphColorBoxClick(QObject* ASender)
{
    auto* Box = qobject_cast<TColorBox*>(ASender);
    // During startup the selectors are filled by code; those clicks must not write into the
    // results or redraw. A sender of another type is ignored.
    if (FStartingUp() || !Box)
        return;
    FResults.SetLineColor(ControlTag(Box), Box->Selected());
    DrawGraph();
}

void TGraphPage::GraphCheckBoxClick(QObject* ASender)
{
    auto* Box = qobject_cast<QCheckBox*>(ASender);
    if (FStartingUp() || !Box)
        return;
    // Ticks are kept in the selector list, not in the results. CheckedGraphItems reads them back
    // for the chart.
    FGraphColorList.SetIsChecked(ControlTag(Box), Box->isChecked());
    DrawGraph();
}

void TGraphPage::GraphTabSheetShow()
{
    if (!FStartingUp())
        DrawGraph();
}

void TGraphPage::ShowNumbersCheckBoxClick()
{
    if (!FStartingUp())
        DrawGraph();
}

bool TGraphPage::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Show arrives each time the tab becomes visible, so every visit to the page draws the chart
    // afresh.
    if (AWatched == FUi.GraphTabSheet && AEvent->type() == QEvent::Show)
        GraphTabSheetShow();
    else if (AWatched == FUi.RadarImage && AEvent->type() == QEvent::Resize && !FStartingUp())
        DrawGraph();
    // Returning false lets the page and the image handle their show and resize events as usual.
    return false;
}
