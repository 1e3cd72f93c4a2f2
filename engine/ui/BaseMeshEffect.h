#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace lumora::engine {

// A mesh modifier as a component beside its Graphic: the graphic runs it on every mesh rebuild
// while it is active; turning it on or off rebuilds the graphic's mesh.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    BaseMeshEffect(const BaseMeshEffect&) = default;
    const char* TypeName() const override { return "BaseMeshEffect"; }

    std::shared_ptr<Graphic> graphic() const { return GetComponent<Graphic>(); }
    // Asks the graphic beside it to rebuild its mesh before the next draw.
    void SetGraphicDirty() const {
        if (auto g = graphic()) g->SetVerticesDirty();
    }

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

protected:
    BaseMeshEffect() = default;
};

}  // namespace lumora::engine
