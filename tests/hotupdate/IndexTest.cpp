#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>

#include "HotUpdateFixture.h"
#include "hotupdate/VerifiedIndex.h"

namespace hu {
namespace {

Source Hall() {
    Source s;
    s.hall = {{"data/version.txt", "1"},
              {"lua/game.txt", "print('v1')"},
              {"lua/big.txt", std::string(40000, 'b')}};
    return s;
}

// Runs the lumora executable; stderr joins stdout.
std::pair<int, std::string> Lumora(const std::string& args) {
    const char* bin = std::getenv("LUMORA_BIN");
    std::string exe =
        bin ? bin
            : (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/lumora")
                  .string();
    std::string out;
    FILE* p = popen(("'" + exe + "' " + args + " 2>&1").c_str(), "r");
    if (!p) return {-1, out};
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class IndexTest : public HotUpdateTest {
protected:
    // One complete start: the game manager from scratch, up to the hand-over.
    void Start() {
        host.reset();
        gm.reset();
        handOvers = 0;
        CreateGameManager();
        ASSERT_TRUE(PumpUntilHandOver());
    }
    uint64_t HashedDuringStart() {
        const uint64_t before = VerifiedIndex::HashedBytes();
        Start();
        return VerifiedIndex::HashedBytes() - before;
    }
    void SetRecordedMd5(const std::string& rel, const std::string& md5) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((DataPath() + VerifiedIndex::kFileName).c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE files SET md5 = '" + md5 + "' WHERE path = '" + rel + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }
};

TEST_F(IndexTest, AnUpToDateStartHashesNothing) {
    Publish(Hall(), Hall());
    Start();  // the first run extracts, and every written file is recorded
    EXPECT_EQ(HashedDuringStart(), 0u);
    EXPECT_EQ(view->Count(NotiConst::UPDATE_MESSAGE_FileCount), 0u);
}

TEST_F(IndexTest, TouchingOneFileRehashesOnlyThatOne) {
    Publish(Hall(), Hall());
    Start();
    const fs::path touched = DataPath() + "lua/big.txt";
    fs::last_write_time(touched, fs::last_write_time(touched) + std::chrono::seconds(5));
    EXPECT_EQ(HashedDuringStart(), 40000u);
    EXPECT_EQ(HashedDuringStart(), 0u);  // hashed once, recorded again
}

TEST_F(IndexTest, AFileRewrittenUnderItsOldSizeAndMtimeIsStillCaught) {
    Publish(Hall(), Hall());
    Start();
    const fs::path file = DataPath() + "lua/game.txt";
    const auto mtime = fs::last_write_time(file);
    tools::WriteText(file, "print('xx')");  // same size
    fs::last_write_time(file, mtime);
    requests.clear();
    Start();
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/lua/game.txt"), 1u);
    EXPECT_EQ(ReadText(file), "print('v1')");
}

// A folder removed with its files is made again by the comparison, which then takes its files
// as missing without looking for them; the folders after it are compared as usual.
TEST_F(IndexTest, AFolderRemovedWithItsFilesIsFetchedAgainAndOnlyIt) {
    Publish(Hall(), Hall());
    Start();
    fs::remove_all(DataPath() + "data");
    requests.clear();
    const uint64_t hashed = HashedDuringStart();
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/data/version.txt"), 1u);
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/lua/game.txt"), 0u);
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/lua/big.txt"), 0u);
    EXPECT_EQ(hashed, 0u);
    EXPECT_EQ(ReadText(DataPath() + "data/version.txt"), "1");
    EXPECT_EQ(HashedDuringStart(), 0u);  // recorded when it was moved into place
}

TEST_F(IndexTest, ACorruptIndexIsRebuiltByHashing) {
    Publish(Hall(), Hall());
    Start();
    gm.reset();  // its index closed first, so nothing is written back over the damage
    host.reset();
    tools::WriteText(DataPath() + VerifiedIndex::kFileName, std::string(8192, 'x'));
    fs::remove(DataPath() + VerifiedIndex::kFileName + "-wal");
    fs::remove(DataPath() + VerifiedIndex::kFileName + "-shm");
    // Every file, and the local list that the served one is compared with.
    EXPECT_EQ(HashedDuringStart(), 40000u + 1 + 11 + fs::file_size(DataPath() + "files.txt"));
    EXPECT_TRUE(LoggedStart("verified index unusable, rebuilt by hashing: "));
    EXPECT_EQ(view->Count(NotiConst::UPDATE_MESSAGE_FileCount), 0u);
    EXPECT_EQ(HashedDuringStart(), 0u);
}

TEST_F(IndexTest, ALyingEntryIsCaughtAndRepairedByVerify) {
    Publish(Hall(), Hall());
    Start();
    // The entry claims the file is what the list wants while the bytes are something else.
    tools::WriteText(DataPath() + "data/version.txt", "9");
    bool exists = false;
    {
        VerifiedIndex index(DataPath());
        index.Md5(DataPath() + "data/version.txt", exists);
    }
    SetRecordedMd5("data/version.txt", Util::md5("1"));
    gm.reset();
    host.reset();

    auto [code, out] = Lumora("verify '" + DataPath() + "'");
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("lied: data/version.txt (repaired)"), std::string::npos) << out;
    EXPECT_NE(out.find("0 missing"), std::string::npos) << out;
    std::tie(code, out) = Lumora("verify '" + DataPath() + "'");
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("0 lied, 0 missing"), std::string::npos) << out;

    // Repaired, the next start sees the file differs and fetches it.
    requests.clear();
    Start();
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/data/version.txt"), 1u);
    EXPECT_EQ(ReadText(DataPath() + "data/version.txt"), "1");
}

TEST_F(IndexTest, ABatchStillOpenWhenTheIndexClosesKeepsItsEntries) {
    const std::string data = (root / "batch/").string();
    fs::create_directories(data);
    tools::WriteText(data + "a.txt", "abc");
    bool exists = false;
    {
        VerifiedIndex index(data);
        index.BeginBatch();
        EXPECT_EQ(index.Md5(data + "a.txt", exists), Util::md5("abc"));
        // No EndBatch: a routine stopped between its lookups must not cost their entries.
    }
    const uint64_t before = VerifiedIndex::HashedBytes();
    VerifiedIndex again(data);
    EXPECT_EQ(again.Md5(data + "a.txt", exists), Util::md5("abc"));
    EXPECT_EQ(VerifiedIndex::HashedBytes(), before);
}

// A batch begins its transaction with its first statement and holds it to EndBatch: until then
// another connection writes freely, from the first record on it waits.
TEST_F(IndexTest, ABatchTransactionSpansFromItsFirstStatementToItsEnd) {
    const std::string data = (root / "lazy/").string();
    fs::create_directories(data);
    tools::WriteText(data + "a.txt", "abc");
    VerifiedIndex index(data);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data + VerifiedIndex::kFileName).c_str(), &other), SQLITE_OK);
    auto otherWrites = [&](int version) {
        const std::string sql =
            "INSERT OR REPLACE INTO lists VALUES('x', " + std::to_string(version) + ")";
        return sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    index.BeginBatch();
    EXPECT_TRUE(otherWrites(1));  // nothing asked yet: no lock held
    index.Record(data + "a.txt", Util::md5("abc"));
    EXPECT_FALSE(otherWrites(2));  // the batch writes
    index.EndBatch();
    EXPECT_TRUE(otherWrites(3));
    EXPECT_EQ(index.AcceptedVersion("x"), 3u);
    sqlite3_close(other);
    const uint64_t before = VerifiedIndex::HashedBytes();
    bool exists = false;
    EXPECT_EQ(VerifiedIndex(data).Md5(data + "a.txt", exists), Util::md5("abc"));
    EXPECT_EQ(VerifiedIndex::HashedBytes(), before);
}

// The log is kept at close, so it is folded in at open once it is long: start after start it
// stays small and every entry is still there.
TEST_F(IndexTest, TheLogStaysSmallOverManyStarts) {
    const std::string data = (root / "many/").string();
    fs::create_directories(data);
    tools::WriteText(data + "a.txt", "abc");
    for (int start = 0; start < 300; ++start) {
        VerifiedIndex index(data);
        index.Record(data + "a.txt", Util::md5("abc"));
    }
    const fs::path wal = data + VerifiedIndex::kFileName + "-wal";
    EXPECT_LT(fs::file_size(wal), 80u * 4096);
    const uint64_t before = VerifiedIndex::HashedBytes();
    bool exists = false;
    EXPECT_EQ(VerifiedIndex(data).Md5(data + "a.txt", exists), Util::md5("abc"));
    EXPECT_EQ(VerifiedIndex::HashedBytes(), before);
}

TEST_F(IndexTest, VerifyNamesAFolderWithoutAnIndex) {
    fs::create_directories(root / "empty");
    auto [code, out] = Lumora("verify '" + (root / "empty").string() + "'");
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("no verified-state index in"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(root / "empty" / VerifiedIndex::kFileName));
}

}  // namespace
}  // namespace hu
