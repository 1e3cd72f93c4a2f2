#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

namespace lumora::engine {

// Base of the UI components: a behaviour that lives on an object with a RectTransform.
class UIBehaviour : public MonoBehaviour {
public:
    // Field copy for Instantiate.
    UIBehaviour(const UIBehaviour&) = default;
    const char* TypeName() const override { return "UIBehaviour"; }
    bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const {
        return gameObject() ? gameObject()->rectTransform() : nullptr;
    }

protected:
    UIBehaviour() = default;
};

}  // namespace lumora::engine
