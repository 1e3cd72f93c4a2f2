/*
 * Checks when the update accepts a signed resource list. Each test makes its own key pair,
 * publishes a tree signed with the private half, and gives the game manager a file with the public
 * half. The tests then spoil one thing, such as the signature file, the list, the key or the
 * version, and run the update to its hand-over. A refused main list does not stop the game: after
 * three attempts the local list is used and the installed files stay. The log line carries the
 * reason, so each test can tell its own refusal from the others.
 */
#include <chrono>

#include "HotUpdateFixture.h"
#include "content/ListSignature.h"

namespace hu {
namespace {

Source Hall() {
    Source s;
    s.hall = {{"data/version.txt", "1"}, {"lua/game.txt", "print('v1')"}};
    s.games = {{"FishInfo", {{"fish/fish.txt", "fish"}}}};
    return s;
}

Source Changed() {
    Source s = Hall();
    s.hall["lua/game.txt"] = "print('v2')";
    return s;
}

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class SignatureTest : public HotUpdateTest {
protected:
    // The base set-up comes first because it provides the folder the key file is written to. Tests
    // that need another key overwrite this file before starting.
    void SetUp() override {
        HotUpdateTest::SetUp();
        tools::WriteText(root / "player.pub", key.PublicPem());
    }
    // Zero is the default expiry and does not count as a date in the past: the accepted list in
    // the first test is signed with it.
    tools::Publisher::Options Signed(uint64_t version, int64_t expires = 0) {
        tools::Publisher::Options o;
        o.signKeyPem = key.PrivatePem();
        o.contentVersion = version;
        o.expires = expires;
        return o;
    }
    // The key file must be set between creating the manager and the first pump, or the run would
    // begin without it. An empty name turns the signature check off, and then the signature isn't
    // even requested.
    void Start(const std::string& keyFile) {
        host.reset();
        gm.reset();
        handOvers = 0;
        CreateGameManager();
        gm->settings.publicKeyFile = keyFile;
        ASSERT_TRUE(PumpUntilHandOver());
    }
    std::string Key() const { return (root / "player.pub").string(); }
    // The main list refused three times, the local one used: nothing of the served list.
    void ExpectRefused(const std::string& why) {
        EXPECT_TRUE(Logged("refused list " + base + "AssetBundleInfo/files.txt: " + why));
        // Exactly three, so callers that ran an update before must clear the recorded requests
        // first.
        EXPECT_EQ(RequestsOf("/AssetBundleInfo/files.txt"), 3u);
        EXPECT_EQ(RequestsOf("/AssetBundleInfo/lua/game.txt"), 0u);
        EXPECT_EQ(ReadText(DataPath() + "lua/game.txt"), "print('v1')");
        // The served list must not have been saved either, since a later run would compare against
        // it.
        EXPECT_NE(ReadText(DataPath() + "files.txt"),
                  ReadText(root / "server/AssetBundleInfo/files.txt"));
    }

    Ed25519Key key = Ed25519Key::Generate();
};

TEST_F(SignatureTest, ASignedListIsTakenAndItsFilesFetched) {
    Publish(Hall(), Changed(), Signed(5));
    Start(Key());
    EXPECT_EQ(ReadText(DataPath() + "lua/game.txt"), "print('v2')");
    EXPECT_FALSE(LoggedStart("refused list"));
    EXPECT_EQ(ReadText(DataPath() + "FishInfoMD5.txt"),
              ReadText(root / "server/ALLMD5/FishInfoMD5.txt"));
}

TEST_F(SignatureTest, WithoutAKeyUnsignedTreesStillUpdate) {
    Publish(Hall(), Changed());
    Start("");
    EXPECT_EQ(ReadText(DataPath() + "lua/game.txt"), "print('v2')");
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/files.txt.sig"), 0u);
}

TEST_F(SignatureTest, AMissingSignatureRefusesTheList) {
    Publish(Hall(), Changed(), Signed(5));
    fs::remove(root / "server/AssetBundleInfo/files.txt.sig");
    Start(Key());
    ExpectRefused("signature missing");
}

TEST_F(SignatureTest, ASignatureByAnotherKeyRefusesTheList) {
    Publish(Hall(), Changed(), Signed(5));
    // The list is still signed with the fixture's key, and only the game's copy of the public key
    // is replaced.
    tools::WriteText(root / "player.pub", Ed25519Key::Generate().PublicPem());
    Start(Key());
    ExpectRefused("signature does not match the list");
}

TEST_F(SignatureTest, ATamperedListIsRefused) {
    Publish(Hall(), Changed(), Signed(5));
    const fs::path list = root / "server/AssetBundleInfo/files.txt";
    // The added line is well formed, so nothing but the signature can refuse the list. Its file
    // must not be requested.
    tools::WriteText(list, ReadText(list) + "extra.txt|0cc175b9c0f1b6a831c399e269772661|1\n");
    Start(Key());
    ExpectRefused("signature does not match the list");
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/extra.txt"), 0u);
}

TEST_F(SignatureTest, AnExpiredSignatureRefusesTheList) {
    const int64_t expired = Now() - 10;
    Publish(Hall(), Changed(), Signed(5, expired));
    Start(Key());
    ExpectRefused("signature expired at " + std::to_string(expired));
}

TEST_F(SignatureTest, ASignatureFileOfTheWrongSizeRefusesTheList) {
    Publish(Hall(), Changed(), Signed(5));
    // One byte short of the expected 84, so the size is reported before the signature itself is
    // looked at.
    tools::WriteText(root / "server/AssetBundleInfo/files.txt.sig", std::string(83, 'x'));
    Start(Key());
    ExpectRefused("signature file of 83 bytes, not 84");
}

TEST_F(SignatureTest, AnOlderContentVersionThanTheAcceptedOneIsRefused) {
    // The first run accepts version 10, and the game must remember it across the new manager that
    // the second run creates.
    Publish(Hall(), Hall(), Signed(10));
    Start(Key());
    ASSERT_FALSE(LoggedStart("refused list"));
    // The server rolled back to an older, validly signed publish with other files.
    WriteSource(root / "src-old", Changed());
    tools::Publisher::Publish(root / "src-old", root / "out-old", [&] {
        // Signed with the same key, so that the version, 9 against 10, is the sole ground for
        // refusal. The base URL is set by hand because this publish does not go through the
        // fixture's helper.
        auto o = Signed(9);
        o.baseUrl = base;
        return o;
    }());
    ServeTree(root / "out-old/server");
    // Drops the first run's requests, otherwise its list request would be added to the three
    // expected below.
    requests.clear();
    Start(Key());
    ExpectRefused("content version 9 older than the accepted 10");
}

TEST_F(SignatureTest, AConfiguredKeyThatCannotBeReadRefusesEveryList) {
    Publish(Hall(), Changed(), Signed(5));
    // A key that is configured but unreadable must not be treated like no key at all, which would
    // accept unsigned lists.
    const std::string missing = (root / "nokey.pub").string();
    Start(missing);
    ExpectRefused("public key file unreadable: " + missing);
}

TEST_F(SignatureTest, ARefusedGameListKeepsItsLocalCopy) {
    Publish(Hall(), Hall(), Signed(5));
    // Changed after publishing, so its signature no longer fits while the main list's still does.
    tools::WriteText(root / "server/ALLMD5/FishInfoMD5.txt", "tampered");
    fs::create_directories(DataPath());
    // The old text would be replaced if the refused list were saved.
    tools::WriteText(DataPath() + "FishInfoMD5.txt", "old");
    Start(Key());
    EXPECT_TRUE(Logged("refused list " + base +
                       "ALLMD5/FishInfoMD5.txt: " + "signature does not match the list"));
    EXPECT_EQ(ReadText(DataPath() + "FishInfoMD5.txt"), "old");
}

}  // namespace
}  // namespace hu
