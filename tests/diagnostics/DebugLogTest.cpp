/*
 * Checks the static DebugLog through its two outputs: files in a temporary folder, read back by
 * ReadLines and Files, and lines on the engine's console, collected by ConsoleLines. DebugLog
 * keeps its switches, folder and file name between calls, so a change of platform or a new run
 * goes through Reset. The file name stays empty until the first write to a file and is then kept,
 * which lets tests use it to tell whether anything was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

#include "core/AppConst.h"
#include "diagnostics/DebugLog.h"
#include "diagnostics/TimeFormat.h"
#include "engine/log/Console.h"
#include "engine_services/TempDir.h"
#include "support/ShellFixture.h"

using namespace lumora;
namespace fs = std::filesystem;

namespace {

// Collects console lines as type and text for as long as it lives, with printing off. The callback
// holds this object's address, so it must not be copied or moved. The destructor looks the console
// up again, so the same console has to be current at both ends.
struct ConsoleLines {
    ConsoleLines() {
        id = engine::Debug::console().Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType t) {
                lines.emplace_back(t, c);
            });
        engine::Debug::console().SetPrintEnabled(false);
    }
    ~ConsoleLines() {
        engine::Debug::console().Unsubscribe(id);
        engine::Debug::console().SetPrintEnabled(true);
    }
    std::vector<std::pair<engine::LogType, std::string>> lines;
    engine::Console::SubscriptionId id;
};

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> ReadLines(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Log files of the folder, by name.
std::vector<std::string> Files(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing folder gives an empty range instead of throwing.
    for (auto& e : fs::directory_iterator(dir, ec)) {
        auto ext = e.path().extension().string();
        if (ext == ".err" || ext == ".wig" || ext == ".log" || ext == ".dlog")
            out.push_back(e.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(out.begin(), out.end());
    return out;
}

// Matches stamps such as 2024.03.05_14.07.02.1234, the last four digits being a fraction of the
// second.
const std::string kStamp = R"(\d{4}\.\d{2}\.\d{2}_\d{2}\.\d{2}\.\d{2}\.\d{4})";

class DebugLogTest : public ::testing::Test {
protected:
    // The shell the file log writes for, on another platform: a new context, the log set up
    // afresh.
    void Use(engine::RuntimePlatform platform, int debugMode = 0) {
        shell.Replace(engine::PlatformProfile::ForPlatform(platform, dir.path()));
        AppConst::DebugMode = debugMode;
        // Last, so that the log is set up from the new platform and debug mode.
        DebugLog::Reset();
    }
    std::string Persistent() { return shell.engine().application().persistentDataPath(); }
    // Declared before shell, whose profile takes its path; the folder also outlives the shell on
    // destruction.
    TempDir dir;
    lumora::testing::FreshShell shell{
        engine::PlatformProfile::ForPlatform(engine::RuntimePlatform::Android, dir.path())};
};

}  // namespace

TEST_F(DebugLogTest, DefaultsWriteOnlyErrorsAndShowNothing) {
    ConsoleLines console;
    EXPECT_FALSE(DebugLog::isShowError());
    EXPECT_FALSE(DebugLog::isShowWarning());
    EXPECT_FALSE(DebugLog::isShowLog());
    EXPECT_TRUE(DebugLog::isWriteError());
    EXPECT_FALSE(DebugLog::isWriteWarning());
    EXPECT_FALSE(DebugLog::isWriteLog());
    EXPECT_EQ(DebugLog::formatData(), "yyyy.MM.dd_HH.mm.ss.ffff");
    EXPECT_EQ(DebugLog::logPath(), Persistent());

    DebugLog::Log("quiet");
    DebugLog::LogWarning("quiet");
    DebugLog::LogDebug("quiet");
    EXPECT_TRUE(Files(Persistent()).empty());
    EXPECT_EQ(DebugLog::fileName(), "");  // fixed only by a file write

    DebugLog::LogError("boom");
    const std::string name = DebugLog::fileName();
    EXPECT_TRUE(std::regex_match(name, std::regex(kStamp)));
    EXPECT_EQ(Files(Persistent()), std::vector<std::string>{name + ".err"});
    auto lines = ReadLines(Persistent() + "/" + name + ".err");
    ASSERT_EQ(lines.size(), 1u);
    // The line carries a stamp of its own, so only its form is checked, not that it equals the
    // file name.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(kStamp + "_ERROR: boom"))) << lines[0];
    // Writing and echoing are separate switches: the error went to the file but not to the
    // console.
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(DebugLogTest, EachOperationHasItsTagFileAndConsoleLine) {
    ConsoleLines console;
    DebugLog::PrintLogToFile(true);
    DebugLog::ShowLog(true);
    struct Case {
        void (*op)(std::string_view);
        const char* tag;
        const char* suffix;
        engine::LogType consoleType;
        // For debug and look lines the colour closes before the message, so only the stamp and tag
        // are coloured.
        std::string consolePattern;
    };
    const Case cases[] = {
        {DebugLog::Log, "_LOG: ", ".log", engine::LogType::Log, kStamp + "_LOG: x"},
        {DebugLog::LogError, "_ERROR: ", ".err", engine::LogType::Error, kStamp + "_ERROR: x"},
        {DebugLog::LogWarning, "_WARNING: ", ".wig", engine::LogType::Warning,
         kStamp + "_WARNING: x"},
        {DebugLog::LogDebug, "_DEBUG: ", ".dlog", engine::LogType::Log,
         "<color=#00FFFF>" + kStamp + "_DEBUG: </color>x"},
        {DebugLog::LogDebugLook, "_LOOK: ", ".dlog", engine::LogType::Log,
         "<color=#00AAAA>" + kStamp + "_LOOK: </color>x"},
    };
    for (const auto& c : cases) {
        // Cleared for each operation, so that the count of 1 below proves a single echo per call.
        console.lines.clear();
        c.op("x");
        auto lines = ReadLines(Persistent() + "/" + DebugLog::fileName() + c.suffix);
        ASSERT_FALSE(lines.empty()) << c.tag;
        // The last line is the one just written: by the time of the look case the .dlog file
        // already holds the debug line.
        EXPECT_TRUE(std::regex_match(lines.back(), std::regex(kStamp + c.tag + "x")))
            << lines.back();
        ASSERT_EQ(console.lines.size(), 1u) << c.tag;
        EXPECT_EQ(console.lines[0].first, c.consoleType);
        EXPECT_TRUE(std::regex_match(console.lines[0].second, std::regex(c.consolePattern)))
            << console.lines[0].second;
    }
    // Debug and look lines share one file.
    EXPECT_EQ(ReadLines(Persistent() + "/" + DebugLog::fileName() + ".dlog").size(), 2u);
    // Five operations, four files, as .dlog is shared.
    EXPECT_EQ(Files(Persistent()).size(), 4u);
}

TEST_F(DebugLogTest, PrintLogToFileLeavesErrorsAlone) {
    // Error writing is on by default; starting from off shows that PrintLogToFile(true) does not
    // turn it on.
    DebugLog::setIsWriteError(false);
    DebugLog::PrintLogToFile(true);
    EXPECT_TRUE(DebugLog::isWriteWarning());
    EXPECT_TRUE(DebugLog::isWriteLog());
    EXPECT_FALSE(DebugLog::isWriteError());
    DebugLog::PrintLogToFile(false);
    EXPECT_FALSE(DebugLog::isWriteLog());
    EXPECT_FALSE(DebugLog::isWriteError());
}

TEST_F(DebugLogTest, SuffixTable) {
    EXPECT_STREQ(DebugLog::Suffix(typeError), ".err");
    EXPECT_STREQ(DebugLog::Suffix(typeWarning), ".wig");
    EXPECT_STREQ(DebugLog::Suffix(typeLog), ".log");
    EXPECT_STREQ(DebugLog::Suffix(typeDebug), ".dlog");
    // A value outside the enumeration falls back to the debug suffix.
    EXPECT_STREQ(DebugLog::Suffix(static_cast<emLogType>(42)), ".dlog");
}

TEST_F(DebugLogTest, EditorAndDebugModeShowEverythingAndLogUnderAssets) {
    for (int debugMode : {0, 1}) {
        // The first pass is an editor with debug mode 0, the second a device with debug mode 1, so
        // either condition alone is enough.
        Use(debugMode ? engine::RuntimePlatform::Android : engine::RuntimePlatform::WindowsEditor,
            debugMode);
        EXPECT_TRUE(DebugLog::isShowError());
        EXPECT_TRUE(DebugLog::isShowWarning());
        EXPECT_TRUE(DebugLog::isShowLog());
        EXPECT_EQ(DebugLog::logPath(), "Assets/DebugLog");
        DebugLog::ShowLog(false);  // forced on all the same
        EXPECT_TRUE(DebugLog::isShowError());
        EXPECT_TRUE(DebugLog::isShowWarning());
        EXPECT_TRUE(DebugLog::isShowLog());
    }
}

TEST_F(DebugLogTest, ShowLogFalseOnADeviceSwitchesEchoOff) {
    // Echo is off by default on a device, so it is turned on first; otherwise the call with false
    // would prove nothing.
    DebugLog::ShowLog(true);
    EXPECT_TRUE(DebugLog::isShowLog());
    DebugLog::ShowLog(false);
    EXPECT_FALSE(DebugLog::isShowError());
    EXPECT_FALSE(DebugLog::isShowWarning());
    EXPECT_FALSE(DebugLog::isShowLog());
}

TEST_F(DebugLogTest, EditorFilesAreNamedAfterTheDay) {
    Use(engine::RuntimePlatform::OSXEditor);
    // The editor's default folder is the relative Assets/DebugLog, which would put the file under
    // the working directory.
    DebugLog::setLogPath(dir / "editorlog");
    DebugLog::LogError("e");
    // The name has no time of day, so runs on the same day share it.
    EXPECT_TRUE(std::regex_match(DebugLog::fileName(), std::regex(R"(\d{4}\.\d{2}\.\d{2})")));
    EXPECT_EQ(ReadLines(dir / "editorlog" + "/" + DebugLog::fileName() + ".err").size(), 1u);
}

TEST_F(DebugLogTest, TwoRunsWriteTwoSetsOfFiles) {
    DebugLog::LogError("first run");
    const std::string first = DebugLog::fileName();
    // The next run starts at a later moment of the clock (no sleeping: wait for the stamp to move).
    while (FormatLocalTime(DebugLog::formatData()) == first) {
    }
    DebugLog::Reset();
    // Plain lines are not written by default, so this call leaves the new run without a file name.
    DebugLog::Log("not written");
    EXPECT_EQ(DebugLog::fileName(), "");
    DebugLog::LogError("second run");
    const std::string second = DebugLog::fileName();
    EXPECT_NE(first, second);
    DebugLog::LogError("second run again");
    EXPECT_EQ(DebugLog::fileName(), second);
    // Stamps put the larger units first, so sorting by name is also sorting by time.
    EXPECT_EQ(Files(Persistent()), (std::vector<std::string>{first + ".err", second + ".err"}));
    EXPECT_EQ(ReadLines(Persistent() + "/" + second + ".err").size(), 2u);
}

TEST_F(DebugLogTest, IosEchoesButWritesNoFile) {
    Use(engine::RuntimePlatform::IPhonePlayer);
    // Made after Use, which replaces the shell, so that it subscribes and unsubscribes under the
    // same one.
    ConsoleLines console;
    DebugLog::ShowLog(true);
    DebugLog::PrintLogToFile(true);
    DebugLog::LogError("e");
    DebugLog::Log("l");
    EXPECT_EQ(console.lines.size(), 2u);
    // Both write switches are on, yet no name was fixed: the platform alone keeps the files from
    // being written.
    EXPECT_EQ(DebugLog::fileName(), "");
    EXPECT_TRUE(Files(Persistent()).empty());
}

TEST_F(DebugLogTest, CreateFileAppendsLinesAndMakesFolders) {
    const std::string folder = dir / "a/b";
    // Neither a nor b exists yet, so the call has to make both levels; the second call must add to
    // the file, not replace it.
    DebugLog::CreateFile(folder, "notes.txt", "one");
    DebugLog::CreateFile(folder, "notes.txt", "two");
    EXPECT_EQ(ReadLines(folder + "/notes.txt"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(DebugLogTest, AFileSystemFailureIsSurvived) {
    // The temporary stream closes at the end of the statement, leaving a plain file at the path,
    // under which no log file can be opened.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    DebugLog::setLogPath(dir / "blocker");
    ConsoleLines console;
    DebugLog::LogError("lost");
    DebugLog::LogError("lost again");
    // Error echo is off here, so the one line is the report of the failure, not either message.
    EXPECT_EQ(console.lines.size(), 1u);  // reported once
}

TEST_F(DebugLogTest, EightThreadsLeaveOnlyWholeLines) {
    DebugLog::PrintLogToFile(true);
    constexpr int kThreads = 8, kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Each thread has its own letter: thread 2 writes "t2 " and 700 times 'c'. A line
            // mixed from two threads would show a second letter.
            const std::string payload(700, static_cast<char>('a' + t));
            for (int i = 0; i < kLines; ++i) {
                // No message was logged before the threads started, so they also compete to fix
                // the file name.
                DebugLog::LogError("t" + std::to_string(t) + " " + payload);
                DebugLog::LogWarning("t" + std::to_string(t) + " " + payload);
            }
        });
    // All writers must be done before the files are counted.
    for (auto& th : threads) th.join();
    for (const char* suffix : {".err", ".wig"}) {
        auto lines = ReadLines(Persistent() + "/" + DebugLog::fileName() + suffix);
        // 8 threads with 300 lines each give 2400 in each file; a lost line, or one written under
        // a second name, would lower the count.
        ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
        // Group 2 is the thread's digit and group 3 the first letter, which must repeat 699 times
        // up to the end of the line.
        const std::regex whole(kStamp + "_(ERROR|WARNING): t([0-7]) ([a-h])\\3{699}");
        for (const auto& l : lines) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(l, m, whole)) << l.substr(0, 80);
            // Ties the letter to the thread: digit 2 must go with 'c'.
            EXPECT_EQ(m[3].str()[0], 'a' + (m[2].str()[0] - '0'));
        }
    }
}

// An engine with no persistent folder (a tool, a test profile) gives the file log no folder:
// nothing is written (the file went to "//<name>.err", the filesystem's root).
TEST(DebugLogWithoutAFolder, WritesNoFile) {
    // Only the address matters: it identifies who installed the site.
    const int owner = 0;
    DebugLog::SetSite([] { return DebugLogSite{"", 2, 0}; }, &owner);
    DebugLog::Reset();
    EXPECT_EQ(DebugLog::logPath(), "");
    DebugLog::LogError("no folder");
    EXPECT_EQ(DebugLog::fileName(), "");  // fixed only by a file write
    // There is no fixture here to replace the shell, so the test removes its site and resets the
    // log itself; both are static and would carry over into later tests.
    DebugLog::ClearSite(&owner);
    DebugLog::Reset();
}

TEST(TimeFormat, FormatsTheNotation) {
    using namespace std::chrono;
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    // Months count from 0, so 2 is March.
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 14;
    tm.tm_min = 7;
    tm.tm_sec = 2;
    // Lets mktime work out daylight saving. As both mktime and the formatter use local time, the
    // expected texts hold in any time zone.
    tm.tm_isdst = -1;
    auto when = system_clock::from_time_t(std::mktime(&tm)) + microseconds(123456);
    // The fraction is cut, not rounded: 123456 microseconds are 1234.56 ten-thousandths and give
    // 1234.
    EXPECT_EQ(FormatLocalTime("yyyy.MM.dd_HH.mm.ss.ffff", when), "2024.03.05_14.07.02.1234");
    EXPECT_EQ(FormatLocalTime("yyyy.MM.dd", when), "2024.03.05");
    // Single letters are not padded, h turns 14 into 2, and quotes or a backslash make the
    // following text literal.
    EXPECT_EQ(FormatLocalTime("y-M-d h:m:s tt 'yy' \\M", when), "24-3-5 2:7:2 PM yy M");
    // Lowercase f keeps trailing zeros and uppercase F drops them, so half a second is 500 in one
    // and 5 in the other.
    EXPECT_EQ(FormatLocalTime("fff FFFFFFF",
                              system_clock::from_time_t(std::mktime(&tm)) + milliseconds(500)),
              "500 5");
}

// The shell that installed the site takes it back when it goes; another owner's leaving (or
// nobody's) does not drop it.
TEST_F(DebugLogTest, OnlyTheSitesOwnerTakesItBack) {
    int owner = 0, other = 0;
    DebugLog::SetSite([] { return DebugLogSite{".", 2, 1}; }, &owner);
    // The probe used throughout: with debug mode 1 from the site, switching the echo off has no
    // effect.
    DebugLog::ShowLog(false);
    EXPECT_TRUE(DebugLog::isShowLog());  // debug mode 1 keeps the console on
    // Neither an address that does not match the owner's nor null removes the site, so the probe
    // still finds the echo on.
    DebugLog::ClearSite(&other);
    DebugLog::ClearSite(nullptr);
    DebugLog::ShowLog(false);
    EXPECT_TRUE(DebugLog::isShowLog());
    DebugLog::ClearSite(&owner);
    DebugLog::ShowLog(false);
    // With the site gone nothing forces the echo, and the same call now switches it off.
    EXPECT_FALSE(DebugLog::isShowLog());
}
