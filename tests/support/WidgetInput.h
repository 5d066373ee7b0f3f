#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

// Clicks a check box or radio button where a user would: on its indicator (the rest of a
// wide button does not take clicks).
inline void ClickIndicator(QAbstractButton* AButton)
{
    QStyleOptionButton Option;
    Option.initFrom(AButton);
    const bool Radio = qobject_cast<QRadioButton*>(AButton) != nullptr;
    const QRect Indicator = AButton->style()->subElementRect(
        Radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &Option, AButton);
    QTest::mouseClick(AButton, Qt::LeftButton, {}, Indicator.center());
}

// The widget that the Tab key goes to after AWidget, passing over those that take no Tab.
inline QWidget* NextTabStop(QWidget* AWidget)
{
    QWidget* Next = AWidget->nextInFocusChain();
    while (Next != AWidget && !(Next->focusPolicy() & Qt::TabFocus))
        Next = Next->nextInFocusChain();
    return Next;
}
