#pragma once

#include <exception>
#include <string>

#include "core/Util.h"

namespace lumora {

// What the receivers and SDK front ends share: forwarding a host text to Lua, and the one error
// line in the file log that answers any failure of an outside call.
class BridgeText {
public:
    // Larger texts are not something a host sends on purpose.
    static constexpr size_t kMaxText = 1 << 20;

    // False (with one error line in the file log) for a text over kMaxText or not UTF-8.
    static bool Accept(const char* receiver, const std::string& text);
    // Util.CallMethod(e, table, func, text) when the text is accepted.
    static void Forward(engine::Engine* e, const char* receiver, const char* table,
                        const char* func, const std::string& text);
    static void ForwardNone(engine::Engine* e, const char* table, const char* func);
    static bool IsUtf8(const std::string& text);

    // Runs f(); any failure is written at error level to the file log and `fallback` returned.
    template <class R, class F>
    static R Guard(const char* what, R fallback, F&& f) {
        try {
            return f();
        } catch (const std::exception& e) {
            Util::LogError(std::string(what) + ": " + e.what());
        } catch (...) {
            Util::LogError(std::string(what) + " failed");
        }
        return fallback;
    }
    template <class F>
    static void Guard(const char* what, F&& f) {
        Guard(what, 0, [&] {
            f();
            return 0;
        });
    }
};

}  // namespace lumora
