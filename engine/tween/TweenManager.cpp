/*
 * Advances an engine's tweens once per frame through two parallel vectors, one of tweens and one
 * of slots. A plainly running tween is lent to its slot by Warm and then moved from the slot
 * alone; start, end, pauses and update callbacks go through the tween itself in AdvanceCold. Cool
 * brings the state back whenever the tween is needed. During a pass no slot is added or moved: new
 * tweens wait in m_pending, and ended ones are removed by Compact after the loop.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <limits>

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"

namespace lumora::engine {

namespace {
// The slot index of a tween added while a frame runs, until it joins the slots.
constexpr uint32_t kPending = std::numeric_limits<uint32_t>::max();
}  // namespace

TweenManager::TweenManager(Engine& engine) : m_engine(engine) {
    m_tweens.reserve(64);
    m_slots.reserve(64);
    // The hook captures this, so the destructor removes it before anything else.
    m_hook = engine.AddFrameHook(FramePhase::Tween, [this] {
        Update(m_engine.time().deltaTime(), m_engine.time().unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    m_engine.RemoveFrameHook(m_hook);
    // Scripts may hold tweens past the engine: each gets its state back and stops.
    for (auto& t : m_tweens) {
        Cool(*t);
        t->m_killed = true;
        t->m_manager = nullptr;
    }
    // Pending tweens have no slot yet, so there is no state to take back.
    for (auto& t : m_pending) {
        t->m_killed = true;
        t->m_manager = nullptr;
    }
}

void TweenManager::AddTween(const std::shared_ptr<Tween>& t) {
    // A tween that already has a manager is ignored, so adding it twice does not make it run twice
    // as fast.
    if (!t || t->m_killed || t->m_inSequence || t->m_manager) return;
    t->m_manager = this;
    // Growing m_slots now could reallocate it under the slot reference that Update holds and under
    // the setter being called.
    if (m_updating) {
        t->m_slot = kPending;
        m_pending.push_back(t);
        return;
    }
    t->m_slot = static_cast<uint32_t>(m_tweens.size());
    m_tweens.push_back(t);
    m_slots.emplace_back();
}

void TweenManager::Cool(Tween& t) {
    // kPending is larger than any real index, so a pending tween drops out here and keeps its own
    // state.
    if (t.m_slot >= m_slots.size()) return;
    TweenSlot& s = m_slots[t.m_slot];
    // Only a hot slot holds newer state than the tween, so repeated calls do nothing.
    if (s.mode != TweenSlot::Mode::Hot) return;
    t.m_elapsed = s.elapsed;
    t.TakeBack(s);
    s.mode = TweenSlot::Mode::Cold;
}

float TweenManager::ElapsedOf(const Tween& t) const {
    if (t.m_slot < m_slots.size() && m_slots[t.m_slot].mode == TweenSlot::Mode::Hot)
        return m_slots[t.m_slot].elapsed;
    return t.m_elapsed;
}

void TweenManager::Warm(size_t i) {
    Tween& t = *m_tweens[i];
    TweenSlot& s = m_slots[i];
    // These are the cases the fast path in Update cannot handle: it neither starts nor completes a
    // tween, and checks no pause flag or update callback.
    if (!t.m_started || t.m_completed || t.m_killed || t.m_paused || t.m_hasOnUpdate ||
        t.m_inSequence || t.m_duration <= 0)
        return;
    s.elapsed = t.m_elapsed;
    s.delay = t.m_delay;
    s.duration = t.m_duration;
    // The same product the tween's own end test uses, so both end on the same frame.
    s.end = t.m_loops < 0 ? std::numeric_limits<float>::infinity() : t.m_duration * t.m_loops;
    s.ease = static_cast<uint8_t>(t.m_ease);
    s.yoyo = t.m_loopType == LoopType::Yoyo;
    s.snap = t.m_snap;
    s.unscaled = t.m_unscaled;
    s.targeted = t.m_targetRaw != nullptr;
    // The slot turns hot only if the tween agrees to lend its setter and end values. The default
    // Lend refuses, and such a tween is advanced cold every frame.
    if (t.Lend(s)) s.mode = TweenSlot::Mode::Hot;
}

void TweenManager::AdvanceCold(size_t i, float dt, float unscaledDt) {
    Tween* t = m_tweens[i].get();
    if (t->m_killed || t->m_inSequence) {
        // A tween put into a sequence is the sequence's now.
        m_slots[i].mode = TweenSlot::Mode::Ended;
        return;
    }
    bool running = false;
    // An exception from a callback or setter ends this tween alone; running stays false, so the
    // slot is marked ended and the rest of the pass goes on.
    try {
        running = t->Advance(t->m_unscaled ? unscaledDt : dt);
    } catch (const std::exception& e) {
        CoreLog(CoreLogLevel::Error, std::string("tween: ") + e.what());
        t->m_killed = true;
    }
    if (!running)
        m_slots[i].mode = TweenSlot::Mode::Ended;
    else
        Warm(i);
}

// Closes the gaps in place and keeps the order, which decides who wins when two tweens write one
// value. From A, B (ended), C, the tween C moves from index 2 to 1. Tween, slot and m_slot must
// change together, or Cool would read another tween's state.
void TweenManager::Compact() {
    size_t w = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        if (m_slots[i].mode == TweenSlot::Mode::Ended) {
            m_tweens[i]->m_manager = nullptr;
            continue;
        }
        if (w != i) {
            m_tweens[w] = std::move(m_tweens[i]);
            m_slots[w] = std::move(m_slots[i]);
            m_tweens[w]->m_slot = static_cast<uint32_t>(w);
        }
        ++w;
    }
    m_tweens.resize(w);
    m_slots.resize(w);
}

template <class F>
int TweenManager::ForEachLive(const Object* target, F&& f) {
    int n = 0;
    auto visit = [&](std::vector<std::shared_ptr<Tween>>& list) {
        // Goes by index and reads the size anew on each turn, because a callback may add tweens
        // and reallocate the list; iterators would not survive that.
        for (size_t i = 0; i < list.size(); ++i) {
            // Hold it: OnComplete may kill or add tweens.
            auto t = list[i];
            if (t->m_targetRaw == target && !t->m_killed && !t->m_inSequence) {
                f(*t);
                ++n;
            }
        }
    };
    visit(m_tweens);
    visit(m_pending);
    return n;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Null would otherwise match every tween that has no target.
    if (!target) return 0;
    // Killing only marks the tween and cools its slot. The entry leaves the vectors in a later
    // step of Update, so indices stay put while callbacks run.
    return ForEachLive(target, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto visit = [&](std::vector<std::shared_ptr<Tween>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            auto t = list[i];
            if (!t->m_killed && !t->m_inSequence) {
                t->Kill(complete);
                ++n;
            }
        }
    };
    visit(m_tweens);
    visit(m_pending);
    return n;
}

int TweenManager::Pause(const Object* target) {
    return ForEachLive(target, [](Tween& t) { t.Pause(); });
}

int TweenManager::Play(const Object* target) {
    return ForEachLive(target, [](Tween& t) { t.Play(); });
}

int TweenManager::Count(const Object* target) const {
    int n = 0;
    for (const auto* list : {&m_tweens, &m_pending})
        for (auto& t : *list)
            if (!t->m_killed && !t->m_inSequence && (!target || t->m_targetRaw == target)) ++n;
    return n;
}

void TweenManager::Update(float dt, float unscaledDt) {
    // A callback that calls Update during a pass gets no nested step.
    if (m_updating) return;
    m_updating = true;
    // Stays right for the whole loop, since tweens added meanwhile go to m_pending.
    const size_t n = m_slots.size();
    bool ended = false;
    for (size_t i = 0; i < n; ++i) {
        TweenSlot& s = m_slots[i];
        if (s.mode == TweenSlot::Mode::Hot) {
            // The common case, on the slot alone: the same steps as Tween::Seek in mid-run.
            if (!s.targeted || !m_tweens[i]->targetGone()) {
                // The new time is kept local until the step is known to stay inside the run. At
                // the end, Cool must hand back the old time, because AdvanceCold adds dt itself;
                // storing it earlier would count the frame twice.
                const float e = s.elapsed + (s.unscaled ? unscaledDt : dt);
                const float local = e - s.delay;
                if (local < s.end) {
                    s.elapsed = e;
                    // Inside the first run the division gives 0 too, but costs a divide.
                    const int loop = local < s.duration ? 0 : static_cast<int>(local / s.duration);
                    // With 2 s runs and local 2.5, loop is 1 and k is 0.25, or 0.75 for a yoyo;
                    // from 10 to 20 with linear ease that sets 17.5.
                    float k = (local - loop * s.duration) / s.duration;
                    if (s.yoyo && loop % 2 == 1) k = 1 - k;
                    const float v =
                        s.from + (s.to - s.from) * Evaluate(static_cast<Ease>(s.ease), k);
                    try {
                        s.set(s.snap ? std::round(v) : v);
                    } catch (const std::exception& ex) {
                        CoreLog(CoreLogLevel::Error, std::string("tween: ") + ex.what());
                        Cool(*m_tweens[i]);
                        m_tweens[i]->m_killed = true;
                        s.mode = TweenSlot::Mode::Ended;
                        ended = true;
                    }
                    continue;
                }
            }
            // Its end or its target's loss: the tween itself handles both.
            Cool(*m_tweens[i]);
        }
        // Also reached by a slot cooled just above, so its tween finishes in this same frame.
        if (s.mode == TweenSlot::Mode::Cold) AdvanceCold(i, dt, unscaledDt);
        ended |= s.mode == TweenSlot::Mode::Ended;
    }
    // Most frames end no tween and leave the slots as they are. One killed by a callback
    // during this pass is seen (and removed) in the next.
    if (ended) Compact();
    // Joins after Compact, so the index taken from the size is final. A tween killed while pending
    // joins too and is dropped by the next pass.
    for (auto& t : m_pending) {
        t->m_slot = static_cast<uint32_t>(m_tweens.size());
        m_tweens.push_back(std::move(t));
        m_slots.emplace_back();
    }
    m_pending.clear();
    m_updating = false;
}

}  // namespace lumora::engine
