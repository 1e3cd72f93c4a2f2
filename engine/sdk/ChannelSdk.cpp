/*
 * Splits a callback text into named text entries and looks entries up by name; order and
 * duplicates are kept, so lookup finds the first match.
 */
#include "engine/sdk/ChannelSdk.h"

#include <nlohmann/json.hpp>

namespace lumora::engine {

SdkParams IChannelSdk::StringToMap(const std::string& text) {
    SdkParams out;
    if (!text.empty() && text.front() == '{') {
        // Parsing without exceptions yields a non-object for malformed JSON, which then falls
        // through to the '&' splitting.
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_object()) {
            for (auto& [k, v] : j.items())
                out.push_back({k, Value(v.is_string() ? v.get<std::string>() : v.dump())});
            return out;
        }
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        // The last piece has no '&': "code=2&msg=ok" ends at 13, start becomes 14 and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            size_t eq = piece.find('=');
            if (eq == std::string::npos)
                out.push_back({piece, Value(std::string())});
            else
                out.push_back({piece.substr(0, eq), Value(piece.substr(eq + 1))});
        }
        start = end + 1;
    }
    return out;
}

std::optional<std::string> IChannelSdk::Entry(const SdkParams& entries, const std::string& name) {
    for (const auto& e : entries)
        if (e.name == name) return e.value.AsBytesOrText();
    return std::nullopt;
}

}  // namespace lumora::engine
