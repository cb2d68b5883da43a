#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/list.h"

// Byte-wise text helpers. What needs to know about Unicode is in platform/text.
namespace vantorra::strings {

std::string_view Trim(std::string_view text);
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
bool Contains(std::string_view text, std::string_view piece);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces, so the empty text gives one.
List<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
// Breaks the text at spaces into lines of at most `width` characters, where its words allow; its own breaks stay.
std::string WrapWords(std::string_view text, std::size_t width);

// The whole text, apart from white space around it, must be the value. Truth values are "true" or "false" in any case.
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<bool> TryParseBool(std::string_view text);

// These raise ParseError.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
bool ParseBool(std::string_view text);

// At most 7 and 15 significant digits, with exponents written as in "1E+07".
std::string FromFloat(float value);
std::string FromDouble(double value);

std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
std::string Base64(std::string_view bytes);

}  // namespace vantorra::strings
