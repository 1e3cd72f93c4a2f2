#pragma once

#include <cstdint>

namespace lumora::engine {

class AudioClip;

// One playing copy of a clip: the playhead (in clip frames, fractional when resampling) and
// the output frames still to wait before it starts.
struct AudioVoice {
    double position = 0;
    int64_t delayFrames = 0;
    bool active = false;
};

// Adds `frames` stereo output frames of the voice, scaled by `gain`, into `out` and advances
// it by `step` clip frames per output frame (pitch times clip rate over output rate), wrapping
// when `loop`. Mono clips feed both sides; of wider clips the first two channels are heard.
// Returns false once a non-looping voice has run past the clip's end.
bool MixVoice(AudioVoice& v, const AudioClip& clip, float gain, double step, bool loop, float* out,
              int frames);
// The same without producing sound (muted sources keep their place).
bool AdvanceVoice(AudioVoice& v, const AudioClip& clip, double step, bool loop, int frames);

}  // namespace lumora::engine
