/*
 * Keeps a list of clippers it does not own and runs them in registration order. Cull walks a copy
 * of that list, so a clipper may register or unregister others while it is being asked.
 */
#include "engine/ui/ClipperRegistry.h"

#include <algorithm>
#include <exception>

#include "engine/core/CoreLog.h"

namespace lumora::engine {

void ClipperRegistry::Register(IClipper* c) {
    if (c && !IsRegistered(c)) m_clippers.push_back(c);
}

void ClipperRegistry::Unregister(IClipper* c) {
    m_clippers.erase(std::remove(m_clippers.begin(), m_clippers.end(), c), m_clippers.end());
    // Blank the slot instead of erasing it: Cull may be iterating m_pass, and an erase would
    // invalidate its iterators.
    std::replace(m_pass.begin(), m_pass.end(), c, static_cast<IClipper*>(nullptr));
}

bool ClipperRegistry::IsRegistered(const IClipper* c) const {
    return std::find(m_clippers.begin(), m_clippers.end(), c) != m_clippers.end();
}

void ClipperRegistry::Cull() {
    if (m_clippers.empty()) return;
    m_pass = m_clippers;
    for (IClipper* c : m_pass) {
        if (!c) continue;
        try {
            c->PerformClipping();
        } catch (const std::exception& e) {
            CoreLog(CoreLogLevel::Error, std::string("clipping pass: ") + e.what());
        }
    }
    m_pass.clear();
}

}  // namespace lumora::engine
