#pragma once

#include "controls/DomainPanelUnit.h"
#include "core/TColor.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QScrollArea;
class QWidget;
class TDomain;
class TQOVAFormLayout;
class TReadInputTemplateController;
class TResultFileController;
class TScoreIndex;

// The domain pages: one page per domain with one panel per item, kept in step with the
// score items in both directions.
class TDomainPages : public QObject
{
    Q_OBJECT
public:
    // ADrawGraph redraws the chart after every answer.
    TDomainPages(QObject* AOwner, TQOVAFormLayout& AUi, TReadInputTemplateController& ATemplate,
                 TResultFileController& AResults, std::function<void()> ADrawGraph);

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

private:
    void FillDomainPage(QWidget* APage, QScrollArea* AScrollBox, int ADomainNr, const TDomain& ADomain,
                        TScoreIndex& AScores);
    // As FDomainPanelList.FindPanel, without a pass over the list.
    TDomainPanel* FindPanel(int ADomainNr, int ADomainItemNr) const;

    TQOVAFormLayout& FUi;
    TReadInputTemplateController& FTemplate;
    TResultFileController& FResults;
    std::function<void()> FDrawGraph;
    TDomainPanelList FDomainPanelList;
    // The panels of FDomainPanelList by their numbers, for the passes over every item.
    QHash<std::pair<int, int>, QPointer<TDomainPanel>> FPanelByItem;
};
