#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vantorra {

// Makes the scene's audio sources heard. Without a sound device it does nothing, and the game is silent.
class Mixer {
public:
    // A loopback mixer plays to Listen() instead of a device.
    enum class Output { Device, Loopback };

    explicit Mixer(Output output);
    ~Mixer();

    // Once a frame: starts, steers and stops the voices.
    void Update();

    // Mixes the next `seconds` of a loopback mixer, as interleaved stereo samples.
    std::vector<float> Listen(float seconds);
    // The names of the sounds that have a voice now.
    std::vector<std::string> Audible() const;

private:
    class Device;

    std::unique_ptr<Device> _device;
    bool _isLoopback = false;
};

}  // namespace vantorra
