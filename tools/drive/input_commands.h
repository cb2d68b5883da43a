#pragma once

#include "drive/driver.h"

namespace vantorra::drive {

// Steps until the game has seen all the input that was fed.
void Settle(Driver& driver);

}  // namespace vantorra::drive
