/*
 * Keeps the throwing and the message formatting out of headers such as list.h, which calls
 * RaiseIndexOutOfRange.
 */
#include "platform/base/error.h"

#include <fmt/core.h>

namespace vantorra {

void RaiseNullReference() {
    throw NullReferenceError();
}

void RaiseIndexOutOfRange(long long index, long long count) {
    throw IndexError(fmt::format("index {} is outside a list of {}", index, count));
}

}  // namespace vantorra
