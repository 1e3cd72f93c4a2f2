// The tween library for scripts: `Tweens.Move(tr, Vector3(1,2,3), 0.5):SetEase("OutBack")`.
// Chaining setters return the tween itself; callbacks are script functions.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace lumora::engine {

namespace {

using Fn = std::shared_ptr<ScriptFunction>;
using TweenPtr = std::shared_ptr<Tween>;

// Empty type that gives ClassRegistrar something to register under, since the script-side Tweens
// table has static methods only and no instances.
struct TweensTag {};

// Turns the reference a setter returns back into a shared handle so that script code can go on
// chaining. It works only on a tween that a shared_ptr already owns; shared_from_this yields a
// base handle, hence the cast.
TweenPtr Self(Tween& t) {
    return std::static_pointer_cast<Tween>(t.shared_from_this());
}

// An empty script function becomes a null callback, not a wrapper that does nothing. That matters
// for OnUpdate, because a tween that has one stays in the Cold mode of TweenSlot. The lambda
// copies the shared handle, so the ScriptFunction object lives as long as the callback does.
Tween::Callback Wrap(const Fn& f) {
    if (!f) return nullptr;
    return [f] {
        // Validity is tested at every call, because the script function may stop being callable
        // between registration and the moment the tween fires it.
        if (f->IsValid()) f->Call({});
    };
}

// Accepts either a number or a name. Numbers must lie in 0 up to but not including Ease::Count,
// and other values are taken as text for ParseEase. Both paths throw on a miss, so a misspelt ease
// never turns quietly into Linear.
Ease EaseOf(const Value& v) {
    Ease e = Ease::Linear;
    if (v.isNumeric()) {
        int64_t i = v.AsInteger();
        // The range is checked on the 64-bit value before the cast, so a huge or negative number
        // cannot wrap into a valid ease.
        if (i < 0 || i >= static_cast<int64_t>(Ease::Count))
            throw ReflectError("Tween.SetEase: no ease " + std::to_string(i));
        return static_cast<Ease>(i);
    }
    if (!ParseEase(v.AsText(), e))
        throw ReflectError("Tween.SetEase: no ease '" + v.AsText() + "'");
    return e;
}

// Guards the shortcuts below, which take references and use the target at once to find its engine.
// The pointer is dereferenced only after IsAlive accepts it; otherwise the script gets an error
// such as "Tweens.Move: no target".
template <class T>
T& CheckRef(T* p, const char* what) {
    if (!IsAlive(p)) throw ReflectError(std::string("Tweens.") + what + ": no target");
    return *p;
}

}  // namespace

void RegisterTweenClasses() {
    std::vector<std::pair<std::string, int64_t>> eases;
    // Each name is paired with its own enum index, so a value taken from the script's Ease enum
    // passes straight through the numeric branch of EaseOf.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i)
        eases.emplace_back(EaseName(static_cast<Ease>(i)), i);
    EnumRegistrar easeEnum{"Ease", std::move(eases)};
    // These numbers are written by hand and must agree with the comparison against 1 in the
    // SetLoops binding below.
    EnumRegistrar loopEnum{"LoopType", {{"Restart", 0}, {"Yoyo", 1}}};

    ClassRegistrar<Tween> tween{
        "Tween", [](auto& c) {
            c.Base("Object");
            c.Method("SetDelay", [](Tween& t, float s) { return Self(t.SetDelay(s)); });
            c.Method("SetLoops", [](Tween& t, int n) { return Self(t.SetLoops(n)); });
            // Only type 1 selects Yoyo; every other number, such as 0 or 7, falls back to Restart
            // without an error.
            c.Method("SetLoops", [](Tween& t, int n, int type) {
                return Self(t.SetLoops(n, type == 1 ? LoopType::Yoyo : LoopType::Restart));
            });
            c.Method("SetEase",
                     [](Tween& t, const Value& e) { return Self(t.SetEase(EaseOf(e))); });
            c.Method("SetSnapping", [](Tween& t, bool s) { return Self(t.SetSnapping(s)); });
            c.Method("SetUnscaled", [](Tween& t, bool u) { return Self(t.SetUnscaled(u)); });
            c.Method("OnStart", [](Tween& t, const Fn& f) { return Self(t.OnStart(Wrap(f))); });
            c.Method("OnUpdate", [](Tween& t, const Fn& f) { return Self(t.OnUpdate(Wrap(f))); });
            c.Method("OnComplete",
                     [](Tween& t, const Fn& f) { return Self(t.OnComplete(Wrap(f))); });
            // Unlike the setters, both Kill forms return nothing, so they end a chain. The form
            // without an argument passes false for complete.
            c.Method("Kill", [](Tween& t) { t.Kill(false); });
            c.Method("Kill", [](Tween& t, bool complete) { t.Kill(complete); });
            c.Method("Complete", &Tween::Complete);
            c.Method("Pause", &Tween::Pause);
            c.Method("Play", &Tween::Play);
            c.Method("IsActive", &Tween::isActive);
            c.Method("IsPlaying", &Tween::isPlaying);
            c.Property("duration", &Tween::duration);
            c.Property("elapsed", &Tween::elapsed);
        }};

    ClassRegistrar<Sequence> sequence{"Sequence", [](auto& c) {
                                          // The base is given by name, so this string has to match
                                          // the one Tween is registered under above.
                                          c.Base("Tween");
                                          // Returns the sequence and not the appended tween, so
                                          // the next call in the chain still acts on the sequence.
                                          c.Method("Append", [](Sequence& s, const TweenPtr& t) {
                                              s.Append(t);
                                              return Self(s);
                                          });
                                          c.Method("Insert",
                                                   [](Sequence& s, float at, const TweenPtr& t) {
                                                       s.Insert(at, t);
                                                       return Self(s);
                                                   });
                                          c.Method("Join", [](Sequence& s, const TweenPtr& t) {
                                              s.Join(t);
                                              return Self(s);
                                          });
                                          c.Method("AppendInterval", [](Sequence& s, float sec) {
                                              s.AppendInterval(sec);
                                              return Self(s);
                                          });
                                      }};

    ClassRegistrar<TweensTag> tweens{
        "Tweens", [](auto& c) {
            c.Static();
            // A number from `from` to `to`, handed to `set` every frame.
            c.StaticMethod("Float",
                           [](Engine& eng, float from, float to, float duration, const Fn& set) {
                               // There is no target and no getter here, so nothing but From can
                               // supply the start value. Without that call the tween would start
                               // from the default 0.
                               auto t = Tweens::To<float>(
                                   eng, nullptr, nullptr,
                                   [set](const float& v) {
                                       if (set && set->IsValid()) set->Call({Value(v)});
                                   },
                                   to, duration);
                               // To has already handed the tween to the manager, yet From still
                               // takes effect because Begin reads its flag when the tween first
                               // runs. With from 5 and to 10, an eased progress of 0.5 hands 7.5
                               // to the script.
                               t->From(from);
                               return TweenPtr(t);
                           });
            // Any number read by `get` and written by `set`, tied to `target` when given.
            c.StaticMethod("To", [](Engine& eng, const std::shared_ptr<Object>& target,
                                    const Fn& get, const Fn& set, float to, float duration) {
                // Unlike the shortcuts below, this passes the target on without CheckRef, so a
                // script may leave it empty.
                return TweenPtr(Tweens::To<float>(
                    eng, target,
                    [get]() -> float {
                        // Begin needs some number to start from, so a missing or dead getter, an
                        // empty result and a non-numeric result all count as 0. The tween then
                        // runs from 0 to the given end value.
                        if (!get || !get->IsValid()) return 0.f;
                        auto r = get->Call({});
                        return r.empty() || !r[0].isNumeric() ? 0.f
                                                              : static_cast<float>(r[0].AsNumber());
                    },
                    [set](const float& v) {
                        if (set && set->IsValid()) set->Call({Value(v)});
                    },
                    to, duration));
            });
            // The shortcuts take pointers, not references, so that CheckRef can report a bad
            // target under the name the script called.
            c.StaticMethod("Volume", [](AudioSource* s, float to, float d) {
                return TweenPtr(Tweens::Volume(CheckRef(s, "Volume"), to, d));
            });
            c.StaticMethod("Move", [](Transform* t, Vector3 to, float d) {
                return TweenPtr(Tweens::Move(CheckRef(t, "Move"), to, d));
            });
            c.StaticMethod("MoveLocal", [](Transform* t, Vector3 to, float d) {
                return TweenPtr(Tweens::MoveLocal(CheckRef(t, "MoveLocal"), to, d));
            });
            c.StaticMethod("Scale", [](Transform* t, Vector3 to, float d) {
                return TweenPtr(Tweens::Scale(CheckRef(t, "Scale"), to, d));
            });
            c.StaticMethod("Turn", [](Transform* t, Quaternion to, float d) {
                return TweenPtr(Tweens::Turn(CheckRef(t, "Turn"), to, d));
            });
            c.StaticMethod("Fade", [](Graphic* g, float a, float d) {
                return TweenPtr(Tweens::Fade(CheckRef(g, "Fade"), a, d));
            });
            c.StaticMethod("Tint", [](Graphic* g, Color to, float d) {
                return TweenPtr(Tweens::Tint(CheckRef(g, "Tint"), to, d));
            });
            c.StaticMethod("FadeGroup",
                           [](CanvasGroup* g, float a, float d) {
                               return TweenPtr(Tweens::FadeGroup(CheckRef(g, "FadeGroup"), a, d));
                           })
                .Doc("Fades a canvas group's alpha to `alpha` over `duration` seconds",
                     {"group", "alpha", "duration"});
            c.StaticMethod("Slide", [](RectTransform* r, Vector2 to, float d) {
                return TweenPtr(Tweens::Slide(CheckRef(r, "Slide"), to, d));
            });
            // Handed back as a Sequence handle, not narrowed to TweenPtr like the results above.
            // It is already running in the manager when the script receives it.
            c.StaticMethod("Sequence", [](Engine& eng) { return Tweens::NewSequence(eng); });
            // The static forms from here on go to the engine's manager and address tweens by
            // target, whereas the methods on Tween act on a single one. The manager's result is
            // returned to the script as it is.
            c.StaticMethod("Kill", [](Engine& eng, const std::shared_ptr<Object>& target) {
                return eng.tweens().Kill(target.get(), false);
            });
            c.StaticMethod("Kill",
                           [](Engine& eng, const std::shared_ptr<Object>& target, bool complete) {
                               return eng.tweens().Kill(target.get(), complete);
                           });
            c.StaticMethod("Complete", [](Engine& eng, const std::shared_ptr<Object>& target) {
                return eng.tweens().Complete(target.get());
            });
            // Takes no target and has no short form, so the script has to say whether the tweens
            // are completed.
            c.StaticMethod("KillAll", [](Engine& eng, bool complete) {
                return eng.tweens().KillAll(complete);
            });
            c.StaticMethod("Pause", [](Engine& eng, const std::shared_ptr<Object>& target) {
                return eng.tweens().Pause(target.get());
            });
            c.StaticMethod("Play", [](Engine& eng, const std::shared_ptr<Object>& target) {
                return eng.tweens().Play(target.get());
            });
            c.StaticMethod("Count", [](Engine& eng, const std::shared_ptr<Object>& target) {
                return eng.tweens().Count(target.get());
            });
        }};
}

}  // namespace lumora::engine
