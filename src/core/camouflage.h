#pragma once

#include "platform/scene/asset.h"

namespace vantorra {
class Texture;
template <class T>
class Type;

// What a ship is painted with.
struct Camouflage {
    Asset<vantorra::Texture> Texture;
    Asset<vantorra::Texture> MatCap;
    Asset<vantorra::Texture> Decals;
    float ReflectPower = 0;

    static void Describe(Type<Camouflage>& type);
};

}  // namespace vantorra
