#pragma once

#include <utility>

namespace vantorra {

class ActionsUtil {
public:
    // Does nothing for an empty callback.
    template <class Callback, class... Arguments>
    static void TryCall(const Callback& callback, Arguments&&... arguments) {
        if (callback) callback(std::forward<Arguments>(arguments)...);
    }
};

}  // namespace vantorra
