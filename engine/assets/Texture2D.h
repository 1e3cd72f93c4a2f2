#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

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
    // Whether the pixels may be read back (an upload-only texture keeps none for reading).
    bool isReadable = true;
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
    // Whole-image writes; a size that does not match the texture is refused (false, logged).
    bool SetPixels32(const std::vector<Color32>& pixels);
    std::vector<Color> GetPixels() const;
    bool SetPixels(const std::vector<Color>& pixels);
    // Uploads what was written to the drawing copy. Every write is seen at the next draw
    // anyway; Apply keeps scripts written for the engine's two-step form correct.
    void Apply() { ++m_revision; }
    bool Resize(int width, int height);
    // Copies `rect` of `source` (pixels from its lower left) to (destX, destY) here; what
    // falls outside either image is skipped.
    void CopyPixels(const Texture2D& source, int srcX, int srcY, int width, int height, int destX,
                    int destY);
    // Direct access for the renderer and the glyph atlas; call Touch() after writing.
    uint8_t* rawData() { return m_rgba.data(); }
    void Touch() { ++m_revision; }
    // Changes every time the pixels change, so a drawing copy knows when to refresh.
    uint64_t revision() const { return m_revision; }
    // Like Touch, for writes through rawData() that stayed inside the rectangle (pixels from
    // the lower left, clamped to the image): the drawing copy then refreshes only the parts
    // written since it was last refreshed, not the whole image.
    void TouchRect(int x, int y, int width, int height);
    // For the renderer: true with the rectangle holding every change made after revision
    // `since`, when only TouchRect writes came after it; false when the whole image is due.
    bool ChangedRect(uint64_t since, int& x, int& y, int& width, int& height) const;
    // For the renderer: its drawing copy now holds the pixels as they are.
    void MarkRefreshed();

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
    uint64_t m_revision = 1;
    // The TouchRect writes since revision m_partFrom, valid while m_partTo is the revision.
    uint64_t m_partFrom = 0, m_partTo = 0;
    int m_partX0 = 0, m_partY0 = 0, m_partX1 = 0, m_partY1 = 0;  // empty when x1 <= x0
};

}  // namespace lumora::engine
