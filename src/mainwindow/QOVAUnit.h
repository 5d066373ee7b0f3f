#pragma once

#include "mainwindow/QOVAFormLayout.h"

#include <QMainWindow>

#include <memory>

class TDomainPages;
class TGeneralPage;
class TGraphPage;
class TLanguages;
class TNavigation;
class TReadInputTemplateController;
class TResultFileController;

// The main window: owns the template reader and the results for its whole life, composes
// one part per concern, and writes the results back when it closes.
class TQOVAForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TQOVAForm(QWidget* AParent = nullptr);
    ~TQOVAForm() override;

    // The first showing: maximised.
    void FormShow();
    // A later start asked for this window; ignored until it is shown and once it closes.
    void BringToFront();

    TReadInputTemplateController* Controller() const { return FController.get(); }
    TResultFileController* ResultFileController() const { return FResultFileController.get(); }

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    // Key and wheel preview.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void FormCreate();
    // Saves the results; false when the user chose to keep the window after a failed save.
    bool FormCloseQuery();
    void FormDestroy();
    void FormAfterMonitorDpiChanged(int ANewDPI);
    int GetScreenDpi() const;
    // True while FormCreate runs: the parts' handlers leave the results alone meanwhile.
    bool StartingUp() const { return FStartingUp; }

    void FileNewActionExecute();
    void FileSaveActionExecute();
    void FileCloseActionExecute();
    void InfoActionExecute();
    // Writes the results; a failure is told to the user and everything stays in memory.
    void SaveResults();

    void ColorFromResults();
    void ApplyLegacyPhaseNames();
    // What depends on the template follows every load.
    void TemplateLoaded();

    TQOVAFormLayout FUi;
    bool FStartingUp = false;
    bool FBigScaling = false;
    bool FShown = false;
    bool FClosed = false;
    std::unique_ptr<TReadInputTemplateController> FController;
    std::unique_ptr<TResultFileController> FResultFileController;
    // The parts; the window owns them as its children.
    TGraphPage* FGraphPage = nullptr;
    TDomainPages* FDomainPages = nullptr;
    TGeneralPage* FGeneralPage = nullptr;
    TLanguages* FLanguages = nullptr;
    TNavigation* FNavigation = nullptr;
};
