/*
 * Checks the decoders for audio and images, and the bounds check on sprites. Good data is made
 * with the engine's own encoders, decoded again and compared with the source; shortened or
 * meaningless data must give null and an error that carries the name passed in.
 */
#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"

namespace lumora::engine::test {

TEST(AudioClipDecode, WavAndOggFromMemory) {
    struct Case {
        const char* what;
        bool ogg;
        int frames, channels, frequency;
        // Ogg Vorbis is lossy, so its samples may stray much further from the source than those of
        // the WAV cases.
        float tolerance;
    } cases[] = {
        {"wav mono 22 kHz", false, 11025, 1, 22050, 1e-3f},
        {"wav stereo 44.1 kHz", false, 4410, 2, 44100, 1e-3f},
        {"ogg stereo 44.1 kHz", true, 44100, 2, 44100, 0.05f},
        {"ogg mono 48 kHz", true, 24000, 1, 48000, 0.05f},
    };
    for (const Case& c : cases) {
        auto tone = Tone(c.frames, c.channels, c.frequency);
        auto bytes = c.ogg ? AudioClip::EncodeOgg(tone, c.channels, c.frequency)
                           : AudioClip::EncodeWav(tone, c.channels, c.frequency);
        ASSERT_FALSE(bytes.empty()) << c.what;
        auto clip = AudioClip::Decode(bytes.data(), bytes.size(), "tone");
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.what;
        EXPECT_EQ(clip->samples(), c.frames) << c.what;
        EXPECT_FLOAT_EQ(clip->length(), float(c.frames) / c.frequency) << c.what;
        std::vector<float> mid(c.channels);
        // The offset counts frames while the buffer counts samples. For 4410 stereo frames the
        // read starts at frame 2205, which is index 4410 in the interleaved tone.
        ASSERT_TRUE(clip->GetData(mid.data(), mid.size(), c.frames / 2)) << c.what;
        EXPECT_NEAR(mid[0], tone[size_t(c.frames / 2) * c.channels], c.tolerance) << c.what;
        // Valid frames run from 0 to frames - 1, so an offset equal to the count must be refused.
        EXPECT_FALSE(clip->GetData(mid.data(), mid.size(), c.frames));  // past the end
    }
}

TEST(AudioClipDecode, BrokenAudioIsAnErrorNotAClip) {
    auto wav = AudioClip::EncodeWav(Tone(1000, 1, 8000), 1, 8000);
    // A canonical WAV header takes 44 bytes, so these twenty stop inside it and carry no samples.
    std::vector<uint8_t> header(wav.begin(), wav.begin() + 20);
    std::vector<uint8_t> garbage = Bytes("RIFF....WAVEfmt nothing that decodes");
    for (auto* bytes : {&header, &garbage}) {
        ConsoleRecorder log;
        EXPECT_FALSE(AudioClip::Decode(bytes->data(), bytes->size(), "broken"));
        EXPECT_NE(log.Take().find("AudioClip 'broken'"), std::string::npos);
    }
}

TEST(Texture2DDecode, RoundTripKeepsEveryPixelBottomUp) {
    auto png = MakePng(5, 3);
    auto tex = Texture2D::FromPNG(png.data(), png.size(), "t");
    ASSERT_TRUE(tex);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(tex->GetPixel32(x, y),
                      (std::array<uint8_t, 4>{uint8_t(x), uint8_t(y), 7, 255}));
    // Encoding must be repeatable and must undo whatever row order decoding applied, or the bytes
    // would differ.
    EXPECT_EQ(tex->EncodeToPNG(), png);
    // The closing IEND chunk of a PNG is 12 bytes long, so the cut also takes 8 bytes from the
    // chunk before it.
    std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() - 20);
    ConsoleRecorder log;
    EXPECT_FALSE(Texture2D::FromPNG(cut.data(), cut.size(), "cut"));
    EXPECT_NE(log.Take().find("Texture2D 'cut'"), std::string::npos);
}

TEST(SpriteCreate, RectMustLieInsideTheTexture) {
    auto png = MakePng(64, 32);
    auto tex = Texture2D::FromPNG(png.data(), png.size(), "atlas");
    // A rect may touch the edge: 32 + 32 = 64 passes, while 33 + 32 = 65 fails. Four zeros stand
    // for the whole texture, so they are accepted although the area is empty.
    struct Case {
        std::array<float, 4> rect;
        bool ok;
    } cases[] = {
        {{0, 0, 0, 0}, true},     {{0, 0, 64, 32}, true}, {{32, 16, 32, 16}, true},
        {{33, 0, 32, 16}, false}, {{-1, 0, 8, 8}, false}, {{0, 0, 8, -8}, false},
    };
    ConsoleRecorder log;
    for (const Case& c : cases)
        EXPECT_EQ(Sprite::Create(tex, c.rect) != nullptr, c.ok) << c.rect[0] << "," << c.rect[2];
    auto whole = Sprite::Create(tex, {0, 0, 0, 0});
    EXPECT_EQ(whole->rectValues(), (std::array<float, 4>{0, 0, 64, 32}));
}

}  // namespace lumora::engine::test
