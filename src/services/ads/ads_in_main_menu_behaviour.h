#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

namespace vantorra {

enum class AdsMainMenuType { ALWAYS_SHOW, SHOW_AFTER_NEXT_MAINMENU };
DESCRIBE_ENUM(AdsMainMenuType, ALWAYS_SHOW, SHOW_AFTER_NEXT_MAINMENU);

// Shows an interstitial when the player comes back to the menu: spaced out in time, not after a short battle, rarely
// during the player's first run, and never once the no-ads offer has been taken.
class AdsInMainMenuBehaviour : public Component {
public:
    static inline Ref<AdsInMainMenuBehaviour> instance;
    static inline bool firstSession = false;

    AdsMainMenuType Behaviour = AdsMainMenuType::SHOW_AFTER_NEXT_MAINMENU;
    int MenuLaunchAdsCount = 1;
    int MinSecondsBetweenShow = 120;
    int MinSecondsBetweenLoads = 45;

    static void Describe(Type<AdsInMainMenuBehaviour>& type);

private:
    void OnCreate() override;
    void OnSceneLoaded(int buildIndex) override;
    bool IsAdDue() const;

    static inline bool isFirstLoading = true;

    int _mainMenuLoadedCount = 0;
    DateTime lastShowTime;
    DateTime lastSceneLoadedTime;
    bool deletedObject = false;
};

}  // namespace vantorra
