#include "platform/render/graphics.h"

#include <sched.h>

#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/render/gl/overlay_pass.h"
#include "platform/render/gl/scene_pass.h"
#include "platform/render/gl/window.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"

namespace vantorra {
namespace {

constexpr int kSmoothSamples = 4;

constexpr int kMostHelpers = 16;

Graphics* current = nullptr;

bool IsShaderCacheOff() {
    for (const char* setting : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        const char* value = std::getenv(setting);
        if (value && (std::string_view(value) == "true" || std::string_view(value) == "1")) return true;
    }
    return false;
}

void RunDrawingHooks() {
    std::vector<Ref<DrawingHook>> hooks;
    for (Renderer* renderer : Renderer::Live()) {
        if (renderer->IsHook()) hooks.emplace_back(static_cast<DrawingHook*>(renderer));
    }
    for (const Ref<DrawingHook>& hook : hooks) {
        if (hook) RunCallback(*hook, [&] { hook->BeforeDrawing(); });
    }
}

}  // namespace

struct Graphics::Parts {
    explicit Parts(bool offscreen) : window({Screen::Width(), Screen::Height()}, offscreen) {}

    // A graphics card smooths edges for next to nothing; without one it doubles the cost of a frame.
    int Samples() const {
        return Quality::Level() >= (window.IsSoftwareRendered() ? Quality::kHigh : Quality::kMedium) ? kSmoothSamples
                                                                                                     : 1;
    }

    // Contexts for compiling the shaders of a warm-up on several threads at once, one for each core. Only a software
    // driver gains by it, and only where it keeps what it has compiled in its cache, where the draws on this thread
    // then find it. Each costs some 7 MB while it lasts.
    std::vector<std::unique_ptr<gl::SharedContext>> Helpers() const {
        std::vector<std::unique_ptr<gl::SharedContext>> helpers;
        cpu_set_t cores;
        CPU_ZERO(&cores);
        const int count = sched_getaffinity(0, sizeof(cores), &cores) == 0 ? CPU_COUNT(&cores) : 1;
        try {
            for (int i = 0; i < std::min(count, kMostHelpers); ++i) {
                helpers.push_back(std::make_unique<gl::SharedContext>(window));
            }
        } catch (const std::runtime_error& error) {
            log::Warning(fmt::format("The shaders are compiled on one thread: {}", error.what()));
        }
        return helpers;
    }

    // Compiles the shaders of the scene's first frame and of the overlay over it on other threads at once, so that
    // the draws here find them compiled, when the driver does not have them in its cache yet. It paints the overlay
    // for that, and says whether it did.
    bool WarmUpElsewhere(const Camera& camera, const std::function<void(DrawList&)>& paintOverlay) {
        if (!window.IsSoftwareRendered() || IsShaderCacheOff()) return false;
        std::vector<gl::WarmDraw> draws;
        scene.Record(camera, draws);
        frame->EndScene();
        overlayList.Clear();
        paintOverlay(overlayList);
        overlay.Draw(overlayList, {Screen::Width(), Screen::Height()}, &draws);
        // The other contexts see what this one has sent the driver once it is done.
        glFinish();
        if (gl::CompilesAnew(draws)) gl::DrawElsewhere(draws, Helpers());
        frame->BeginScene();
        return true;
    }

    gl::Window window;
    gl::Programs programs;
    gl::Resources resources;
    gl::ScenePass scene{programs, resources};
    gl::OverlayPass overlay{programs, resources};
    std::unique_ptr<gl::Target> frame;
    // It goes with its scene, and the next scene is then warmed up.
    Ref<Camera> warmCamera;
    DrawList overlayList;
    Ref<const Camera> skippedShadowCamera;
    Statistics lastFrame;
};

Graphics::Graphics(bool offscreen, std::function<void(DrawList&)> paintOverlay)
    : _parts(std::make_unique<Parts>(offscreen)), _paintOverlay(std::move(paintOverlay)), _skipsFrames(offscreen) {
    if (!offscreen) Screen::SetDpi(_parts->window.Dpi());
    current = this;
}

Graphics::~Graphics() {
    current = nullptr;
}

Graphics* Graphics::Current() {
    return current;
}

void Graphics::BeginFrame() {
    gl::Window& window = _parts->window;
    if (window.IsOffscreen()) return;
    window.SetFullScreen(Screen::IsFullScreen());
    const auto [width, height] = window.DrawableSize();
    Screen::SetSize(width, height);
}

void Graphics::DrawFrame() {
    _isComposed = false;
    _parts->resources.Sweep();
    RunDrawingHooks();
    if (_skipsFrames) return;
    Compose();
    // The window may have changed its size since the frame began.
    const auto [width, height] = _parts->window.DrawableSize();
    _parts->frame->CopyToWindow(width, height);
    _parts->window.Swap();
    _parts->lastFrame.shownAt = std::chrono::steady_clock::now();
}

void Graphics::Compose() {
    Parts& parts = *_parts;
    const int samples = parts.Samples();
    if (!parts.frame || !parts.frame->Matches(Screen::Width(), Screen::Height(), samples)) {
        parts.frame = std::make_unique<gl::Target>(Screen::Width(), Screen::Height(), true, samples);
    }
    if (const Ref<const Camera> camera = std::exchange(parts.skippedShadowCamera, {})) DrawTarget(*camera);
    for (const Camera* camera : Camera::Live()) {
        if (camera->target) DrawTarget(*camera);
    }

    bool isPainted = false;
    parts.frame->BeginScene();
    if (const Ref<Camera> camera = Camera::Showing()) {
        if (!_skipsFrames && !parts.warmCamera && !Renderer::Live().empty()) {
            parts.warmCamera = camera;
            isPainted = parts.WarmUpElsewhere(*camera, _paintOverlay);
            parts.scene.WarmUp(*camera);
        }
        parts.scene.Draw(*camera);
    } else {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    parts.frame->EndScene();
    if (!isPainted) {
        parts.overlayList.Clear();
        _paintOverlay(parts.overlayList);
    }
    parts.overlay.Draw(parts.overlayList, {Screen::Width(), Screen::Height()});
    const auto shownAt = parts.lastFrame.shownAt;
    parts.lastFrame = parts.scene.TakeStatistics();
    parts.lastFrame.shownAt = shownAt;
    _isComposed = true;
}

Image Graphics::Capture() {
    if (!_isComposed) Compose();
    Image image = _parts->frame->Read();
    image.FlipRows();
    image.MakeOpaque();
    return image;
}

void Graphics::RenderToTarget(const Camera& camera) {
    if (_skipsFrames && camera.replacementShader) {
        _parts->skippedShadowCamera = camera;
    } else {
        DrawTarget(camera);
    }
}

void Graphics::DrawTarget(const Camera& camera) {
    const gl::Target& target = _parts->resources.TargetOf(*camera.target);
    target.BeginScene();
    _parts->scene.Draw(camera);
    target.EndScene();
}

Image Graphics::ReadBack(const Texture& target) {
    return _parts->resources.TargetOf(target).Read();
}

Graphics::Statistics Graphics::LastFrame() const {
    return _parts->lastFrame;
}

std::string Graphics::WindowSystem() const {
    return _parts->window.System();
}

std::string Graphics::WindowPlace() const {
    const gl::Window::Place place = _parts->window.Where();
    return fmt::format("{}x{}{:+}{:+}", place.size.width, place.size.height, place.x, place.y);
}

}  // namespace vantorra
