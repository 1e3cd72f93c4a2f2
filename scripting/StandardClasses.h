#pragma once

#include <string_view>

#include "engine/reflect/ClassInfo.h"

namespace lumora {

// The second place the reflection bridge looks a class name up, after the application's own
// registry: a few general-purpose classes scripts name by their usual full names
// ("System.Math", "System.String", "System.Convert", "System.Environment"). Null if unknown.
const engine::ClassInfo* FindStandardClass(std::string_view name);

}  // namespace lumora
