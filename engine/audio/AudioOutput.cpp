/*
 * Turns an output setting into an open AudioOutput and never returns null. The spec picks a
 * backend, its Open reports a failure through `why`, and an empty result falls back to the null
 * output with that reason in the log.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/WavAudioOutput.h"
#include "engine/log/Console.h"

namespace lumora::engine {

std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& spec, int rate, int channels,
                                             Console& console) {
    std::string why;
    std::unique_ptr<AudioOutput> out;
    if (spec == "device") {
        out = SdlAudioOutput::Open(rate, channels, why);
    } else if (spec.rfind("wav:", 0) == 0) {
        // Dropping four characters leaves the path: "wav:a.wav" opens "a.wav", while a bare "wav:"
        // passes an empty path, which Open rejects.
        out = WavAudioOutput::Open(spec.substr(4), rate, channels, why);
    } else if (spec != "none" && !spec.empty()) {
        why = "unknown audio output '" + spec + "' (device, wav:FILE or none)";
    }
    const std::string format = std::to_string(rate) + " Hz, " + std::to_string(channels) + " ch";
    if (out) {
        console.Log("audio: output " + std::string(out->kind()) + " (" + out->describe() + ", " +
                    format + ")");
        return out;
    }
    out = std::make_unique<NullAudioOutput>();
    if (why.empty())
        console.Log("audio: output null (" + format + ")");
    else
        console.LogWarning("audio: " + why + "; output null (" + format + ")");
    return out;
}

}  // namespace lumora::engine
