#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// An actor that stays unseen and untouchable until a cinematic calls for it, and then plays its clip.
class KS_CinematicHelper : public Component {
public:
    void ActivateHelper(bool state);
    void DeactivateHelper(bool state);
    void RenderStatus(bool state);

    static void Describe(Type<KS_CinematicHelper>& type);

private:
    void OnCreate() override { DeactivateHelper(false); }

    bool _activated = false;
};

// Sits beside a camera's clips, whose events call the actors on stage by their number.
class KS_CinematicController : public Component {
public:
    List<Ref<SceneObject>> ActorsHelpers;

    void Cinematic_StartHelper(int idx);

    static void Describe(Type<KS_CinematicController>& type);
};

}  // namespace vantorra
