#pragma once

#include "controls/AssessmentPanelUnit.h"
#include "core/TColor.h"
#include "mainwindow/QOVAFormLayout.h"

#include <QObject>

#include <functional>

class TReadInputTemplateController;
class TResultFileController;

// What the General page asks of the domain panels and the graph selectors; the window
// connects each to the part that owns it.
struct TGeneralPageCallbacks
{
    std::function<void()> ShowScores;
    std::function<void()> StoreActions;
    // The caption of score slot ASlot on every domain panel.
    std::function<void(int ASlot, const QString& AText)> SetPhaseLabelText;
    // Marks slot ASlot (-1: none) of every domain panel in AColor.
    std::function<void(int ASlot, TColor AColor)> ShowPhase;
    // The graph selector of round AIndex as the results hold it.
    std::function<void(int AIndex)> ShowGraphColor;
    // Round AIndex got a new name.
    std::function<void(int AIndex, const QString& AName)> PhaseNameChanged;
    std::function<void()> UpdateGraphColors;
};

// The General page: the organisation, the ten assessment rounds and the phase colour, kept
// in step with the results, the domain panels and the graph selectors.
class TGeneralPage : public QObject
{
    Q_OBJECT
public:
    TGeneralPage(QObject* AOwner, TGeneralPageControls AUi, TResultFileController& AResults,
                 std::function<bool()> AStartingUp, TGeneralPageCallbacks ACallbacks);

    // The rows, and below them the rest of the page.
    void MakeRows();
    void ShowGeneralPage();
    void ShowPhaseColor();
    void SelectionChanged();
    void SetRowTexthints(const QString& APhase, const QString& ADate, const QString& AParticipants);
    // File New: every row empty.
    void Init();

private:
    void OrganizationEditChange();
    void AssessmentNameChanged(QObject* ASender);
    void AssessmentDetailsChanged(QObject* ASender);
    void CurrentPhaseClick(QObject* ASender);
    void ActiveCheckBoxClick(QObject* ASender);
    void PhaseColorColorBoxChange();

    TGeneralPageControls FUi;
    TResultFileController& FResults;
    std::function<bool()> FStartingUp;
    TGeneralPageCallbacks FCallbacks;
    TAssessmentPanelList FAssessmentPanelList;
};
