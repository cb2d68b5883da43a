#pragma once

// The frame's clocks, in seconds since the start of the run. They stand still within a frame.
namespace vantorra::time {

inline constexpr float kPhysicsStep = 0.02F;

// Scaled by Scale(). Inside a physics step Delta() is that step.
float Now();
float Delta();
float SinceSceneLoad();

float RealNow();
float RealDelta();

float Scale();
void SetScale(float scale);

int FrameCount();

}  // namespace vantorra::time
