/*
 * Keeps the General page's organisation field, its rows of assessment rounds and its phase colour
 * box in step with the results controller. Edits go from the controls into FResults, and each
 * handler then calls the callbacks so that the domain panels and graph selectors follow;
 * ShowGeneralPage goes the other way. While FStartingUp returns true, the handlers write nothing
 * into the results, so filling the controls from a file does not echo back into the results.
 * MakeRows has to run before the methods that index the rows.
 */
#include "mainwindow/GeneralPage.h"

#include "controls/ColorBox.h"
#include "controls/ControlEvents.h"
#include "controls/ImageView.h"
#include "core/QColorConversion.h"
#include "results/ResultFileUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

namespace {

// These are the three score slots of a domain panel, searched for the current round in
// ShowPhaseColor.
constexpr int SlotCount = 3;

} // namespace

TGeneralPage::TGeneralPage(QObject* AOwner, TGeneralPageControls AUi, TResultFileController& AResults,
                           std::function<bool()> AStartingUp, TGeneralPageCallbacks ACallbacks)
    : QObject(AOwner)
    , FUi(AUi)
    , FResults(AResults)
    , FStartingUp(std::move(AStartingUp))
    , FCallbacks(std::move(ACallbacks))
{
    connect(FUi.OrganizationEdit, &QLineEdit::textChanged, this, &TGeneralPage::OrganizationEditChange);
    connect(FUi.PhaseColorColorBox, &TColorBox::Change, this, &TGeneralPage::PhaseColorColorBoxChange);
}

void TGeneralPage::MakeRows()
{
    QWidget* TabStop = FUi.OrganizationEdit;
    FAssessmentPanelList.MakePanels(
        FUi.GeneralTabSheet, AssessmentNumber, [this](QObject* ASender) { CurrentPhaseClick(ASender); },
        [this](QObject* ASender) { AssessmentNameChanged(ASender); },
        [this](QObject* ASender) { ActiveCheckBoxClick(ASender); },
        [this](QObject* ASender) { AssessmentDetailsChanged(ASender); }, TabStop);
    QWidget::setTabOrder(TabStop, FUi.PhaseColorColorBox);

    // The lower part of the page stands under the rows.
    const int Top = FAssessmentPanelList.BottomPosition();
    // The colour label and colour box go at the bottom of the rows, the start panel and the test
    // image 32 pixels lower, and the package panel a further 176 pixels lower. For example, Top =
    // 300 places them at 300, 332 and 508.
    FUi.PhaseColorLabel->move(FUi.PhaseColorLabel->x(), Top);
    FUi.PhaseColorColorBox->move(FUi.PhaseColorColorBox->x(), Top);
    FUi.StartPanel->move(FUi.StartPanel->x(), Top + 32);
    FUi.FontSizeTestImage->move(FUi.FontSizeTestImage->x(), Top + 32);
    FUi.CreatePackagePanel->move(FUi.CreatePackagePanel->x(), Top + 32 + 176);
}

void TGeneralPage::ShowGeneralPage()
{
    FUi.OrganizationEdit->setText(FResults.Organization());
    const TPhaseArray& Phases = FResults.PhaseArray();
    for (int I = 0; I < FAssessmentPanelList.Count(); ++I) {
        TAssessmentPanel& Row = *FAssessmentPanelList[I];
        const TPhaseItem& Phase = Phases[I];
        Row.SetCurrent(I == FResults.CurrentPhase());
        Row.SetName(Phase.PhaseName);
        Row.SetActive(Phase.Checked);
        Row.SetDate(Phase.Date);
        Row.SetParticipants(Phase.Participants);
        FCallbacks.ShowGraphColor(I);
    }
    FUi.PhaseColorColorBox->SetSelected(FResults.PhaseColor());
    FUi.CreatePackagePanel->setVisible(FResults.DoPackageButton());
}

void TGeneralPage::OrganizationEditChange()
{
    if (!FStartingUp())
        FResults.SetOrganization(FUi.OrganizationEdit->text());
}

void TGeneralPage::AssessmentNameChanged(QObject* ASender)
{
    // ControlTag gives the row index, which is the round's index in the phase array.
    auto* Edit = qobject_cast<QLineEdit*>(ASender);
    if (!FStartingUp() && Edit) {
        const int I = ControlTag(Edit);
        const QString Name = Edit->text();
        // The slot captions are updated first, then the results, and then the graph side is told
        // of the new name.
        FCallbacks.SetPhaseLabelText(I, Name);
        FResults.PhaseArray()[I].PhaseName = Name;
        FCallbacks.PhaseNameChanged(I, Name);
    }
    // The score slots carry the names in any case.
    FCallbacks.ShowScores();
}

void TGeneralPage::AssessmentDetailsChanged(QObject* ASender)
{
    auto* Edit = qobject_cast<QLineEdit*>(ASender);
    if (FStartingUp() || !Edit)
        return;
    const int I = ControlTag(Edit);
    TPhaseItem& Phase = FResults.PhaseArray()[I];
    Phase.Date = FAssessmentPanelList[I]->Date();
    Phase.Participants = FAssessmentPanelList[I]->Participants();
}

void TGeneralPage::CurrentPhaseClick(QObject* ASender)
{
    auto* Button = qobject_cast<QRadioButton*>(ASender);
    if (FStartingUp() || !Button)
        return;
    // The texts in the panels still belong to the phase that was current.
    FCallbacks.StoreActions();
    // After the switch, the graph colours and the marked slot are brought up to date. ShowScores
    // then loads the new phase's action texts into the panels.
    FResults.SetCurrentPhase(ControlTag(Button));
    FCallbacks.UpdateGraphColors();
    ShowPhaseColor();
    FCallbacks.ShowScores();
}

void TGeneralPage::ActiveCheckBoxClick(QObject* ASender)
{
    auto* Box = qobject_cast<QCheckBox*>(ASender);
    if (FStartingUp() || !Box)
        return;
    // Checking or unchecking a round can change which round fills each slot, so the marked slot is
    // recomputed.
    FResults.SetIsChecked(ControlTag(Box), Box->isChecked());
    ShowPhaseColor();
    FCallbacks.UpdateGraphColors();
}

void TGeneralPage::SelectionChanged()
{
    // Each row mirrors its round's Checked and IsEnabled flags. The score slots are then refreshed
    // because the checked rounds fill them.
    const TPhaseArray& Phases = FResults.PhaseArray();
    for (int I = 0; I < FAssessmentPanelList.Count(); ++I) {
        FAssessmentPanelList[I]->SetActive(Phases[I].Checked);
        FAssessmentPanelList[I]->SetEnableActive(Phases[I].IsEnabled);
    }
    FCallbacks.ShowScores();
}

void TGeneralPage::PhaseColorColorBoxChange()
{
    if (FStartingUp())
        return;
    FResults.SetPhaseColor(FUi.PhaseColorColorBox->Selected());
    ShowPhaseColor();
}

void TGeneralPage::ShowPhaseColor()
{
    // The current row takes the chosen colour in both places. Every other row takes the results'
    // colour and the window's base colour behind its name.
    const TColor Color = FUi.PhaseColorColorBox->Selected();
    const TColor WindowColor = QColorToColor(QApplication::palette().color(QPalette::Base));
    for (int I = 0; I < FAssessmentPanelList.Count(); ++I) {
        TAssessmentPanel& Row = *FAssessmentPanelList[I];
        Row.SetColor(Row.Current() ? Color : FResults.QOVAColor());
        Row.SetColorName(Row.Current() ? Color : WindowColor);
    }
    // The slot is the one whose round is the current phase; it stays -1 when the current round is
    // not among the rounds the three slots show. For example, if GetCheckedPhaseItem(2) equals the
    // current phase, Slot is 1.
    int Slot = -1;
    for (int K = 1; K <= SlotCount; ++K)
        if (FResults.GetCheckedPhaseItem(K) == FResults.CurrentPhase())
            Slot = K - 1;
    FCallbacks.ShowPhase(Slot, Color);
}

void TGeneralPage::SetRowTexthints(const QString& APhase, const QString& ADate, const QString& AParticipants)
{
    FAssessmentPanelList.SetDefaultSessionTexthint(APhase);
    FAssessmentPanelList.SetDateTexthint(ADate);
    FAssessmentPanelList.SetParticipantsTexthint(AParticipants);
}

void TGeneralPage::Init()
{
    FAssessmentPanelList.Init();
}
