/*
 * Builds the list of languages and applies the one chosen. SettingsLanguage copies a template row
 * for each language known to the localization and fills it in; a row's SetLanguage then switches
 * the language, stores it and loads the current scene again, which builds the list anew.
 */
#include "menu/settings/language_list.h"

#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vantorra {
namespace {

// The key is the localization's name for the language, and two keys may share one own name, as
// Portuguese and Portugal do. A language without an entry, such as English, is shown under its
// key.
constexpr std::pair<std::string_view, std::string_view> kOwnNames[] = {
    {"Russian", "Русский"}, {"French", "Français"}, {"German", "Deutsch"},       {"Italian", "Italiano"},
    {"Japanese", "日本語"}, {"Korean", "한국어"},   {"Polish", "Polski"},        {"Spanish", "Español"},
    {"Turkish", "Türkçe"},  {"Thai", "ภาษาไทย"},    {"Portuguese", "Português"}, {"Portugal", "Português"},
    {"Czech", "Čeština"},   {"Chinese", "中文"},    {"Arabic", "اللغة العربية"},
};

}  // namespace

REGISTER_COMPONENT(SettingsLanguageDrawable);

void SettingsLanguageDrawable::Describe(Type<SettingsLanguageDrawable>& type) {
    DESCRIBE_FIELDS(systemName, name, highlight, selectedSprite, noSelectedSprite);
    DESCRIBE_OPERATIONS(SetLanguage);
}

void SettingsLanguageDrawable::SetLanguage() {
    // A row does not know which other one was selected, so it clears the highlight on all rows
    // under the same parent, itself included, and sets its own further down.
    for (const auto& row : Object().Parent()->GetAllInChildren<SettingsLanguageDrawable>()) {
        row->highlight->sprite = noSelectedSprite;
    }
    // An unknown name ends here, before the language is switched or stored.
    if (!text::HasLanguage(systemName)) return;

    text::SetCurrentLanguage(systemName);
    log::Info("Set Language " + systemName);
    // Must come before the scene is loaded again. The stored value is read back from the
    // localization instead of being taken from the row.
    store::SetText("CurrentLanguage", text::CurrentLanguage());
    highlight->sprite = selectedSprite;
    scenes::Load(scenes::CurrentName());
}

REGISTER_COMPONENT(SettingsLanguage);

void SettingsLanguage::Describe(Type<SettingsLanguage>& type) {
    DESCRIBE_FIELDS(LanguageItem, ScrollContent);
}

std::string SettingsLanguage::ShownName(const std::string& language) {
    for (const auto& [englishName, ownName] : kOwnNames) {
        if (englishName == language) return std::string(ownName);
    }
    return language;
}

void SettingsLanguage::OnStart() {
    for (const std::string& language : text::Languages()) {
        const Ref<SceneObject> object = Instantiate(LanguageItem, ScrollContent);
        // The copy is activated explicitly, so the template may itself be inactive in the scene.
        object->SetActive(true);
        const auto row = object->Get<SettingsLanguageDrawable>();
        if (!row) {
            log::Error("Failed to get SettingsLanguageDrawable Item");
            continue;
        }
        row->highlight->sprite = language == text::CurrentLanguage() ? row->selectedSprite : row->noSelectedSprite;
        row->systemName = language;
        row->name->SetText(ShownName(language));
        log::Info("Added " + language);
    }
    // The template is a row without a language of its own, so it is hidden once the copies are
    // made.
    LanguageItem->SetActive(false);
}

}  // namespace vantorra
