/*
 * Turns a battle event into one pooled row at the top of the feed. Log picks the final kind and
 * icon, and SetInfo writes them with the names into the row. The row takes the HUD's normal colour
 * each time it leaves the pool, and goes back when its animation reports its end.
 */
#include "battle_ui/hud/kill_log.h"

#include "battle_ui/hud/hud_color.h"
#include "modes/game_mode.h"
#include "platform/relay/net_player.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {

REGISTER_COMPONENT(KillLogUI);
REGISTER_COMPONENT(KillLogElementUI);

void KillLogUI::Describe(Type<KillLogUI>& type) {
    DESCRIBE_FIELDS(defaultListElement, kill, suicade, join, exit);
}

void KillLogUI::Log(relay::PlayerRef killer, relay::PlayerRef victim, LogUITypeEnum type) {
    if (const Ref<GameMode> gameMode = GameMode::instance) {
        // Mission and survival rounds keep no feed; with no game mode present, lines are still
        // logged.
        if (gameMode->DefaulMode == RoundType::KS_MISSION || gameMode->DefaulMode == RoundType::KS_SURVIVAL) return;
    }
    const Ref<SceneObject> line = pool::Take(defaultListElement, math::kZero, math::kIdentity, Object());
    if (!line) return;
    line->SetSiblingIndex(0);
    line->SetLocalScale(math::kOne);

    // This must precede SetInfo and GetIcon: a Kill whose killer is also the victim gets the
    // suicide icon and a hidden left name.
    if (victim && victim == killer) type = LogUITypeEnum::Suicade;
    line->Get<KillLogElementUI>()->SetInfo(victim, killer, type, GetIcon(type));
    line->SetActive(true);
}

ui::Sprite KillLogUI::GetIcon(LogUITypeEnum type) const {
    switch (type) {
        case LogUITypeEnum::Kill: return kill;
        case LogUITypeEnum::Suicade: return suicade;
        case LogUITypeEnum::Join: return join;
        case LogUITypeEnum::Exit: return exit;
    }
    return {};
}

void KillLogElementUI::Describe(Type<KillLogElementUI>& type) {
    DESCRIBE_FIELDS(leftField, rightField, image);
    DESCRIBE_OPERATIONS(OnAnimationOver);
}

// A name that is not known stays blank, whatever the line said in its last use.
void KillLogElementUI::SetInfo(relay::PlayerRef victim, relay::PlayerRef killer, KillLogUI::LogUITypeEnum kind,
                               ui::Sprite icon) {
    Victim = victim;
    Killer = killer;
    type = kind;
    if (icon) image->sprite = icon;
    rightField->SetText(victim ? victim->Name() : "");
    // The left name needs both players. A line with a victim alone shows just the right name.
    leftField->SetText(victim && killer ? killer->Name() : "");
    leftField->Object().SetActive(kind == KillLogUI::LogUITypeEnum::Kill);
}

void KillLogElementUI::OnSpawned() {
    Object().SetActive(true);
    // Reads the colour through BattleUIChangeColor's instance, which must exist before the first
    // row is taken.
    leftField->color = BattleUIChangeColor::Normal();
    rightField->color = BattleUIChangeColor::Normal();
}

void KillLogElementUI::OnAnimationOver() {
    pool::Return(Object());
}

}  // namespace vantorra
