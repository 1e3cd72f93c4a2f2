/*
 * Writes files through a temporary sibling and a rename, and wraps a few file system calls so that
 * their failures come back as return values.
 */
#include "hotupdate/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace lumora {
namespace fs = std::filesystem;

bool SafeFile::Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    // The temporary file sits in the target's folder, so the rename stays on one file system and
    // replaces the old file in one step.
    const std::string tmp = TempName(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string(std::strerror(errno)) + ": " + path;
        return false;
    }
    size_t done = 0;
    // One write may take only part of the data: of 10 bytes with 4 written, the next round asks
    // for 6. Empty input skips the loop and gives an empty file.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The cause is read before close and unlink, which may overwrite errno.
            error = std::string(std::strerror(errno)) + ": " + path;
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // close can still report a write error, so it is checked before the old file is replaced.
    if (::close(fd) != 0) {
        error = std::string(std::strerror(errno)) + ": " + path;
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::string(std::strerror(errno)) + ": " + path;
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool SafeFile::Write(const std::string& path, std::span<const uint8_t> bytes) {
    std::string ignored;
    return Write(path, bytes, ignored);
}

// False also means the folder was already there, so the result does not tell failure from nothing
// to do.
bool SafeFile::CreateFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return false;
    return fs::create_directories(folder, ec);
}

std::string SafeFile::FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool SafeFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// False when there was nothing to delete, too.
bool SafeFile::Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool SafeFile::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::string(std::strerror(errno)) + ": " + to;
    return false;
}

}  // namespace lumora
