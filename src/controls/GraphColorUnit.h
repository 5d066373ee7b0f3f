#pragma once

#include "controls/ControlEvents.h"
#include "core/TColor.h"
#include "core/TObject.h"
#include "core/TObjectList.h"

#include <QMetaObject>
#include <QString>

#include <vector>

class QCheckBox;
class QWidget;
class TColorBox;

// One round on the Graph page: a colour box with the round's line colour and a check box,
// captioned with the round's name, that puts the round on the chart. The panel owns both
// controls; each carries the round number as tag.
class TGraphColor : public TObject
{
public:
    TGraphColor() = default;
    TGraphColor(const TGraphColor&) = delete;
    TGraphColor& operator=(const TGraphColor&) = delete;
    // Disconnects the controls, which may outlive the row.
    ~TGraphColor() override;

    // AColorChange receives the colour box on every change of its colour (also from code);
    // ASelectChange receives the check box on every change of its state (also from code).
    void Make(QWidget* APanel, TControlEvent AColorChange, TControlEvent ASelectChange, int AAssessmentNr, int ATop);

    int AssessmentNr() const { return FAssessmentNr; }
    void SetName(const QString& AValue);
    // Whether the round is drawn: the check box.
    bool EnableActive() const;
    void SetEnableActive(bool AValue);
    bool Visible() const;
    void SetVisible(bool AValue);
    TColor Color() const;
    void SetColor(TColor AValue);

    // Black, unchecked and without caption; unchecking raises ASelectChange.
    void Init();

private:
    int FAssessmentNr = 0;
    TColorBox* FColorBox = nullptr;
    QCheckBox* FActive = nullptr;
    std::vector<QMetaObject::Connection> FConnections;
};

// The selectors of all rounds; index i holds round i. Owns the rows, not their controls.
class TGraphColorList : public TObjectList<TGraphColor>
{
public:
    static constexpr int MaxChecked = 3;

    // Builds ACount rows, round i at top 56 + 28 i.
    void MakeGraphColors(QWidget* APanel, int ACount, TControlEvent AColorChange, TControlEvent ASelectChange);

    QString MaxAssessmentsWarning() const { return FWarning; }
    void SetMaxAssessmentsWarning(const QString& AValue) { FWarning = AValue; }

    int GetCheckCount() const;
    // The round of the AIndex-th checked row, counting from 1 in round order; -1 when there
    // are fewer checked rows (or AIndex is below 1).
    int GetCheckedGraphItem(int AIndex) const;
    bool GetIsChecked(int AAssessment) const;
    // Called after the user changed row AAssessment: with more than three rows checked, the
    // row is unchecked again and the warning shown.
    void SetIsChecked(int AAssessment, bool AValue);
    void Init();

private:
    QString FWarning;
};
