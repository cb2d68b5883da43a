/*
 * Turns marked-up text into a flat list of letters, each with its own face, size, slant and
 * colour. ReadLetters walks the text from the front, offers what looks like a tag to TagReader and
 * passes the stretches between tags to AddRun. The reader holds stacks of open colours and sizes
 * and counts for bold and italic, and Add stamps their present state on the letter it appends. A
 * tag the reader refuses is read again as plain text.
 */
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/text/unicode.h"
#include "platform/ui/detail/typesetting.h"

namespace vantorra::ui {
namespace {

constexpr size_t kLongestTag = 48;
constexpr float kLargestTagSize = 200;

bool IsHexColor(std::string_view digits) {
    return (digits.size() == 6 || digits.size() == 8) &&
           digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

std::optional<Color> ColorOf(std::string_view written) {
    // The check comes before the conversion, so a name missing from the table makes the tag
    // unknown and does not reach AsColor.
    const bool isKnown =
        written.starts_with('#') ? IsHexColor(written.substr(1)) : content::Table("colors").Has(written);
    return isKnown ? std::optional(content::Node::Scalar(std::string(written), {}).AsColor()) : std::nullopt;
}

// Keeps track of the open tags while a text is read.
class TagReader {
public:
    explicit TagReader(const TextStyle& style) : _style(style), _bold(style.bold ? 1 : 0) {}

    void AddRun(std::string_view run) {
        // Upper case is applied here, to text already parted from its tags, so tag and icon names
        // keep the case they are looked up by.
        for (const char32_t code : text::Decode(_style.upper ? text::ToUpper(run) : run)) {
            if (code != '\r') Add(code == '\t' ? ' ' : code, _bold > 0 ? Face::Bold : Face::Regular);
        }
    }

    // These answer whether the tag meant something.
    bool ReadAngleTag(std::string_view tag) {
        const std::string_view name = tag.substr(0, tag.find('='));
        // Without a '=' the name is the whole tag. The min then yields an empty value, where
        // substr from past the end would throw.
        const std::string_view value = tag.substr(std::min(tag.size(), name.size() + 1));
        if (name == "color") return Open(_colors, ColorOf(value));
        if (name == "size") return Open(_sizes, strings::TryParseFloat(value));
        if (name == "/color") return Close(_colors);
        if (name == "/size") return Close(_sizes);
        if (name == "icon") return AddSymbol(value);
        // Counting lets tags nest: after "<b><b>x</b>" the count is 1 and the next letter is still
        // bold. A bold style starts at 1, so a single "</b>" turns it off.
        _bold += static_cast<int>(tag == "b") - static_cast<int>(tag == "/b");
        _italic += static_cast<int>(tag == "i") - static_cast<int>(tag == "/i");
        return tag == "b" || tag == "/b" || tag == "i" || tag == "/i";
    }

    bool ReadBracketTag(std::string_view tag) {
        if (tag == "-") return Close(_colors);
        return IsHexColor(tag) && Open(_colors, ColorOf("#" + std::string(tag)));
    }

    std::vector<Letter> TakeLetters() { return std::move(_letters); }

private:
    template <class T>
    static bool Open(std::vector<T>& open, const std::optional<T>& value) {
        if (value) open.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Close(std::vector<T>& open) {
        // A closing tag with nothing open still counts as read, so it vanishes from the text.
        if (!open.empty()) open.pop_back();
        return true;
    }

    bool AddSymbol(std::string_view name) {
        const std::optional<char32_t> symbol = SymbolNamed(name);
        if (symbol) Add(*symbol, Face::Symbols);
        return symbol.has_value();
    }

    void Add(char32_t code, Face face) {
        // Only sizes from tags are limited: 500 becomes 200 and 0 becomes 1.
        const float size = _sizes.empty() ? _style.size : std::fmin(std::fmax(_sizes.back(), 1.0F), kLargestTagSize);
        _letters.push_back({code, face, size, _italic > 0});
        if (!_colors.empty()) _letters.back().color = _colors.back();
    }

    const TextStyle& _style;
    std::vector<Letter> _letters;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold;
    int _italic = 0;
};

}  // namespace

std::vector<Letter> ReadLetters(std::string_view text, const TextStyle& style) {
    TagReader reader(style);
    while (!text.empty()) {
        const bool isAngle = style.rich && text.front() == '<';
        const bool isBracket = style.brackets && text.front() == '[';
        const size_t end = isAngle || isBracket ? text.substr(0, kLongestTag).find(isAngle ? '>' : ']') : text.npos;
        if (end != text.npos) {
            const std::string_view tag = text.substr(1, end - 1);
            if (isAngle ? reader.ReadAngleTag(tag) : reader.ReadBracketTag(tag)) {
                text.remove_prefix(end + 1);
                continue;
            }
        }
        // The search starts at 1 so that a refused '<' or '[' is taken as text and the loop moves
        // on. "a<b" gives the runs "a" and "<b".
        const std::string_view run = text.substr(0, text.find_first_of("<[", 1));
        reader.AddRun(run);
        text.remove_prefix(run.size());
    }
    return reader.TakeLetters();
}

std::string PlainText(const std::vector<Letter>& letters) {
    std::u32string characters;
    for (const Letter& letter : letters) {
        if (letter.face != Face::Symbols) characters += letter.code == '\n' ? U' ' : letter.code;
    }
    return text::Encode(characters);
}

}  // namespace vantorra::ui
