/*
 * Sets the language of the game's texts from a saved choice, the device or a fixed name.
 * CustomSetLanguage does it while it is being created, and DeviceSetLangugage only two frame ends
 * after its start, so the latter has the last word where both are present. With automatic
 * selection off, both use UseFixedLanguage, which logs an unknown name and keeps the current
 * language.
 */
#include "core/options/language_selection.h"

#include "platform/base/application.h"
#include "platform/scene/type.h"
#include "platform/store/store.h"
#include "platform/text/localization.h"

namespace vantorra {
namespace {

constexpr const char* kFallbackLanguage = "English";

// Speakers of these two are served better by Russian than by the fallback.
std::string StandInFor(std::string language) {
    return language == "Ukrainian" || language == "Belarusian" ? "Russian" : language;
}

std::string ChooseLanguage() {
    for (const std::string& wish :
         {store::GetText(CustomSetLanguage::kSavedLanguageKey), application::SystemLanguage()}) {
        const std::string language = StandInFor(wish);
        if (!language.empty() && text::HasLanguage(language)) return language;
    }
    return kFallbackLanguage;
}

void UseFixedLanguage(const std::string& language, const std::string& complaint) {
    if (text::HasLanguage(language)) {
        text::SetCurrentLanguage(language);
    } else {
        log::Error(complaint + language);
    }
}

}  // namespace

REGISTER_COMPONENT(CustomSetLanguage);
REGISTER_COMPONENT(DeviceSetLangugage);

void CustomSetLanguage::Describe(Type<CustomSetLanguage>& type) {
    // Before anything that translates a text when it is created.
    type.Order(-200);
    DESCRIBE_FIELDS(_autoSelectLanguage, StartLanguage);
}

void CustomSetLanguage::OnCreate() {
    if (_autoSelectLanguage) {
        text::SetCurrentLanguage(ChooseLanguage());
    } else {
        UseFixedLanguage(StartLanguage, "No Language: ");
    }
    log::Info("Start Language " + text::CurrentLanguage());
}

void DeviceSetLangugage::Describe(Type<DeviceSetLangugage>& type) {
    DESCRIBE_FIELDS(_autoSelectLanguage, StartLanguage);
}

Routine DeviceSetLangugage::Select() {
    co_await FrameEnd();
    co_await FrameEnd();
    if (_autoSelectLanguage) {
        text::SetCurrentLanguage(application::SystemLanguage());
    } else {
        UseFixedLanguage(StartLanguage, "No langugage: ");
    }
}

}  // namespace vantorra
