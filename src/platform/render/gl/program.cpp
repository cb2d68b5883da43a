/*
 * Builds shader programs from files on disk, one for each pair of file and macros, and keeps them
 * until Programs is destroyed. Both stages come from the same file, behind a shared common part,
 * and are told apart by the macro VERTEX. After linking, the uniforms are looked up once, so that
 * drawing need not search for them by name. A failure to read, compile or link is thrown, and
 * nothing is stored for that pair.
 */
#include "platform/render/gl/program.h"

#include <array>

#include "platform/base/files.h"
#include "platform/base/strings.h"

namespace vantorra::gl {
namespace {

std::string ReadSource(const std::string& name) {
    const std::string path = fmt::format("{}/shaders/{}.glsl", files::ContentFolder(), name);
    std::optional<std::string> source = files::Read(path);
    if (!source) throw std::runtime_error(fmt::format("cannot read {}", path));
    return *source;
}

void AttachStage(GLuint program, GLenum stage, const std::string& file, const std::string& macros) {
    // The version has to be the first line of a shader, so the macros follow it.
    std::string source = stage == GL_VERTEX_SHADER ? "#version 300 es\n#define VERTEX\n" : "#version 300 es\n";
    for (const std::string& macro : strings::Split(macros, ' ')) {
        if (!macro.empty()) source += fmt::format("#define {}\n", macro);
    }
    // The line count starts anew after the common part, so that the compiler's messages give the
    // line in the file itself.
    source += ReadSource("common") + "#line 1\n" + ReadSource(file);

    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        std::array<char, 1024> words{};
        glGetShaderInfoLog(shader, words.size(), nullptr, words.data());
        throw std::runtime_error(fmt::format("shaders/{}.glsl: {}", file, words.data()));
    }
    glAttachShader(program, shader);
    // The shader is just marked here; it lives on until the program it is attached to is deleted.
    glDeleteShader(shader);
}

bool IsMaterialProperty(std::string_view uniform) {
    return uniform.starts_with('_') || uniform == "strength" || uniform == "transparency";
}

void FindUniforms(Program& program) {
    GLint count = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use.
    glUseProgram(program.id);
    int textureUnits = 0;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, i, name.size(), nullptr, &size, &type, name.data());
        if (!IsMaterialProperty(name.data())) continue;
        // Samplers take units 0, 1 and so on in the order in which the driver lists them. For
        // other types the unit has no meaning.
        program.properties.push_back({name.data(), type, program.Location(name.data()), textureUnits});
        if (type == GL_SAMPLER_2D) glUniform1i(program.properties.back().location, textureUnits++);
    }
    // A uniform that the shader does not use has a location of -1, and OpenGL ignores writes to
    // it.
    program.model = program.Location("model");
    program.lampCount = program.Location("lampCount");
    program.lampPlace = program.Location("lampPlace");
    program.lampColor = program.Location("lampColor");
}

Program Compile(const std::string& file, const std::string& macros) {
    Program program{.file = file, .macros = macros, .id = glCreateProgram()};
    AttachStage(program.id, GL_VERTEX_SHADER, file, macros);
    AttachStage(program.id, GL_FRAGMENT_SHADER, file, macros);
    glLinkProgram(program.id);
    GLint isLinked = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        std::array<char, 1024> words{};
        glGetProgramInfoLog(program.id, words.size(), nullptr, words.data());
        throw std::runtime_error(fmt::format("shaders/{}.glsl: {}", file, words.data()));
    }
    FindUniforms(program);
    return program;
}

}  // namespace

Programs::~Programs() {
    for (const auto& [key, program] : _programs) {
        glDeleteProgram(program.id);
    }
}

Program& Programs::Get(const std::string& file, const std::string& macros) {
    const auto key = std::pair(file, macros);
    const auto found = _programs.find(key);
    // A std::map does not move its entries, so references handed out earlier stay valid as
    // programs are added. The macros are compared as text: the same ones in another order make a
    // second program.
    return found != _programs.end() ? found->second : _programs.emplace(key, Compile(file, macros)).first->second;
}

}  // namespace vantorra::gl
