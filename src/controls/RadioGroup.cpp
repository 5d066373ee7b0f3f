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

void TRadioGroup::SetItems(const QStringList& AValue)
{
    FItemIndex = -1;
    for (QAbstractButton* Old : FButtons.buttons()) {
        FButtons.removeButton(Old);
        delete Old;
    }
    FItems = AValue;
    if (isVisible())
        MakeButtons();
}

void TRadioGroup::showEvent(QShowEvent* AEvent)
{
    MakeButtons();
    QGroupBox::showEvent(AEvent);
}

void TRadioGroup::MakeButtons()
{
    if (FItems.isEmpty() || !FButtons.buttons().isEmpty())
        return;
    for (int I = 0; I < FItems.size(); ++I) {
        auto* Each = new QRadioButton(FItems[I], this);
        Each->setAccessibleName(FItems[I]);
        FButtons.addButton(Each, I);
        FColumn->addWidget(Each);
    }
    if (FItemIndex >= 0)
        FButtons.button(FItemIndex)->setChecked(true);
    if (isVisible()) {
        // Children made after their group was shown are shown by hand, and placed at once.
        for (QAbstractButton* Each : FButtons.buttons())
            Each->show();
        FColumn->activate();
    }
    emit ButtonsMade();
}

QRadioButton* TRadioGroup::Button(int AIndex)
{
    MakeButtons();
    return static_cast<QRadioButton*>(FButtons.button(AIndex));
}

void TRadioGroup::SetItemIndex(int AValue)
{
    const int Index = std::min(AValue < 0 ? -1 : AValue, ItemCount() - 1);
    if (Index == FItemIndex)
        return;
    FItemIndex = Index;
    if (Index >= 0) {
        // Buttons not made yet are checked as they are made.
        if (QAbstractButton* Chosen = FButtons.button(Index))
            Chosen->setChecked(true);
        emit Click();
    } else if (QAbstractButton* Checked = FButtons.checkedButton()) {
        // An exclusive group keeps its checked button; let go of it for a moment.
        FButtons.setExclusive(false);
        Checked->setChecked(false);
        FButtons.setExclusive(true);
    }
}

void TRadioGroup::ButtonToggled(int AIndex, bool AChecked)
{
    if (!AChecked || AIndex == FItemIndex)
        return;
    FItemIndex = AIndex;
    emit Click();
}
