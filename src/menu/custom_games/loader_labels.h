#pragma once

#include "platform/scene/ref.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// Names a deathmatch or a team deathmatch on the loading overlay. Any other round type leaves the labels as they are.
void NameMatchOnLoader(Ref<ui::Text> caption, Ref<ui::Text> description, int roundType);

}  // namespace vantorra
