#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// One step of a scripted mission. When its turn comes it wakes its actors, may start a cinematic, and draws a marker.
class KS_MissionObjectiveBase : public Component {
public:
    std::string ObjectiveName;
    std::string ObjectiveDesc;
    std::string CinematicName;
    // The object that the objective watches. Nothing is checked without one.
    Ref<SceneObject> Actor;
    // They are sent the message "Activate".
    List<Ref<SceneObject>> ActivateActors;
    ui::Sprite DebugDrawTexture;
    // The pause before the next objective. With `freeOnComplete` it has to be below 5 seconds.
    float delayTimer = 3;
    bool isCompleted = false;
    bool isActive = false;
    bool freeOnComplete = false;
    bool isVisualizate = true;

    void SetActive(bool state);
    void SetCompleted(bool state);
    void Free();
    // What a direction pointer should aim at.
    virtual Ref<SceneObject> GetObjectiveLocation();

    bool IsCompleted() const { return isCompleted; }
    bool IsActive() const { return isActive; }
    const std::string& Name() const { return ObjectiveName; }
    const std::string& Desc() const { return ObjectiveDesc; }
    Ref<SceneObject> GetActor() const { return Actor; }
    float GetTimer() const { return delayTimer; }

    static void Describe(Type<KS_MissionObjectiveBase>& type);

private:
    void OnFrame() override;
    void OnGui() override;

    virtual void MissionUpdate() {}
    void DebugDraw();

    Vec2 _targetPosition;
};

// Destroy every one of a set of objects.
class KS_Mission_DestroyObjects : public KS_MissionObjectiveBase {
public:
    List<Ref<SceneObject>> killActors;

    Ref<SceneObject> GetObjectiveTarget() const;
    Ref<SceneObject> GetObjectiveLocation() override { return GetObjectiveTarget(); }

    static void Describe(Type<KS_Mission_DestroyObjects>& type);

private:
    void MissionUpdate() override;
};

// Bring the actor near this object.
class KS_Mission_MoveToPoint : public KS_MissionObjectiveBase {
public:
    int Radius = 100;

    Ref<SceneObject> GetObjectiveLocation() override { return Object(); }

    static void Describe(Type<KS_Mission_MoveToPoint>& type);

private:
    void MissionUpdate() override;
};

}  // namespace vantorra
