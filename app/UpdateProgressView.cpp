/*
 * Turns update messages into terminal lines and keeps the counters behind them. OnMessage
 * dispatches on the message name: count messages set the totals, and later messages advance a
 * counter and derive a fraction from it. Progress therefore appears only after a positive total
 * has arrived, while the tips and the success line print regardless.
 */
#include "app/UpdateProgressView.h"

#include <algorithm>
#include <cstdio>

#include "core/NotiConst.h"
#include "engine/reflect/Value.h"

namespace lumora::app {

std::vector<std::string> UpdateProgressView::MessageNames() {
    return {NotiConst::UPDATE_MESSAGE,
            NotiConst::UPDATE_MESSAGE_Count,
            NotiConst::UPDATE_MESSAGE_FileSize,
            NotiConst::UPDATE_SUCCEEDED,
            NotiConst::UPDATE_TIPS,
            NotiConst::NEWVERSION_TIPS,
            NotiConst::SHOWTIPWORDS,
            NotiConst::UPDATE_MESSAGE_FileCount};
}

namespace {
// Text bodies are taken as they are; ToString covers bodies of another type.
std::string Text(const engine::Value& v) {
    return v.type() == engine::ValueType::Text ? v.AsText() : v.ToString();
}
// A body that is not numeric reads as 0. As a total, 0 silences the progress messages until a
// positive one arrives.
int64_t Int(const engine::Value& v) {
    return v.isNumeric() ? v.AsInteger() : 0;
}
// Three decimals with the trailing zeros cut: 1572864 bytes give "1.500", then "1.5". Zeros stop
// being cut at the point, so "10.000" becomes "10" and not "1".
std::string Mb(double bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", bytes / 1024 / 1024);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void UpdateProgressView::Bar(float p, const std::string& line) {
    // The clamp keeps the filled part within 0 to 30, so neither string length below can go
    // negative. A p of 0.25 gives 7 marks and 23 dots.
    m_progress = std::clamp(p, 0.f, 1.f);
    const int width = 30;
    int filled = static_cast<int>(std::clamp(p, 0.f, 1.f) * width);
    m_out << "[update] [" << std::string(static_cast<size_t>(filled), '#')
          << std::string(static_cast<size_t>(width - filled), '.') << "] " << line << std::endl;
}

void UpdateProgressView::OnMessage(IMessage& m) {
    const std::string& name = m.Name();
    const engine::Value& body = m.Body();
    if (name == NotiConst::UPDATE_MESSAGE_Count) {
        m_totalCount = static_cast<int>(Int(body));
        m_curCount = 1;
    } else if (name == NotiConst::UPDATE_MESSAGE) {
        if (m_totalCount <= 0) return;
        ++m_curCount;
        float p = std::min(1.f, static_cast<float>(m_curCount) / static_cast<float>(m_totalCount));
        char pct[16];
        std::snprintf(pct, sizeof pct, "[%02d%%]", static_cast<int>(p * 100));
        Bar(p, Text(body) + pct);
    } else if (name == NotiConst::UPDATE_MESSAGE_FileSize) {
        if (m_totalCount <= 0) return;
        ++m_curFileCount;
        double bytes = static_cast<double>(Int(body));
        // Here the total is read as bytes and the body as bytes done so far, not an increment:
        // 1048576 of 4194304 gives 0.25 and "1MB/4MB".
        float p = std::min(1.f, static_cast<float>(bytes / m_totalCount));
        Bar(p, Mb(bytes) + "MB/" + Mb(m_totalCount) + "MB [" + std::to_string(m_curFileCount) +
                   "/" + std::to_string(m_fileCount) + "]");
    } else if (name == NotiConst::UPDATE_MESSAGE_FileCount) {
        m_fileCount = static_cast<int>(Int(body));
        // A new file count starts the file numbering again.
        m_curFileCount = 0;
    } else if (name == NotiConst::SHOWTIPWORDS) {
        if (m_totalCount <= 0) return;
        ++m_curCount;
        // Moves the stored progress without drawing a bar.
        m_progress =
            std::min(1.f, static_cast<float>(m_curCount) / static_cast<float>(m_totalCount));
        m_out << "[update] " << Text(body) << m_curCount << "/" << m_totalCount << std::endl;
    } else if (name == NotiConst::UPDATE_SUCCEEDED) {
        m_out << "[update] " << Text(body) << std::endl;
    } else if (name == NotiConst::UPDATE_TIPS) {
        m_out << "[update] tips: " << Text(body) << std::endl;
    } else if (name == NotiConst::NEWVERSION_TIPS) {
        m_out << "[update] new version: " << Text(body) << std::endl;
    }
}

}  // namespace lumora::app
