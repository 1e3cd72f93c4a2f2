#include "engine/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>

namespace lumora::engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int rate, int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts, so the mixer's rate and layout hold on every card.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        error = std::string("cannot open the audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->m_device = dev;
    out->m_channels = channels;
    // Half a second of backlog at most: a stalled or manual clock must not build up latency.
    out->m_maxQueuedBytes = static_cast<uint32_t>(rate / 2 * channels * sizeof(float));
    const char* driver = SDL_GetCurrentAudioDriver();
    out->m_driver = driver ? driver : "unknown driver";
    SDL_PauseAudioDevice(dev, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (m_device) {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Write(const float* interleaved, int frames) {
    m_framesWritten += frames;
    if (frames <= 0) return;
    const uint32_t bytes = static_cast<uint32_t>(frames) * m_channels * sizeof(float);
    if (SDL_GetQueuedAudioSize(m_device) + bytes > m_maxQueuedBytes) return;
    if (SDL_QueueAudio(m_device, interleaved, bytes) == 0) m_bytesQueued += bytes;
}

}  // namespace lumora::engine
