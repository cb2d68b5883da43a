/*
 * Makes the textures and the reflection strength of a paint known as described fields.
 */
#include "core/camouflage.h"

#include "platform/render/texture.h"
#include "platform/scene/type.h"

namespace vantorra {

void Camouflage::Describe(Type<Camouflage>& type) {
    DESCRIBE_FIELDS(Texture, MatCap, Decals, ReflectPower);
}

}  // namespace vantorra
