#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace lumora::engine {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
    Vector2 uv1;
};

// The vertex stream a Graphic fills and mesh modifiers (shadows, outlines, gradients) rewrite.
// Indexed form for building; the stream form expands every triangle to three vertices, so a
// quad is six stream vertices.
class VertexHelper {
public:
    void Clear() {
        m_verts.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_verts.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(const UIVertex& v) { m_verts.push_back(v); }
    void AddVert(Vector3 pos, Color32 color, Vector2 uv) {
        UIVertex v;
        v.position = pos;
        v.color = color;
        v.uv0 = uv;
        m_verts.push_back(v);
    }
    void AddTriangle(int a, int b, int c) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        int start = currentVertCount();
        for (const auto& v : quad) m_verts.push_back(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    // Takes a stream (three vertices per triangle) as it is.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        int start = currentVertCount();
        for (size_t i = 0; i < stream.size(); ++i) {
            m_verts.push_back(stream[i]);
            m_indices.push_back(start + static_cast<int>(i));
        }
    }
    void GetUIVertexStream(std::vector<UIVertex>& stream) const {
        stream.clear();
        stream.reserve(m_indices.size());
        for (int i : m_indices) stream.push_back(m_verts[static_cast<size_t>(i)]);
    }
    void PopulateUIVertex(UIVertex& v, int i) const { v = m_verts[static_cast<size_t>(i)]; }
    void SetUIVertex(const UIVertex& v, int i) { m_verts[static_cast<size_t>(i)] = v; }

    const std::vector<UIVertex>& vertices() const { return m_verts; }
    const std::vector<int>& indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_verts;
    std::vector<int> m_indices;
};

// A component beside a Graphic that rewrites its vertex stream after the graphic filled it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace lumora::engine
