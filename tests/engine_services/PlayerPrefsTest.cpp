/*
 * Exercises PlayerPrefs, a store of typed values under string keys, kept in a file in the given
 * folder. Tests write through one instance and read back through the same one, a second one open
 * beside it, or a later one, even after a process that ended without Save. If the folder or file
 * cannot be used, the store logs an error, reports persistent() as false and goes on in memory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/log/Console.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace lumora::engine;

TEST(PlayerPrefs, TypedValuesWithDefaults) {
    TempDir dir;
    PlayerPrefs p(dir.path());
    EXPECT_TRUE(p.persistent());
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    EXPECT_EQ(p.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(p.GetString("missing"), "");

    p.SetInt("isFistEnterGame", 1);
    p.SetFloat("volume", 0.25f);
    p.SetString("Language", "En");
    EXPECT_EQ(p.GetInt("isFistEnterGame"), 1);
    EXPECT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetString("Language"), "En");

    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    p.SetInt("isFistEnterGame", -2147483647 - 1);
    EXPECT_EQ(p.GetInt("isFistEnterGame"), -2147483647 - 1);
}

// Values are not converted between types: the string "12" read as an int gives the default -1, not
// 12. HasKey ignores the type, so a key can exist and still answer with the default.
TEST(PlayerPrefs, ReadingAsAnotherTypeGivesTheDefault) {
    TempDir dir;
    PlayerPrefs p(dir.path());
    p.SetInt("i", 3);
    p.SetFloat("f", 2.5f);
    p.SetString("s", "12");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {"i", 3, -1.f, "d"},
        {"f", -1, 2.5f, "d"},
        {"s", -1, -1.f, "12"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(p.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(p.GetFloat(c.key, -1.f), c.asFloat) << c.key;
        EXPECT_EQ(p.GetString(c.key, "d"), c.asString) << c.key;
        EXPECT_TRUE(p.HasKey(c.key));
    }
    // A key set again with another type takes the new type.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");
}

TEST(PlayerPrefs, KeysAndValuesAreDataNeverSql) {
    TempDir dir;
    PlayerPrefs p(dir.path());
    // The length 10 covers "nul", the zero byte and "inside"; without it the string would end
    // after three characters.
    const std::string nasty[] = {
        "'; DROP TABLE prefs; --",      "a\"b",   "?1", "x' OR '1'='1",
        std::string("nul\0inside", 10), "中文键", "",
    };
    for (auto& k : nasty) p.SetString(k, k + "|v");
    for (auto& k : nasty) EXPECT_EQ(p.GetString(k), k + "|v");
    // The equal count shows that no two keys were merged and that none of them removed others.
    EXPECT_EQ(p.List().size(), std::size(nasty));
    EXPECT_FALSE(p.HasKey("x"));
    // These bytes start with a zero and are not valid UTF-8, yet must come back whole, so values
    // have to be stored with their length.
    std::string binary("\x00\xff\xfe\x01", 4);
    p.SetString("bin", binary);
    EXPECT_EQ(p.GetString("bin"), binary);
}

TEST(PlayerPrefs, DeleteKeyAndDeleteAll) {
    TempDir dir;
    PlayerPrefs p(dir.path());
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.DeleteKey("a");
    // Deleting a key that does not exist does nothing and leaves the others alone.
    p.DeleteKey("never there");
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_TRUE(p.HasKey("b"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_EQ(p.GetInt("b", 9), 9);
    p.SetInt("c", 3);  // still usable after DeleteAll
    // Opened while p is still open, so it reads what p has already written, with no Save or close
    // in between.
    PlayerPrefs again(dir.path());
    EXPECT_FALSE(again.HasKey("b"));
    EXPECT_EQ(again.GetInt("c"), 3);
}

// Both instances stay open and write in turn. One that answered from values cached when it opened
// would miss the other's writes and its delete.
TEST(PlayerPrefs, SecondInstanceOnTheSameFolderSeesEveryWrite) {
    TempDir dir;
    PlayerPrefs first(dir.path());
    PlayerPrefs second(dir.path());
    first.SetString("UUID", "u-1");
    EXPECT_EQ(second.GetString("UUID"), "u-1");
    second.SetFloat("BackSound", 0.5f);
    EXPECT_EQ(first.GetFloat("BackSound"), 0.5f);
    first.DeleteKey("UUID");
    EXPECT_FALSE(second.HasKey("UUID"));
}

TEST(PlayerPrefs, WritesSurviveAProcessKilledWithoutSave) {
    TempDir dir;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit: returning from here would let it run the remaining tests
    // a second time. It also skips destructors, so each value has to be stored by the time its
    // setter returns.
    if (pid == 0) {
        PlayerPrefs p(dir.path());
        p.SetInt("EquipmentCode", 77);
        p.SetString("Language", "Tc");
        _exit(0);  // no destructor, no Save
    }
    int status = 0;
    // The parent opens the folder only after the child has ended, so the values it reads were left
    // behind by a process that is gone.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    PlayerPrefs p(dir.path());
    EXPECT_EQ(p.GetInt("EquipmentCode"), 77);
    EXPECT_EQ(p.GetString("Language"), "Tc");
    p.Save();
    EXPECT_TRUE(std::filesystem::exists(dir / PlayerPrefs::kFileName));
}

// Closing leaves the write-ahead log for the next run: launch after launch still reads every
// value, and Save leaves the file complete on its own (a copy of it alone holds them all).
TEST(PlayerPrefs, LaunchAfterLaunchKeepsEveryValueAndSaveCompletesTheFile) {
    TempDir dir;
    // The instance closes at the end of each round. In the first round the key is missing and
    // GetInt gives 0, which equals launch - 1; after that each round must find the number of the
    // one before.
    for (int launch = 1; launch <= 3; ++launch) {
        PlayerPrefs p(dir.path());
        EXPECT_EQ(p.GetInt("isFistEnterGame"), launch - 1);
        p.SetInt("isFistEnterGame", launch);
        p.SetString("UUID", "u-" + std::to_string(launch));
    }
    {
        PlayerPrefs p(dir.path());
        EXPECT_EQ(p.GetInt("isFistEnterGame"), 3);
        EXPECT_EQ(p.GetString("UUID"), "u-3");
        p.Save();
        // Only the main file is copied, without the log beside it, so a value held in the log
        // alone would be lost. The copy is made while p is open, which shows that Save did the
        // work and not closing.
        TempDir copy;
        std::filesystem::copy_file(dir / PlayerPrefs::kFileName, copy / PlayerPrefs::kFileName);
        PlayerPrefs alone(copy.path());
        EXPECT_EQ(alone.GetInt("isFistEnterGame"), 3);
        EXPECT_EQ(alone.GetString("UUID"), "u-3");
    }
}

// Closing keeps the log, so it is folded in while writing: launch after launch it stays small
// (each launch's first read replays what is not folded in yet).
TEST(PlayerPrefs, LogStaysSmallOverManyLaunches) {
    TempDir dir;
    for (int launch = 1; launch <= 200; ++launch) {
        PlayerPrefs p(dir.path());
        p.SetInt("launches", launch);
    }
    const auto wal = dir / (std::string(PlayerPrefs::kFileName) + "-wal");
    ASSERT_TRUE(std::filesystem::exists(wal));
    // The limit is 327,680 bytes, about 1,638 for each of the 200 launches. A log that kept
    // growing by more than that per launch would fail.
    EXPECT_LT(std::filesystem::file_size(wal), 80u * 4096);
    EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("launches"), 200);
}

// Entries come back sorted by key, not in the order they were set: b, a, c is listed as a, b, c.
// Numbers are given as text.
TEST(PlayerPrefs, ListShowsTypesAndValues) {
    TempDir dir;
    PlayerPrefs p(dir.path());
    p.SetString("b", "text");
    p.SetInt("a", 5);
    p.SetFloat("c", 0.5f);
    auto list = p.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].key, "a");
    EXPECT_EQ(list[0].type, PrefType::Int);
    EXPECT_EQ(list[0].value, "5");
    EXPECT_EQ(list[1].type, PrefType::String);
    EXPECT_EQ(list[1].value, "text");
    EXPECT_EQ(list[2].type, PrefType::Float);
    EXPECT_EQ(list[2].value, "0.5");
}

TEST(PlayerPrefs, UnusableFolderFallsBackToMemoryAndLogs) {
    TempDir dir;
    std::string file = dir / "plain-file";
    std::ofstream(file) << "x";
    Console console;
    console.SetPrintEnabled(false);
    std::vector<std::string> errors;
    // Keeps error messages only, so other log output does not change the count.
    console.Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    PlayerPrefs p(file + "/sub", &console);  // a folder below a file cannot exist
    EXPECT_FALSE(p.persistent());
    ASSERT_EQ(errors.size(), 1u);
    p.SetInt("k", 4);
    EXPECT_EQ(p.GetInt("k"), 4);

    PlayerPrefs memory("", &console);
    EXPECT_FALSE(memory.persistent());
    EXPECT_EQ(errors.size(), 1u);  // in memory by request is not an error
}

// Fills the file with 4096 letters, which is no valid store. The number of errors logged is left
// open, at least one; what matters is that the store then works in memory.
TEST(PlayerPrefs, CorruptFileIsLoggedNotFatal) {
    TempDir dir;
    std::ofstream(dir / PlayerPrefs::kFileName) << std::string(4096, 'g');
    Console console;
    console.SetPrintEnabled(false);
    int errors = 0;
    console.Subscribe(
        [&](const std::string&, const std::string&, LogType t) { errors += t == LogType::Error; });
    PlayerPrefs p(dir.path(), &console);
    EXPECT_FALSE(p.persistent());
    EXPECT_GE(errors, 1);
    p.SetString("k", "v");
    EXPECT_EQ(p.GetString("k"), "v");
}
