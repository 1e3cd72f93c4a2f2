#pragma once

#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace lumora::engine {
class RawImage;
}

namespace lumora {

// QR-code images: 8-bit text, error correction level L, the smallest version that holds the
// text, a quiet zone of four modules, modules scaled by a whole number and centred.
class CreateQR {
public:
    static constexpr int kQuietZone = 4;
    // One colour per pixel, rows from the bottom as textures hold them; empty (logged) when the
    // text does not fit any version or the size is not positive.
    static std::vector<engine::Color32> Encode(const std::string& textForEncoding, int width,
                                               int height);
    // A width x height texture with the code, shown by the raw image.
    static void CreateQr(engine::RawImage* image, const std::string& url, int width, int height);
};

}  // namespace lumora
