#pragma once

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace vantorra {
class Sound;

// Someone who speaks on the radio.
struct DialogueHero {
    std::string ID;
    std::string DisplayNameID;
    ui::Sprite Icon;

    static void Describe(Type<DialogueHero>& type);
};

// One line: a pattern in the library, or an entry of the queue.
struct DialogueStackItem {
    std::string ID;
    // A line without one is never shown.
    Asset<Sound> SpeechClip;
    // Without a name when the line has no speaker.
    vantorra::DialogueHero DialogueHero;
    // A term in the library, and its text in the queue.
    std::string DescriptionID;
    float MinimumMessageShowTime = 0;
    float DelayAfterStart = 0;
    bool IsProcessed = false;
    bool BlackSide = true;

    static void Describe(Type<DialogueStackItem>& type);
};

// One entry of the library.
struct DialogueBaseStack {
    std::string ID;
    std::string HeroID;
    DialogueStackItem Reference;

    static void Describe(Type<DialogueBaseStack>& type);
};

// The speakers and lines of a scene, by id.
class UOW_MissionDialogueBase : public Component {
public:
    static inline Ref<UOW_MissionDialogueBase> instance;

    List<DialogueHero> DialogueHeroes;
    List<DialogueBaseStack> DialogueStack;

    // These log an error and answer null for an unknown id.
    static const DialogueBaseStack* Get(const std::string& id);
    static const DialogueHero* GetHero(const std::string& id);

    const DialogueBaseStack* FindLine(const std::string& id) const;

    static void Describe(Type<UOW_MissionDialogueBase>& type);

private:
    void OnCreate() override { instance = this; }
};

}  // namespace vantorra
