#pragma once

#include <cstdint>
#include <string>

#include "luabind/Lua.h"

namespace lumora::engine {
class Time;
}

namespace lumora::luabind {

class LuaState;

// Resumable script functions. Installs the globals
//   StartCoroutine(f, ...)  -> co    runs f as a coroutine at once, up to its first wait
//   WaitForSeconds(s)                 resumes after s seconds of scaled time (frame phase)
//   WaitForFixedUpdate()              resumes after the next physics step
//   WaitForEndOfFrame()               resumes at the end of this frame
//   Yield(x)                          resumes in the next frame's frame phase; with an object that
//   has `isDone`
//                                     (an engine request), once it is done
//   StopCoroutine(co)                 co never resumes again
//   WrapLuaCoroutine(f) -> step       step() resumes f one wait at a time; true while alive
// through the bootstrap chunk "LuaCoroutine". The frame pump drives the phases; errors inside a
// coroutine are logged to the engine console with the Lua traceback and end that coroutine only.
class Coroutines {
public:
    explicit Coroutines(LuaState& state);
    ~Coroutines();

    // WaitForSeconds reads this clock (Time.time's) when it is called; without one it uses the
    // time of the last frame phase. The owner of the clock unsets it before the clock goes.
    void SetClock(const engine::Time* clock) { m_clock = clock; }
    const engine::Time* clock() const { return m_clock; }
    // Frame phase: `time` is the scaled time now. Resumes Yield waiters and due WaitForSeconds.
    void OnFrame(double time);
    void OnFixedStep();
    void OnEndOfFrame();
    double time() const;
    // Coroutines parked in any phase (tests).
    int waiting() const;

    static const char* BootstrapChunk();

private:
    void Drain(int ref);
    static int Time(lua_State* L);
    static int Report(lua_State* L);
    static int Frame(lua_State* L);

    LuaState& m_state;
    double m_time = 0;
    const engine::Time* m_clock = nullptr;
    uint64_t m_frameId = 0;  // frames ended so far
    int m_frame = LUA_NOREF, m_fixed = LUA_NOREF, m_end = LUA_NOREF, m_count = LUA_NOREF;
};

}  // namespace lumora::luabind
