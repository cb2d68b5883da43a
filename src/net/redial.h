#pragma once

namespace vantorra {

// Connects the multiplayer client again, once a second, for as long as it is disconnected.
class Redial {
public:
    // Once a frame.
    void Update();

private:
    float _time = 0;
};

}  // namespace vantorra
