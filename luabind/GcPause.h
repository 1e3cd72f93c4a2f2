#pragma once

#include "luabind/Lua.h"

namespace lumora::luabind {

// Holds the collector while a state is being filled with what stays alive anyway (libraries,
// classes): a collection then only walks live objects. The collector resumes on the schedule of a
// cycle just finished, so the next cycle comes once the heap has grown by the usual pause.
class GcPause {
public:
    explicit GcPause(lua_State* L) : m_L(L), m_was(lua_gc(L, LUA_GCISRUNNING, 0) != 0) {
        if (m_was) lua_gc(L, LUA_GCSTOP, 0);
    }
    ~GcPause() {
        if (m_was) lua_gc(m_L, LUA_GCRESTART, -1);
    }
    GcPause(const GcPause&) = delete;
    GcPause& operator=(const GcPause&) = delete;

private:
    lua_State* m_L;
    bool m_was;
};

}  // namespace lumora::luabind
