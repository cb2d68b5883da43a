#pragma once

#include <memory>

#include "core/round_type.h"
#include "support/relay_peer.h"
#include "support/scene_test.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

// A battle in an empty sky, in a room of the private server, with the starter aircraft at the origin facing forward.
class BattleTest : public SceneTest {
protected:
    // `scenery` is more roots for the scene. No bot joins unless the test asks for one.
    void StartBattle(RoundType round = RoundType::KS_DEATHMATCH, const std::string& scenery = {});

    // The same in a room that `peer` has opened, so that this client is not the master.
    void JoinPeersBattle(RoundType round);

    // An unarmed enemy aircraft that hangs still, with 1000 hit points and no network view.
    Ref<VehShip> AddDummy(Vec3 position);
    // A bot whose brain is switched off.
    Ref<VehShip> AddBot(Vec3 position);
    // A second human, played by `peer`, and the copy of that pilot's vehicle.
    Ref<VehShip> AddPeer(Vec3 position);
    // A bot that the peer, as the master, simulates.
    Ref<VehShip> AddPeersBot();
    // Sends a remote call from the peer and waits until it has been handled.
    void CallAsPeer(Ref<VehShip> vehicle, const std::string& name, ValueList arguments = {});
    Ref<VehShip> SpawnAsPeer(const std::string& templateName, ValueList data, relay::Tenure tenure);
    void AwaitPeersMessages();

    int _peersViews = 0;
    static int CountLogged(const std::function<void()>& action, std::string_view text);

    Ref<VehShip> pilot;
    std::unique_ptr<RelayPeer> peer;

private:
    int _lastPeerMark = 0;
};

}  // namespace vantorra
