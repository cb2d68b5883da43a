#include "platform/render/sea.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/coast_chart.h"
#include "platform/render/draw_queue.h"
#include "platform/render/shapes.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// The chart covers this far around the sea's object; the haze hides that coasts beyond it have no surf.
constexpr float kChartReach = 2000;
constexpr int kChartSize = 768;
constexpr float kShareOfFarPlane = 0.95F;
// Water is darker than a white surface that faces the sky, and its colours are given as they look at noon.
constexpr float kSunOnWater = 0.62F;

Color Lit(Color color, Vec3 light) {
    return {color.r * light.r, color.g * light.g, color.b * light.b, 1};
}

}  // namespace

REGISTER_COMPONENT(Sea);

void Sea::Describe(Type<Sea>& type) {
    DESCRIBE_FIELDS(land, deep, shallow, clearDepth, surfWidth);
}

const Asset<Material>& Sea::GetMaterial() {
    if (!_material) _material = Material::Create("Sea");
    return _material;
}

void Sea::ChartCoast() {
    const Vec3 center = Object().Position();
    CoastChart chart(center, kChartReach, kChartSize);
    for (const Ref<MeshRenderer>& renderer : land->GetAllInChildren<MeshRenderer>()) {
        if (renderer->mesh) chart.AddLand(*renderer->mesh, renderer->Object().WorldMatrix(), clearDepth);
    }
    constexpr std::string_view kCoast = "_CoastTex";
    _material->SetTexture(kCoast, Texture::Create(chart.Paint(clearDepth, surfWidth), "coast"));
    _material->SetTextureScale(kCoast, Vec2(0.5F / kChartReach));
    _material->SetTextureOffset(kCoast, 0.5F - Vec2(center.x, center.z) * (0.5F / kChartReach));
}

void Sea::Submit(DrawQueue& queue) {
    Material& material = *GetMaterial();
    if (land && !std::exchange(_isCharted, true)) ChartCoast();

    const Lighting& lighting = queue.GetLighting();
    const Vec3 light = lighting.skyAmbient + lighting.sunColor * kSunOnWater;
    material.SetColor("_DeepColor", Lit(deep, light));
    material.SetColor("_ShallowColor", Lit(shallow, light));

    const View& view = queue.GetView();
    const Mat4 matrix = glm::scale(glm::translate(Mat4(1), {view.eye.x, Object().Position().y, view.eye.z}),
                                   Vec3(view.farPlane * kShareOfFarPlane));
    queue.AddMesh(*SeaDisc(), {&_material, 1}, matrix, Transformed(SeaDisc()->GetBounds(), matrix));
}

}  // namespace vantorra
