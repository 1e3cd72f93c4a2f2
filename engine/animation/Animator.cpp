/*
 * Runs an animator controller on a game object: it keeps parameter values, plays one state or
 * cross-fades between two, and writes the clips' values to components. Advance drives each step:
 * it binds curves if needed, moves the clocks, fires the events passed, looks for a transition,
 * then samples the states into shared AnimationTargets and writes those once. Events run foreign
 * code that may call Play, swap the controller or destroy the animator. Reset therefore raises
 * m_generation, and the code that fires events compares it afterwards and stops if it changed.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/animation/AnimationTarget.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

namespace {
// A frame longer than this many passes of a looping clip fires the last ones only.
constexpr int kMaxPassesPerStep = 8;

// The point of the clip to sample; a looping clip's pass is kept in the playback, so the
// usual frame needs no division.
float SampleTime(const AnimationClip& clip, float t, float& passStart) {
    const float len = clip.length();
    if (len <= 0) return 0;
    if (!clip.isLooping()) return std::clamp(t, 0.f, len);
    const bool pingPong = clip.wrapMode == WrapMode::PingPong;
    const float period = pingPong ? 2 * len : len;
    float local = t - passStart;
    // Runs when time has left the remembered pass, in either direction. Ping-pong with a length of
    // 2 has a period of 4: t = 7 gives passStart 4 and local 3, which folds back to 1. The clamp
    // absorbs rounding in the division.
    if (!(local >= 0 && local < period)) {
        passStart = period * std::floor(t / period);
        local = std::clamp(t - passStart, 0.f, period);
    }
    return pingPong && local > len ? period - local : local;
}
}  // namespace

Animator::Animator() = default;
// Playback and bindings are left out of the copy, since the targets belong to the source's
// objects. The copy starts in the default state but with the source's current parameter values.
Animator::Animator(const Animator& o)
    : Behaviour(o), speed(o.speed), m_controller(o.m_controller), m_params(o.m_params) {}
// m_targets owns AnimationTargets through unique_ptr, and destroying those needs the complete
// type, which is included here.
Animator::~Animator() = default;

// Rebuilds m_params in the order of the controller's parameters. The two lists share indexes
// everywhere below, so they must change together.
void Animator::setRuntimeAnimatorController(std::shared_ptr<AnimatorController> c) {
    m_controller = std::move(c);
    m_params.clear();
    if (m_controller)
        for (const AnimatorParameter& p : m_controller->parameters())
            m_params.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    Reset();
    m_bound = false;
}

// Parameters survive a reset. The new generation number tells an Advance or FireEvents further up
// the call stack that its state is out of date.
void Animator::Reset() {
    m_cur = {};
    m_next = {};
    m_fade = m_fadeDuration = 0;
    ++m_generation;
}

void Animator::Warn(const std::string& text) const {
    std::string who = gameObject() ? gameObject()->name() : std::string("?");
    std::string line = "Animator on '" + who + "': " + text;
    if (Engine* e = enginePtr())
        e->console().LogError(line);
    else
        Debug::LogError(line);
}

// --- Parameters ---

const Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type,
                                           const char* op) const {
    // The index found in the controller is also the index into m_params. A failed lookup is logged
    // and gives null, which the setters ignore and the getters turn into false or 0.
    int i = m_controller ? m_controller->FindParameter(name) : -1;
    if (i < 0) {
        Warn(std::string(op) + ": no parameter '" + name + "'");
        return nullptr;
    }
    auto actual = m_controller->parameters()[static_cast<size_t>(i)].type;
    // Bools and triggers share their flag, as Set/GetBool on a trigger expects.
    auto flag = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    if (actual != type && !(flag(actual) && flag(type))) {
        Warn(std::string(op) + ": parameter '" + name + "' is of another type");
        return nullptr;
    }
    return &m_params[static_cast<size_t>(i)];
}

Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type,
                                     const char* op) {
    // The object is not const here, so casting away the const added for the shared lookup is
    // valid.
    return const_cast<Param*>(std::as_const(*this).FindParam(name, type, op));
}

void Animator::SetTrigger(const std::string& name) {
    // The flag stays up across frames until a transition with this trigger in its conditions
    // begins, or ResetTrigger clears it.
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(const std::string& name, bool v) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
void Animator::SetFloat(const std::string& name, float v) {
    if (!std::isfinite(v)) {
        Warn("SetFloat: '" + name + "' given a value that is not finite; kept as it was");
        return;
    }
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->f = v;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0;
}
void Animator::SetInteger(const std::string& name, int v) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}

// --- States ---

void Animator::Play(const std::string& state, float normalizedTime) {
    int i = m_controller ? m_controller->FindState(state) : -1;
    if (i < 0) {
        Warn("Play: no state '" + state + "'");
        return;
    }
    // Also drops a running cross-fade, and restarts the state if it is the one already playing.
    Reset();
    m_cur.state = i;
    // Marks the start as not yet played, so an event exactly at the start time fires too.
    m_cur.fresh = true;
    // A time that is not finite is ignored and the state begins at 0. Nothing is sampled here; the
    // pose changes at the next Advance.
    if (std::isfinite(normalizedTime)) m_cur.time = normalizedTime * Length(m_cur);
}

std::string Animator::currentStateName() const {
    if (!m_controller || m_cur.state < 0) return {};
    return m_controller->states()[static_cast<size_t>(m_cur.state)].name;
}

float Animator::currentNormalizedTime() const {
    return m_cur.state < 0 ? 0 : Normalized(m_cur, m_cur.time);
}

float Animator::Length(const Playback& p) const {
    const auto& clip = m_controller->states()[static_cast<size_t>(p.state)].motion;
    return clip ? clip->length() : 0;
}

float Animator::StateSpeed(const Playback& p) const {
    return m_controller->states()[static_cast<size_t>(p.state)].speed;
}

// Counts passes without wrapping: 5 seconds of a 2 second clip give 2.5. ExitReached relies on
// this to tell one pass from the next.
float Animator::Normalized(const Playback& p, float time) const {
    const float len = Length(p);
    if (len > 0) return time / len;
    return time > 0 ? 1.f : 0.f;  // an empty state is done as soon as it has run
}

// --- Binding ---

void Animator::Rebind() {
    m_bound = false;
}

void Animator::Bind() {
    // Set before any early return, so a failed binding is not tried again, nor its warnings
    // repeated, each frame. A new attempt needs Rebind or a new controller.
    m_bound = true;
    m_targets.clear();
    m_states.clear();
    GameObject* go = gameObject();
    if (!m_controller || !go) return;
    // Maps a property's key to its index in m_targets. All states share the map, so both sides of
    // a cross-fade add into the same target and are blended there.
    std::unordered_map<std::string, uint32_t> byKey;
    // Runs parallel to the controller's states; a state without a clip keeps an empty entry that
    // Sample skips.
    m_states.resize(m_controller->states().size());
    for (size_t s = 0; s < m_controller->states().size(); ++s) {
        const auto& clip = m_controller->states()[s].motion;
        if (!clip) continue;
        m_states[s].clip = clip.get();
        m_states[s].events = !clip->events().empty();
        for (const ClipCurve& c : clip->curves()) {
            std::string key = AnimationTarget::KeyOf(c.path, c.type, c.property);
            int channel = 0;
            auto it = byKey.find(key);
            if (it == byKey.end()) {
                // Paths are relative to the animator's own object, and an empty one means that
                // object.
                Transform* t = c.path.empty() ? go->transform() : go->transform()->Find(c.path);
                std::string error = "no object at this path";
                std::unique_ptr<AnimationTarget> target;
                if (t)
                    target =
                        AnimationTarget::Bind(*t->gameObject(), c.type, c.property, channel, error);
                if (!target) {
                    Warn("clip '" + clip->name() + "': " + c.path + ":" + c.type + "." +
                         c.property + ": " + error + "; the curve is left out");
                    continue;
                }
                it = byKey.emplace(key, static_cast<uint32_t>(m_targets.size())).first;
                m_targets.push_back(std::move(target));
            } else {
                // The target exists already; this second Bind checks the curve's part and yields
                // its channel, and the new target is dropped. The path was found when the key was
                // added, so the lookup succeeds again.
                std::string error;
                Transform* t = c.path.empty() ? go->transform() : go->transform()->Find(c.path);
                if (!AnimationTarget::Bind(*t->gameObject(), c.type, c.property, channel, error)) {
                    Warn("clip '" + clip->name() + "': " + c.property + ": " + error);
                    continue;
                }
            }
            // Holds raw pointers: the curve lives in the clip, which the controller keeps, and the
            // target stays in place when m_targets grows because the vector stores unique_ptrs.
            m_states[s].curves.push_back(
                {&c.curve, m_targets[it->second].get(), 0, static_cast<uint8_t>(channel)});
        }
    }
}

// --- The step ---

void Animator::Update() {
    Engine* e = enginePtr();
    // The animator's speed is applied here; Advance adds the speed of each state.
    if (e) Advance(e->time().deltaTime() * speed);
}

// Bound curves point into m_targets, so both lists go together. The targets also hold shared
// pointers to components, which this releases.
void Animator::OnDestroy() {
    m_targets.clear();
    m_states.clear();
}

void Animator::Advance(float dt) {
    // An infinite or NaN step would spoil the playback time for good, so it is dropped.
    if (!m_controller || m_controller->states().empty() || !std::isfinite(dt)) return;
    if (!m_bound) Bind();
    if (m_cur.state < 0) {
        // The first step after a reset enters the default state, with the index brought into
        // range.
        m_cur.state = std::clamp(m_controller->defaultState, 0,
                                 static_cast<int>(m_controller->states().size()) - 1);
        m_cur.fresh = true;
    }
    const uint32_t gen = m_generation;
    // Copies from before the clocks move: events need the old times and fresh flags, and an event
    // may overwrite the members while they are in use.
    const Playback before = m_cur, nextBefore = m_next;
    m_cur.time += dt * StateSpeed(m_cur);
    if (m_next.state >= 0) {
        m_next.time += dt * StateSpeed(m_next);
        // The fade runs on dt alone; the speeds of the states do not shorten or stretch it.
        m_fade += dt;
    }

    const bool curEvents = HasEvents(before);
    const bool nextEvents = nextBefore.state >= 0 && HasEvents(nextBefore);
    if (curEvents || nextEvents) {
        auto keep = shared_from_this();  // an event may destroy this component
        if (curEvents) FireEvents(before, before.time, m_cur.time);
        // An event that called Play or set a controller has replaced the playback, so the rest of
        // this step is abandoned. The new state is sampled at the next Advance.
        if (gen != m_generation || destroyed()) return;
        if (nextEvents) FireEvents(nextBefore, nextBefore.time, m_next.time);
        if (gen != m_generation || destroyed()) return;
    }
    m_cur.fresh = false;
    m_next.fresh = false;
    // The fade is complete: the target state becomes the current one and keeps the time it has
    // already played.
    if (m_next.state >= 0 && m_fade >= m_fadeDuration) {
        m_cur = m_next;
        m_next = {};
    }
    // No transition is considered during a cross-fade. If the fade ended in this step and changed
    // the state, the old time belongs to another clip, so the exit check starts from 0.
    if (m_next.state < 0) CheckTransitions(m_cur.state == before.state ? before.time : 0);

    if (m_next.state >= 0) {
        // The two weights add up to 1: 0.2 seconds into a 0.5 second fade, w is 0.4 and the old
        // state gets 0.6. A property that just one of the states animates mixes with its present
        // value in Write.
        const float w = m_fadeDuration > 0 ? std::clamp(m_fade / m_fadeDuration, 0.f, 1.f) : 1.f;
        Sample(m_cur, 1 - w);
        Sample(m_next, w);
    } else {
        Sample(m_cur, 1);
    }
    // Must follow all sampling, since Write clears the sums. Targets that got no weight leave
    // their property untouched.
    for (auto& t : m_targets) t->Write();
}

// All conditions must hold, so an empty list passes at once. A condition on an unknown parameter
// blocks its transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = m_controller->FindParameter(c.parameter);
        if (i < 0) return false;
        const Param& p = m_params[static_cast<size_t>(i)];
        const bool isInt =
            m_controller->parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Int;
        const float v = isInt ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = p.b;
                break;
            case ConditionMode::IfNot:
                ok = !p.b;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                // An int is compared as an int, with the threshold's fraction cut off, so a
                // threshold of 2.0 matches exactly 2.
                ok = isInt ? p.i == static_cast<int32_t>(c.threshold) : v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = isInt ? p.i != static_cast<int32_t>(c.threshold) : v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitReached(const AnimatorTransition& t, float prevTime) const {
    if (!t.hasExitTime) return true;
    const float prev = Normalized(m_cur, prevTime), cur = Normalized(m_cur, m_cur.time);
    const auto& clip = m_controller->states()[static_cast<size_t>(m_cur.state)].motion;
    // Without looping, or with an exit at 1 or later, the exit stays open once reached, so a
    // condition that turns true afterwards still gets through.
    if (!clip || !clip->isLooping() || t.exitTime >= 1) return cur >= t.exitTime;
    // A looping state offers its exit once per pass, at the same point of each.
    return cur >= t.exitTime &&
           (prev < t.exitTime || std::floor(cur - t.exitTime) > std::floor(prev - t.exitTime));
}

void Animator::CheckTransitions(float prevTime) {
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass)  // transitions from any state first
        for (const AnimatorTransition& t : m_controller->transitions()) {
            bool any = t.from == AnimatorTransition::kAnyState;
            // A transition from any state into the current one is skipped, or a condition that
            // stays true would restart the state again and again. In the second pass the
            // transitions leaving the current state are tried.
            if (pass == 0 ? !any || t.to == m_cur.state : t.from != m_cur.state) continue;
            // The first match in the controller's order wins, so that order is the priority.
            if (ConditionsHold(t) && ExitReached(t, prevTime)) {
                chosen = &t;
                break;
            }
        }
    if (chosen) BeginTransition(*chosen);
}

void Animator::BeginTransition(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        // ConditionsHold has already refused unknown parameters, so the index is valid here. Call
        // this for a transition that passed that check.
        int i = m_controller->FindParameter(c.parameter);
        if (m_controller->parameters()[static_cast<size_t>(i)].type ==
            AnimatorParameterType::Trigger)
            m_params[static_cast<size_t>(i)].b = false;  // a trigger is used up by its transition
    }
    Playback to{t.to, 0, true};
    // Without a duration it cuts straight over, and the Advance in progress samples the new state
    // at time 0.
    if (t.duration <= 0) {
        m_cur = to;
        return;
    }
    // The old state stays in m_cur and plays on until the fade is done.
    m_next = to;
    m_fade = 0;
    m_fadeDuration = t.duration;
}

// Takes the playback by reference because SampleTime updates its passStart.
void Animator::Sample(Playback& p, float weight) {
    // A negative state turns into a huge index in the cast, so this one test covers "no state" as
    // well as a list that Bind left empty.
    if (weight <= 0 || static_cast<size_t>(p.state) >= m_states.size()) return;
    BoundState& st = m_states[static_cast<size_t>(p.state)];
    if (!st.clip) return;
    const float t = SampleTime(*st.clip, p.time, p.passStart);
    for (BoundCurve& b : st.curves)
        b.target->Add(b.channel, b.curve->Evaluate(t, b.segment), weight);
}

// --- Events ---

bool Animator::HasEvents(const Playback& p) const {
    return static_cast<size_t>(p.state) < m_states.size() &&
           m_states[static_cast<size_t>(p.state)].events;
}

void Animator::FireEvents(const Playback& p, float prev, float cur) {
    const auto& clip = m_controller->states()[static_cast<size_t>(p.state)].motion;
    // Running backwards fires nothing. A step of zero length counts only for a fresh state, whose
    // start has yet to be played.
    if (!clip || clip->events().empty() || cur < prev || (cur == prev && !p.fresh)) return;
    const uint32_t gen = m_generation;
    // The old time is excluded and the new one included, so an event at 0.5 fires in the step from
    // 0.4 to 0.5 and not in the next one. A fresh playback includes its start as well.
    auto hits = [&](float at) { return (at > prev || (p.fresh && at >= prev)) && at <= cur; };
    const float len = clip->length();
    if (!clip->isLooping() || len <= 0) {
        for (size_t i = 0; i < clip->events().size(); ++i) {
            const AnimationEvent& e = clip->events()[i];
            // Time runs on past the end of a clip that does not loop, so events placed beyond its
            // length are filtered out here.
            if (e.time <= len && hits(e.time)) Deliver(*clip, e);
            // The event may have replaced the controller and released this clip, so the check
            // comes before the loop touches the clip again.
            if (gen != m_generation || destroyed()) return;
        }
        return;
    }
    // Numbers the passes the step touches. With a length of 2, a step from 1.9 to 2.3 covers
    // passes 0 and 1, and an event at 0.1 fires at 2 + 0.1.
    int first = static_cast<int>(std::floor(prev / len));
    const int last = static_cast<int>(std::floor(cur / len));
    // Caps the work after a long frame: passes 3 to 20 become 13 to 20, and the events of the
    // earlier ones are lost.
    if (last - first >= kMaxPassesPerStep) first = last - kMaxPassesPerStep + 1;
    const auto& events = clip->events();
    for (int pass = first; pass <= last; ++pass) {
        const float base = static_cast<float>(pass) * len;
        // Odd ping-pong passes run backwards. In pass 1 of a 2 second clip, an event at 0.5 falls
        // at 2 + 1.5 = 3.5, and the list is walked from its end so that events sorted by time
        // still fire in order.
        const bool back = clip->wrapMode == WrapMode::PingPong && (pass & 1);
        for (size_t k = 0; k < events.size(); ++k) {
            const AnimationEvent& e = events[back ? events.size() - 1 - k : k];
            if (e.time > len) continue;
            if (hits(base + (back ? len - e.time : e.time))) Deliver(*clip, e);
            if (gen != m_generation || destroyed()) return;
        }
    }
}

// Calls the named method on each live component of the object that has it, not just on the first.
void Animator::Deliver(const AnimationClip& clip, const AnimationEvent& e) {
    GameObject* go = gameObject();
    if (!go) return;
    const Registry& reg = Registry::Instance();
    bool found = false;
    auto components = go->components();  // a receiver may add or remove components
    for (const auto& c : components) {
        // A receiver called earlier in this loop may have destroyed this one, which the copied
        // list still holds.
        if (c->destroyed()) continue;
        const ClassInfo* cls = reg.ClassOf(c.get());
        const MethodInfo* m = cls ? cls->FindMethod(e.functionName) : nullptr;
        if (!m || m->isStatic) continue;
        // The overload taking the event's argument, else one taking nothing.
        const Overload* pick = nullptr;
        Value arg;
        // The first overload with one fitting parameter ends the search. One without parameters is
        // remembered but can still be displaced by a later fit, so declaration order does not
        // matter between the two.
        for (const Overload& o : m->overloads) {
            if (o.params.size() == 1) {
                switch (o.params[0].type) {
                    case ValueType::Text:
                    case ValueType::Any:
                        arg = Value(e.stringParameter);
                        break;
                    case ValueType::Number:
                        arg = Value(e.floatParameter);
                        break;
                    case ValueType::Integer:
                        arg = Value(e.intParameter);
                        break;
                    case ValueType::Object:
                        arg = Value(e.objectReferenceParameter);
                        // If the object is of the wrong class, the search goes on with the next
                        // overload; `continue` here applies to the loop, not the switch.
                        if (!o.params[0].Accepts(arg)) continue;
                        break;
                    default:
                        continue;
                }
                pick = &o;
                break;
            }
            if (o.params.empty() && !pick) pick = &o;
        }
        if (!pick) continue;
        found = true;
        // A receiver that throws is logged, and the remaining components still get the event.
        try {
            if (pick->params.empty())
                pick->invoke(c.get(), {}, &engine());
            else
                pick->invoke(c.get(), std::span<const Value>(&arg, 1), &engine());
        } catch (const std::exception& ex) {
            Warn("clip '" + clip.name() + "': event '" + e.functionName + "' on " + c->TypeName() +
                 " failed: " + ex.what());
        }
        if (destroyed()) return;
    }
    // Each missing function name is reported once per animator; a looping clip would otherwise log
    // it on every pass. A method that was found but failed does not count as missing.
    if (!found && std::find(m_warned.begin(), m_warned.end(), e.functionName) == m_warned.end()) {
        m_warned.push_back(e.functionName);
        Warn("clip '" + clip.name() + "': the event '" + e.functionName +
             "' names no method of the object's components");
    }
}

}  // namespace lumora::engine
