/*
 * Turns content nodes into clips and works out a track's value at a given time. Each clip is read
 * tracks first, then events, then settings, which may replace what the first two worked out.
 * Values of all kinds are widened to a Vec4, so sampling and blending need only one path. Bad
 * content ends in Node::Fail, and the code after such a call counts on it not returning.
 */
#include "platform/render/animation/clip.h"

#include <map>

#include "platform/base/strings.h"
#include "platform/content/node.h"
#include "platform/scene/type_info.h"

namespace vantorra {
namespace {

using content::Node;
using Property = Clip::Property;

float ReadTime(const Node::Entry& entry) {
    const std::optional<float> time = strings::TryParseFloat(entry.key);
    if (!time || *time < 0) entry.value.Fail(fmt::format("'{}' is not a time", entry.key));
    return *time;
}

// Names the track's property, and answers with the kind of its values.
Shape::Kind ReadProperty(const std::string& name, const Node& where, Clip::Track& track) {
    static const std::map<std::string, Property> kOwn = {
        {"position", Property::Position}, {"offset", Property::Offset}, {"rotation", Property::Rotation},
        {"scale", Property::Scale},       {"active", Property::Active},
    };
    if (const auto own = kOwn.find(name); own != kOwn.end()) {
        track.property = own->second;
        return track.property == Property::Active ? Shape::Kind::Bool : Shape::Kind::Vector3;
    }
    // Only the first dot splits the name: 'Light.intensity' asks for the field 'intensity' of the
    // type 'Light'.
    const size_t dot = name.find('.');
    track.property = Property::Field;
    track.componentType = TypeInfo::Find(name.substr(0, dot));
    track.field = dot == name.npos ? "" : name.substr(dot + 1);
    const FieldInfo* field = track.componentType ? track.componentType->FindField(track.field) : nullptr;
    if (!field) where.Fail(fmt::format("there is no property '{}' to animate", name));
    return field->shape->kind;
}

Vec4 ReadValue(const Node& node, Shape::Kind kind) {
    switch (kind) {
        case Shape::Kind::Bool: return Vec4(node.Bool() ? 1 : 0);
        case Shape::Kind::Float: return Vec4(node.Float());
        case Shape::Kind::Vector2: return {node.Vector2(), 0, 0};
        case Shape::Kind::Vector3: return {node.Vector3(), 0};
        case Shape::Kind::Color: {
            const Color color = node.AsColor();
            return {color.r, color.g, color.b, color.a};
        }
        // Playhead copies a field by the size of its kind and takes a kind it does not list for a
        // colour, so a kind added here needs a case there too.
        default: node.Fail("only truth values, numbers, vectors and colours can be animated");
    }
}

Clip::Track ReadTrack(const Node::Entry& entry) {
    // The last colon splits, so a path may itself hold colons. ':scale' has an empty path and
    // means the animated object.
    const size_t colon = entry.key.rfind(':');
    if (colon == std::string::npos) entry.value.Fail("a track is named PATH:PROPERTY");
    Clip::Track track{.path = entry.key.substr(0, colon)};
    const Shape::Kind kind = ReadProperty(entry.key.substr(colon + 1), entry.value, track);
    // Playhead also goes by this to know that a field is stored as a bool and not as floats.
    track.isStepped = kind == Shape::Kind::Bool;

    if (!entry.value.IsMap()) {
        track.keys.push_back({0, ReadValue(entry.value, kind)});
        return track;
    }
    for (const Node::Entry& key : entry.value.Entries()) {
        track.keys.push_back({ReadTime(key), ReadValue(key.value, kind)});
    }
    if (track.keys.empty()) entry.value.Fail("a track needs a key");
    // Sample needs the keys in order of time. Keys of equal time keep the order written, which
    // makes a jump: the value runs up to the first of them and goes on from the last.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return track;
}

Clip::Event ReadEvent(const Node::Entry& entry) {
    if (entry.value.IsScalar()) return {ReadTime(entry), entry.value.Text()};
    const std::vector<Node>& words = entry.value.Items();
    if (words.size() != 2) entry.value.Fail("an event is an operation, or [operation, argument]");

    Clip::Event event{ReadTime(entry), words[0].Text(), words[1].Text()};
    // The last reading that succeeds decides the argument's type, so the order matters: '3' is
    // taken as a float and then replaced by an int. Text that fits none of them stays text.
    if (const std::optional<float> number = strings::TryParseFloat(words[1].Text())) event.argument = *number;
    if (const std::optional<int> whole = strings::TryParseInt(words[1].Text())) event.argument = *whole;
    if (const std::optional<bool> truth = strings::TryParseBool(words[1].Text())) event.argument = *truth;
    return event;
}

void ReadSetting(const std::string& key, const Node& value, Clip& clip) {
    if (key == "loop") {
        clip.loops = value.Bool();
    } else if (key == "ease") {
        if (value.Text() != "smooth" && value.Text() != "linear") value.Fail("'ease' is smooth or linear");
        clip.isSmooth = value.Text() == "smooth";
    } else if (key == "trigger" || key == "next") {
        (key == "next" ? clip.next : clip.trigger) = value.Text();
    } else if (key == "when" || key == "unless") {
        (key == "when" ? clip.when : clip.unless) = value.Text();
    } else if (key == "layer" || key == "group") {
        (key == "layer" ? clip.layer : clip.group) = value.Int();
    } else if (key == "length" || key == "blend") {
        (key == "length" ? clip.length : clip.blend) = value.Float();
    } else if (key != "tracks" && key != "events") {
        value.Fail(fmt::format("a clip has no '{}'", key));
    }
}

Clip ReadClip(const std::string& name, const Node& node) {
    Clip clip{.name = name};
    for (const Node::Entry& track : node["tracks"].Entries()) {
        clip.tracks.push_back(ReadTrack(track));
        clip.length = std::max(clip.length, clip.tracks.back().keys.back().time);
    }
    for (const Node::Entry& event : node["events"].Entries()) {
        clip.events.push_back(ReadEvent(event));
        clip.length = std::max(clip.length, clip.events.back().time);
    }
    // Settings come last so that a written `length` replaces the measured one. With the last key
    // at 2, a length of 3 holds the final values for one more second, and 1.5 cuts the clip short.
    for (const Node::Entry& setting : node.Entries()) {
        ReadSetting(setting.key, setting.value, clip);
    }
    return clip;
}

// The spline's slope at a key. It is level at the ends and at every turning point, so it never overshoots.
Vec4 SlopeAt(const std::vector<Clip::Key>& keys, size_t index) {
    if (index == 0 || index + 1 == keys.size()) return Vec4(0);
    const auto slopeAfter = [&](size_t i) {
        return (keys[i + 1].value - keys[i].value) / std::max(keys[i + 1].time - keys[i].time, 1e-6F);
    };
    const Vec4 before = slopeAfter(index - 1);
    const Vec4 after = slopeAfter(index);
    Vec4 slope(0);
    for (int i = 0; i < 4; ++i) {
        // The harmonic mean leans toward the gentler side: slopes of 1 and 3 give 1.5, not 2.
        if (before[i] * after[i] > 0) slope[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
    }
    return slope;
}

}  // namespace

// Holds the first value before the first key and the last value from the last key on. Angles are
// mixed as plain numbers, so a rotation from 0 to 720 turns twice.
Vec4 Clip::Sample(const Track& track, float time) const {
    const std::vector<Key>& keys = track.keys;
    const auto later = std::find_if(keys.begin(), keys.end(), [&](const Key& key) { return key.time > time; });
    if (later == keys.begin()) return keys.front().value;
    const Key& from = *(later - 1);
    if (later == keys.end() || track.isStepped) return from.value;

    // Above 0, as `later` lies strictly after `time` and `from` does not.
    const float span = later->time - from.time;
    const float t = (time - from.time) / span;
    if (!isSmooth) return glm::mix(from.value, later->value, t);
    const size_t index = later - keys.begin();
    // A cubic Hermite curve: the slopes bend a smooth step between the two values. With only two
    // keys both slopes are 0, so from 0 at time 0 to 10 at time 2, time 0.5 gives t = 0.25 and
    // 1.5625, where linear gives 2.5.
    const Vec4 bend = (SlopeAt(keys, index - 1) * (1 - t) - SlopeAt(keys, index) * t) * (t * (1 - t) * span);
    return glm::mix(from.value, later->value, t * t * (3 - 2 * t)) + bend;
}

const Clip* Clips::Find(std::string_view name) const {
    for (const std::shared_ptr<const Clip>& clip : all) {
        if (clip->name == name) return clip.get();
    }
    return nullptr;
}

Clips Clips::FromContent(const content::Node& node) {
    Clips clips;
    for (const Node::Entry& entry : node.Entries()) {
        clips.all.push_back(std::make_shared<const Clip>(ReadClip(entry.key, entry.value)));
        const Node& next = entry.value["next"];
        // Looks among all entries of the node, not just those read so far, so a clip may name one
        // written after it.
        if (next && !node.Has(next.Text())) next.Fail(fmt::format("there is no state '{}'", next.Text()));
    }
    return clips;
}

}  // namespace vantorra
