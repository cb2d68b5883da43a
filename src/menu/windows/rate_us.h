#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Asks the player to rate the game, and holds the address of the game's store page for everyone.
class RateUsUI : public Component {
public:
    static inline Ref<RateUsUI> Instance;
    // The player has put it off in this run.
    static inline bool sessinRateUsShowed = false;

    std::string marketUrlAndroid;
    std::string marketUrlIOS;

    // The same on every device.
    std::string marketUrl() const;
    static bool RateUsAvailable() { return !sessinRateUsShowed && !RateUsClicked(); }
    static bool RateUsClicked();
    static void SetRateUsClicked(bool clicked);

    void OpenMarketURL();
    void RateUs();
    void Cancel();

    static void Describe(Type<RateUsUI>& type);

private:
    void OnCreate() override { Instance = this; }
};

}  // namespace vantorra
