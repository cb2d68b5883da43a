#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Puts this device into one group of the running test, for good. The group goes out with every scene-load event.
class ABTest : public Component {
public:
    static inline Ref<ABTest> Instance;

    // The first one is the lowest.
    List<int> availableNumbers;
    // 0 when there is no group.
    int currentNumber = 0;
    // Draws again for a device whose group belongs to an earlier test.
    bool canRewriteOld = false;

    static void Describe(Type<ABTest>& type);

private:
    void OnCreate() override;
};

class Md5 {
public:
    static std::string Md5Sum(std::string_view strToEncrypt);
};

}  // namespace vantorra
