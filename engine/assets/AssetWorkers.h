#pragma once

#include <chrono>
#include <cstddef>

namespace lumora::engine {

// The count of bundle and asset loads running on worker threads. A manual-clock loop (tests,
// the headless demo) blocks on it instead of spinning frames while a load finishes.
class AssetWorkers {
public:
    static void Begin();
    static void End();
    static size_t pending();
    // Blocks until some worker ends (or none runs); false when the time ran out first.
    static bool WaitForAny(std::chrono::milliseconds limit);
};

}  // namespace lumora::engine
