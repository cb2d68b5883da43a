#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game.h"
#include "platform/scene/scene.h"

namespace vantorra {

// A headless game with an empty profile and no scene, stepped by hand. A fault that the test has not claimed fails it.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(Options options = Headless());
    void TearDown() override;

    static Options Headless();

    // Opens a scene written like a scene file. The second form creates the persistent objects first.
    void Open(const std::string& yaml);
    void OpenWithPersistent(const std::string& yaml = {});
    // Opens a scene that the game ships, with the persistent objects.
    void OpenShipped(const std::string& sceneName);
    static void AddTemplates(const std::string& yaml);
    // Adds a named scene written like a scene file, loads it in place of the open one and lets it start.
    void Load(const std::string& name, const std::string& yaml);

    void Step(int frames = 1);
    void RunFor(float seconds);
    bool RunUntil(const std::function<bool()>& isDone, float seconds = 10);

    // The number of faults since the last call.
    int ClaimFaults();

    Game game;

private:
    int _claimedFaults = 0;
};

}  // namespace vantorra
