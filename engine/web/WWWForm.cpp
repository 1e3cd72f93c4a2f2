/*
 * Serialises form fields into one URL-encoded string, escaping names and values alike so that '&'
 * and '=' inside them cannot split a field.
 */
#include "engine/web/WWWForm.h"

namespace lumora::engine {

void WWWForm::EncodeComponent(std::string_view in, std::string& out) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : in) {
        // A literal '+' is not kept: it becomes %2B, because a bare one stands for a space.
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
}

std::string WWWForm::Encode() const {
    std::string out;
    for (auto& [name, value] : m_fields) {
        // Non-empty output marks a later field; even an empty name and value leave "=" behind.
        if (!out.empty()) out.push_back('&');
        EncodeComponent(name, out);
        out.push_back('=');
        EncodeComponent(value, out);
    }
    return out;
}

}  // namespace lumora::engine
