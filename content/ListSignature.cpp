/*
 * Signs resource lists with Ed25519 and checks those signatures, using OpenSSL for the keys. Make
 * and Verify both build the signed bytes through Message, so the two sides agree only while that
 * layout stays the same. Encode and Decode handle the separate fixed-size file form, which does
 * not carry the list name. A reader therefore decodes first, then verifies with the name and the
 * list bytes it expects. Failures come back as empty or false results, not as exceptions of this
 * code.
 */
#include "content/ListSignature.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstring>

namespace lumora {
namespace {

// Four characters without a terminating NUL, so it has to be copied and compared with an explicit
// length of 4.
constexpr char kMagic[4] = {'L', 'S', 'G', '1'};
// Put in front of the signed bytes so that a signature made with the same key for another purpose
// does not fit a list. Changing this text invalidates existing signatures.
constexpr char kDomain[] = "lumora list signature 1";

// Reports the oldest entry of OpenSSL's per-thread error queue and drops the rest, so a later
// failure does not pick up a stale cause.
std::string OpenSslError(const char* what) {
    char buf[256] = {};
    unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e) ERR_error_string_n(e, buf, sizeof buf);
    return std::string(what) + (e ? std::string(": ") + buf : std::string());
}

// Hands the reference to a shared_ptr that frees it with EVP_PKEY_free. Copies of an Ed25519Key
// thus share one key object.
std::shared_ptr<EVP_PKEY> Own(EVP_PKEY* k) {
    return std::shared_ptr<EVP_PKEY>(k, EVP_PKEY_free);
}

std::string ToPem(EVP_PKEY* key, bool priv) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio) return {};
    const int ok =
        priv ? PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr)
             : PEM_write_bio_PUBKEY(bio.get(), key);
    if (!ok) return {};
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    // data points into the BIO's own buffer, so the text is copied before bio is released on
    // return.
    return std::string(data, static_cast<size_t>(n));
}

// Writes the most significant byte first, whatever the byte order of the machine. 258 ends in the
// bytes 1 and 2, after six zeros.
void PutBe(uint8_t* out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> ((7 - i) * 8));
}

uint64_t GetBe(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

// A failure at any step leaves m_key null, so the caller has to ask valid() before using the
// result.
Ed25519Key Ed25519Key::Generate() {
    Ed25519Key k;
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (ctx && EVP_PKEY_keygen_init(ctx) > 0 && EVP_PKEY_keygen(ctx, &key) > 0) {
        k.m_key = Own(key);
        k.m_private = true;
    }
    EVP_PKEY_CTX_free(ctx);
    return k;
}

Ed25519Key Ed25519Key::FromPrivatePem(std::string_view pem, std::string& error) {
    Ed25519Key k;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!key) {
        error = OpenSslError("not a PEM private key");
        return k;
    }
    // The PEM reader accepts other key types too, such as RSA. The key is not yet held by Own at
    // this point, so the rejecting path has to free it by hand.
    if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        error = "not an Ed25519 key";
        return k;
    }
    k.m_key = Own(key);
    k.m_private = true;
    return k;
}

Ed25519Key Ed25519Key::FromPublicPem(std::string_view pem, std::string& error) {
    Ed25519Key k;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!key) {
        error = OpenSslError("not a PEM public key");
        return k;
    }
    if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        error = "not an Ed25519 key";
        return k;
    }
    // m_private stays false, which makes Sign and PrivatePem return empty results for this key.
    k.m_key = Own(key);
    return k;
}

std::string Ed25519Key::PrivatePem() const {
    return m_key && m_private ? ToPem(m_key.get(), true) : std::string();
}

std::string Ed25519Key::PublicPem() const {
    return m_key ? ToPem(m_key.get(), false) : std::string();
}

std::vector<uint8_t> Ed25519Key::Sign(std::span<const uint8_t> message) const {
    if (!m_key || !m_private) return {};
    std::vector<uint8_t> sig(64);
    size_t len = sig.size();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The digest argument is null because Ed25519 does its own hashing and takes the whole message
    // in one call.
    const bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key.get()) > 0 &&
                    EVP_DigestSign(ctx, sig.data(), &len, message.data(), message.size()) > 0 &&
                    len == 64;
    EVP_MD_CTX_free(ctx);
    if (!ok) return {};
    return sig;
}

bool Ed25519Key::Verify(std::span<const uint8_t> message,
                        std::span<const uint8_t> signature) const {
    if (!m_key || signature.size() != 64) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Compared with 1 because OpenSSL can also return a negative value for an error, which must
    // not count as a match.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, m_key.get()) > 0 &&
                    EVP_DigestVerify(ctx, signature.data(), signature.size(), message.data(),
                                     message.size()) == 1;
    EVP_MD_CTX_free(ctx);
    // A mismatch can leave entries in the error queue, which OpenSslError would otherwise report
    // for some later, unrelated failure.
    ERR_clear_error();
    return ok;
}

// The domain takes 24 bytes with its NUL, so the name "files.txt" and a list of 100 bytes give 24
// + 9 + 1 + 16 + 100 = 150 bytes. The NUL after the name marks where it ends.
std::vector<uint8_t> ListSignature::Message(std::string_view listName, uint64_t version,
                                            int64_t expires, std::span<const uint8_t> list) {
    // domain (with its NUL), name, NUL, version, expiry, list
    std::vector<uint8_t> m(sizeof kDomain + listName.size() + 1 + 16 + list.size());
    uint8_t* p = m.data();
    std::memcpy(p, kDomain, sizeof kDomain);
    p += sizeof kDomain;
    if (!listName.empty()) std::memcpy(p, listName.data(), listName.size());
    p += listName.size();
    *p++ = 0;
    PutBe(p, version);
    PutBe(p + 8, static_cast<uint64_t>(expires));
    p += 16;
    if (!list.empty()) std::memcpy(p, list.data(), list.size());
    return m;
}

ListSignature ListSignature::Make(const Ed25519Key& key, std::string_view listName,
                                  uint64_t version, int64_t expires,
                                  std::span<const uint8_t> list) {
    ListSignature s;
    s.version = version;
    s.expires = expires;
    const auto sig = key.Sign(Message(listName, version, expires, list));
    if (sig.size() == s.signature.size()) std::memcpy(s.signature.data(), sig.data(), sig.size());
    return s;
}

// The offsets are 4 for the version, 12 for the expiry and 20 for the 64 signature bytes, which
// adds up to kSize. Decode reads the same offsets, so both must change together.
std::vector<uint8_t> ListSignature::Encode() const {
    std::vector<uint8_t> out(kSize);
    std::memcpy(out.data(), kMagic, 4);
    PutBe(out.data() + 4, version);
    PutBe(out.data() + 12, static_cast<uint64_t>(expires));
    std::memcpy(out.data() + 20, signature.data(), signature.size());
    return out;
}

// Checks size and magic only and leaves out untouched when it fails. Whether the signature matches
// is decided by Verify.
bool ListSignature::Decode(std::span<const uint8_t> bytes, ListSignature& out, std::string& error) {
    if (bytes.size() != kSize) {
        error = "signature file of " + std::to_string(bytes.size()) + " bytes, not " +
                std::to_string(kSize);
        return false;
    }
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "not a list signature file";
        return false;
    }
    out.version = GetBe(bytes.data() + 4);
    out.expires = static_cast<int64_t>(GetBe(bytes.data() + 12));
    std::memcpy(out.signature.data(), bytes.data() + 20, out.signature.size());
    return true;
}

// Uses the version and expiry stored in this object, so altering either one breaks the match. The
// expiry is not compared with the clock here; that is left to the caller.
bool ListSignature::Verify(const Ed25519Key& key, std::string_view listName,
                           std::span<const uint8_t> list) const {
    return key.Verify(Message(listName, version, expires, list), signature);
}

}  // namespace lumora
