#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

namespace vantorra::gl {

// One compiled variant of a file in content/shaders.
struct Program {
    // A uniform that materials fill, under its own name.
    struct Property {
        std::string name;
        GLenum type = 0;
        GLint location = -1;
        int textureUnit = 0;
    };

    std::string file;
    std::string macros;
    GLuint id = 0;
    std::vector<Property> properties;
    GLint model = -1;
    GLint lampCount = -1;
    GLint lampPlace = -1;
    GLint lampColor = -1;
    // The pass whose camera and light the program holds.
    int preparedPass = -1;

    GLint Location(const char* uniform) const { return glGetUniformLocation(id, uniform); }
};

class Programs {
public:
    Programs() = default;
    ~Programs();
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;

    // Compiles it the first time. Throws std::runtime_error with the compiler's words.
    Program& Get(const std::string& file, const std::string& macros);

private:
    std::map<std::pair<std::string, std::string>, Program> _programs;
};

}  // namespace vantorra::gl
