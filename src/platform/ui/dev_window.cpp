/*
 * Wraps Dear ImGui so that its windows can be built during the GUI pass and painted through the
 * toolkit's own draw list. The first Window of a frame opens the ImGui frame, and the widgets that
 * follow report their place through Noted. FinishFrame closes the frame and turns it into draw
 * data, which Draw then copies over. The flags isFrameOpen and hasPicture keep frames without a
 * window from rendering or drawing anything.
 */
#include "platform/ui/dev_window.h"

#include <imgui.h>

#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/ui/detail/gui_pass.h"

namespace vantorra::dev {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/play/Play-Regular.ttf";
constexpr float kFontSize = 15;
const ImVec4 kHeadingColor{1, 0.7F, 0.24F, 1};

Asset<Texture> fontAtlas;
bool isFrameOpen = false;
bool hasPicture = false;

void CreateContext() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing window positions to a settings file.
    io.IniFilename = nullptr;
    io.Fonts->AddFontFromFileTTF(kFontFile, kFontSize, nullptr, io.Fonts->GetGlyphRangesCyrillic());
    unsigned char* coverage = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&coverage, &width, &height);
    Image atlas(width, height);
    for (Pixel& pixel : atlas.pixels) {
        // The atlas has one byte of coverage per pixel. As the alpha of a white pixel it lets the
        // vertex colour tint the glyph.
        pixel = {255, 255, 255, *coverage++};
    }
    fontAtlas = Texture::Create(std::move(atlas), "developer font");
}

void OpenFrame() {
    constexpr float kShortestFrame = 1e-4F;
    // Later windows of the same frame return here, since NewFrame may run only once before Render.
    if (std::exchange(isFrameOpen, true)) return;
    if (!fontAtlas) CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // ImGui needs a time step above zero, so a delta of 0 is raised.
    io.DeltaTime = std::max(time::RealDelta(), kShortestFrame);
    // ImGui counts y from the top: on a screen 1080 high, a mouse at 1000 becomes 80.
    io.MousePos = {input::MousePosition().x, io.DisplaySize.y - input::MousePosition().y};
    io.MouseDown[ImGuiMouseButton_Left] = input::KeyHeld(input::Key::MouseLeft);
    io.MouseWheel = input::MouseWheel();
    ImGui::NewFrame();
}

// Lets scripts find the last widget as they find those of the immediate-mode GUI.
bool Noted(const std::string& text, bool isControl, bool result) {
    // ImGui keeps these values for the last item only, so call this right after the widget, before
    // another one is submitted.
    const ImVec2 corner = ImGui::GetItemRectMin();
    const ImVec2 size = ImGui::GetItemRectSize();
    if (ImGui::IsItemVisible()) ui::NoteGuiWidget({corner.x, corner.y, size.x, size.y}, text, isControl);
    return result;
}

}  // namespace

Window::Window(const char* name, const Rect& area) {
    OpenFrame();
    ImGui::SetNextWindowPos({area.x, area.y});
    ImGui::SetNextWindowSize({area.width, area.height});
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
}

Window::~Window() {
    // Must run even when Begin reports a hidden window. A Pane declared inside the Window's scope
    // is destroyed first, which gives the nesting ImGui demands.
    ImGui::End();
}

Pane::Pane(const char* name, float width) {
    ImGui::BeginChild(name, {width, 0}, true);
}
Pane::~Pane() {
    ImGui::EndChild();
}

void SameLine(float x) {
    ImGui::SameLine(x);
}

void Space(float width) {
    ImGui::Dummy({width, 1});
    ImGui::SameLine();
}

void Label(const std::string& text) {
    ImGui::TextUnformatted(text.c_str());
    Noted(text, false, false);
}

void Heading(const std::string& text) {
    ImGui::Separator();
    // The text goes through "%s" so that a percent sign in it is not taken as a format.
    ImGui::TextColored(kHeadingColor, "%s", text.c_str());
    Noted(text, false, false);
}

bool Button(const std::string& text) {
    return Noted(text, true, ImGui::Button(text.c_str()));
}

bool Choice(int id, const std::string& text, bool isChosen, float width) {
    // ImGui derives identity from the text, so the pushed id keeps equal texts apart.
    ImGui::PushID(id);
    const bool isClicked = ImGui::Selectable(text.c_str(), isChosen, 0, {width, 0});
    ImGui::PopID();
    return Noted(text, true, isClicked);
}

float Slider(const char* name, float value, float min, float max) {
    Noted(name, true, ImGui::SliderFloat(name, &value, min, max, "%.0f"));
    return value;
}

void FinishFrame() {
    // Takes over whether a window was opened and readies the flag for the next frame.
    hasPicture = std::exchange(isFrameOpen, false);
    if (hasPicture) ImGui::Render();
}

void Draw(DrawList& list) {
    if (!hasPicture) return;
    const ImDrawData& picture = *ImGui::GetDrawData();
    for (const ImDrawList* window : std::span(picture.CmdLists, static_cast<std::size_t>(picture.CmdListsCount))) {
        std::vector<DrawVertex> vertices;
        for (const ImDrawVert& vertex : window->VtxBuffer) {
            vertices.push_back(
                {{vertex.pos.x, vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, std::bit_cast<Pixel>(vertex.col)});
        }
        for (const ImDrawCmd& command : window->CmdBuffer) {
            const ImDrawIdx* first = window->IdxBuffer.Data + command.IdxOffset;
            const ImVec4& clip = command.ClipRect;
            // ImGui gives two corners where a Rect wants a size: 10, 20, 110, 70 becomes 100 wide
            // and 50 high.
            list.SetClip({clip.x, clip.y, clip.z - clip.x, clip.w - clip.y});
            list.Add(fontAtlas, vertices, std::vector<std::uint32_t>(first, first + command.ElemCount));
        }
    }
    list.ClearClip();
}

}  // namespace vantorra::dev
