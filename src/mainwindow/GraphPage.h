#pragma once

#include "controls/GraphColorUnit.h"
#include "mainwindow/QOVAFormLayout.h"

#include <QImage>
#include <QObject>

#include <functional>

class TReadInputTemplateController;
class TResultFileController;

// The Graph page: the radar chart of the ticked rounds and the selectors that choose them.
class TGraphPage : public QObject
{
    Q_OBJECT
public:
    TGraphPage(QObject* AOwner, TGraphPageControls AUi, TReadInputTemplateController& ATemplate,
               TResultFileController& AResults, std::function<bool()> AStartingUp);

    void MakeGraphColors();
    // Redraws the whole chart at the image's current size.
    void DrawGraph();
    // File New: every selector back to its first state.
    void Init();
    // Shown when a fourth round is ticked.
    void SetMaxAssessmentsWarning(const QString& AValue);
    // The selector of round AIndex as the results hold it.
    void ShowGraphColor(int AIndex);
    // Round AIndex got the name AName: a round without a name has nothing to show on the chart.
    void PhaseNameChanged(int AIndex, const QString& AName);
    // Only a ticked round with a name can be chosen.
    void UpdateGraphColors();
    // The assessment numbers of the ticked rounds, as the chart shows them.
    QList<int> CheckedGraphItems();
    // Whether the chart shows the scores beside its points.
    bool ShowNumbers() const;
    // The chart panel as it stands on the screen, without the buttons and the option beside
    // the chart.
    QImage ChartPicture();

private:
    void GraphColorBoxClick(QObject* ASender);
    void GraphCheckBoxClick(QObject* ASender);
    void GraphTabSheetShow();
    void ShowNumbersCheckBoxClick();
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    TGraphPageControls FUi;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    std::function<bool()> FStartingUp;
    TGraphColorList FGraphColorList;
};
