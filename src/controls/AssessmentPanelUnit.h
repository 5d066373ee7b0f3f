#pragma once

#include "controls/ControlEvents.h"
#include "core/TColor.h"
#include "core/TObject.h"
#include "core/TObjectList.h"

#include <QMetaObject>
#include <QString>

#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// One assessment round on the General page: a radio button that makes it the current phase,
// its name, a check box that makes it active, its date and its participants. The five
// controls sit directly on the page, which owns them; each carries the round number as tag.
class TAssessmentPanel : public TObject
{
public:
    TAssessmentPanel() = default;
    TAssessmentPanel(const TAssessmentPanel&) = delete;
    TAssessmentPanel& operator=(const TAssessmentPanel&) = delete;
    // Disconnects the controls, which may outlive the row.
    ~TAssessmentPanel() override;

    // Builds the row at ATop on ATabSheet. ATabstop is the control the row follows in the tab
    // order (none: the row starts the chain); on return it is the row's last control.
    // The callbacks receive the control that changed:
    //  - ARadioButtonClick when the radio button becomes checked (also from code);
    //  - ANameEditChange after every change of the name, when the hints are up to date;
    //  - AActiveCheckboxChange on every change of the check box (also from code);
    //  - AParticipantDateChanged on every change of the date or the participants.
    void Make(QWidget* ATabSheet, TControlEvent ARadioButtonClick, TControlEvent ANameEditChange,
              TControlEvent AActiveCheckboxChange, TControlEvent AParticipantDateChanged, int AAssessmentNr,
              int ATop, QWidget*& ATabstop);

    int AssessmentNr() const { return FAssessmentNr; }

    bool Current() const;
    // Unchecking raises nothing; checking unchecks the other rows.
    void SetCurrent(bool AValue);
    QString Name() const;
    void SetName(const QString& AValue);
    bool Active() const;
    void SetActive(bool AValue);
    bool EnableActive() const;
    void SetEnableActive(bool AValue);
    QString Date() const;
    void SetDate(const QString& AValue);
    QString Participants() const;
    void SetParticipants(const QString& AValue);
    // Background of the radio button and of the name edit.
    void SetColor(TColor AValue);
    void SetColorName(TColor AValue);

    void SetDefaultSessionTexthint(const QString& AValue);
    void SetDateTexthint(const QString& AValue);
    void SetParticipantsTexthint(const QString& AValue);

    // Empties the row as a user would, raising the callbacks of what changes.
    void Init();

private:
    void UpdateTextHints();
    QLineEdit* MakeEdit(QWidget* ATabSheet, const QString& AName, int ALeft, int ATop, int AWidth);

    int FAssessmentNr = 0;
    QRadioButton* FCurrent = nullptr;
    QLineEdit* FName = nullptr;
    QCheckBox* FActive = nullptr;
    QLineEdit* FParticipants = nullptr;
    QString FDefaultSessionTexthint;
    QString FDateTexthint;
    QString FParticipantsTexthint;
    TControlEvent FNameEditChangeEvent;
    QLineEdit* FDate = nullptr;
    std::vector<QMetaObject::Connection> FConnections;
};

// The rows of all rounds; index i holds round i. Owns the rows, not their controls.
class TAssessmentPanelList : public TObjectList<TAssessmentPanel>
{
public:
    static constexpr int FirstTop = 88;
    static constexpr int RowHeight = 32;

    // Builds ACount rows, round i at top 88 + 32 i, chained in the tab order after ATabstop;
    // on return ATabstop is the last control of the last row.
    void MakePanels(QWidget* ATabSheet, int ACount, TControlEvent ARadioButtonClick, TControlEvent ANameEditChange,
                    TControlEvent AActiveCheckboxChange, TControlEvent AParticipantDateChanged, QWidget*& ATabstop);

    // The top of the first free line below the rows.
    int BottomPosition() const { return FirstTop + RowHeight * Count(); }

    // Row i gets the value, a blank and i + 1.
    void SetDefaultSessionTexthint(const QString& AValue);
    void SetDateTexthint(const QString& AValue);
    void SetParticipantsTexthint(const QString& AValue);
    void Init();
};
