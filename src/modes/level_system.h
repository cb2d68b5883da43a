#pragma once

#include "core/round_type.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// A battle map: its scene, the kinds of game it offers and the player level it asks for.
struct Level {
    // The scene's name, and the term of the name that the player sees.
    std::string _levelName;
    List<GameTypeMode> _gameModes;
    bool _isEnabled = true;
    ui::Sprite _serverImage;
    ui::Sprite _mapSplash;
    int minPlayerLevel = 0;

    std::string LocalizedName() const;

    static void Describe(Type<Level>& type);
};

// The main menu's catalogue of battle maps (template "menu/LevelSystem").
class LevelSystem : public Component {
public:
    List<Level> LevelList;

    // These answer null when there is no such map.
    const Level* GetRandomLevelByCategoy(GameTypeMode mode) const;
    const Level* GetLevelByName(std::string_view name) const;
    // By the player's level alone.
    bool IsMapAvailable(std::string_view mapName) const;

    static void Describe(Type<LevelSystem>& type);
};

}  // namespace vantorra
