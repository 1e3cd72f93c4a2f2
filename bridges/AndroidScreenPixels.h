#pragma once

namespace lumora {

// The physical screen size as the host reports it (1920 by 1080 when it cannot).
class AndroidScreenPixels {
public:
    static int getScreenWidthPixels();
    static int getScreenHeightPixels();
};

}  // namespace lumora
