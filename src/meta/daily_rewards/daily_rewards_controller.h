#pragma once

#include "platform/base/date_time.h"
#include "platform/device/ads.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {
class DailyRewardsElement;
class DailyRewardsScriptableObject;
struct DailyReward;

// The streak of daily rewards and its window. The next day can be claimed from 24 hours after the last claim; after
// 48 the streak starts again. Where the time, the saves, the payment and the videos come from is up to a subclass.
class DailyRewardsController : public Component {
public:
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";

    static inline Ref<DailyRewardsController> Instance;

    // The countdown runs only when this is set.
    Ref<ui::Text> TimerInfoLabel;
    float showDealy = 0.5F;
    Ref<DailyRewardsScriptableObject> RewardsTemplate;
    Ref<SceneObject> table;
    Ref<DailyRewardsElement> baseElement;
    Ref<SceneObject> ButtonClose;
    Ref<SceneObject> ButtonClaim;
    Ref<SceneObject> ButtonBonus;
    // Whether a video is offered that multiplies the reward, and by how much.
    bool enableAdsMult = true;
    float adsMult = 2;

    List<Ref<DailyRewardsElement>> RewardsElements;
    // Days count from 1; 0 is none.
    int AvailableReward = 0;
    int LastReward = 0;

    // Sets the controller's clock, which then runs with the frames.
    void Initialize(DateTime dateTime);
    // Makes the rows, unless they are there, and checks the streak.
    void Fill();
    virtual void CheckRewards();
    // Null for a day outside the table.
    const DailyReward* GetRewardByDay(int day) const;
    void UpdateRewardTimer();

    void OnClaimClickHandler(int day, bool withBonus);
    void OnButtonClaimClick();
    void OnButtonBonusClick();
    void ADSFinished(ShowResult result);
    virtual void OnButtonCloseClick() { CloseWindow(); }
    virtual void OnButtonNoADSClick() {}

    virtual bool TimeAvailable() const { return true; }
    virtual DateTime GetTime() const { return DateTime::UtcNow(); }

    static void Describe(Type<DailyRewardsController>& type);

protected:
    void OnCreate() override { Instance = this; }
    int AmountOf(const DailyReward& reward, bool withBonus) const;

    virtual Routine StartReward();
    virtual bool AvailableByProgress() const { return true; }
    virtual void OpenWindow() = 0;
    virtual void CloseWindow() = 0;
    virtual bool IsInternetEnabled() const = 0;
    virtual std::string GetLastClaimedTime() const = 0;
    virtual int GetLastReward() const = 0;
    virtual void GlobalSave() = 0;
    virtual void LocalSave() = 0;
    virtual void GiveReward(const DailyReward& reward, bool withBonus) = 0;
    virtual void ShowRewardMessage(const DailyReward& reward, bool withBonus) = 0;
    virtual void ShowErrorMessage() = 0;
    virtual bool IsVideoAvailable() const = 0;
    // Tells whether a video has started.
    virtual bool CallADS() = 0;
    // Whether the player gets the bonus without a video.
    virtual bool IsAutomult() const { return false; }
    virtual bool ShowNoADS() const { return false; }

    DateTime _dateTimer;

private:
    void OnStart() override;
    void OnFrame() override;

    void ApplyStreakRule();
    void ShowButtons();

    DateTime _lastRewardTime;
    bool _isInitialized = false;
    bool waitingADS = false;
};

// The daily rewards of this game: by the trusted clock, in the main menu, paid into the player's currencies.
class DailyRewardsControllerVTA : public DailyRewardsController {
public:
    // The offer to get rid of the forced ads; may be missing.
    Ref<ui::Button> noADSButton;

    void CheckRewards() override;
    bool TimeAvailable() const override;
    DateTime GetTime() const override;

    static void Describe(Type<DailyRewardsControllerVTA>& type);

private:
    void OpenWindow() override;
    void CloseWindow() override;
    bool IsInternetEnabled() const override;
    std::string GetLastClaimedTime() const override;
    int GetLastReward() const override;
    void GlobalSave() override;
    void LocalSave() override;
    void GiveReward(const DailyReward& reward, bool withBonus) override;
    void ShowRewardMessage(const DailyReward& reward, bool withBonus) override;
    void ShowErrorMessage() override;
    bool IsVideoAvailable() const override;
    bool CallADS() override;
    bool IsAutomult() const override;
    bool ShowNoADS() const override { return !IsAutomult(); }
};

}  // namespace vantorra
