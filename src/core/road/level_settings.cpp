/*
 * Hands LockCursor to the input system again in each frame, so a changed value takes effect
 * without a restart.
 */
#include "core/road/level_settings.h"

#include "platform/input/pointer_lock.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(LevelSettings);

void LevelSettings::Describe(Type<LevelSettings>& type) {
    DESCRIBE_FIELDS(LockCursor);
}

void LevelSettings::OnFrame() {
    input::SetPointerLocked(LockCursor);
}

}  // namespace vantorra
