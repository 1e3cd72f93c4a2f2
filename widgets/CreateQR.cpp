/*
 * Encodes text as a QR code and paints it into a pixel buffer, which CreateQr turns into a texture
 * for a raw image. Encode does all the checking and drawing and answers with an empty vector on
 * failure. CreateQr then stops early, so the image keeps the texture it had.
 */
#include "widgets/CreateQR.h"

#include <qrencode.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/log/Console.h"
#include "engine/ui/RawImage.h"

namespace lumora {

std::vector<engine::Color32> CreateQR::Encode(const std::string& text, int width, int height) {
    if (width <= 0 || height <= 0 || width > engine::Texture2D::kMaxSize ||
        height > engine::Texture2D::kMaxSize) {
        engine::Debug::LogError("CreateQR: bad image size " + std::to_string(width) + "x" +
                                std::to_string(height));
        return {};
    }
    // 8-bit data, so any bytes go through as they are (no Kanji or case folding).
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_L),
        QRcode_free);
    if (!code) {
        // Saved before the message is built, since the string work could overwrite errno.
        int err = errno;
        engine::Debug::LogError(
            "CreateQR: cannot encode " + std::to_string(text.size()) + " bytes: " +
            (err == ERANGE ? std::string("too long for any QR version") : std::strerror(err)));
        return {};
    }
    const int modules = code->width, full = modules + 2 * kQuietZone;
    // The largest whole scale that fits both sides: 21 modules plus the quiet zone make 29, so 256
    // pixels give scale 8, 232 pixels used and 12 left over on each side. It never drops below 1,
    // which also keeps the divisions below valid.
    const int scale = std::max(1, std::min(width / full, height / full));
    const int left = (width - full * scale) / 2, top = (height - full * scale) / 2;
    const engine::Color32 dark{0, 0, 0, 255}, light{255, 255, 255, 255};
    std::vector<engine::Color32> out(static_cast<size_t>(width) * height, light);
    for (int row = 0; row < height; ++row) {
        // Texture row 0 is the bottom; the code's row 0 is its top.
        int fromTop = height - 1 - row;
        int my = (fromTop - top) / scale - kQuietZone;
        // Rows in the margin or the quiet zone keep the light fill.
        if (fromTop < top || my < 0 || my >= modules) continue;
        for (int x = 0; x < width; ++x) {
            int mx = (x - left) / scale - kQuietZone;
            if (x < left || mx < 0 || mx >= modules) continue;
            // The library keeps a module's colour in the lowest bit of its byte; the other bits
            // tell its role and are masked off.
            if (code->data[my * modules + mx] & 1) out[static_cast<size_t>(row) * width + x] = dark;
        }
    }
    return out;
}

void CreateQR::CreateQr(engine::RawImage* image, const std::string& url, int width, int height) {
    std::vector<engine::Color32> pixels = Encode(url, width, height);
    if (pixels.empty()) return;
    auto tex = std::make_shared<engine::Texture2D>(width, height);
    tex->setName("QR");
    tex->SetPixels32(pixels);
    tex->Apply();
    if (image) image->setTexture(tex);
}

}  // namespace lumora
