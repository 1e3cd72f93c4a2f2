/*
 * Runs a graphic's mesh through ModifyVertices; while the effect is inactive the mesh stays
 * untouched.
 */
#include "widgets/ModifiedShadow.h"

namespace lumora {

void ModifiedShadow::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(m_stream);
    ModifyVertices(m_stream);
    vh.Clear();
    vh.AddUIVertexTriangleStream(m_stream);
}

}  // namespace lumora
