#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lumora {

// 32 lower-case hex digits of the bytes' MD5, as the resource lists carry them.
std::string Md5Hex(std::span<const std::uint8_t> bytes);
// Lower-case hex of a digest already computed.
std::string HexDigest(const unsigned char* digest, unsigned n);

}  // namespace lumora
