// 10,000 running float tweens advanced one frame at a time, against a plain loop that moves
// 10,000 floats by the same ease; and the allocations a tween frame makes (none is the goal).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/Bench.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace lumora::engine;

namespace {
constexpr int kCount = 10000;
constexpr float kDt = 1.f / 60;
constexpr float kDuration = 1e6f;  // they keep running for the whole measurement
}  // namespace

int main() {
    const int frames = 200;
    Engine engine;
    engine.console().SetPrintEnabled(false);
    std::vector<float> values(kCount, 0.f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To<float>(
            engine, nullptr, [v] { return *v; }, [v](const float& x) { *v = x; },
            static_cast<float>(i), kDuration)
            ->SetEase(Ease::OutQuad);
    }
    TweenManager& tweens = engine.tweens();
    tweens.Update(kDt, kDt);  // every tween reads its start value

    // The anchor: the same floats moved by the same ease, elapsed time kept per value.
    std::vector<float> plain(kCount, 0.f), from(kCount, 0.f), to(kCount), elapsed(kCount, 0.f);
    for (int i = 0; i < kCount; ++i) to[static_cast<size_t>(i)] = static_cast<float>(i);
    auto plainFrames = [&] {
        for (int f = 0; f < frames; ++f)
            for (size_t i = 0; i < kCount; ++i) {
                elapsed[i] += kDt;
                const float k = Evaluate(Ease::OutQuad, elapsed[i] / kDuration);
                plain[i] = from[i] + (to[i] - from[i]) * k;
            }
        bench::Keep(plain[777]);
    };
    auto tweenFrames = [&] {
        for (int f = 0; f < frames; ++f) tweens.Update(kDt, kDt);
        bench::Keep(values[777]);
    };

    auto [tTween, tPlain] = bench::Pair(7, tweenFrames, plainFrames);
    std::printf("tweens: %.1f us per frame for %d; plain loop %.1f us (%d running)\n",
                tTween / frames * 1e6, kCount, tPlain / frames * 1e6, tweens.Count());
    bench::Goal("tweens_10k_vs_plain_loop", tTween / tPlain, "x", bench::Rel::AtMost, 3.0);

    const long before = g_allocations.load();
    for (int f = 0; f < frames; ++f) tweens.Update(kDt, kDt);
    const double perFrame = static_cast<double>(g_allocations.load() - before) / frames;
    bench::Goal("tween_frame_allocations", perFrame, "allocations", bench::Rel::AtMost, 0);
    return 0;
}
