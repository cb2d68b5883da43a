/*
 * Converts YAML into an immutable tree and reads typed values from it. An absent value is an empty
 * Recipe that gives back the caller's fallback, so lookups can be chained without checks. A value
 * that is present but malformed ends in Fail, which puts the file and line before the message.
 */
#include "bake/recipe/recipe.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

namespace vantorra::bake {
namespace {

// YAML counts lines from zero, hence the + 1. A key without a value is null in YAML and lands in
// the last branch: it becomes an empty map, which is present and not absent.
Recipe Convert(const YAML::Node& node, const std::string& file) {
    Recipe::Data data;
    data.place = fmt::format("{}:{}", file, node.Mark().line + 1);
    if (node.IsScalar()) {
        data.word = node.Scalar();
    } else if (node.IsSequence()) {
        data.form = Recipe::Form::List;
        for (const auto& item : node) {
            data.items.push_back(Convert(item, file));
        }
    } else {
        data.form = Recipe::Form::Map;
        for (const auto& entry : node) {
            // keys[i] belongs to items[i], so the two must grow together. Lists leave keys empty.
            data.keys.push_back(entry.first.Scalar());
            data.items.push_back(Convert(entry.second, file));
        }
    }
    return Recipe(std::move(data));
}

}  // namespace

Recipe::Recipe(Data data) : _data(std::make_shared<const Data>(std::move(data))) {}

Recipe Recipe::Parse(const std::string& text, const std::string& file) {
    try {
        return Convert(YAML::Load(text), file);
    } catch (const YAML::Exception& error) {
        throw std::runtime_error(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
    }
}

const Recipe::Data& Recipe::Contents() const {
    static const Data kNothing;
    return _data ? *_data : kNothing;
}

// Returns an absent Recipe for an unknown key, and the first match if a key occurs twice.
Recipe Recipe::operator[](std::string_view key) const {
    const Data& data = Contents();
    const auto found = std::find(data.keys.begin(), data.keys.end(), key);
    return found == data.keys.end() ? Recipe() : data.items[found - data.keys.begin()];
}

Recipe Recipe::Required(std::string_view key) const {
    Recipe value = (*this)[key];
    // Fails at the place of the map, since a missing value has no place of its own.
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return value;
}

Recipe Recipe::At(size_t index) const {
    return index < Items().size() ? Items()[index] : Recipe();
}

std::string Recipe::Word(std::string_view fallback) const {
    if (!_data) return std::string(fallback);
    if (!Is(Form::Word)) Fail("expected a single value");
    return _data->word;
}

float Recipe::Number(float fallback) const {
    if (!_data) return fallback;
    const std::string& word = _data->word;
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be a number: "12px" stops early and fails. A list or map has an empty
    // word and fails too.
    if (error != std::errc() || end != word.data() + word.size()) Fail(fmt::format("'{}' is not a number", word));
    return value;
}

// Cuts off the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2.
int Recipe::Integer(int fallback) const {
    return _data ? static_cast<int>(Number()) : fallback;
}

glm::vec2 Recipe::Vec2(glm::vec2 fallback) const {
    return Vec4({fallback, 0, 0});
}

glm::vec3 Recipe::Vec3(glm::vec3 fallback) const {
    return Vec4({fallback, 0});
}

// With a fallback of 1 everywhere, the list [3, 4] gives (3, 4, 1, 1). An absent recipe leaves the
// fallback as it is.
glm::vec4 Recipe::Vec4(glm::vec4 fallback) const {
    if (Is(Form::Word)) return glm::vec4(Number());
    for (int axis = 0; axis < 4; ++axis) {
        fallback[axis] = At(axis).Number(fallback[axis]);
    }
    return fallback;
}

glm::vec4 Recipe::Color(glm::vec4 fallback) const {
    if (!_data) return fallback;
    std::string digits = Word();
    if (digits.size() == 6) digits += "ff";
    uint32_t value = 0;
    const char* last = digits.data() + digits.size();
    // Eight hex digits fill the 32 bits exactly, and any other character stops the parser before
    // `last`. "ff8000" becomes ff8000ff, which is (1, 0.502, 0, 1).
    if (digits.size() != 8 || std::from_chars(digits.data(), last, value, 16).ptr != last) {
        Fail(fmt::format("'{}' is not a colour", Word()));
    }
    return glm::vec4(value >> 24, (value >> 16) & 255, (value >> 8) & 255, value & 255) / 255.0F;
}

void Recipe::AllowKeys(std::initializer_list<std::string_view> keys,
                       std::initializer_list<std::string_view> moreKeys) const {
    // An absent recipe passes, so optional sections can be checked without a test first.
    if (_data && !Is(Form::Map)) Fail("expected a map");
    for (const std::string& key : Contents().keys) {
        if (std::count(keys.begin(), keys.end(), key) + std::count(moreKeys.begin(), moreKeys.end(), key) == 0) {
            Fail(fmt::format("unknown key '{}'", key));
        }
    }
}

void Recipe::Fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}: {}", Contents().place, problem));
}

}  // namespace vantorra::bake
