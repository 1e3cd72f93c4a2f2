/*
 * Counts finished items and redraws a single stderr line when the whole percentage moves, until
 * Done or the destructor closes it.
 */
#include "tools/Progress.h"

#include <unistd.h>

#include <cstdio>

namespace lumora::tools {

Progress::Progress(std::string label, std::size_t total, bool show)
    : m_label(std::move(label)), m_total(total), m_enabled(show && isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() {
    Done();
}

void Progress::Step(const std::string& item) {
    ++m_done;
    Draw(item);
}

void Progress::Draw(const std::string& item) {
    if (!m_enabled || m_finished) return;
    int percent = m_total ? static_cast<int>(100 * m_done / m_total) : 100;
    // With a total of 1000, step 1 draws 0% because the last value starts at -1, and steps 2 to 9
    // return here.
    if (percent == m_lastPercent && m_done != m_total) return;
    m_lastPercent = percent;
    constexpr int kWidth = 30;
    int filled = percent * kWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, ' ');
    // Three dots plus the last 37 bytes fill the 40-column field; shorter names are padded, which
    // wipes out a longer one drawn before.
    std::string shown = item.size() > 40 ? "..." + item.substr(item.size() - 37) : item;
    std::fprintf(stderr, "\r%s [%s] %3d%% %-40s", m_label.c_str(), bar.c_str(), percent,
                 shown.c_str());
    std::fflush(stderr);
}

void Progress::Done() {
    if (m_finished) return;
    m_finished = true;
    if (m_enabled && m_lastPercent >= 0) {
        std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }
}

}  // namespace lumora::tools
