/*
 * Answers lookups of radio lines and speakers by id from the lists of the scene's library
 * component. Both static lookups go through the current instance and one linear search, and they
 * treat a missing library like an unknown id: an error in the log and null. The pointers lead into
 * those lists, so they hold only while the lists stay unchanged.
 */
#include "modes/dialogue/dialogue_library.h"

#include "platform/audio/sound.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

template <class Entry>
const Entry* FindById(const List<Entry>& entries, const std::string& id) {
    // With duplicate ids the first entry in list order wins.
    for (const Entry& entry : entries) {
        if (entry.ID == id) return &entry;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(UOW_MissionDialogueBase);

void DialogueHero::Describe(Type<DialogueHero>& type) {
    DESCRIBE_FIELDS(ID, DisplayNameID, Icon);
}

void DialogueStackItem::Describe(Type<DialogueStackItem>& type) {
    DESCRIBE_FIELDS(SpeechClip, DescriptionID, MinimumMessageShowTime, DelayAfterStart);
}

void DialogueBaseStack::Describe(Type<DialogueBaseStack>& type) {
    DESCRIBE_FIELDS(ID, HeroID, Reference);
}

void UOW_MissionDialogueBase::Describe(Type<UOW_MissionDialogueBase>& type) {
    DESCRIBE_FIELDS(DialogueHeroes, DialogueStack);
}

// Unlike Get, this logs nothing for an unknown id.
const DialogueBaseStack* UOW_MissionDialogueBase::FindLine(const std::string& id) const {
    return FindById(DialogueStack, id);
}

const DialogueBaseStack* UOW_MissionDialogueBase::Get(const std::string& id) {
    const DialogueBaseStack* line = instance ? instance->FindLine(id) : nullptr;
    if (line == nullptr) log::Error("Can not find dialog stack: " + id);
    return line;
}

const DialogueHero* UOW_MissionDialogueBase::GetHero(const std::string& id) {
    const DialogueHero* hero = instance ? FindById(instance->DialogueHeroes, id) : nullptr;
    if (hero == nullptr) log::Error("Can not find dialog hero: " + id);
    return hero;
}

}  // namespace vantorra
