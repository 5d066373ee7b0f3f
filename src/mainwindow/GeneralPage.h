#pragma once

#include "controls/AssessmentPanelUnit.h"

#include <QObject>

class TDomainPages;
class TGraphPage;
class TQOVAFormLayout;
class TReadInputTemplateController;
class TResultFileController;

// The General page: the organisation, the ten assessment rounds and the phase colour, kept
// in step with the results, the domain panels and the graph selectors.
class TGeneralPage : public QObject
{
    Q_OBJECT
public:
    TGeneralPage(QObject* AOwner, TQOVAFormLayout& AUi, TResultFileController& AResults, const bool& AStartingUp,
                 TDomainPages& ADomainPages, TGraphPage& AGraphPage);

    // The rows, and below them the rest of the page.
    void MakeRows();
    void ShowGeneralPage();
    void ShowPhaseColor();
    void UpdateGraphColors();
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

    TQOVAFormLayout& FUi;
    TResultFileController& FResults;
    const bool& FStartingUp;
    TDomainPages& FDomainPages;
    TGraphPage& FGraphPage;
    TAssessmentPanelList FAssessmentPanelList;
};
