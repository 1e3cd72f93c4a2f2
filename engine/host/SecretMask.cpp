/*
 * Masks a text by trying it as JSON first and as "k=v&k=v" pairs second. Text and MaskJson call
 * each other: a string value that looks like JSON goes back through Text, so a document nested in
 * a string is masked too. Both paths ask IsSecretKey which values to hide.
 */
#include "engine/host/SecretMask.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace lumora::engine {

namespace {
void MaskJson(nlohmann::json& j) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (SecretMask::IsSecretKey(k) && !v.is_object() && !v.is_array())
                v = SecretMask::kMasked;
            else
                MaskJson(v);
        }
    } else if (j.is_array()) {
        for (auto& v : j) MaskJson(v);
    } else if (j.is_string()) {
        // A JSON text inside a JSON text (a purchase record carried as a string).
        const auto& s = j.get_ref<const std::string&>();
        if (!s.empty() && (s.front() == '{' || s.front() == '[')) {
            std::string masked = SecretMask::Text(s);
            // Text re-serializes what it parses, so this copy can differ in spacing alone; s
            // refers into j and must not be read after the assignment.
            if (masked != s) j = masked;
        }
    }
}
}  // namespace

bool SecretMask::IsSecretKey(std::string_view key) {
    std::string k(key);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    // Matches anywhere in the lowered name, so "accessToken" is secret and so is "monkey", which
    // contains "key".
    for (const char* word : {"token", "sign", "password", "passwd", "secret", "key", "session",
                             "credential", "receipt", "auth"})
        if (k.find(word) != std::string::npos) return true;
    return k == "sid" || k == "pwd";
}

std::string SecretMask::Text(const std::string& text) {
    if (text.empty()) return text;
    if (text.front() == '{' || text.front() == '[') {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded()) {
            MaskJson(j);
            return j.dump();
        }
    }
    if (text.find('=') == std::string::npos) return text;
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        size_t eq = piece.find('=');
        // Splits at the first '=': "token=b=c" has eq 5 and becomes "token=***".
        if (eq != std::string::npos && IsSecretKey(piece.substr(0, eq)))
            piece = piece.substr(0, eq + 1) + kMasked;
        out += piece;
        if (end < text.size()) out += '&';
        start = end + 1;
    }
    return out;
}

}  // namespace lumora::engine
