#pragma once

#include "mainwindow/QOVAFormLayout.h"

#include <QImage>
#include <QObject>

#include <functional>

class QMainWindow;
class TReadInputTemplateController;
class TResultFileController;

// The two documents: the action plan from the Graph page and the blank questionnaire
// package from the General page.
class TDocuments : public QObject
{
    Q_OBJECT
public:
    // AStoreActions puts the action texts being typed into the results; AChartPicture gives
    // the chart as the action plan shows it.
    TDocuments(QMainWindow& AWindow, TDocumentsControls AUi, TReadInputTemplateController& ATemplate,
               TResultFileController& AResults, std::function<void()> AStoreActions,
               std::function<QImage()> AChartPicture);

    void WordActionExecute();
    void DoCreatePackageActionExecute();

private:
    // The chart, put on the clipboard as a picture.
    void CopyChartToClipboard();
    void BringToFront();

    QMainWindow& FWindow;
    TDocumentsControls FUi;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    std::function<void()> FStoreActions;
    std::function<QImage()> FChartPicture;
};
