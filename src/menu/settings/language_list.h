#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {

// One language's row. Choosing it loads the scene again, so that every text follows.
class SettingsLanguageDrawable : public Component {
public:
    std::string systemName;
    Ref<ui::Text> name;
    Ref<ui::Image> highlight;
    ui::Sprite selectedSprite;
    ui::Sprite noSelectedSprite;

    void SetLanguage();

    static void Describe(Type<SettingsLanguageDrawable>& type);
};

// Lists the languages, each under its own name.
class SettingsLanguage : public Component {
public:
    Ref<SceneObject> LanguageItem;
    Ref<SceneObject> ScrollContent;

    static std::string ShownName(const std::string& language);

    static void Describe(Type<SettingsLanguage>& type);

private:
    void OnStart() override;
};

}  // namespace vantorra
