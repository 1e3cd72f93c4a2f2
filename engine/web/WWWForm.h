#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora::engine {

// Form fields of a POST, sent as application/x-www-form-urlencoded in the order added.
class WWWForm {
public:
    void AddField(std::string name, std::string value) {
        m_fields.emplace_back(std::move(name), std::move(value));
    }
    void AddField(std::string name, int value) { AddField(std::move(name), std::to_string(value)); }

    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }
    bool empty() const { return m_fields.empty(); }

    // "a=1&b=x+y": unreserved characters kept, space as "+", everything else percent-encoded.
    std::string Encode() const;
    static void EncodeComponent(std::string_view in, std::string& out);

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

}  // namespace lumora::engine
