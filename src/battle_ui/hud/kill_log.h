#pragma once

#include "platform/relay/shared.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// The feed of kills, suicides, arrivals and departures. The newest line is on top.
class KillLogUI : public Component {
public:
    enum class LogUITypeEnum { Kill, Suicade, Join, Exit };

    static inline Ref<KillLogUI> Instance;

    Ref<SceneObject> defaultListElement;
    ui::Sprite kill;
    ui::Sprite suicade;
    ui::Sprite join;
    ui::Sprite exit;

    void Log(relay::PlayerRef killer, relay::PlayerRef victim, LogUITypeEnum type);
    ui::Sprite GetIcon(LogUITypeEnum type) const;

    static void Describe(Type<KillLogUI>& type);

private:
    void OnCreate() override { Instance = this; }
};

// One pooled line of the feed. The end of its fade returns it to the pool.
class KillLogElementUI : public Component {
public:
    Ref<ui::Text> leftField;
    Ref<ui::Text> rightField;
    Ref<ui::Image> image;

    relay::PlayerRef Killer;
    relay::PlayerRef Victim;
    KillLogUI::LogUITypeEnum type = KillLogUI::LogUITypeEnum::Kill;

    void SetInfo(relay::PlayerRef victim, relay::PlayerRef killer, KillLogUI::LogUITypeEnum kind, ui::Sprite icon);
    void OnSpawned();
    void OnAnimationOver();

    static void Describe(Type<KillLogElementUI>& type);

private:
    void OnTakenFromPool() override { OnSpawned(); }
};

}  // namespace vantorra
