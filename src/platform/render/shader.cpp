/*
 * Keeps a fixed table of shader descriptions and a program-wide set of keywords that are switched
 * on. The table is built on the first call of All, and Find walks through it by name, so callers
 * that ask for the same name share one object. Load adds the content errors on top of Find. The
 * keywords live apart from the table, so switching one changes no Shader.
 */
#include "platform/render/shader.h"

#include <set>

#include "platform/content/node.h"

namespace vantorra {
namespace {

using Stage = Shader::Stage;

// The transparent comparison lets IsKeywordOn look up a string_view without building a string.
std::set<std::string, std::less<>> keywordsOn;

Asset<Shader> Define(Shader shader) {
    return std::make_shared<Shader>(std::move(shader));
}

}  // namespace

const std::vector<Asset<Shader>>& Shader::All() {
    // The values fill Shader's fields by position, so their order must match the struct. Entries
    // may share a file and differ in macros: Lit and Unlit both use lit, the second with UNLIT.
    static const std::vector<Asset<Shader>> kAll = {
        Define({"Lit", "lit", "", Stage::Solid, false, "_MainTex", "TEXTURED", "_Color"}),
        Define({"Unlit", "lit", "UNLIT", Stage::Solid, false, "_MainTex", "TEXTURED", "_Color"}),
        Define({"Glossy", "glossy", "", Stage::Solid, false, "", "", "_Color _ReflPower _Cube"}),
        Define({"Vehicle Multilayer", "glossy", "CAMOUFLAGE", Stage::Solid, false, "_DecalTex", "DECAL",
                "_Color _ReflPower _Cube _CamoTex _MatCap"}),
        Define({"Vehicle Multilayer Decal", "veil", "LIT TEXTURED DECAL", Stage::Veil, false, "", "",
                "_TintColor _DecalTex"}),
        Define({"Silhouette", "silhouette", "", Stage::Solid, true, "", "", "_Color"}),
        Define({"Sea", "sea", "", Stage::Water, true, "_CoastTex", "COAST", "_DeepColor _ShallowColor"}),
        Define({"Sky", "sky", "", Stage::Sky, true, "", "", "_MainTex _Texture2 _Blend"}),
        Define({"Sky Disc", "clouds", "DISC", Stage::SkyDisc, true, "", "", "_TintColor"}),
        Define({"Clouds", "clouds", "", Stage::Clouds, true, "", "", "_MainTex _TintColor"}),
        Define({"Blended", "veil", "", Stage::Veil, true, "_MainTex", "TEXTURED", "_TintColor"}),
        Define({"Blended Lit", "veil", "LIT", Stage::Veil, false, "_MainTex", "TEXTURED", "_TintColor"}),
        Define({"Additive", "veil", "ADDITIVE", Stage::Veil, true, "_MainTex", "TEXTURED", "_TintColor"}),
        Define({"Bubble", "veil", "ADDITIVE RIM", Stage::Veil, false, "", "", "_TintColor"}),
        Define({"Rotor", "rotor", "", Stage::Veil, true, "", "", ""}),
        Define({"Heat", "heat", "", Stage::Veil, false, "", "", "strength transparency"}),
    };
    return kAll;
}

Asset<Shader> Shader::Find(std::string_view name) {
    for (const Asset<Shader>& shader : All()) {
        if (shader->name == name) return shader;
    }
    return {};
}

Asset<Shader> Shader::Load(const content::Node& node) {
    // A null node is allowed and gives an empty asset, whereas an unknown name is an error in the
    // content.
    if (node.IsNull()) return {};
    const Asset<Shader> shader = Find(node.Text());
    if (!shader) node.Fail(fmt::format("there is no shader '{}'", node.Text()));
    return shader;
}

void Shader::SetKeyword(std::string_view keyword, bool isOn) {
    if (isOn) {
        keywordsOn.emplace(keyword);
    } else {
        // Erasing a keyword that is not on changes nothing, and neither does adding one twice.
        keywordsOn.erase(std::string(keyword));
    }
}

bool Shader::IsKeywordOn(std::string_view keyword) {
    return keywordsOn.contains(keyword);
}

}  // namespace vantorra
