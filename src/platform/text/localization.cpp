/*
 * Reads the term files into one map on first use and answers every lookup from it in the current
 * language. The map is a function-local static, so changes to the files after that are not seen.
 * The current language is an index into the codes, the names and the texts of each entry, so these
 * three must keep the same order, English before Russian.
 */
#include "platform/text/localization.h"

#include <array>
#include <map>
#include <set>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/content/node.h"
#include "platform/text/term.h"

namespace vantorra::text {
namespace {

constexpr std::array kLanguageCodes = {"en", "ru"};

struct Entry {
    std::array<std::string, kLanguageCodes.size()> texts;
    std::string place;
};

using Terms = std::map<std::string, Entry, std::less<>>;

size_t currentLanguage = 0;

// Several areas may need one term. They then have to agree on it.
void AddTerm(Terms& terms, const std::string& term, const content::Node& texts) {
    if (!texts.IsList() || texts.Items().size() != kLanguageCodes.size()) {
        texts.Fail("the term '" + term + "' needs an English and a Russian text");
    }
    const Entry entry{{texts.Items()[0].Text(), texts.Items()[1].Text()}, texts.Where()};
    // The entry that came first stays in the map, so on a disagreement its texts remain in use and
    // the later ones only cause a warning. Equal texts pass silently.
    const auto [known, isNew] = terms.emplace(term, entry);
    if (!isNew && known->second.texts != entry.texts) {
        log::Warning(fmt::format("{}: the term '{}' is already at {}", entry.place, term, known->second.place));
    }
}

Terms ReadTerms() {
    Terms terms;
    for (const std::string& file : files::Below(files::ContentFolder() + "/texts", ".yaml")) {
        const content::Node document = content::Node::ReadFile("texts/" + file);
        for (const content::Node::Entry& entry : document.Entries()) {
            AddTerm(terms, entry.key, entry.value);
        }
    }
    return terms;
}

const Terms& AllTerms() {
    // If reading throws, the static stays uninitialised and the next call reads the files again.
    static const Terms terms = ReadTerms();
    return terms;
}

std::optional<size_t> LanguageIndex(std::string_view name) {
    // "English (Canada)" is cut at the parenthesis to "English ", then trimmed and lowered to
    // "english", which gives index 0. Without a parenthesis, find returns npos and substr keeps
    // the whole name.
    const std::string wanted = strings::LowerAscii(strings::Trim(name.substr(0, name.find('('))));
    for (size_t index = 0; index < Languages().size(); ++index) {
        if (strings::LowerAscii(Languages()[index]) == wanted) return index;
    }
    return std::nullopt;
}

}  // namespace

std::string Translate(std::string_view term) {
    if (const auto found = AllTerms().find(term); found != AllTerms().end()) {
        return found->second.texts[currentLanguage];
    }
    // Remembers what was logged, so a term that is asked for again and again gives one message a
    // run.
    static std::set<std::string, std::less<>> reported;
    if (!term.empty() && reported.emplace(term).second) log::Fault(fmt::format("missing term '{}'", term));
    return std::string(term);
}

bool HasTerm(std::string_view term) {
    return AllTerms().contains(term);
}

const std::vector<std::string>& Languages() {
    static const std::vector<std::string> names = {"English", "Russian"};
    return names;
}

bool HasLanguage(std::string_view name) {
    return LanguageIndex(name).has_value();
}

const std::string& CurrentLanguage() {
    return Languages()[currentLanguage];
}

std::string CurrentLanguageCode() {
    return kLanguageCodes[currentLanguage];
}

void SetCurrentLanguage(std::string_view name) {
    currentLanguage = LanguageIndex(name).value_or(currentLanguage);
}

void LoadTerms() {
    AllTerms();
}

Term Term::FromContent(const content::Node& node) {
    if (node.IsNull() || node.Text().empty()) return {};
    if (!HasTerm(node.Text())) node.Fail("unknown term '" + node.Text() + "'");
    return {node.Text()};
}

}  // namespace vantorra::text
