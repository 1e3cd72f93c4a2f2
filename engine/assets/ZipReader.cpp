/*
 * Opens a zip archive held in memory through libzip and inflates entries by name into byte
 * vectors. Open builds a source over the bytes and then an archive over the source, and the reader
 * owns that archive until its destructor. Lookups, reads and listing take the same mutex, because
 * they share one libzip handle. Failures come back as null or an empty optional with an error
 * text.
 */
#include "engine/assets/ZipReader.h"

#include <zip.h>

namespace lumora::engine {

namespace {
std::string ZipErrorText(zip_error_t* err) {
    // The message belongs to the error object, so it is copied before that is released.
    std::string text = zip_error_strerror(err);
    zip_error_fini(err);
    return text;
}
}  // namespace

std::unique_ptr<ZipReader> ZipReader::Open(const uint8_t* data, size_t size, std::string& error) {
    if (!data || size == 0) {
        error = "empty data";
        return nullptr;
    }
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* src = zip_source_buffer_create(data, size, 0, &err);
    if (!src) {
        error = ZipErrorText(&err);
        return nullptr;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!za) {
        // A failed open leaves the source with us to free; after a successful one the archive owns
        // it.
        zip_source_free(src);
        error = "not a readable zip archive (" + ZipErrorText(&err) + ")";
        return nullptr;
    }
    zip_error_fini(&err);
    return std::unique_ptr<ZipReader>(new ZipReader(za));
}

ZipReader::~ZipReader() {
    // Closes the archive without attempting to write anything back, and releases its source.
    zip_discard(m_zip);
}

bool ZipReader::Has(const std::string& entry) const {
    std::lock_guard lock(m_mutex);
    return zip_name_locate(m_zip, entry.c_str(), 0) >= 0;
}

std::optional<std::vector<uint8_t>> ZipReader::Read(const std::string& entry,
                                                    std::string& error) const {
    std::lock_guard lock(m_mutex);
    zip_int64_t index = zip_name_locate(m_zip, entry.c_str(), 0);
    if (index < 0) {
        error = "no entry '" + entry + "'";
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The valid bits say which fields libzip filled in, so size is trusted only with its bit set.
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        error = "entry '" + entry + "' has no readable header";
        return std::nullopt;
    }
    // Checked before the buffer is allocated from the claimed size; exactly 512 MiB still passes.
    if (st.size > kMaxEntrySize) {
        error = "entry '" + entry + "' claims " + std::to_string(st.size) + " bytes";
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        error = "entry '" + entry + "' cannot be opened (" + zip_strerror(m_zip) + ")";
        return std::nullopt;
    }
    std::vector<uint8_t> out(static_cast<size_t>(st.size));
    size_t got = 0;
    // One call may deliver less than asked. An early end or an error leaves got short, which the
    // check after the loop catches.
    while (got < out.size()) {
        zip_int64_t n = zip_fread(f, out.data() + got, out.size() - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // libzip checks the CRC when the end of the entry is read, so ask for one byte more.
    uint8_t extra;
    bool ok = got == out.size() && zip_fread(f, &extra, 1) == 0;
    // The error text is taken from f, so it must be built before zip_fclose frees it.
    if (!ok) error = "entry '" + entry + "' is truncated or damaged (" + zip_file_strerror(f) + ")";
    // The close comes first in the condition so that it runs after a failed read too, while the
    // earlier, more precise error is kept.
    if (zip_fclose(f) != 0 && ok) {
        ok = false;
        error = "entry '" + entry + "' failed its checksum";
    }
    if (!ok) return std::nullopt;
    return out;
}

std::vector<std::string> ZipReader::EntryNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0);
        // Entries without an obtainable name are left out, so the list can be shorter than the
        // entry count.
        if (name) names.emplace_back(name);
    }
    return names;
}

}  // namespace lumora::engine
