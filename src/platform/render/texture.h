#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/content/asset.h"
#include "platform/math/math.h"
#include "platform/render/gpu_backed.h"
#include "platform/render/image.h"

namespace vantorra {

Pixel ToPixel(Color color);
Color ToColor(Pixel pixel);

// A picture that can be drawn, or a target that a camera draws into. Texture coordinates start at the top left.
// In content it is an asset's name, or a gradient: {across: [colours...]} or {upward: [colours...]}.
class Texture : public GpuBacked {
public:
    struct TargetFormat {
        bool hasDepth = true;
        bool isSmooth = true;
        int samples = 1;
    };

    struct Rows {
        int first = 0;
        int end = 0;
    };

    // Empty for an unknown name. The file is only decoded when its pixels are first needed.
    static Asset<Texture> Find(std::string_view name);
    static Asset<Texture> Load(const content::Node& node);
    static Asset<Texture> Create(Image image, std::string name = {});
    // From the bytes of a PNG or JPEG file; empty when they are neither.
    static Asset<Texture> Decode(std::string_view bytes, std::string name = {});
    static Asset<Texture> CreateTarget(int width, int height, TargetFormat format, std::string name = {});
    static const Asset<Texture>& White();

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {_width, _height}; }

    const Image& Pixels() const;
    // For changing the pixels. The picture may be replaced by one of another size; call MarkChanged afterwards.
    Image& EditPixels();
    void MarkChanged() { MarkChanged({0, Pixels().height}); }
    // Cheaper, when only a few rows have changed.
    void MarkChanged(Rows rows);
    // All rows changed since the last call.
    Rows TakeChangedRows() const { return std::exchange(_changedRows, {}); }
    // Bilinear and clamped. Unlike texture coordinates, `v` runs from the bottom up.
    Color Sample(float u, float v) const;

    bool IsTarget() const { return _isTarget; }
    const TargetFormat& Format() const { return _format; }
    // What was drawn into a target; black without a window.
    Image ReadBack() const;

private:
    std::string _name;
    int _width = 0;
    int _height = 0;
    mutable std::string _unreadFile;
    mutable Image _image;
    mutable Rows _changedRows;
    bool _isTarget = false;
    TargetFormat _format;
};

}  // namespace vantorra
