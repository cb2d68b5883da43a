#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Keeps the cursor locked, or free, for as long as its scene runs.
class LevelSettings : public Component {
public:
    bool LockCursor = true;

    static void Describe(Type<LevelSettings>& type);

private:
    void OnFrame() override;
};

}  // namespace vantorra
