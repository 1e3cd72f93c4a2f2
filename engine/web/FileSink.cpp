/*
 * Streams an answer's body into a file and decides what stays on disk afterwards. Open looks for a
 * body to continue, Begin compares the answer with it, Write takes the bytes, and Close settles
 * which files remain. Begin must come before the first Write, because it positions the file and
 * learns the validators. On a Restart verdict, StartOver returns the sink to an empty body on the
 * same descriptor. The kept size, the bytes of this answer and the bytes already written out are
 * counted separately, and the later choices rest on these counts.
 */
#include "engine/web/FileSink.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace lumora::engine {

namespace {

// The info file's first line must equal this exactly; otherwise the file is ignored and the body
// starts over.
constexpr std::string_view kInfoMagic = "lumora-resume 1";

// Returns a view into the given headers, so it must not outlive them. A missing header and an
// empty one look the same.
std::string_view Header(const WebRequest::Headers& headers, std::string_view name) {
    for (auto& [k, v] : headers)
        if (k.size() == name.size() && strncasecmp(k.data(), name.data(), name.size()) == 0)
            return v;
    return {};
}

// "bytes FIRST-LAST/TOTAL" (TOTAL may be "*"): the first byte, or false.
bool RangeStart(std::string_view v, uint64_t& first) {
    if (!v.starts_with("bytes ")) return false;
    v.remove_prefix(6);
    const size_t dash = v.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 18) return false;
    first = 0;
    for (char c : v.substr(0, dash)) {
        if (c < '0' || c > '9') return false;
        first = first * 10 + static_cast<uint64_t>(c - '0');
    }
    return v.find('/', dash) != std::string_view::npos;
}

// Reads errno, so call it before anything else can change it.
std::string Errno(const std::string& path) {
    return std::string(std::strerror(errno)) + ": " + path;
}

}  // namespace

// Only releases the descriptor. Held bytes are written, and leftover files removed, by Close
// alone.
FileSink::~FileSink() {
    if (m_fd >= 0) ::close(m_fd);
}

// Succeeds only for this key and a usable validator. A strong ETag ends the search, while a
// Last-Modified is remembered in case none follows.
bool FileSink::ReadInfo(std::string& validator) const {
    std::ifstream in(m_infoPath);
    std::string magic, key;
    if (!std::getline(in, magic) || magic != kInfoMagic) return false;
    if (!std::getline(in, key) || key != "key " + m_target.key) return false;
    std::string line;
    while (std::getline(in, line)) {
        // A strong ETag first; a weak one cannot guard a range, Last-Modified can.
        if (line.starts_with("etag ") && !line.starts_with("etag W/")) {
            validator = line.substr(5);
            return !validator.empty();
        }
        if (line.starts_with("last-modified ")) validator = line.substr(14);
    }
    return !validator.empty();
}

void FileSink::KeepValidators(const WebRequest::Headers& headers) {
    m_etag = Header(headers, "ETag");
    m_lastModified = Header(headers, "Last-Modified");
    m_resumable = m_target.resume && (!m_etag.empty() || !m_lastModified.empty());
    if (!m_resumable && m_infoOnDisk) {
        ::unlink(m_infoPath.c_str());
        m_infoOnDisk = false;
    }
}

void FileSink::WriteInfo() {
    // Set before writing, so that even a partly written info file counts as present.
    m_infoOnDisk = true;
    std::ofstream out(m_infoPath, std::ios::trunc);
    out << kInfoMagic << "\nkey " << m_target.key << "\n";
    if (!m_etag.empty()) out << "etag " << m_etag << "\n";
    if (!m_lastModified.empty()) out << "last-modified " << m_lastModified << "\n";
    out.flush();
    // An incomplete info file must not guide a resume. It is removed, and clearing m_resumable
    // makes Close remove the body too if the transfer fails.
    if (!out) {
        m_resumable = false;
        ::unlink(m_infoPath.c_str());
        m_infoOnDisk = false;
    }
}

void FileSink::RestartCheck() {
    if (m_target.bodyCheck) m_target.bodyCheck->Restart();
}

// Feeds the kept bytes to the body check. pread leaves the file position alone, so the seek Begin
// has just made still holds for the bytes to append.
void FileSink::ShowHead() {
    if (!m_target.bodyCheck) return;
    m_target.bodyCheck->Restart();
    // A head that cannot be read back is shown short, which fails the check: never a pass.
    char buffer[64 * 1024];
    for (uint64_t at = 0; at < m_offset;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, m_offset - at));
        const ssize_t n = ::pread(m_fd, buffer, want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        m_target.bodyCheck->Add(buffer, static_cast<size_t>(n));
        at += static_cast<uint64_t>(n);
    }
}

bool FileSink::Open(const WebRequest::FileTarget& target, std::string& error) {
    m_target = target;
    m_infoPath = WebRequest::ResumeInfoPath(target.path);
    struct stat st {};
    std::string validator;
    // Without a kept body there is nothing an info file could describe: none is looked for.
    const bool kept = ::stat(target.path.c_str(), &st) == 0;
    m_infoOnDisk = kept;
    if (target.resume && kept && S_ISREG(st.st_mode) && st.st_size > 0 && ReadInfo(validator)) {
        // A kept body of 1000 bytes covers 0 to 999, so the rest starts at 1000. A nonzero offset
        // also makes the open below keep the contents instead of truncating them.
        m_offset = static_cast<uint64_t>(st.st_size);
        m_ifRange = validator;
        m_resumable = true;
    }
    // A kept head is read back for the body check when the answer continues it.
    m_fd = ::open(target.path.c_str(),
                  (m_offset ? O_RDWR : O_WRONLY | O_TRUNC) | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        error = Errno(target.path);
        return false;
    }
    if (m_offset == 0 && m_infoOnDisk) {
        ::unlink(m_infoPath.c_str());
        m_infoOnDisk = false;
    }
    RestartCheck();
    return true;
}

FileSink::Verdict FileSink::Begin(long code, const WebRequest::Headers& headers,
                                  std::string& note) {
    m_began = true;
    if (code == 206) {
        const std::string_view range = Header(headers, "Content-Range");
        uint64_t first = 0;
        // The rest must start exactly at the kept size. With 1000 bytes kept, an answer from byte
        // 900 would put 100 bytes in twice.
        if (m_offset == 0 || !RangeStart(range, first) || first != m_offset) {
            note = "bad Content-Range \"" + std::string(range) + "\" for a resume from " +
                   std::to_string(m_offset) + ": downloading the whole file";
            return Verdict::Restart;
        }
        // The file was opened at position 0 without append mode; without this seek the rest would
        // overwrite the head.
        if (::lseek(m_fd, static_cast<off_t>(m_offset), SEEK_SET) < 0) return Verdict::Restart;
        ShowHead();
        // The kept info describes the rest as well; it stays as it is.
        note = "resumed from byte " + std::to_string(m_offset);
        return Verdict::Write;
    }
    // Happens, for example, when the kept body is already as long as the server's file, leaving no
    // byte at that offset.
    if (code == 416 && m_offset > 0) {
        note = "range from " + std::to_string(m_offset) +
               " not satisfiable: downloading the whole file";
        return Verdict::Restart;
    }
    if (code < 200 || code > 299) return Verdict::Discard;  // an error page: the kept body stays
    if (m_offset > 0) {
        note = "the server sent the whole file instead of the rest from byte " +
               std::to_string(m_offset);
        // The file was opened without truncation, so the old bytes go here; a shorter new body
        // would otherwise keep the old tail.
        m_offset = 0;
        RestartCheck();
        if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) < 0) return Verdict::Restart;
    }
    KeepValidators(headers);
    // A kept info is for the body just dropped: the new one is written when it is needed.
    if (m_infoOnDisk) {
        ::unlink(m_infoPath.c_str());
        m_infoOnDisk = false;
    }
    return Verdict::Write;
}

// A write may take fewer bytes than asked: of 100, if 60 go out, the loop continues with the other
// 40. Bytes written before a failure stay counted in m_flushed.
bool FileSink::WriteOut(const char* data, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(m_fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
        m_flushed += static_cast<uint64_t>(w);
    }
    return true;
}

bool FileSink::Flush() {
    if (m_held.empty()) return true;
    const bool ok = WriteOut(m_held.data(), m_held.size());
    // Dropped even after a failure, so a later Flush cannot write again what has partly gone out.
    m_held.clear();
    return ok;
}

bool FileSink::Write(const char* data, size_t n) {
    if (m_target.bodyCheck) m_target.bodyCheck->Add(data, n);
    m_written += n;
    // Holding ends for good with the first bytes written out. With 60 KiB held, a chunk of 8 KiB
    // passes the limit: the held part goes first, to keep the order, then the chunk directly.
    if (m_flushed == 0 && m_held.size() + n <= kHoldBytes) {
        if (m_held.capacity() == 0) m_held.reserve(kHoldBytes);
        m_held.append(data, n);
        return true;
    }
    if (!Flush() || !WriteOut(data, n)) return false;
    // Comes after the body bytes are written, so the info never precedes what it describes. A
    // continued body already has its info.
    if (m_resumable && !m_infoOnDisk && m_offset == 0 && m_written >= kInfoAfterBytes) WriteInfo();
    return true;
}

bool FileSink::StartOver(std::string& error) {
    m_offset = 0;
    m_ifRange.clear();
    m_began = false;
    m_resumable = false;
    m_written = 0;
    m_flushed = 0;
    m_held.clear();
    RestartCheck();
    // The info goes before the body is emptied, so that a process killed in between leaves none
    // behind for a changed body.
    if (m_infoOnDisk) ::unlink(m_infoPath.c_str());
    m_infoOnDisk = false;
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) < 0) {
        error = Errno(m_target.path);
        return false;
    }
    return true;
}

bool FileSink::Close(bool complete, std::string& error) {
    bool ok = true;
    // A failed transfer is flushed too, since its held bytes are part of what a later request
    // continues.
    if (m_fd >= 0 && !Flush()) {
        error = Errno(m_target.path);
        ok = false;
    }
    // close can report a write error of its own. An earlier error is kept, but the descriptor is
    // closed either way.
    if (m_fd >= 0 && ::close(m_fd) != 0 && ok) {
        error = Errno(m_target.path);
        ok = false;
    }
    m_fd = -1;
    // A cut body that can be continued gets its info now, unless it has one already.
    if (!(complete && ok) && m_resumable && m_target.resume && !m_infoOnDisk &&
        m_offset + m_written > 0)
        WriteInfo();
    // A failed resumable body matches neither branch and stays with its info. That also covers an
    // error page answering a resume: the earlier body survives.
    if (complete && ok) {
        if (m_infoOnDisk) ::unlink(m_infoPath.c_str());
    } else if (!m_resumable || !m_target.resume) {
        ::unlink(m_target.path.c_str());
        ::unlink(m_infoPath.c_str());
    }
    return ok;
}

}  // namespace lumora::engine
