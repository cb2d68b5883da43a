#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace vantorra {

// Keyframes for the pose, the activity and the component fields of an object and of those below it.
// docs/rendering.md shows how one is written.
struct Clip {
    enum class Property { Position, Offset, Rotation, Scale, Active, Field };

    struct Key {
        float time = 0;
        Vec4 value;
    };
    struct Track {
        // Below the animated object; empty for the object itself.
        std::string path;
        Property property = Property::Position;
        const TypeInfo* componentType = nullptr;
        std::string field;
        // Truth values jump from key to key.
        bool isStepped = false;
        std::vector<Key> keys;
    };
    struct Event {
        float time = 0;
        std::string operation;
        Argument argument;
    };

    std::string name;
    float length = 0;
    bool loops = false;
    bool isSmooth = true;
    std::vector<Track> tracks;
    std::vector<Event> events;

    // What makes an Animator enter and leave the clip.
    std::string trigger;
    std::string when;
    std::string unless;
    std::string next;
    float blend = 0;
    int layer = 0;
    // Tells apart the state machines of one layer.
    int group = 0;

    Vec4 Sample(const Track& track, float time) const;
};

// Clips by name, in the order written. Copies share them.
struct Clips {
    std::vector<std::shared_ptr<const Clip>> all;

    const Clip* Find(std::string_view name) const;
    static Clips FromContent(const content::Node& node);
};

}  // namespace vantorra
