#pragma once

#include "engine/platform/PlatformProfile.h"

namespace lumora::engine {

// Screen size, orientation and sleep timeout, kept in the PlatformProfile (which must outlive it).
class Screen {
public:
    explicit Screen(PlatformProfile& profile) : m_profile(&profile) {}

    int width() const { return m_profile->screenWidth; }
    int height() const { return m_profile->screenHeight; }
    float dpi() const { return m_profile->dpi; }
    bool fullScreen() const { return m_profile->fullScreen; }
    void setFullScreen(bool on) { m_profile->fullScreen = on; }
    // Sizes below 1 are refused (a zero-sized screen would divide layouts by zero).
    void SetResolution(int width, int height, bool fullScreen);

    ScreenOrientation orientation() const { return m_profile->orientation; }
    // Setting a fixed orientation on a mobile platform swaps width and height when the new one
    // turns the screen between portrait and landscape, as a rotating device does.
    void setOrientation(ScreenOrientation o);

    int sleepTimeout() const { return m_profile->sleepTimeout; }
    void setSleepTimeout(int t) { m_profile->sleepTimeout = t; }

private:
    PlatformProfile* m_profile;
};

}  // namespace lumora::engine
