/*
 * Turns elapsed time into an eased position and hands it to Apply, firing the callbacks on the
 * way. Advance adds the frame's time and calls Seek, which handles delay, start, loops and end.
 * While a tween runs plainly, the manager's slot may hold its live state, so code that reads or
 * changes that state calls Cool first. Delay and loops are frozen once the tween has started.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace lumora::engine {

Tween::Tween(float duration, std::shared_ptr<Object> target)
    : Object("Tween"),
      m_duration(std::isfinite(duration) && duration > 0 ? duration : 0),
      m_target(target),
      m_targetRaw(target.get()) {}

Tween& Tween::SetDelay(float s) {
    if (!m_started) m_delay = std::isfinite(s) && s > 0 ? s : 0;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!m_started) {
        m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        m_loopType = type;
    }
    return *this;
}
void Tween::Cool() {
    if (m_manager) m_manager->Cool(*this);
}

// The manager's fast path does not look at m_paused, so the tween has to leave it; Warm refuses
// paused tweens, which is why Play needs no Cool.
void Tween::Pause() {
    Cool();
    m_paused = true;
}
void Tween::Play() {
    m_paused = false;
}

float Tween::elapsed() const {
    return m_manager ? m_manager->ElapsedOf(*this) : m_elapsed;
}

// The slot works on its own copy of the ease, as it does of the snap and unscaled flags; cooling
// makes the manager copy the new value when it lends again.
Tween& Tween::SetEase(Ease e) {
    Cool();
    m_ease = e;
    return *this;
}
Tween& Tween::SetSnapping(bool snap) {
    Cool();
    m_snap = snap;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    Cool();
    m_unscaled = unscaled;
    return *this;
}
Tween& Tween::OnStart(Callback f) {
    m_onStart = std::move(f);
    return *this;
}
// The fast path fires no callbacks, so a tween with an update callback must stay out of it.
Tween& Tween::OnUpdate(Callback f) {
    Cool();
    m_onUpdate = std::move(f);
    m_hasOnUpdate = static_cast<bool>(m_onUpdate);
    return *this;
}
Tween& Tween::OnComplete(Callback f) {
    m_onComplete = std::move(f);
    return *this;
}

float Tween::totalDuration() const {
    return m_delay + m_duration * static_cast<float>(m_loops < 0 ? 1 : m_loops);
}

// The raw pointer may be followed only while the object lives, so expired() is tested first.
bool Tween::targetGone() const {
    return m_targetRaw && (m_target.expired() || m_targetRaw->destroyed());
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    Cool();
    if (complete && !m_completed && !targetGone()) {
        // A tween that loops forever completes at the end of its current run.
        if (m_loops < 0)
            m_loops = 1 + static_cast<int>(m_duration > 0 ? m_elapsed / m_duration : 0);
        Seek(totalDuration());
    }
    m_killed = true;
}

bool Tween::Advance(float dt) {
    if (m_killed) return false;
    if (targetGone()) {
        m_killed = true;
        return false;
    }
    if (m_paused) return true;
    m_elapsed += dt;
    if (!Seek(m_elapsed)) m_killed = true;
    return !m_killed;
}

bool Tween::Seek(float t) {
    if (m_completed) return false;
    Cool();
    if (t < m_delay) return true;
    if (!m_started) {
        m_started = true;
        Begin();
        if (m_onStart) m_onStart();
        // OnStart may have killed the tween; then no value is applied.
        if (m_killed) return false;
    }
    const float local = t - m_delay;
    const bool finite = m_loops >= 0;
    if (m_duration <= 0 || (finite && local >= m_duration * m_loops)) {
        // A yoyo with an even number of loops ends where it began: 2 loops give last = 1 and
        // Apply(0).
        int last = finite ? m_loops - 1 : 0;
        bool backward = m_loopType == LoopType::Yoyo && last % 2 == 1;
        Apply(backward ? 0.f : 1.f);
        // Set before the callbacks, so a Kill(true) from inside OnComplete does not seek and
        // complete a second time.
        m_completed = true;
        if (m_onUpdate) m_onUpdate();
        if (m_onComplete) m_onComplete();
        return false;
    }
    // With 2 s runs, local 2.5 is loop 1 at k = 0.25; a yoyo mirrors that to 0.75 before easing.
    int loop = static_cast<int>(local / m_duration);
    float k = (local - loop * m_duration) / m_duration;
    if (m_loopType == LoopType::Yoyo && loop % 2 == 1) k = 1 - k;
    Apply(Evaluate(m_ease, k));
    if (m_hasOnUpdate) m_onUpdate();
    return true;
}

}  // namespace lumora::engine
