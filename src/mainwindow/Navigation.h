#pragma once

#include "mainwindow/QOVAFormLayout.h"

#include <QObject>

#include <functional>

class QAction;
class TQOVAObject;
class TResultFileController;

// Moving through the booklet: About, Introduction, Definitions, General, each domain page,
// Graph. Only tabs the user chooses by hand are recorded for the next start.
class TNavigation : public QObject
{
    Q_OBJECT
public:
    // The main pages by index.
    enum TMainPage { AboutPage, IntroductionPage, DefinitionsPage, GeneralPage, DomainsPage, GraphPage };

    TNavigation(QObject* AOwner, TNavigationControls AUi, const TQOVAObject& ATexts, TResultFileController& AResults,
                std::function<bool()> AStartingUp);

    // Shows the pages saved in the results when they exist.
    void RestorePages();
    void UpdateNavigation();
    void PreviousActionExecute();
    void NextActionExecute();
    void StartSpeedButtonClick();

    // The window sees every key first; the key goes on to the focused control all the same.
    // Enter starts a run once per press: its auto-repeat (ARepeat) starts nothing.
    void FormKeyDown(int AKey, bool ARepeat = false);
    // True when the wheel scrolled a domain page; otherwise the wheel has its ordinary effect.
    bool FormMouseWheel(int AWheelDelta);

private:
    void InputPageControlChange();
    void DomainsPageControlChange();
    void ShowMainPage(int AIndex);
    void ShowDomainPage(int AIndex);

    TNavigationControls FUi;
    const TQOVAObject& FTexts;
    TResultFileController& FResults;
    std::function<bool()> FStartingUp;
    // Set while the program itself turns a page, which is not the user's choice.
    bool FTurningPages = false;
};
