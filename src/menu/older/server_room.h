#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// One row of the older room list. Newcomers and experienced players are kept out of each other's rooms.
class UIServerRoom : public Component {
public:
    Ref<ui::Text> _serverName, _serverPlayer, _serverMap, _serverProps, _noobs, _pro, _full;
    Ref<ui::Button> _joinBut;

    void SetServerProperty(const std::string& name, const std::string& levelName, int players, int playersMax,
                           const std::string& newbie, const std::string& prop);
    void JointToServer();

    static void Describe(Type<UIServerRoom>& type);
};

}  // namespace vantorra
