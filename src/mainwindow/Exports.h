#pragma once

#include "mainwindow/QOVAFormLayout.h"

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <functional>

class QMainWindow;
class TReadInputTemplateController;
class TResultFileController;
struct TActionPlanPrintInputs;

// What leaves the program without a word processor: the action plan as PDF and on paper,
// the chart as a picture and the scores for a spreadsheet.
class TExports : public QObject
{
    Q_OBJECT
public:
    // AStoreActions puts the action texts being typed into the results; ACheckedGraphItems
    // gives the rounds the chart shows and AShowNumbers whether it shows the scores.
    TExports(QMainWindow& AWindow, TExportsControls AUi, TReadInputTemplateController& ATemplate,
             TResultFileController& AResults, std::function<void()> AStoreActions,
             std::function<QList<int>()> ACheckedGraphItems, std::function<bool()> AShowNumbers);

    void ExportPdfActionExecute();
    void PrintActionPlanActionExecute();
    void ExportCsvActionExecute();
    void SaveChartActionExecute();

private:
    // A name for a new file, proposed in the Documents folder; empty when the user cancels.
    QString AskSaveFileName(const QString& ATitle, const QString& AProposedName, const QStringList& AFilters);
    // Writes the file whole; a failure is told to the user and leaves any old file as it was.
    static void SaveFile(const QString& AFilename, const QByteArray& AData);
    TActionPlanPrintInputs PrintInputs() const;

    QMainWindow& FWindow;
    TExportsControls FUi;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    std::function<void()> FStoreActions;
    std::function<QList<int>()> FCheckedGraphItems;
    std::function<bool()> FShowNumbers;
    QSize FChartSize;
};
