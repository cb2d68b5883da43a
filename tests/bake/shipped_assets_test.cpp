/*
 * Checks the recipes that ship with the game rather than samples: looping sounds are synthesised
 * and their seam measured, and aircraft models are built and searched for the nodes they need. A
 * cookbook read from the content folder feeds both.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "bake/baker.h"
#include "bake/kitchen.h"
#include "bake/sound/make_sound.h"

namespace vantorra::bake {
namespace {

class ShippedAssets : public testing::Test {
protected:
    static std::string RecipeFolder() {
        // Found from the executable's own place, so the working directory does not matter: a
        // program in /x/bin reads /x/content/recipes.
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content/recipes";
    }

    // Must stay above the kitchen, which is built from it; members are initialised in the order of
    // their declaration.
    Cookbook _cookbook{ReadRecipeFiles(RecipeFolder())};
    Kitchen _kitchen{_cookbook};
};

// The largest jump between neighbouring samples from first up to, but not including, last. Fewer
// than two samples give 0.
float LargestStep(const Signal& signal, size_t first, size_t last) {
    float largest = 0;
    for (size_t index = first + 1; index < last; ++index) {
        largest = std::max(largest, std::abs(signal[index] - signal[index - 1]));
    }
    return largest;
}

TEST_F(ShippedAssets, LoopsJoinWithoutAClick) {
    constexpr size_t kNearSeam = 200;
    for (const auto& [name, recipe] : _cookbook.Folder("sounds")) {
        if (!name.ends_with("_loop") && !name.starts_with("ambience/") && !name.starts_with("music/")) continue;
        ASSERT_TRUE(recipe["loop"].Flag()) << name;
        const Signal signal = MakeSound(recipe, _cookbook);
        const float usual =
            std::max(LargestStep(signal, 0, kNearSeam), LargestStep(signal, signal.size() - kNearSeam, signal.size()));
        // In a loop the last sample is followed by the first, so their difference is one more
        // step. It may exceed the largest step near either end by a fifth: where that is 0.05, the
        // seam may jump 0.06.
        EXPECT_LE(std::abs(signal.front() - signal.back()), usual * 1.2F) << name;
    }
}

TEST_F(ShippedAssets, EveryAircraftHasItsNodesAndStandsOnTheHangarFloor) {
    int aircraft = 0;
    for (const auto& [name, recipe] : _cookbook.Folder("models")) {
        if (!name.starts_with("aircraft/") || recipe["wreck_of"]) continue;
        ++aircraft;
        const Model& model = _kitchen.ModelOf(recipe);
        for (const char* wanted : {"Hull", "Rotor", "Blades", "Disc", "Rotor2", "Blades2", "Disc2", "Gear", "Muzzle",
                                   "Pylon4", "Special4", "Engine_Heat"}) {
            // Exactly one: a missing node fails, and so does a name used twice.
            EXPECT_EQ(std::count_if(model.nodes.begin(), model.nodes.end(),
                                    [&](const Node& node) { return node.name == wanted; }),
                      1)
                << name << " " << wanted;
        }
        // The lowest point of the whole model, 1.3 below its origin, is where the hangar floor is
        // expected.
        EXPECT_NEAR(BoundsOf(model.Flatten()).low.y, -1.3F, 0.03F) << name;
    }
    // Guards against a filter that skips everything and must be raised when an aircraft is added.
    EXPECT_EQ(aircraft, 12);
}

}  // namespace
}  // namespace vantorra::bake
