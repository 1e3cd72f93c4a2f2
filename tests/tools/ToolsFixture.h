#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "tools/FileUtil.h"

namespace lumora::tools::test {

namespace fs = std::filesystem;

// The sample content source tree shipped with the tests.
inline fs::path SampleSource() {
    return fs::path(LUMORA_SOURCE_DIR) / "tests/tools/content";
}

// A fresh folder under the system temp folder, removed with the fixture.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        m_path = fs::temp_directory_path() /
                 ("lumora-tools-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }
    fs::path operator/(const std::string& rel) const { return m_path / rel; }

private:
    fs::path m_path;
};

inline void WriteTextFile(const fs::path& p, const std::string& text) {
    WriteText(p, text);
}

}  // namespace lumora::tools::test
