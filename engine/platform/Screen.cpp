/*
 * Applies size and orientation changes to the shared PlatformProfile, keeping the two consistent
 * on mobile platforms.
 */
#include "engine/platform/Screen.h"

#include <utility>

namespace lumora::engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) return;
    m_profile->screenWidth = width;
    m_profile->screenHeight = height;
    m_profile->fullScreen = fullScreen;
}

void Screen::setOrientation(ScreenOrientation o) {
    auto& p = *m_profile;
    p.orientation = o;
    bool mobile =
        p.platform == RuntimePlatform::Android || p.platform == RuntimePlatform::IPhonePlayer;
    // The orientation is already stored; elsewhere the window keeps its size.
    if (!mobile) return;
    bool wantPortrait =
        o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    bool wantLandscape =
        o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
    // A square screen counts as landscape. AutoRotation and Unknown set neither wish, so they
    // never swap.
    bool isPortrait = p.screenHeight > p.screenWidth;
    if ((wantPortrait && !isPortrait) || (wantLandscape && isPortrait))
        std::swap(p.screenWidth, p.screenHeight);
}

}  // namespace lumora::engine
