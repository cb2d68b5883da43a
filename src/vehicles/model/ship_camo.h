#pragma once

#include <map>
#include <string>

#include "core/camouflage.h"
#include "platform/scene/component.h"

namespace vantorra {
class Material;
class Texture;

// Paints the camouflage and the decal onto those surfaces of a model that take them.
class ShipCamo : public Component {
public:
    static constexpr const char* WEAPON_SHADER_NAME = "Vehicle Multilayer";
    static constexpr const char* CAMO_TEX = "_CamoTex";
    static constexpr const char* MAT_CAP_TEX = "_MatCap";
    static constexpr const char* DECALS_TEX = "_DecalTex";
    static constexpr const char* REFLECT_POWER = "_ReflPower";

    // By the renderer's name and the material's index, as in "Hull_0".
    std::map<std::string, Asset<Material>> Materials;
    Asset<Texture> defaultCamoTexture;

    const Camouflage& GetCamouflage() const { return _camouflage; }
    // A record with a decal texture is a decal; any other is a camouflage.
    void SetCamouflage(const Camouflage& record);
    void SetDecals(const Camouflage& record);

    static void Describe(Type<ShipCamo>& type);

private:
    void OnCreate() override;
    void GenerateMaterialList();
    void Paint(const Camouflage& record);

    Camouflage _camouflage;
};

// Names a material for a model's author to find; the game does not read it.
class ShipMaterial : public Component {
public:
    Asset<Material> material;

    static void Describe(Type<ShipMaterial>& type);
};

}  // namespace vantorra
