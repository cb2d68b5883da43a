/*
 * Bakes a tiny set of recipes into a temporary folder and checks which outputs are made again,
 * that the bytes repeat, and how faults are reported. The tests rewrite a recipe or remove an
 * output between runs and read the report that Bake returns.
 */
#include "bake/baker.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

namespace vantorra::bake {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The recipes form a chain, from crate to big to icon, with ball and hiss standing apart. That
// makes four outputs; the shared part yields none itself.
class Baker : public testing::Test {
protected:
    void SetUp() override {
        Write("shared/parts.yaml", "crate: {params: {side: 1}, box: $side, color: 808080}");
        Write("models/props.yaml", "big: {parts: [{use: crate, side: 2}]}\nball: {parts: [{ball: 1}]}");
        Write("textures/icons.yaml", "icon: {size: 16, layers: [{view: {models: [{model: big}]}}]}");
        Write("sounds/beeps.yaml", "hiss: {length: 0.05, layers: [{wave: noise}]}");
    }
    void TearDown() override { fs::remove_all(_folder); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_folder / "recipes" / path).parent_path());
        std::ofstream(_folder / "recipes" / path) << text;
    }
    BakeReport Run(const std::string& output = "out", uint64_t edition = 1) {
        return Bake(_folder / "recipes", _folder / output, edition);
    }

    // The process number keeps test processes that run side by side out of each other's folders.
    fs::path _folder = fs::temp_directory_path() / ("vantorra-bake-" + std::to_string(getpid()));
};

TEST_F(Baker, BakesOnlyWhatIsStale) {
    EXPECT_EQ(Run().baked.size(), 4U);
    EXPECT_THAT(Run().baked, IsEmpty());

    Write("shared/parts.yaml", "crate: {params: {side: 1}, box: $side, color: ff0000}");
    // The new colour reaches big through crate and icon through big, while ball and hiss do not
    // use it and stay as they are.
    EXPECT_THAT(Run().baked, UnorderedElementsAre("models/big.glb", "textures/icon.png"));

    fs::remove(_folder / "out/sounds/hiss.wav");
    EXPECT_THAT(Run().baked, ElementsAre("sounds/hiss.wav"));

    Write("sounds/beeps.yaml", "");
    // A recipe that is gone bakes nothing, yet the run still has to delete its old output.
    EXPECT_THAT(Run().baked, IsEmpty());
    EXPECT_FALSE(fs::exists(_folder / "out/sounds/hiss.wav"));
    // Another edition makes everything stale, here the three outputs that remain.
    EXPECT_EQ(Run("out", 2).baked.size(), 3U);
}

TEST_F(Baker, GivesTheSameBytesEveryTime) {
    Run("first");
    // The second folder starts empty, so the report lists every output and each is compared.
    for (const std::string& path : Run("second").baked) {
        EXPECT_EQ(ReadFile(_folder / "first" / path), ReadFile(_folder / "second" / path)) << path;
    }
}

TEST_F(Baker, NamesThePlaceOfAFaultAndKeepsReportingIt) {
    const std::pair<std::string, std::string> faults[] = {
        {"{ball: 1, colour: ff0000}", "unknown key 'colour'"},      {"{ball: big}", "'big' is not a number"},
        {"{ball: 1, color: red}", "'red' is not a colour"},         {"{model: bad}", "the recipe contains itself"},
        {"{loft: [[0, 0, 1, 1]]}", "the shape has too few points"},
    };
    for (const auto& [part, message] : faults) {
        Write("models/bad.yaml", "bad:\n  parts: [" + part + "]");
        EXPECT_THAT(Run().errors, ElementsAre(HasSubstr("models/bad.yaml:2: " + message)));
        // Nothing has changed since the last run, so a baker that noted the failed recipe as done
        // would stay silent here.
        EXPECT_EQ(Run().errors.size(), 1U);
    }
}

}  // namespace
}  // namespace vantorra::bake
