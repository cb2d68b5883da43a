#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/format.h"

// The terms of content/texts/*.yaml (`section/key: [English, Russian]`) in the current language.
namespace vantorra::text {

// An unknown term is reported as an error and shown as it is. The empty term gives the empty text.
std::string Translate(std::string_view term);
bool HasTerm(std::string_view term);

// Translates the term and fills its holes: Translate("shop/price", 120).
template <class First, class... Rest>
std::string Translate(std::string_view term, const First& first, const Rest&... rest) {
    return Format(Translate(term), first, rest...);
}

// "English" and "Russian".
const std::vector<std::string>& Languages();
// Letter case and a region, as in "English (Canada)", do not matter.
bool HasLanguage(std::string_view name);
const std::string& CurrentLanguage();
// "en" or "ru".
std::string CurrentLanguageCode();
// A language that we do not have changes nothing.
void SetCurrentLanguage(std::string_view name);

// Reads the term files, which otherwise happens on first use. A broken entry raises an error.
void LoadTerms();

}  // namespace vantorra::text
