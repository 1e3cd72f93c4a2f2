// 1,000 animated objects with three curves each, frames through the engine (Animator update,
// sampling, the transform writes), against sampling the same curves in a plain loop. The goal
// runs position curves; a rotation curve (an Euler-to-quaternion conversion per object and
// frame on top) is measured for information.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "support/Bench.h"

using namespace lumora::engine;

namespace {

double Run(const char* const props[3]) {
    constexpr int kObjects = 1000, kFrames = 200;
    auto clip = std::make_shared<AnimationClip>();
    clip->setName("swim");
    clip->wrapMode = WrapMode::Loop;
    for (int c = 0; c < 3; ++c) {
        std::vector<Keyframe> keys;
        for (int k = 0; k <= 8; ++k)
            keys.push_back({k * 0.25f, static_cast<float>((k * (c + 3)) % 5), 0.5f, -0.5f});
        clip->SetCurve("", "Transform", props[c], AnimationCurve(std::move(keys)));
    }
    clip->FitLength();
    auto ac = std::make_shared<AnimatorController>();
    ac->AddState({"Swim", clip});

    Engine engine;
    engine.console().SetPrintEnabled(false);
    std::vector<std::shared_ptr<GameObject>> fish;
    for (int i = 0; i < kObjects; ++i) {
        auto go = GameObject::Create("fish", engine);
        auto a = go->AddComponent<Animator>();
        a->setRuntimeAnimatorController(ac);
        a->Advance(static_cast<float>(i) * 0.001f);  // spread over the clip
        fish.push_back(go);
    }
    const float dt = 1.f / 60;
    engine.RunFrames(3, dt);
    auto viaEngine = [&] { engine.RunFrames(kFrames, dt); };

    std::vector<float> clock(kObjects);
    for (int i = 0; i < kObjects; ++i) clock[i] = static_cast<float>(i) * 0.001f;
    const auto& curves = clip->curves();
    float sink = 0;
    auto plain = [&] {
        for (int f = 0; f < kFrames; ++f)
            for (int i = 0; i < kObjects; ++i) {
                clock[i] += dt;
                const float t = std::fmod(clock[i], clip->length());
                for (const ClipCurve& c : curves) sink += c.curve.Evaluate(t);
            }
        bench::Keep(sink);
    };
    auto [te, tp] = bench::Pair(5, viaEngine, plain);
    std::printf("animator: %d objects x (%s, %s, %s), %d frames: engine %.2f ms, plain %.2f ms\n",
                kObjects, props[0], props[1], props[2], kFrames, te * 1e3, tp * 1e3);
    return te / tp;
}

}  // namespace

int main() {
    const char* position[] = {"localPosition.x", "localPosition.y", "localPosition.z"};
    const char* turning[] = {"localPosition.x", "localPosition.y", "localEulerAngles.z"};
    bench::Goal("animator.objects_vs_plain_sampling", Run(position), "x", bench::Rel::AtMost, 2);
    std::printf("with a rotation curve: %.2f x the plain loop\n", Run(turning));
    return 0;
}
