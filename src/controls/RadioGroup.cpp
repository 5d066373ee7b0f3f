#include "controls/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* AParent)
    : QGroupBox(AParent)
    , FColumn(new QVBoxLayout(this))
{
    // The group's size is set from outside; the column makes do with the room it gets.
    FColumn->setSizeConstraint(QLayout::SetNoConstraint);
    FColumn->setContentsMargins(6, 2, 2, 2);
    FColumn->setSpacing(0);
    FButtons.setExclusive(true);
    connect(&FButtons, &QButtonGroup::idToggled, this, &TRadioGroup::ButtonToggled);
}

void TRadioGroup::SetCaption(const QString& AValue)
{
    setTitle(AValue);
    setAccessibleName(AValue);
}

QStringList TRadioGroup::Items() const
{
    QStringList Result;
    for (QAbstractButton* Each : FButtons.buttons())
        Result.append(Each->text());
    return Result;
}

void TRadioGroup::SetItems(const QStringList& AValue)
{
    FItemIndex = -1;
    for (QAbstractButton* Old : FButtons.buttons()) {
        FButtons.removeButton(Old);
        delete Old;
    }
    for (int I = 0; I < AValue.size(); ++I) {
        auto* Button = new QRadioButton(AValue[I], this);
        Button->setAccessibleName(AValue[I]);
        FButtons.addButton(Button, I);
        FColumn->addWidget(Button);
    }
}

QRadioButton* TRadioGroup::Button(int AIndex) const
{
    return static_cast<QRadioButton*>(FButtons.button(AIndex));
}

void TRadioGroup::SetItemIndex(int AValue)
{
    const int Index = std::min(AValue < 0 ? -1 : AValue, ItemCount() - 1);
    if (Index == FItemIndex)
        return;
    FItemIndex = Index;
    if (Index < 0) {
        // An exclusive group keeps its checked button; let go of it for a moment.
        if (QAbstractButton* Checked = FButtons.checkedButton()) {
            FButtons.setExclusive(false);
            Checked->setChecked(false);
            FButtons.setExclusive(true);
        }
        return;
    }
    Button(Index)->setChecked(true);
    emit Click();
}

void TRadioGroup::ButtonToggled(int AIndex, bool AChecked)
{
    if (!AChecked || AIndex == FItemIndex)
        return;
    FItemIndex = AIndex;
    emit Click();
}
