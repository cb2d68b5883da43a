#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/render/animation/clip.h"

namespace vantorra {
struct FieldInfo;

// Plays one clip after another on an object: keeps the time, writes the values and sends the events.
class Playhead {
public:
    // With `blends`, the clip takes over gradually from whatever values it finds.
    void Start(const Clip& clip, SceneObject& object, bool blends);
    void Stop() { _clip = nullptr; }
    // At a weight of 0 everything is as it was before the first clip.
    void Advance(float step, float weight = 1);

    const Clip* Current() const { return _clip; }
    bool HasEnded() const { return _hasEnded; }

private:
    struct Channel {
        const Clip::Track* track = nullptr;
        Ref<SceneObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        Vec4 rest;
        Vec4 initial;

        Vec4 Read() const;
        void Write(Vec4 value) const;
    };

    void Bind(const Clip::Track& track);
    void Apply(float weight) const;
    void SendEvents(float after, float until);

    const Clip* _clip = nullptr;
    Ref<SceneObject> _object;
    std::vector<Channel> _channels;
    std::map<std::string, Vec4> _rest;
    float _time = 0;
    float _blendTime = 0;
    float _lastWeight = 1;
    int _starts = 0;
    bool _isFresh = false;
    bool _hasEnded = false;
};

}  // namespace vantorra
