#pragma once

#include <memory>
#include <string>

#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

// Calls a script callback of a widget. A script error is logged as one line naming the widget
// and the callback, and the widget carries on.
void CallWidgetFunction(engine::Engine* engine, const std::shared_ptr<engine::ScriptFunction>& fn,
                        const engine::ValueList& args, const char* what);

}  // namespace lumora
