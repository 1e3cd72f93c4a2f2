/*
 * Switches a component on or off, passing real changes to the engine, and reports whether it is
 * enabled on an active object.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

void Behaviour::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    if (auto* e = enginePtr()) e->RefreshComponent(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy() && !destroyed();
}

}  // namespace lumora::engine
