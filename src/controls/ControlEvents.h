#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

// Events of the composite controls. The sender is the control that changed, so that a shared
// handler can check its kind and read its tag.
using TControlEvent = std::function<void(QObject* Sender)>;
using TItemChangedEvent = std::function<void(QObject* Sender, int ADomainNr, int ADomainItemNr)>;

// A control that feeds a shared handler carries a number (a round number or a score key).
inline void SetControlTag(QObject* AControl, int ATag)
{
    AControl->setProperty("Tag", ATag);
}

inline int ControlTag(const QObject* AControl)
{
    return AControl->property("Tag").toInt();
}
