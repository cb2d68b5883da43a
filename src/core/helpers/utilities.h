#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/math/math.h"
#include "platform/scene/ref.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class Camera;
class SceneObject;
enum class RoundType;
namespace ui {
class Box;
}  // namespace ui

// Questions that much of the game asks, many of them every frame.
class Utilities {
public:
    static constexpr const char* FirstLevelName = "Preloader";
    static constexpr const char* MainMenuPreloaderLevelName = "MainMenu";
    static constexpr const char* MainMenuLevelName = "Zizeri";

    static bool IsMainMenu();
    static bool IsBattleScene();

    // Remembered, also across scene loads, until the cache is dropped. Working it out needs a battle scene.
    static RoundType GetRoundType();
    static void DropRoundTypeCache() { roundTypeCached = false; }
    // The local player's team, then the first other one in the room.
    static List<int> GetAllTeams();

    static bool IsinternetEnabled();
    static ui::Sprite GetRankIcon(int level);

    // The middle of the screen, in pixels.
    static Vec3 GetAimPoint();
    // Pitch and yaw in -180..180: positive when the target is below the nose, and to its right.
    static Vec3 GetAngleToTarget(Ref<SceneObject> from, Vec3 target);
    static bool ContainsScreenPoint(Ref<ui::Box> box, Vec2 point);
    // Measured from the top left; empty when the box's lowest corner is behind the camera.
    static Rect BoundsToScreen(Ref<Camera> camera, const Bounds& bounds);

    // Trusts the text to be digits.
    static int IntParseFast(std::string_view text);
    static std::string ColorToHex(Color color);
    // Six hexadecimal digits without a "#". Raises ParseError.
    static Color HexToColor(std::string_view text);

    // Hands freed memory back to the system.
    static void Collec();

    // What only the folders above can work out: the rules set the round type, the network the teams and the
    // profile the rank icons, each as the program starts.
    static inline RoundType (*workOutRoundType)() = nullptr;
    static inline List<int> (*allTeams)() = nullptr;
    static inline ui::Sprite (*rankIcon)(int level) = nullptr;

private:
    static inline RoundType roundTypeCache{};
    static inline bool roundTypeCached = false;
};

}  // namespace vantorra
