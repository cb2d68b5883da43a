/*
 * Keeps the enabled cameras in one list, from which Main and Showing choose, and converts points
 * between the world, the viewport and the screen. HalfExtent is the common ground: the projection
 * and the point conversions both take the size of the picture from it, so they agree for either
 * kind of camera. Photograph borrows the camera by swapping its target and background around a
 * Render.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/frustum.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kSmallestDepth = 1e-5F;
constexpr int kPhotographSamples = 4;

std::vector<Camera*> liveCameras;

// How far the edges of the picture lie from the camera's axis at that depth.
Vec2 HalfExtent(const Camera& camera, float depth) {
    // The clamp keeps the tangent finite and above 0. At 60 degrees and depth 10 the half height
    // is 5.77; an orthographic camera has the same extent at every depth.
    const float degrees = math::Clamp(camera.fieldOfView, 1, 179);
    const float half =
        camera.isOrthographic ? camera.orthographicHalfHeight : std::tan(degrees * math::kDegToRad / 2) * depth;
    return {half * camera.Aspect(), half};
}

}  // namespace

REGISTER_COMPONENT(Camera);

void Camera::Describe(Type<Camera>& type) {
    DESCRIBE_FIELDS(fieldOfView, nearPlane, farPlane, isOrthographic, orthographicHalfHeight, fixedAspect, order);
    DESCRIBE_FIELDS(layers, cullDistances, background, contrast, replacementShader);
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : liveCameras) {
        if (camera->Object().Tag() == "MainCamera") return camera;
    }
    return {};
}

Ref<Camera> Camera::Showing() {
    Camera* showing = nullptr;
    for (Camera* camera : liveCameras) {
        // Among equal orders, `>=` lets the camera enabled last win.
        if (!camera->target && (!showing || camera->order >= showing->order)) showing = camera;
    }
    return showing;
}

const std::vector<Camera*>& Camera::Live() {
    return liveCameras;
}

void Camera::OnEnable() {
    liveCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(liveCameras, this);
}

Vec2 Camera::PixelSize() const {
    return target ? target->Size() : Vec2(Screen::Width(), Screen::Height());
}

float Camera::Aspect() const {
    return fixedAspect > 0 ? fixedAspect : PixelSize().x / PixelSize().y;
}

Mat4 Camera::ViewMatrix() const {
    const Quat rotation = viewTurn == math::kZero ? Object().Rotation() : Object().Rotation() * math::Euler(viewTurn);
    const Vec3 eye = Object().Position() + Object().Rotation() * viewOffset;
    return glm::translate(glm::mat4_cast(math::Inverse(rotation)), -eye);
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtent(*this, nearPlane);
    return isOrthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane)
                          : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 local(ViewMatrix() * Vec4(point, 1));
    // Keeps a point level with the camera from dividing by zero. Behind the camera the depth is
    // negative, which in perspective mirrors x and y, so callers need to check z, which is
    // returned unaltered.
    const float depth = std::abs(local.z) < kSmallestDepth ? kSmallestDepth : local.z;
    return {Vec2(local) / HalfExtent(*this, depth) * 0.5F + 0.5F, local.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return WorldToViewport(point) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    // On a picture 1920 wide, pixel 1440 becomes 0.5, halfway from the axis to the right edge. The
    // z is depth along the axis, not distance from the eye.
    const Vec2 local = (Vec2(point) / PixelSize() * 2.0F - 1.0F) * HalfExtent(*this, point.z);
    return glm::inverse(ViewMatrix()) * Vec4(local, point.z, 1);
}

Ray Camera::ScreenToRay(Vec2 point) const {
    const Vec3 origin = ScreenToWorld({point, nearPlane});
    // Two depths of the same pixel give the direction, so orthographic rays come out parallel and
    // perspective ones spread.
    return {origin, math::Normalize(ScreenToWorld({point, farPlane}) - origin)};
}

bool Camera::CanSee(const Bounds& bounds) const {
    return Frustum(ProjectionMatrix() * ViewMatrix()).Touches(bounds);
}

void Camera::Render() {
    if (Graphics* graphics = Graphics::Current(); graphics && target) graphics->RenderToTarget(*this);
}

Image Camera::Photograph(int width, int height, bool keepAlpha) {
    const Asset<Texture> film = Texture::CreateTarget(width, height, {.samples = kPhotographSamples});
    // From here Aspect follows the film's size, unless fixedAspect is set. The target must be put
    // back afterwards, as Showing passes over a camera that has one.
    const Asset<Texture> usualTarget = std::exchange(target, film);
    const Color usualBackground = std::exchange(background, keepAlpha ? colors::kClear : background);
    Render();
    target = usualTarget;
    background = usualBackground;

    Image picture = film->ReadBack();
    if (!keepAlpha) picture.MakeOpaque();
    return picture;
}

}  // namespace vantorra
