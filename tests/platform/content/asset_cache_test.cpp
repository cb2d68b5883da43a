/*
 * Plays sequences of scenes against the asset cache and watches what has to be read again. The
 * first test drives a cache of its own with plain shared pointers, going through the begin, find
 * or add, and release steps by hand. The second loads real scenes and compares the total count of
 * cached assets, which must not creep up from one round trip to the next.
 */
#include "platform/content/asset.h"

#include <gmock/gmock.h>

#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/scene/scene.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using Thing = std::shared_ptr<int>;

// Each scene asks for the assets named in it; "+name" keeps a hold on one from then on.
std::vector<std::string> Visit(const std::vector<std::pair<std::string, std::string>>& scenes) {
    // The cache's own pointer accounts for one use, so a count above one means that somebody else
    // still holds the thing.
    content::AssetCache<Thing> cache([](const Thing& thing) { return thing.use_count() > 1; });
    std::vector<Thing> holds;
    std::vector<std::string> readAgain;
    for (const auto& [scene, names] : scenes) {
        content::BeginSceneAssets(scene);
        for (std::string name : strings::Split(names, ' ')) {
            const bool isHeld = name.starts_with('+');
            if (isHeld) name.erase(0, 1);
            if (name.empty()) continue;
            const Thing* found = cache.Find(name);
            if (found == nullptr) {
                found = &cache.Add(name, std::make_shared<int>());
                readAgain.push_back(scene + ":" + name);
            }
            if (isHeld) holds.push_back(*found);
        }
        content::ReleaseStaleAssets();
    }
    return readAgain;
}

// Sea and island are last used in the fifth scene. When the eighth, Desert, ends, the last three
// are Menu, Hangar and Desert, so both go and the eleventh scene reads them again.
TEST(AssetCache, KeepsWhatTheLastThreeScenesUsedAndWhatIsHeld) {
    // The hangar and the map last played stay; the map before it goes, unless something still holds on to it.
    EXPECT_THAT(Visit({{"Hangar", "hangar"},
                       {"Islands", "sea island"},
                       {"Menu", ""},
                       {"Hangar", "hangar"},
                       {"Islands", "sea island"},
                       {"Menu", ""},
                       {"Hangar", "hangar"},
                       {"Desert", "dune"},
                       {"Menu", ""},
                       {"Hangar", "hangar"},
                       {"Islands", "sea island"}}),
                testing::ElementsAre("Hangar:hangar", "Islands:sea", "Islands:island", "Desert:dune", "Islands:sea",
                                     "Islands:island"));
    // A, B and C push the first scene out of the last three, so the hold alone keeps the pilot for
    // D.
    EXPECT_THAT(Visit({{"Hangar", "+pilot"}, {"A", ""}, {"B", ""}, {"C", ""}, {"D", "pilot"}}),
                testing::ElementsAre("Hangar:pilot"));
}

class SceneAssets : public SceneTest {
protected:
    // To a map, and back to the hangar through the menu.
    int RoundTrip(const std::string& map, const std::string& model) {
        Load(map, "Land: {model: " + model + "}");
        Load("Menu", "Nothing: {}");
        Load("Hangar", "Hall: {model: maps/Hangar}");
        return content::CachedAssetCount();
    }
};

TEST_F(SceneAssets, AreLevelInTheHangarAfterTheFirstRoundTrip) {
    OpenWithPersistent();
    Load("Hangar", "Hall: {model: maps/Hangar}");
    const int afterFirst = RoundTrip("Coast", "maps/Islands");
    EXPECT_GT(afterFirst, 0);
    EXPECT_EQ(RoundTrip("Coast", "maps/Islands"), afterFirst);
    RoundTrip("Cape", "maps/Arctic");
    RoundTrip("Ridge", "maps/Volcano");
    // Two other maps came between, and their assets must have gone again for the count to match.
    EXPECT_EQ(RoundTrip("Coast", "maps/Islands"), afterFirst);
}

}  // namespace
}  // namespace vantorra
