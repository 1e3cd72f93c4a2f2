// One frame over 10,000 live components against a plain loop of 10,000 virtual calls, and one
// routine resume against the same virtual call. Each figure is compared with its anchor in the
// same run.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Anchor.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/Bench.h"

using namespace lumora::engine;

namespace {

constexpr int kCount = 10000;

class Counter : public MonoBehaviour {
public:
    long n = 0;
    void Update() override { ++n; }
};

Routine Loop(long* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

}  // namespace

int main() {
    const int frames = 200;

    // Anchor: heap objects reached through a vector of base pointers, as the engine's list is.
    std::vector<std::unique_ptr<Plain>> own;
    std::vector<Plain*> plain;
    for (int i = 0; i < kCount; ++i) {
        own.push_back(MakePlain());
        plain.push_back(own.back().get());
    }
    auto anchorFrame = [&] {
        for (int f = 0; f < frames; ++f)
            for (Plain* p : plain) p->Update();
    };

    Engine engine;
    engine.console().SetPrintEnabled(false);
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<std::shared_ptr<Counter>> counters;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(GameObject::Create("c", engine));
        counters.push_back(objects.back()->AddComponent<Counter>());
    }
    engine.RunFrames(3);  // Start, and the lists settle
    auto engineFrames = [&] {
        for (int f = 0; f < frames; ++f) engine.Step(1.f / 60.f);
    };

    double anchor = bench::Best(7, anchorFrame) / frames;
    double frame = bench::Best(7, engineFrames) / frames;
    double anchorNs = anchor * 1e9 / kCount, frameNs = frame * 1e9 / kCount;
    std::printf("virtual call: %.2f ns; engine frame: %.2f ns per component (%.1f us per frame)\n",
                anchorNs, frameNs, frame * 1e6);
    bench::Goal("frame_overhead", frameNs / anchorNs, "x", bench::Rel::AtMost, 1.5);

    // Routine resumes: 10,000 routines waiting for the next frame, on components without an Update.
    Engine re;
    re.console().SetPrintEnabled(false);
    long resumed = 0;
    std::vector<std::shared_ptr<GameObject>> hosts;
    for (int i = 0; i < kCount; ++i) {
        hosts.push_back(GameObject::Create("r", re));
        hosts.back()->AddComponent<MonoBehaviour>()->StartCoroutine(Loop(&resumed));
    }
    re.RunFrames(3);
    Engine idle;  // the same frame with nothing in it, to take the frame's fixed cost out
    auto idleFrames = [&] {
        for (int f = 0; f < frames; ++f) idle.Step(1.f / 60.f);
    };
    auto routineFrames = [&] {
        for (int f = 0; f < frames; ++f) re.Step(1.f / 60.f);
    };
    double empty = bench::Best(7, idleFrames) / frames;
    double withRoutines = bench::Best(7, routineFrames) / frames;
    double resumeNs = std::max(0.0, withRoutines - empty) * 1e9 / kCount;
    std::printf("routine resume: %.2f ns (empty frame %.2f us)\n", resumeNs, empty * 1e6);
    bench::Goal("routine_resume_vs_virtual_call", resumeNs / anchorNs, "x", bench::Rel::AtMost,
                5.0);

    long sum = 0;
    for (auto& c : counters) sum += c->n;
    for (auto& p : own) sum += p->count();
    std::printf("(checksum %ld %ld)\n", sum, resumed);
    return 0;
}
