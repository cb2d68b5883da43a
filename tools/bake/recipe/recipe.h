#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace vantorra::bake {

// One value of a recipe file: a word, a list or a map, or nothing where a key is absent. It never changes, so threads
// share it freely, and it remembers its file and line for error messages.
class Recipe {
public:
    enum class Form { Word, List, Map };

    struct Data {
        Form form = Form::Word;
        std::string place;
        std::string word;
        std::vector<std::string> keys;
        std::vector<Recipe> items;
    };

    Recipe() = default;
    explicit Recipe(Data data);

    static Recipe Parse(const std::string& text, const std::string& file);

    explicit operator bool() const { return _data != nullptr; }
    bool Is(Form form) const { return _data && _data->form == form; }
    const Data& Contents() const;

    Recipe operator[](std::string_view key) const;
    Recipe Required(std::string_view key) const;
    Recipe At(size_t index) const;
    const std::vector<Recipe>& Items() const { return Contents().items; }

    std::string Word(std::string_view fallback = "") const;
    bool Flag() const { return Word() == "true"; }
    float Number(float fallback = 0) const;
    int Integer(int fallback = 0) const;

    // A single number stands for all components; a short list is filled up from the fallback.
    glm::vec2 Vec2(glm::vec2 fallback = {}) const;
    glm::vec3 Vec3(glm::vec3 fallback = {}) const;
    glm::vec4 Vec4(glm::vec4 fallback = {}) const;

    // Reads RRGGBB or RRGGBBAA, as sRGB.
    glm::vec4 Color(glm::vec4 fallback = glm::vec4(1)) const;

    // Fails on a key that is in neither list, which is nearly always a typing mistake.
    void AllowKeys(std::initializer_list<std::string_view> keys,
                   std::initializer_list<std::string_view> moreKeys = {}) const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    std::shared_ptr<const Data> _data;
};

}  // namespace vantorra::bake
