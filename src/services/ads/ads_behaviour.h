#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {

// One campaign of the older ad component.
class AdsCamping : public Component {
public:
    virtual void ShowAds(bool /*nonSkipable*/) {}
    virtual bool IsReady() const { return false; }
};

// The video-ad service as a campaign.
class OstrelAds : public AdsCamping {
public:
    bool EnableAds = true;
    std::string GameId;
    std::string RewardedVideoZone = "rewardedVideoZone";

    void ShowAds(bool nonSkipable) override;
    bool IsReady() const override;

    static void Describe(Type<OstrelAds>& type);

private:
    void OnStart() override;
};

// Holds the place of a network that is not connected, and shows nothing.
class VungleAds : public AdsCamping {
public:
    std::string AppAndroidId;
    std::string AppIOsId;
    std::string AppWindownId;

    void ShowAds(bool nonSkipable) override;
    bool IsReady() const override { return _isAdIsAvalible; }
    void AdIsAvalible() { _isAdIsAvalible = true; }

    static void Describe(Type<VungleAds>& type);

private:
    void OnStart() override;

    bool _isAdIsAvalible = true;
};

enum class AdsCampingShowBehaviour { NextCampingAfreDisabledPrevious, Randomize };
DESCRIBE_ENUM(AdsCampingShowBehaviour, NextCampingAfreDisabledPrevious, Randomize);

// The older ad component, which reports no result. The refuel screen and the skill-point pop-up use it.
class AdsBehaviour : public Component {
public:
    static inline Ref<AdsBehaviour> Instance;

    AdsCampingShowBehaviour _adsCampingShowBehaviour = AdsCampingShowBehaviour::NextCampingAfreDisabledPrevious;
    List<Ref<AdsCamping>> Campings;
    List<std::string> DisabledForLevels;

    void ShowAds(bool nonSkipable, bool force);
    void ShowAds(int campindId, bool nonSkipable);
    bool AnyCampingIsReady() const { return static_cast<bool>(GetReadyCamping()); }
    Ref<AdsCamping> GetReadyCamping() const;
    static bool CampingIsReady(Ref<AdsCamping> camping);

    static void Describe(Type<AdsBehaviour>& type);

private:
    void OnCreate() override;
};

}  // namespace vantorra
