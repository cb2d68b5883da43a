/*
 * Trims, splits, wraps, parses, formats and digests text byte by byte, without regard to the
 * locale. Each TryParse function for numbers goes through TryParseNumber, and the raising ones
 * wrap them with OrRaise. Upper and lower case share ShiftLetters, and the two digests share
 * DigestHex.
 */
#include "platform/base/strings.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace vantorra::strings {
namespace {

// from_chars accepts neither leading space nor a plus sign, so both are removed first. "+-5" keeps
// its plus and is refused; without that test it would be read as -5. The end check refuses "12px",
// and "1.5" for an integer; the error check covers empty text and numbers out of range. For float
// and double, "inf" and "nan" are accepted.
template <class Number>
std::optional<Number> TryParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The message quotes the text as it was passed in, with its white space.
template <class T>
T OrRaise(std::optional<T> parsed, std::string_view text, std::string_view wanted) {
    if (!parsed) throw ParseError(fmt::format("\"{}\" is not {}", text, wanted));
    return *parsed;
}

std::string ShiftLetters(std::string_view text, char first, char to) {
    constexpr int kLetters = 26;
    std::string shifted(text);
    for (char& letter : shifted) {
        // 'Q' is 16 after 'A' and becomes the letter 16 after 'a', 'q'. Bytes outside the 26
        // letters stay, among them those of UTF-8 sequences.
        if (letter >= first && letter < first + kLetters) letter = static_cast<char>(letter - first + to);
    }
    return shifted;
}

std::string DigestHex(std::string_view bytes, const EVP_MD* kind) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, kind, nullptr);
    std::string hex;
    for (unsigned index = 0; index < length; ++index) {
        // Two digits a byte, with a leading zero where needed: 10 gives "0a". An MD5 digest thus
        // has 32 characters and a SHA-256 digest 64.
        hex += fmt::format("{:02x}", digest.at(index));
    }
    return hex;
}

}  // namespace

// The result is a view into the given text and must not outlive it.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string LowerAscii(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}
std::string UpperAscii(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}
bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

// Goes on behind each match and doesn't search what it inserted, so replacing "a" by "aa" ends. An
// empty `from` would match everywhere, so it leaves the text as it is.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

List<std::string> Split(std::string_view text, char separator) {
    List<std::string> pieces;
    for (std::size_t at = 0; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // What follows the last separator is a piece too: "a,,b," gives "a", "", "b" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != pieces.data()) joined += separator;
        joined += piece;
    }
    return joined;
}

// Keeps in `line` the length of the line being filled. With width 10, "one two three" reaches 7
// after "two"; adding "three" would make 7 + 1 + 5 = 13, so a break takes the place of the space.
// A word longer than the width stays whole.
std::string WrapWords(std::string_view text, std::size_t width) {
    // Counts characters, not bytes: a byte that continues a UTF-8 sequence adds none.
    const auto length = [](std::string_view word) {
        return static_cast<std::size_t>(
            std::count_if(word.begin(), word.end(), [](unsigned char byte) { return (byte & 0xC0) != 0x80; }));
    };
    std::string wrapped;
    std::size_t line = 0;
    for (const std::string& word : Split(text, ' ')) {
        const std::size_t lastBreak = word.rfind('\n');
        // Of a word with breaks inside, only the part before the first has to fit here. The part
        // after its last break then sets the new line length.
        if (line > 0 && line + 1 + length(word.substr(0, word.find('\n'))) > width) {
            wrapped += '\n';
            line = 0;
        } else if (!wrapped.empty()) {
            wrapped += ' ';
            ++line;
        }
        wrapped += word;
        line =
            lastBreak == std::string::npos ? line + length(word) : length(std::string_view(word).substr(lastBreak + 1));
    }
    return wrapped;
}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParseNumber<int>(text);
}
std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return TryParseNumber<std::int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return TryParseNumber<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return TryParseNumber<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = LowerAscii(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

int ParseInt(std::string_view text) {
    return OrRaise(TryParseInt(text), text, "an integer");
}
std::int64_t ParseLong(std::string_view text) {
    return OrRaise(TryParseLong(text), text, "an integer");
}
float ParseFloat(std::string_view text) {
    return OrRaise(TryParseFloat(text), text, "a number");
}
bool ParseBool(std::string_view text) {
    return OrRaise(TryParseBool(text), text, "true or false");
}

// Seven digits don't always bring the same float back: 16777216 is written as 1.677722E+07, which
// reads as 16777220.
std::string FromFloat(float value) {
    return fmt::format("{:.7G}", value);
}
std::string FromDouble(double value) {
    return fmt::format("{:.15G}", value);
}

std::string Md5Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_md5());
}
std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_sha256());
}

std::string Base64(std::string_view bytes) {
    // Every 3 bytes, or the rest of them, make 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string encoded((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return encoded;
}

}  // namespace vantorra::strings
