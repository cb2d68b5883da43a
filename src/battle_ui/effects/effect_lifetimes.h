#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class LensFlare;

// Destroys its object when `_delaytime` has counted down.
class TimeOutDestroy : public Component {
public:
    float _delaytime = 0;

    float GetTimer() const { return _delaytime; }
    // The share of the lifetime that is left.
    float GetProcent() const;

    static void Describe(Type<TimeOutDestroy>& type);

private:
    void OnStart() override { _delayTimeMax = _delaytime; }
    void OnFrame() override;

    float _delayTimeMax = 0;
};

// The same, dimming the object's lens flare a little every frame.
class TimeOutDestroyFlare : public Component {
public:
    float _delaytime = 0;
    bool flare = true;
    float brithnessSpeed = 0.01F;

    static void Describe(Type<TimeOutDestroyFlare>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<LensFlare> flr;
};

// Destroys its object after `time` seconds, or returns it to the pool that long after each spawn.
class DestroyByTime : public Component {
public:
    float time = 1;
    bool poolObject = false;

    static void Describe(Type<DestroyByTime>& type);

private:
    void OnStart() override;
    void OnTakenFromPool() override;
    Routine ReturnLater();
};

// Returns its object to the pool `lifeTime` seconds after each spawn; never, if that is 0 or less.
class PoolDestroyOnTime : public Component {
public:
    float lifeTime = 3;

    static void Describe(Type<PoolDestroyOnTime>& type);

private:
    void OnTakenFromPool() override { timer = 0; }
    void OnFrame() override;

    float timer = 0;
};

// Removes decoration that phones cannot afford.
class DestroyOnMobile : public Component {
    void OnCreate() override;
};

}  // namespace vantorra
