/*
 * Checks texts from the host and hands them to Lua functions. Forward is Accept followed by
 * Util::CallMethod, so a rejected text costs one error line and no Lua call.
 */
#include "bridges/BridgeText.h"

namespace lumora {

bool BridgeText::IsUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an
        // impossible lead such as 0xFF.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
        // The length test also keeps s[i + k] below inside the string when a sequence is cut off.
        if (len == 0 || i + len > n) return false;
        // Keeps the payload bits of the lead byte. E4 B8 AD: 0xE4 & 0x0F is 4, then 0x138, then
        // 0x4E2D.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

bool BridgeText::Accept(const char* receiver, const std::string& text) {
    // Size comes first, which bounds the UTF-8 scan; exactly kMaxText bytes still pass.
    if (text.size() > kMaxText) {
        Util::LogError(std::string(receiver) + ": dropped a host text of " +
                       std::to_string(text.size()) + " bytes (the limit is " +
                       std::to_string(kMaxText) + ")");
        return false;
    }
    if (!IsUtf8(text)) {
        Util::LogError(std::string(receiver) + ": dropped a host text that is not UTF-8");
        return false;
    }
    return true;
}

void BridgeText::Forward(engine::Engine* e, const char* receiver, const char* table,
                         const char* func, const std::string& text) {
    if (!Accept(receiver, text)) return;
    Util::CallMethod(e, table, func, {engine::Value(text)});
}

void BridgeText::ForwardNone(engine::Engine* e, const char* table, const char* func) {
    Util::CallMethod(e, table, func, {});
}

}  // namespace lumora
