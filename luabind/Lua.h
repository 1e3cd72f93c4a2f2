#pragma once

// LuaJIT's C API; the one place the binding includes it from.
#include <luajit-2.1/lua.hpp>
