#pragma once

#include <string>

#include "bake/recipe/recipe.h"
#include "bake/sound/signal.h"

namespace vantorra::bake {

// A line spoken by espeak-ng in the given voice, as it sounds over a headset.
Signal Speak(const std::string& text, const Recipe& voice);

}  // namespace vantorra::bake
