/*
 * Tests a line against the word list in two passes: first each piece between splitters, then runs
 * of neighbouring pieces glued together. Pieces are put in lower case and shortened before any
 * comparison. The list is sorted by the place of its asterisks into four containers, which do not
 * change after construction.
 */
#include "net/chat/censure.h"

#include <algorithm>

#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/text/unicode.h"

namespace vantorra {
namespace {

constexpr std::u32string_view kSplitters = U" \t\n\r,.;!?%$#@~'\"^+_-=></\\*|()[]`№";
constexpr int kShortestGluedWord = 3;

std::vector<std::string> PiecesOf(std::string_view text) {
    std::vector<std::string> pieces;
    const std::u32string characters = text::Decode(text::ToLower(text));
    for (std::size_t start = 0; start < characters.size();) {
        const std::size_t end = std::min(characters.find_first_of(kSplitters, start), characters.size());
        // Two splitters in a row give end == start, so no empty piece is stored and "ab, cd"
        // yields just "ab" and "cd".
        if (end > start) pieces.push_back(Censure::ConvertWord(text::Encode(characters.substr(start, end - start))));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

const Censure& Censure::Instance() {
    static const Censure filter(files::Read(files::ContentFolder() + "/resources/Other/censure.txt").value());
    return filter;
}

Censure::Censure(std::string_view wordList) {
    for (const std::string& line : strings::Split(strings::Trim(wordList), '\n')) {
        AddEntry(strings::Replace(strings::Trim(line), "ё", "е"));
    }
}

void Censure::AddEntry(std::string_view line) {
    // A lone asterisk would leave an empty suffix or root, and that matches every word.
    if (line == "*") return;
    const bool isOpenInFront = line.starts_with('*');
    // The form open at both ends is tested first, or "*root*" would be stored as the suffix
    // "root*".
    if (isOpenInFront && line.ends_with('*')) {
        _roots.emplace_back(line.substr(1, line.size() - 2));
    } else if (isOpenInFront) {
        _suffixs.emplace_back(line.substr(1));
    } else if (line.ends_with('*') || line.ends_with('?')) {
        _prefixs.emplace_back(line.substr(0, line.size() - 1));
    } else {
        _words.emplace(line);
    }
}

bool Censure::IsMatches(std::string_view text) const {
    const std::vector<std::string> pieces = PiecesOf(text);
    if (IsMatches(pieces)) return true;

    // Every run of neighbours is glued and tested, except the run of all pieces.
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        std::string glued = pieces[first];
        // The pieces "ab", "cd" and "ef" give "abcd" and "cdef", but not "abcdef".
        for (std::size_t last = first + 1; last < pieces.size() - (first == 0 ? 1 : 0); ++last) {
            // Gluing can make a new long run where two pieces meet: "aa" and "ab" make "aaab",
            // which becomes "aab".
            glued = ConvertWord(glued + pieces[last]);
            // The minimum length holds for glued words only; a single piece is tested at any
            // length.
            if (text::Length(glued) >= kShortestGluedWord && IsListed(glued)) return true;
        }
    }
    return false;
}

bool Censure::IsMatches(const std::vector<std::string>& words) const {
    return std::any_of(words.begin(), words.end(), [this](const std::string& word) { return IsListed(word); });
}

bool Censure::IsListed(const std::string& word) const {
    const auto any = [](const std::vector<std::string>& entries, auto test) {
        return std::any_of(entries.begin(), entries.end(), test);
    };
    return _words.contains(word) ||
           any(_roots, [&](const std::string& root) { return strings::Contains(word, root); }) ||
           any(_prefixs, [&](const std::string& prefix) { return word.starts_with(prefix); }) ||
           any(_suffixs, [&](const std::string& suffix) { return word.ends_with(suffix); });
}

std::string Censure::ConvertWord(std::string_view word) {
    std::u32string shortened;
    for (const char32_t character : text::Decode(word)) {
        if (!shortened.ends_with(std::u32string(2, character))) shortened += character;
    }
    return text::Encode(shortened);
}

bool Censure::AddOne(std::vector<bool>& spaces, std::size_t index) {
    // A flag that flips to false carries into the next one. From index 0, {true, true, false}
    // becomes {false, false, true} and returns false, while {true, true} becomes {false, false}
    // and returns true.
    for (; index < spaces.size(); ++index) {
        spaces[index].flip();
        if (spaces[index]) return false;
    }
    return true;
}

}  // namespace vantorra
