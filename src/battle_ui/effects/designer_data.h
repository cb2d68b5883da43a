#pragma once

#include "platform/audio/sound.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace vantorra {

// The settings of an atlas-packing tool. It has no behaviour.
class AtlasHelper : public Component {
public:
    Asset<Shader> customShader;
    int padding = 2;
    int maxSize = 2048;
    List<Asset<Texture>> sprites;

    static void Describe(Type<AtlasHelper>& type);
};

// Shows designers how fields are grouped in a record. It has no behaviour.
class GroupingExample : public Component {
public:
    struct Sounds {
        Asset<Sound> sound1;
        Asset<Sound> sound2;
        Asset<Sound> sound3;
        Asset<Sound> sound4;

        static void Describe(Type<Sounds>& type);
    };

    Sounds sounds;

    static void Describe(Type<GroupingExample>& type);
};

}  // namespace vantorra
