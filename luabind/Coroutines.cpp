#include "luabind/Coroutines.h"

#include "engine/core/Time.h"
#include "engine/log/Console.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

const char* Coroutines::BootstrapChunk() {
    return R"(
local C = ...
local create, resume, running, yield, status = coroutine.create, coroutine.resume, coroutine.running, coroutine.yield, coroutine.status
local traceback, tostring, pcall, error, type = debug.traceback, tostring, pcall, error, type
local stopped = setmetatable({}, { __mode = "k" })

-- Two buffers per phase: coroutines parked while a phase drains wait for its next round.
local function queue() return { cur = {}, nxt = {} } end
local frame, fixed, endframe = queue(), queue(), queue()

local function step(co, ...)
  if stopped[co] or status(co) ~= "suspended" then return end
  local ok, err = resume(co, ...)
  if not ok then C.report(traceback(co, tostring(err))) end
end

local function park(q, co, a, b, f)
  local t = q.cur
  local n = #t
  t[n + 1] = co; t[n + 2] = a or false; t[n + 3] = b or false; t[n + 4] = f or C.frame()
end

local function need(name)
  local co = running()
  if not co then error(name .. " must be called inside a coroutine", 3) end
  return co
end

local function isDone(x)
  local ok, done = pcall(function() return x.isDone end)
  return not ok or done
end

local function drain(q, ready)
  local list = q.cur
  local n = #list
  if n == 0 then return end
  q.cur, q.nxt = q.nxt, list
  for i = 1, n, 4 do
    local co, a, b, f = list[i], list[i + 1], list[i + 2], list[i + 3]
    list[i], list[i + 1], list[i + 2], list[i + 3] = nil, nil, nil, nil
    if not stopped[co] then
      if ready(a, b, f) then step(co) else park(q, co, a, b, f) end
    end
  end
end

local function always() return true end
-- Frame waiters resume in a later frame than the one that parked them.
local function frameReady(kind, x, parked)
  if C.frame() <= parked then return false end
  if kind == "s" then return C.time() >= x end
  if kind == "op" then return isDone(x) end
  return true
end

function StartCoroutine(f, ...)
  local co = create(f)
  step(co, ...)
  return co
end
function WaitForSeconds(t)
  local co = need("WaitForSeconds")
  park(frame, co, "s", C.time() + (t or 0))
  return yield()
end
function WaitForFixedUpdate()
  local co = need("WaitForFixedUpdate")
  park(fixed, co)
  return yield()
end
function WaitForEndOfFrame()
  local co = need("WaitForEndOfFrame")
  park(endframe, co)
  return yield()
end
function Yield(x)
  local co = need("Yield")
  if type(x) == "userdata" or type(x) == "table" then park(frame, co, "op", x) else park(frame, co) end
  return yield()
end
function StopCoroutine(co)
  if co then stopped[co] = true end
end
function WrapLuaCoroutine(f, ...)
  local args, n = { ... }, select("#", ...)
  local co = create(function() return f(unpack(args, 1, n)) end)
  return function()
    if stopped[co] or status(co) == "dead" then return false end
    local ok, err = resume(co)
    if not ok then C.report(traceback(co, tostring(err))); return false end
    return status(co) ~= "dead"
  end, co
end

return {
  frame = function() drain(frame, frameReady) end,
  fixed = function() drain(fixed, always) end,
  endframe = function() drain(endframe, always) end,
  count = function() return (#frame.cur + #fixed.cur + #endframe.cur) / 4 end,
}
)";
}

double Coroutines::time() const {
    return m_clock ? m_clock->timeAsDouble() : m_time;
}

int Coroutines::Time(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    auto* self = static_cast<Coroutines*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushnumber(L, self->time());
    return g.Return(1);
}

int Coroutines::Frame(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    auto* self = static_cast<Coroutines*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushnumber(L, static_cast<lua_Number>(self->m_frameId));
    return g.Return(1);
}

int Coroutines::Report(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    engine::Debug::LogError(std::string("coroutine: ") + luaL_optstring(L, 1, "error"));
    return g.Return(0);
}

Coroutines::Coroutines(LuaState& state) : m_state(state) {
    lua_State* L = state.L();
    StackGuard g(L);
    const char* chunk = BootstrapChunk();
    if (luaL_loadbuffer(L, chunk, std::char_traits<char>::length(chunk), "LuaCoroutine") != 0) {
        LuaException e = LuaState::ErrorFromStack(L, -1);
        lua_settop(L, g.top());
        throw e;
    }
    lua_newtable(L);
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, Time, 1);
    lua_setfield(L, -2, "time");
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, Frame, 1);
    lua_setfield(L, -2, "frame");
    lua_pushcfunction(L, Report);
    lua_setfield(L, -2, "report");
    LuaState::PCall(L, 1);
    lua_settop(L, g.top() + 1);
    lua_getfield(L, -1, "frame");
    m_frame = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getfield(L, -1, "fixed");
    m_fixed = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getfield(L, -1, "endframe");
    m_end = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getfield(L, -1, "count");
    m_count = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    g.Check();
}

Coroutines::~Coroutines() {
    lua_State* L = m_state.L();
    if (!L) return;
    for (int r : {m_frame, m_fixed, m_end, m_count}) luaL_unref(L, LUA_REGISTRYINDEX, r);
}

void Coroutines::Drain(int ref) {
    lua_State* L = m_state.L();
    if (!L) return;
    StackGuard g(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    try {
        LuaState::PCall(L, 0);
    } catch (const LuaException& e) {
        engine::Debug::LogError(e.what());
    }
    lua_settop(L, g.top());
    g.Check();
}

void Coroutines::OnFrame(double time) {
    m_time = time;
    Drain(m_frame);
}
void Coroutines::OnFixedStep() {
    Drain(m_fixed);
}
void Coroutines::OnEndOfFrame() {
    Drain(m_end);
    ++m_frameId;
}

int Coroutines::waiting() const {
    lua_State* L = m_state.L();
    if (!L) return 0;
    StackGuard g(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_count);
    lua_call(L, 0, 1);
    int n = static_cast<int>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    g.Check();
    return n;
}

}  // namespace lumora::luabind
