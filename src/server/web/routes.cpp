#include "server/web/routes.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "protocol/encoding.h"

namespace vantorra::server::web {

const std::string& WebRequest::Parameter(const std::string& name) const {
    const auto found = parameters.find(name);
    if (found == parameters.end()) throw BadRequest("The parameter " + name + " is missing.");
    return found->second;
}

int WebRequest::IntegerParameter(const std::string& name) const {
    const std::optional<int> value = protocol::ParseInteger(Parameter(name));
    if (!value) throw BadRequest("The parameter " + name + " is not an integer.");
    return *value;
}

namespace {

enum class Verdict { kWhole, kBroken, kTooDeep, kTooLarge };

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads one JSON document as the library does, keeping nothing: the library's own refusal of a broken document
// copies, several times over, all that it read since the last string, number or literal, blanks included and each
// control character spelled out in eight, so a body of blanks before one wrong byte would cost many times its size.
// What this takes the library takes, and the library is given nothing else. The bounds are counted as the library's
// events come, so the first fault met decides.
class JsonCheck {
public:
    JsonCheck(std::string_view text, JsonBounds bounds) : _text(text), _bounds(bounds) {}

    Verdict Run() {
        if (_text.starts_with("\xEF\xBB\xBF")) _at = 3;
        enum class Want { kValue, kValueOrEnd, kKey, kKeyOrEnd, kColon, kCommaOrEnd, kNothing } want = Want::kValue;
        const auto afterValue = [&] { want = _open.empty() ? Want::kNothing : Want::kCommaOrEnd; };
        const auto close = [&] {
            _open.pop_back();
            afterValue();
        };
        for (;;) {
            while (_at < _text.size() && IsBlank(_text[_at]))
                ++_at;
            if (_at == _text.size()) return want == Want::kNothing ? Verdict::kWhole : Verdict::kBroken;
            const char c = _text[_at];
            // Where the open container may end, whether it is empty or after a member.
            const bool mayEnd = want == Want::kValueOrEnd || want == Want::kKeyOrEnd || want == Want::kCommaOrEnd;
            if (mayEnd && c == (_open.back() ? '}' : ']')) {
                ++_at;
                close();
                continue;
            }
            switch (want) {
                case Want::kValueOrEnd:
                case Want::kValue:
                    if (c == '{' || c == '[') {
                        // The document itself is at depth 0, and its members at 1.
                        if (static_cast<int>(_open.size()) + 1 > _bounds.depth) return Verdict::kTooDeep;
                        if (!_open.empty() && ++_values > _bounds.values) return Verdict::kTooLarge;
                        ++_at;
                        _open.push_back(c == '{');
                        want = c == '{' ? Want::kKeyOrEnd : Want::kValueOrEnd;
                        continue;
                    }
                    if (!Scalar()) return Verdict::kBroken;
                    if (!_open.empty() && ++_values > _bounds.values) return Verdict::kTooLarge;
                    afterValue();
                    continue;
                case Want::kKeyOrEnd:
                case Want::kKey:
                    if (c != '"' || !String()) return Verdict::kBroken;
                    want = Want::kColon;
                    continue;
                case Want::kColon:
                    if (c != ':') return Verdict::kBroken;
                    ++_at;
                    want = Want::kValue;
                    continue;
                case Want::kCommaOrEnd:
                    if (c != ',') return Verdict::kBroken;
                    ++_at;
                    want = _open.back() ? Want::kKey : Want::kValue;
                    continue;
                case Want::kNothing: return Verdict::kBroken;
            }
        }
    }

private:
    bool Scalar() {
        const char c = _text[_at];
        if (c == '"') return String();
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        for (const std::string_view literal : {"true", "false", "null"}) {
            if (_text.substr(_at).starts_with(literal)) {
                _at += literal.size();
                return true;
            }
        }
        return false;
    }

    bool Digits() {
        const std::size_t from = _at;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9')
            ++_at;
        return _at > from;
    }

    bool Next(char c) {
        if (_at == _text.size() || _text[_at] != c) return false;
        ++_at;
        return true;
    }

    bool Number() {
        const std::size_t from = _at;
        Next('-');
        if (!Next('0') && !Digits()) return false;
        if (Next('.') && !Digits()) return false;
        if (Next('e') || Next('E')) {
            if (!Next('+')) Next('-');
            if (!Digits()) return false;
        }
        // The library refuses a number too large for a double, and takes one too small as zero.
        const std::string_view number = _text.substr(from, _at - from);
        double value = 0;
        if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc::result_out_of_range) {
            return true;
        }
        return std::isfinite(std::strtod(std::string(number).c_str(), nullptr));
    }

    std::uint32_t Hex4() {
        if (_text.size() - _at < 4) return UINT32_MAX;
        std::uint32_t code = 0;
        const auto [end, error] = std::from_chars(_text.data() + _at, _text.data() + _at + 4, code, 16);
        if (error != std::errc() || end != _text.data() + _at + 4) return UINT32_MAX;
        _at += 4;
        return code;
    }

    bool Escape() {
        if (_at == _text.size()) return false;
        const char c = _text[_at++];
        if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) return true;
        if (c != 'u') return false;
        const std::uint32_t code = Hex4();
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code < 0xD800 || code > 0xDBFF) return code != UINT32_MAX;
        if (!Next('\\') || !Next('u')) return false;
        const std::uint32_t low = Hex4();
        return low >= 0xDC00 && low <= 0xDFFF;
    }

    // UTF-8 as RFC 3629 has it: no overlong form, no surrogate, nothing beyond U+10FFFF.
    bool Character() {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(_text[_at + i]); };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (_text.size() - _at < length || byte(1) < low || byte(1) > high) return false;
        for (std::size_t i = 2; i < length; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        }
        _at += length;
        return true;
    }

    bool String() {
        ++_at;
        while (_at < _text.size()) {
            const auto c = static_cast<unsigned char>(_text[_at]);
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++_at;
                if (!Escape()) return false;
            } else if (c < 0x80) {
                ++_at;
            } else if (!Character()) {
                return false;
            }
        }
        return false;
    }

    std::string_view _text;
    JsonBounds _bounds;
    std::size_t _at = 0;
    int _values = 0;
    // Whether each container open is an object; no more are open than the bounds let be.
    std::vector<bool> _open;
};

}  // namespace

nlohmann::json ReadJsonObject(std::string_view body, JsonBounds bounds) {
    switch (JsonCheck(body, bounds).Run()) {
        case Verdict::kTooDeep: throw BadRequest("The JSON of the request is nested too deeply.", 413);
        case Verdict::kTooLarge: throw BadRequest("The JSON of the request is too large.", 413);
        case Verdict::kBroken: throw BadRequest("The body is not a JSON object.");
        case Verdict::kWhole: break;
    }
    nlohmann::json read = nlohmann::json::parse(body, nullptr, false);
    if (!read.is_object()) throw BadRequest("The body is not a JSON object.");
    return read;
}

std::string WebRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

}  // namespace vantorra::server::web
