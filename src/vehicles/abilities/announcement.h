#pragma once

#include <string>

#include "platform/content/asset.h"
#include "platform/scene/ref.h"

namespace vantorra {
class Sound;
class VehShip;

// Tells of the use of an ability or a consumable: its name in the text feed, and its sound to the pilot who used it.
void AnnounceUse(Ref<VehShip> user, const std::string& name, const Asset<Sound>& sound);

}  // namespace vantorra
