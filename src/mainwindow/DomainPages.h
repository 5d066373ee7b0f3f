#pragma once

#include "controls/DomainPanelUnit.h"
#include "core/TColor.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QScrollArea;
class QTabWidget;
class QWidget;
class TDomain;
class TReadInputTemplateController;
class TResultFileController;
class TScoreItem;

// The domain pages: one page per domain, whose panels are made the first time the page is
// shown. The score items hold every answer; a panel writes each change into its item at
// once and reads its item, the phases and the texts when it is made.
class TDomainPages : public QObject
{
    Q_OBJECT
public:
    // ADrawGraph redraws the chart after every answer.
    TDomainPages(QObject* AOwner, QTabWidget* ADomainsPageControl, TReadInputTemplateController& ATemplate,
                 TResultFileController& AResults, std::function<void()> ADrawGraph);

    // One page per domain and a score item for every item; the panels follow when a page
    // is shown, at once for a page on the screen.
    void BuildDomainPages();
    void ShowScores();
    void DomainItemChanged(QObject* ASender, int ADomainNr, int ADomainItemNr);
    void StoreActions();
    void AutoFitPanels(bool ABigScaling);

    // The caption of score slot ASlot on every panel.
    void SetPhaseLabelText(int ASlot, const QString& AText);
    // Marks slot ASlot (-1: none) of every panel in AColor.
    void ShowPhase(int ASlot, TColor AColor);
    // File New: every panel empty, its action field included.
    void Init();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void AddMissingScoreItems();
    // Makes or refreshes the panels of page ADomainNr when its texts are not there yet.
    void FillPendingPage(int ADomainNr);
    void FillDomainPage(QWidget* APage, QScrollArea* AScrollBox, int ADomainNr, const TDomain& ADomain);
    TDomainPanel* MakePanel(QWidget* AParent, int ADomainNr, int ADomainItemNr);
    // The answers of AScore in APanel's fields and the captions of its slots.
    void ShowScore(TDomainPanel& APanel, const TScoreItem& AScore);
    // As FDomainPanelList.FindPanel, without a pass over the list.
    TDomainPanel* FindPanel(int ADomainNr, int ADomainItemNr) const;

    QTabWidget* FDomainsPageControl;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    std::function<void()> FDrawGraph;
    TDomainPanelList FDomainPanelList;
    // The panels of FDomainPanelList by their numbers, for the passes over every item.
    QHash<std::pair<int, int>, QPointer<TDomainPanel>> FPanelByItem;
    // Pages whose panels do not show the loaded template's texts yet.
    QSet<int> FPendingPages;
    // What a panel made later takes over from the ones made before.
    int FPhaseSlot = -1;
    TColor FPhaseColor = 0;
    bool FBigScaling = false;
};
