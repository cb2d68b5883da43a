#pragma once

#include <memory>

namespace vantorra {

// Something of which the graphics driver may keep a copy. The copy is renewed when the version changes and dropped
// once the token has expired, so textures and meshes themselves know nothing of the driver.
class GpuBacked {
public:
    GpuBacked() = default;
    GpuBacked(const GpuBacked&) = delete;
    GpuBacked& operator=(const GpuBacked&) = delete;

    const std::shared_ptr<const char>& Token() const { return _token; }
    int Version() const { return _version; }

protected:
    void NextVersion() { ++_version; }

private:
    std::shared_ptr<const char> _token = std::make_shared<const char>();
    int _version = 1;
};

}  // namespace vantorra
