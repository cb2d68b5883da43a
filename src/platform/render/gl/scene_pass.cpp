/*
 * Draws a camera's queue stage by stage, skipping program and material changes that would repeat
 * what is already set. Draw and WarmUp both start with Begin, which resets the cached program and
 * material; EnterStage then sets depth writes and blending, and the mesh, sprite and shadow draws
 * each go through Use. Before its GL draw call, each of these asks Records, which captures the
 * bound state instead while Record runs. _queue points to a local of Draw or WarmUp, so it is
 * valid only until they return.
 */
#include "platform/render/gl/scene_pass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace vantorra::gl {
namespace {

using Stage = Shader::Stage;

constexpr size_t kMostLamps = 4;
constexpr float kSpeckSize = 1e-4F;
constexpr int kTrianglesPerFlush = 20000;
constexpr Vec4 kPlainTiling{1, 1, 0, 0};

// Pictures that add something to a surface count as empty when they are missing; the others count as white.
const Texture& StandInFor(std::string_view property) {
    static const Asset<Texture> kEmpty = Texture::Create(Image(1, 1));
    const bool isAddition = property == "_Cube" || property == "_MatCap" || property == "_DecalTex";
    return isAddition ? *kEmpty : *Texture::White();
}

// Mipmaps cost a software driver dearly, so only the pictures on models have them.
Sampling SamplingOf(const Shader& shader, std::string_view property) {
    // Cloud pictures all repeat, whatever their property; the sky's _MainTex falls through to
    // neither repeating nor mipmaps.
    if (shader.stage == Stage::Clouds) return {.repeats = true};
    if (property == "_DecalTex") return {.usesMipmaps = true};
    const bool isOnModel = property == "_CamoTex" || (property == "_MainTex" && shader.stage != Stage::Sky);
    return {.repeats = isOnModel, .usesMipmaps = isOnModel};
}

void DescribeSpriteVertex(Geometry& geometry) {
    geometry.Describe(kPosition, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
    geometry.Describe(kUv, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    geometry.Describe(kColor, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
}

void Switch(GLenum capability, bool isOn) {
    if (isOn) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// The state that every pass starts from.
void BeginState() {
    // A pass ends in the veil stage with depth writes off, and glClear leaves the depth buffer
    // alone while they are off. A scissor would cut the clear short too, so both are reset before
    // Begin clears.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Colors are added as they are, so they must come multiplied by their alpha: 0.2 with alpha
    // 0.5 over 0.6 gives 0.2 + 0.6 * 0.5 = 0.5. With alpha 0 a color purely adds light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonOffset(-1, -4);
}

}  // namespace

ScenePass::ScenePass(Programs& programs, Resources& resources) : _programs(programs), _resources(resources) {
    DescribeSpriteVertex(_sprites);
    DescribeSpriteVertex(_shadow);
}

void ScenePass::Draw(const Camera& camera) {
    const DrawQueue queue(camera);
    Begin(camera, queue);
    UploadSprites(queue.SpriteCorners());

    // The iterator only moves forward, so the queue must be sorted in the order of this list. An
    // item out of order would stop it, and neither that item nor those behind it would be drawn.
    auto item = queue.Items().begin();
    for (const Stage stage : {Stage::Solid, Stage::Water, Stage::Sky, Stage::SkyDisc, Stage::Clouds, Stage::Veil}) {
        EnterStage(stage);
        if (stage == Stage::Veil) DrawShadow(queue.GetShadow());
        for (; item != queue.Items().end() && item->stage == stage; ++item) {
            if (item->mesh) {
                DrawMesh(*item, queue.Matrix(*item));
            } else {
                DrawSprites(item->first, item->count);
            }
        }
    }
    Flush();
}

void ScenePass::WarmUp(const Camera& camera) {
    const DrawQueue queue(camera);
    Begin(camera, queue);
    DrawSpecks();
}

// Clears, uploads and bindings still happen; only the draw calls are left out. The noted draws
// point to programs and geometries, among them this pass's own _sprites and _shadow, so these must
// outlive the list.
void ScenePass::Record(const Camera& camera, std::vector<WarmDraw>& draws) {
    _recorded = &draws;
    WarmUp(camera);
    // And what the first frame draws besides meshes, such as the sea.
    Draw(camera);
    _recorded = nullptr;
}

void ScenePass::DrawSpecks() {
    const Mat4 shrunk = glm::scale(Mat4(1), Vec3(kSpeckSize));
    // Keeps the copies alive through the loop. Use tells materials apart by address, and a new
    // copy at the address of a freed one would pass for already set up.
    std::vector<Asset<Material>> decalledCopies;
    for (const Ref<MeshRenderer>& renderer : FindAll<MeshRenderer>(Among::Everything)) {
        if (!renderer->mesh || renderer->mesh->indices.empty()) continue;
        for (const Asset<Material>& material : renderer->materials) {
            if (!material) continue;
            EnterStage(material->GetShader().stage);
            // Three indices make one triangle, enough to have the driver compile for this program
            // and state.
            DrawMesh({.mesh = renderer->mesh.Get(), .material = material.Get(), .count = 3}, shrunk);
            if (material->GetShader().optionalTexture != "_DecalTex" || material->GetTexture("_DecalTex")) continue;
            // A decal is put on an aircraft once it is in the battle, a few frames after the first.
            static const Asset<Texture> kDecal = Texture::Create(Image(2, 2));
            // Setting the texture makes Use choose the program with the optional macro. It is set
            // on a copy so that the scene's own material stays without a decal.
            const Asset<Material>& decalled = decalledCopies.emplace_back(material->Copy());
            decalled->SetTexture("_DecalTex", kDecal);
            DrawMesh({.mesh = renderer->mesh.Get(), .material = decalled.Get(), .count = 3}, shrunk);
        }
    }
    // The copies are freed on return, so no pointer to one may remain.
    _material = nullptr;

    EnterStage(Stage::Veil);
    const auto speck = SpriteCorners(SpriteShape::Glow, {}, math::kRight * kSpeckSize, math::kUp * kSpeckSize, {});
    UploadSprites(speck);
    DrawSprites(0, speck.size());

    const Asset<Material> receiver = Material::Create("Lit");
    receiver->SetTexture("_ShadowsTex", Texture::CreateTarget(2, 2, {.isSmooth = false}));
    // Three of the speck's corners suffice here, as shadows are drawn as plain triangles without
    // indices.
    DrawShadow({receiver.Get(), {speck[0], speck[1], speck[2]}});
}

// Call it last, once program, textures, vertex array and state are all set, because Capture reads
// them back from GL. On true the caller must skip both its draw and Count, so recorded draws stay
// out of the statistics.
bool ScenePass::Records(const Geometry& geometry, bool isIndexed) {
    if (_recorded) _recorded->push_back(Capture(*_program, geometry, isIndexed));
    return _recorded != nullptr;
}

void ScenePass::Begin(const Camera& camera, const DrawQueue& queue) {
    // A new number makes each program take the camera and lighting values again at its first use
    // in this pass.
    ++_pass;
    _queue = &queue;
    _program = nullptr;
    _material = nullptr;
    _contrast = camera.contrast;
    // A target is drawn upside down, so that its first row is its top like any other texture's.
    _isUpsideDown = static_cast<bool>(camera.target);
    // Flipping y also reverses the winding of every triangle, which DrawMesh makes up for.
    _viewProjection = glm::scale(Mat4(1), {1, _isUpsideDown ? -1 : 1, 1}) * queue.GetView().viewProjection;

    BeginState();
    glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The comparisons rely on the order of the Stage enumeration: stages up to Water write depth, and
// those after Sky blend. A stage added to it takes its state from its place.
void ScenePass::EnterStage(Stage stage) {
    glDepthMask(stage <= Stage::Water);
    Switch(GL_BLEND, stage > Stage::Sky);
    // Decals and shadows lie right on what they cover.
    Switch(GL_POLYGON_OFFSET_FILL, stage == Stage::Veil);
}

void ScenePass::Use(Program& program) {
    // Cleared even if the program stays the same: sprites and shadows set textures or properties
    // of their own, after which the last material has to be set up again. Use for a material sets
    // the pointer once it is done.
    _material = nullptr;
    if (std::exchange(_program, &program) == &program) return;
    glUseProgram(program.id);
    // Uniform values stay with their program, so coming back to one within a pass needs no more
    // than glUseProgram.
    if (std::exchange(program.preparedPass, _pass) == _pass) return;

    const Lighting& lighting = _queue->GetLighting();
    const auto setVector = [&](const char* name, Vec3 value) { glUniform3fv(program.Location(name), 1, &value.x); };
    glUniformMatrix4fv(program.Location("viewProjection"), 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glUniformMatrix4fv(program.Location("view"), 1, GL_FALSE, glm::value_ptr(_queue->GetView().view));
    setVector("eye", _queue->GetView().eye);
    setVector("towardSun", lighting.towardSun);
    setVector("sunColor", lighting.sunColor);
    setVector("skyAmbient", lighting.skyAmbient);
    setVector("groundAmbient", lighting.groundAmbient);
    setVector("fogColor", lighting.fogColor);
    const float fogDepth = lighting.fogEnd - lighting.fogStart;
    // The second value is the reciprocal of the fog's depth: from 100 to 300 it is 1 / 200 =
    // 0.005. If the end is not beyond the start it is 0, which avoids a division by zero.
    glUniform2f(program.Location("fogRange"), lighting.fogStart, fogDepth > 0 ? 1 / fogDepth : 0);
    // As a factor and an offset, the pair keeps middle grey in place: contrast 1.2 gives an offset
    // of -0.1, and 0.5 * 1.2 - 0.1 = 0.5.
    glUniform2f(program.Location("contrast"), _contrast, (1 - _contrast) / 2);
    glUniform1f(program.Location("time"), time::SinceSceneLoad());
}

void ScenePass::Use(const Material& material) {
    // Only the address is compared, so a change to a material between two draws in a row with it
    // is not picked up.
    if (_material == &material) return;
    const Shader& shader = material.GetShader();
    const bool hasOption = static_cast<bool>(material.GetTexture(shader.optionalTexture));
    Use(_programs.Get(shader.file, hasOption ? shader.macros + ' ' + shader.optionalMacro : shader.macros));
    Switch(GL_CULL_FACE, !shader.isTwoSided);
    SetProperties(material);
    _material = &material;
}

// Goes by what the program in use reads, not by what the material holds, so _program must be set
// first. The value may be null, for which get_if gives null as well, and the defaults below apply.
void ScenePass::SetProperties(const Material& material) {
    for (const auto& [name, type, location, textureUnit] : _program->properties) {
        const Material::Property* value = material.Find(name);
        if (type == GL_SAMPLER_2D) {
            const Asset<Texture> texture = material.GetTexture(name);
            _resources.Bind(texture ? *texture : StandInFor(name), textureUnit, SamplingOf(material.GetShader(), name));
        } else if (const Color* color = std::get_if<Color>(value)) {
            glUniform4f(location, color->r, color->g, color->b, color->a);
        } else if (const Mat4* matrix = std::get_if<Mat4>(value)) {
            glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(*matrix));
        } else if (type == GL_FLOAT_VEC4) {
            const Vec4* tiling = std::get_if<Vec4>(value);
            glUniform4fv(location, 1, glm::value_ptr(tiling ? *tiling : kPlainTiling));
        } else if (type == GL_FLOAT) {
            glUniform1f(location, material.GetFloat(name));
        }
    }
}

void ScenePass::SetLamps(const Bounds& bounds) {
    std::vector<std::pair<float, const Lighting::Lamp*>> reaching;
    for (const Lighting::Lamp& lamp : _queue->GetLighting().lamps) {
        // The distance from the lamp to the nearest point of the box, 0 for a lamp inside it.
        const float gap = glm::distance(glm::clamp(lamp.position, bounds.min, bounds.max), lamp.position);
        // The key is negative, so sorting puts the strongest lamp first. With range 10, gap 5 and
        // color length 2 it is (0.5 - 1) * 2 = -1; a lamp inside the box with color length 1.5
        // gets -1.5 and goes ahead. A range of 0 never passes the test, so nothing is divided by
        // it.
        if (gap < lamp.range) reaching.emplace_back((gap / lamp.range - 1) * glm::length(lamp.color), &lamp);
    }
    std::sort(reaching.begin(), reaching.end());

    const auto count = static_cast<int>(std::min(reaching.size(), kMostLamps));
    // Sent even when it is 0, or the program would keep the lamps of the mesh before.
    glUniform1i(_program->lampCount, count);
    if (count == 0) return;
    std::array<Vec4, kMostLamps> places;
    std::array<Vec3, kMostLamps> colors;
    for (int i = 0; i < count; ++i) {
        const Lighting::Lamp& lamp = *reaching[i].second;
        // The squared distance times the fourth value reaches 1 at the edge of the range; for
        // range 20 it is 0.0025.
        places[i] = {lamp.position, 1 / (lamp.range * lamp.range)};
        colors[i] = lamp.color;
    }
    glUniform4fv(_program->lampPlace, count, &places[0].x);
    glUniform3fv(_program->lampColor, count, &colors[0].x);
}

void ScenePass::DrawMesh(const DrawQueue::Item& item, const Mat4& matrix) {
    Use(*item.material);
    glUniformMatrix4fv(_program->model, 1, GL_FALSE, glm::value_ptr(matrix));
    // lampCount is a uniform location, negative in a program without lamps.
    if (_program->lampCount >= 0) SetLamps(item.bounds);
    const bool isMirrored = glm::determinant(glm::mat3(matrix)) < 0;
    // Meshes wind clockwise. A mirroring matrix, such as a scale of (-1, 1, 1), and an upside-down
    // target each reverse that, and both together cancel out.
    glFrontFace(isMirrored == _isUpsideDown ? GL_CW : GL_CCW);
    if (Records(_resources.Bind(*item.mesh), true)) return;
    if (item.vertexCount > 0) {
        Geometry::Draw(item.first, item.count, item.firstVertex, item.vertexCount);
    } else {
        Geometry::Draw(item.first, item.count);
    }
    Count(item.count);
}

void ScenePass::UploadSprites(std::span<const SpriteVertex> corners) {
    if (corners.empty()) return;
    _sprites.SetVertices(std::as_bytes(corners), GL_STREAM_DRAW);
    if (corners.size() <= _spriteCapacity) return;

    // Capacity counts corners, four to a sprite, and doubles the need so that the indices are
    // rarely rebuilt: 100 corners make room for 200, which is 50 sprites and 300 indices. The
    // pattern never changes, so later uploads only replace vertices.
    _spriteCapacity = corners.size() * 2;
    std::vector<uint32_t> indices;
    for (uint32_t first = 0; first < _spriteCapacity; first += 4) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    _sprites.SetIndices(indices, GL_STATIC_DRAW);
}

void ScenePass::DrawSprites(int firstCorner, int cornerCount) {
    Use(_programs.Get("sprites", ""));
    glDisable(GL_CULL_FACE);
    _resources.Bind(*SpriteSheet(), 0, {});
    _sprites.Bind();
    if (Records(_sprites, true)) return;
    // Four corners become six indices: first corner 8 with 4 corners starts at index 12 and draws
    // 6.
    Geometry::Draw(firstCorner / 4 * 6, cornerCount / 4 * 6);
    Count(cornerCount / 4 * 6);
}

void ScenePass::DrawShadow(const DrawQueue::Shadow& shadow) {
    if (shadow.corners.empty()) return;
    Use(_programs.Get("shadow", ""));
    glDisable(GL_CULL_FACE);
    // Called directly rather than through Use, which would switch to the material's own shader
    // instead of the shadow program.
    SetProperties(*shadow.material);
    _shadow.SetVertices(std::as_bytes(std::span(shadow.corners)), GL_STREAM_DRAW);
    if (Records(_shadow, false)) return;
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadow.corners.size()));
    Count(static_cast<int>(shadow.corners.size()));
}

void ScenePass::Count(int indexCount) {
    _statistics.triangles += indexCount / 3;
    ++_statistics.drawCalls;
    _unflushedTriangles += indexCount / 3;
    // Checked after each draw, so a mesh above the limit is flushed at once and never split.
    if (_unflushedTriangles >= kTrianglesPerFlush) Flush();
}

// A software driver sorts triangles on this thread and fills them on others, which it only starts at a flush.
void ScenePass::Flush() {
    _unflushedTriangles = 0;
    glFlush();
}

}  // namespace vantorra::gl
