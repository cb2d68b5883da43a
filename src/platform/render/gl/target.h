#pragma once

#include <epoxy/gl.h>

#include "platform/render/image.h"

namespace vantorra::gl {

// A picture to draw into. With several samples, the scene is drawn into larger buffers first and then resolved.
class Target {
public:
    Target(int width, int height, bool hasDepth, int samples);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    bool Matches(int width, int height, int samples) const;
    GLuint Picture() const { return _picture; }

    void BeginScene() const;
    // Leaves the finished picture bound, for what is drawn over it.
    void EndScene() const;
    // Into the lower left of a window of the given size; the rest of a larger window is made black, so that it shows
    // nothing of a frame before.
    void CopyToWindow(int windowWidth, int windowHeight) const;
    // Its first row is the one drawn lowest.
    Image Read() const;

private:
    GLuint AttachBuffer(GLenum format, GLenum attachment, int samples) const;
    void Copy(GLuint from, GLuint to) const;

    int _width;
    int _height;
    int _samples;
    GLuint _picture = 0;
    GLuint _pictureFrame = 0;
    GLuint _sceneFrame = 0;
    GLuint _sampledColor = 0;
    GLuint _depth = 0;
};

}  // namespace vantorra::gl
