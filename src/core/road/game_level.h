#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Material;

// One battle map in the main menu's map list.
class GameLevel : public Component {
public:
    std::string _levelPanelName;
    std::string _levelName;
    Asset<Material> _levelIcon;

    const std::string& GetLevelPanelName() const { return _levelPanelName; }
    const std::string& GetLevelName() const { return _levelName; }
    const Asset<Material>& GetLevelIcon() const { return _levelIcon; }

    static void Describe(Type<GameLevel>& type);
};

}  // namespace vantorra
