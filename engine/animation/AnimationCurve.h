#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora::engine {

// How the segment that starts at a key runs to the next key.
enum class TangentMode : uint8_t {
    Constant,  // holds the key's value until the next key
    Linear,    // a straight line to the next key
    Hermite,   // a cubic through both keys with this key's outTangent and the next's inTangent
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value per second
    float outTangent = 0;  // slope leaving the key
    TangentMode mode = TangentMode::Hermite;
};

// A float over time given by keys. Before the first key and after the last the curve holds the
// end values; wrapping is the clip's business.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keeps the keys sorted by time; a key at the time of an existing one replaces it.
    void AddKey(const Keyframe& k);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    size_t length() const { return m_keys.size(); }
    float startTime() const { return m_keys.empty() ? 0 : m_keys.front().time; }
    float endTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // The same, starting the key search at `segment` (the index of the key that starts the
    // segment last used) and leaving the one used there: playback moves forward a little each
    // frame, so the search mostly ends at once.
    float Evaluate(float time, uint32_t& segment) const;

private:
    void Sort();
    float Segment(size_t a, float time) const;
    std::vector<Keyframe> m_keys;
};

}  // namespace lumora::engine
