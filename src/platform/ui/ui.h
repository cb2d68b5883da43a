#pragma once

// The parts of the toolkit that nearly every screen uses.
#include "platform/text/localization.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
