/*
 * Counts a number up or down over several frames and writes it to the text. SetValue sets the goal
 * and the distance, OnFrame moves towards it, and ApplyValue writes the whole part.
 */
#include "menu/widgets/text_counter_script.h"

#include "platform/scene/type.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(TextCounterScript);

void TextCounterScript::Describe(Type<TextCounterScript>& type) {
    DESCRIBE_FIELDS(Speed, Format);
}

void TextCounterScript::SetValue(int value, bool force) {
    if (force || value == kNoValue) {
        m_CurrentValue = m_NextValue = value;
        m_Different = 0;
        ApplyValue();
    } else if (value != m_NextValue) {
        m_NextValue = value;
        // The whole distance is kept, not what remains, so the pace is even: from 10 to 30 at
        // Speed 2 it moves 40 a second and takes half a second.
        m_Different = value - math::TruncateToInt(m_CurrentValue);
    }
}

void TextCounterScript::SetColor(Color color) {
    Get<ui::Text>()->color = color;
}

void TextCounterScript::OnFrame() {
    if (m_NextValue == math::TruncateToInt(m_CurrentValue)) return;
    const double step = static_cast<double>(m_Different) * Speed * time::Delta();
    const double moved = m_CurrentValue + step;
    // A long frame could step past the goal, so the value stops there in either direction.
    m_CurrentValue = m_Different > 0 ? std::min<double>(moved, m_NextValue) : std::max<double>(moved, m_NextValue);
    ApplyValue();
}

void TextCounterScript::ApplyValue() {
    const int shown = math::TruncateToInt(m_CurrentValue);
    if (shown == kNoValue) {
        Get<ui::Text>()->SetText("-");
    } else {
        Get<ui::Text>()->SetText(Format.empty() ? std::to_string(shown) : text::Format(Format, shown));
    }
}

}  // namespace vantorra
