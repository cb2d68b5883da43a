/*
 * Feeds a small glTF text through a temporary file into the model reader, first sound and then
 * with one detail damaged at a time, and checks the mirrored result or the complaint. A separate
 * test sends an image through the PNG and JPEG encoders and back.
 */
#include "platform/render/model.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/base/temporary_folder.h"

namespace vantorra {
namespace {

// One triangle without normals or indices that faces +Z, on a node below another of the same name.
std::string TriangleFile() {
    const float corners[] = {0, 0, 0, 2, 0, 0, 0, 1, 0};
    // The buffer holds the floats' raw bytes, 9 * 4 = 36, which is the byteLength given twice
    // below; glTF wants them little-endian.
    const std::string bytes = strings::Base64({reinterpret_cast<const char*>(corners), sizeof corners});
    return R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Wing", "children": [1], "translation": [3, 4, 5], "rotation": [0, 0.70710678, 0, 0.70710678]},
                  {"name": "Wing", "mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
        "materials": [{"name": "camo"}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
           bytes + R"("}]})";
}

Model ReadText(const std::string& text) {
    // The folder object ends with this function, so the returned model has to do without its file.
    const TemporaryFolder folder;
    files::Write(folder.Path() + "/model.gltf", text);
    return Model::Read(folder.Path() + "/model.gltf");
}

TEST(Model, IsMirroredIntoTheGamesSpaceWithoutTurningInsideOut) {
    const Model model = ReadText(TriangleFile());
    const Model::Part& root = model.parts[model.roots.at(0)];
    // Mirroring negates x and turns the quarter turn about Y the other way: 90 degrees become -90,
    // read here as 270.
    EXPECT_EQ(root.position, Vec3(-3, 4, 5));
    EXPECT_NEAR(math::ToEuler(root.rotation).y, 270, 0.01);

    // The mesh sits on the second node called "Wing", which is found under a numbered name.
    const Asset<Mesh> mesh = model.FindMesh("Wing_2");
    EXPECT_EQ(mesh->GetBounds().min.x, -2);
    EXPECT_EQ(mesh->normals.at(0), math::kForward);
    EXPECT_EQ(model.FindMaterial("camo")->ShaderName(), "Vehicle Multilayer");
}

TEST(Model, ABrokenFileSaysWhatIsWrong) {
    // Four VEC3 need 48 of 36 bytes. The huge offset is 2^64 - 4: adding 36 in 64 bits wraps to
    // 32, which would pass a careless bounds check.
    const std::array<const char*, 3> kDamages[] = {
        {R"("count": 3)", R"("count": 4)", "outside its buffer"},
        {R"("count": 3)", R"("count": 3, "byteOffset": 18446744073709551612)", "outside its buffer"},
        {R"("children": [1])", R"("children": [0])", "do not form a tree"},
        {R"("mesh": 0)", R"("mesh": 7)", "mesh 7 does not exist"},
        {R"("material": 0)", R"("material": 1)", "material 1 does not exist"},
        {R"("scenes")", "scenes", "parse error"},
    };
    for (const auto& [sound, damaged, complaint] : kDamages) {
        const std::string file = strings::Replace(TriangleFile(), sound, damaged);
        EXPECT_THAT([&] { ReadText(file); }, testing::ThrowsMessage<Error>(testing::HasSubstr(complaint))) << damaged;
    }
}

TEST(Image, SurvivesPngAndJpegAndRefusesAnythingElse) {
    Image image(16, 16, {200, 100, 50, 255});
    image.At(15, 15) = {1, 2, 3, 4};
    EXPECT_EQ(DecodeImage(EncodePng(image))->pixels, image.pixels);
    EXPECT_NEAR(DecodeImage(EncodeJpeg(image))->At(0, 0).r, 200, 8);
    // The signature and header chunk of a PNG take 33 bytes, so this cut leaves a readable header
    // without its pixels.
    EXPECT_FALSE(DecodeImage(EncodePng(image).substr(0, 40)));
    EXPECT_FALSE(DecodeImage("GIF89a"));
}

}  // namespace
}  // namespace vantorra
