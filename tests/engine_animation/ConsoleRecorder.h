#pragma once

#include <string>
#include <utility>

#include "engine/log/Console.h"

namespace lumora::engine::test {

// Collects what reaches the engine console (quietly) while it lives.
class ConsoleRecorder {
public:
    ConsoleRecorder() : m_console(Debug::console()), m_wasPrinting(m_console.printEnabled()) {
        m_console.SetPrintEnabled(false);
        m_id =
            m_console.Subscribe([this](const std::string& text, const std::string&, LogType type) {
                m_text += std::string(LogTypeName(type)) + ": " + text + "\n";
            });
    }
    ~ConsoleRecorder() {
        m_console.Unsubscribe(m_id);
        m_console.SetPrintEnabled(m_wasPrinting);
    }
    // Everything since the last Take.
    std::string Take() { return std::exchange(m_text, {}); }

private:
    Console& m_console;
    bool m_wasPrinting;
    Console::SubscriptionId m_id = 0;
    std::string m_text;
};

}  // namespace lumora::engine::test
