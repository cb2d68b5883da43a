/*
 * Collects the materials of a model that use the paintable shader and writes camouflage or decal
 * textures into them. The list is built once on creation, inactive parts included, and both kinds
 * of record are then applied to every material in it. The texture found first is kept as the look
 * to return to.
 */
#include "vehicles/model/ship_camo.h"

#include "platform/base/strings.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"
#include "profile/ks_lodout_data.h"

namespace vantorra {

REGISTER_COMPONENT(ShipCamo);

void ShipCamo::Describe(Type<ShipCamo>& type) {
    type.Property("CamouflageName", [](const ShipCamo& camo) {
        const Asset<Texture> texture =
            camo.Materials.empty() ? nullptr : camo.Materials.begin()->second->GetTexture(CAMO_TEX);
        return texture ? texture->Name() : "";
    });
}

void ShipCamo::OnCreate() {
    // A list that has been filled beforehand is kept.
    if (Materials.empty()) GenerateMaterialList();
}

void ShipCamo::GenerateMaterialList() {
    const std::string wantedShader = strings::LowerAscii(WEAPON_SHADER_NAME);
    for (const Ref<MeshRenderer>& renderer : Object().GetAllInChildren<MeshRenderer>(Include::Inactive)) {
        for (int index = 0; index < renderer->materials.Count(); ++index) {
            // Case is ignored and part of the name is enough, so a longer shader name that
            // contains the wanted one also matches.
            if (!strings::Contains(strings::LowerAscii(renderer->materials[index]->ShaderName()), wantedShader))
                continue;
            const Asset<Material> material = renderer->OwnMaterial(index);
            // The list is empty only at the first match, so this reads the original texture before
            // any paint goes on.
            if (Materials.empty()) defaultCamoTexture = material->GetTexture(CAMO_TEX);
            // A key that is already there keeps its first material, so renderers need different
            // names for all of them to be painted.
            Materials.emplace(fmt::format("{}_{}", renderer->Object().Name(), index), material);
        }
    }
}

void ShipCamo::SetCamouflage(const Camouflage& record) {
    _camouflage = record;
    // The decal wins: a record with both textures changes only the decal, and the paint beneath
    // stays.
    record.Decals ? SetDecals(record) : Paint(record);
}

void ShipCamo::Paint(const Camouflage& record) {
    const Ref<KS_LodoutData> loadout = KS_LodoutData::instance;
    // A record without a sheen borrows the default one; if there is no loadout either, the slot is
    // set to none.
    const Asset<Texture> sheen = record.MatCap || !loadout ? record.MatCap : loadout->DefaultCamouflage.MatCap;
    for (const auto& [name, material] : Materials) {
        material->SetTexture(CAMO_TEX, record.Texture ? record.Texture : defaultCamoTexture);
        material->SetTexture(MAT_CAP_TEX, sheen);
        material->SetFloat(REFLECT_POWER, record.ReflectPower);
    }
}

void ShipCamo::SetDecals(const Camouflage& record) {
    for (const auto& [name, material] : Materials) {
        material->SetTexture(DECALS_TEX, record.Decals);
    }
}

REGISTER_COMPONENT(ShipMaterial);

void ShipMaterial::Describe(Type<ShipMaterial>& type) {
    DESCRIBE_FIELDS(material);
}

}  // namespace vantorra
