#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"

namespace lumora::engine {

TweenManager::TweenManager(Engine& engine) : m_engine(engine) {
    m_tweens.reserve(64);
    m_hook = engine.AddFrameHook(FramePhase::Tween, [this] {
        Update(m_engine.time().deltaTime(), m_engine.time().unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    m_engine.RemoveFrameHook(m_hook);
    for (auto& t : m_tweens) t->m_killed = true;
}

void TweenManager::AddTween(const std::shared_ptr<Tween>& t) {
    if (!t || t->m_killed || t->m_inSequence) return;
    if (std::find(m_tweens.begin(), m_tweens.end(), t) != m_tweens.end()) return;
    m_tweens.push_back(t);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        // Hold it: OnComplete may kill or add tweens.
        auto t = m_tweens[i];
        if (t->m_targetRaw == target && !t->m_killed && !t->m_inSequence) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        auto t = m_tweens[i];
        if (!t->m_killed && !t->m_inSequence) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::Pause(const Object* target) {
    int n = 0;
    for (auto& t : m_tweens)
        if (t->m_targetRaw == target && !t->m_killed && !t->m_inSequence) t->Pause(), ++n;
    return n;
}

int TweenManager::Play(const Object* target) {
    int n = 0;
    for (auto& t : m_tweens)
        if (t->m_targetRaw == target && !t->m_killed && !t->m_inSequence) t->Play(), ++n;
    return n;
}

int TweenManager::Count(const Object* target) const {
    int n = 0;
    for (auto& t : m_tweens)
        if (!t->m_killed && !t->m_inSequence && (!target || t->m_targetRaw == target)) ++n;
    return n;
}

void TweenManager::Update(float dt, float unscaledDt) {
    if (m_updating) return;
    m_updating = true;
    // Tweens added by callbacks during this pass wait for the next frame.
    const size_t n = m_tweens.size();
    bool ended = false;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = m_tweens[i].get();
        if (t->m_killed || t->m_inSequence) {
            ended = true;
            continue;
        }
        try {
            ended |= !t->Advance(t->m_unscaled ? unscaledDt : dt);
        } catch (const std::exception& e) {
            CoreLog(CoreLogLevel::Error, std::string("tween: ") + e.what());
            t->m_killed = true;
            ended = true;
        }
    }
    // A second pass over every tween only when one has ended: most frames end none. One
    // killed by a callback during this pass is seen (and removed) in the next.
    if (!ended) {
        m_updating = false;
        return;
    }
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [](const std::shared_ptr<Tween>& t) {
                                      // A tween put into a sequence is the sequence's now.
                                      return t->m_killed || t->m_inSequence;
                                  }),
                   m_tweens.end());
    m_updating = false;
}

}  // namespace lumora::engine
