#pragma once

namespace vantorra {

enum class DatabaseMode { STANDART = 0, OFFLINE = 2 };
enum class GlobalMode { STANDART = 0, OFFLINE = 2 };

// Switches that are fixed when the game starts.
struct GlobalSettings {
    // OFFLINE keeps the profile on this device.
    static inline vantorra::DatabaseMode DatabaseMode = vantorra::DatabaseMode::OFFLINE;
    // OFFLINE keeps the multiplayer client off the network.
    static inline GlobalMode Mode = GlobalMode::STANDART;
};

}  // namespace vantorra
