// PlayerPrefs against raw SQLite doing the same durable upserts and keyed reads, in the same run.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "support/Bench.h"

using namespace lumora::engine;
using Clock = std::chrono::steady_clock;

namespace {
// Durable writes wait on fsync, whose latency swings with the machine's load: many short rounds,
// alternating, and the best round of each side.
constexpr int kRounds = 15;
// With 100 keys, each is written twice a round: key_0 gets 0 and then 100. The next round starts
// with 0 again, so no write repeats the value already stored.
constexpr int kWrites = 200;
// Reads don't wait on the disk's sync and are far quicker, so many more are needed for a steady
// time.
constexpr int kReads = 50000;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The raw side keeps its two statements prepared for its whole life, so the timed calls only bind,
// step and reset.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
    explicit Raw(const std::string& file) {
        sqlite3_open(file.c_str(), &db);
        // With the write-ahead log and synchronous=FULL, SQLite syncs the log at every commit.
        // Each SetInt is a transaction of its own, so each one pays for a durable write.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     nullptr);
        // The table has to exist before the statements below are prepared, since SQLite checks
        // them against the schema.
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS t (k TEXT PRIMARY KEY NOT NULL, v) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            db, "INSERT INTO t (k, v) VALUES (?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v",
            -1, &set, nullptr);
        sqlite3_prepare_v2(db, "SELECT v FROM t WHERE k = ?1", -1, &get, nullptr);
    }
    ~Raw() {
        // Statements go before the connection, because sqlite3_close refuses to close while any
        // are left.
        sqlite3_finalize(set);
        sqlite3_finalize(get);
        sqlite3_close(db);
    }
    void SetInt(const std::string& k, int v) {
        // SQLITE_STATIC makes SQLite use the key's bytes without copying them. The string outlives
        // the step, and the next call binds a new key before stepping again.
        sqlite3_bind_text(set, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        sqlite3_bind_int(set, 2, v);
        sqlite3_step(set);
        // Makes the statement ready to be bound and run again.
        sqlite3_reset(set);
    }
    int GetInt(const std::string& k) {
        sqlite3_bind_text(get, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        // A key that isn't there gives 0. The column must be read before the reset, which ends the
        // row.
        int v = sqlite3_step(get) == SQLITE_ROW ? sqlite3_column_int(get, 0) : 0;
        sqlite3_reset(get);
        return v;
    }
};

}  // namespace

int main() {
    // The process id in the name keeps two runs at the same time out of each other's files.
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("lumora-prefs-bench-" + std::to_string(getpid())))
                          .string();
    std::filesystem::create_directories(dir + "/raw");
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("key_" + std::to_string(i));

    double prefsWrite = 1e9, rawWrite = 1e9, prefsRead = 1e9, rawRead = 1e9;
    // Each read returns the key's last value, 100 to 199, so a round's 50,000 reads add 7,475,000
    // on each side. Printing the sum keeps the reads from being dropped as unused.
    long sink = 0;
    {
        // Both stores live in this inner block, so they are closed before the directory is removed
        // below.
        PlayerPrefs prefs(dir + "/prefs");
        Raw raw(dir + "/raw/raw.sqlite");
        for (int round = 0; round < kRounds; ++round) {
            // Five time stamps bound four stretches, and the writes come first so that the reads
            // find every key.
            auto t0 = Clock::now();
            for (int i = 0; i < kWrites; ++i) prefs.SetInt(keys[i % keys.size()], i);
            auto t1 = Clock::now();
            for (int i = 0; i < kWrites; ++i) raw.SetInt(keys[i % keys.size()], i);
            auto t2 = Clock::now();
            for (int i = 0; i < kReads; ++i) sink += prefs.GetInt(keys[i % keys.size()]);
            auto t3 = Clock::now();
            for (int i = 0; i < kReads; ++i) sink += raw.GetInt(keys[i % keys.size()]);
            auto t4 = Clock::now();
            // The mean time of one call in this round, kept if it beats the earlier rounds. A
            // single slow sync therefore spoils one round and not the result.
            prefsWrite = std::min(prefsWrite, Seconds(t0, t1) / kWrites);
            rawWrite = std::min(rawWrite, Seconds(t1, t2) / kWrites);
            prefsRead = std::min(prefsRead, Seconds(t2, t3) / kReads);
            rawRead = std::min(rawRead, Seconds(t3, t4) / kReads);
        }
    }
    std::filesystem::remove_all(dir);
    std::printf("prefs SetInt (durable): %.2f us, raw SQLite upsert: %.2f us\n", prefsWrite * 1e6,
                rawWrite * 1e6);
    std::printf("prefs GetInt: %.3f us, raw SQLite select: %.3f us (checksum %ld)\n",
                prefsRead * 1e6, rawRead * 1e6, sink);
    bench::Goal("prefs_write_vs_raw_sqlite", prefsWrite / rawWrite, "x", bench::Rel::AtMost, 1.5);
    bench::Goal("prefs_read_vs_raw_sqlite", prefsRead / rawRead, "x", bench::Rel::AtMost, 1.5);
    return 0;
}
