/*
 * Looks a template up by the described name of its type; a type without a description gives null.
 */
#include "core/singleton.h"

#include "platform/content/library.h"
#include "platform/scene/type_info.h"

namespace vantorra {

Ref<SceneObject> FindTemplateOfType(const std::type_info& type) {
    const TypeInfo* described = TypeInfo::Find(type);
    return described != nullptr ? content::FindTemplate(described->name) : nullptr;
}

}  // namespace vantorra
