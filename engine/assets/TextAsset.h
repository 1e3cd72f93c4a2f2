#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace lumora::engine {

// Raw bytes of a bundle entry: Lua scripts, configuration, anything not decoded further.
class TextAsset : public Object {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes)
        : Object(std::move(name)), m_bytes(std::move(bytes)) {}
    static constexpr const char* kAssetType = "TextAsset";
    const char* TypeName() const override { return kAssetType; }

    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    std::string_view text() const {
        return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()};
    }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace lumora::engine
