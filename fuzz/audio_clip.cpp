// Any bytes given to the clip decoder (WAV, OGG and whatever libsndfile reads), then the
// decoded clip mixed at an odd pitch, looping and not, so the resampler meets every clip shape.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/log/Console.h"

using namespace lumora::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Debug::console().SetPrintEnabled(false);
        return true;
    }();
    (void)quiet;
    std::string error;
    auto clip = AudioClip::Decode(data, size, "fuzz", error);
    if (!clip) return 0;
    (void)clip->length();
    std::vector<float> out(2 * 512, 0.f);
    for (bool loop : {false, true}) {
        AudioVoice v{0, 3, true};
        const double step = 1.37 * clip->frequency() / 48000.0;
        for (int i = 0; i < 4 && v.active; ++i)
            v.active = MixVoice(v, *clip, 0.5f, step, loop, out.data(), 512);
    }
    return 0;
}
