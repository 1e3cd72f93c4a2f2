#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/web/WebRequest.h"

namespace lumora::engine {

// The file a download streams into, and the resume bookkeeping beside it. Worker thread only;
// internal to engine/web.
//
// A kept body is continued only when its info file names the same key and a validator of the
// answer that started it; the request then asks for the rest with Range and If-Range, and the
// first answer decides: the promised rest (206 from the kept size) is appended, a whole file
// (200: the server ignored the range, or the file changed) starts the body over, a wrong
// Content-Range or a 416 restarts the request without a range.
//
// The info file is written only once the body is worth continuing: when the transfer is cut, or
// once it passes kInfoAfterBytes (so a killed process can resume a large body too). Written with
// every first answer, its create and unlink cost more than a small file's whole transfer.
//
// The first kHoldBytes of a body are held in memory and reach the file when it closes (or when
// the body grows past them): a small body is written once, by Close, which the worker calls
// after starting what is chained after the request.
class FileSink {
public:
    static constexpr uint64_t kInfoAfterBytes = 256 * 1024;
    static constexpr size_t kHoldBytes = 64 * 1024;

    ~FileSink();

    bool Open(const WebRequest::FileTarget& target, std::string& error);
    // The kept size a resumed request starts from (0: whole) and its If-Range value.
    uint64_t offset() const { return m_offset; }
    const std::string& ifRange() const { return m_ifRange; }

    enum class Verdict { Write, Discard, Restart };
    // Once the final answer's status and headers are known (first body bytes, or its end).
    Verdict Begin(long code, const WebRequest::Headers& headers, std::string& note);
    bool began() const { return m_began; }
    bool Write(const char* data, size_t n);
    // Whether the whole body so far is still held (none of it in the file yet).
    bool holding() const { return m_flushed == 0; }
    // Back to an empty body and no range, for the restarted request.
    bool StartOver(std::string& error);
    // Writes out what is held and closes the file. A complete body drops its info; a failed one
    // is kept for a later resume when it can be resumed, removed otherwise.
    bool Close(bool complete, std::string& error);

private:
    void KeepValidators(const WebRequest::Headers& headers);
    // The target's body check, told the file starts over / shown the kept head.
    void RestartCheck();
    void ShowHead();
    void WriteInfo();
    bool ReadInfo(std::string& validator) const;
    bool WriteOut(const char* data, size_t n);
    bool Flush();

    WebRequest::FileTarget m_target;
    std::string m_infoPath;
    int m_fd = -1;
    uint64_t m_offset = 0;
    std::string m_ifRange;
    bool m_began = false;
    bool m_resumable = false;   // the body can be continued (its validators are known)
    bool m_infoOnDisk = false;  // an info file (this body's, or a stale one) may be there
    uint64_t m_written = 0;     // body bytes of this answer, held ones included
    uint64_t m_flushed = 0;     // of those, the ones written to the file
    std::string m_held;         // the rest
    std::string m_etag, m_lastModified;
};

}  // namespace lumora::engine
