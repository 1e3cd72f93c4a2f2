/*
 * Renders a clip into stereo by adding to what the buffer already holds. MixVoice uses up the
 * start delay, then copies frames directly when no resampling is needed, or else interpolates
 * between neighbouring clip frames. AdvanceVoice moves the playhead just as far without reading
 * samples. A non-looping voice that runs out is left at the clip's length and reported as false.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>

#include "engine/assets/AudioClip.h"

namespace lumora::engine {

namespace {

// Consumes the voice's start delay; returns the output frames it covered.
int TakeDelay(AudioVoice& v, int frames) {
    if (v.delayFrames <= 0) return 0;
    // With 256 frames asked, a delay of 100 returns 100 and the voice starts inside this block; a
    // delay of 1000 returns 256 and leaves 744.
    int64_t n = v.delayFrames < frames ? v.delayFrames : frames;
    v.delayFrames -= n;
    return static_cast<int>(n);
}

// Same-rate playback: whole frames copied span by span, no interpolation.
bool MixDirect(AudioVoice& v, const AudioClip& clip, float gain, bool loop, float* out,
               int frames) {
    const float* d = clip.data().data();
    const int ch = clip.channels();
    const int64_t len = clip.samples();
    int64_t pos = static_cast<int64_t>(v.position);
    int i = 0;
    while (i < frames) {
        if (pos >= len) {
            if (!loop) {
                v.position = static_cast<double>(len);
                return false;
            }
            pos = 0;
        }
        // Copies up to the clip's end or the block's end, whichever is nearer: at frame 90 of 100
        // with 32 wanted the span is 10, and a looping clip gives the other 22 from its start.
        int64_t span = len - pos;
        if (span > frames - i) span = frames - i;
        const float* src = d + pos * ch;
        float* dst = out + static_cast<ptrdiff_t>(i) * 2;
        if (ch == 1) {
            for (int64_t k = 0; k < span; ++k) {
                float s = src[k] * gain;
                dst[2 * k] += s;
                dst[2 * k + 1] += s;
            }
        } else if (ch == 2) {
            for (int64_t k = 0; k < 2 * span; ++k) dst[k] += src[k] * gain;
        } else {
            for (int64_t k = 0; k < span; ++k) {
                dst[2 * k] += src[k * ch] * gain;
                dst[2 * k + 1] += src[k * ch + 1] * gain;
            }
        }
        pos += span;
        i += static_cast<int>(span);
    }
    // A clip that ends exactly on the block's edge is reported now, not one block later.
    if (pos >= len && !loop) {
        v.position = static_cast<double>(len);
        return false;
    }
    v.position = static_cast<double>(pos);
    return true;
}

}  // namespace

bool MixVoice(AudioVoice& v, const AudioClip& clip, float gain, double step, bool loop, float* out,
              int frames) {
    const int64_t len = clip.samples();
    const int ch = clip.channels();
    // Refuses a clip whose data is shorter than its frame and channel counts imply, since the
    // loops below index by those counts.
    if (len <= 0 || ch <= 0 || clip.data().size() < static_cast<size_t>(len) * ch) return false;
    int skip = TakeDelay(v, frames);
    out += static_cast<ptrdiff_t>(skip) * 2;
    frames -= skip;
    // The delay filled the whole block: nothing was added, but the voice is still playing.
    if (frames <= 0) return true;
    // Both tests matter: at step 1 a playhead on a fraction still needs interpolation.
    if (step == 1.0 && v.position == std::floor(v.position))
        return MixDirect(v, clip, gain, loop, out, frames);

    const float* d = clip.data().data();
    const double dlen = static_cast<double>(len);
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        if (pos >= dlen) {
            if (!loop) {
                v.position = dlen;
                return false;
            }
            // fmod rather than one subtraction, as a large step can pass a short clip several
            // times: 25.5 in a clip of 10 becomes 5.5.
            pos = std::fmod(pos, dlen);
        }
        int64_t a = static_cast<int64_t>(pos);
        int64_t b = a + 1;
        float t = static_cast<float>(pos - static_cast<double>(a));
        // Past the last frame a looping clip reads its first frame, a one-shot silence.
        bool hasB = b < len || loop;
        // Also keeps `fb` inside the data when its value goes unused.
        if (b >= len) b = 0;
        const float* fa = d + a * ch;
        const float* fb = d + b * ch;
        // Linear blend: position 10.25 takes 0.75 of frame 10 and 0.25 of frame 11.
        float l = fa[0] + ((hasB ? fb[0] : 0.f) - fa[0]) * t;
        float r = l;
        if (ch > 1) r = fa[1] + ((hasB ? fb[1] : 0.f) - fa[1]) * t;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
        pos += step;
    }
    if (pos >= dlen && !loop) {
        v.position = dlen;
        return false;
    }
    v.position = loop && pos >= dlen ? std::fmod(pos, dlen) : pos;
    return true;
}

bool AdvanceVoice(AudioVoice& v, const AudioClip& clip, double step, bool loop, int frames) {
    const double len = clip.samples();
    if (len <= 0) return false;
    frames -= TakeDelay(v, frames);
    if (frames <= 0) return true;
    // One multiplication replaces the per-frame loop: step 0.5 over 200 frames moves 100 clip
    // frames.
    double pos = v.position + step * frames;
    if (pos >= len) {
        if (!loop) {
            v.position = len;
            return false;
        }
        pos = std::fmod(pos, len);
    }
    v.position = pos;
    return true;
}

}  // namespace lumora::engine
