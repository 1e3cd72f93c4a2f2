/*
 * Plays a group of tweens from one clock by turning the sequence's time into a run number and a
 * position on the timeline, then seeking each part to its own local time. Place builds the
 * timeline before the first run; Seek calls Turn when the run changes, then PlaceForward or
 * PlaceBackward. Parts are moved through Seek and not Advance, so their own elapsed time and pause
 * flag play no role.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace lumora::engine {

Sequence& Sequence::Place(float at, const std::shared_ptr<Tween>& t) {
    // A refused tween is skipped silently. Testing m_inSequence also keeps one tween from being
    // placed twice.
    if (!t || t.get() == this || m_started || t->m_inSequence || t->m_started) return *this;
    if (!std::isfinite(at) || at < 0) at = 0;
    t->m_inSequence = true;
    if (t->m_loops < 0) t->m_loops = 1;  // a timeline needs an end
    m_items.push_back({at, t, false});
    m_lastAt = at;
    // The part's length is read once, here, so a delay or loop count set on it later does not
    // stretch the timeline. With a 1 s part at 0, inserting a 2 s part at 0.5 gives 2.5: the next
    // Append lands at 2.5, the next Join at 0.5.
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

bool Sequence::Backward(int run) const {
    return loopType() == LoopType::Yoyo && run % 2 == 1;
}

void Sequence::FinishForward() {
    for (auto& item : m_items)
        if (!item.tween->m_killed && !item.tween->targetGone() && m_duration >= item.at) {
            item.atStart = false;
            item.tween->Seek(m_duration - item.at);
        }
}

void Sequence::Rewind() {
    // Backwards, so that of two parts on one value the earlier one's start is what stays.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        Tween& t = *it->tween;
        // Seek returns at once on a completed tween, so the flag must go first. It also lets the
        // part complete, and call OnComplete, again in the next run.
        t.m_completed = false;
        it->atStart = true;
        // Seeking a part that never started would fire its OnStart, and one without length would
        // jump to its end value.
        if (t.m_killed || t.targetGone() || !t.m_started || t.m_duration <= 0) continue;
        t.Seek(t.m_delay);
    }
}

void Sequence::Turn(int run) {
    const bool wasBackward = Backward(m_run);
    if (wasBackward)
        Rewind();
    else
        FinishForward();
    // A backward run starts from the end, a forward one from the start.
    if (Backward(run) == wasBackward) {
        if (wasBackward)
            FinishForward();
        else
            Rewind();
    }
    m_run = run;
}

void Sequence::PlaceForward(float pos) {
    // Parts keep their own time: the sequence only says where on the timeline it is.
    for (auto& item : m_items) {
        if (item.tween->m_killed || item.tween->targetGone()) continue;
        if (pos >= item.at) {
            item.atStart = false;
            item.tween->Seek(pos - item.at);
        }
    }
}

void Sequence::PlaceBackward(float pos) {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        Tween& t = *it->tween;
        if (t.m_killed || t.targetGone() || !t.m_started || t.m_duration <= 0) continue;
        const float p = pos - it->at;
        if (p >= t.totalDuration()) continue;  // still at its end
        if (p <= t.m_delay && it->atStart) continue;
        it->atStart = p <= t.m_delay;
        t.m_completed = false;
        // Clamped because Seek does nothing before the delay. For a part at 1 with delay 0.5,
        // position 1.2 gives p = 0.2, and seeking to 0.5 puts it exactly at its start.
        t.Seek(std::max(p, t.m_delay));
    }
}

bool Sequence::Seek(float t) {
    if (m_completed) return false;
    if (t < delay()) return true;
    const float local = t - delay();
    int run = 0;
    float pos = 0;
    if (m_duration > 0) {
        // With 3 loops of 2 s, local 5 is run 2 at position 1; local 6 stays in run 2 at position
        // 2, not in a fourth run.
        if (loops() >= 0 && local >= m_duration * loops()) {
            run = loops() - 1;
            pos = m_duration;
        } else {
            run = static_cast<int>(local / m_duration);
            pos = local - run * m_duration;
        }
    }
    if (run != m_run) Turn(run);
    if (Backward(run))
        PlaceBackward(m_duration - pos);
    else
        PlaceForward(pos);
    // The base call comes last, so the sequence's own callbacks run after its parts have been
    // placed.
    return Tween::Seek(t);
}

}  // namespace lumora::engine
