/*
 * Registers two components that hold only settings and lists their fields; the four sounds form a
 * record with a description of its own.
 */
#include "battle_ui/effects/designer_data.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(AtlasHelper);
REGISTER_COMPONENT(GroupingExample);

void AtlasHelper::Describe(Type<AtlasHelper>& type) {
    DESCRIBE_FIELDS(customShader, padding, maxSize, sprites);
}

void GroupingExample::Sounds::Describe(Type<Sounds>& type) {
    DESCRIBE_FIELDS(sound1, sound2, sound3, sound4);
}

void GroupingExample::Describe(Type<GroupingExample>& type) {
    DESCRIBE_FIELDS(sounds);
}

}  // namespace vantorra
