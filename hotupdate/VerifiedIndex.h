#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumora {

// What the update already knows about the files of a data folder: path -> size, mtime, ctime,
// inode, MD5 and when it was verified, in a small SQLite file inside that folder. A file whose
// size, times and inode are unchanged is taken at its recorded MD5 instead of being read again;
// any change, or an entry the database cannot give, means hashing. ctime is part of the key
// because a tool can set mtime back but not ctime.
//
// The index is a cache: a database that will not open or fails its check is logged, removed
// and rebuilt by hashing. It also keeps the last content version of each signed list accepted.
class VerifiedIndex {
public:
    static constexpr const char* kFileName = ".lumora-index.db";

    // root: the data folder with its trailing "/"; the database is root + kFileName.
    explicit VerifiedIndex(std::string root);
    ~VerifiedIndex();
    VerifiedIndex(const VerifiedIndex&) = delete;
    VerifiedIndex& operator=(const VerifiedIndex&) = delete;

    // false when the database could not be made even anew: every lookup hashes.
    bool isOpen() const { return m_db != nullptr; }
    const std::string& root() const { return m_root; }

    // The MD5 of a file below root (full path), as ContentStore::HashFile gives it: `exists`
    // false only when it is missing, "" when it cannot be read.
    std::string Md5(const std::string& path, bool& exists);
    // After a file was renamed into place with bytes of this MD5.
    void Record(const std::string& path, const std::string& md5);
    void Forget(const std::string& path);

    // Lookups and records between BeginBatch and EndBatch share one transaction; alone, each
    // takes and drops the database locks, which costs more than the lookup. Keep a batch within
    // one frame: other connections wait while it writes. The transaction begins with the
    // batch's first lookup or record: a batch without any costs nothing.
    void BeginBatch();
    void EndBatch();

    struct Report {
        size_t checked = 0;
        std::vector<std::string> lied;     // recorded MD5 differed from the bytes (repaired)
        std::vector<std::string> missing;  // entry without a file (removed)
    };
    // Hashes every file the index names, whatever its state says, and repairs the entries.
    Report VerifyAll();

    // The last content version accepted for a signed list (0: none yet).
    uint64_t AcceptedVersion(const std::string& list);
    void SetAcceptedVersion(const std::string& list, uint64_t version);

    // File bytes hashed by every index of the process (tests and benchmarks count them).
    static uint64_t HashedBytes();

private:
    bool Open();
    void FoldLongLog();
    void Close();
    std::string Key(const std::string& path) const;
    std::string Hash(const std::string& path, bool& exists);
    bool Exec(const char* sql);
    // Before each statement: the transaction of a batch begun, once.
    void Touch() {
        if (m_batchWanted && !m_inBatch) BeginNow();
    }
    void BeginNow();
    bool Step(sqlite3_stmt* s);
    void Fail(const char* what);

    std::string m_root;
    std::string m_file;
    sqlite3* m_db = nullptr;
    enum { kGet, kPut, kDel, kAll, kGetVersion, kPutVersion, kBegin, kCommit, kStmtCount };
    sqlite3_stmt* m_stmt[kStmtCount] = {};
    bool m_batchWanted = false;  // between BeginBatch and EndBatch
    bool m_inBatch = false;      // and its transaction begun
};

}  // namespace lumora
