#pragma once

#include <string>

namespace lumora::luabind::pb {

// Where libprotobuf's own log lines go. While a capture is open on this thread they are kept
// for the error being built (a decode that fails says why: "invalid UTF-8 in field ...");
// otherwise they go to the engine console under "pb: " instead of straight to stderr.
class PbLogCapture {
public:
    PbLogCapture();
    ~PbLogCapture();
    PbLogCapture(const PbLogCapture&) = delete;
    PbLogCapture& operator=(const PbLogCapture&) = delete;

    const std::string& text() const { return text_; }
    void Append(const std::string& line) {
        if (!text_.empty()) text_ += "; ";
        text_ += line;
    }

    // Installs the routing once per process; the modules' entry points call it.
    static void Install();

private:
    std::string text_;
    PbLogCapture* outer_;
};

}  // namespace lumora::luabind::pb
