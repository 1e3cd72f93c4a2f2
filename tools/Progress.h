#pragma once

#include <cstddef>
#include <string>

namespace lumora::tools {

// A progress bar on stderr for long work; drawn only when stderr is a terminal, so logs and
// test output stay clean.
class Progress {
public:
    // show = false: counts silently (work that is part of a larger bar).
    Progress(std::string label, std::size_t total, bool show = true);
    ~Progress();
    void Step(const std::string& item = {});
    void Done();

private:
    void Draw(const std::string& item);
    std::string m_label;
    std::size_t m_total;
    std::size_t m_done = 0;
    int m_lastPercent = -1;
    bool m_enabled;
    bool m_finished = false;
};

}  // namespace lumora::tools
