/*
 * Stores keys in strictly increasing time order and interpolates between neighbours. The
 * constructor and AddKey uphold that order, and both Evaluate overloads depend on it for their
 * binary search. They answer times outside the keys themselves and pass the rest to Segment with
 * the index of the key on the left.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace lumora::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    // The sort must be stable, so that keys at equal times keep their given order and the last of
    // them can be picked below.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time would make a zero-length segment: the later one wins.
    auto last = std::unique(m_keys.rbegin(), m_keys.rend(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    // Working in reverse packs the survivors at the back, and base() points to the first of them.
    // Keys at 0, 1, 1 and 2 keep the second key at 1.
    m_keys.erase(m_keys.begin(), last.base());
}

void AnimationCurve::AddKey(const Keyframe& k) {
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), k.time,
                               [](const Keyframe& a, float t) { return a.time < t; });
    if (at != m_keys.end() && at->time == k.time)
        *at = k;
    else
        m_keys.insert(at, k);
}

float AnimationCurve::Evaluate(float time) const {
    const size_t n = m_keys.size();
    if (n == 0) return 0;
    if (!(time > m_keys[0].time)) return m_keys[0].value;  // NaN lands here too
    if (time >= m_keys[n - 1].time) return m_keys[n - 1].value;
    // The checks above put time strictly between the first and last key, so a later key is always
    // found. With keys at 0, 1 and 3, time 2 finds index 2 and uses segment 1.
    auto next = std::upper_bound(m_keys.begin() + 1, m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Segment(static_cast<size_t>(next - m_keys.begin()) - 1, time);
}

float AnimationCurve::Evaluate(float time, uint32_t& segment) const {
    const size_t n = m_keys.size();
    if (n == 0) return 0;
    if (!(time > m_keys[0].time)) return m_keys[0].value;  // NaN lands here too
    if (time >= m_keys[n - 1].time) return m_keys[n - 1].value;
    size_t a = segment;
    // The hint may be stale or out of range, so bounds and times are checked before it is used.
    // The next segment is tried second, and any other jump, such as a loop back to the start,
    // falls to the full search.
    if (a + 1 < n && m_keys[a].time <= time && time < m_keys[a + 1].time) return Segment(a, time);
    if (a + 2 < n && m_keys[a + 1].time <= time && time < m_keys[a + 2].time) {
        segment = static_cast<uint32_t>(a + 1);
        return Segment(a + 1, time);
    }
    auto next = std::upper_bound(m_keys.begin() + 1, m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    a = static_cast<size_t>(next - m_keys.begin()) - 1;
    segment = static_cast<uint32_t>(a);
    return Segment(a, time);
}

float AnimationCurve::Segment(size_t i, float time) const {
    const Keyframe& a = m_keys[i];
    const Keyframe& b = m_keys[i + 1];
    // Never zero, because no two keys share a time.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    switch (a.mode) {
        case TangentMode::Constant:
            return a.value;
        case TangentMode::Linear:
            return a.value + (b.value - a.value) * s;
        case TangentMode::Hermite:
            break;
    }
    // The weights give exactly a.value at s = 0 and b.value at s = 1. Tangents are slopes per
    // second, so span scales them to the segment's 0 to 1 range.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace lumora::engine
