// Any text as an encrypted attribute of the web configuration: Base64-decoded, decrypted with a
// fixed key of each AES size, and the raw bytes run through the block decryption and its
// padding check too. AesError is the expected answer to bad input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "content/Aes.h"

using lumora::Aes;
using lumora::AesError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kKeys[] = {"0123456789abcdef", "0123456789abcdef01234567",
                                                 "0123456789abcdef0123456789abcdef"};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Aes::Base64Decode(text);
    } catch (const AesError&) {
    }
    for (std::string_view key : kKeys) {
        try {
            Aes::Decrypt(text, key);
        } catch (const AesError&) {
        }
    }
    // Raw bytes reach the padding check far more often than random text reaches valid Base64.
    try {
        Aes::DecryptBytes(std::span<const uint8_t>(data, size), kKeys[size % 3]);
    } catch (const AesError&) {
    }
    return 0;
}
