#pragma once

#include <memory>
#include <string>

#include "engine/web/WWWForm.h"
#include "engine/web/WebRequest.h"

namespace lumora {
namespace engine {
class Engine;
}

// The request factory of the hot update's web requests, also exported to scripts.
class ExWWW {
public:
    // A plain GET of the URL, started on the engine's web worker.
    static std::shared_ptr<engine::WebRequest> WWW(
        engine::Engine& e, const std::string& url,
        engine::ThreadPriority priority = engine::ThreadPriority::Normal);
    // A form POST of the fields, started likewise.
    static std::shared_ptr<engine::WebRequest> WWW(
        engine::Engine& e, const std::string& url, const engine::WWWForm& form,
        engine::ThreadPriority priority = engine::ThreadPriority::Normal);

    // Cache-defeating query suffixes for scripts, fixed on first use: "&t=" and "?t=" followed
    // by the local time in ticks. The framework never appends them.
    static const std::string& t1();
    static const std::string& t2();
};

}  // namespace lumora
