/*
 * Answers short questions about the current scene, the round, aiming, screen areas and colour
 * text. Some answers are fetched through function pointers; an unset one raises an error for the
 * round type and the teams, but for a rank icon just gives none. The round type is the only answer
 * kept between calls.
 */
#include "core/helpers/utilities.h"

#include <malloc.h>

#include <charconv>

#include "core/helpers/extension_methods.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/web/reachability.h"

namespace vantorra {
namespace {

// Reads two digits from `start` and scales them to 0..1, so "80" gives 128 / 255, about 0.5. The
// length is checked before any pointer is formed past the start.
float ReadHexChannel(std::string_view text, std::size_t start) {
    constexpr std::size_t kDigits = 2;
    if (text.size() < start + kDigits) throw ParseError("a colour needs six hexadecimal digits");
    unsigned channel = 0;
    const char* end = text.data() + start + kDigits;
    // Parsing stops at the first character that is no hexadecimal digit, so only a full match ends
    // at `end`; "1G" stops one short and is refused.
    if (std::from_chars(text.data() + start, end, channel, 16).ptr != end) {
        throw ParseError(fmt::format("\"{}\" is no hexadecimal colour", text));
    }
    return static_cast<float>(channel) / 255;
}

}  // namespace

bool Utilities::IsMainMenu() {
    return scenes::CurrentName() == MainMenuLevelName;
}

bool Utilities::IsBattleScene() {
    const std::string& scene = scenes::CurrentName();
    // A battle is whatever is not one of these three, so a further menu scene would count as a
    // battle until it is listed here.
    return scene != MainMenuLevelName && scene != MainMenuPreloaderLevelName && scene != FirstLevelName;
}

RoundType Utilities::GetRoundType() {
    if (!roundTypeCached) {
        if (workOutRoundType == nullptr) RaiseNullReference();
        roundTypeCache = workOutRoundType();
        // Set only after the call has returned: if it throws, nothing is remembered and the next
        // call tries again.
        roundTypeCached = true;
    }
    return roundTypeCache;
}

List<int> Utilities::GetAllTeams() {
    if (allTeams == nullptr) RaiseNullReference();
    return allTeams();
}

bool Utilities::IsinternetEnabled() {
    return web::IsReachable();
}

ui::Sprite Utilities::GetRankIcon(int level) {
    return rankIcon != nullptr ? rankIcon(level) : nullptr;
}

Vec3 Utilities::GetAimPoint() {
    return {Screen::Width() / 2, Screen::Height() / 2, 0};
}

Vec3 Utilities::GetAngleToTarget(Ref<SceneObject> from, Vec3 target) {
    const Vec3 direction = from->DirectionToLocal(math::Normalize(target - from->Position()));
    const Vec3 angles = math::ToEuler(math::LookRotation(direction));
    // Brings the angles into the half turn on either side of zero, so 350 degrees becomes -10.
    return {math::DeltaAngle(0, angles.x), math::DeltaAngle(0, angles.y), angles.z};
}

bool Utilities::ContainsScreenPoint(Ref<ui::Box> box, Vec2 point) {
    return box->ScreenRect().Contains(point);
}

Rect Utilities::BoundsToScreen(Ref<Camera> camera, const Bounds& bounds) {
    if (!camera) throw Error("argument is null: camera");
    const Vec3 firstCorner = camera->WorldToScreen(bounds.min);
    if (firstCorner.z <= 0) return {};

    Vec2 low(firstCorner);
    Vec2 high(firstCorner);
    // All eight corners are projected, since after perspective any of them may be the outermost on
    // the screen.
    for (const float x : {bounds.min.x, bounds.max.x}) {
        for (const float y : {bounds.min.y, bounds.max.y}) {
            for (const float z : {bounds.min.z, bounds.max.z}) {
                const Vec2 corner(camera->WorldToScreen({x, y, z}));
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
        }
    }
    // The projection counts y upwards and the result counts it downwards. On a screen 1080 high,
    // corners from y 700 to 900 give a top of 180 and a height of 200.
    return {low.x, static_cast<float>(Screen::Height()) - high.y, high.x - low.x, high.y - low.y};
}

int Utilities::IntParseFast(std::string_view text) {
    // Unsigned, so that a number too long wraps instead of overflowing a signed int. "42" goes 4,
    // then 4 * 10 + 2; an empty text gives 0.
    unsigned value = 0;
    for (const char digit : text) {
        value = value * 10 + static_cast<unsigned>(digit - '0');
    }
    return static_cast<int>(value);
}

std::string Utilities::ColorToHex(Color color) {
    // Clamping first keeps each channel to two digits: 1.5 becomes FF. Alpha is not written, and
    // HexToColor fills in 1 for it.
    const auto toByte = [](float channel) { return math::RoundToInt(math::Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", toByte(color.r), toByte(color.g), toByte(color.b));
}

Color Utilities::HexToColor(std::string_view text) {
    return {ReadHexChannel(text, 0), ReadHexChannel(text, 2), ReadHexChannel(text, 4), 1};
}

void Utilities::Collec() {
    malloc_trim(0);
}

}  // namespace vantorra
