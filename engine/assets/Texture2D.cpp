/*
 * Keeps an image as four bytes per pixel, bottom row first, and converts it to and from PNG
 * through libpng's simplified API. Writes made through the methods here raise m_revision, which a
 * drawing copy compares with the revision it last saw. TouchRect also gathers the written area
 * into one rectangle, which ChangedRect hands out and MarkRefreshed empties. A revision raised by
 * another route no longer equals m_partTo, and that mismatch is what invalidates the gathered
 * rectangle.
 */
#include "engine/assets/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/AssetLog.h"

namespace lumora::engine {

// Sizes out of range are clamped here, whereas Resize refuses them. The buffer size reads the two
// members, so they must stay declared before m_rgba. A new image is transparent black.
Texture2D::Texture2D(int width, int height)
    : m_width(std::clamp(width, 0, kMaxSize)),
      m_height(std::clamp(height, 0, kMaxSize)),
      m_rgba(static_cast<size_t>(m_width) * m_height * 4, 0) {}

bool Texture2D::LoadImage(const uint8_t* data, size_t size, std::string& error) {
    png_image image;
    // libpng expects a cleared structure with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || !png_image_begin_read_from_memory(&image, data, size)) {
        error = std::string("not a PNG image (") + (data ? image.message : "no data") + ")";
        png_image_free(&image);
        return false;
    }
    // The header alone has been read at this point, so an oversized image is turned away before
    // its pixels are allocated. The largest accepted one, 16384 by 16384, takes 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSize ||
        image.height > kMaxSize) {
        error = "PNG image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " is outside 1.." + std::to_string(kMaxSize);
        png_image_free(&image);
        return false;
    }
    // Asks libpng to convert whatever the file stores, such as grey or palette, to 8-bit RGBA. It
    // must be set before the size and stride macros, which compute from it.
    image.format = PNG_FORMAT_RGBA;
    // Decoding goes to a local buffer, so a failure halfway leaves the members as they were.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A negative stride makes libpng write the rows bottom-up, which is our order.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
        error = std::string("PNG image does not decode (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_rgba = std::move(pixels);
    ++m_revision;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::FromPNG(const uint8_t* data, size_t size,
                                              const std::string& name) {
    // The size is a placeholder, as LoadImage replaces it along with the pixels.
    auto tex = std::make_shared<Texture2D>(0, 0);
    std::string error;
    if (!tex->LoadImage(data, size, error)) {
        AssetLogError("Texture2D '" + name + "': " + error);
        return nullptr;
    }
    tex->setName(name);
    return tex;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (m_width == 0 || m_height == 0) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // With a negative stride libpng takes the last row in memory as the top one. A width of 3
    // gives -12.
    const png_int_32 stride = -static_cast<png_int_32>(m_width * 4);
    png_alloc_size_t size = 0;
    // With no output buffer this call just computes the size needed; the second call writes the
    // data.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_rgba.data(), stride, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, m_rgba.data(), stride, nullptr))
        return {};
    // The second call sets size to the bytes really written.
    out.resize(size);
    return out;
}

std::array<uint8_t, 4> Texture2D::GetPixel32(int x, int y) const {
    // Needed before the clamps: with a zero dimension their upper bound would be -1, below the
    // lower one, which is undefined for std::clamp.
    if (m_width == 0 || m_height == 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel32(int x, int y, std::array<uint8_t, 4> rgba) {
    // Unlike reads, writes outside the image are dropped rather than clamped, and they leave the
    // revision alone.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::memcpy(&m_rgba[(static_cast<size_t>(y) * m_width + x) * 4], rgba.data(), 4);
    ++m_revision;
}

Color Texture2D::GetPixel(int x, int y) const {
    auto p = GetPixel32(x, y);
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps the
    // cast in byte range.
    auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    SetPixel32(x, y, {ch(c.r), ch(c.g), ch(c.b), ch(c.a)});
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out(m_rgba.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Color32(m_rgba[i * 4], m_rgba[i * 4 + 1], m_rgba[i * 4 + 2], m_rgba[i * 4 + 3]);
    return out;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(m_width) * m_height) {
        AssetLogError("Texture2D '" + name() + "': SetPixels32 got " +
                      std::to_string(pixels.size()) + " pixels for a " + std::to_string(m_width) +
                      "x" + std::to_string(m_height) + " texture");
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        m_rgba[i * 4] = pixels[i].r;
        m_rgba[i * 4 + 1] = pixels[i].g;
        m_rgba[i * 4 + 2] = pixels[i].b;
        m_rgba[i * 4 + 3] = pixels[i].a;
    }
    ++m_revision;
    return true;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out(static_cast<size_t>(m_width) * m_height);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Color(m_rgba[i * 4] / 255.f, m_rgba[i * 4 + 1] / 255.f, m_rgba[i * 4 + 2] / 255.f,
                       m_rgba[i * 4 + 3] / 255.f);
    return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    std::vector<Color32> c(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) c[i] = Color32(pixels[i]);
    // The size check, its log entry and the revision change come from SetPixels32.
    return SetPixels32(c);
}

bool Texture2D::Resize(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
        AssetLogError("Texture2D '" + name() + "': size " + std::to_string(width) + "x" +
                      std::to_string(height) + " is outside 0.." + std::to_string(kMaxSize));
        return false;
    }
    m_width = width;
    m_height = height;
    // Resizing does not scale or keep the old pixels: the image is transparent black afterwards,
    // even when the size is unchanged.
    m_rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    ++m_revision;
    return true;
}

// Source and destination are tested together for each pixel, so clipping on one side keeps the
// other aligned. With destX = -2 and width 5, the first two columns are skipped and the remaining
// three land in columns 0 to 2.
void Texture2D::CopyPixels(const Texture2D& src, int srcX, int srcY, int width, int height,
                           int destX, int destY) {
    for (int y = 0; y < height; ++y) {
        int sy = srcY + y, dy = destY + y;
        if (sy < 0 || sy >= src.m_height || dy < 0 || dy >= m_height) continue;
        for (int x = 0; x < width; ++x) {
            int sx = srcX + x, dx = destX + x;
            if (sx < 0 || sx >= src.m_width || dx < 0 || dx >= m_width) continue;
            std::memcpy(&m_rgba[(static_cast<size_t>(dy) * m_width + dx) * 4],
                        &src.m_rgba[(static_cast<size_t>(sy) * src.m_width + sx) * 4], 4);
        }
    }
    // Raised even if everything was clipped away.
    ++m_revision;
}

void Texture2D::TouchRect(int x, int y, int width, int height) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // A negative width counts as zero. With x = -2 and width 5 the kept span is 0 to 3, the end
    // being exclusive.
    const int x1 = std::min(m_width, x + std::max(0, width));
    const int y1 = std::min(m_height, y + std::max(0, height));
    if (m_partTo != m_revision) {
        // A whole-image change came in between: the part starts again from here.
        m_partFrom = m_revision;
        m_partX0 = m_partY0 = m_partX1 = m_partY1 = 0;
    }
    ++m_revision;
    // Moving m_partTo along with the revision marks the run of partial writes as unbroken. This
    // happens before the empty check, so a write that covers nothing does not force a full
    // refresh.
    m_partTo = m_revision;
    if (x1 <= x0 || y1 <= y0) return;
    // An empty rectangle is replaced, not merged; merging its zeros would stretch the area to the
    // lower left corner.
    if (m_partX1 <= m_partX0 || m_partY1 <= m_partY0) {
        m_partX0 = x0, m_partY0 = y0, m_partX1 = x1, m_partY1 = y1;
        return;
    }
    // The result is one bounding box, so columns 0 to 4 joined with 10 to 12 give 0 to 12,
    // including the untouched gap.
    m_partX0 = std::min(m_partX0, x0), m_partY0 = std::min(m_partY0, y0);
    m_partX1 = std::max(m_partX1, x1), m_partY1 = std::max(m_partY1, y1);
}

bool Texture2D::ChangedRect(uint64_t since, int& x, int& y, int& width, int& height) const {
    // If gathering began at revision 5 and two TouchRect calls made it 7, then 5, 6 and 7 are
    // accepted, while 4 is refused because earlier changes are not in the rectangle. The same full
    // rectangle is given for 5 and 6.
    if (m_partTo != m_revision || since < m_partFrom || since > m_revision) return false;
    x = m_partX0;
    y = m_partY0;
    width = std::max(0, m_partX1 - m_partX0);
    height = std::max(0, m_partY1 - m_partY0);
    return true;
}

void Texture2D::MarkRefreshed() {
    // Setting both ends to the present revision lets the next TouchRect continue from here with an
    // empty rectangle.
    m_partFrom = m_partTo = m_revision;
    m_partX0 = m_partY0 = m_partX1 = m_partY1 = 0;
}

}  // namespace lumora::engine
