/*
 * Forwards GET and form POST requests to the engine's web service, handing back the request it
 * makes, and builds two time-stamped query suffixes.
 */
#include "core/ExWWW.h"

#include "core/Util.h"
#include "engine/core/Engine.h"

namespace lumora {

std::shared_ptr<engine::WebRequest> ExWWW::WWW(engine::Engine& e, const std::string& url,
                                               engine::ThreadPriority priority) {
    return e.web().Get(url, priority);
}

std::shared_ptr<engine::WebRequest> ExWWW::WWW(engine::Engine& e, const std::string& url,
                                               const engine::WWWForm& form,
                                               engine::ThreadPriority priority) {
    return e.web().Post(url, form, priority);
}

const std::string& ExWWW::t1() {
    // A function-local static, so the clock is read once and later calls return the same text. t2
    // keeps its own, so their ticks may differ.
    static const std::string text = "&t=" + std::to_string(Util::LocalTicks());
    return text;
}

const std::string& ExWWW::t2() {
    static const std::string text = "?t=" + std::to_string(Util::LocalTicks());
    return text;
}

}  // namespace lumora
