#pragma once

#include <cstdint>

namespace engine {

// The world's clocks, advanced once per frame by World::Step. Transient: read, do not store.
struct Clock {
  static constexpr float kMaxRealDelta = 1.0f / 3.0f;  // s; longer hitches are clipped
  static constexpr float kFixedDelta = 1.0f / 50.0f;   // s of scaled time per physics step

  float timeScale = 1.0f;    // scaled delta = real delta x timeScale
  float delta = 0.0f;        // s, scaled; kFixedDelta while inside a fixed step
  float realDelta = 0.0f;    // s, unscaled, capped at kMaxRealDelta
  float smoothDelta = 0.0f;  // s, scaled and smoothed over recent frames
  double time = 0.0;         // s of scaled game time since start
  double realTime = 0.0;     // s of real time since start
  double fixedTime = 0.0;    // s of scaled time covered by fixed steps
  uint64_t frame = 0;        // frames begun since start
  bool inFixedStep = false;
};

}  // namespace engine
