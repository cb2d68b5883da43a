#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Makes the text on its object count to each new number. Any change takes 1 / `Speed` seconds.
class TextCounterScript : public Component {
public:
    // Is shown as a dash.
    static constexpr int kNoValue = -1;

    float Speed = 1;
    // With "{0}" for the number; may be empty.
    std::string Format;

    // With `force` the number is shown at once.
    void SetValue(int value, bool force = false);
    void SetColor(Color color);
    static void Describe(Type<TextCounterScript>& type);

private:
    void OnFrame() override;
    void ApplyValue();

    double m_CurrentValue = 0;
    int m_NextValue = 0;
    int m_Different = 0;
};

}  // namespace vantorra
