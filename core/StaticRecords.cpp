/*
 * Collects reset callbacks in one process-wide list and runs them on request.
 */
#include "core/StaticRecords.h"

#include <vector>

namespace lumora {
namespace {

std::vector<std::function<void()>>& Resets() {
    // Built on first use, so even a registration during static initialisation finds it.
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void StaticRecords::AddReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticRecords::ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace lumora
