#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lumora::tools {

// 32 lower-case hex digits, as the resource lists carry them.
std::string Md5Hex(std::span<const std::uint8_t> bytes);

}  // namespace lumora::tools
