/*
 * Holds one engine's clock as plain numbers behind read accessors, with Engine as a friend that
 * writes the fields directly. Outside callers can change just the fixed step, the frame limit and
 * the time scale, and those setters adjust or ignore out-of-range values.
 */
#pragma once

namespace lumora::engine {

// Frame time of one Engine. The Engine advances it; everyone else reads it.
class Time {
public:
    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float smoothDeltaTime() const { return m_smoothDeltaTime; }
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    // Zero, a negative value or NaN becomes 0.0001, so the step stays above zero.
    void setFixedDeltaTime(float v) { m_fixedDeltaTime = v > 0.0001f ? v : 0.0001f; }
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    // Zero or less leaves the previous limit in place.
    void setMaximumDeltaTime(float v) { m_maximumDeltaTime = v > 0 ? v : m_maximumDeltaTime; }
    float time() const { return static_cast<float>(m_time); }
    float unscaledTime() const { return static_cast<float>(m_unscaledTime); }
    float fixedTime() const { return static_cast<float>(m_fixedTime); }
    float fixedUnscaledTime() const { return static_cast<float>(m_fixedUnscaledTime); }
    float realtimeSinceStartup() const { return static_cast<float>(m_realtime); }
    double timeAsDouble() const { return m_time; }
    double realtimeAsDouble() const { return m_realtime; }
    float timeScale() const { return m_timeScale; }
    // A negative scale becomes 0: scaled time can stop but not run backwards.
    void setTimeScale(float s) { m_timeScale = s < 0 ? 0 : s; }
    int frameCount() const { return m_frameCount; }
    bool inFixedTimeStep() const { return m_inFixed; }

private:
    friend class Engine;
    float m_deltaTime = 0, m_unscaledDeltaTime = 0, m_smoothDeltaTime = 0, m_frameDeltaTime = 0;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 1.f / 3.f;
    // Totals stay in double because float steps grow with the value: at 131072 seconds
    // neighbouring floats are 1/64 s apart, about a whole frame.
    double m_time = 0, m_unscaledTime = 0, m_fixedTime = 0, m_fixedUnscaledTime = 0, m_realtime = 0;
    double m_frameTime = 0;
    double m_accumulator = 0;
    float m_timeScale = 1;
    int m_frameCount = 0;
    bool m_inFixed = false;
};

}  // namespace lumora::engine
