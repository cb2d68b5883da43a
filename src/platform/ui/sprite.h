#pragma once

#include <string>
#include <string_view>

#include "platform/content/asset.h"
#include "platform/math/math.h"

namespace vantorra {
class Texture;
}

namespace vantorra::ui {

// Something to show in an Image: a texture ("icons/aircraft/wren") or a symbol of the icon font ("symbol:rocket",
// or with a colour of its own, "symbol:diamond:hard"). A plain value; the default one is none.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::nullptr_t) {}
    Sprite(Asset<Texture> texture);

    // None for an unknown name.
    static Sprite Find(std::string_view name);
    static Sprite FromContent(const content::Node& node);

    explicit operator bool() const { return _texture || _symbol != 0; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const { return _name; }
    // In pixels.
    Vec2 Size() const;
    const Asset<Texture>& GetTexture() const { return _texture; }
    char32_t Symbol() const { return _symbol; }
    Color Tint() const { return _tint; }

private:
    std::string _name;
    Asset<Texture> _texture;
    char32_t _symbol = 0;
    Color _tint;
};

}  // namespace vantorra::ui
