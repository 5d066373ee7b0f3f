#pragma once

#include "controls/ControlEvents.h"
#include "controls/ControlList.h"
#include "controls/DockPanel.h"
#include "core/TColor.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TRadioGroup;

// Lowers the label's font size one point at a time until its caption fits the label's
// width, but not below 6 points.
void FitLabelFont(QLabel* ALabel);

// One domain item on a domain page: its number, question and choices, one score column per
// shown assessment (at most three), a remark and an action text. The panel's tag is the
// item's score key, each score column's tag that key plus its position 1 to 3.
//
// OnItemChanged reports every change the user makes to a score, the remark or the action
// text, and nothing that the program writes through the setters below.
class TDomainPanel : public TDockPanel
{
    Q_OBJECT

public:
    static constexpr int ColumnWidth = 105;
    static constexpr int RemarkHeight = 72;

    explicit TDomainPanel(QWidget* AOwner);

    // Builds the controls; QAColor and QOVAColor must be set before. ALevels is the highest
    // score: each column gets the buttons 0 to ALevels.
    void Make(int ADomainNr, int ADomainItemNr, int ALevels, int AHeight);

    int DomainNr() const { return FDomainNr; }
    int DomainItemNr() const { return FDomainItemNr; }

    void SetQuestionText(const QString& AValue);
    // One line per choice: its number from 1, ". " and the text.
    void SetChoicesText(const QStringList& AValue);
    void SetRemarkLabelText(const QString& AValue);
    void SetActionLabelText(const QString& AValue);

    QString RemarkText() const;
    void SetRemarkText(const QString& AValue);
    QString ActionText() const;
    void SetActionText(const QString& AValue);

    // The column (0 to 2) of the current phase; any other value marks none. Takes effect at
    // the next SetPhaseColor.
    int Phase() const { return FPhase; }
    void SetPhase(int AValue) { FPhase = AValue; }
    TColor PhaseColor() const { return FPhaseColor; }
    void SetPhaseColor(TColor AValue);

    void SetQOVAColor(TColor AValue) { FQOVAColor = AValue; }
    void SetQAColor(TColor AValue) { FQAColor = AValue; }

    // Shows 1 to 3 score columns; 0 leaves an empty strip.
    void SetRadiogroupCount(int AValue);

    bool BigScaling() const { return FBigScaling; }
    // Applied by the next AutoFit.
    void SetBigScaling(bool AValue) { FBigScaling = AValue; }

    void SetDomainTexthint(const QString& AValue);

    TItemChangedEvent OnItemChanged() const { return FOnItemChanged; }
    void SetOnItemChanged(TItemChangedEvent AValue) { FOnItemChanged = std::move(AValue); }

    // Column positions 0 to 2; others are ignored (and score 0).
    void SetPhaseLabelText(int ANumber, const QString& AValue);
    int GetPhaseScore(int ANumber) const;
    // Scores outside the column's buttons are ignored.
    void SetPhaseScore(int ANumber, int AValue);

    // Sets the height from the texts as they wrap at the current widths. The panel also
    // does this itself when its width changes or the user moves the splitter.
    void AutoFit();
    // Puts the panel at ATabOrder among the domain panels of its parent, and its parts in
    // their order: question, choices, score columns, remark, action.
    void SetTabOrders(int ATabOrder);
    // Scores back to 0 and no remark; the action text stays.
    void Init();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // Object names as the fields without their F, so that tests and tools find the parts.
    void NameParts();
    TRadioGroup* MakeRadioGroup(int APosition, int ALevels);
    TRadioGroup* Group(int ANumber) const;
    QLabel* MakeCaption(int ATop);
    QLineEdit* MakeEdit(int ATop);
    QPlainTextEdit* MakeMemo();
    void SetLabelText(QLabel* ALabel, const QString& AValue);
    void UpdateTextHints();
    void DoItemChanged();
    int MemoTextHeight(const QPlainTextEdit* AMemo) const;
    QWidget* FirstFocus() const;
    QWidget* LastFocus() const;

    int FDomainNr = 0;
    int FDomainItemNr = 0;
    TDockPanel* FNrPanel = nullptr;
    TDockPanel* FRPanel = nullptr;
    TDockPanel* FTopPanel = nullptr;
    TDockPanel* FRemarkPanel = nullptr;
    TDockPanel* FRadioPanel = nullptr;
    QLabel* FNrLabel = nullptr;
    QLabel* FRemarkLabel = nullptr;
    QLabel* FActionLabel = nullptr;
    QLineEdit* FRemarkEdit = nullptr;
    QLineEdit* FActionEdit = nullptr;
    QPlainTextEdit* FLeftMemo = nullptr;
    QPlainTextEdit* FRightMemo = nullptr;
    TRadioGroup* FFirstRadiogroup = nullptr;
    TRadioGroup* FSecondRadiogroup = nullptr;
    TRadioGroup* FThirdRadiogroup = nullptr;
    TSplitter* FVSplitter = nullptr;
    bool FBusy = false;
    TItemChangedEvent FOnItemChanged;
    TColor FPhaseColor = 0;
    int FPhase = 0;
    TColor FQAColor = 0;
    TColor FQOVAColor = 0;
    bool FBigScaling = false;
    QString FDomainTexthint;
    int FTabOrder = -1;
};

// Every domain panel of every page, in the order made; owns none of them.
class TDomainPanelList : public TControlList<TDomainPanel>
{
public:
    // The panel of the item, or nullptr.
    TDomainPanel* FindPanel(int ADomainNr, int ADomainItemNr) const;
    void Init();
    void SetRadiogroupCount(int AValue);
};
