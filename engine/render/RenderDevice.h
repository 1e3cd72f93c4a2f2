#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lumora::engine {

class DrawList;
class Texture2D;

// SDL's renderer over one target: an offscreen surface drawn by the software renderer (needs no
// display or video driver), or a window's renderer. Keeps a drawing copy of each texture it is
// given and refreshes it when the texture's pixels change.
class RenderDevice {
public:
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Null with `error` set when SDL cannot make the target.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height, std::string& error);
    // The window's accelerated renderer where there is one, else its software renderer.
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, std::string& error);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool headless() const { return m_surface != nullptr; }
    // Makes the headless target this size (a window follows its own size).
    bool Resize(int width, int height, std::string& error);

    // Null when the texture is empty or cannot be made (logged once per texture).
    SDL_Texture* TextureFor(const std::shared_ptr<Texture2D>& texture);
    void Submit(const DrawList& list);
    int drawCalls() const { return m_drawCalls; }
    // The target as RGBA rows from the bottom (the engine's order).
    bool ReadPixels(Texture2D& out, std::string& error);
    void Present();
    // Drops drawing copies of textures nothing holds any more.
    void ReleaseUnused();

    SDL_Renderer* sdl() const { return m_renderer; }
    const char* driverName() const;

private:
    RenderDevice() = default;
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        int width = 0, height = 0;
    };
    void DropTextures();
    void DropRetired();

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0, m_height = 0;
    int m_drawCalls = 0;
    std::unordered_map<const Texture2D*, Entry> m_textures;
    std::unordered_set<const Texture2D*> m_failed;
    std::vector<SDL_Texture*> m_retired;
};

}  // namespace lumora::engine
