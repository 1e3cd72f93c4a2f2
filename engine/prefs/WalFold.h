#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace lumora::engine {

// A write-ahead log kept at close is read whole by the next process and never starts over by
// itself: left alone it grows with every start and each start reads all of it. Past 64 pages it
// is folded into the database and emptied. False when the fold failed.
inline bool FoldLongWal(sqlite3* db, const std::string& file) {
    constexpr std::uintmax_t kLongLog = 64 * 4096;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file + "-wal", ec);
    return ec || size <= kLongLog ||
           sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
               SQLITE_OK;
}

}  // namespace lumora::engine
