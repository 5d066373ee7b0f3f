#pragma once

#include <functional>

// Root of the model classes, so that an event handler can check the kind of its sender.
class TObject
{
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
