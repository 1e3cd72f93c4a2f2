#pragma once

#include <mutex>
#include <vector>

#include "luabind/Lua.h"

namespace lumora::luabind {

// What outlives a LuaState for the handles that point into it: the raw state (null once closed)
// and the references dropped since the last safe point.
struct StateCore {
    lua_State* L = nullptr;
    int tracebackRef = LUA_NOREF;  // the error handler, by integer key for the call paths
    std::mutex mutex;  // drops may come from any thread; releases happen on the main one
    std::vector<int> droppedRefs;

    void Drop(int ref) {
        std::lock_guard lock(mutex);
        if (L) droppedRefs.push_back(ref);
    }
    // Frees dropped references; main thread, outside any call into Lua's C API.
    void ReleaseDropped() {
        std::vector<int> refs;
        {
            std::lock_guard lock(mutex);
            refs.swap(droppedRefs);
        }
        if (!L) return;
        for (int r : refs) luaL_unref(L, LUA_REGISTRYINDEX, r);
    }
};

}  // namespace lumora::luabind
