/*
 * Decodes audio held in memory into interleaved floats and encodes such floats back to bytes, both
 * through libsndfile. The library never sees a file: the Vio callbacks serve its reads, writes and
 * seeks from a MemoryFile. Decode checks the header's shape, allocates the clip from it and reads
 * the frames straight into the clip's buffer. The sample count times the channels must match the
 * buffer's size, because GetData and SetData check their ranges against the buffer alone.
 */
#include "engine/assets/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/AssetLog.h"

namespace lumora::engine {

namespace {
// libsndfile's virtual I/O over a memory buffer: read from `in`, or append to `out`.
struct MemoryFile {
    const uint8_t* in = nullptr;
    std::vector<uint8_t>* out = nullptr;
    // When reading, the length of the input; when writing, the furthest position written so far.
    sf_count_t size = 0;
    sf_count_t pos = 0;
};

sf_count_t VioLength(void* u) {
    return static_cast<MemoryFile*>(u)->size;
}
// A target before the start is refused and leaves the position alone. One past the end is allowed:
// a read there returns 0, and a write fills the gap with zeros.
sf_count_t VioSeek(sf_count_t offset, int whence, void* u) {
    auto* m = static_cast<MemoryFile*>(u);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    sf_count_t p = base + offset;
    if (p < 0) return -1;
    m->pos = p;
    return p;
}
// Returns fewer bytes than asked for near the end: with size 100 and position 90, a request for 20
// gives 10.
sf_count_t VioRead(void* ptr, sf_count_t count, void* u) {
    auto* m = static_cast<MemoryFile*>(u);
    if (!m->in || m->pos >= m->size || count <= 0) return 0;
    sf_count_t n = std::min(count, m->size - m->pos);
    std::memcpy(ptr, m->in + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
// Grows the buffer only when the write passes its end, so a write after seeking back overwrites in
// place. With 100 bytes written, 4 bytes at position 4 replace bytes 4 to 7 and the size stays
// 100.
sf_count_t VioWrite(const void* ptr, sf_count_t count, void* u) {
    auto* m = static_cast<MemoryFile*>(u);
    if (!m->out || count <= 0) return 0;
    size_t end = static_cast<size_t>(m->pos + count);
    if (m->out->size() < end) m->out->resize(end);
    std::memcpy(m->out->data() + m->pos, ptr, static_cast<size_t>(count));
    m->pos += count;
    m->size = std::max<sf_count_t>(m->size, m->pos);
    return count;
}
sf_count_t VioTell(void* u) {
    return static_cast<MemoryFile*>(u)->pos;
}

// The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO g_vio = {VioLength, VioSeek, VioRead, VioWrite, VioTell};

std::vector<uint8_t> Encode(const std::vector<float>& values, int channels, int frequency,
                            int format) {
    // The channel test comes first because the remainder would otherwise divide by zero. Values
    // must form whole frames: 5 values in 2 channels give an empty result.
    if (channels <= 0 || frequency <= 0 || values.size() % static_cast<size_t>(channels) != 0)
        return {};
    std::vector<uint8_t> bytes;
    MemoryFile mem;
    mem.out = &bytes;
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = frequency;
    info.format = format;
    SNDFILE* f = sf_open_virtual(&g_vio, SFM_WRITE, &info, &mem);
    if (!f) return {};
    sf_count_t frames = static_cast<sf_count_t>(values.size() / channels);
    sf_count_t written = sf_writef_float(f, values.data(), frames);
    // Closing can still write through the callbacks, so the bytes are complete only after this,
    // and the buffer and MemoryFile must live until then.
    sf_close(f);
    if (written != frames) return {};
    return bytes;
}
}  // namespace

// Does no checks of its own: a negative count would turn into a huge size_t. Create and Decode
// test the numbers before they get here.
AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : Object(std::move(name)),
      m_channels(channels),
      m_frequency(frequency),
      m_samples(samples),
      m_data(static_cast<size_t>(samples) * channels, 0.f) {}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int samples, int channels,
                                             int frequency) {
    // Widened to 64 bits before multiplying, so the product cannot overflow an int. In stereo,
    // 28,800,000 frames are the most that pass.
    if (samples < 0 || channels <= 0 || frequency <= 0 ||
        static_cast<int64_t>(samples) * channels > kMaxValues) {
        AssetLogError("AudioClip.Create '" + name + "': bad length, channels or frequency");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(name, samples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Decode(const uint8_t* data, size_t size,
                                             const std::string& name) {
    std::string error;
    auto clip = Decode(data, size, name, error);
    if (!clip) AssetLogError("AudioClip '" + name + "': " + error);
    return clip;
}

// Reports failure only through the error text and logs nothing; the overload without that
// parameter adds the logging.
std::shared_ptr<AudioClip> AudioClip::Decode(const uint8_t* data, size_t size,
                                             const std::string& name, std::string& error) {
    if (!data || size == 0) {
        error = "no audio data";
        return nullptr;
    }
    MemoryFile mem;
    mem.in = data;
    mem.size = static_cast<sf_count_t>(size);
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&g_vio, SFM_READ, &info, &mem);
    if (!f) {
        error = std::string("audio does not decode (") + sf_strerror(nullptr) + ")";
        return nullptr;
    }
    if (info.channels <= 0 || info.channels > 16 || info.samplerate <= 0 ||
        info.samplerate > 384000 || info.frames < 0 || info.frames * info.channels > kMaxValues) {
        error = "audio has an unsupported shape (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.samplerate) + " Hz, " + std::to_string(info.frames) +
                " frames)";
        sf_close(f);
        return nullptr;
    }
    // Uses new because the constructor is private and out of reach for make_shared.
    std::shared_ptr<AudioClip> clip(
        new AudioClip(name, static_cast<int>(info.frames), info.channels, info.samplerate));
    sf_count_t got = sf_readf_float(f, clip->m_data.data(), info.frames);
    // Read before sf_close, which frees the handle. A header that announces no frames is no error
    // and gives an empty clip.
    int err = sf_error(f);
    sf_close(f);
    if (err != SF_ERR_NO_ERROR || (got <= 0 && info.frames > 0)) {
        error = "audio stream is damaged";
        return nullptr;
    }
    // A stream shorter than its header says keeps the frames that did decode.
    if (got < info.frames) {
        // Both shrink together to stay in step: 600 stereo frames decoded out of 1000 leave 600
        // samples and 1200 values.
        clip->m_samples = static_cast<int>(got);
        clip->m_data.resize(static_cast<size_t>(got) * info.channels);
    }
    return clip;
}

// The offset counts frames but count is in values: in stereo, offset 10 starts at value 20. A
// negative offset is rejected before the wrapped start is used.
bool AudioClip::GetData(float* out, size_t count, int offsetSamples) const {
    size_t start = static_cast<size_t>(offsetSamples) * m_channels;
    if (offsetSamples < 0 || start + count > m_data.size()) return false;
    std::memcpy(out, m_data.data() + start, count * sizeof(float));
    return true;
}

// Uses the same units as GetData and never lengthens the clip; a range it refuses leaves the data
// unchanged.
bool AudioClip::SetData(const float* in, size_t count, int offsetSamples) {
    size_t start = static_cast<size_t>(offsetSamples) * m_channels;
    if (offsetSamples < 0 || start + count > m_data.size()) return false;
    std::memcpy(m_data.data() + start, in, count * sizeof(float));
    return true;
}

std::vector<uint8_t> AudioClip::EncodeWav(const std::vector<float>& interleaved, int channels,
                                          int frequency) {
    return Encode(interleaved, channels, frequency, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::vector<uint8_t> AudioClip::EncodeOgg(const std::vector<float>& interleaved, int channels,
                                          int frequency) {
    return Encode(interleaved, channels, frequency, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

}  // namespace lumora::engine
