/*
 * Reads, writes, renames and deletes files while keeping a per-folder index of their MD5s in step.
 * Each change touches the file first and the index second, so an entry is recorded only after the
 * file operation succeeded and is dropped when it failed. Turning the index off affects lookups
 * and the start of batches, while changes are still recorded.
 */
#include "hotupdate/ContentStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "content/Md5.h"
#include "core/Util.h"
#include "hotupdate/SafeFile.h"

namespace lumora {
std::string ContentStore::HashFile(const std::string& path, bool& exists) {
    try {
        exists = true;
        return Util::md5file(path);
    } catch (const Md5FileError&) {
        struct stat st {};
        // errno is read only when stat fails. A file that is there but unreadable gives exists =
        // true and "", while ENOENT gives false and "".
        exists = ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
        return {};
    }
}

VerifiedIndex& ContentStore::index() {
    const std::string root = m_dataFolder();
    if (!m_index || m_index->root() != root) {
        // The old index is destroyed before the new one opens, so a reference obtained earlier is
        // invalid once the data folder changes.
        m_index.reset();
        SafeFile::CreateFolder(root);
        m_index = std::make_unique<VerifiedIndex>(root);
    }
    return *m_index;
}

std::string ContentStore::Md5(const std::string& path, bool& exists) {
    if (!m_useIndex) return HashFile(path, exists);
    return index().Md5(path, exists);
}

void ContentStore::Missing(const std::string& path) {
    if (m_useIndex) index().Forget(path);
}

void ContentStore::BeginBatch() {
    if (m_useIndex) index().BeginBatch();
}

void ContentStore::EndBatch() {
    // Tests the index rather than the switch, so a batch begun before the index was turned off
    // still ends, and no index is opened just for this.
    if (m_index) m_index->EndBatch();
}

bool ContentStore::Write(const std::string& path, std::span<const uint8_t> bytes,
                         const std::string& md5, std::string& error) {
    // Fetched before writing because index() also creates the data folder when it opens.
    VerifiedIndex& idx = index();
    if (!SafeFile::Write(path, bytes, error)) {
        idx.Forget(path);
        return false;
    }
    idx.Record(path, md5);
    return true;
}

bool ContentStore::Write(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
    return Write(path, bytes, Md5Hex(bytes), error);
}

bool ContentStore::Adopt(const std::string& from, const std::string& path, const std::string& md5,
                         std::string& error) {
    VerifiedIndex& idx = index();
    if (std::rename(from.c_str(), path.c_str()) != 0) {
        // The error text is built before Forget runs, as later calls could overwrite errno. The
        // caller's md5 is recorded as given, without hashing the file.
        error = std::string(std::strerror(errno)) + ": " + path;
        idx.Forget(path);
        return false;
    }
    idx.Record(path, md5);
    return true;
}

void ContentStore::Delete(const std::string& path) {
    SafeFile::Delete(path);
    index().Forget(path);
}

}  // namespace lumora
