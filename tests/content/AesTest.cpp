/*
 * Checks AES encryption with PKCS#7 padding and its Base64 text form. The byte-level tests send
 * published hex vectors through EncryptBytes and DecryptBytes, and the text-level tests use
 * Encrypt and Decrypt, which carry the ciphertext as Base64. Keys are strings holding the raw key
 * bytes, so hex keys are converted first. The other tests pin the failures: wrong key lengths,
 * malformed Base64 and bad padding raise AesError, while empty text gives no value.
 */
#include <gtest/gtest.h>

#include "content/Aes.h"

using lumora::Aes;
using lumora::AesError;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Hex(std::string_view h) {
    Bytes out;
    // The bound leaves out an odd last digit, so "abc" gives the single byte 0xab.
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string Key(std::string_view hex) {
    auto b = Hex(hex);
    // Copying by range keeps zero bytes, such as the first byte of the FIPS-197 keys, as part of
    // the key instead of ending the string there.
    return {b.begin(), b.end()};
}

// The last three fields are hex text, and source only labels a failure. The cipher field covers
// the plain blocks alone, without the padding block that EncryptBytes appends.
struct Vector {
    const char* source;
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS-197 appendix C and NIST SP 800-38A section F.1 (ECB), one block each.
const Vector kVectors[] = {
    {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS-197 C.2", "000102030405060708090a0b0c0d0e0f1011121314151617",
     "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"SP 800-38A F.1.1", "2b7e151628aed2a6abf7158809cf4f3c",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"},
    {"SP 800-38A F.1.3", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "6bc1bee22e409f96e93d7e117393172a", "bd334f1d6e45f25ff712a214571fa5cc"},
    {"SP 800-38A F.1.5", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "6bc1bee22e409f96e93d7e117393172a", "f3eed1bdb5d2a03c064b5a7e3db181f8"},
};

}  // namespace

TEST(AesTest, KnownAnswerVectorsForAllKeySizes) {
    for (const auto& v : kVectors) {
        Bytes plain = Hex(v.plain), expected = Hex(v.cipher);
        Bytes out = Aes::EncryptBytes(plain, Key(v.key));
        // PKCS#7 adds one whole block of padding after block-aligned data.
        ASSERT_EQ(out.size(), plain.size() + 16) << v.source;
        // Only the blocks the vector knows are compared: the F.1.1 entry has 32 plain bytes, so 48
        // come out and the first 32 must match. The size check above keeps this range inside the
        // output.
        EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(plain.size())), expected)
            << v.source;
        EXPECT_EQ(Aes::DecryptBytes(out, Key(v.key)), plain) << v.source;
    }
}

TEST(AesTest, TextRoundTripWithTextKeys) {
    for (std::string key :
         {std::string("0123456789abcdef"), std::string("0123456789abcdef01234567"),
          std::string("0123456789abcdef0123456789abcdef")}) {
        // The lengths cover both padding cases: "x" leaves 15 bytes of its block to fill, while
        // sixteen letters fill theirs and bring in a whole block of padding.
        for (std::string text : {std::string("http://127.0.0.1:8080/"), std::string("x"),
                                 std::string("https://例子.测试/{0}/"), std::string(16, 'a')}) {
            auto c = Aes::Encrypt(text, key);
            ASSERT_TRUE(c);
            EXPECT_EQ(Aes::Decrypt(*c, key), text);
        }
    }
}

TEST(AesTest, TextKnownAnswer) {
    // From: printf hello | openssl enc -aes-128-ecb -K 30313233343536373839616263646566 -base64
    EXPECT_EQ(Aes::Encrypt("hello", "0123456789abcdef").value(), "Z0x+8454yr2c7JwSWCOmOQ==");
    EXPECT_EQ(Aes::Decrypt("Z0x+8454yr2c7JwSWCOmOQ==", "0123456789abcdef"), "hello");
}

TEST(AesTest, EmptyTextEncryptsToNothing) {
    // The result is empty, not an error and not a lone padding block, so callers have to test it
    // before use.
    EXPECT_FALSE(Aes::Encrypt("", "0123456789abcdef"));
}

TEST(AesTest, WrongKeyLengthIsAnError) {
    // Only 16, 24 and 32 bytes are AES key lengths; apart from the empty key, these lie one byte
    // beside 16 or 32.
    for (std::string key :
         {std::string(""), std::string(15, 'k'), std::string(17, 'k'), std::string(33, 'k')}) {
        EXPECT_THROW(Aes::Encrypt("text", key), AesError) << key.size();
        // The Base64 text is well formed, which leaves the key length as the reason for the error.
        EXPECT_THROW(Aes::Decrypt("AAAAAAAAAAAAAAAAAAAAAA==", key), AesError) << key.size();
    }
}

TEST(AesTest, BadBase64IsAnError) {
    // In turn: an incomplete group, a foreign character, a lone character with too few bits for a
    // byte, padding at the front, padding before data twice over, and surplus padding twice over.
    for (const char* bad : {"abc", "ab!d", "a===", "=abc", "ab=c", "ab==cd==", "abcd=", "ab==="})
        EXPECT_THROW(Aes::Base64Decode(bad), AesError) << bad;
    EXPECT_THROW(Aes::Decrypt("not base64!", "0123456789abcdef"), AesError);
}

TEST(AesTest, Base64AcceptsBlanksAndRoundTrips) {
    EXPECT_EQ(Aes::Base64Decode("aGVs\nbG8=\r\n"), (Bytes{'h', 'e', 'l', 'l', 'o'}));
    // Lengths 0 to 39 include every remainder by three, so encodings with no, one and two padding
    // characters all occur, as does empty input.
    for (std::size_t n = 0; n < 40; ++n) {
        Bytes b(n);
        // The cast wraps past 255, for example i = 7 gives 264 and is stored as 8.
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 5);
        EXPECT_EQ(Aes::Base64Decode(Aes::Base64Encode(b)), b) << n;
    }
    EXPECT_EQ(Aes::Base64Encode(Bytes{'f', 'o', 'o', 'b'}), "Zm9vYg==");
}

TEST(AesTest, BadPaddingOrWrongKeyIsAnError) {
    auto c = Aes::Encrypt("some configuration value", "0123456789abcdef").value();
    // Not a whole block.
    EXPECT_THROW(Aes::Decrypt("AAAA", "0123456789abcdef"), AesError);
    // A block whose decryption ends in an invalid pad: under a different key.
    bool failedOrDiffered = false;
    // PKCS#7 is no integrity check. A wrong key mostly leaves an invalid pad, but a last byte of 1
    // can come up by chance, and Decrypt then returns garbled text, so both outcomes pass.
    try {
        failedOrDiffered = Aes::Decrypt(c, "fedcba9876543210") != "some configuration value";
    } catch (const AesError&) {
        failedOrDiffered = true;
    }
    EXPECT_TRUE(failedOrDiffered);
    // A block that decrypts to a zero pad byte is always invalid.
    Bytes zeros(16, 0);
    auto enc = Aes::EncryptBytes(zeros, "0123456789abcdef");
    // Sixteen zero bytes encrypt to two blocks, the second being only padding. Without it, the
    // data block itself ends the message and its last byte, 0, is read as the pad length, which
    // must lie between 1 and 16.
    Bytes firstBlockOnly(enc.begin(), enc.begin() + 16);
    EXPECT_THROW(Aes::DecryptBytes(firstBlockOnly, "0123456789abcdef"), AesError);
}
