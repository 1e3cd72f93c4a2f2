#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace lumora::engine {

// A read-only zip archive over bytes in memory (libzip). The bytes must outlive the reader.
// Reads are serialised, so a background load and the main thread may share one reader.
class ZipReader {
public:
    // Largest entry we inflate; a bigger claim is treated as a corrupt archive.
    static constexpr uint64_t kMaxEntrySize = 512ull * 1024 * 1024;

    static std::unique_ptr<ZipReader> Open(const uint8_t* data, size_t size, std::string& error);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool Has(const std::string& entry) const;
    std::optional<std::vector<uint8_t>> Read(const std::string& entry, std::string& error) const;
    std::vector<std::string> EntryNames() const;

private:
    explicit ZipReader(zip* archive) : m_zip(archive) {}
    zip* m_zip;
    mutable std::mutex m_mutex;
};

}  // namespace lumora::engine
