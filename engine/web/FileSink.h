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
class FileSink {
public:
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
    // Back to an empty body and no range, for the restarted request.
    bool StartOver(std::string& error);
    // Closes the file. A complete body drops its info; a failed one is kept for a later resume
    // when it can be resumed, removed otherwise.
    bool Close(bool complete, std::string& error);

private:
    void WriteInfo(const WebRequest::Headers& headers);
    bool ReadInfo(std::string& validator) const;

    WebRequest::FileTarget m_target;
    std::string m_infoPath;
    int m_fd = -1;
    uint64_t m_offset = 0;
    std::string m_ifRange;
    bool m_began = false;
    bool m_resumable = false;  // an info file describes what the body holds
};

}  // namespace lumora::engine
