/*
 * Decodes UTF-8 to code points, works on those and encodes the result again. A character here is
 * one code point, so a letter followed by a combining accent counts as two. Case is mapped one
 * code point to one, which keeps the number of characters.
 */
#include "platform/text/unicode.h"

#include <utf8proc.h>

namespace vantorra::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::u32string MapCharacters(std::string_view utf8, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::u32string characters = Decode(utf8);
    for (char32_t& character : characters) {
        character = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(character)));
    }
    return characters;
}

utf8proc_int32_t IsUpper(utf8proc_int32_t character) {
    return utf8proc_isupper(character);
}

}  // namespace

std::u32string Decode(std::string_view utf8) {
    std::u32string characters;
    while (!utf8.empty()) {
        utf8proc_int32_t character = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                                       static_cast<utf8proc_ssize_t>(utf8.size()), &character);
        // A broken sequence gives one U+FFFD and uses up a single byte, so the loop always
        // advances and picks up at the next valid character.
        characters.push_back(used > 0 ? static_cast<char32_t>(character) : kReplacement);
        utf8.remove_prefix(used > 0 ? static_cast<size_t>(used) : 1);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string utf8;
    for (const char32_t character : characters) {
        // UTF-8 needs at most four bytes for a code point.
        utf8proc_uint8_t bytes[4];
        const utf8proc_ssize_t count = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
        utf8.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    }
    return utf8;
}

int Length(std::string_view utf8) {
    return static_cast<int>(Decode(utf8).size());
}

std::vector<std::string> Characters(std::string_view utf8) {
    std::vector<std::string> characters;
    for (const char32_t character : Decode(utf8)) {
        characters.push_back(Encode({&character, 1}));
    }
    return characters;
}

std::string FirstCharacters(std::string_view utf8, int count) {
    // A negative count would turn into a huge size_t and return the whole text, so it is raised to
    // 0 first.
    return Encode(Decode(utf8).substr(0, static_cast<size_t>(std::max(count, 0))));
}

std::string ToUpper(std::string_view utf8) {
    return Encode(MapCharacters(utf8, utf8proc_toupper));
}

std::string ToLower(std::string_view utf8) {
    return Encode(MapCharacters(utf8, utf8proc_tolower));
}

bool IsLetter(char32_t character) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    // The range test relies on utf8proc numbering its five letter categories in a row, from LU to
    // LO.
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsDigit(char32_t character) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(character)) == UTF8PROC_CATEGORY_ND;
}

int CompareNaturally(std::string_view a, std::string_view b) {
    // "Anna" and "anna" are equal once lowered, so the upper case flags decide: 1,0,0,0 against
    // 0,0,0,0 puts "anna" first.
    const int byLetters = MapCharacters(a, utf8proc_tolower).compare(MapCharacters(b, utf8proc_tolower));
    return byLetters != 0 ? byLetters : MapCharacters(a, IsUpper).compare(MapCharacters(b, IsUpper));
}

}  // namespace vantorra::text
