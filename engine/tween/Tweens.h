#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

namespace lumora::engine {

class AudioSource;
class CanvasGroup;
class Engine;
class Graphic;
class RectTransform;
class Transform;

// Making tweens: the generic form on any getter/setter, and the shortcuts the shell uses.
// Every tween made here is already running on its target's engine; it dies with the target.
struct Tweens {
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(Engine& engine, std::shared_ptr<Object> target,
                                             typename ValueTween<T>::Getter get,
                                             typename ValueTween<T>::Setter set, T to,
                                             float duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(target), std::move(get), std::move(set),
                                                 to, duration);
        Start(engine, t);
        return t;
    }
    static std::shared_ptr<Sequence> NewSequence(Engine& engine);

    // An audio source's volume.
    static std::shared_ptr<FloatTween> Volume(AudioSource& s, float to, float duration);
    // A transform's world position, local position, local scale and world rotation.
    static std::shared_ptr<ValueTween<Vector3>> Move(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> MoveLocal(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform& t, Vector3 to, float duration);
    static std::shared_ptr<ValueTween<Quaternion>> Turn(Transform& t, Quaternion to,
                                                        float duration);
    // A graphic's alpha and colour.
    static std::shared_ptr<FloatTween> Fade(Graphic& g, float alpha, float duration);
    static std::shared_ptr<ValueTween<Color>> Tint(Graphic& g, Color to, float duration);
    // A canvas group's alpha.
    static std::shared_ptr<FloatTween> FadeGroup(CanvasGroup& g, float alpha, float duration);
    // A rectangle's anchored position.
    static std::shared_ptr<ValueTween<Vector2>> Slide(RectTransform& r, Vector2 to, float duration);

private:
    static void Start(Engine& engine, const std::shared_ptr<Tween>& t);
};

}  // namespace lumora::engine
