#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace lumora {

// An Ed25519 key (private or public only), PEM in and out, through OpenSSL.
class Ed25519Key {
public:
    // A new private key.
    static Ed25519Key Generate();
    // From PEM text; an invalid key reads false from valid() with the cause in `error`.
    static Ed25519Key FromPrivatePem(std::string_view pem, std::string& error);
    static Ed25519Key FromPublicPem(std::string_view pem, std::string& error);

    bool valid() const { return m_key != nullptr; }
    bool hasPrivate() const { return m_private; }
    std::string PrivatePem() const;
    std::string PublicPem() const;

    // 64 bytes; empty when the key has no private half.
    std::vector<uint8_t> Sign(std::span<const uint8_t> message) const;
    bool Verify(std::span<const uint8_t> message, std::span<const uint8_t> signature) const;

private:
    std::shared_ptr<EVP_PKEY> m_key;
    bool m_private = false;
};

// The detached signature published beside a resource list as "<list>.sig": 84 bytes, "LSG1",
// the content version and the expiry (Unix seconds), both 64-bit big-endian, then the Ed25519
// signature over the list's name, those two numbers and the list bytes. The name is signed so a
// validly signed list cannot be served in place of another one.
struct ListSignature {
    static constexpr size_t kSize = 84;

    uint64_t version = 0;
    int64_t expires = 0;
    std::array<uint8_t, 64> signature{};

    static ListSignature Make(const Ed25519Key& key, std::string_view listName, uint64_t version,
                              int64_t expires, std::span<const uint8_t> list);
    std::vector<uint8_t> Encode() const;
    // false with the cause for anything but exactly one well-formed signature file.
    static bool Decode(std::span<const uint8_t> bytes, ListSignature& out, std::string& error);
    bool Verify(const Ed25519Key& key, std::string_view listName,
                std::span<const uint8_t> list) const;

    static std::vector<uint8_t> Message(std::string_view listName, uint64_t version,
                                        int64_t expires, std::span<const uint8_t> list);
};

}  // namespace lumora
