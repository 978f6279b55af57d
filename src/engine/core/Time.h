#pragma once
// The frame clock. The runtime advances it once per frame; everything reads it by reference.
// Scaled time stops when timeScale is 0 (pause). Inside the fixed step DeltaTime() is the fixed
// step, as physics code expects.
#include <cstdint>

namespace engine {

class Time {
public:
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // s; longer frames are cut to this

  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float GameTime() const { return static_cast<float>(time_); }  // scaled seconds since start
  double GameTimePrecise() const { return time_; }
  float UnscaledTime() const { return static_cast<float>(unscaledTime_); }
  float RealtimeSinceStartup() const { return static_cast<float>(realtime_); }
  double RealtimePrecise() const { return realtime_; }
  int64_t FrameCount() const { return frameCount_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
  double FixedTime() const { return fixedTime_; }
  bool InFixedStep() const { return inFixedStep_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Called by the runtime at the start of a frame: `unscaledDt` is the measured (or, headless,
  // fixed) frame time, `realNow` the wall clock in seconds since start-up.
  void BeginFrame(float unscaledDt, double realNow) {
    frameCount_++;
    if (unscaledDt < 0) unscaledDt = 0;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    float capped = unscaledDt > kMaximumDeltaTime ? kMaximumDeltaTime : unscaledDt;
    deltaTime_ = capped * timeScale_;
    time_ += deltaTime_;
    realtime_ = realNow;
  }
  void BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
  }
  void EndFixedStep() { inFixedStep_ = false; }

private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double fixedTime_ = 0;
  int64_t frameCount_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  bool inFixedStep_ = false;
  int targetFrameRate_ = 60;
};

}  // namespace engine
