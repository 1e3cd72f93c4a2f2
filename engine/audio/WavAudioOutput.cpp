/*
 * Writes the mixed float frames to a WAV file through libsndfile: Open creates the file, Write
 * appends and syncs each block, and the destructor closes it. After a failed write the object
 * stays usable but only counts frames.
 */
#include "engine/audio/WavAudioOutput.h"

#include <sndfile.h>

#include "engine/core/CoreLog.h"

namespace lumora::engine {

std::unique_ptr<WavAudioOutput> WavAudioOutput::Open(const std::string& path, int rate,
                                                     int channels, std::string& error) {
    if (path.empty()) {
        error = "no WAV file named";
        return nullptr;
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        // With no handle to ask, a null argument fetches the error of the failed open.
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    sf_command(f, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    std::unique_ptr<WavAudioOutput> out(new WavAudioOutput());
    out->m_file = f;
    out->m_path = path;
    return out;
}

WavAudioOutput::~WavAudioOutput() {
    if (m_file) sf_close(m_file);
}

void WavAudioOutput::Write(const float* interleaved, int frames) {
    // Counted before the checks, so framesWritten() follows the mixer even once the file has
    // failed.
    m_framesWritten += frames;
    if (!m_file || m_failed || frames <= 0) return;
    // The return value counts frames, not samples, so a short write shows up as a mismatch.
    if (sf_writef_float(m_file, interleaved, frames) != frames) {
        // A full disk mid-run: say so once and keep the clock going without the file.
        m_failed = true;
        CoreLog(CoreLogLevel::Error, "audio: writing " + m_path +
                                         " failed: " + sf_strerror(m_file) +
                                         "; the rest of the run is not captured");
        return;
    }
    sf_write_sync(m_file);
}

}  // namespace lumora::engine
