#include "content/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace lumora {

std::string HexDigest(const unsigned char* digest, unsigned n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(2 * n, '0');
    for (unsigned i = 0; i < n; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 15];
    }
    return out;
}

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // Only an OpenSSL without MD5 fails here; no list could be read or written then.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is unavailable");
    return HexDigest(digest, n);
}

}  // namespace lumora
