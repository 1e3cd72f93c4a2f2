/*
 * Exercises Ed25519 signatures kept in an 84-byte file of their own. Make signs a list together
 * with its name, version and expiry, Encode and Decode carry the result through bytes, and Verify
 * checks it against a key, a name and a list. The tests use freshly generated keys, change one
 * part at a time and expect a refusal. Key parsing reports failure through an invalid key and an
 * error text.
 */
#include <gtest/gtest.h>

#include "content/ListSignature.h"

using lumora::Ed25519Key;
using lumora::ListSignature;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST(ListSignature, RoundTripsThroughItsFileAndPemKeys) {
    const Ed25519Key key = Ed25519Key::Generate();
    std::string error;
    const Ed25519Key pub = Ed25519Key::FromPublicPem(key.PublicPem(), error);
    ASSERT_TRUE(pub.valid()) << error;
    EXPECT_FALSE(pub.hasPrivate());
    EXPECT_TRUE(Ed25519Key::FromPrivatePem(key.PrivatePem(), error).valid()) << error;

    const Bytes list = B("a.txt|0cc175b9c0f1b6a831c399e269772661|1\n");
    const Bytes file = ListSignature::Make(key, "files.txt", 7, 1900000000, list).Encode();
    ASSERT_EQ(file.size(), ListSignature::kSize);
    ListSignature sig;
    ASSERT_TRUE(ListSignature::Decode(file, sig, error)) << error;
    EXPECT_EQ(sig.version, 7u);
    EXPECT_EQ(sig.expires, 1900000000);
    // The check uses the decoded signature and the key read from the public PEM, so nothing
    // private is needed to verify.
    EXPECT_TRUE(sig.Verify(pub, "files.txt", list));
}

TEST(ListSignature, AnyChangeToWhatIsSignedFailsTheCheck) {
    const Ed25519Key key = Ed25519Key::Generate();
    const Bytes list = B("a.txt|0cc175b9c0f1b6a831c399e269772661|1\n");
    const ListSignature good = ListSignature::Make(key, "files.txt", 7, 1900000000, list);
    Bytes tampered = list;
    tampered[0] = 'b';
    // Each copy gets a single change, so its refusal shows that this one field matters to the
    // check.
    ListSignature version = good, expires = good, bits = good;
    version.version = 8;
    expires.expires += 1;
    // Flipping a bit is sure to change the byte, whereas assigning a fixed value could match what
    // was there.
    bits.signature[10] ^= 1;
    EXPECT_FALSE(good.Verify(key, "files.txt", tampered));
    EXPECT_FALSE(good.Verify(key, "FishInfo.txt", list));  // another list's name
    EXPECT_FALSE(version.Verify(key, "files.txt", list));
    EXPECT_FALSE(expires.Verify(key, "files.txt", list));
    EXPECT_FALSE(bits.Verify(key, "files.txt", list));
    // Nothing signed is altered here; the signature must fail only because the key is unrelated.
    EXPECT_FALSE(good.Verify(Ed25519Key::Generate(), "files.txt", list));
}

TEST(ListSignature, OnlyAWellFormedFileDecodes) {
    const Bytes good =
        ListSignature::Make(Ed25519Key::Generate(), "files.txt", 1, 2, B("x")).Encode();
    // The size stays at 84, so the length check passes and the changed fourth byte is what gets
    // refused.
    Bytes badMagic = good;
    badMagic[3] = '2';
    const struct {
        Bytes bytes;
        const char* error;
    } cases[] = {
        {{}, "signature file of 0 bytes, not 84"},
        {Bytes(good.begin(), good.end() - 1), "signature file of 83 bytes, not 84"},
        {[&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }(),
         "signature file of 85 bytes, not 84"},
        {badMagic, "not a list signature file"},
    };
    for (const auto& c : cases) {
        ListSignature sig;
        std::string error;
        EXPECT_FALSE(ListSignature::Decode(c.bytes, sig, error));
        // The texts are compared in full, so rewording a message or changing the file size means
        // updating this table.
        EXPECT_EQ(error, c.error);
    }
}

TEST(Ed25519Key, RefusesTextThatIsNotAnEd25519Key) {
    std::string error;
    EXPECT_FALSE(Ed25519Key::FromPublicPem("not a key", error).valid());
    EXPECT_FALSE(error.empty());
    // A private key's PEM is not a public key.
    EXPECT_FALSE(Ed25519Key::FromPublicPem(Ed25519Key::Generate().PrivatePem(), error).valid());
    EXPECT_TRUE(Ed25519Key::FromPublicPem(Ed25519Key::Generate().PublicPem(), error).hasPrivate() ==
                false);
}

}  // namespace
