/*
 * Collects entries and asset records in memory, checks them against one another and turns them
 * into a zip archive. The Add methods just record; consistency is checked in Build(), so entries
 * and assets may be added in either order. Build() validates a sorted copy of the manifest, writes
 * entries and manifest through libzip into a memory buffer, and reads that buffer back as its
 * result. WriteTo() puts those bytes in a file.
 */
#include "engine/assets/AssetBundleWriter.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

namespace lumora::engine {

namespace {
// 1 January 2020, 00:00, in DOS date/time form: no local time zone enters the archive.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// Unix mode of a regular file, rw-r--r--, in the upper 16 bits of the zip external attributes,
// where archives marked as Unix-made keep it.
constexpr zip_uint32_t kFileMode = 0100644u << 16;

// Matches the suffix case-sensitively: "bg.PNG" is not recognised here and goes through the trial
// compression instead.
bool IsPrecompressed(const std::string& entry) {
    auto ends = [&](const char* s) {
        size_t n = std::char_traits<char>::length(s);
        return entry.size() >= n && entry.compare(entry.size() - n, n, s) == 0;
    };
    return ends(".png") || ends(".ogg") || ends(".jpg");
}

// Deflating an entry that hardly shrinks (PCM sound, noise) would cost every reader an inflate
// for a few bytes: such an entry is stored, as the already compressed kinds are.
bool WorthDeflating(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    // The worst-case size, so compress2 does not run out of room whatever the input; it then
    // overwrites packed with the real size.
    uLongf packed = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> out(packed);
    if (compress2(out.data(), &packed, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK)
        return true;
    // Deflate must save more than a tenth: 1000 bytes have to pack below 900, and exactly 900 is
    // stored.
    return packed < bytes.size() - bytes.size() / 10;
}

// Carries a failure out of the add lambda in Build() to the one catch that releases the archive.
struct ZipWriteError {
    std::string text;
};
}  // namespace

AssetBundleWriter::AssetBundleWriter(std::string bundleName) {
    m_manifest.bundleName = std::move(bundleName);
}

void AssetBundleWriter::AddEntry(const std::string& entry, std::vector<uint8_t> bytes) {
    m_entries[entry] = std::move(bytes);
}

void AssetBundleWriter::AddEntry(const std::string& entry, std::string_view bytes) {
    AddEntry(entry, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void AssetBundleWriter::AddAsset(const std::string& name, const std::string& type,
                                 const std::string& entry) {
    AssetRecord r;
    r.name = name;
    r.type = type;
    r.entry = entry;
    m_manifest.assets.push_back(std::move(r));
}

void AssetBundleWriter::AddFile(const std::string& name, const std::string& type,
                                const std::string& entry, std::vector<uint8_t> bytes) {
    AddEntry(entry, std::move(bytes));
    AddAsset(name, type, entry);
}

void AssetBundleWriter::AddFile(const std::string& name, const std::string& type,
                                const std::string& entry, std::string_view bytes) {
    AddEntry(entry, bytes);
    AddAsset(name, type, entry);
}

void AssetBundleWriter::AddSprite(const std::string& name, const std::string& textureEntry,
                                  std::array<float, 4> rect, std::array<float, 2> pivot,
                                  float pixelsPerUnit) {
    AssetRecord r;
    r.name = name;
    r.type = "Sprite";
    r.entry = textureEntry;
    r.rect = rect;
    r.pivot = pivot;
    r.pixelsPerUnit = pixelsPerUnit;
    m_manifest.assets.push_back(std::move(r));
}

// The type is overwritten, so whatever the caller left in that field does not matter.
void AssetBundleWriter::AddSprite(AssetRecord record) {
    record.type = "Sprite";
    m_manifest.assets.push_back(std::move(record));
}

std::vector<uint8_t> AssetBundleWriter::Build(std::string& error) const {
    if (m_manifest.bundleName.empty()) {
        error = "bundle has no name";
        return {};
    }
    // Sorting a copy keeps Build() const and repeatable, and keeps the order of the Add calls out
    // of the output.
    BundleManifest manifest = m_manifest;
    std::stable_sort(manifest.assets.begin(), manifest.assets.end(),
                     [](const AssetRecord& a, const AssetRecord& b) {
                         return a.name != b.name ? a.name < b.name : a.type < b.type;
                     });
    // Uniqueness is on name and type together: a "coin" Texture2D beside a "coin" Sprite passes,
    // two "coin" sprites do not.
    std::set<std::pair<std::string, std::string>> seen;
    for (const AssetRecord& r : manifest.assets) {
        if (!IsKnownAssetType(r.type)) {
            error = "asset '" + r.name + "' has the unknown type '" + r.type + "'";
            return {};
        }
        if (!m_entries.count(r.entry)) {
            error = "asset '" + r.name + "' names the missing entry '" + r.entry + "'";
            return {};
        }
        if (!seen.emplace(r.name, r.type).second) {
            error = "asset '" + r.name + "' of type " + r.type + " is named twice";
            return {};
        }
    }
    // Without this check the generated manifest would replace the caller's entry in the map below.
    if (m_entries.count(BundleManifest::kEntryName)) {
        error = std::string(BundleManifest::kEntryName) + " is written by the bundle writer itself";
        return {};
    }
    const std::string manifestText = manifest.Serialize();

    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!out) {
        error = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return {};
    }
    zip_source_keep(out);  // survives zip_close so the bytes can be read back
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &zerr);
    if (!za) {
        error = zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        // The archive never took over its reference, so both are dropped: the one from creation
        // and the one from zip_source_keep.
        zip_source_free(out);
        zip_source_free(out);
        return {};
    }
    zip_error_fini(&zerr);

    auto add = [&](const std::string& entry, const std::vector<uint8_t>& bytes) {
        // The bytes stay alive in this writer until zip_close has consumed them.
        zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        if (!s) throw ZipWriteError{zip_strerror(za)};
        zip_int64_t idx = zip_file_add(za, entry.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // The archive takes ownership of the source when zip_file_add succeeds, so after a
            // failure it is freed here.
            zip_source_free(s);
            throw ZipWriteError{"cannot add '" + entry + "': " + zip_strerror(za)};
        }
        auto i = static_cast<zip_uint64_t>(idx);
        zip_int32_t method =
            IsPrecompressed(entry) || !WorthDeflating(bytes) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(za, i, method, 9) != 0 ||
            zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) != 0 ||
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, kFileMode) != 0)
            throw ZipWriteError{"cannot set attributes of '" + entry + "': " + zip_strerror(za)};
    };

    std::vector<uint8_t> manifestBytes(manifestText.begin(), manifestText.end());
    try {
        // manifest.json sorts among the entries like any other name; readers look it up by name.
        std::map<std::string, const std::vector<uint8_t>*> all;
        // Pointers avoid copying the entry bytes, and the map's ordering fixes the sequence in
        // which entries are added.
        for (const auto& [name, bytes] : m_entries) all[name] = &bytes;
        all[BundleManifest::kEntryName] = &manifestBytes;
        for (const auto& [name, bytes] : all) add(name, *bytes);
    } catch (const ZipWriteError& e) {
        error = e.text;
        // Drops the archive without writing it, along with its reference to out; the next call
        // drops ours.
        zip_discard(za);
        zip_source_free(out);
        return {};
    }
    // The entries are compressed and written here, not in add. A failed close leaves the archive
    // open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        error = std::string("cannot write the archive: ") + zip_strerror(za);
        zip_discard(za);
        zip_source_free(out);
        return {};
    }

    std::vector<uint8_t> bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
        bytes.resize(static_cast<size_t>(st.size));
        zip_int64_t n = zip_source_read(out, bytes.data(), bytes.size());
        zip_source_close(out);
        // A short read is treated like a failed one: clearing the buffer leads to the error below
        // instead of returning a cut-off archive.
        if (n < 0 || static_cast<size_t>(n) != bytes.size()) bytes.clear();
    }
    zip_source_free(out);
    if (bytes.empty()) error = "cannot read the written archive back";
    return bytes;
}

bool AssetBundleWriter::WriteTo(const std::string& path, std::string& error) const {
    // Built before the file is opened, so a failed build leaves an existing file at the path
    // untouched.
    std::vector<uint8_t> bytes = Build(error);
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    f.close();
    // Tested after close(), which flushes, so one check covers a failed open, write or flush.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace lumora::engine
