#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class GridLayoutGroup;
}  // namespace lumora::engine

namespace lumora {

// Slides the children of a grid in one after another when enabled, the grid's own layout
// held off until the last one lands.
class GridEntryAnimation : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "GridEntryAnimation"; }
    engine::Vector3 v3wai{10000, 0, 0};
    float duration = 0.5f;
    float delay = 1.0f;
    float delayDuration = 0.06f;
    std::shared_ptr<engine::GridLayoutGroup> glg;
    std::vector<engine::Vector3> v3List;
    std::vector<std::weak_ptr<engine::GameObject>> tranList;

    void OnEnable() override;

private:
    void Finished();
};

}  // namespace lumora
