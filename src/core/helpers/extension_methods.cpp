#include "core/helpers/extension_methods.h"

#include "platform/base/strings.h"
#include "platform/relay/net_player.h"
#include "platform/relay/room.h"
#include "platform/scene/scene.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vantorra {
inline namespace ExtensionMethods {
namespace {

const Value& ValueOr(const ValueTable& properties, const PropertyKey& key, const Value& fallback) {
    const Value* stored = properties.Find(key.text);
    return stored != nullptr ? *stored : fallback;
}

// What is stored came from a peer, so the sum may overflow.
int WrappingSum(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

const char* PluralSuffix(int number) {
    const int lastTwoDigits = std::abs(number % 100);
    if (lastTwoDigits >= 11 && lastTwoDigits <= 19) return "Many";
    const int lastDigit = lastTwoDigits % 10;
    if (lastDigit == 1) return "One";
    return lastDigit >= 2 && lastDigit <= 4 ? "Few" : "Many";
}

}  // namespace

Value GetPropertyDef(const relay::PlayerRef& player, const PropertyKey& key, const Value& fallback) {
    return ValueOr(player->Properties(), key, fallback);
}

Value GetPropertyDef(const relay::RoomRef& room, const PropertyKey& key, const Value& fallback) {
    return ValueOr(room->Properties(), key, fallback);
}

int GetPropertyAsIntDef(const relay::PlayerRef& player, const PropertyKey& key, int fallback) {
    return GetPropertyDef(player, key, fallback).IntOr(fallback);
}

int GetPropertyAsIntDef(const relay::RoomRef& room, const PropertyKey& key, int fallback) {
    return GetPropertyDef(room, key, fallback).IntOr(fallback);
}

void SetProperty(const relay::PlayerRef& player, const PropertyKey& key, Value value) {
    player->SetProperty(key.text, std::move(value));
}

void SetProperty(const relay::RoomRef& room, const PropertyKey& key, Value value) {
    room->SetProperty(key.text, std::move(value));
}

void SetPropertyRelative(const relay::PlayerRef& player, const PropertyKey& key, int delta) {
    SetProperty(player, key, WrappingSum(GetPropertyAsIntDef(player, key, 0), delta));
}

void SetPropertyRelative(const relay::RoomRef& room, const PropertyKey& key, int delta) {
    SetProperty(room, key, WrappingSum(GetPropertyAsIntDef(room, key, 0), delta));
}

std::string OneFewMany(std::string_view term, int number) {
    return text::Translate(std::string(term) + PluralSuffix(number));
}

std::string GetStringLeft(Duration span, std::string_view format) {
    return text::Format(format, span.Days(), span.Hours(), span.Minutes());
}

std::string MD5(std::string_view text) {
    return strings::Md5Hex(text);
}

std::string Colorize(Color color, std::string_view text) {
    const auto toByte = [](float channel) { return math::TruncateToInt(channel * 255); };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", toByte(color.r), toByte(color.g), toByte(color.b),
                       text);
}

void SwitchActive(Ref<SceneObject> object, bool state) {
    if (object->IsActiveSelf() != state) object->SetActive(state);
}

void UpdateText(Ref<ui::Text> label, std::string_view newText) {
    if (newText.empty() || label->GetText() != newText) label->SetText(std::string(newText));
}

void UpdateSprite(Ref<ui::Image> image, const ui::Sprite& sprite) {
    if (image->sprite != sprite) image->sprite = sprite;
}

void UpdateAlpha(Ref<ui::Group> group, float alpha) {
    group->alpha = alpha;
}

std::function<void()> SetOnClickListener(Ref<ui::Button> button, std::function<void()> listener) {
    RemoveAllListenersWithPersistentListeners(button);
    button->onClick.Add(button.Get(), listener);
    return listener;
}

void RemoveAllListenersWithPersistentListeners(Ref<ui::Button> button) {
    button->onClick.Clear();
    button->onClick.bindings.clear();
}

Ref<SceneObject> FindInChildren(Ref<SceneObject> object, std::string_view name) {
    return object->FindDescendant(name);
}

void DestroyAllChildrens(Ref<SceneObject> parent, int skipFirstN) {
    for (int index = parent->ChildCount() - 1; index >= skipFirstN; --index) {
        Destroy(parent->Child(index));
    }
}

void DestroyAllChildrensImmediate(Ref<SceneObject> parent, int skipFirstN) {
    for (int index = parent->ChildCount() - 1; index >= skipFirstN; --index) {
        DestroyAtOnce(parent->Child(index));
    }
}

void ClearObjects(List<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        Destroy(object);
    }
    objects.clear();
}

Vec2 ReturnWithAxis(Vec2 vector, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(vector.x), y.value_or(vector.y)};
}

Vec3 ReturnWithAxis(Vec3 vector, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(vector.x), y.value_or(vector.y), z.value_or(vector.z)};
}

int IntPow(int x, unsigned pow) {
    unsigned result = 1;
    for (auto factor = static_cast<unsigned>(x); pow != 0; pow /= 2, factor *= factor) {
        if (pow % 2 == 1) result *= factor;
    }
    return static_cast<int>(result);
}

}  // namespace ExtensionMethods
}  // namespace vantorra
