#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Thrown for a wrong key length, bad Base64 text or bad padding.
class AesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text codec of the web configuration's encrypted attributes: AES with the UTF-8 bytes of the
// key text as key (16, 24 or 32 bytes: AES-128/192/256), ECB, PKCS#7, ciphertext as Base64.
class Aes {
public:
    // Base64 cipher text -> UTF-8 plain text.
    static std::string Decrypt(std::string_view cipherText, std::string_view key);
    // UTF-8 plain text -> Base64 cipher text; nothing for an empty input.
    static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view key);

    // The byte-level transform under both.
    static std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> plain,
                                                  std::string_view key);
    static std::vector<std::uint8_t> DecryptBytes(std::span<const std::uint8_t> cipher,
                                                  std::string_view key);

    // Standard Base64 with "=" padding. Decoding skips blanks and line breaks and rejects
    // anything else outside the alphabet, a bad length and misplaced padding.
    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Base64Decode(std::string_view text);
};

}  // namespace lumora
