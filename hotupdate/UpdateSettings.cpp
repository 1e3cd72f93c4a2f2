/*
 * Builds the update settings by starting from the struct's defaults and replacing those that have
 * a usable environment variable; a malformed number or flag is logged and leaves its default.
 */
#include "hotupdate/UpdateSettings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/log/Console.h"
#include "hotupdate/WebConfig.h"

namespace lumora {
namespace {

// A variable set to an empty text counts as unset, so callers keep their default without a log
// line.
const char* Get(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Matching is exact and case-sensitive: "off" gives false, while "OFF" is logged and keeps the
// fallback.
bool Flag(const char* name, bool fallback) {
    const char* v = Get(name);
    if (!v) return fallback;
    const std::string_view s(v);
    if (s == "0" || s == "false" || s == "off") return false;
    if (s == "1" || s == "true" || s == "on") return true;
    engine::Debug::LogError(std::string(name) + ": not a flag, kept " + (fallback ? "1" : "0"));
    return fallback;
}

int Count(const char* name, int fallback) {
    const char* v = Get(name);
    if (!v) return fallback;
    int n = 0;
    if (WebConfig::ParseInt(v, n) && n >= 0) return n;
    engine::Debug::LogError(std::string(name) + ": not a count from 0, kept " +
                            std::to_string(fallback));
    return fallback;
}

}  // namespace

UpdateSettings UpdateSettings::FromEnvironment() {
    UpdateSettings s;
    s.verifiedIndex = Flag("LUMORA_UPDATE_INDEX", s.verifiedIndex);
    if (const char* key = Get("LUMORA_UPDATE_PUBLIC_KEY")) s.publicKeyFile = key;
    s.resume = Flag("LUMORA_UPDATE_RESUME", s.resume);
    if (const char* n = Get("LUMORA_UPDATE_PARALLEL")) {
        int v = 0;
        // Too large a value is lowered to 16 without a log line, so "40" gives 16; "0" is logged
        // and the default of 1 stays.
        if (WebConfig::ParseInt(n, v) && v >= 1)
            s.parallel = std::min(v, 16);
        else
            engine::Debug::LogError("LUMORA_UPDATE_PARALLEL: not a count from 1, kept 1");
    }
    s.atomicSwitch = Flag("LUMORA_UPDATE_ATOMIC", s.atomicSwitch);
    s.rollbackBoots = Count("LUMORA_UPDATE_ROLLBACK_BOOTS", s.rollbackBoots);
    s.testKillAtStep = Count("LUMORA_UPDATE_TEST_KILL_AT", s.testKillAtStep);
    return s;
}

}  // namespace lumora
