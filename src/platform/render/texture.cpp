/*
 * Holds pictures that come from a file, from pixels made in code, or from a camera that draws into
 * them. Find reads just a file's size, and Pixels decodes the rest on first need and keeps it.
 * After an edit, MarkChanged takes over the picture's size, widens the range of changed rows and
 * moves the version on, until TakeChangedRows empties the range. A target has no pixels here, so
 * its contents come through ReadBack.
 */
#include "platform/render/texture.h"

#include <stb_image.h>

#include <map>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/content/node.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_shapes.h"

namespace vantorra {
namespace {

constexpr int kGradientLength = 128;
constexpr Pixel kDamagedFile{255, 0, 255, 255};

// Rounds to the nearest step, so 0.5 becomes 128. Negative values and NaN fail the comparison and
// give 0.
uint8_t ToByte(float channel) {
    return channel > 0 ? static_cast<uint8_t>(std::min(channel, 1.0F) * 255 + 0.5F) : 0;
}

Asset<Texture> PaintGradient(const content::Node& node) {
    const bool isUpward = node.Has("upward");
    if (node.Entries().size() != 1 || (!isUpward && !node.Has("across"))) node.Fail("expected 'across' or 'upward'");

    const Gradient gradient = Gradient::FromContent(node.Entries().front().value);
    Image image = isUpward ? Image(1, kGradientLength) : Image(kGradientLength, 1);
    // The image is one pixel wide or one pixel high, so the same index runs along either.
    for (int i = 0; i < kGradientLength; ++i) {
        const float along = static_cast<float>(i) / (kGradientLength - 1);
        // Row 0 is the top, so an upward gradient is read from its end.
        image.pixels[i] = ToPixel(gradient.Evaluate(isUpward ? 1 - along : along));
    }
    return Texture::Create(std::move(image), "gradient");
}

}  // namespace

Pixel ToPixel(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Pixel pixel) {
    return {pixel.r / 255.0F, pixel.g / 255.0F, pixel.b / 255.0F, pixel.a / 255.0F};
}

Asset<Texture> Texture::Find(std::string_view name) {
    // The cache itself holds the texture once, so a count above 1 means that somebody else uses
    // it.
    static content::AssetCache<Asset<Texture>> known(
        [](const Asset<Texture>& texture) { return texture.HoldCount() > 1; });
    if (const Asset<Texture>* found = known.Find(name)) return *found;

    const std::string file = content::FindAssetFile("textures", name);
    if (file.empty()) return {};
    auto texture = std::make_shared<Texture>();
    texture->_name = name;
    texture->_unreadFile = file;
    int channels = 0;
    if (!stbi_info(file.c_str(), &texture->_width, &texture->_height, &channels)) {
        // An unreadable file still gets a valid size, which Pixels later uses for its substitute
        // picture.
        texture->_width = texture->_height = 1;
    }
    return known.Add(std::string(name), texture);
}

Asset<Texture> Texture::Load(const content::Node& node) {
    if (node.IsNull()) return {};
    if (node.IsMap()) return PaintGradient(node);
    Asset<Texture> texture = Find(node.Text());
    if (!texture) node.Fail(fmt::format("there is no texture '{}'", node.Text()));
    return texture;
}

Asset<Texture> Texture::Create(Image image, std::string name) {
    auto texture = std::make_shared<Texture>();
    texture->_name = std::move(name);
    texture->_image = std::move(image);
    // Sets the size from the image and marks all its rows as changed.
    texture->MarkChanged();
    return texture;
}

Asset<Texture> Texture::Decode(std::string_view bytes, std::string name) {
    std::optional<Image> image = DecodeImage(bytes);
    return image ? Create(std::move(*image), std::move(name)) : nullptr;
}

Asset<Texture> Texture::CreateTarget(int width, int height, TargetFormat format, std::string name) {
    auto texture = std::make_shared<Texture>();
    texture->_name = std::move(name);
    // A target has at least one pixel each way, even when a size of zero is asked for.
    texture->_width = std::max(width, 1);
    texture->_height = std::max(height, 1);
    texture->_isTarget = true;
    texture->_format = format;
    return texture;
}

const Asset<Texture>& Texture::White() {
    static const Asset<Texture> kWhite = Create(Image(1, 1, kOpaqueWhite), "white");
    return kWhite;
}

const Image& Texture::Pixels() const {
    if (_unreadFile.empty()) return _image;

    // A file that cannot be read becomes empty bytes and so ends like a damaged one.
    std::optional<Image> image = DecodeImage(files::Read(_unreadFile).value_or(""));
    if (!image) log::Fault(fmt::format("{} is not a readable PNG or JPEG picture", _unreadFile));
    _image = image ? std::move(*image) : Image(_width, _height, kDamagedFile);
    // Cleared after a failure too, so the fault is logged once and the file is not read again.
    _unreadFile.clear();
    return _image;
}

Image& Texture::EditPixels() {
    // The file has to be decoded first, or the next call of Pixels would overwrite the edits.
    Pixels();
    return _image;
}

void Texture::MarkChanged(Rows rows) {
    const bool hadNone = _changedRows.first == _changedRows.end;
    // The range also spans what lies between: rows 2 to 4 and then 10 to 12 give 2 to 12.
    _changedRows =
        hadNone ? rows : Rows{std::min(_changedRows.first, rows.first), std::max(_changedRows.end, rows.end)};
    _width = Pixels().width;
    _height = Pixels().height;
    NextVersion();
}

Color Texture::Sample(float u, float v) const {
    const Image& image = Pixels();
    if (image.pixels.empty()) return colors::kClear;

    const Vec2 last(image.width - 1, image.height - 1);
    // Pixel centres lie at halves: with a width of 4, u = 0.5 falls midway between pixels 1 and 2.
    const Vec2 place = glm::clamp(Vec2(u, 1 - v) * Size() - 0.5F, Vec2(0), last);
    const glm::ivec2 low(place);
    // At the far edge the neighbour is the pixel itself, so nothing is read outside the image.
    const glm::ivec2 high = glm::min(low + 1, glm::ivec2(last));
    const Vec2 between = place - Vec2(low);
    const auto row = [&](int y) {
        return math::Lerp(ToColor(image.At(low.x, y)), ToColor(image.At(high.x, y)), between.x);
    };
    return math::Lerp(row(low.y), row(high.y), between.y);
}

Image Texture::ReadBack() const {
    if (!_isTarget) return Pixels();
    Graphics* graphics = Graphics::Current();
    return graphics ? graphics->ReadBack(*this) : Image(_width, _height, kOpaqueBlack);
}

}  // namespace vantorra
