#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace vantorra {
namespace ui {
class Box;
class Image;
class ScrollView;
class Text;
}  // namespace ui
class ChapterSliderItem;
class KS_Item;
class MainMenuUiMessageBox;
class MainMenuUiPlayGamePanelBehaviour;
class MainMenuUiScrollViewBehaviour;
class MissionItemUI;
struct ChapterSettings;
struct MissionInfo;

// The campaign window: the chapter markers, up to three missions, what the chosen one asks and pays, and its start.
// All state is the campaign's. The checks are static, because a battle asks them after the window's scene has gone.
class MissionManager : public Component {
public:
    static inline Ref<MissionManager> Instance;
    // Shows the panel with the reset and skip buttons.
    static inline bool enableDebugButtons = false;

    Ref<ui::ScrollView> rectScroll;
    Ref<SceneObject> windowObject;
    List<Ref<SceneObject>> hideObjects;
    Ref<SceneObject> lockWindow;
    Ref<ui::Text> lockWindowCaption;
    Ref<ui::Text> lockWindowDescription;
    Ref<ui::Text> regionCompleted;
    Ref<ui::Text> regionName;
    Ref<ui::Text> completedProgress;
    Ref<ui::Text> regionDifficulty;
    Ref<ui::Text> missionName;
    Ref<ui::Text> missionDesc;
    Ref<ui::Image> requrementShipIcon;
    Ref<ui::Text> requrementShipName;
    Ref<ui::Text> requrementShipTechLevel;
    Ref<SceneObject> requrementShipTechPanel;
    Ref<SceneObject> requrement2Panel;
    Ref<ui::Image> requrementShipIcon2;
    Ref<ui::Text> requrementShipName2;
    Ref<ui::Text> requrementShipTechLevel2;
    Ref<SceneObject> requrementShipTech2Panel;
    Ref<ui::Text> rewardExp;
    Ref<ui::Text> rewardSoft;
    Ref<ui::Box> scaner;
    float scanerSpeed = 50;
    float scaneDelay = 2;
    List<Ref<ChapterSliderItem>> chapterSliders;
    List<Ref<MissionItemUI>> currentMissionsUI;
    Ref<SceneObject> debugPanel;
    Ref<MainMenuUiPlayGamePanelBehaviour> playGameBehavior;

    static int CurrentMissionSelect();
    static int CurrentChapter();

    void OpenCampaginWindow();
    // `index` is the column of the slider.
    void OpenChapter(int index);
    void SelectMission(int index) { SelectMission(index, false); }
    void SelectMission(int index, bool forse);
    void StartMissionButton();
    static void EnableDebugButtons(bool enable) { enableDebugButtons = enable; }
    void DebugReset();
    void DebugSkip() { CompleteCurrentMission(); }

    static bool CheckAvaliableShip(const MissionInfo& mission);
    static bool CheckAvaliableShip(Ref<KS_Item> ship);
    static bool CheckAvaliableUpgrade(const MissionInfo& mission);
    static bool CheckAvaliableUpgrade(const MissionInfo& mission, Ref<KS_Item> ship);
    static Ref<KS_Item> GetShipAvaliableForUpgrade(const MissionInfo& mission);
    // Hands the dearest qualifying aircraft that the player owns to `callback`. False when there is none.
    static bool ForBestAvailableShipForMission(const MissionInfo& mission,
                                               const std::function<void(Ref<KS_Item>)>& callback);

    static void Describe(Type<MissionManager>& type);

private:
    void OnCreate() override { Instance = this; }
    void OnStart() override;
    void OnFrame() override;

    Routine OpenWindow();
    void GenerateCurrentMissions();
    void UpdateSlider();
    void UpdateChapterInfo();
    void ShowChapterCompleted();
    void ShowChapterLocked();
    void ShowMissions();
    void LockWindowState(bool show);
    void ShowRequirements(const MissionInfo& mission);
    void Warn(const std::string& text, bool openUpgrade, Ref<KS_Item> ship);
    Routine OpenMissionItem(bool openUpgrade, Ref<KS_Item> selectedShip);
    float ScrollPositionOf(const KS_Item& ship) const;
    void CompleteCurrentMission();

    Ref<MainMenuUiMessageBox> messageBox;
    Ref<MainMenuUiScrollViewBehaviour> scrollViewBehaviour;
};

}  // namespace vantorra
