/*
 * Builds a battle scene from a rig, the islands map and the test's own objects, then steps until
 * the local pilot has a ship. Pilot may be called after that.
 */
#pragma once

#include "modes/game_mode.h"
#include "platform/content/library.h"
#include "platform/relay/client.h"
#include "support/scene_test.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

// An offline battle with the local pilot in the air.
class SoloBattleTest : public SceneTest {
protected:
    // `objects` join the rig on the islands.
    void OpenBattle(const std::string& objects, const std::string& rig = "modes/Scripted") {
        Relay().SetOffline(true);
        // `objects` is appended as it stands, so its entries must be top-level YAML like the two
        // before it.
        OpenWithPersistent("Rig: {template: " + rig + "}\nMap: {template: map/Islands}\n" + objects);
        // A failed ASSERT leaves this method, not the test that called it.
        ASSERT_TRUE(RunUntil([] { return GameMode::LocalVehicle() && GameMode::LocalVehicle()->_ship; }));
        Step();
    }

    static VehShip& Pilot() { return *GameMode::LocalVehicle(); }

    static Ref<SceneObject> Spawn(const std::string& templateName, Vec3 position) {
        return Instantiate(content::FindTemplate(templateName), position, math::kIdentity);
    }

    static void Kill(Ref<SceneObject> victim) {
        FireableObjects& hitPoints = *victim->Get<FireableObjects>();
        // The damage equals the health left, whatever was lost before.
        hitPoints.AddDamage(hitPoints.GetHealth());
    }
};

}  // namespace vantorra
