/*
 * Runs FileReader::Read over regular files, missing paths, a folder, a pipe and a /proc file,
 * mostly through both its text and its byte overload. Each case compares the returned status and
 * the output buffer, and on failure looks for the path in the error text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/platform/FileReader.h"

using lumora::engine::FileReader;
using Status = FileReader::Status;

TEST(FileReader, AnswersEveryKindOfPathWithAStatusInsteadOfThrowing) {
    TempDir dir;
    std::filesystem::create_directories(dir / "folder");
    std::ofstream(dir / "text.txt", std::ios::binary) << "line1\nline2";
    std::ofstream(dir / "empty.txt");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        Status status;
        std::string text;
    } cases[] = {
        {dir / "text.txt", Status::Ok, "line1\nline2"},
        {dir / "empty.txt", Status::Ok, ""},
        {dir / "none.txt", Status::Missing, ""},
        {dir / "text.txt/below", Status::Missing, ""},  // a file where a folder should be
        {dir / "folder", Status::Unreadable, ""},
        {dir / "pipe", Status::Unreadable, ""},  // refused at once, no wait for a writer
    };
    for (const auto& c : cases) {
        // The stale text, like the single byte further down, shows that Read replaces its output:
        // the failing cases expect an empty buffer, not the old contents.
        std::string text = "stale";
        std::string error;
        EXPECT_EQ(FileReader::Read(c.path, text, error), c.status) << c.path;
        EXPECT_EQ(text, c.text) << c.path;
        if (c.status != Status::Ok) {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
        }
        std::vector<uint8_t> bytes{1};
        EXPECT_EQ(FileReader::Read(c.path, bytes, error), c.status) << c.path;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text) << c.path;
    }
}

TEST(FileReader, AFileThatReportsNoSizeIsReadToItsEnd) {
    std::string text, error;
    // procfs reports a size of 0 for this file although it has contents, so a reader that trusted
    // the size would return nothing.
    ASSERT_EQ(FileReader::Read("/proc/self/status", text, error), Status::Ok) << error;
    EXPECT_NE(text.find("Pid:"), std::string::npos);
}
