/*
 * Encrypts and decrypts bytes with AES through OpenSSL's EVP interface and wraps the cipher text
 * in Base64. Both directions go through Run, which takes the cipher from the key length and leaves
 * the padding to OpenSSL. Decrypt goes from Base64 to bytes to plain text, and Encrypt takes the
 * reverse path. No state is kept between calls, and failures found here are thrown as AesError.
 */
#include "content/Aes.h"

#include <openssl/evp.h>

#include <memory>

namespace lumora {

namespace {

// The byte count of the key picks the cipher, so a key text with non-ASCII characters counts its
// UTF-8 bytes. 24 bytes give AES-192; 20 bytes throw.
const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            throw AesError("AES key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
    }
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::vector<std::uint8_t> Run(std::span<const std::uint8_t> in, std::string_view key,
                              bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw AesError("AES: out of memory");
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        throw AesError("AES: cannot initialise the cipher");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7
    // Tested here so that a truncated text gets its own message instead of the padding error of
    // the final step.
    if (!encrypt && in.size() % 16 != 0)
        throw AesError("AES: cipher text is not a whole number of blocks");
    // PKCS#7 adds 1 to 16 bytes, so the output can outgrow the input by a whole block. Encrypting
    // 16 bytes gives 32: n1 is 16 from the update, n2 is 16 from the final padding block.
    std::vector<std::uint8_t> out(in.size() + 16);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1)
        throw AesError("AES: transform failed");
    // When decrypting, the last block is held back until this call, which checks and strips its
    // padding. That is why a wrong key usually shows up here and not in the update.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
        throw AesError(encrypt ? "AES: transform failed"
                               : "AES: bad padding (wrong key or damaged text)");
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> Aes::EncryptBytes(std::span<const std::uint8_t> plain,
                                            std::string_view key) {
    return Run(plain, key, true);
}

std::vector<std::uint8_t> Aes::DecryptBytes(std::span<const std::uint8_t> cipher,
                                            std::string_view key) {
    return Run(cipher, key, false);
}

std::string Aes::Decrypt(std::string_view cipherText, std::string_view key) {
    CipherFor(key);  // a wrong key length is reported before the text is looked at
    auto bytes = Base64Decode(cipherText);
    auto plain = DecryptBytes(bytes, key);
    return {plain.begin(), plain.end()};
}

std::optional<std::string> Aes::Encrypt(std::string_view plainText, std::string_view key) {
    // Without this test an empty text would be encrypted to one block of pure padding.
    if (plainText.empty()) return std::nullopt;
    auto p = reinterpret_cast<const std::uint8_t*>(plainText.data());
    return Base64Encode(EncryptBytes({p, plainText.size()}, key));
}

std::string Aes::Base64Encode(std::span<const std::uint8_t> b) {
    std::string out;
    out.reserve((b.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= b.size(); i += 3) {
        std::uint32_t v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over. The single byte 0x4D gives v = 0x4D0000, whose top two
    // sextets are 19 and 16, so the result is "TQ==".
    if (std::size_t rest = b.size() - i; rest > 0) {
        std::uint32_t v = b[i] << 16;
        if (rest == 2) v |= b[i + 1] << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Collects four characters at a time in acc, six bits each. count holds the data characters of the
// current group and pad its "=" signs, so a group is complete when they add up to four.
std::vector<std::uint8_t> Aes::Base64Decode(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int count = 0, pad = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (blank(c)) continue;
        if (c == '=') {
            // A group needs at least two data characters, 12 bits, to hold one byte, so "=" cannot
            // come first or second.
            if (count + pad < 2) throw AesError("bad Base64 text: misplaced padding");
            ++pad;
        } else {
            int s = Sextet(c);
            if (s < 0)
                throw AesError(std::string("bad Base64 text: unexpected character '") + c + "'");
            if (pad) throw AesError("bad Base64 text: data after padding");
            acc = (acc << 6) | static_cast<std::uint32_t>(s);
            ++count;
        }
        if (count + pad == 4) {
            // Shifts in the zero bits that the "=" signs stand for. "TQ==" has acc = 0x4D0, which
            // becomes 0x4D0000 and yields the one byte 0x4D.
            acc <<= 6 * pad;
            out.push_back(static_cast<std::uint8_t>(acc >> 16));
            if (pad < 2) out.push_back(static_cast<std::uint8_t>(acc >> 8));
            if (pad < 1) out.push_back(static_cast<std::uint8_t>(acc));
            acc = 0;
            count = 0;
            // A padded group ends the data. pad is cleared so that the length check below passes,
            // and the last loop accepts nothing but blanks from here on.
            if (pad) {
                ++i;
                pad = 0;
                break;
            }
        }
    }
    if (count + pad != 0) throw AesError("bad Base64 text: length is not a multiple of four");
    for (; i < text.size(); ++i)
        if (!blank(text[i])) throw AesError("bad Base64 text: data after padding");
    return out;
}

}  // namespace lumora
