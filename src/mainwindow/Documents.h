#pragma once

#include <QObject>

#include <functional>

class QMainWindow;
class QWidget;
class TQOVAFormLayout;
class TReadInputTemplateController;
class TResultFileController;

// The two documents: the action plan from the Graph page and the blank questionnaire
// package from the General page.
class TDocuments : public QObject
{
    Q_OBJECT
public:
    // AStoreActions puts the action texts being typed into the results.
    TDocuments(QMainWindow& AWindow, TQOVAFormLayout& AUi, TReadInputTemplateController& ATemplate,
               TResultFileController& AResults, std::function<void()> AStoreActions);

    void WordActionExecute();
    void DoCreatePackageActionExecute();

private:
    // A copy of the panel as it stands on the screen, put on the clipboard as a picture.
    static void CopyPanelToClipboard(QWidget* APanel);
    void ShowChartControls(bool AVisible);
    void BringToFront();

    QMainWindow& FWindow;
    TQOVAFormLayout& FUi;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    std::function<void()> FStoreActions;
};
