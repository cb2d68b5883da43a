/*
 * Fills numbered holes in a pattern with formatted values. FormatValues copies plain text and
 * hands each hole to FillHole, which reads index, width and style, calls FormatValue and pads the
 * result. FormatValue chooses between a letter style such as N2 and a picture such as #,##0.00;
 * apart from hexadecimal, both describe the number as a NumberStyle for WriteNumber. A malformed
 * hole or a lone brace raises FormatError.
 */
#include "platform/text/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/text/unicode.h"

namespace vantorra::text {
namespace {

constexpr int kDefaultDecimals = 2;
// Bounds indexes and precisions as well as widths, since all three are read by ReadSmallInteger.
constexpr int kMaxWidth = 99;

struct NumberStyle {
    int minDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

std::optional<int> ReadSmallInteger(std::string_view digits) {
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be a number from -99 to 99: "-8" gives -8, while "", "12a" and "100"
    // give nothing.
    if (error != std::errc() || end != digits.data() + digits.size() || std::abs(number) > kMaxWidth) return {};
    return number;
}

std::string Digits(const Value& value, int decimals) {
    if (value.IsInteger()) {
        // Integers skip the path through double, which would lose digits above 2^53.
        return std::to_string(value.AsLong()) + (decimals > 0 ? "." + std::string(decimals, '0') : "");
    }
    // Rounds halves away from zero: 0.125 with two decimals becomes 12.5, then 13, then 0.13,
    // where formatting alone would give 0.12.
    const double scale = std::pow(10.0, decimals);
    // Adding zero turns a negative zero into a plain one.
    return fmt::format("{:.{}f}", std::round(value.AsDouble() * scale) / scale + 0.0, decimals);
}

std::string WriteNumber(const Value& value, const NumberStyle& style) {
    std::string whole = Digits(value, style.maxDecimals);
    const bool negative = whole.starts_with('-');
    // The sign is set aside so that padding and grouping count digits alone: -5 with three digits
    // becomes -005.
    if (negative) whole.erase(0, 1);
    std::string decimals;
    if (const size_t point = whole.find('.'); point != std::string::npos) {
        decimals = whole.substr(point + 1);
        whole.resize(point);
    }
    // Digits wrote maxDecimals places; trailing zeros beyond the required ones go. With 0 to 2
    // decimals, 1234.5 arrives as 1234.50 and leaves as 1234.5.
    while (std::ssize(decimals) > style.minDecimals && decimals.back() == '0') {
        decimals.pop_back();
    }
    if (std::ssize(whole) < style.minDigits) whole.insert(0, style.minDigits - whole.size(), '0');
    // Works from the right so that the places further left stay valid: 1234567 gets commas at 4
    // and then 1, giving 1,234,567.
    for (long place = std::ssize(whole) - 3; style.thousands && place > 0; place -= 3) {
        whole.insert(place, ",");
    }
    return (negative ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

std::string WritePicture(const Value& value, std::string_view picture) {
    // The text around the outermost digit places is kept as it is. "$#,##0.00 each" has the core
    // "#,##0.00", which asks for one digit, two decimals and thousands, so 1234.5 becomes
    // "$1,234.50 each".
    const size_t first = picture.find_first_of("0#");
    if (first == std::string_view::npos) return std::string(picture);
    const size_t end = picture.find_last_of("0#") + 1;
    const std::string_view core = picture.substr(first, end - first);
    const std::string_view whole = core.substr(0, core.find('.'));
    // Without a point the start is capped at the end of the core, which leaves the decimals empty.
    const std::string_view decimals = core.substr(std::min(core.size(), whole.size() + 1));
    const NumberStyle style{.minDigits = static_cast<int>(std::count(whole.begin(), whole.end(), '0')),
                            .minDecimals = static_cast<int>(std::count(decimals.begin(), decimals.end(), '0')),
                            .maxDecimals = static_cast<int>(decimals.size()),
                            .thousands = whole.find(',') != std::string_view::npos};
    return std::string(picture.substr(0, first)) + WriteNumber(value, style) + std::string(picture.substr(end));
}

// `hole` is what stands between the braces: index[,width][:style].
std::string FillHole(std::string_view hole, std::span<const Value> arguments) {
    // The first colon ends the head, so a style may hold commas and colons: "1,-8:N0" splits into
    // "1,-8" and "N0".
    const std::string_view head = hole.substr(0, hole.find(':'));
    const std::string_view style = hole.substr(std::min(hole.size(), head.size() + 1));
    const size_t comma = head.find(',');
    const std::optional<int> index = ReadSmallInteger(head.substr(0, comma));
    // No comma means width 0, whereas a comma followed by something unreadable gives no value and
    // raises the error below.
    const std::optional<int> width = comma == std::string_view::npos ? 0 : ReadSmallInteger(head.substr(comma + 1));
    if (!index || !width || *index < 0 || *index >= std::ssize(arguments)) {
        throw FormatError(fmt::format("cannot fill {{{}}} from {} arguments", hole, arguments.size()));
    }
    const std::string filled = FormatValue(arguments[*index], style);
    const std::string padding(std::max(0, std::abs(*width) - Length(filled)), ' ');
    // A positive width aligns right and a negative one left: 42 in width 5 gets three spaces
    // before it. Longer text is not cut.
    return *width > 0 ? padding + filled : filled + padding;
}

}  // namespace

std::string FormatValue(const Value& value, std::string_view style) {
    // Text, infinities and NaN ignore the style.
    if (style.empty() || !value.IsNumber() || !std::isfinite(value.AsDouble())) return value.ToText();
    const std::optional<int> precision = ReadSmallInteger(style.substr(1));
    // What follows the first character must be a precision of 0 or more, or the style is a
    // picture: "0.00" leaves ".00", which is no integer. A single letter passes and takes the
    // default.
    if (style.size() > 1 && precision.value_or(-1) < 0) return WritePicture(value, style);

    const int decimals = precision.value_or(kDefaultDecimals);
    switch (std::toupper(static_cast<unsigned char>(style.front()))) {
        // No decimals are allowed here, so a fractional value is rounded: 2.7 gives 3.
        case 'D': return WriteNumber(value, {.minDigits = precision.value_or(1)});
        case 'F': return WriteNumber(value, {1, decimals, decimals});
        case 'N': return WriteNumber(value, {1, decimals, decimals, true});
        // The value is a fraction of one: 0.256 with P0 gives "26 %".
        case 'P': return WriteNumber(value.AsDouble() * 100, {1, decimals, decimals, true}) + " %";
        case 'X': {
            // The precision pads with zeros and the letter's case sets that of the digits: 255 is
            // 00FF with X4 and 00ff with x4.
            const std::string digits = fmt::format("{:0{}x}", value.AsLong(), precision.value_or(1));
            return style.front() == 'X' ? ToUpper(digits) : digits;
        }
        default: return WritePicture(value, style);
    }
}

std::string FormatValues(std::string_view pattern, std::span<const Value> arguments) {
    std::string result;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at];
        const bool isBrace = letter == '{' || letter == '}';
        if (isBrace && at + 1 < pattern.size() && pattern[at + 1] == letter) {
            // A doubled brace stands for one; the increment passes over the second.
            result += pattern[at++];
        } else if (isBrace) {
            const size_t end = pattern.find('}', at);
            // Finding the closing brace at the current place means that it has no opening one.
            if (end == std::string_view::npos || end == at) {
                throw FormatError(fmt::format("unmatched brace in \"{}\"", pattern));
            }
            result += FillHole(pattern.substr(at + 1, end - at - 1), arguments);
            at = end;
        } else {
            result += letter;
        }
    }
    return result;
}

}  // namespace vantorra::text
