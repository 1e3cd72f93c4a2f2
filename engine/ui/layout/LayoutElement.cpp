/*
 * Passes the element's rectangle to the layout rebuilder, provided its object exists and is
 * active.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/ui/layout/LayoutRebuilder.h"

namespace lumora::engine {

void LayoutElement::SetDirty() {
    if (gameObject() && gameObject()->activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace lumora::engine
