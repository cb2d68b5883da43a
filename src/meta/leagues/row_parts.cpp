/*
 * Finds the named parts of a row and sets their text, colour or image. The setters share Find, so
 * they agree on which object a name means.
 */
#include "meta/leagues/row_parts.h"

#include "menu/widgets/alpha_tweens.h"
#include "menu/widgets/pose_animations.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vantorra {

// Direct children are tried first, so a near object wins over a deeper one of the same name. The
// error gives the row's path and the name sought.
Ref<SceneObject> RowParts::Find(std::string_view name) const {
    if (const Ref<SceneObject> child = _row->FindChild(name)) return child;
    if (const Ref<SceneObject> descendant = _row->FindDescendant(name)) return descendant;
    throw NullReferenceError(fmt::format("{} has no \"{}\"", _row->Path(), name));
}

void RowParts::SetText(std::string_view name, std::string text) const {
    if (const Ref<ui::Text> label = Find(name)->Get<ui::Text>()) label->SetText(std::move(text));
}

void RowParts::SetTextColor(std::string_view name, Color color) const {
    if (const Ref<ui::Text> label = Find(name)->Get<ui::Text>()) label->color = color;
}

void RowParts::SetSprite(std::string_view name, const ui::Sprite& sprite) const {
    if (const Ref<ui::Image> image = Find(name)->Get<ui::Image>()) image->sprite = sprite;
}

void RowParts::Tint(std::string_view name, Color color) const {
    // Only the hue comes from `color`: an image at alpha 0.3 stays at 0.3 even if the colour is
    // opaque.
    if (const Ref<ui::Image> image = Find(name)->Get<ui::Image>()) image->color = color.WithAlpha(image->color.a);
}

void RowParts::DelayAppearance(float seconds) const {
    if (const Ref<UIAnimationAlpha> fade = _row->Get<UIAnimationAlpha>()) fade->Delay = seconds;
    if (const Ref<UIAnimationScale> growth = _row->Get<UIAnimationScale>()) growth->Delay = seconds;
}

}  // namespace vantorra
