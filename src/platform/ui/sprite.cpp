/*
 * Turns names and content nodes into sprites, where the prefix decides between a symbol and a
 * texture. Find answers an unknown symbol with an empty sprite, while FromContent reports it as an
 * error of the node.
 */
#include "platform/ui/sprite.h"

#include "platform/base/strings.h"
#include "platform/content/node.h"
#include "platform/ui/detail/font.h"

namespace vantorra::ui {
namespace {

constexpr std::string_view kSymbolPrefix = "symbol:";
constexpr Vec2 kSymbolSize{32, 32};

}  // namespace

// `_name` is declared before `_texture` and so is set first, while `texture` has not yet been
// moved from.
Sprite::Sprite(Asset<Texture> texture) : _name(texture ? texture->Name() : ""), _texture(std::move(texture)) {}

Sprite Sprite::Find(std::string_view name) {
    if (!name.starts_with(kSymbolPrefix)) return Texture::Find(name);

    const List<std::string> pieces = strings::Split(name.substr(kSymbolPrefix.size()), ':');
    const std::optional<char32_t> symbol = SymbolNamed(pieces[0]);
    if (!symbol) return {};
    Sprite sprite;
    sprite._name = name;
    sprite._symbol = *symbol;
    // "symbol:diamond:hard" splits into "diamond" and "hard", and the second piece is read as a
    // colour.
    if (pieces.Count() > 1) sprite._tint = content::Node::Scalar(pieces[1], {}).AsColor();
    return sprite;
}

Sprite Sprite::FromContent(const content::Node& node) {
    if (node.IsNull() || (node.IsScalar() && node.Text().empty())) return {};
    if (!node.IsScalar() || !node.Text().starts_with(kSymbolPrefix)) return Texture::Load(node);
    Sprite sprite = Find(node.Text());
    if (!sprite) node.Fail("unknown symbol '" + node.Text() + "'");
    return sprite;
}

Vec2 Sprite::Size() const {
    if (_texture) return _texture->Size();
    return _symbol != 0 ? kSymbolSize : Vec2();
}

}  // namespace vantorra::ui
