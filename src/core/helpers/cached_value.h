#pragma once

#include <utility>

namespace vantorra {

// A value that knows whether it is up to date. Dropping the cache keeps the old value readable.
template <class T>
class CachedValue {
public:
    bool IsCached = false;

    const T& Value() const { return internalValue; }
    void SetValue(T value) {
        internalValue = std::move(value);
        IsCached = true;
    }
    void DropCache() { IsCached = false; }

private:
    T internalValue{};
};

}  // namespace vantorra
