#pragma once

#include <vector>

#include "engine/ui/Shadow.h"

namespace lumora {

// A shadow whose copies a subclass lays out: on every rebuild the graphic's stream is handed to
// ModifyVertices and the mesh is rebuilt from what it leaves, as plain triangles.
class ModifiedShadow : public engine::Shadow {
public:
    ModifiedShadow() = default;
    ModifiedShadow(const ModifiedShadow&) = default;
    const char* TypeName() const override { return "ModifiedShadow"; }

    void ModifyMesh(engine::VertexHelper& vh) override;
    virtual void ModifyVertices(std::vector<engine::UIVertex>& verts) {}
};

}  // namespace lumora
