-- The coroutine helpers every state has, given the frame pump's hooks (Coroutines.cpp).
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
