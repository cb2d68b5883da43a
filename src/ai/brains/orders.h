#pragma once

#include "platform/math/math.h"
#include "platform/scene/ref.h"
#include "vehicles/vehicles_fwd.h"

namespace vantorra {
class AritifitialInteligence;

// One entry of a brain's list: where it leads, when it was given and whether it is done.
class AritifitialInteligenceAssigment {
public:
    static constexpr float AI_ASSIGMENTS_TIME_EXPIRED_MAX = 10;

    explicit AritifitialInteligenceAssigment(AritifitialInteligence& owner) : _aritifitialInteligence(owner) {}
    virtual ~AritifitialInteligenceAssigment() = default;

    // Stamps the order with the present time.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    virtual Vec3 GetDestiny() { return _destiny; }
    // As of the last update.
    float GetDistanceToTarget() const { return _distanceToTarget; }
    virtual void UpdateAssigment() { UpdateTimeStamp(); }

    bool IsCompleted() const { return _isCompleted; }
    void SetIsCompleted(bool isCompleted) { _isCompleted = isCompleted; }
    bool GetCompleted() const { return _isCompleted; }

protected:
    virtual void OnTimeExpired() {}
    void UpdateTimeStamp();
    // Tells the owner, once.
    void Complete();

    AritifitialInteligence& _aritifitialInteligence;
    Vec3 _destiny;
    float _distanceToTarget = 0;

private:
    float _timeStamp = 0;
    bool _isInitialized = false;
    bool _isCompleted = false;
};

// Go to a fixed point. It never expires.
class AritifitialInteligenceAssigmentMove final : public AritifitialInteligenceAssigment {
public:
    using AritifitialInteligenceAssigment::AritifitialInteligenceAssigment;

    void SetDestiny(Vec3 destiny);
    void UpdateAssigment() override;
};

// Follow a target until it is gone or the order has grown old.
class AritifitialInteligenceAssigmentAttackTarget final : public AritifitialInteligenceAssigment {
public:
    using AritifitialInteligenceAssigment::AritifitialInteligenceAssigment;

    void SetTarget(TargetRecord target);
    const TargetRecord& GetTarget() const { return _target; }
    // None without a record, or once its target is gone.
    Ref<Targetable> LiveTarget() const;

    Vec3 GetDestiny() override;
    void UpdateAssigment() override;

private:
    void OnTimeExpired() override { SetIsCompleted(true); }

    TargetRecord _target;
};

}  // namespace vantorra
