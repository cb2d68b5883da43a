#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantorra {

// A filter of abusive words, for a chat that wants to refuse or mask a line. It sees through stretched letters and
// through words that are cut into pieces with blanks or punctuation.
class Censure {
public:
    // The filter with the game's word list, content/resources/Other/censure.txt.
    static const Censure& Instance();

    // One entry a line: "word", "prefix*" or "prefix?", "*suffix" and "*root*".
    explicit Censure(std::string_view wordList);

    bool IsMatches(std::string_view text) const;
    // For words that are in lower case and shortened already.
    bool IsMatches(const std::vector<std::string>& words) const;

    // Shortens every run of one character to at most two.
    static std::string ConvertWord(std::string_view word);
    // Counts the flags up as a binary number whose lowest digit is at `index`. True when it overflows.
    static bool AddOne(std::vector<bool>& spaces, std::size_t index);

private:
    void AddEntry(std::string_view line);
    bool IsListed(const std::string& word) const;

    std::set<std::string> _words;
    std::vector<std::string> _prefixs;
    std::vector<std::string> _suffixs;
    std::vector<std::string> _roots;
};

}  // namespace vantorra
