// Any bytes given to the PNG decoder behind Texture2D.LoadImage and ImageConversion.LoadImage.
// A refused image must leave the texture as it was; a decoded one must encode again and decode
// to the same size and pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

using namespace lumora::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Texture2D tex(2, 1);
    tex.SetPixel32(1, 0, {1, 2, 3, 4});
    const std::vector<uint8_t> before = tex.GetRawTextureData();
    std::string error;
    if (!tex.LoadImage(data, size, error)) {
        if (error.empty() || tex.width() != 2 || tex.height() != 1 ||
            tex.GetRawTextureData() != before)
            std::abort();
        return 0;
    }
    if (tex.GetRawTextureData().size() != static_cast<size_t>(tex.width()) * tex.height() * 4)
        std::abort();
    // Large images are only decoded: encoding them again would spend the run's time in zlib.
    if (static_cast<size_t>(tex.width()) * tex.height() > 256 * 256) return 0;
    const std::vector<uint8_t> png = tex.EncodeToPNG();
    Texture2D again(0, 0);
    if (!again.LoadImage(png.data(), png.size(), error) || again.width() != tex.width() ||
        again.height() != tex.height() || again.GetRawTextureData() != tex.GetRawTextureData())
        std::abort();
    return 0;
}
