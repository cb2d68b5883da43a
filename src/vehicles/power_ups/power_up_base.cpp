/*
 * Runs a pick-up from its creation to its removal. Each device ages its own copy, the device of
 * the pilot who touched it applies the effect, and the owner of the relay view destroys the
 * object. Collide marks the copy as picked, then sends TakePowerUp to the others and runs it
 * locally, so toucher and onlookers share one routine. Here picked is set only by a touch on this
 * device, while isDestroy is set wherever TakePowerUp runs.
 */
#include "vehicles/power_ups/power_up_base.h"

#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/kill_effect.h"
#include "meta/achievements/achievement_signals.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/audio/sound.h"
#include "platform/relay/view.h"
#include "platform/scene/type.h"
#include "profile/economy/currency_offer.h"
#include "vehicles/battle_support.h"
#include "vehicles/power_ups/power_ups.h"

namespace vantorra {

void PowerUpBase::Describe(Type<PowerUpBase>& type) {
    DESCRIBE_FIELDS(lifeTime, chance, takeClip, takeEffect, termKey, disableTimer);
    DESCRIBE_REMOTE_CALLS(TakePowerUp);
}

void PowerUpBase::OnCreate() {
    storedViewId = Get<relay::View>()->ViewId();
}

void PowerUpBase::OnFrame() {
    // The timer stops once it reaches lifeTime, and disableTimer then keeps the object in place.
    // In KS_SURVIVAL a device need not own the view to remove it.
    if (timer < lifeTime) {
        timer += time::Delta();
    } else if (!disableTimer && (IsCurrentMode(RoundType::KS_SURVIVAL) || Get<relay::View>()->IsMine())) {
        relay::Destroy(Object());
    }
}

void PowerUpBase::Collide(int viewId) {
    if (std::exchange(picked, true)) return;
    // The others hear of it first: its owner's own take removes it from the room.
    Get<relay::View>()->Call(&PowerUpBase::TakePowerUp, relay::To::Others, viewId);
    TakePowerUp(viewId);
}

void PowerUpBase::TakePowerUp(int viewID) {
    if (std::exchange(isDestroy, true)) return;
    const Ref<Player> pilot = GameMode::instance ? GameMode::instance->GlobalPlayer : nullptr;
    // A call from another device arrives with picked still false, so onlookers skip the reward
    // even though they run the same code.
    if (picked && pilot && pilot->netView->ViewId() == viewID) {
        Celebrate(*pilot);
        Take(*pilot);
        AchevementSignalPickUp(Object()).Raise();
    }
    if (Get<relay::View>()->IsMine()) relay::Destroy(Object());
}

void PowerUpBase::Celebrate(Player& taker) {
    SceneObject& aircraft = taker.Object();
    PlayOn(takeClip, aircraft);
    if (takeEffect) Instantiate(takeEffect, aircraft.Position(), math::kIdentity, aircraft);

    const Ref<UiPlayerAcircrafthud> hud = UiPlayerAcircrafthud::Instance;
    if (!hud || !hud->_killEffect) return;
    // The cast gives null for the other kinds, which is why the reward and its type need fallbacks
    // below.
    const Ref<PowerUpCurrency> money = Ref<PowerUpBase>(this).As<PowerUpCurrency>();
    hud->_killEffect->Object().SetActive(true);
    hud->_killEffect->StartEffect(money ? std::to_string(money->currencyReward) : "", termKey,
                                  money ? money->currencyType : CurrencyType::SOFT);
}

}  // namespace vantorra
