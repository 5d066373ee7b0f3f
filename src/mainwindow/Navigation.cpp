/*
 * Turns pages through the booklet's main tabs and the nested domain tabs from the Previous, Next
 * and Start controls, the keyboard and the mouse wheel. Previous and Next treat each domain tab as
 * a page of its own: Next on the General page lands on the first domain, and Next from the last
 * domain goes to the Graph page. Every page change made by code goes through ShowMainPage or
 * ShowDomainPage, which raise FTurningPages so the change handlers skip recording.
 * UpdateNavigation then sets Previous's enabled state and Next's caption.
 */
#include "mainwindow/Navigation.h"

#include "results/ResultFileUnit.h"
#include "template/ReadInputTemplate.h"

#include <QAction>
#include <QToolButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

TNavigation::TNavigation(QObject* AOwner, TNavigationControls AUi, const TQOVAObject& ATexts,
                         TResultFileController& AResults, std::function<bool()> AStartingUp)
    : QObject(AOwner)
    , FUi(AUi)
    , FTexts(ATexts)
    , FResults(AResults)
    , FStartingUp(std::move(AStartingUp))
{
    connect(FUi.PreviousAction, &QAction::triggered, this, &TNavigation::PreviousActionExecute);
    connect(FUi.NextAction, &QAction::triggered, this, &TNavigation::NextActionExecute);
    connect(FUi.StartSpeedButton, &QToolButton::clicked, this, &TNavigation::StartSpeedButtonClick);
    connect(FUi.InputPageControl, &QTabWidget::currentChanged, this, &TNavigation::InputPageControlChange);
    connect(FUi.DomainsPageControl, &QTabWidget::currentChanged, this, &TNavigation::DomainsPageControlChange);
}

void TNavigation::RestorePages()
{
    // The domain tab is restored before the main tab. A saved number out of range, such as -1 or
    // one at or past the tab count, is ignored.
    const int DomainTab = FResults.DomainTabNr();
    if (DomainTab >= 0 && DomainTab < FUi.DomainsPageControl->count())
        ShowDomainPage(DomainTab);
    const int MainTab = FResults.MainTabNr();
    if (MainTab >= 0 && MainTab < FUi.InputPageControl->count())
        ShowMainPage(MainTab);
}

void TNavigation::UpdateNavigation()
{
    const int Page = FUi.InputPageControl->currentIndex();
    // Previous is disabled only on the About page. On the first domain it still leads back to
    // General.
    FUi.PreviousAction->setEnabled(Page != AboutPage);
    // On the last page Next leads back to the General page, and says so.
    FUi.NextAction->setText(Page == FUi.InputPageControl->count() - 1 ? FTexts.GeneralTab : FTexts.NextTxt);
}

void TNavigation::PreviousActionExecute()
{
    const int Page = FUi.InputPageControl->currentIndex();
    // Within the domain tabs Previous steps one domain back. From the first domain, or from any
    // other page, it goes one main page back.
    if (Page == DomainsPage && FUi.DomainsPageControl->currentIndex() > 0) {
        ShowDomainPage(FUi.DomainsPageControl->currentIndex() - 1);
    } else if (Page > AboutPage) {
        ShowMainPage(Page - 1);
        // Coming onto the Domains page from the Graph page shows the last domain, so Previous
        // walks the domains in reverse.
        if (Page - 1 == DomainsPage)
            ShowDomainPage(FUi.DomainsPageControl->count() - 1);
    }
    UpdateNavigation();
}

void TNavigation::NextActionExecute()
{
    const int Page = FUi.InputPageControl->currentIndex();
    const int LastPage = FUi.InputPageControl->count() - 1;
    // With six main pages LastPage is 5. On page 5 (Graph) Next wraps to General, and on that page
    // UpdateNavigation captions Next with the General tab's name.
    if (Page < LastPage) {
        // Inside the domain tabs Next steps one domain forward and stays on the Domains page until
        // the last domain.
        if (Page == DomainsPage && FUi.DomainsPageControl->currentIndex() < FUi.DomainsPageControl->count() - 1) {
            ShowDomainPage(FUi.DomainsPageControl->currentIndex() + 1);
            UpdateNavigation();
            return;
        }
        ShowMainPage(Page + 1);
        if (Page + 1 == DomainsPage)
            ShowDomainPage(0);
    } else {
        ShowMainPage(GeneralPage);
    }
    UpdateNavigation();
}

void TNavigation::StartSpeedButtonClick()
{
    // Previous and Next behave alike on the General and the Domains page: nothing to update.
    ShowDomainPage(0);
    // The domain tab is set first, so the Domains page opens on its first domain. Neither change
    // is recorded in the results.
    ShowMainPage(DomainsPage);
}

void TNavigation::FormKeyDown(int AKey, bool ARepeat)
{
    const int Page = FUi.InputPageControl->currentIndex();
    const bool Enter = AKey == Qt::Key_Return || AKey == Qt::Key_Enter;
    // Auto-repeat of Enter is dropped before any branch, so holding Enter on the Graph page also
    // triggers the Word action only once.
    if (Enter && ARepeat)
        return;
    if (Enter && Page == GeneralPage)
        StartSpeedButtonClick();
    else if (Enter && Page == GraphPage) {
        // Going through the action respects its enabled state, just as a click on its button
        // would.
        if (FUi.WordAction->isEnabled())
            FUi.WordAction->trigger();
    } else if (AKey == Qt::Key_PageDown) {
        if (FUi.NextAction->isEnabled())
            FUi.NextAction->trigger();
    } else if (AKey == Qt::Key_PageUp) {
        if (FUi.PreviousAction->isEnabled())
            FUi.PreviousAction->trigger();
    }
}

bool TNavigation::FormMouseWheel(int AWheelDelta)
{
    QWidget* DomainPage = FUi.DomainsPageControl->currentWidget();
    // Only the Domains main page with a current domain tab takes the wheel.
    if (FUi.InputPageControl->currentIndex() != DomainsPage || !DomainPage)
        return false;
    bool Handled = false;
    // Only scroll areas that are direct children of the domain page move. A delta of -120 at value
    // 100 gives 112, capped at the bar's maximum; +120 at value 5 clamps to 0.
    for (QScrollArea* Box : DomainPage->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly)) {
        QScrollBar* Bar = Box->verticalScrollBar();
        // A standard step of 120 moves 12 pixels; truncating division as integers do.
        Bar->setValue(std::clamp(Bar->value() - AWheelDelta / 10, 0, Bar->maximum()));
        Handled = true;
    }
    // False when the page has no such scroll area, so the wheel reaches its usual target.
    return Handled;
}

void TNavigation::InputPageControlChange()
{
    // Skipping here keeps RestorePages and Previous/Next from overwriting the saved numbers; a
    // click on a tab goes through.
    if (FStartingUp() || FTurningPages)
        return;
    FResults.SetMainTabNr(FUi.InputPageControl->currentIndex());
    UpdateNavigation();
}

void TNavigation::DomainsPageControlChange()
{
    if (FStartingUp() || FTurningPages)
        return;
    FResults.SetDomainTabNr(FUi.DomainsPageControl->currentIndex());
    UpdateNavigation();
}

void TNavigation::ShowMainPage(int AIndex)
{
    // The rollback restores the earlier value on return, so nested turns keep the flag up until
    // the outermost one returns. currentChanged is emitted inside setCurrentIndex while the flag
    // is set.
    const QScopedValueRollback Turning(FTurningPages, true);
    FUi.InputPageControl->setCurrentIndex(AIndex);
}

void TNavigation::ShowDomainPage(int AIndex)
{
    const QScopedValueRollback Turning(FTurningPages, true);
    FUi.DomainsPageControl->setCurrentIndex(AIndex);
}
