/*
 * Owns a color texture and the framebuffers around it, and moves the picture on to the window or
 * into memory. BeginScene binds the frame to draw into; EndScene resolves its samples into the
 * texture, and must come before CopyToWindow or Read when there are several. With one sample both
 * frames are the same object, and EndScene does nothing.
 */
#include "platform/render/gl/target.h"

namespace vantorra::gl {

Target::Target(int width, int height, bool hasDepth, int samples) : _width(width), _height(height), _samples(samples) {
    glGenTextures(1, &_picture);
    glBindTexture(GL_TEXTURE_2D, _picture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenFramebuffers(1, &_pictureFrame);
    glBindFramebuffer(GL_FRAMEBUFFER, _pictureFrame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture, 0);
    // New storage has undefined contents, so the picture starts out opaque black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    _sceneFrame = _pictureFrame;
    if (samples > 1) {
        glGenFramebuffers(1, &_sceneFrame);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFrame);
        _sampledColor = AttachBuffer(GL_RGBA8, GL_COLOR_ATTACHMENT0, samples);
    }
    // Goes to the frame bound last, the one the scene is drawn into. Its sample count must match
    // the color attachment's, or the framebuffer is incomplete; 0 matches the plain texture.
    if (hasDepth) _depth = AttachBuffer(GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, samples > 1 ? samples : 0);
}

Target::~Target() {
    if (_sceneFrame != _pictureFrame) glDeleteFramebuffers(1, &_sceneFrame);
    glDeleteFramebuffers(1, &_pictureFrame);
    // GL ignores the name 0, so buffers that were never made need no check.
    glDeleteRenderbuffers(1, &_sampledColor);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteTextures(1, &_picture);
}

// Whether there is a depth buffer is not compared.
bool Target::Matches(int width, int height, int samples) const {
    return width == _width && height == _height && samples == _samples;
}

void Target::BeginScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFrame);
    glViewport(0, 0, _width, _height);
}

void Target::EndScene() const {
    if (_sceneFrame == _pictureFrame) return;
    Copy(_sceneFrame, _pictureFrame);
    glBindFramebuffer(GL_FRAMEBUFFER, _pictureFrame);
}

void Target::CopyToWindow(int windowWidth, int windowHeight) const {
    if (windowWidth > _width || windowHeight > _height) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Nothing is scaled: an 800 by 600 picture in a window 1000 wide leaves 200 black columns on
    // the right, and a smaller window cuts it off.
    Copy(_pictureFrame, 0);
}

Image Target::Read() const {
    Image image(_width, _height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _pictureFrame);
    // Four bytes per pixel fit GL's default row alignment of 4, so rows arrive without padding at
    // any width.
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

GLuint Target::AttachBuffer(GLenum format, GLenum attachment, int samples) const {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

void Target::Copy(GLuint from, GLuint to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Equal rectangles are required when the source has several samples. Only color is copied, so
    // the scene's depth does not reach the picture's frame.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace vantorra::gl
