/*
 * Opens scenes from text or from the shipped content and advances the game frame by frame, with
 * time counted in fixed frames and not by the clock. Faults are tracked as a difference against
 * the log's running count, which TearDown checks last.
 */
#include "support/scene_test.h"

#include "platform/content/library.h"
#include "platform/scene/frame.h"

namespace vantorra {
namespace {

constexpr const char* kSceneName = "Test";

}  // namespace

// The game is built before the count is taken, so faults logged during its construction are not
// held against the test.
SceneTest::SceneTest(Options options) : game(std::move(options)), _claimedFaults(log::FaultCount()) {}

void SceneTest::TearDown() {
    EXPECT_EQ(ClaimFaults(), 0) << log::LastFault();
}

Options SceneTest::Headless() {
    return {.display = Display::None, .seed = 1};
}

void SceneTest::Open(const std::string& yaml) {
    content::AddScene(kSceneName, content::Node::Parse(yaml, "test.yaml"));
    frame::OpenFirstScene(kSceneName, false);
}

void SceneTest::OpenWithPersistent(const std::string& yaml) {
    content::AddScene(kSceneName, content::Node::Parse(yaml, "test.yaml"));
    OpenShipped(kSceneName);
}

void SceneTest::OpenShipped(const std::string& sceneName) {
    frame::OpenFirstScene(sceneName, true);
}

void SceneTest::AddTemplates(const std::string& yaml) {
    content::AddTemplates(content::Node::Parse(yaml, "templates.yaml"));
}

void SceneTest::Load(const std::string& name, const std::string& yaml) {
    content::AddScene(name, content::Node::Parse(yaml, name));
    scenes::Load(name);
    Step(2);
}

void SceneTest::Step(int frames) {
    for (; frames > 0; --frames) {
        game.Step();
    }
}

void SceneTest::RunFor(float seconds) {
    Step(math::RoundToInt(seconds / Game::kFrameSeconds));
}

bool SceneTest::RunUntil(const std::function<bool()>& isDone, float seconds) {
    // The condition is checked before each step and once more after the last, so one that already
    // holds costs no frame.
    for (int frames = math::RoundToInt(seconds / Game::kFrameSeconds); frames > 0 && !isDone(); --frames) {
        Step();
    }
    return isDone();
}

int SceneTest::ClaimFaults() {
    const int faults = log::FaultCount();
    // With 5 faults logged and 3 claimed, this returns 2 and leaves 5 claimed; a second call
    // returns 0.
    return faults - std::exchange(_claimedFaults, faults);
}

}  // namespace vantorra
