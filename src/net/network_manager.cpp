/*
 * Looks up participants by actor id or view id, with a linear scan that returns the first match.
 * Entries may refer to destroyed objects, so each scan tests a reference before it reads from it.
 * Relay events put lines into the kill feed, and a departure also strikes the player from the
 * list.
 */
#include "net/network_manager.h"

#include "battle_ui/hud/kill_log.h"
#include "net/player.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// Before the participants that a scene brings along, which register when they are created.
constexpr int kOrder = -100;

}  // namespace

REGISTER_COMPONENT(NetworkManager);

void NetworkManager::Describe(Type<NetworkManager>& type) {
    type.Order(kOrder);
    DESCRIBE_PROPERTIES(Players);
}

void NetworkManager::OnCreate() {
    // The first manager keeps the place; a later one leaves it alone.
    if (!Instance) Instance = this;
}

Ref<Player> NetworkManager::GetPlayerByActorID(int actorId) const {
    for (const Ref<Player>& player : Players) {
        if (player && player->ActorID == actorId) return player;
    }
    return nullptr;
}

Ref<Player> NetworkManager::GetPlayerFromView(int viewId) const {
    for (const Ref<Player>& player : Players) {
        // Player::OnCreate enters the list before it fetches its view, so an entry may have none
        // yet.
        if (player && player->netView && player->netView->ViewId() == viewId) return player;
    }
    return nullptr;
}

relay::PlayerRef NetworkManager::GetNetPlayerByViewID(int viewId) const {
    const Ref<Player> player = GetPlayerFromView(viewId);
    return player ? Relay().FindPlayer(player->ActorID) : nullptr;
}

void NetworkManager::OnPlayerListed(const relay::PlayerRef& player) {
    if (KillLogUI::Instance) KillLogUI::Instance->Log(nullptr, player, KillLogUI::LogUITypeEnum::Join);
}

void NetworkManager::OnPlayerUnlisting(const relay::PlayerRef& player) {
    // RemoveBotFromList takes any participant, so it serves here for whoever held the actor id.
    RemoveBotFromList(GetPlayerByActorID(player->Id()));
    if (KillLogUI::Instance) KillLogUI::Instance->Log(nullptr, player, KillLogUI::LogUITypeEnum::Exit);
}

}  // namespace vantorra
