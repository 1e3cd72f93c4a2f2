#include "HotUpdateFixture.h"
#include "content/Md5.h"
#include "hotupdate/ContentStore.h"
#include "hotupdate/GenerationSwitch.h"
#include "hotupdate/UpdateJournal.h"

namespace hu {
namespace {

UpdateJournal Sample() {
    UpdateJournal j;
    j.generation = std::string(32, 'a');
    j.entries = {{"lua/Logic/Game.lua", std::string(32, 'b'), true},
                 {"res/with space.vxb", std::string(32, 'c'), false}};
    return j;
}

TEST(UpdateJournalReader, ReadsBackWhatItWrote) {
    const std::string text = Sample().Serialize();
    UpdateJournal back;
    std::string why;
    ASSERT_TRUE(UpdateJournal::Parse(text, back, why)) << why;
    EXPECT_EQ(back.generation, Sample().generation);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[1].path, "res/with space.vxb");
    EXPECT_TRUE(back.entries[0].hadOld);
    EXPECT_FALSE(back.entries[1].hadOld);
}

// A journal cut anywhere, or with any byte changed, is damaged, never a shorter commit.
TEST(UpdateJournalReader, EveryCutAndEveryFlippedByteIsRefused) {
    const std::string text = Sample().Serialize();
    UpdateJournal out;
    std::string why;
    for (size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(UpdateJournal::Parse(text.substr(0, n), out, why)) << n;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string bad = text;
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        EXPECT_FALSE(UpdateJournal::Parse(bad, out, why)) << i;
    }
}

// The count has one spelling: a zero-padded count reads as a journal that is not the one written
// (found by the fuzz target).
TEST(UpdateJournalReader, AZeroPaddedCountIsRefused) {
    std::string text = Sample().Serialize();
    const size_t at = text.rfind("end 2 ");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 4, "0");
    UpdateJournal out;
    std::string why;
    EXPECT_FALSE(UpdateJournal::Parse(text, out, why));
    EXPECT_EQ(why, "bad closing line");
}

TEST(UpdateJournalReader, PathsLeavingTheDataFolderAreRefusedEvenWhenTheSumMatches) {
    for (const char* path : {"../etc/passwd", "/abs/file", "a/../../b", "C:/x"}) {
        UpdateJournal j = Sample();
        j.entries[0].path = path;
        UpdateJournal out;
        std::string why;
        EXPECT_FALSE(UpdateJournal::Parse(j.Serialize(), out, why)) << path;
        EXPECT_EQ(why, "refused path in line 3") << path;
    }
}

// A journal cut in the middle (the disk damaged it after it was written): logged and removed,
// no file moved; the comparison then checks the files as always.
// New files of a commit: each staged one is moved into place; one moved before (a commit
// finished after a kill) is passed over; one that cannot be moved (its folder is gone) stops the
// commit, and its journal stays for the next start.
TEST(GenerationSwitchCommit, NewFilesAreMovedOrFoundMovedAndAFailedMoveStopsIt) {
    struct Case {
        const char* name;
        bool movedBefore;  // the second file is in place already, no longer staged
        bool folderGone;   // the second file's folder in the data folder is missing
        bool committed;
    };
    const fs::path dir =
        fs::temp_directory_path() / ("lumora-switch-" + std::to_string(::getpid()));
    for (const Case c :
         {Case{"staged", false, false, true}, Case{"moved before", true, false, true},
          Case{"folder gone", false, true, false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        const std::string root = (dir / "data").string() + "/";
        const std::string staging = root + GenerationSwitch::kStaging;
        fs::create_directories(root + "a");
        fs::create_directories(staging + "a");
        fs::create_directories(staging + "b");
        if (!c.folderGone) fs::create_directories(root + "b");
        tools::WriteText(staging + "a/one.txt", "one");
        tools::WriteText(c.movedBefore ? root + "b/two.txt" : staging + "b/two.txt", "two");
        UpdateJournal journal;
        journal.generation = std::string(32, 'a');
        journal.entries = {{"a/one.txt", Util::md5("one"), false},
                           {"b/two.txt", Util::md5("two"), false}};
        ContentStore store([&] { return root; });
        GenerationSwitch sw(store);
        EXPECT_EQ(sw.Commit(root, journal), c.committed);
        EXPECT_EQ(tools::ReadText(root + "a/one.txt"), "one");
        EXPECT_EQ(fs::exists(root + GenerationSwitch::kJournal), !c.committed);
        if (c.committed) {
            EXPECT_EQ(tools::ReadText(root + "b/two.txt"), "two");
            EXPECT_FALSE(fs::exists(staging));
        } else {
            EXPECT_EQ(tools::ReadText(staging + "b/two.txt"), "two");
        }
    }
    fs::remove_all(dir);
}

TEST_F(HotUpdateTest, ACutJournalIsLoggedRemovedAndTheUpdateGoesOn) {
    Source s;
    s.hall = {{"lua/a.txt", "one"}};
    Publish(s, s);
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    host.reset();
    gm.reset();

    const std::string data = DataPath();
    fs::create_directories(data + GenerationSwitch::kStaging + "lua");
    tools::WriteText(data + GenerationSwitch::kStaging + "lua/a.txt", "two");
    UpdateJournal j;
    j.generation = std::string(32, 'd');
    j.entries = {{"lua/a.txt",
                  Md5Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("two"), 3)),
                  true}};
    const std::string text = j.Serialize();
    tools::WriteText(data + GenerationSwitch::kJournal, text.substr(0, text.size() / 2));

    handOvers = 0;
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_TRUE(LoggedStart("update journal unreadable (cut short (no closing line)), removed: "));
    EXPECT_FALSE(fs::exists(data + GenerationSwitch::kJournal));
    EXPECT_EQ(ReadText(data + "lua/a.txt"), "one");
}

}  // namespace
}  // namespace hu
