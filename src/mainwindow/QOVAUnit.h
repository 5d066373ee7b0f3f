#pragma once

#include "mainwindow/QOVAFormLayout.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QActionGroup;
class QToolButton;
class TReadInputTemplateController;
class TResultFileController;
class TSingleInstance;

// The main window: owns the template reader and the results for its whole life, and
// writes the results back when it goes.
class TQOVAForm : public QMainWindow, public TQOVAFormLayout
{
    Q_OBJECT
public:
    // Creating the window starts the program: single instance, results, languages.
    explicit TQOVAForm(QWidget* AParent = nullptr);
    // Stores and saves the results (unless this was a second instance).
    ~TQOVAForm() override;

    // True when another instance was running: it has been brought to the front, and this
    // window must be neither shown nor saved.
    bool IsSecondInstance() const;

    // The first showing: maximised.
    void FormShow();

    TReadInputTemplateController* Controller() const { return FController.get(); }
    TResultFileController* ResultFileController() const { return FResultFileController.get(); }

private:
    void FormCreate();
    void FormDestroy();
    void FormAfterMonitorDpiChanged(int ANewDPI);
    int GetScreenDpi() const;

    void FileNewActionExecute();
    void FileSaveActionExecute();
    void FileCloseActionExecute();
    // Writes the results; a failure is told to the user and everything stays in memory.
    void SaveResults();

    void ColorFromResults();
    void ApplyLegacyPhaseNames();
    void RestorePages();
    void BringToFront();

    // Languages and texts
    int FindLanguages();
    void FillLanguageMenu(int AChosenIndex);
    void LanguageMenuItemClick(QAction* ASender);
    void LoadLanguage(int AIndex);
    void ApplyTemplateTexts();
    void FitSpeedButtonFont(QToolButton* AButton);

    bool FStartingUp = false;
    bool FBigScaling = false;
    QStringList FLanguageNames;
    QStringList FLanguageIDs;
    std::unique_ptr<TReadInputTemplateController> FController;
    std::unique_ptr<TResultFileController> FResultFileController;

    std::unique_ptr<TSingleInstance> FSingleInstance;
    QActionGroup* FLanguageGroup = nullptr;
};
