/*
 * Runs a script callback on behalf of a widget, skipping one that is unset or no longer valid and
 * turning a std::exception into a log line.
 */
#include "widgets/WidgetCall.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/log/Console.h"

namespace lumora {

void CallWidgetFunction(engine::Engine* engine, const std::shared_ptr<engine::ScriptFunction>& fn,
                        const engine::ValueList& args, const char* what) {
    if (!fn || !fn->IsValid()) return;
    try {
        fn->Call(args);
    } catch (const std::exception& e) {
        std::string line = std::string(what) + " failed: " + e.what();
        // Callers without an engine still get the message logged.
        if (engine)
            engine->console().LogError(line);
        else
            engine::Debug::LogError(line);
    }
}

}  // namespace lumora
