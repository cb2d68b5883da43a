#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8 everywhere. These helpers work on whole characters; a broken byte reads as U+FFFD.
namespace vantorra::text {

std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view characters);

int Length(std::string_view utf8);
// Each character as a text of its own.
std::vector<std::string> Characters(std::string_view utf8);
// The first `count` characters, or all when there are fewer.
std::string FirstCharacters(std::string_view utf8, int count);

std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);
bool IsLetter(char32_t character);
bool IsDigit(char32_t character);

// Dictionary order: by letters first, and between texts of the same letters, lower case first. Negative, 0 or positive.
int CompareNaturally(std::string_view a, std::string_view b);

}  // namespace vantorra::text
