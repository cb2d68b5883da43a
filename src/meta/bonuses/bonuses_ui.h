#pragma once

#include <array>

#include "meta/bonuses/bonus_ui.h"

namespace vantorra {
class CrossPromoMenuItem;
class Sound;

// The window of one-time rewards for following, subscribing, rating and trying another of the maker's games.
class BonusesUI : public Component {
public:
    static constexpr const char* crossPromoTag = "cross_promo";
    static constexpr const char* mailSubscribeTag = "mail_rewarded";
    // Is set once nothing is left to take.
    static constexpr const char* TOTAL_NAME = "rewarded_bonuses";

    static inline Ref<BonusesUI> Instance;

    Asset<Sound> sound;
    BonusUI facebook;
    BonusUI twitter;
    BonusUICrossPromo crossPromo;
    BonusUI mailSubscribe;
    // Does not count towards TOTAL_NAME.
    BonusUI rateUs;
    Ref<CrossPromoMenuItem> MenuItem;

    // The bundle id of the game whose store page the player was sent to; empty when there is none.
    static std::string CrossPromoInProcess();
    static void SetCrossPromoInProcess(std::string_view bundleId);

    void LikeToFacebook();
    void SubsribeToTwitter();
    // Only opens the page. NewsletterWatch calls the next one when the server knows the subscription.
    void SubsribeMail();
    void RewardSubscriber() { StartRoutine(Reward(&mailSubscribe)); }
    void RewardedRateUs();
    // Pays once the game is seen to be installed.
    void CrossPromo();
    bool IsLeftUnusedBonuses() const;

    static void Describe(Type<BonusesUI>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnFrame() override;

    std::array<const BonusUI*, 4> Bonuses() const { return {&facebook, &twitter, &crossPromo, &mailSubscribe}; }
    void FollowCurrentPromotion();
    void RewardInstalledGame();
    Routine Reward(const BonusUI* bonus);
    void Thank(int amount) const;

    RoutineHandle _installReward;
};

}  // namespace vantorra
