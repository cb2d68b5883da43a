/*
 * Turns a function that reads one value into four script commands that check, await, print or
 * store it. Readings are spelled as text first, and a Condition compares that text with the
 * expected word. Stored readings live in one map for the whole process, so a value remembered
 * through one kind of probe can be compared through another.
 */
#include "drive/probe.h"

#include "platform/base/json.h"
#include "platform/base/strings.h"

namespace vantorra::drive {
namespace {

std::map<std::string, std::string> remembered;

std::string Spell(const Value& value) {
    if (value.IsNull()) return "none";
    if (value.Is(Value::Kind::Bool)) return value.AsBool() ? "true" : "false";
    return value.Is(Value::Kind::List) || value.Is(Value::Kind::Table) ? json::Write(value) : value.ToText();
}

std::string WithRemembered(const std::string& word) {
    if (!word.starts_with('$')) return word;
    const std::size_t sign = word.find_first_of("+-");
    // The name ends before the first sign, so it cannot contain one itself. For $gold+5 the sign
    // is at 5 and four characters are taken from 1, giving gold; the sign stays with the number,
    // so +5 or -5 is added.
    const auto found = remembered.find(word.substr(1, sign == std::string::npos ? sign : sign - 1));
    if (found == remembered.end()) Fail("nothing is remembered as " + word);
    if (sign == std::string::npos) return found->second;
    return strings::FromFloat(strings::ParseFloat(found->second) + strings::ParseFloat(word.substr(sign)));
}

// What follows the subject: an optional operator and a value.
struct Condition {
    std::string comparison = "==";
    std::string expected;
    int wordsUsed = 2;

    explicit Condition(const Words& words) {
        static const List<std::string> kComparisons{"==", "!=", "<", "<=", ">", ">=", "contains"};
        // Without an operator the second word is the value. In "heap < 200 5" the operator makes
        // wordsUsed 3, which is also the index of the optional seconds.
        if (kComparisons.Contains(words.Text(1))) {
            comparison = words.Text(1);
            wordsUsed = 3;
        }
        expected = WithRemembered(words.Text(wordsUsed - 1));
    }

    bool HoldsFor(const std::string& actual) const {
        if (comparison == "contains") return strings::Contains(actual, expected);
        const std::optional<double> left = strings::TryParseDouble(actual);
        const std::optional<double> right = strings::TryParseDouble(expected);
        // Numbers are compared as numbers when both sides parse, so 1 equals 1.0; otherwise the
        // spelling must be identical.
        const bool isEqual = left && right ? *left == *right : actual == expected;
        if (comparison == "==" || comparison == "!=") return isEqual == (comparison == "==");
        // An ordering against something that is no number, such as none, does not hold in either
        // direction.
        if (!left || !right) return false;
        // Equal values satisfy only <= and >=. Otherwise "is less" must agree with the direction:
        // for 3 >= 5 it is less but the operator does not start with <, so the result is false.
        return isEqual ? comparison.ends_with('=') : (*left < *right) == comparison.starts_with('<');
    }
};

}  // namespace

bool AddProbe(const std::string& kind, const std::string& subjectUsage, Probe probe, bool needsScene) {
    const auto read = [probe](const Words& words) { return Spell(probe(words.Text(0))); };
    const auto check = [read](Driver& driver, const Words& words, float seconds) {
        // The expected value is worked out once, before any waiting, while the subject is read
        // afresh at each test.
        const Condition condition(words);
        if (!driver.RunUntil([&] { return condition.HoldsFor(read(words)); }, seconds)) Fail("it is " + read(words));
    };
    const auto wait = [check](Driver& driver, const Words& words) {
        check(driver, words, words.NumberOr(Condition(words).wordsUsed, Driver::kDefaultPatience));
    };
    return AddCommands({
        {"expect " + kind, subjectUsage + " [OPERATOR] VALUE",
         [check](Driver& driver, const Words& words) { check(driver, words, 0); }, needsScene},
        {"wait " + kind, subjectUsage + " [OPERATOR] VALUE [SECONDS]", wait},
        {"show " + kind, subjectUsage,
         [read](Driver&, const Words& words) { fmt::print("{} = {}\n", words.Text(0), read(words)); }, needsScene},
        {"remember " + kind, subjectUsage + " NAME",
         [read](Driver&, const Words& words) { remembered[words.Text(1)] = read(words); }, needsScene},
    });
}

}  // namespace vantorra::drive
