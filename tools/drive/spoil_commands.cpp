// Commands that damage the profile as a bad disk, an older version or a careless editor might.
#include <limits>

#include "drive/driver.h"
#include "platform/base/strings.h"
#include "platform/store/entries.h"
#include "platform/store/store.h"

namespace vantorra::drive {
namespace {

using Spoiler = std::function<store::Entry(const store::Entry&)>;

// Puts `replacement` in place of every run of characters that pass the test.
std::string ReplaceRuns(const std::string& text, int (*isOfRun)(int), std::string_view replacement) {
    // A whole run becomes one replacement: "12,5" with std::isdigit and "-7" gives "-7,-7". Text
    // without such a run comes back unchanged.
    std::string result;
    bool wasInRun = false;
    for (const char letter : text) {
        // The <cctype> tests are undefined for negative values, which a plain char can hold for
        // bytes above 127.
        const bool isInRun = isOfRun(static_cast<unsigned char>(letter)) != 0;
        if (!isInRun) result += letter;
        if (isInRun && !wasInRun) result += replacement;
        wasInRun = isInRun;
    }
    return result;
}

// Ignores the old entry, so its kind may change too: a stored number becomes a text. The garbage
// is captured by value because the parameter is gone when the spoiler runs.
Spoiler Always(store::Entry garbage) {
    return [garbage](const store::Entry&) { return garbage; };
}

// Keeps the entry's kind, and a text's shape, so that the garbage gets past the first checks.
Spoiler Numbers(std::int64_t integer, float real) {
    return [=](const store::Entry& entry) -> store::Entry {
        if (const auto* text = std::get_if<std::string>(&entry)) {
            return ReplaceRuns(*text, std::isdigit, std::to_string(integer));
        }
        // What is neither text nor float gets the integer, so the float argument reaches float
        // entries only.
        return std::holds_alternative<float>(entry) ? store::Entry(real) : store::Entry(integer);
    };
}

// Takes a plain function pointer, so the lambdas given to it must capture nothing.
Spoiler Texts(std::string (*spoil)(const std::string&)) {
    return [=](const store::Entry& entry) -> store::Entry {
        const auto* text = std::get_if<std::string>(&entry);
        // Numbers pass through unharmed, though Spoil still marks their keys as changed.
        return text != nullptr ? spoil(*text) : entry;
    };
}

const std::map<std::string, Spoiler>& Spoilers() {
    using Ints = std::numeric_limits<int>;
    using Floats = std::numeric_limits<float>;
    // Built at the first call and shared from then on. The texts "cut" keeps are half as long in
    // bytes, rounded down: 5 bytes leave 2, which may split a multi-byte letter. "renamed" turns
    // "FooBar" into "QooQar".
    static const std::map<std::string, Spoiler> spoilers{
        {"bytes", Always("\xff\xfe{<%s\x01 not what it was")},
        {"list", Always("[1, null, {}, [\"a\"]]")},
        {"table", Always(R"({"a": null, "1": [], "": {"b": 2}})")},
        {"negative", Numbers(-7, -7)},
        {"odd", Numbers(77, Floats::quiet_NaN())},
        {"largest", Numbers(Ints::max(), Floats::infinity())},
        {"smallest", Numbers(Ints::min(), Floats::lowest())},
        {"longest", Numbers(std::numeric_limits<std::int64_t>::max(), Floats::max())},
        {"cut", Texts([](const std::string& text) { return text.substr(0, text.size() / 2); })},
        {"renamed", Texts([](const std::string& text) { return ReplaceRuns(text, std::isupper, "Q"); })},
        {"misplaced", Texts([](const std::string& text) {
             // Picks whichever name the old text cannot already be, so the entry surely changes:
             // one with "cannon" in it becomes "item_midge", the others "item_cannon_2".
             return std::string(strings::Contains(text, "cannon") ? "item_midge" : "item_cannon_2");
         })},
    };
    return spoilers;
}

void Spoil(Driver&, const Words& words) {
    // Looked up before the loop, so an unknown name fails before an entry has been touched.
    const auto spoiler = Spoilers().find(words.Text(1));
    if (spoiler == Spoilers().end()) Fail("there is no such garbage; `list garbage` has them");
    for (auto& [key, entry] : store::TheEntries().values) {
        // "*" takes the whole profile. A key that is not stored matches nothing, and the command
        // then ends without a failure.
        if (key != words.Text(0) && words.Text(0) != "*") continue;
        // `entry` is a reference into the map, so this bypasses the store's setters; that is why
        // the key goes into `changed` by hand.
        entry = spoiler->second(entry);
        store::TheEntries().changed.insert(key);
    }
}

void ListGarbage(Driver&, const Words&) {
    // The map keeps its names sorted, so they print in alphabetical order, not in the order
    // written above.
    for (const auto& [name, spoiler] : Spoilers()) {
        fmt::print("{}\n", name);
    }
}

void ListSettings(Driver&, const Words&) {
    for (const auto& [key, entry] : store::TheEntries().values) {
        // The visitor is generic, so it is compiled for each kind an entry can hold, and a new
        // kind must be printable by fmt.
        std::visit([&key = key](const auto& value) { fmt::print("{} = {}\n", key, value); }, entry);
    }
}

const bool kAdded = AddCommands({
    {"spoil setting", "KEY|* GARBAGE: damages what is stored there", Spoil, false},
    {"list garbage", ": the ways to spoil a setting", ListGarbage, false},
    {"list settings", ": prints every key with its value", ListSettings, false},
});

}  // namespace
}  // namespace vantorra::drive
