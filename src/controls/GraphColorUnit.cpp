/*
 * Builds the Graph page's rows of colour boxes and check boxes, one row per round, and manages
 * them. Make creates both controls on the panel and wires their signals to the caller's handlers;
 * the row keeps the connections and breaks them when it is destroyed. The list makes its rows in
 * round order, so index and round number agree. It counts the checked rows and, after a user
 * change, unchecks a row again when more than MaxChecked are checked.
 */
#include "controls/GraphColorUnit.h"

#include "controls/ColorBox.h"
#include "core/MessageDialogs.h"

#include <QCheckBox>

TGraphColor::~TGraphColor()
{
    // The panel owns the controls, so they can outlive the row; without this, the captured
    // handlers would keep firing after the row is gone.
    for (const QMetaObject::Connection& Each : FConnections)
        QObject::disconnect(Each);
}

void TGraphColor::Make(QWidget* APanel, TControlEvent AColorChange, TControlEvent ASelectChange, int AAssessmentNr,
                       int ATop)
{
    FAssessmentNr = AAssessmentNr;
    FColorBox = new TColorBox(APanel);
    FColorBox->setObjectName(QStringLiteral("GraphColorBox%1").arg(AAssessmentNr));
    FColorBox->setGeometry(8, ATop, 39, 22);
    FColorBox->SetTag(AAssessmentNr);
    FActive = new QCheckBox(APanel);
    FActive->setObjectName(QStringLiteral("GraphCheckBox%1").arg(AAssessmentNr));
    FActive->setGeometry(56, ATop + 2, 129, 17);
    SetControlTag(FActive, AAssessmentNr);

    // The box itself is the context object, so the connection also ends when the box is deleted;
    // an empty handler is allowed and simply skipped.
    FConnections.push_back(QObject::connect(FColorBox, &TColorBox::Click, FColorBox,
                                            [Box = FColorBox, Change = std::move(AColorChange)] {
                                                if (Change)
                                                    Change(Box);
                                            }));
    // Toggled, not clicked: a box that code unchecks reports it like a click.
    FConnections.push_back(QObject::connect(FActive, &QCheckBox::toggled, FActive,
                                            [Box = FActive, Change = std::move(ASelectChange)] {
                                                if (Change)
                                                    Change(Box);
                                            }));
}

void TGraphColor::SetName(const QString& AValue)
{
    FActive->setText(AValue);
    FColorBox->setAccessibleName(AValue);
}

bool TGraphColor::EnableActive() const
{
    return FActive->isChecked();
}

void TGraphColor::SetEnableActive(bool AValue)
{
    FActive->setChecked(AValue);
}

bool TGraphColor::Visible() const
{
    return !FColorBox->isHidden();
}

void TGraphColor::SetVisible(bool AValue)
{
    FColorBox->setVisible(AValue);
    FActive->setVisible(AValue);
}

TColor TGraphColor::Color() const
{
    return FColorBox->Selected();
}

void TGraphColor::SetColor(TColor AValue)
{
    FColorBox->SetSelected(AValue);
}

void TGraphColor::Init()
{
    SetColor(RGBToTColor(0, 0, 0));
    SetEnableActive(false);
    SetName(QString());
}

void TGraphColorList::MakeGraphColors(QWidget* APanel, int ACount, TControlEvent AColorChange,
                                      TControlEvent ASelectChange)
{
    for (int I = 0; I < ACount; ++I)
        Add(std::make_unique<TGraphColor>())->Make(APanel, AColorChange, ASelectChange, I, 56 + 28 * I);
}

int TGraphColorList::GetCheckCount() const
{
    int Checked = 0;
    for (const auto& Row : *this)
        Checked += Row->EnableActive() ? 1 : 0;
    return Checked;
}

int TGraphColorList::GetCheckedGraphItem(int AIndex) const
{
    int Checked = 0;
    for (const auto& Row : *this)
        if (Row->EnableActive() && ++Checked == AIndex)
            return Row->AssessmentNr();
    return -1;
}

bool TGraphColorList::GetIsChecked(int AAssessment) const
{
    return Get(AAssessment)->EnableActive();
}

void TGraphColorList::SetIsChecked(int AAssessment, bool AValue)
{
    // The box shows AValue already; only too many checked rows need an answer.
    Q_UNUSED(AValue);
    // The box has already changed. With MaxChecked at 3, a fourth checked row makes the count 4,
    // so that row is unchecked, and the unchecking raises ASelectChange for it again.
    if (GetCheckCount() <= MaxChecked)
        return;
    Get(AAssessment)->SetEnableActive(false);
    ShowWarning(FWarning);
}

void TGraphColorList::Init()
{
    for (const auto& Row : *this)
        Row->Init();
}
