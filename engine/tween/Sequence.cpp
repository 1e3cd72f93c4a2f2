#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace lumora::engine {

Sequence& Sequence::Place(float at, const std::shared_ptr<Tween>& t) {
    if (!t || t.get() == this || m_started || t->m_inSequence || t->m_started) return *this;
    if (!std::isfinite(at) || at < 0) at = 0;
    t->m_inSequence = true;
    if (t->m_loops < 0) t->m_loops = 1;  // a timeline needs an end
    m_items.push_back({at, t});
    m_lastAt = at;
    m_duration = std::max(m_duration, at + t->totalDuration());
    return *this;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& t) {
    return Place(m_duration, t);
}
Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& t) {
    return Place(at, t);
}
Sequence& Sequence::Join(const std::shared_ptr<Tween>& t) {
    return Place(m_lastAt, t);
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (!m_started && std::isfinite(seconds) && seconds > 0) m_duration += seconds;
    return *this;
}

bool Sequence::Seek(float t) {
    if (m_completed) return false;
    m_loops = 1;
    if (t < delay()) return true;
    const float local = std::min(t - delay(), m_duration);
    // Parts keep their own time: the sequence only says where on the timeline it is.
    for (auto& item : m_items) {
        if (item.tween->m_killed || item.tween->targetGone()) continue;
        if (local >= item.at) item.tween->Seek(local - item.at);
    }
    return Tween::Seek(t);
}

}  // namespace lumora::engine
