#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QStringList>

class QMainWindow;
class TDomainPages;
class TGraphPage;
class TQOVAFormLayout;
class TReadInputTemplateController;
class TResultFileController;
struct TActionPlanPrintInputs;

// What leaves the program without a word processor: the action plan as PDF and on paper,
// the chart as a picture and the scores for a spreadsheet.
class TExports : public QObject
{
    Q_OBJECT
public:
    TExports(QMainWindow& AWindow, TQOVAFormLayout& AUi, TReadInputTemplateController& ATemplate,
             TResultFileController& AResults, TDomainPages& ADomainPages, TGraphPage& AGraphPage);

    void ApplyTemplateTexts();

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
    TQOVAFormLayout& FUi;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    TDomainPages& FDomainPages;
    TGraphPage& FGraphPage;
    QSize FChartSize;
};
