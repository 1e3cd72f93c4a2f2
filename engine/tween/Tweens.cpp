/*
 * Builds ready-made tweens for common component properties. Each shortcut pairs a getter with a
 * setter on one component and passes them to the To template, which creates the ValueTween and
 * calls Start to put it in the engine's manager. The getter is not called here but when the tween
 * first runs, so changes made to the property before then move the starting point. Sequences skip
 * To and go to Start directly.
 */
#include "engine/tween/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace lumora::engine {

namespace {
// The component must already be owned by a shared_ptr, or shared_from_this cannot produce a
// handle.
template <class C>
std::shared_ptr<C> Hold(C& c) {
    return std::static_pointer_cast<C>(c.shared_from_this());
}
}  // namespace

void Tweens::Start(Engine& engine, const std::shared_ptr<Tween>& t) {
    engine.tweens().AddTween(t);
}

// The sequence joins the manager while still empty; the caller adds its tweens afterwards.
std::shared_ptr<Sequence> Tweens::NewSequence(Engine& engine) {
    auto s = std::make_shared<Sequence>();
    Start(engine, s);
    return s;
}

std::shared_ptr<FloatTween> Tweens::Volume(AudioSource& s, float to, float duration) {
    // The lambdas capture a plain pointer and add no ownership of their own; the shared handle
    // travels separately as the tween's target.
    AudioSource* p = &s;
    return To<float>(
        s.engine(), Hold(s), [p] { return p->volume(); }, [p](const float& v) { p->setVolume(v); },
        to, duration);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Move(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return To<Vector3>(
        t.engine(), Hold(t), [p] { return p->position(); },
        [p](const Vector3& v) { p->setPosition(v); }, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::MoveLocal(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return To<Vector3>(
        t.engine(), Hold(t), [p] { return p->localPosition(); },
        [p](const Vector3& v) { p->setLocalPosition(v); }, to, duration);
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return To<Vector3>(
        t.engine(), Hold(t), [p] { return p->localScale(); },
        [p](const Vector3& v) { p->setLocalScale(v); }, to, duration);
}

// Quaternion mixing limits progress to 0..1, so an ease that overshoots, such as OutBack, stops at
// the end rotation here, while Move would go past its end point.
std::shared_ptr<ValueTween<Quaternion>> Tweens::Turn(Transform& t, Quaternion to, float duration) {
    Transform* p = &t;
    return To<Quaternion>(
        t.engine(), Hold(t), [p] { return p->rotation(); },
        [p](const Quaternion& q) { p->setRotation(q); }, to, duration);
}

std::shared_ptr<FloatTween> Tweens::Fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return To<float>(
        g.engine(), Hold(g), [p] { return p->color().a; },
        [p](const float& a) {
            // The colour is read afresh at every step, so red, green and blue changed by other
            // code during the fade are kept.
            Color c = p->color();
            c.a = a;
            p->setColor(c);
        },
        alpha, duration);
}

// Writes all four channels, alpha included, so a Fade running on the same graphic competes with it
// for alpha.
std::shared_ptr<ValueTween<Color>> Tweens::Tint(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return To<Color>(
        g.engine(), Hold(g), [p] { return p->color(); }, [p](const Color& c) { p->setColor(c); },
        to, duration);
}

std::shared_ptr<FloatTween> Tweens::FadeGroup(CanvasGroup& g, float alpha, float duration) {
    CanvasGroup* p = &g;
    return To<float>(
        g.engine(), Hold(g), [p] { return p->alpha(); }, [p](const float& a) { p->setAlpha(a); },
        alpha, duration);
}

std::shared_ptr<ValueTween<Vector2>> Tweens::Slide(RectTransform& r, Vector2 to, float duration) {
    RectTransform* p = &r;
    return To<Vector2>(
        r.engine(), Hold(r), [p] { return p->anchoredPosition(); },
        [p](const Vector2& v) { p->setAnchoredPosition(v); }, to, duration);
}

}  // namespace lumora::engine
