/*
 * Splits marked-up text into plain text and coloured runs. StripRichText scans once, drops the
 * tags it knows and keeps a stack of open colours, from which emitRun cuts runs in text order
 * without overlap. Run bounds count code points of the plain text, not bytes, and the end is
 * exclusive.
 */
#include "engine/ui/text/RichText.h"

#include <cctype>
#include <cstdlib>

namespace lumora::engine {

namespace {

// Leaves out untouched on failure. Names must match in lower case.
bool ParseColor(std::string_view v, Color32& out) {
    struct Named {
        const char* name;
        Color32 c;
    };
    static const Named kNames[] = {{"red", {255, 0, 0, 255}},      {"green", {0, 128, 0, 255}},
                                   {"blue", {0, 0, 255, 255}},     {"white", {255, 255, 255, 255}},
                                   {"black", {0, 0, 0, 255}},      {"yellow", {255, 255, 0, 255}},
                                   {"cyan", {0, 255, 255, 255}},   {"orange", {255, 165, 0, 255}},
                                   {"grey", {128, 128, 128, 255}}, {"gray", {128, 128, 128, 255}},
                                   {"magenta", {255, 0, 255, 255}}};
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2)
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Alpha stays 255 unless given: #FF8000 yields 255, 128, 0, 255. The accepted lengths
        // leave an even number of digits, so v[i + 1] exists.
        uint8_t ch[4] = {0, 0, 0, 255};
        for (size_t i = 1; i < v.size(); i += 2) {
            if (!std::isxdigit(static_cast<unsigned char>(v[i])) ||
                !std::isxdigit(static_cast<unsigned char>(v[i + 1])))
                return false;
            std::string hex(v.substr(i, 2));
            ch[(i - 1) / 2] = static_cast<uint8_t>(std::strtoul(hex.c_str(), nullptr, 16));
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    for (const auto& n : kNames)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

}  // namespace

void StripRichText(std::string_view text, std::string& plain, std::vector<RichColorRun>& runs) {
    plain.clear();
    runs.clear();
    uint32_t cp = 0;  // code points written to `plain`
    struct Open {
        Color32 color;
        uint32_t begin;
    };
    Open stack[16];
    int depth = 0;
    auto emitRun = [&](uint32_t end) {
        // The innermost colour wins: close the running stretch before a nested one starts.
        if (depth > 0 && end > stack[depth - 1].begin)
            runs.push_back({stack[depth - 1].begin, end, stack[depth - 1].color});
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                Color32 c;
                // A colour that cannot be parsed, or one nested beyond 16 levels, stays visible as
                // text.
                if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), c) && depth < 16) {
                    emitRun(cp);
                    stack[depth++] = {c, cp};
                } else if (tag == "/color" && depth > 0) {
                    emitRun(cp);
                    --depth;
                    // The outer colour resumes after the nested one: red around "ab" and "d" with
                    // blue "c" between gives red 0-2, blue 2-3, red 3-4.
                    if (depth > 0) stack[depth - 1].begin = cp;
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" ||
                           tag == "/size" || (tag.substr(0, 5) == "size=" && tag.size() > 5)) {
                } else {
                    // The position does not move, so the '<' is copied below as an ordinary
                    // character and the rest of the tag follows it.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        unsigned char ch = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a three-byte
        // character adds 1.
        if ((ch & 0xC0) != 0x80) ++cp;
        plain.push_back(text[i]);
        ++i;
    }
    // An unclosed colour still colours to the end; the outer ones were cut where it began.
    emitRun(cp);
}

}  // namespace lumora::engine
