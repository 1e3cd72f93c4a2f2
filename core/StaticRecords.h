#pragma once

#include <functional>

namespace lumora {

// The process-wide records scripts address (AppConst, Util's cache, the file log's switches, the
// funnel reporter's, ...). Each layer that keeps one adds its reset when it registers, so a test
// puts back exactly the records of the layers it links, all at once.
class StaticRecords {
public:
    static void AddReset(std::function<void()> reset);
    // Every record back at its initial value, in the order they were added.
    static void ResetAll();
};

}  // namespace lumora
