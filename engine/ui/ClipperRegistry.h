#pragma once

#include <cstddef>
#include <vector>

namespace lumora::engine {

// Something that clips what the UI draws; it is asked to push its rectangle once per frame,
// after the layout pass and before drawing.
class IClipper {
public:
    virtual ~IClipper() = default;
    virtual void PerformClipping() = 0;
};

// The UI's clipping pass: the clippers registered with it, asked in registration order.
class ClipperRegistry {
public:
    void Register(IClipper* c);
    // Safe during the pass: a clipper removed then is not asked again.
    void Unregister(IClipper* c);
    bool IsRegistered(const IClipper* c) const;
    size_t count() const { return m_clippers.size(); }
    void Cull();

private:
    std::vector<IClipper*> m_clippers;
    std::vector<IClipper*> m_pass;
};

}  // namespace lumora::engine
