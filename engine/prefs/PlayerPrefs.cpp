#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/log/Console.h"
#include "engine/prefs/WalFold.h"

namespace lumora::engine {

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";

const char* kSql[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, type, value FROM prefs ORDER BY key",
};

// Resets on scope exit so a statement never holds a read lock between calls.
struct StmtGuard {
    sqlite3_stmt* s;
    ~StmtGuard() {
        if (s) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    }
};

void BindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

PlayerPrefs::PlayerPrefs(const std::string& folder, Console* console) : m_console(console) {
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string file = (std::filesystem::path(folder) / kFileName).string();
        if (Open(file)) {
            m_path = file;
            return;
        }
        Fail("cannot open the preference file; keeping preferences in memory");
    }
    if (!Open(":memory:")) Fail("cannot open an in-memory preference store");
}

PlayerPrefs::~PlayerPrefs() {
    for (auto*& s : m_stmt) sqlite3_finalize(s);
    if (m_db) sqlite3_close(m_db);
}

bool PlayerPrefs::Open(const std::string& file) {
    for (auto*& s : m_stmt) sqlite3_finalize(s), s = nullptr;
    if (m_db) sqlite3_close(m_db), m_db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        if (m_db) sqlite3_close(m_db), m_db = nullptr;
        return false;
    }
    // Another instance on the same file may hold the write lock for a moment.
    sqlite3_busy_timeout(m_db, 5000);
    // Closing keeps the log: every commit is synced already. Folding it in at close cost two disk
    // flushes, and the next run's first write then began a new log for one more: three on every
    // start, since the launch counter is written each time. Save still folds it in.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // WAL with a full sync per commit: each write is on disk when it returns, and readers in other
    // instances never block the writer.
    if (sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db), m_db = nullptr;
        return false;
    }
    FoldLongLog(file);
    for (int i = 0; i < kStmtCount; ++i) {
        if (sqlite3_prepare_v3(m_db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &m_stmt[i], nullptr) !=
            SQLITE_OK) {
            for (auto*& s : m_stmt) sqlite3_finalize(s), s = nullptr;
            sqlite3_close(m_db), m_db = nullptr;
            return false;
        }
    }
    return true;
}

// Closing keeps the log, and a log opened by a new process is read whole and never starts over
// by itself: left alone it grows by a page per launch, and every start reads all of it (3 ms a
// start after 1,500 launches, without end). Past 64 pages it is folded in and emptied: two disk
// flushes once in about sixty launches.
void PlayerPrefs::FoldLongLog(const std::string& file) {
    if (!FoldLongWal(m_db, file)) Fail("cannot fold the write-ahead log in");
}

void PlayerPrefs::Fail(const char* what) const {
    std::string msg = std::string("PlayerPrefs: ") + what;
    if (m_db) msg.append(": ").append(sqlite3_errmsg(m_db));
    (m_console ? *m_console : Debug::console()).LogError(msg);
}

bool PlayerPrefs::Find(std::string_view key, PrefType type) const {
    sqlite3_stmt* s = m_stmt[kGet];
    if (!s) return false;
    BindKey(s, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return sqlite3_column_int(s, 0) == static_cast<int>(type);
    if (rc != SQLITE_DONE) Fail("read failed");
    return false;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(m_mutex);
    StmtGuard g{m_stmt[kGet]};
    return Find(key, PrefType::Int) ? sqlite3_column_int(m_stmt[kGet], 1) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(m_mutex);
    StmtGuard g{m_stmt[kGet]};
    return Find(key, PrefType::Float) ? static_cast<float>(sqlite3_column_double(m_stmt[kGet], 1))
                                      : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(m_mutex);
    StmtGuard g{m_stmt[kGet]};
    if (!Find(key, PrefType::String)) return std::string(defaultValue);
    auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt[kGet], 1));
    int n = sqlite3_column_bytes(m_stmt[kGet], 1);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

void PlayerPrefs::Write(std::string_view key, PrefType type, int i, double d,
                        std::string_view str) {
    std::lock_guard lock(m_mutex);
    sqlite3_stmt* s = m_stmt[kSet];
    if (!s) return;
    StmtGuard g{s};
    BindKey(s, key);
    sqlite3_bind_int(s, 2, static_cast<int>(type));
    switch (type) {
        case PrefType::Int:
            sqlite3_bind_int(s, 3, i);
            break;
        case PrefType::Float:
            sqlite3_bind_double(s, 3, d);
            break;
        // Stored as a blob so text with NUL bytes or invalid UTF-8 comes back byte for byte.
        case PrefType::String:
            sqlite3_bind_blob(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
            break;
    }
    if (sqlite3_step(s) != SQLITE_DONE) Fail("write failed");
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, PrefType::Int, value, 0, {});
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, PrefType::Float, 0, value, {});
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, PrefType::String, 0, 0, value);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    sqlite3_stmt* s = m_stmt[kHas];
    if (!s) return false;
    StmtGuard g{s};
    BindKey(s, key);
    return sqlite3_step(s) == SQLITE_ROW;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    sqlite3_stmt* s = m_stmt[kDelete];
    if (!s) return;
    StmtGuard g{s};
    BindKey(s, key);
    if (sqlite3_step(s) != SQLITE_DONE) Fail("delete failed");
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(m_mutex);
    sqlite3_stmt* s = m_stmt[kDeleteAll];
    if (!s) return;
    StmtGuard g{s};
    if (sqlite3_step(s) != SQLITE_DONE) Fail("delete failed");
}

void PlayerPrefs::Save() {
    std::lock_guard lock(m_mutex);
    if (m_db && !m_path.empty())
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<PrefEntry> PlayerPrefs::List() const {
    std::lock_guard lock(m_mutex);
    std::vector<PrefEntry> out;
    sqlite3_stmt* s = m_stmt[kList];
    if (!s) return out;
    StmtGuard g{s};
    while (sqlite3_step(s) == SQLITE_ROW) {
        PrefEntry e;
        auto* k = static_cast<const char*>(sqlite3_column_blob(s, 0));
        e.key.assign(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int t = sqlite3_column_int(s, 1);
        e.type = t == 1 ? PrefType::Float : (t == 2 ? PrefType::String : PrefType::Int);
        if (e.type == PrefType::Int) {
            e.value = std::to_string(sqlite3_column_int(s, 2));
        } else if (e.type == PrefType::Float) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<float>(sqlite3_column_double(s, 2)));
            e.value = buf;
        } else {
            auto* v = static_cast<const char*>(sqlite3_column_blob(s, 2));
            e.value.assign(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace lumora::engine
