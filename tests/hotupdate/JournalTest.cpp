#include "HotUpdateFixture.h"
#include "content/Md5.h"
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
