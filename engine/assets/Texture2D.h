#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace lumora::engine {

// An RGBA32 image. Rows run bottom-up as in the engine: pixel (0, 0) is the lower left corner,
// so a PNG (stored top-down) is flipped when it is decoded and again when it is encoded.
class Texture2D : public Object {
public:
    // Images larger than this in either direction are refused rather than allocated.
    static constexpr int kMaxSize = 16384;

    Texture2D(int width, int height);
    static constexpr const char* kAssetType = "Texture2D";
    const char* TypeName() const override { return kAssetType; }

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Decodes PNG bytes into this texture (resizing it); false and an error text if they do not
    // decode, leaving the texture unchanged.
    bool LoadImage(const uint8_t* data, size_t size, std::string& error);
    // Builds a texture from PNG bytes; null (and the error logged) if they do not decode.
    static std::shared_ptr<Texture2D> FromPNG(const uint8_t* data, size_t size,
                                              const std::string& name);
    std::vector<uint8_t> EncodeToPNG() const;

    // RGBA bytes, one per channel, row by row from the bottom.
    const std::vector<uint8_t>& GetRawTextureData() const { return m_rgba; }
    std::array<uint8_t, 4> GetPixel32(int x, int y) const;  // clamped to the edges
    void SetPixel32(int x, int y, std::array<uint8_t, 4> rgba);
    Color GetPixel(int x, int y) const;  // clamped to the edges, channels 0..1
    void SetPixel(int x, int y, Color c);
    std::vector<Color32> GetPixels32() const;  // row by row from the bottom

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
};

}  // namespace lumora::engine
