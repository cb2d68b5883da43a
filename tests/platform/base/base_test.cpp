/*
 * Checks the text helpers by round trips and refusals: stored dates and JSON must come back letter
 * for letter, and input that cannot be read must give an empty result rather than a guess.
 */
#include <gtest/gtest.h>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/strings.h"

namespace vantorra {
namespace {

TEST(DateTimes, StoredTextsReadBackAndNonsenseDoesNot) {
    for (const char* text : {"12/26/2026 12:05:09 AM", "2/29/2028 12:00:00 PM", "1/1/0001 11:59:59 PM"}) {
        EXPECT_EQ(DateTime::TryParse(text).value().ToText(), text);
    }
    // The dotted form puts the day first: 2 January 1970 is one day of 86,400 seconds after the
    // epoch, plus one second.
    EXPECT_EQ(DateTime::TryParse("02.01.1970 0:00:01")->UnixSeconds(), 86'401);
    for (const char* text : {"", "soon", "2/30/2026", "1/1/2026 25:00:00"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(Json, KeepsOrderAndRefusesWhatWouldExhaustTheStack) {
    const std::string text = R"({"z":1,"a":[true,null,2.5,"é"]})";
    EXPECT_EQ(json::Write(json::Parse(text)), text);
    EXPECT_FALSE(json::TryParse("{\"a\":"));
    // The brackets balance, so the nesting depth of 100,000 is the sole reason to refuse this
    // text.
    EXPECT_FALSE(json::TryParse(std::string(100'000, '[') + std::string(100'000, ']')));
}

TEST(Strings, WrapWordsBreaksAtSpacesByCharactersAndKeepsItsOwnBreaks) {
    struct Case {
        std::string_view text;
        std::size_t width;
        std::string_view wrapped;
    };
    const Case cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"averyveryverylongword fits", 8, "averyveryverylongword\nfits"},
        {"given\nbreak stays here", 11, "given\nbreak stays\nhere"},
        {"папка полна места нет", 11, "папка полна\nместа нет"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strings::WrapWords(c.text, c.width), c.wrapped) << c.text;
}

}  // namespace
}  // namespace vantorra
