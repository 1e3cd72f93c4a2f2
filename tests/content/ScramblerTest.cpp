/*
 * Checks a scrambler that XORs data with a repeating 99-byte key and puts a 0xFF marker in front.
 * A byte-by-byte reference supplies the expected output for the copying and in-place forms over
 * many lengths. The marker tells the two states apart: encoding leaves data that starts with it
 * unchanged, and decoding leaves data without it unchanged. The key is shared state that can come
 * from environment variables, a file or SetKeyText, so the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "content/Scrambler.h"

using lumora::ScrambleError;
using lumora::Scrambler;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The definition, byte by byte, to check the wide implementation against.
Bytes ReferenceEncode(const Bytes& in) {
    auto e = Scrambler::yyye();
    Bytes out{0xFF};
    // Key positions count the marker as 0, so the first data byte meets e[1], and the byte at k =
    // 98 wraps round to e[0].
    for (std::size_t k = 0; k < in.size(); ++k) out.push_back(in[k] ^ e[(k + 1) % 99]);
    return out;
}

// The generator is taken by reference, so successive calls continue one sequence. The fixed seeds
// in the tests make a failure repeatable.
Bytes Random(std::size_t n, std::mt19937& rng) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    return b;
}

class ScramblerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Both variables go before ResetKey, so the key chosen afterwards cannot come from them
        // and leak into the next test.
        unsetenv(Scrambler::kKeyVariable);
        unsetenv(Scrambler::kKeyFileVariable);
        Scrambler::ResetKey();
    }
};

}  // namespace

TEST_F(ScramblerTest, DecodingKeyIsEncodingKeyRotatedByOne) {
    auto e = Scrambler::yyye(), d = Scrambler::yyyd();
    ASSERT_EQ(e.size(), 99u);
    ASSERT_EQ(d.size(), 99u);
    // Decoding starts behind the marker, so its key is one step ahead: d[0] is e[1], and d[98]
    // wraps to e[0].
    for (std::size_t k = 0; k < 99; ++k) EXPECT_EQ(d[k], e[(k + 1) % 99]) << k;
    EXPECT_EQ(std::string(e.begin(), e.end()), Scrambler::DefaultKeyText());
}

TEST_F(ScramblerTest, OneByteEncodesToMarkerAndKeyedByte) {
    auto out = Scrambler::byteEncoding(Bytes{0x41});
    auto e = Scrambler::yyye();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x41 ^ e[1]);
}

TEST_F(ScramblerTest, ScrambledDataIsNotEncodedAgainAndPlainDataIsNotDecoded) {
    const Bytes scrambled{0xFF, 1, 2, 3};
    // The 0xFF in second place shows that only the first byte counts as the marker.
    const Bytes plain{0x00, 0xFF, 7};
    EXPECT_EQ(Scrambler::byteEncoding(scrambled), scrambled);
    EXPECT_EQ(Scrambler::byteDecoding(plain), plain);
    Bytes a = scrambled, b = plain;
    Scrambler::EncodeInPlace(a);
    Scrambler::DecodeInPlace(b);
    EXPECT_EQ(a, scrambled);
    EXPECT_EQ(b, plain);
}

TEST_F(ScramblerTest, RoundTripsEveryLengthUpTo300) {
    std::mt19937 rng(7);
    // Starts at 1 because empty input throws, and goes past three turns of the key, which end at
    // 297.
    for (std::size_t n = 1; n <= 300; ++n) {
        Bytes data = Random(n, rng);
        // A leading 0xFF would pass for the marker and the data would come back unencoded, failing
        // the comparison by chance.
        if (data[0] == 0xFF) data[0] = 0x17;
        Bytes enc = Scrambler::byteEncoding(data);
        ASSERT_EQ(enc, ReferenceEncode(data)) << n;
        ASSERT_EQ(Scrambler::byteDecoding(enc), data) << n;
        Bytes inPlace = data;
        Scrambler::EncodeInPlace(inPlace);
        ASSERT_EQ(inPlace, enc) << n;
        Scrambler::DecodeInPlace(inPlace);
        ASSERT_EQ(inPlace, data) << n;
    }
}

TEST_F(ScramblerTest, LongInputsMatchTheDefinitionAcrossKeySpans) {
    std::mt19937 rng(11);
    // 6336 bytes are 64 whole turns of the 99-byte key, so the first three sizes end just before,
    // on and just after a key boundary.
    for (std::size_t n : {6335u, 6336u, 6337u, 20000u, 100003u}) {
        Bytes data = Random(n, rng);
        data[0] = 0;
        Bytes enc = Scrambler::byteEncoding(data);
        ASSERT_EQ(enc, ReferenceEncode(data)) << n;
        ASSERT_EQ(Scrambler::byteDecoding(enc), data) << n;
        Scrambler::DecodeInPlace(enc);
        ASSERT_EQ(enc, data) << n;
    }
}

TEST_F(ScramblerTest, KeyStreamCanStartAtAnyPosition) {
    std::mt19937 rng(3);
    Bytes data = Random(1000, rng);
    Bytes whole(data.size()), parts(data.size());
    Scrambler::ApplyKeyStream(data.data(), whole.data(), data.size());
    Scrambler::ApplyKeyStream(data.data(), parts.data(), 123);
    // The last argument is the position in the key stream. It continues where the first call
    // stopped, at key byte 123 % 99 = 24; without it the second part would repeat the start of the
    // stream.
    Scrambler::ApplyKeyStream(data.data() + 123, parts.data() + 123, data.size() - 123, 123);
    EXPECT_EQ(whole, parts);
}

TEST_F(ScramblerTest, EmptyInputIsAnError) {
    EXPECT_THROW(Scrambler::byteEncoding(Bytes{}), ScrambleError);
    EXPECT_THROW(Scrambler::byteDecoding(Bytes{}), ScrambleError);
    Bytes empty;
    EXPECT_THROW(Scrambler::EncodeInPlace(empty), ScrambleError);
    EXPECT_THROW(Scrambler::DecodeInPlace(empty), ScrambleError);
}

TEST_F(ScramblerTest, MarkerAloneDecodesToNothing) {
    // A marker with nothing behind it is valid scrambled data, unlike the empty input that throws.
    EXPECT_TRUE(Scrambler::byteDecoding(Bytes{0xFF}).empty());
}

TEST_F(ScramblerTest, KeyComesFromTheSettingAndMustBeValid) {
    const std::string custom(99, 'k');
    setenv(Scrambler::kKeyVariable, custom.c_str(), 1);
    // ResetKey drops the key in use, so that the variable just set takes effect.
    Scrambler::ResetKey();
    EXPECT_EQ(Scrambler::KeyText(), custom);
    EXPECT_EQ(Scrambler::byteEncoding(Bytes{0x41})[1], 0x41 ^ 'k');

    // The first two miss the length of 99. The third has 99 characters but ends in a newline, so
    // the content is checked as well.
    for (std::string bad :
         {std::string(98, 'k'), std::string(100, 'k'), std::string(98, 'k') + "\n"})
        EXPECT_THROW(Scrambler::SetKeyText(bad), ScrambleError);
    // A refused key leaves the earlier one in force.
    EXPECT_EQ(Scrambler::KeyText(), custom);

    EXPECT_EQ(Scrambler::SettingError(), "");
    setenv(Scrambler::kKeyVariable, "too short", 1);
    Scrambler::ResetKey();
    // A bad setting does not throw, unlike SetKeyText: the default key is used, and the error text
    // names the variable at fault.
    EXPECT_NE(Scrambler::SettingError().find(Scrambler::kKeyVariable), std::string::npos);
    EXPECT_EQ(Scrambler::KeyText(), Scrambler::DefaultKeyText());
}

TEST_F(ScramblerTest, KeyCanComeFromAFile) {
    const std::string custom(99, 'f');
    const std::string path = ::testing::TempDir() + "/lumora-scramble-key.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    // The line end must be dropped on reading, since it would make the key 100 characters long.
    std::fputs((custom + "\n").c_str(), f);
    std::fclose(f);
    setenv(Scrambler::kKeyFileVariable, path.c_str(), 1);
    Scrambler::ResetKey();
    EXPECT_EQ(Scrambler::KeyText(), custom);
    EXPECT_EQ(Scrambler::SettingError(), "");
    std::remove(path.c_str());
}
