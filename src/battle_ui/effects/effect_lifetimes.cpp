/*
 * Ends the life of effect objects by countdown, by delayed destruction, by return to the pool, or
 * at once on mobile platforms. The pooled kinds start their time afresh whenever the object is
 * taken out again.
 */
#include "battle_ui/effects/effect_lifetimes.h"

#include "platform/base/application.h"
#include "platform/render/light.h"
#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(TimeOutDestroy);
REGISTER_COMPONENT(TimeOutDestroyFlare);
REGISTER_COMPONENT(DestroyByTime);
REGISTER_COMPONENT(PoolDestroyOnTime);
REGISTER_COMPONENT(DestroyOnMobile);

void TimeOutDestroy::Describe(Type<TimeOutDestroy>& type) {
    DESCRIBE_FIELDS(_delaytime);
}

float TimeOutDestroy::GetProcent() const {
    // A lifetime of 4 seconds with 1 left gives 0.25. Until OnStart has recorded the full time, or
    // if that is 0, the answer is 1, which avoids a division by zero.
    return _delayTimeMax > 0 ? _delaytime / _delayTimeMax : 1;
}

void TimeOutDestroy::OnFrame() {
    _delaytime -= time::Delta();
    if (_delaytime <= 0) Destroy(Object());
}

void TimeOutDestroyFlare::Describe(Type<TimeOutDestroyFlare>& type) {
    DESCRIBE_FIELDS(_delaytime, flare, brithnessSpeed);
}

void TimeOutDestroyFlare::OnStart() {
    if (flare) flr = Get<LensFlare>();
}

void TimeOutDestroyFlare::OnFrame() {
    _delaytime -= time::Delta();
    if (_delaytime <= 0) Destroy(Object());
    if (flare && flr->brightness > 0) flr->brightness -= brithnessSpeed;
}

void DestroyByTime::Describe(Type<DestroyByTime>& type) {
    DESCRIBE_FIELDS(time, poolObject);
}

void DestroyByTime::OnStart() {
    // A pooled object must outlive its effect, so it gets no delayed destruction here.
    if (!poolObject) Destroy(Object(), time);
}

void DestroyByTime::OnTakenFromPool() {
    StartRoutine(ReturnLater());
}

Routine DestroyByTime::ReturnLater() {
    co_await Seconds(time);
    pool::Return(Object());
}

void PoolDestroyOnTime::Describe(Type<PoolDestroyOnTime>& type) {
    DESCRIBE_FIELDS(lifeTime);
}

void PoolDestroyOnTime::OnFrame() {
    if (lifeTime <= 0) return;
    // The test precedes the addition, so the object goes back on the frame after its time is
    // reached.
    if (timer >= lifeTime) {
        pool::Return(Object());
    } else {
        timer += time::Delta();
    }
}

void DestroyOnMobile::OnCreate() {
    if (application::IsMobile()) Destroy(Object());
}

}  // namespace vantorra
