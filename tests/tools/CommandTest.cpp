/*
 * Tests the command-line tool from outside, as a user's shell would run it. Lumora builds a
 * command line, runs it and returns the exit code with all output in one string; the tests then
 * check that result and the files left in a temporary folder. Expected bytes come from the same
 * scrambler and signature code the program is built on. Failures are held to one contract: a
 * nonzero exit and a single line of output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "ToolsFixture.h"
#include "content/ListSignature.h"
#include "content/Scrambler.h"
#include "tools/FileUtil.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;

namespace {

// The code is -1 when the command could not be started or did not exit normally, so it never
// passes for success.
struct Run {
    int code;
    std::string out;
};

// Runs the lumora executable with a shell command line; stderr joins stdout.
Run Lumora(const std::string& args, const std::string& env = "") {
    // CTest names the executable; run by hand, it sits beside the tests folder.
    const char* bin = std::getenv("LUMORA_BIN");
    // The fallback goes two levels up from the test binary: build/tests/x leads to
    // build/bin/lumora. The /proc link exists on Linux only.
    std::string exe =
        bin ? bin
            : (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/lumora")
                  .string();
    // The settings in env stand before the program, so the shell gives them to this one process
    // only. args is inserted as it is, so callers must quote their paths.
    std::string cmd = env + " '" + exe + "' " + args + " 2>&1";
    Run r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // The pipe is read to its end before pclose, or a child with much to say could block on a full
    // pipe.
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::size_t Lines(const std::string& s) {
    // Counts line ends, so a message without its closing newline counts as no line and fails the
    // one-line checks.
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

}  // namespace

TEST(Commands, EverySubcommandHasHelp) {
    for (const char* c :
         {"pack bundle", "pack lua", "pack scramble", "pack unscramble", "pack list",
          "config build", "config show", "publish", "serve", "verify"}) {
        auto r = Lumora(std::string(c) + " --help");
        EXPECT_EQ(r.code, 0) << c;
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << c << ": " << r.out;
    }
}

TEST(Commands, ScrambleAndUnscrambleRoundTrip) {
    TempDir dir;
    WriteTextFile(dir / "plain.txt", "some content");
    auto a = Lumora("pack scramble '" + (dir / "plain.txt").string() + "' '" +
                    (dir / "s.vxb").string() + "'");
    ASSERT_EQ(a.code, 0) << a.out;
    Bytes s = ReadFile(dir / "s.vxb");
    std::string text = "some content";
    EXPECT_EQ(s, Scrambler::byteEncoding(Bytes(text.begin(), text.end())));
    auto b = Lumora("pack unscramble '" + (dir / "s.vxb").string() + "' '" +
                    (dir / "back.txt").string() + "'");
    ASSERT_EQ(b.code, 0) << b.out;
    EXPECT_EQ(ReadText(dir / "back.txt"), text);
}

TEST(Commands, ListPrintsTheResourceList) {
    TempDir dir;
    // The nested file is written first, yet the list below has a.txt first: the order comes from
    // the paths, not from creation. Each entry ends with the size in bytes, here 1.
    WriteTextFile(dir / "x/b.txt", "b");
    WriteTextFile(dir / "a.txt", "a");
    auto r = Lumora("pack list '" + dir.path().string() + "'");
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(
        r.out,
        "a.txt|0cc175b9c0f1b6a831c399e269772661|1\nx/b.txt|92eb5ffee6ae2fec3ad71c777531578f|1\n");
}

TEST(Commands, FailuresAreOneLineAndANonZeroExit) {
    TempDir dir;
    WriteTextFile(dir / "empty.txt", "");
    WriteTextFile(dir / "bad.json", "{");
    // The inputs fail in different ways: an empty file, broken JSON, a folder without what the
    // command needs, and paths that don't exist. Since serve is among them, it must give up at
    // once instead of waiting for requests.
    const std::string cases[] = {
        "pack scramble '" + (dir / "empty.txt").string() + "' '" + (dir / "o").string() + "'",
        "config build '" + (dir / "bad.json").string() + "' '" + (dir / "o").string() + "'",
        "config show '" + (dir / "empty.txt").string() + "'",
        "publish '" + dir.path().string() + "' '" + (dir / "o").string() + "'",
        "pack lua '" + dir.path().string() + "' '" + (dir / "o").string() + "'",
        "pack bundle '" + (dir / "missing").string() + "' '" + (dir / "o.vxb").string() + "'",
        "pack unscramble '" + (dir / "missing").string() + "' '" + (dir / "o").string() + "'",
        "pack list '" + (dir / "missing").string() + "'",
        "serve '" + (dir / "missing").string() + "'",
    };
    for (const auto& c : cases) {
        auto r = Lumora(c);
        EXPECT_NE(r.code, 0) << c;
        EXPECT_EQ(Lines(r.out), 1u) << c << ": " << r.out;
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(r.out.rfind("lumora: ", 0), 0u) << r.out;
    }
    // A rejected key setting stops the tools before they pack anything.
    WriteTextFile(dir / "plain.txt", "x");
    auto r = Lumora(
        "pack scramble '" + (dir / "plain.txt").string() + "' '" + (dir / "o.vxb").string() + "'",
        "LUMORA_SCRAMBLE_KEY=short");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("LUMORA_SCRAMBLE_KEY"), std::string::npos);
    EXPECT_EQ(Lines(r.out), 1u) << r.out;
    // The setting must be refused before any output is opened, so not even an empty file may be
    // left behind.
    EXPECT_FALSE(fs::exists(dir / "o.vxb"));
}

TEST(Commands, TheKeySettingChangesWhatIsPacked) {
    TempDir dir;
    WriteTextFile(dir / "plain.txt", "A");
    // With the same character all through, the result doesn't depend on which byte of the key
    // meets the data.
    const std::string key(99, 'z');
    auto r = Lumora(
        "pack scramble '" + (dir / "plain.txt").string() + "' '" + (dir / "o.vxb").string() + "'",
        "LUMORA_SCRAMBLE_KEY='" + key + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    // A leading 0xFF, then the one data byte XORed with the key: 0x41 ^ 0x7A = 0x3B.
    EXPECT_EQ(ReadFile(dir / "o.vxb"), (Bytes{0xFF, 'A' ^ 'z'}));
}

TEST(Commands, KeygenMakesAPairThatSignsEveryPublishedList) {
    TempDir dir;
    const std::string key = (dir / "list.key").string();
    auto k = Lumora("keygen '" + key + "'");
    ASSERT_EQ(k.code, 0) << k.out;
    // The private key must be readable and writable by its owner alone. The mask drops bits beyond
    // the permission set before comparing.
    EXPECT_EQ(fs::status(key).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The key file exists now, so a second run on the same path must fail.
    auto again = Lumora("keygen '" + key + "'");
    EXPECT_NE(again.code, 0);
    EXPECT_EQ(Lines(again.out), 1u) << again.out;

    auto p = Lumora("publish '" + SampleSource().string() + "' '" + (dir / "out").string() +
                    "' --sign '" + key + "' --content-version 42");
    ASSERT_EQ(p.code, 0) << p.out;
    std::string error;
    const Ed25519Key pub = Ed25519Key::FromPublicPem(ReadText(key + ".pub"), error);
    ASSERT_TRUE(pub.valid()) << error;
    size_t lists = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir / "out/server")) {
        const fs::path f = e.path();
        if (f.extension() != ".txt" || f.filename() == "version.txt") continue;
        // Three shapes count as lists: files.txt, any text file in an ALLMD5 folder, and a file
        // named after its own folder, such as abc/abc.txt. Other text files are content and need
        // no signature.
        const bool isList = f.filename() == "files.txt" || f.parent_path().filename() == "ALLMD5" ||
                            f.filename() == f.parent_path().filename().string() + ".txt";
        if (!isList) continue;
        ++lists;
        ListSignature sig;
        // The signature lies beside its list, under the full file name with .sig added.
        ASSERT_TRUE(ListSignature::Decode(ReadFile(f.string() + ".sig"), sig, error)) << f;
        EXPECT_EQ(sig.version, 42u);
        // The check takes the bare file name as well as the bytes, without the folder.
        EXPECT_TRUE(sig.Verify(pub, f.filename().string(), ReadFile(f))) << f;
    }
    // 1 + 2 * 2, so the sample holds two games. The count also keeps the loop from passing because
    // it found no lists.
    EXPECT_EQ(lists, 5u);  // the main list and, per game, its list and its MD5 list
}
