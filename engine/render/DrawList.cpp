/*
 * Builds the ordered batch list, each batch marking where its indices start in the shared buffer.
 * Begin must precede AddIndex, which counts into the last batch.
 */
#include "engine/render/DrawList.h"

namespace lumora::engine {

namespace {
bool SameClip(const DrawList::Batch& b, bool clipped, const SDL_Rect& r) {
    if (b.clipped != clipped) return false;
    // Unclipped batches match whatever their rectangles hold.
    return !clipped || (b.clip.x == r.x && b.clip.y == r.y && b.clip.w == r.w && b.clip.h == r.h);
}
}  // namespace

void DrawList::Clear(SDL_Color color, bool clipped, SDL_Rect area) {
    Batch b;
    b.kind = Batch::Kind::Clear;
    b.clearColor = color;
    b.clipped = clipped;
    b.clip = area;
    b.firstIndex = static_cast<int>(m_indices.size());
    m_batches.push_back(b);
}

void DrawList::Begin(SDL_Texture* texture, SDL_BlendMode blend, bool clipped,
                     const SDL_Rect& clip) {
    // Only the last batch can be continued; joining an earlier one would change the drawing order.
    if (!m_batches.empty()) {
        const Batch& last = m_batches.back();
        if (last.kind == Batch::Kind::Triangles && last.texture == texture && last.blend == blend &&
            SameClip(last, clipped, clip))
            return;
    }
    Batch b;
    b.texture = texture;
    b.blend = blend;
    b.clipped = clipped;
    b.clip = clip;
    b.firstIndex = static_cast<int>(m_indices.size());
    m_batches.push_back(b);
}

}  // namespace lumora::engine
