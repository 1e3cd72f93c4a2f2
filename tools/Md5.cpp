/*
 * Hashes a byte span with OpenSSL's one-shot digest call and spells the result as lower-case hex.
 */
#include "tools/Md5.h"

#include <openssl/evp.h>

#include "tools/ToolError.h"

namespace lumora::tools {

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr) != 1)
        throw ToolError("MD5 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * n);
    // High half first: byte 0x3f gives 3 and 15, so "3f"; the 16 bytes of an MD5 give 32 digits.
    for (unsigned i = 0; i < n; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace lumora::tools
