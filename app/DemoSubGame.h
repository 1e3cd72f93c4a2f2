#pragma once

#include <filesystem>
#include <functional>

namespace lumora::engine {
class Engine;
}

namespace lumora::app {

// The headless demo's player takes a trip into the Fish game: it clicks the hall's "Fish"
// catalogue entry once the entry shows, and once the game's scene stands with the loading panel
// gone it asks for `picture` (the game as the player sees it) and then presses the game's back
// button. `screenshot` asks the renderer for a picture (may be empty: no picture). The click
// waits until `mayStart` answers true (may be empty: at once), so the hall can be pictured first.
void PlayDemoSubGame(engine::Engine& engine, const std::filesystem::path& picture,
                     std::function<void(const std::filesystem::path&)> screenshot,
                     std::function<bool()> mayStart = {});

}  // namespace lumora::app
