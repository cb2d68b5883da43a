#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Leaves the first scene after a delay, but not before the terms have been accepted.
class Preloader : public Component {
public:
    static inline bool locked = true;

    std::string newScene;
    float timeToChange = 5;

    static void Describe(Type<Preloader>& type);

private:
    void OnFrame() override;

    float dt = 0;
    bool sceneLoaded = false;
};

// Leaves for the connection screen in its first frame, without asking for the terms.
class KS_Preloader : public Component {
private:
    void OnFrame() override;
};

}  // namespace vantorra
