/*
 * Hands one reflection texture to the materials of whichever renderers the caller passes in.
 */
#include "battle_ui/sky/cubemap_controller.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(CubemapController);

void CubemapController::Describe(Type<CubemapController>& type) {
    DESCRIBE_FIELDS(Cubemap);
}

void CubemapController::SetupMaterials(const List<Ref<MeshRenderer>>& renderers) const {
    for (const Ref<MeshRenderer>& renderer : renderers) {
        for (const Asset<Material>& material : renderer->materials) {
            // Empty material slots and materials without the property are passed over, so mixed
            // renderers can be given.
            if (material && material->Has(CubemapPropName)) material->SetTexture(CubemapPropName, Cubemap);
        }
    }
}

}  // namespace vantorra
