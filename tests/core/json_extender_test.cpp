/*
 * Checks JSON in both directions: the exact text that the writer makes of values and described
 * records, and how leniently the readers turn loose input into typed fields. User and Friend carry
 * the field descriptions that both readers of records go by. Bad fields are expected to be logged
 * and passed over, so those checks count log lines beside the values.
 */
#include "core/helpers/json_extender.h"

#include <gtest/gtest.h>

#include "support/log_watch.h"

namespace vantorra {
namespace {

enum class Side { Alpha, Bravo };
DESCRIBE_ENUM(Side, Alpha, Bravo);

struct Friend {
    int id = 0;

    static void Describe(Type<Friend>& type) { DESCRIBE_FIELDS(id); }
};

struct User {
    std::string playerName;
    int age = 0;
    Side side = Side::Alpha;
    List<Friend> friends;
    // Starts with one element, so that a failed read, which leaves it alone, differs from one that
    // empties it.
    List<float> scores{1};
    std::map<std::string, int> counts;
    Friend best;

    static void Describe(Type<User>& type) {
        DESCRIBE_FIELDS(playerName, side, friends, scores, counts, best);
        // The second name is the one looked for in JSON, and it is matched loosely: "YearsOld"
        // finds it too.
        type.Field("age", &User::age, "years_old");
    }
};

TEST(JsonWriter, WritesEveryKindOfValue) {
    const std::pair<Value, std::string> cases[] = {
        {Value(), "null"},
        {1e7F, "1E+07"},
        {std::int64_t{5'000'000'000}, "5000000000"},
        {"a/\"\\\né😀", R"("a/\"\\\n\u00e9\ud83d\ude00")"},
        {ValueTable{{" @a", 1}, {"b", ValueList{true, Value()}}}, R"({"a": 1,"b": [true,null]})"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(JSONExtender::ToJSON(value), expected);
    }
}

TEST(JsonWriter, WritesRecordsEnumerationsAndTheIndentedLayout) {
    // A lone enumeration value is written as an object around its number.
    EXPECT_EQ(JSONExtender::ToJSON(Side::Bravo), R"({"value__": 1})");
    EXPECT_EQ(JSONExtender::ToJSON(List<Friend>{{1}, {2}}), R"([{"id": 1},{"id": 2}])");
    EXPECT_EQ(JSONExtender::ToJSON(ValueTable{{"a", ValueList{1, 2}}}, true),
              "{\n  \"a\": \n    [\n      1,\n      2\n    ]\n}");
}

TEST(JsonReaders, ConvertLooseValues) {
    // Fractions are cut towards zero, text is trimmed, and text that is no number gives 0.
    EXPECT_EQ(JSONExtender::GetInt(-2.9), -2);
    EXPECT_EQ(JSONExtender::GetInt(" 12 "), 12);
    EXPECT_EQ(JSONExtender::GetInt("abc"), 0);
    // A comma is taken as the decimal point.
    EXPECT_EQ(JSONExtender::GetFloat("1,5"), 1.5F);
    EXPECT_TRUE(JSONExtender::GetBool(" TRUE "));
    EXPECT_FALSE(JSONExtender::GetBool(2));
    // Where a table stands instead of text, its "$id" is taken.
    EXPECT_EQ(JSONExtender::GetString({{"user", ValueTable{{"$id", "u1"}}}}, "user"), "u1");
    EXPECT_EQ(JSONExtender::ToInt32(2.5), 2);
    // Unlike the lenient readers, this one throws beyond the int range, which ends at 2147483647.
    EXPECT_THROW(JSONExtender::ToInt32(3e9), ValueError);
}

TEST(JsonReaders, FillFieldsByLooseNames) {
    // Names match whatever their case and underscores, and years_old is found inside the nested
    // "params".
    const auto user = JSONExtender::GetObject<User>(json::Parse(R"({
        "Player_Name": " Ann ", "params": {"YearsOld": "31"}, "side": "BRAVO", "friends": [{"id": 4}, {"ID": 5}],
        "scores": [2, "0.5"], "counts": {"a": "7"}, "best": {"id": 9}})"));
    EXPECT_EQ(user.playerName, "Ann");
    EXPECT_EQ(user.age, 31);
    EXPECT_EQ(user.side, Side::Bravo);
    EXPECT_EQ(user.friends[1].id, 5);
    EXPECT_EQ(user.scores, (List<float>{2, 0.5F}));
    EXPECT_EQ(user.counts.at("a"), 7);
    EXPECT_EQ(user.best.id, 9);
}

TEST(JsonReaders, LogABadFieldAndReadTheOthers) {
    const LogWatch watch;
    const auto user = JSONExtender::GetObject<User>(
        json::Parse(R"({"scores": 5, "side": "Charlie", "best": 3, "nobody": 1, "age": 2})"));
    EXPECT_EQ(user.scores, List<float>{1});
    EXPECT_EQ(user.age, 2);
    // The three are scores, side and best; scores alone also logs that it wanted a list. The
    // unknown name is logged separately.
    EXPECT_EQ(watch.Count("Error processing field value"), 3);
    EXPECT_EQ(watch.Count("ArrayList expected!"), 1);
    EXPECT_EQ(watch.Count("Field \"nobody\" not found"), 1);

    // An element that is no object is left out, but text that is no array at all throws.
    EXPECT_EQ(JsonHelper::getJsonArray<Friend>(R"([{"id": 1}, 7])").Count(), 1);
    EXPECT_THROW(JsonHelper::getJsonArray<Friend>("{}"), ParseError);
}

}  // namespace
}  // namespace vantorra
