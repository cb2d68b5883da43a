/*
 * Hands out VANTORRA_VERSION as a C string, so callers need not use that name themselves.
 */
#include "platform/base/application.h"

namespace vantorra::application {

const char* Version() {
    return VANTORRA_VERSION;
}

}  // namespace vantorra::application
