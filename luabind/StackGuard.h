#pragma once

#include <atomic>

#include "luabind/Lua.h"

namespace lumora::luabind {

// Every binding function opens one of these. It records the stack top on entry; Return(n)
// checks that exactly n results were added, Check() that the stack is back where it was. A
// mismatch is counted (tests assert none happened). The destructor leaves the stack alone: while
// a Lua error unwinds, the error object sits on top of it.
class StackGuard {
public:
    // args: how many arguments the function found on its stack (C functions: lua_gettop(L)).
    explicit StackGuard(lua_State* L, int args = 0)
        : m_L(L), m_top(lua_gettop(L) - args), m_args(args) {}
    // For a lua_CFunction: its frame starts empty, so the arguments are the whole stack.
    struct CFunction {};
    StackGuard(lua_State* L, CFunction) : m_L(L), m_top(0), m_args(lua_gettop(L)) {}
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    // For C functions: `return guard.Return(n);` with the n results on top of the arguments.
    int Return(int n) {
        if (lua_gettop(m_L) != m_top + m_args + n)
            s_violations.fetch_add(1, std::memory_order_relaxed);
        return n;
    }
    // For C++ code that must leave the stack as it found it.
    void Check() {
        if (lua_gettop(m_L) != m_top) {
            s_violations.fetch_add(1, std::memory_order_relaxed);
            lua_settop(m_L, m_top);
        }
    }
    int top() const { return m_top; }

    static int violations() { return s_violations.load(std::memory_order_relaxed); }

private:
    lua_State* m_L;
    int m_top;
    int m_args;
    static inline std::atomic<int> s_violations{0};
};

}  // namespace lumora::luabind
