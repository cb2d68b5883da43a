#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {

// Drops power-ups: a random one at a wreck, or a named one where a mission wants it.
class PowerUpManager : public Component {
public:
    static inline Ref<PowerUpManager> Instance;

    List<Ref<SceneObject>> PowerUpsGO;
    float chanceForNothing = 0;
    float normalCoefficient = 1;

    void SpawnBonus(Vec3 position);
    Ref<SceneObject> SpawnBonus(Vec3 position, const std::string& powerupName, bool disableTimer);

    static void Describe(Type<PowerUpManager>& type);

private:
    void OnCreate() override;
    std::string DrawName() const;
};

}  // namespace vantorra
