#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "hotupdate/VerifiedIndex.h"

namespace lumora {

// The update's view of the data folder: MD5s through the verified-state index, and writes and
// deletions that keep the index in step with the files they change.
class ContentStore {
public:
    // The data folder is asked of `dataFolder` at each use (the game manager's Util::DataPath).
    explicit ContentStore(std::function<std::string()> dataFolder)
        : m_dataFolder(std::move(dataFolder)) {}

    // The index of the current data folder, reopened when that changes.
    VerifiedIndex& index();
    // With useIndex false every call hashes (the index still learns what was written).
    void setUseIndex(bool on) { m_useIndex = on; }

    std::string Md5(const std::string& path, bool& exists);
    // What Md5 does for a file known to be missing (its index entry is dropped), without
    // looking for it.
    void Missing(const std::string& path);
    // VerifiedIndex::BeginBatch / EndBatch on the current index (nothing with the index off).
    void BeginBatch();
    void EndBatch();
    // A batch begun now and ended when it goes, so that no way out of a routine leaves one
    // open; a routine ends it (EndBatch) before each wait and begins it again after.
    class Batch {
    public:
        explicit Batch(ContentStore& store) : m_store(store) { m_store.BeginBatch(); }
        ~Batch() { m_store.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ContentStore& m_store;
    };
    // The file's MD5 by hashing it, never through the index: `exists` says whether the file is
    // there (false only when it is missing); any failure to read it gives "".
    static std::string HashFile(const std::string& path, bool& exists);
    // SafeFile::Write, then the index records the file under the MD5 of its bytes.
    bool Write(const std::string& path, std::span<const uint8_t> bytes, const std::string& md5,
               std::string& error);
    bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
    // The file renamed from `from` into `path`, recorded with its MD5.
    bool Adopt(const std::string& from, const std::string& path, const std::string& md5,
               std::string& error);
    void Delete(const std::string& path);

private:
    std::unique_ptr<VerifiedIndex> m_index;
    std::function<std::string()> m_dataFolder;
    bool m_useIndex = true;
};

}  // namespace lumora
