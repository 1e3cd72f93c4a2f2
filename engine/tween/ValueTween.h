#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace lumora::engine {

namespace tween_detail {
inline float Mix(float a, float b, float k) {
    return a + (b - a) * k;
}
inline Vector2 Mix(Vector2 a, Vector2 b, float k) {
    return Vector2::LerpUnclamped(a, b, k);
}
inline Vector3 Mix(Vector3 a, Vector3 b, float k) {
    return Vector3::LerpUnclamped(a, b, k);
}
inline Color Mix(Color a, Color b, float k) {
    return Color{Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)};
}
inline Quaternion Mix(Quaternion a, Quaternion b, float k) {
    return Quaternion::Slerp(a, b, k < 0 ? 0 : (k > 1 ? 1 : k));
}
inline float Snap(float v) {
    return std::round(v);
}
inline Vector2 Snap(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}
inline Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
inline Color Snap(Color c) {
    return c;  // colour channels are fractions: nothing whole to snap to
}
inline Quaternion Snap(Quaternion q) {
    return q;
}
}  // namespace tween_detail

// A tween of one value of type T (float, Vector2, Vector3, Color, Quaternion) read and
// written through a getter and a setter. The start value is read when the tween first runs.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(std::shared_ptr<Object> target, Getter get, Setter set, T to, float duration)
        : Tween(duration, std::move(target)),
          m_get(std::move(get)),
          m_set(std::move(set)),
          m_to(to) {}

    // Starts from this value instead of the current one.
    ValueTween& From(T from) {
        Cool();
        m_from = from;
        m_hasFrom = true;
        return *this;
    }
    const T& startValue() const { return m_from; }
    const T& endValue() const { return m_to; }

protected:
    void Begin() override {
        if (!m_hasFrom && m_get) m_from = m_get();
    }
    void Apply(float k) override {
        if (!m_set) return;
        T v = tween_detail::Mix(m_from, m_to, k);
        m_set(snapping() ? tween_detail::Snap(v) : v);
    }
    bool Lend(TweenSlot& s) override {
        if constexpr (std::is_same_v<T, float>) {
            if (!m_set) return false;
            s.from = m_from;
            s.to = m_to;
            s.set = std::move(m_set);
            return true;
        } else {
            return false;
        }
    }
    void TakeBack(TweenSlot& s) override {
        if constexpr (std::is_same_v<T, float>) m_set = std::move(s.set);
    }

private:
    Getter m_get;
    Setter m_set;
    T m_from{};
    T m_to;
    bool m_hasFrom = false;
};

using FloatTween = ValueTween<float>;

}  // namespace lumora::engine
