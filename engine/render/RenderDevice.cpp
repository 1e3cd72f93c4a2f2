/*
 * Plays recorded draw lists through an SDL renderer, either into an offscreen surface or into a
 * window that belongs to someone else. TextureFor keeps one SDL copy per Texture2D and uploads
 * pixels when the revision changes; the pointers it hands out can sit in batches until Submit
 * draws them in order. Copies replaced in the meantime wait in m_retired until Submit has finished
 * with the list. All copies depend on m_renderer, so they are dropped before it is replaced or
 * destroyed.
 */
#include "engine/render/RenderDevice.h"

#include <cstring>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/CoreLog.h"
#include "engine/render/DrawList.h"

namespace lumora::engine {

// The order matters: textures go before their renderer, and the renderer before the surface it
// draws into. The window is not destroyed here.
RenderDevice::~RenderDevice() {
    DropTextures();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height,
                                                           std::string& error) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    // A new device has no window and no surface yet, so Resize checks the size and builds both
    // surface and renderer.
    if (!d->Resize(width, height, error)) return nullptr;
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window,
                                                            std::string& error) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->m_window = window;
    d->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software rendering when acceleration is unavailable; the error below is then
    // the one from this second attempt.
    if (!d->m_renderer) d->m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->m_renderer) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GetRendererOutputSize(d->m_renderer, &d->m_width, &d->m_height);
    return d;
}

const char* RenderDevice::driverName() const {
    SDL_RendererInfo info;
    // The info struct is local, but its name points to a string SDL keeps, so the pointer stays
    // usable after the return.
    if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0) return info.name;
    return "none";
}

bool RenderDevice::Resize(int width, int height, std::string& error) {
    // For a window the requested size is ignored and the output size is read back in pixels, which
    // can differ from the window's size on high-DPI displays.
    if (m_window) {
        SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
        return true;
    }
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        error = "screen size " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside 1.." + std::to_string(Texture2D::kMaxSize);
        return false;
    }
    // An unchanged size returns early and so keeps the texture copies, which a rebuild would throw
    // away.
    if (m_surface && width == m_width && height == m_height) return true;
    // The new pair is built completely before the old one is touched, so a failure leaves the
    // current target, size and textures usable.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("no offscreen renderer: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // Textures belong to the renderer they were made with.
    DropTextures();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = surface;
    m_renderer = renderer;
    m_width = width;
    m_height = height;
    return true;
}

void RenderDevice::DropTextures() {
    DropRetired();
    for (auto& [key, e] : m_textures)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_textures.clear();
    // A texture that failed under the old renderer gets another try under the next one.
    m_failed.clear();
}

SDL_Texture* RenderDevice::TextureFor(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->width() == 0 || tex->height() == 0) return nullptr;
    // The key is a bare address, which does not keep the texture alive; the weak pointer in the
    // entry tells whether the address still means the same texture.
    auto [it, inserted] = m_textures.try_emplace(tex.get());
    Entry& e = it->second;
    if (!inserted && e.source.lock() != tex) {
        // The address was reused by a new texture.
        if (e.texture) m_retired.push_back(e.texture);
        e = Entry{};
        m_failed.erase(tex.get());
    }
    if (m_failed.count(tex.get())) return nullptr;
    // Set before creation is tried, so a failed entry also knows its texture. Otherwise the next
    // call would take it for a reused address, clear the failure mark and log the error again.
    e.source = tex;
    if (!e.texture || e.width != tex->width() || e.height != tex->height()) {
        // Batches of this frame may still name the old copy (a glyph atlas grows mid-frame).
        if (e.texture) m_retired.push_back(e.texture);
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      tex->width(), tex->height());
        if (!e.texture) {
            CoreLog(CoreLogLevel::Error,
                    "texture '" + tex->name() + "' (" + std::to_string(tex->width()) + "x" +
                        std::to_string(tex->height()) + ") cannot be drawn: " + SDL_GetError());
            m_failed.insert(tex.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.width = tex->width();
        e.height = tex->height();
        // A new SDL texture holds no pixels yet; revision 0 rules out the partial update below and
        // leads to a full upload.
        e.revision = 0;
    }
    if (e.revision != tex->revision()) {
        // Rows go up as they are stored, so texture v = 0 is the image's bottom row, as in the
        // engine's texture coordinates.
        const int pitch = tex->width() * 4;
        const uint8_t* px = tex->GetRawTextureData().data();
        SDL_Rect part;
        // Partial uploads keep the full row pitch and only move the start pointer. In a texture 8
        // pixels wide, a change at x = 3, y = 2 starts at byte (2 * 8 + 3) * 4 = 76. An empty
        // rectangle uploads nothing, and the revision still moves on.
        if (e.revision != 0 && tex->ChangedRect(e.revision, part.x, part.y, part.w, part.h)) {
            // Only what was written since the last refresh (a scratched disc, a new glyph).
            if (part.w > 0 && part.h > 0)
                SDL_UpdateTexture(e.texture, &part,
                                  px + (static_cast<size_t>(part.y) * tex->width() + part.x) * 4,
                                  pitch);
        } else {
            SDL_UpdateTexture(e.texture, nullptr, px, pitch);
        }
        e.revision = tex->revision();
        tex->MarkRefreshed();
    }
    return e.texture;
}

void RenderDevice::Submit(const DrawList& list) {
    m_drawCalls = 0;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (const DrawList::Batch& b : list.batches()) {
        SDL_RenderSetClipRect(m_renderer, b.clipped ? &b.clip : nullptr);
        if (b.kind == DrawList::Batch::Kind::Clear) {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, b.clearColor.r, b.clearColor.g, b.clearColor.b,
                                   b.clearColor.a);
            // SDL_RenderClear ignores the clip rectangle, so a clipped clear has to be a filled
            // rectangle. Blending is off, so the colour replaces what was there, alpha included.
            if (b.clipped)
                SDL_RenderFillRect(m_renderer, &b.clip);
            else
                SDL_RenderClear(m_renderer);
            continue;
        }
        if (b.indexCount == 0) continue;
        // The blend mode is stored in the SDL texture, so it is set again for each batch: two
        // batches may share a texture but blend differently.
        if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
        // Untextured triangles blend with the draw blend mode.
        SDL_SetRenderDrawBlendMode(m_renderer, b.blend);
        // Indices count from the start of the list's shared vertex array, so the whole array is
        // passed and only the index range varies per batch.
        SDL_RenderGeometry(m_renderer, b.texture, verts.data(), static_cast<int>(verts.size()),
                           idx.data() + b.firstIndex, b.indexCount);
        ++m_drawCalls;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    DropRetired();
}

void RenderDevice::DropRetired() {
    for (SDL_Texture* t : m_retired) SDL_DestroyTexture(t);
    m_retired.clear();
}

// In window mode this belongs before Present, since SDL does not guarantee the back buffer's
// contents afterwards. A failed read leaves `out` already resized.
bool RenderDevice::ReadPixels(Texture2D& out, std::string& error) {
    if (!out.Resize(m_width, m_height)) {
        error = "cannot hold a " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                " picture";
        return false;
    }
    std::vector<uint8_t> rows(static_cast<size_t>(m_width) * m_height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             m_width * 4) != 0) {
        error = std::string("cannot read the screen: ") + SDL_GetError();
        return false;
    }
    uint8_t* dst = out.rawData();
    const size_t stride = static_cast<size_t>(m_width) * 4;
    // SDL delivers the top row first, so rows are written in reverse: with a height of 3, row 0
    // goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(dst + static_cast<size_t>(m_height - 1 - y) * stride,
                    rows.data() + static_cast<size_t>(y) * stride, stride);
    out.Touch();
    return true;
}

void RenderDevice::Present() {
    // An offscreen target has nothing to show; its picture is fetched with ReadPixels.
    if (m_window) SDL_RenderPresent(m_renderer);
}

void RenderDevice::ReleaseUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // These copies are destroyed at once instead of being retired, so no batch still waiting
        // for Submit may name one. The failure mark goes too, as the address may be reused.
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            m_failed.erase(it->first);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lumora::engine
