#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace lumora::engine {

// One frame's drawing, in order: clears and triangle batches. Consecutive triangles that share
// a texture, a blend mode and a clip rectangle join one batch, so they go to the device in one
// call. The buffers keep their size between frames.
class DrawList {
public:
    struct Batch {
        enum class Kind : uint8_t { Clear, Triangles } kind = Kind::Triangles;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{};
        SDL_Color clearColor{};
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Reset() {
        m_vertices.clear();
        m_indices.clear();
        m_batches.clear();
    }
    // Clears `area` (the whole target when `clipped` is false).
    void Clear(SDL_Color color, bool clipped, SDL_Rect area);
    // Starts (or continues) a batch; then add vertices and indices relative to BaseVertex().
    void Begin(SDL_Texture* texture, SDL_BlendMode blend, bool clipped, const SDL_Rect& clip);
    int BaseVertex() const { return static_cast<int>(m_vertices.size()); }
    void AddVertex(float x, float y, SDL_Color c, float u, float v) {
        m_vertices.push_back({{x, y}, c, {u, v}});
    }
    void AddIndex(int i) {
        m_indices.push_back(i);
        ++m_batches.back().indexCount;
    }

    const std::vector<SDL_Vertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    const std::vector<Batch>& batches() const { return m_batches; }

private:
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
};

}  // namespace lumora::engine
