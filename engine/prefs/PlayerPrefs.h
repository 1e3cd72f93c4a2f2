#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumora::engine {

class Console;

// The stored type of a preference; reading a key as another type gives the caller's default.
enum class PrefType { Int = 0, Float = 1, String = 2 };

struct PrefEntry {
    std::string key;
    PrefType type;
    std::string value;  // as text, for listings
};

// Key-value preferences in an SQLite file ("PlayerPrefs.sqlite") in the given folder, usually the
// persistent data folder. Every write is committed before it returns, so a crash loses nothing and
// another instance on the same folder (this run or the next) reads it. An empty folder, or one that
// cannot be opened, keeps the values in memory only (logged). Thread-safe.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "PlayerPrefs.sqlite";

    explicit PlayerPrefs(const std::string& folder, Console* console = nullptr);
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are durable already; Save folds the write-ahead log into the file.
    void Save();

    // Every key in key order, for tools.
    std::vector<PrefEntry> List() const;

    // The file in use; empty when the values live in memory.
    const std::string& path() const { return m_path; }
    bool persistent() const { return !m_path.empty(); }

private:
    enum Stmt { kGet, kSet, kHas, kDelete, kDeleteAll, kList, kStmtCount };

    bool Open(const std::string& file);
    void FoldLongLog(const std::string& file);
    void Fail(const char* what) const;
    void Write(std::string_view key, PrefType type, int i, double d, std::string_view s);
    // Binds the key to kGet and steps it; true when the row exists with the wanted type.
    bool Find(std::string_view key, PrefType type) const;

    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt[kStmtCount] = {};
    std::string m_path;
    Console* m_console;
};

}  // namespace lumora::engine
