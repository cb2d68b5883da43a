#pragma once

#include "platform/relay/listener.h"
#include "platform/scene/component.h"

namespace vantorra {
class Player;

// The battle scene's registry of participants: humans, bots and AI pilots, in the order in which they were created.
// It also tells the kill feed who comes and goes, and strikes a leaver from the list.
class NetworkManager : public Component, public relay::Listener {
public:
    static inline Ref<NetworkManager> Instance;

    // May hold destroyed participants, such as AI pilots that were shot down.
    List<Ref<Player>> Players;

    Ref<Player> LocalPlayer() const { return _localPlayer; }
    virtual void SetLocalPlayer(Ref<Player> player) { _localPlayer = player; }

    // These give none when nothing matches.
    virtual Ref<Player> GetPlayerByActorID(int actorId) const;
    virtual Ref<Player> GetPlayerFromView(int viewId) const;
    virtual relay::PlayerRef GetNetPlayerByViewID(int viewId) const;

    void addNewPlayerToList(Ref<Player> player) { Players.Add(player); }
    void RemoveBotFromList(Ref<Player> player) { Players.Remove(player); }

    static void Describe(Type<NetworkManager>& type);

private:
    void OnCreate() override;
    void OnPlayerListed(const relay::PlayerRef& player) override;
    void OnPlayerUnlisting(const relay::PlayerRef& player) override;

    Ref<Player> _localPlayer;
};

}  // namespace vantorra
