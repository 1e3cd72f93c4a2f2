-- The value types scripts see (Vector2, Vector3, ...), installed in every state by MathTypes.cpp.
local sqrt, acos, asin, atan2, sin, cos, rad, deg, min, max = math.sqrt, math.acos, math.asin, math.atan2, math.sin, math.cos, math.rad, math.deg, math.min, math.max
local setmetatable, rawget, type = setmetatable, rawget, type

local function class(name, fields, ctor)
  local C = { __name = name }
  local getters = {}
  C.__getters = getters
  C.__index = function(t, k)
    local m = rawget(C, k)
    if m ~= nil then return m end
    local g = getters[k]
    if g ~= nil then return g(t) end
    return nil
  end
  C.New = ctor
  setmetatable(C, { __call = function(_, ...) return ctor(...) end })
  _G[name] = C
  return C, getters
end

-- Vector2
local V2, V2g
V2, V2g = class("Vector2", nil, function(x, y) return setmetatable({ x = x or 0, y = y or 0 }, V2) end)
local function v2(x, y) return setmetatable({ x = x, y = y }, V2) end
V2.__add = function(a, b) return v2(a.x + b.x, a.y + b.y) end
V2.__sub = function(a, b) return v2(a.x - b.x, a.y - b.y) end
V2.__mul = function(a, b) if type(a) == "number" then return v2(a * b.x, a * b.y) elseif type(b) == "number" then return v2(a.x * b, a.y * b) else return v2(a.x * b.x, a.y * b.y) end end
V2.__div = function(a, d) return v2(a.x / d, a.y / d) end
V2.__unm = function(a) return v2(-a.x, -a.y) end
V2.__eq = function(a, b) local dx, dy = a.x - b.x, a.y - b.y return dx * dx + dy * dy < 9.99999944e-11 end
V2.__tostring = function(a) return string.format("(%.2f, %.2f)", a.x, a.y) end
V2g.sqrMagnitude = function(a) return a.x * a.x + a.y * a.y end
V2g.magnitude = function(a) return sqrt(a.x * a.x + a.y * a.y) end
V2g.normalized = function(a) local m = sqrt(a.x * a.x + a.y * a.y) if m > 1e-5 then return v2(a.x / m, a.y / m) end return v2(0, 0) end
function V2.Dot(a, b) return a.x * b.x + a.y * b.y end
function V2.Distance(a, b) return (a - b).magnitude end
function V2.Lerp(a, b, t) t = min(max(t, 0), 1) return v2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t) end
function V2:Set(x, y) self.x, self.y = x, y end
function V2:Clone() return v2(self.x, self.y) end
V2g.zero = function() return v2(0, 0) end

-- Vector3
local V3, V3g
V3, V3g = class("Vector3", nil, function(x, y, z) return setmetatable({ x = x or 0, y = y or 0, z = z or 0 }, V3) end)
local function v3(x, y, z) return setmetatable({ x = x, y = y, z = z }, V3) end
V3.__add = function(a, b) return v3(a.x + b.x, a.y + b.y, a.z + b.z) end
V3.__sub = function(a, b) return v3(a.x - b.x, a.y - b.y, a.z - b.z) end
V3.__mul = function(a, b) if type(a) == "number" then return v3(a * b.x, a * b.y, a * b.z) elseif type(b) == "number" then return v3(a.x * b, a.y * b, a.z * b) else return v3(a.x * b.x, a.y * b.y, a.z * b.z) end end
V3.__div = function(a, d) return v3(a.x / d, a.y / d, a.z / d) end
V3.__unm = function(a) return v3(-a.x, -a.y, -a.z) end
V3.__eq = function(a, b) local dx, dy, dz = a.x - b.x, a.y - b.y, a.z - b.z return dx * dx + dy * dy + dz * dz < 9.99999944e-11 end
V3.__tostring = function(a) return string.format("(%.2f, %.2f, %.2f)", a.x, a.y, a.z) end
V3g.sqrMagnitude = function(a) return a.x * a.x + a.y * a.y + a.z * a.z end
V3g.magnitude = function(a) return sqrt(a.x * a.x + a.y * a.y + a.z * a.z) end
V3g.normalized = function(a) local m = sqrt(a.x * a.x + a.y * a.y + a.z * a.z) if m > 1e-5 then return v3(a.x / m, a.y / m, a.z / m) end return v3(0, 0, 0) end
function V3.Dot(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end
function V3.Cross(a, b) return v3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x) end
function V3.Distance(a, b) return (a - b).magnitude end
function V3.Lerp(a, b, t) t = min(max(t, 0), 1) return v3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t) end
function V3:Set(x, y, z) self.x, self.y, self.z = x, y, z end
function V3:Clone() return v3(self.x, self.y, self.z) end
V3.zero = function() return v3(0, 0, 0) end
V3.one = function() return v3(1, 1, 1) end
V3.up = function() return v3(0, 1, 0) end
V3.right = function() return v3(1, 0, 0) end
V3.forward = function() return v3(0, 0, 1) end

-- Vector4
local V4 = class("Vector4", nil, function(x, y, z, w) return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 0 }, Vector4) end)
V4.__eq = function(a, b) local dx, dy, dz, dw = a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w return dx * dx + dy * dy + dz * dz + dw * dw < 9.99999944e-11 end

-- Quaternion: Euler angles in degrees, applied Z, then X, then Y.
local Q, Qg
Q, Qg = class("Quaternion", nil, function(x, y, z, w) return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 1 }, Quaternion) end)
local function q(x, y, z, w) return setmetatable({ x = x, y = y, z = z, w = w }, Q) end
local function qmul(a, b)
  return q(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
           a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
           a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
           a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
function Q.Euler(x, y, z)
  if type(x) == "table" then x, y, z = x.x, x.y, x.z end
  local hx, hy, hz = rad(x) * 0.5, rad(y) * 0.5, rad(z) * 0.5
  local qx, qy, qz = q(sin(hx), 0, 0, cos(hx)), q(0, sin(hy), 0, cos(hy)), q(0, 0, sin(hz), cos(hz))
  return qmul(qmul(qy, qx), qz)
end
Q.identity = function() return q(0, 0, 0, 1) end
Q.__mul = function(a, b)
  if b.w ~= nil then return qmul(a, b) end
  local x, y, z = a.x * 2, a.y * 2, a.z * 2
  local xx, yy, zz, xy, xz, yz = a.x * x, a.y * y, a.z * z, a.x * y, a.x * z, a.y * z
  local wx, wy, wz = a.w * x, a.w * y, a.w * z
  return v3((1 - (yy + zz)) * b.x + (xy - wz) * b.y + (xz + wy) * b.z,
            (xy + wz) * b.x + (1 - (xx + zz)) * b.y + (yz - wx) * b.z,
            (xz - wy) * b.x + (yz + wx) * b.y + (1 - (xx + yy)) * b.z)
end
Q.__eq = function(a, b) return math.abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-6 end
Qg.eulerAngles = function(a)
  local sx = 2 * (a.w * a.x - a.y * a.z)
  sx = min(max(sx, -1), 1)
  local x = asin(sx)
  local y = atan2(2 * (a.w * a.y + a.x * a.z), 1 - 2 * (a.x * a.x + a.y * a.y))
  local z = atan2(2 * (a.w * a.z + a.x * a.y), 1 - 2 * (a.x * a.x + a.z * a.z))
  local function wrap(d) d = deg(d) % 360 return d end
  return v3(wrap(x), wrap(y), wrap(z))
end

-- Color, Color32, Rect, Matrix4x4
local Co = class("Color", nil, function(r, g, b, a) return setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 1 }, Color) end)
Co.__eq = function(x, y) return x.r == y.r and x.g == y.g and x.b == y.b and x.a == y.a end
Co.white = function() return Color(1, 1, 1, 1) end
Co.black = function() return Color(0, 0, 0, 1) end
local C32 = class("Color32", nil, function(r, g, b, a) return setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 255 }, Color32) end)
C32.__eq = Co.__eq
local R, Rg
R, Rg = class("Rect", nil, function(x, y, w, h) return setmetatable({ x = x or 0, y = y or 0, width = w or 0, height = h or 0 }, Rect) end)
Rg.xMin = function(r) return r.x end
Rg.yMin = function(r) return r.y end
Rg.xMax = function(r) return r.x + r.width end
Rg.yMax = function(r) return r.y + r.height end
Rg.center = function(r) return v2(r.x + r.width / 2, r.y + r.height / 2) end
R.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
function R:Contains(p) return p.x >= self.x and p.x < self.x + self.width and p.y >= self.y and p.y < self.y + self.height end
class("Matrix4x4", nil, function(m) local t = { m = {} } for i = 1, 16 do t.m[i] = m and m[i] or 0 end return setmetatable(t, Matrix4x4) end)

return { Vector2, Vector3, Vector4, Quaternion, Color, Color32, Rect, Matrix4x4 }
