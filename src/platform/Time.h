#pragma once
// Frame time as the game reads it. The engine advances it once per frame, before input.
// With the fixed-step back-end (headless, tests) every frame lasts exactly `fixedStep`, so
// waits land on predictable frames.
namespace platform {

class Time {
public:
    static float deltaTime() { return static_cast<float>(delta_ * scale_); }  // scaled
    static float unscaledDeltaTime() { return static_cast<float>(delta_); }
    static float time() { return static_cast<float>(time_); }  // scaled, since start
    static double timeExact() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeExact() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float timeScale() { return static_cast<float>(scale_); }
    static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    static long frameCount() { return frame_; }

    // Engine only.
    static void BeginFrame(double unscaledDelta);
    static void Reset();

    // Waits compare against this tolerance so that 30 steps of 1/60 s count as 0.5 s.
    static constexpr double kEpsilon = 1e-6;

private:
    static inline double delta_ = 0;
    static inline double scale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline long frame_ = 0;
};

}  // namespace platform
