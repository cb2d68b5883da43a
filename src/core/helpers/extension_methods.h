#pragma once

#include <algorithm>
#include <optional>

#include "platform/base/date_time.h"
#include "platform/relay/shared.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
namespace ui {
class Button;
class Group;
class Image;
class Text;
}  // namespace ui

// The key of a shared property: a text as it is, or the name of an enumeration's member.
struct PropertyKey {
    PropertyKey(const char* key) : text(key) {}
    PropertyKey(std::string_view key) : text(key) {}
    PropertyKey(std::string key) : text(std::move(key)) {}
    template <DescribedEnum E>
    PropertyKey(E member) : text(ToString(member)) {}

    std::string text;
};

// Small helpers for all of the game. They are also found without the prefix.
inline namespace ExtensionMethods {

// The shared properties of a network player or a room.
Value GetPropertyDef(const relay::PlayerRef& player, const PropertyKey& key, const Value& fallback);
Value GetPropertyDef(const relay::RoomRef& room, const PropertyKey& key, const Value& fallback);
// Any peer can store anything, so what is no integer reads as the fallback too.
int GetPropertyAsIntDef(const relay::PlayerRef& player, const PropertyKey& key, int fallback);
int GetPropertyAsIntDef(const relay::RoomRef& room, const PropertyKey& key, int fallback);
void SetProperty(const relay::PlayerRef& player, const PropertyKey& key, Value value);
void SetProperty(const relay::RoomRef& room, const PropertyKey& key, Value value);
// Adds to this client's copy and sends the sum: of two clients that add at once, the later one wins.
void SetPropertyRelative(const relay::PlayerRef& player, const PropertyKey& key, int delta);
void SetPropertyRelative(const relay::RoomRef& room, const PropertyKey& key, int delta);

// Translates `term` + "One", "Few" or "Many", whichever goes with the number.
std::string OneFewMany(std::string_view term, int number);
// {0} is the days, {1} the hours and {2} the minutes.
std::string GetStringLeft(Duration span, std::string_view format);
std::string MD5(std::string_view text);
std::string Colorize(Color color, std::string_view text);

template <class Sequence>
std::string GenerateSeparatedString(const Sequence& list, std::string_view separator) {
    std::string joined;
    bool isFirst = true;
    for (const auto& element : list) {
        if (!std::exchange(isFirst, false)) joined += separator;
        joined += Value(element).ToText();
    }
    return joined;
}

// These touch their target only when something changes.
void SwitchActive(Ref<SceneObject> object, bool state);
void UpdateText(Ref<ui::Text> label, std::string_view newText);
void UpdateSprite(Ref<ui::Image> image, const ui::Sprite& sprite);
void UpdateAlpha(Ref<ui::Group> group, float alpha);

// Both also drop what content has bound to the button.
std::function<void()> SetOnClickListener(Ref<ui::Button> button, std::function<void()> listener);
void RemoveAllListenersWithPersistentListeners(Ref<ui::Button> button);

// Depth first, without the object itself.
Ref<SceneObject> FindInChildren(Ref<SceneObject> object, std::string_view name);
void DestroyAllChildrens(Ref<SceneObject> parent, int skipFirstN = 0);
void DestroyAllChildrensImmediate(Ref<SceneObject> parent, int skipFirstN = 0);
void ClearObjects(List<Ref<SceneObject>>& objects);

// Calls `callback` with the object's Ref<T>, if it has one.
template <class T, class Callback>
void ForComponent(Ref<SceneObject> object, Callback callback) {
    if (const Ref<T> component = object->Get<T>()) callback(component);
}
template <class T, class Callback>
void ForComponent(Ref<Component> sibling, Callback callback) {
    ForComponent<T>(sibling->Object(), std::move(callback));
}

template <class T>
bool IsNullOrMissingReference(const Ref<T>& component) {
    return !component;
}

inline Color ReturnWithKeepingAlpha(Color color, Color other) {
    return other.WithAlpha(color.a);
}
inline Color ReturnWithAlpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}
Vec2 ReturnWithAxis(Vec2 vector, std::optional<float> x, std::optional<float> y = {});
Vec3 ReturnWithAxis(Vec3 vector, std::optional<float> x, std::optional<float> y = {}, std::optional<float> z = {});
inline Vec2 ReturnWithAxisRelative(Vec2 vector, float dx, float dy = 0) {
    return vector + Vec2(dx, dy);
}
inline Vec3 ReturnWithAxisRelative(Vec3 vector, float dx, float dy = 0, float dz = 0) {
    return vector + Vec3(dx, dy, dz);
}

// Wraps round on overflow.
int IntPow(int x, unsigned pow);

template <class Sequence, class Item>
int CountOf(const Sequence& sequence, const Item& item) {
    return static_cast<int>(std::count(sequence.begin(), sequence.end(), item));
}

// The length of the sequence when nothing passes the test.
template <class Sequence, class Test>
int FindIndex(const Sequence& sequence, Test test) {
    return static_cast<int>(std::distance(sequence.begin(), std::find_if(sequence.begin(), sequence.end(), test)));
}

}  // namespace ExtensionMethods
}  // namespace vantorra
