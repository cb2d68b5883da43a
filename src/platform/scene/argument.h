#pragma once

#include <any>

#include "platform/scene/ref.h"
#include "protocol/value.h"

namespace vantorra {

// What an operation is called with by name: a plain value, a reference, or any other copyable thing.
struct Argument {
    Value value;
    Ref<Referable> reference;
    std::any other;

    Argument() = default;

    template <class T>
    requires(!std::same_as<T, Argument>) Argument(T given) {
        if constexpr (std::is_convertible_v<T, Ref<Referable>>) {
            reference = given;
        } else if constexpr (std::is_convertible_v<T, Value>) {
            value = Value(std::move(given));
        } else {
            other = std::move(given);
        }
    }
};

}  // namespace vantorra
