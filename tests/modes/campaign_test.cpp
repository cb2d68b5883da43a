/*
 * Drives CampaginManager through a small campaign written as scene text: two normal chapters of
 * five and two missions, then two HARD ones of one mission each. The constructor opens the scene,
 * takes the manager's instance and loads the saved progress; the tests then complete, reset,
 * reload or offer missions through that one object. Progress lives both in the loaded missions and
 * in PlayerPrefsExtended under keys such as "chapter_b", and two of the tests look at both sides.
 */
#include "modes/campaign/campaign.h"

#include "core/player_prefs_extended.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

class CampaignTest : public SceneTest {
protected:
    CampaignTest() {
        Open(R"(
Campaign:
  CampaginManager:
    chapterSettings:
      - {nameTerm: a, position: 0, missions: [{}, {}, {}, {}, {}]}
      - {nameTerm: b, position: 1, missions: [{}, {}]}
      - {nameTerm: c, position: 0, difficulty: HARD, missions: [{}]}
      - {nameTerm: d, position: 1, difficulty: HARD, missions: [{}]}
)");
        campaign = CampaginManager::Instance;
        Load();
    }

    // May be called again to read the saved text into missions that are already loaded, which do
    // not start from a clean state.
    void Load() {
        for (int index = 0; index < campaign->chapterSettings.Count(); ++index) {
            campaign->chapterSettings[index].LoadMissions(index);
        }
    }

    void Finish(int chapter) {
        for (MissionInfo& mission : campaign->chapterSettings[chapter].missions) {
            campaign->chapterSettings[chapter].CompleteMission(mission);
        }
    }

    // Collects the chapters for which IsLocked() returns true. The tests read that result as open:
    // chapter 0 is in the list on a fresh start.
    List<int> OpenChapters() const {
        List<int> open;
        for (int index = 0; index < campaign->chapterSettings.Count(); ++index) {
            if (campaign->chapterSettings[index].IsLocked()) open.Add(index);
        }
        return open;
    }

    // The index of each slot's mission in the current chapter; -1 for an empty slot.
    List<int> Offer() {
        campaign->OfferMissions();
        List<int> offered;
        for (const MissionInfo* mission : campaign->CurrentMissions) {
            // The slots point into the chapter's own mission storage, so the distance from its
            // first element is the index. This holds only while they belong to the current
            // chapter.
            const MissionInfo* first = campaign->CurrentChapterSettings().missions.data();
            offered.Add(mission != nullptr ? static_cast<int>(mission - first) : -1);
        }
        return offered;
    }

    Ref<CampaginManager> campaign;
};

TEST_F(CampaignTest, AHarderChapterWaitsForTheEasierOneOfTheNextColumn) {
    EXPECT_EQ(OpenChapters(), (List<int>{0}));
    Finish(0);
    EXPECT_EQ(OpenChapters(), (List<int>{0, 1}));
    Finish(1);
    // Chapter 2, the HARD one at position 0, opens once the normal chapter at position 1 is done.
    // Chapter 3 stays out.
    EXPECT_EQ(OpenChapters(), (List<int>{0, 1, 2}));
    EXPECT_EQ(campaign->CurrentChapter(), 2);
    // Seven of nine missions are done, 77.8 percent, and the fraction is dropped.
    EXPECT_EQ(campaign->CurrentCampaginProgress(), 77);
}

TEST_F(CampaignTest, ProgressIsSavedAndReadBackWhateverItsLength) {
    ChapterSettings& chapter = campaign->chapterSettings[1];
    chapter.CompleteMission(chapter.missions[1]);
    EXPECT_EQ(PlayerPrefsExtended::GetString("chapter_b"), "False,True,");

    // Each text is loaded over the state left by the one before. Mission 1 is still completed from
    // the call above, so "True," gives 2; the next text has two entries too many and leaves one
    // mission done; "junk" reads as not done.
    for (const auto& [saved, progress] : {std::pair{"True,", 2}, {"True,False,True,True,", 1}, {"junk,True,", 1}}) {
        PlayerPrefsExtended::SetString("chapter_b", saved);
        Load();
        EXPECT_EQ(chapter.CurrentProgress(), progress) << saved;
    }
}

TEST_F(CampaignTest, AResetForgetsWhatIsSavedButNotWhatIsLoaded) {
    Finish(0);
    campaign->SetCurrentChapter(0);
    campaign->ResetCurrentChapter();
    EXPECT_FALSE(PlayerPrefsExtended::HasKey("chapter_a"));
    EXPECT_TRUE(campaign->chapterSettings[0].isCompleted());
}

TEST_F(CampaignTest, AWonSlotIsRefilledWhileTheOthersStay) {
    EXPECT_EQ(Offer(), (List<int>{0, 1, 2}));
    campaign->currentMissionSelect = 1;
    EXPECT_FALSE(campaign->CompleteSelectedMission());
    // Mission 1 is won, so its slot takes mission 3, the first one not offered yet.
    EXPECT_EQ(Offer(), (List<int>{0, 3, 2}));

    campaign->CurrentMission = campaign->CurrentMissions[1];
    EXPECT_EQ(campaign->GetMissionIndex(), "0 3");
}

TEST_F(CampaignTest, TheSelectionLeavesASlotThatAShorterChapterEmpties) {
    Offer();
    campaign->currentMissionSelect = 2;
    campaign->SetCurrentChapter(1);
    // Two missions for three slots leave the last slot empty, and the selection that stood on it
    // falls back to 0.
    EXPECT_EQ(Offer(), (List<int>{0, 1, -1}));
    EXPECT_EQ(campaign->currentMissionSelect, 0);
}

}  // namespace
}  // namespace vantorra
