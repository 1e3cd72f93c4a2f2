// One frame over 10,000 live components against a plain loop of 10,000 virtual calls, and one
// routine resume against the same virtual call. Each figure is compared with its anchor in the
// same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "Anchor.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

using namespace lumora::engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCount = 10000;

double Seconds(const std::function<void()>& fn) {
    auto t0 = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Best of several runs: the machine is shared, the minimum is the least disturbed.
double Best(int runs, const std::function<void()>& fn) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(fn));
    return best;
}

void Goal(const char* name, double measured, const char* unit, const char* rel, double target) {
    bool ok = rel[0] == '<' ? measured <= target : measured >= target;
    std::printf("goal %s: %.2f %s (target %s %.2f) %s\n", name, measured, unit, rel, target,
                ok ? "ok" : "MISSED");
}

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
        objects.push_back(GameObject::Create("c", &engine));
        counters.push_back(objects.back()->AddComponent<Counter>());
    }
    engine.RunFrames(3);  // Start, and the lists settle
    auto engineFrames = [&] {
        for (int f = 0; f < frames; ++f) engine.Step(1.f / 60.f);
    };

    double anchor = Best(7, anchorFrame) / frames;
    double frame = Best(7, engineFrames) / frames;
    double anchorNs = anchor * 1e9 / kCount, frameNs = frame * 1e9 / kCount;
    std::printf("virtual call: %.2f ns; engine frame: %.2f ns per component (%.1f us per frame)\n",
                anchorNs, frameNs, frame * 1e6);
    Goal("frame_overhead", frameNs / anchorNs, "x", "<=", 3.0);

    // Routine resumes: 10,000 routines waiting for the next frame, on components without an Update.
    Engine re;
    re.console().SetPrintEnabled(false);
    long resumed = 0;
    std::vector<std::shared_ptr<GameObject>> hosts;
    for (int i = 0; i < kCount; ++i) {
        hosts.push_back(GameObject::Create("r", &re));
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
    double empty = Best(7, idleFrames) / frames;
    double withRoutines = Best(7, routineFrames) / frames;
    double resumeNs = std::max(0.0, withRoutines - empty) * 1e9 / kCount;
    std::printf("routine resume: %.2f ns (empty frame %.2f us)\n", resumeNs, empty * 1e6);
    Goal("routine_resume", resumeNs / anchorNs, "x virtual call", "<=", 20.0);

    long sum = 0;
    for (auto& c : counters) sum += c->n;
    for (auto& p : own) sum += p->count();
    std::printf("(checksum %ld %ld)\n", sum, resumed);
    return 0;
}
