/*
 * Maps file URLs to local paths and converts percent escapes in both directions. FileUrlToPath
 * leaves escapes as they are, so decoding is a separate step for the caller.
 */
#include "engine/web/FileUrl.h"

#include <strings.h>

namespace lumora::engine {

bool IsFileUrl(std::string_view url) {
    return url.size() >= 5 && strncasecmp(url.data(), "file:", 5) == 0;
}

std::string FileUrlToPath(std::string_view url) {
    if (!IsFileUrl(url)) return {};
    std::string_view rest = url.substr(5);
    if (auto cut = rest.find_first_of("?#"); cut != std::string_view::npos)
        rest = rest.substr(0, cut);
    // The host must end here: "//localhostile/a" is not stripped and becomes "/localhostile/a".
    if (rest.size() >= 11 && strncasecmp(rest.data(), "//localhost", 11) == 0 &&
        (rest.size() == 11 || rest[11] == '/'))
        rest = rest.substr(11);
    // Drops all leading slashes; one is put back below unless a drive letter follows.
    size_t slashes = 0;
    while (slashes < rest.size() && rest[slashes] == '/') ++slashes;
    rest = rest.substr(slashes);
    bool drive = rest.size() >= 2 && rest[1] == ':' &&
                 ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
    if (drive) return std::string(rest);
    std::string path = "/";
    path.append(rest);
    return path;
}

std::string EscapeHttpUrl(std::string_view url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        // The unsigned type puts UTF-8 bytes above 0x7F: "é" becomes "%C3%A9". '%' passes through,
        // so existing escapes are not encoded twice.
        if (c <= 0x20 || c >= 0x7F) {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string PercentDecode(std::string_view s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape without two hex digits stays as text. Output is not scanned again: "%2541"
        // gives "%41", not "A".
        if (s[i] == '%' && i + 2 < s.size()) {
            int h = hex(s[i + 1]), l = hex(s[i + 2]);
            if (h >= 0 && l >= 0) {
                out.push_back(static_cast<char>(h * 16 + l));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

}  // namespace lumora::engine
