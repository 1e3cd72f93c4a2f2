#pragma once

namespace lumora {

// The four layer nodes of the UI root, bottom to top as the root template stacks them.
enum class UILayer { Layer1 = 1, Layer2 = 2, Layer3 = 3, Layer4 = 4 };

inline const char* UILayerName(UILayer l) {
    switch (l) {
        case UILayer::Layer2:
            return "Layer2";
        case UILayer::Layer3:
            return "Layer3";
        case UILayer::Layer4:
            return "Layer4";
        default:
            return "Layer1";
    }
}

}  // namespace lumora
