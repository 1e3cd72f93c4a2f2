#include "hotupdate/VerifiedIndex.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "core/Util.h"
#include "engine/log/Console.h"
#include "engine/prefs/WalFold.h"

namespace lumora {
namespace {

using engine::Debug;

std::atomic<uint64_t> g_hashedBytes{0};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS files(path TEXT PRIMARY KEY, size INTEGER NOT NULL, "
    "mtime_ns INTEGER NOT NULL, ctime_ns INTEGER NOT NULL, inode INTEGER NOT NULL, "
    "md5 TEXT NOT NULL, verified_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS lists(name TEXT PRIMARY KEY, version INTEGER NOT NULL);";

constexpr const char* kSql[] = {
    "SELECT size, mtime_ns, ctime_ns, inode, md5 FROM files WHERE path = ?1",
    "INSERT OR REPLACE INTO files VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
    "DELETE FROM files WHERE path = ?1",
    "SELECT path, md5 FROM files ORDER BY path",
    "SELECT version FROM lists WHERE name = ?1",
    "INSERT OR REPLACE INTO lists VALUES(?1, ?2)",
    "BEGIN",
    "COMMIT",
};

struct FileState {
    int64_t size = 0, mtime = 0, ctime = 0, inode = 0;
};

bool StatFile(const std::string& path, FileState& s, bool& exists) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        exists = errno != ENOENT;
        return false;
    }
    exists = true;
    if (!S_ISREG(st.st_mode)) return false;
    s.size = st.st_size;
    s.mtime = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctime = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.inode = static_cast<int64_t>(st.st_ino);
    return true;
}

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Resets a statement for its next use when the scope ends.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        if (s) sqlite3_reset(s), sqlite3_clear_bindings(s);
    }
};

void BindText(sqlite3_stmt* s, int i, const std::string& t) {
    sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

}  // namespace

VerifiedIndex::VerifiedIndex(std::string root) : m_root(std::move(root)) {
    m_file = m_root + kFileName;
    if (Open()) return;
    Debug::LogError("verified index unusable, rebuilt by hashing: " + m_file);
    Close();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::remove((m_file + suffix).c_str());
    if (!Open()) {
        Debug::LogError("verified index cannot be created, every file is hashed: " + m_file);
        Close();
    }
}

VerifiedIndex::~VerifiedIndex() {
    Close();
}

bool VerifiedIndex::Open() {
    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, 2000);
    // Closing keeps the log for the next run: folding it in at close and starting a new one at
    // the next first write cost four disk flushes per start, and a lost log only means hashing.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A cache: WAL without a sync per commit; a lost tail only means hashing those files again.
    // A new database switches to WAL without syncs too (four disk flushes in a first run's
    // update): one cut short fails its quick_check at the next open and is made again.
    if (!Exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"))
        return false;
    FoldLongLog();
    sqlite3_stmt* check = nullptr;
    bool ok =
        sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok || !Exec(kSchema)) return false;
    for (int i = 0; i < kStmtCount; ++i)
        if (sqlite3_prepare_v3(m_db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &m_stmt[i], nullptr) !=
            SQLITE_OK)
            return false;
    return true;
}

// A log kept at close is read whole by the next process and never starts over by itself: left
// alone it grows by a few pages every start (4 MB after 300 starts) and each start reads all of
// it. Past 64 pages it is folded in and emptied, once in a few dozen starts.
void VerifiedIndex::FoldLongLog() {
    if (!engine::FoldLongWal(m_db, m_file)) Fail("cannot fold the write-ahead log in");
}

void VerifiedIndex::BeginBatch() {
    if (m_db) m_batchWanted = true;
}

void VerifiedIndex::BeginNow() {
    m_inBatch = Step(m_stmt[kBegin]);
    // Without a transaction each statement is its own: slower, never wrong.
    if (!m_inBatch) m_batchWanted = false;
}

bool VerifiedIndex::Step(sqlite3_stmt* s) {
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    return ok;
}

void VerifiedIndex::EndBatch() {
    m_batchWanted = false;
    if (!m_inBatch) return;
    m_inBatch = false;
    // A batch that cannot commit only loses cache entries: those files are hashed again.
    if (!Step(m_stmt[kCommit])) {
        Fail("commit failed");
        Exec("ROLLBACK");
    }
}

void VerifiedIndex::Close() {
    EndBatch();
    for (auto*& s : m_stmt) sqlite3_finalize(s), s = nullptr;
    if (m_db) sqlite3_close(m_db), m_db = nullptr;
}

bool VerifiedIndex::Exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void VerifiedIndex::Fail(const char* what) {
    Debug::LogError(std::string("verified index: ") + what + ": " +
                    (m_db ? sqlite3_errmsg(m_db) : "closed"));
}

std::string VerifiedIndex::Key(const std::string& path) const {
    return path.starts_with(m_root) ? path.substr(m_root.size()) : path;
}

std::string VerifiedIndex::Hash(const std::string& path, bool& exists) {
    try {
        exists = true;
        std::string md5 = Util::md5file(path);
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) g_hashedBytes += static_cast<uint64_t>(st.st_size);
        return md5;
    } catch (const Md5FileError&) {
        struct stat st {};
        exists = ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
        return {};
    }
}

std::string VerifiedIndex::Md5(const std::string& path, bool& exists) {
    FileState now;
    if (!StatFile(path, now, exists)) {
        if (!exists) Forget(path);
        return exists ? Hash(path, exists) : std::string();
    }
    if (m_db) {
        Touch();
        sqlite3_stmt* s = m_stmt[kGet];
        Reset r{s};
        BindText(s, 1, Key(path));
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int64(s, 0) == now.size &&
            sqlite3_column_int64(s, 1) == now.mtime && sqlite3_column_int64(s, 2) == now.ctime &&
            sqlite3_column_int64(s, 3) == now.inode) {
            const auto* md5 = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
            if (md5) return md5;
        }
    }
    std::string md5 = Hash(path, exists);
    if (!md5.empty()) Record(path, md5);
    return md5;
}

void VerifiedIndex::Record(const std::string& path, const std::string& md5) {
    if (!m_db) return;
    FileState now;
    bool exists = false;
    if (!StatFile(path, now, exists)) return Forget(path);
    Touch();
    sqlite3_stmt* s = m_stmt[kPut];
    Reset r{s};
    BindText(s, 1, Key(path));
    sqlite3_bind_int64(s, 2, now.size);
    sqlite3_bind_int64(s, 3, now.mtime);
    sqlite3_bind_int64(s, 4, now.ctime);
    sqlite3_bind_int64(s, 5, now.inode);
    BindText(s, 6, md5);
    sqlite3_bind_int64(s, 7, NowNs());
    if (sqlite3_step(s) != SQLITE_DONE) Fail("record failed");
}

void VerifiedIndex::Forget(const std::string& path) {
    if (!m_db) return;
    Touch();
    sqlite3_stmt* s = m_stmt[kDel];
    Reset r{s};
    BindText(s, 1, Key(path));
    if (sqlite3_step(s) != SQLITE_DONE) Fail("forget failed");
}

VerifiedIndex::Report VerifiedIndex::VerifyAll() {
    Report report;
    if (!m_db) return report;
    std::vector<std::pair<std::string, std::string>> entries;
    Touch();
    {
        sqlite3_stmt* s = m_stmt[kAll];
        Reset r{s};
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            entries.emplace_back(p ? p : "", m ? m : "");
        }
    }
    for (auto& [rel, recorded] : entries) {
        const std::string path = rel.starts_with('/') ? rel : m_root + rel;
        bool exists = false;
        const std::string actual = Hash(path, exists);
        ++report.checked;
        if (!exists || actual.empty()) {
            report.missing.push_back(rel);
            Forget(path);
        } else {
            if (actual != recorded) report.lied.push_back(rel);
            Record(path, actual);
        }
    }
    return report;
}

uint64_t VerifiedIndex::AcceptedVersion(const std::string& list) {
    if (!m_db) return 0;
    Touch();
    sqlite3_stmt* s = m_stmt[kGetVersion];
    Reset r{s};
    BindText(s, 1, list);
    return sqlite3_step(s) == SQLITE_ROW ? static_cast<uint64_t>(sqlite3_column_int64(s, 0)) : 0;
}

void VerifiedIndex::SetAcceptedVersion(const std::string& list, uint64_t version) {
    if (!m_db) return;
    Touch();
    sqlite3_stmt* s = m_stmt[kPutVersion];
    Reset r{s};
    BindText(s, 1, list);
    sqlite3_bind_int64(s, 2, static_cast<int64_t>(version));
    if (sqlite3_step(s) != SQLITE_DONE) Fail("storing a list version failed");
}

uint64_t VerifiedIndex::HashedBytes() {
    return g_hashedBytes.load();
}

}  // namespace lumora
