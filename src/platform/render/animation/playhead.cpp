/*
 * Carries a clip's values onto live objects. Start binds the tracks to what they animate and notes
 * the values found there; Advance then moves the time, writes through Apply and sends the events
 * passed. Writing and sending can call back into this playhead, so `_starts` lets an Advance under
 * way see that its clip has been replaced. The clip and its tracks are held by plain pointer and
 * must outlive the playing.
 */
#include "platform/render/animation/playhead.h"

#include <cstring>

#include "platform/scene/type_info.h"

namespace vantorra {
namespace {

using Property = Clip::Property;

// Numbers, vectors and colours are all runs of floats.
size_t BytesOf(Shape::Kind kind) {
    switch (kind) {
        case Shape::Kind::Float: return sizeof(float);
        case Shape::Kind::Vector2: return sizeof(Vec2);
        case Shape::Kind::Vector3: return sizeof(Vec3);
        default: return sizeof(Color);
    }
}

Vec4 Mix(const Clip::Track& track, Vec4 from, Vec4 to, float share) {
    // A full share gives the value exactly as sampled. A stepped track has no halfway: it switches
    // as soon as the share leaves 0.
    if (share >= 1) return to;
    if (track.isStepped) return share > 0 ? to : from;
    if (track.property != Property::Rotation) return glm::mix(from, to, share);
    return {math::LerpAngle(from.x, to.x, share), math::LerpAngle(from.y, to.y, share),
            math::LerpAngle(from.z, to.z, share), 0};
}

Ref<Component> ComponentOfType(const SceneObject& object, const TypeInfo* type) {
    for (Component* component : object.ComponentPointers()) {
        if (&component->GetType() == type) return component;
    }
    return {};
}

}  // namespace

Vec4 Playhead::Channel::Read() const {
    switch (track->property) {
        case Property::Position:
        case Property::Offset: return {object->LocalPosition(), 0};
        case Property::Rotation: return {object->LocalEuler(), 0};
        case Property::Scale: return {object->LocalScale(), 0};
        case Property::Active: return Vec4(object->IsActiveSelf() ? 1 : 0);
        case Property::Field: break;
    }
    // The cast finds the start of the whole object, which its Component base need not share.
    const void* stored = field->In(dynamic_cast<void*>(&*component));
    if (track->isStepped) return Vec4(*static_cast<const bool*>(stored) ? 1 : 0);
    Vec4 value;
    std::memcpy(&value.x, stored, BytesOf(field->shape->kind));
    return value;
}

void Playhead::Channel::Write(Vec4 value) const {
    if (!object) return;
    switch (track->property) {
        case Property::Position:
        case Property::Offset: return object->SetLocalPosition(value);
        case Property::Rotation: return object->SetLocalEuler(value);
        case Property::Scale: return object->SetLocalScale(value);
        case Property::Active: return object->SetActive(value.x > 0);
        case Property::Field: break;
    }
    if (!component) return;
    void* stored = field->In(dynamic_cast<void*>(&*component));
    if (track->isStepped) {
        *static_cast<bool*>(stored) = value.x > 0;
    } else {
        std::memcpy(stored, &value.x, BytesOf(field->shape->kind));
    }
}

void Playhead::Start(const Clip& clip, SceneObject& object, bool blends) {
    _clip = &clip;
    _object = object;
    _time = 0;
    // Without blending, the blend counts as already over.
    _blendTime = blends ? 0 : clip.blend;
    _isFresh = true;
    _hasEnded = false;
    ++_starts;
    _channels.clear();
    for (const Clip::Track& track : clip.tracks) {
        Bind(track);
    }
}

// A part that has been removed from the object, such as a wreck's gear, is simply not animated.
void Playhead::Bind(const Clip::Track& track) {
    Channel channel{.track = &track, .object = track.path.empty() ? _object : _object->FindChild(track.path)};
    if (!channel.object) channel.object = _object->FindDescendant(track.path);
    if (!channel.object) return;
    if (track.property == Property::Field) {
        channel.component = ComponentOfType(*channel.object, track.componentType);
        if (!channel.component) {
            return log::Fault(fmt::format("the clip '{}' animates a {} that {} lacks", _clip->name,
                                          track.componentType->name, channel.object->Path()));
        }
        channel.field = track.componentType->FindField(track.field);
    }
    channel.initial = channel.Read();
    const std::string key = fmt::format("{}:{}{}", track.path, static_cast<int>(track.property), track.field);
    // `rest` keeps the value found when this key was first bound and outlasts later Starts,
    // whereas `initial` is read afresh at each one. The weight fades toward the first, and
    // blending sets out from the second.
    channel.rest = _rest.try_emplace(key, channel.initial).first->second;
    _channels.push_back(channel);
}

void Playhead::Advance(float step, float weight) {
    if (!_clip) return;
    // A finished clip writes nothing more until its weight changes, so other code may then set the
    // same values.
    const bool isSettled = _hasEnded && _blendTime >= _clip->blend;
    const bool weightChanged = std::exchange(_lastWeight, weight) != weight;
    if (isSettled && !weightChanged) return;

    // A time before 0 lets the first Advance send the events placed at exactly 0.
    const float before = std::exchange(_isFresh, false) ? -1 : _time;
    const float reached = _time + std::max(step, 0.0F);
    const bool wraps = _clip->loops && _clip->length > 0 && reached >= _clip->length;
    _time = wraps ? std::fmod(reached, _clip->length) : std::min(reached, _clip->length);
    _blendTime += step;
    _hasEnded = !wraps && reached >= _clip->length;

    const int starts = _starts;
    // A change to weight 0 is still applied once, to put the resting values back.
    if (weight > 0 || weightChanged) Apply(weight);
    // A looping clip of length 1 at 0.9 with a step of 0.3 sends the events after 0.9, then those
    // up to 0.2. The values are written first, so the receivers find the new pose.
    if (starts == _starts) SendEvents(before, wraps ? INFINITY : _time);
    if (starts == _starts && wraps) SendEvents(-1, _time);
}

void Playhead::Apply(float weight) const {
    const float blended = _clip->blend > 0 ? math::SmoothStep(0, 1, _blendTime / _clip->blend) : 1;
    // Activating an object runs callbacks, and those may stop this clip or start another.
    for (size_t i = 0; _clip && i < _channels.size(); ++i) {
        // Copied, since a callback that starts another clip clears `_channels` while this one is
        // in use.
        const Channel channel = _channels[i];
        const Clip::Track& track = *channel.track;
        Vec4 value = _clip->Sample(track, _time);
        if (track.property == Property::Offset) value += channel.rest;
        // The inner mix blends in from the initial value, and the outer one weighs the result
        // against rest. With rest 0, initial 2, value 6 and both shares 0.5, that gives 4 and then
        // 2.
        channel.Write(Mix(track, channel.rest, Mix(track, channel.initial, value, blended), weight));
    }
}

void Playhead::SendEvents(float after, float until) {
    if (!_clip) return;
    const int starts = _starts;
    for (const Clip::Event& event : _clip->events) {
        // The start is left out and the end taken in, so an event on the border of two frames is
        // sent once. Events go out in the order written, not by time.
        if (event.time <= after || event.time > until) continue;
        if (starts != _starts || !_clip) return;
        _object->Send(event.operation, event.argument);
    }
}

}  // namespace vantorra
