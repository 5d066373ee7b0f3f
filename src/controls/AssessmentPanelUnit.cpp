/*
 * Builds one row of assessment controls on a tab sheet, plus a list that stacks such rows. A row
 * has a radio button for the current assessment, a name edit, an active check box and date and
 * participants edits. Each control is tagged with the row number and wired to the callbacks passed
 * in. The connections are kept so the destructor can cut them, and a control that outlives its row
 * then no longer calls into it. Placeholders and accessible names come from the name, or from the
 * default session hint when the name is blank, and are refreshed whenever the name or a hint
 * changes.
 */
#include "controls/AssessmentPanelUnit.h"

#include "controls/Anchors.h"
#include "controls/ControlColor.h"
#include "controls/Fonts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int EditHeight = 21;
constexpr int ParticipantsLeft = 368;
constexpr int RightMargin = 16;

// For example, RowName("Name", 3) gives "AssessmentName3".
QString RowName(const char* AKind, int AAssessmentNr)
{
    return QStringLiteral("Assessment%1%2").arg(QLatin1String(AKind)).arg(AAssessmentNr);
}

} // namespace

TAssessmentPanel::~TAssessmentPanel()
{
    for (const QMetaObject::Connection& Each : FConnections)
        QObject::disconnect(Each);
}

QLineEdit* TAssessmentPanel::MakeEdit(QWidget* ATabSheet, const QString& AName, int ALeft, int ATop, int AWidth)
{
    auto* Edit = new QLineEdit(ATabSheet);
    Edit->setObjectName(AName);
    SetOwnFont(Edit, 10);
    // At least tall enough for its font.
    Edit->setGeometry(ALeft, ATop, AWidth, std::max(EditHeight, Edit->sizeHint().height()));
    SetControlTag(Edit, FAssessmentNr);
    return Edit;
}

void TAssessmentPanel::Make(QWidget* ATabSheet, TControlEvent ARadioButtonClick, TControlEvent ANameEditChange,
                            TControlEvent AActiveCheckboxChange, TControlEvent AParticipantDateChanged,
                            int AAssessmentNr, int ATop, QWidget*& ATabstop)
{
    FAssessmentNr = AAssessmentNr;
    FNameEditChangeEvent = std::move(ANameEditChange);

    FCurrent = new QRadioButton(ATabSheet);
    FCurrent->setObjectName(RowName("Current", AAssessmentNr));
    FCurrent->setGeometry(16, ATop, 31, 22);
    FCurrent->setFocusPolicy(Qt::StrongFocus);
    SetControlTag(FCurrent, AAssessmentNr);
    FName = MakeEdit(ATabSheet, RowName("Name", AAssessmentNr), 47, ATop, 146);
    FActive = new QCheckBox(ATabSheet);
    FActive->setObjectName(RowName("Active", AAssessmentNr));
    FActive->setGeometry(208, ATop + 2, 17, 17);
    SetControlTag(FActive, AAssessmentNr);
    FDate = MakeEdit(ATabSheet, RowName("Date", AAssessmentNr), 239, ATop, 105);
    // Fills the sheet from x 368 to 16 short of its right edge: a sheet 600 wide gives 216. The
    // anchor then keeps that right gap on resize.
    FParticipants = MakeEdit(ATabSheet, RowName("Participants", AAssessmentNr), ParticipantsLeft, ATop,
                             std::max(0, ATabSheet->width() - ParticipantsLeft - RightMargin));
    SetAnchors(FParticipants, TAnchor::Left | TAnchor::Top | TAnchor::Right);

    // Chains the five controls into the tab order after whatever ATabstop held, and leaves
    // ATabstop at the last one so the next row continues the chain.
    for (QWidget* Control : {static_cast<QWidget*>(FCurrent), static_cast<QWidget*>(FName),
                             static_cast<QWidget*>(FActive), static_cast<QWidget*>(FDate),
                             static_cast<QWidget*>(FParticipants)}) {
        if (ATabstop)
            QWidget::setTabOrder(ATabstop, Control);
        ATabstop = Control;
    }

    // Sets the placeholders and accessible names before any text is typed.
    UpdateTextHints();
    FConnections.push_back(QObject::connect(FCurrent, &QRadioButton::toggled, FCurrent,
                                            [this, Click = std::move(ARadioButtonClick)](bool AChecked) {
                                                // Fires only on becoming checked, not when another
                                                // row's button unchecks this one.
                                                if (AChecked && Click)
                                                    Click(FCurrent);
                                            }));
    // The hints follow the name first, so the callback already sees them updated.
    FConnections.push_back(QObject::connect(FName, &QLineEdit::textChanged, FName, [this] {
        UpdateTextHints();
        if (FNameEditChangeEvent)
            FNameEditChangeEvent(FName);
    }));
    FConnections.push_back(QObject::connect(FActive, &QCheckBox::toggled, FActive,
                                            [this, Change = std::move(AActiveCheckboxChange)] {
                                                if (Change)
                                                    Change(FActive);
                                            }));
    for (QLineEdit* Detail : {FDate, FParticipants})
        FConnections.push_back(QObject::connect(Detail, &QLineEdit::textChanged, Detail,
                                                [Detail, Changed = AParticipantDateChanged] {
                                                    if (Changed)
                                                        Changed(Detail);
                                                }));
}

bool TAssessmentPanel::Current() const
{
    return FCurrent->isChecked();
}

void TAssessmentPanel::SetCurrent(bool AValue)
{
    // A radio button of an exclusive set refuses to be unchecked on its own.
    FCurrent->setAutoExclusive(AValue);
    FCurrent->setChecked(AValue);
    FCurrent->setAutoExclusive(true);
}

QString TAssessmentPanel::Name() const
{
    return FName->text();
}

void TAssessmentPanel::SetName(const QString& AValue)
{
    FName->setText(AValue);
    UpdateTextHints();
}

bool TAssessmentPanel::Active() const
{
    return FActive->isChecked();
}

void TAssessmentPanel::SetActive(bool AValue)
{
    FActive->setChecked(AValue);
}

bool TAssessmentPanel::EnableActive() const
{
    return FActive->isEnabled();
}

void TAssessmentPanel::SetEnableActive(bool AValue)
{
    FActive->setEnabled(AValue);
}

QString TAssessmentPanel::Date() const
{
    return FDate->text();
}

void TAssessmentPanel::SetDate(const QString& AValue)
{
    FDate->setText(AValue);
}

QString TAssessmentPanel::Participants() const
{
    return FParticipants->text();
}

void TAssessmentPanel::SetParticipants(const QString& AValue)
{
    FParticipants->setText(AValue);
}

void TAssessmentPanel::SetColor(TColor AValue)
{
    SetControlColor(FCurrent, AValue);
}

void TAssessmentPanel::SetColorName(TColor AValue)
{
    SetControlColor(FName, AValue);
}

void TAssessmentPanel::SetDefaultSessionTexthint(const QString& AValue)
{
    FDefaultSessionTexthint = AValue;
    UpdateTextHints();
}

void TAssessmentPanel::SetDateTexthint(const QString& AValue)
{
    FDateTexthint = AValue;
    UpdateTextHints();
}

void TAssessmentPanel::SetParticipantsTexthint(const QString& AValue)
{
    FParticipantsTexthint = AValue;
    UpdateTextHints();
}

void TAssessmentPanel::UpdateTextHints()
{
    FName->setPlaceholderText(FDefaultSessionTexthint);
    QString Shown = FName->text().trimmed();
    // A blank or all-space name falls back to the default hint. For example, "Session 2" and the
    // date hint "date" give the date placeholder "Session 2 date".
    if (Shown.isEmpty())
        Shown = FDefaultSessionTexthint;
    FDate->setPlaceholderText(Shown + QLatin1Char(' ') + FDateTexthint);
    FParticipants->setPlaceholderText(Shown + QLatin1Char(' ') + FParticipantsTexthint);

    FCurrent->setAccessibleName(Shown);
    FActive->setAccessibleName(Shown);
    // The name edit is announced by the default hint, not by its own text.
    FName->setAccessibleName(FDefaultSessionTexthint);
    FDate->setAccessibleName(FDate->placeholderText());
    FParticipants->setAccessibleName(FParticipants->placeholderText());
}

void TAssessmentPanel::Init()
{
    // Goes through SetCurrent so the button can be unchecked despite exclusivity.
    SetCurrent(false);
    FName->clear();
    // Clearing emits the change signals when a value actually changes, so the connected callbacks
    // may run during Init.
    FActive->setChecked(false);
    FDate->clear();
    FParticipants->clear();
}

void TAssessmentPanelList::MakePanels(QWidget* ATabSheet, int ACount, TControlEvent ARadioButtonClick,
                                      TControlEvent ANameEditChange, TControlEvent AActiveCheckboxChange,
                                      TControlEvent AParticipantDateChanged, QWidget*& ATabstop)
{
    for (int I = 0; I < ACount; ++I)
        Add(std::make_unique<TAssessmentPanel>())
            ->Make(ATabSheet, ARadioButtonClick, ANameEditChange, AActiveCheckboxChange, AParticipantDateChanged, I,
                   FirstTop + RowHeight * I, ATabstop);
}

void TAssessmentPanelList::SetDefaultSessionTexthint(const QString& AValue)
{
    // Rows are numbered from 1: the hint "Session" gives "Session 1", "Session 2" and so on.
    for (int I = 0; I < Count(); ++I)
        Get(I)->SetDefaultSessionTexthint(AValue + QLatin1Char(' ') + QString::number(I + 1));
}

void TAssessmentPanelList::SetDateTexthint(const QString& AValue)
{
    for (const auto& Row : *this)
        Row->SetDateTexthint(AValue);
}

void TAssessmentPanelList::SetParticipantsTexthint(const QString& AValue)
{
    for (const auto& Row : *this)
        Row->SetParticipantsTexthint(AValue);
}

void TAssessmentPanelList::Init()
{
    for (const auto& Row : *this)
        Row->Init();
}
