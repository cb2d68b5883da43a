#pragma once

#include "platform/scene/event.h"

namespace vantorra {

// The base of an object that announces its own changes. T is the deriving class.
template <class T>
class Changable {
public:
    Event<T&> onChanged;

    void RiseChanged() { onChanged.Raise(static_cast<T&>(*this)); }
};

}  // namespace vantorra
