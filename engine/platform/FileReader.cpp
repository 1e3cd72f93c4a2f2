/*
 * Reads a whole file through POSIX calls and turns every failure into a status and a message. Both
 * public overloads share one template, which opens the path, checks that it is a regular file,
 * reads the reported size and then goes on to the real end.
 */
#include "engine/platform/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace lumora::engine {
namespace {

// Closes the descriptor on every way out of ReadInto, including exceptions; a failed open leaves
// -1, which is skipped.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string Cause(int err, const std::string& path) {
    return std::string(std::strerror(err)) + ": " + path;
}

// Must be called straight after the failing read, while errno still belongs to it. Assigning a
// fresh buffer discards the partly read content.
template <class Buffer>
FileReader::Status Failed(const std::string& path, Buffer& out, std::string& error) {
    error = Cause(errno, path);
    out = Buffer();
    return FileReader::Status::Unreadable;
}

template <class Buffer>
FileReader::Status ReadInto(const std::string& path, Buffer& out, std::string& error) {
    out.clear();
    // Non-blocking so that a named pipe without a writer is refused instead of waiting forever;
    // regular files ignore the flag.
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        // Saved first because building the message may change errno, and the status below still
        // depends on it.
        const int err = errno;
        error = Cause(err, path);
        return err == ENOENT || err == ENOTDIR ? FileReader::Status::Missing
                                               : FileReader::Status::Unreadable;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = Cause(errno, path);
        return FileReader::Status::Unreadable;
    }
    // A folder can be opened read-only without an error, so it has to be refused here.
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file: " + path;
        return FileReader::Status::Unreadable;
    }
    // Growing the buffer can throw for lack of memory; the catch below turns that into Unreadable.
    try {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(f.fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Failed(path, out, error);
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        // Drops the unread tail if the file shrank: 100 bytes reported but 60 read leaves 60, not
        // 40 trailing zeros.
        out.resize(done);
        // The size is a hint only: a file that grew meanwhile (or reports none) is read to its end.
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(f.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Failed(path, out, error);
            if (n == 0) break;
            out.insert(out.end(), chunk, chunk + n);
        }
    } catch (const std::exception& e) {
        error = std::string(e.what()) + ": " + path;
        out = Buffer();
        return FileReader::Status::Unreadable;
    }
    return FileReader::Status::Ok;
}

}  // namespace

FileReader::Status FileReader::Read(const std::string& path, std::vector<uint8_t>& out,
                                    std::string& error) {
    return ReadInto(path, out, error);
}

FileReader::Status FileReader::Read(const std::string& path, std::string& out, std::string& error) {
    return ReadInto(path, out, error);
}

}  // namespace lumora::engine
