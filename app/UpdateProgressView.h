#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/IMessage.h"
#include "core/IView.h"

namespace lumora::app {

// Shows in a terminal what the update panel shows: the bar with its status line, the checking
// line and the tips, from the same update messages.
class UpdateProgressView : public IView {
public:
    explicit UpdateProgressView(std::ostream& out) : m_out(out) {}
    static std::vector<std::string> MessageNames();
    void OnMessage(IMessage& message) override;
    int downloadedFiles() const { return m_curFileCount; }
    // Where the panel's bar stands, 0 to 1, from the last message that moved it.
    float progress() const { return m_progress; }

private:
    void Bar(float p, const std::string& line);
    std::ostream& m_out;
    int m_totalCount = 0, m_curCount = 0, m_fileCount = 0, m_curFileCount = 0;
    float m_progress = 0;
};

}  // namespace lumora::app
