/*
 * Checks number and text formatting, Unicode helpers and the translations themselves. The last two
 * tests read the YAML files below the content folder's "texts", where a term has its English text
 * first and its Russian one second, so a mistake in a translation fails here and is named by its
 * key.
 */
#include <regex>

#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/content/node.h"
#include "platform/text/localization.h"
#include "platform/text/unicode.h"
#include "support/scene_test.h"

namespace vantorra::text {
namespace {

TEST(Format, FillsHolesInTheirStyles) {
    // Some cases pin down choices: the sign does not count towards D3's width, 0.25 rounds up to
    // 0.3, and a value rounded to zero loses its minus. Padding counts characters, so the
    // two-letter Cyrillic word gets two spaces although it takes four bytes. Braces inside an
    // argument are not filled in again.
    const std::tuple<const char*, Value, const char*> cases[] = {
        {"{0}:{0:D2}", 5, "5:05"},
        {"{0:D3}", -7, "-007"},
        {"{0:F1}", 0.25F, "0.3"},
        {"{0:F1}", -0.01F, "0.0"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:0.##}", 2.5F, "2.5"},
        {"{0:00}", 3.6F, "04"},
        {"{0:X2}", 10, "0A"},
        {"[{0,4}|{0,-4}]", "яд", "[  яд|яд  ]"},
        {"{{{0}}}", "a", "{a}"},
        {"{0}", "{1}", "{1}"},
    };
    for (const auto& [pattern, argument, wanted] : cases) {
        EXPECT_EQ(Format(pattern, argument), wanted) << pattern;
    }
    // One argument is given, so hole 1 does not exist; the others are unclosed, stray, not
    // numbers, negative or far too wide.
    for (const char* broken : {"{1}", "{", "}", "{x}", "{-1}", "{0,1000}"}) {
        EXPECT_THROW(Format(broken, 1), FormatError) << broken;
    }
}

TEST(Unicode, WorksOnCharactersAndSurvivesBrokenBytes) {
    EXPECT_EQ(ToUpper("ёж and cat"), "ЁЖ AND CAT");
    EXPECT_EQ(FirstCharacters("Привет", 2), "Пр");
    // A lead byte without its continuation counts as one character.
    EXPECT_EQ(Length("a\xD0"), 2);
    // By plain bytes "Carl" would come first, as capitals sort before small letters. Case only
    // decides between otherwise equal names, the small letter first.
    EXPECT_LT(CompareNaturally("bob", "Carl"), 0);
    EXPECT_LT(CompareNaturally("bob", "Bob"), 0);
}

using Localization = SceneTest;

TEST_F(Localization, FollowsTheLanguageAndReportsMissingTerms) {
    SetCurrentLanguage("russian (Russia)");
    // An unknown language leaves the current one in place.
    SetCurrentLanguage("Klingon");
    EXPECT_EQ(CurrentLanguageCode(), "ru");
    EXPECT_EQ(Translate("hud/metres", 40), "40 м");
    // A missing term shows its own key and raises the one fault claimed below.
    EXPECT_EQ(Translate("no/such"), "no/such");
    EXPECT_EQ(ClaimFaults(), 1);
}

TEST_F(Localization, EveryTermIsWrittenOnceWithTheSameHolesInBothLanguages) {
    // Shared by the whole loop, so a key may not come back in another file either.
    std::set<std::string> seen;
    for (const std::string& file : files::Below(files::ContentFolder() + "/texts", ".yaml")) {
        const content::Node terms = content::Node::ReadFile("texts/" + file);
        for (const content::Node::Entry& term : terms.Entries()) {
            EXPECT_TRUE(seen.insert(term.key).second) << term.key << " again in " << file;
            const std::vector<content::Node>& texts = term.value.Items();
            // The open prefix also finds holes with a style, such as "{0:D2}". Presence is
            // compared, not the number of times.
            for (const char* hole : {"{0", "{1", "{2", "<n>"}) {
                EXPECT_EQ(texts.at(0).Text().find(hole) == std::string::npos,
                          texts.at(1).Text().find(hole) == std::string::npos)
                    << term.key;
            }
        }
    }
}

// A Russian text may keep the English one only where no English word shows: in a time, a hole or a tag.
TEST_F(Localization, EveryTermHasItsOwnRussianText) {
    const std::regex holesAndTags(R"(\{[^}]*\}|<[^>]*>)");
    // Two letters make a word, so a lone unit letter as in "{0} m" may stay the same in both
    // languages.
    const std::regex englishWord("[A-Za-z]{2,}");
    for (const std::string& file : files::Below(files::ContentFolder() + "/texts", ".yaml")) {
        const content::Node terms = content::Node::ReadFile("texts/" + file);
        for (const content::Node::Entry& term : terms.Entries()) {
            const std::string english = term.value.Items().at(0).Text();
            const std::string russian = term.value.Items().at(1).Text();
            EXPECT_FALSE(strings::Trim(russian).empty() && !strings::Trim(english).empty())
                << term.key << " in " << file;
            // Holes and tags go first, or the letters in a tag like <color> would pass for an
            // English word.
            const bool showsWords = std::regex_search(std::regex_replace(english, holesAndTags, ""), englishWord);
            EXPECT_FALSE(showsWords && russian == english) << term.key << " in " << file << " is not translated";
        }
    }
}

}  // namespace
}  // namespace vantorra::text
