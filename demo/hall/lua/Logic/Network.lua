-- The demo hall's connection to its game server: log in, one heartbeat, then leave.
Network = Network or {}

local MSG_LOGIN, MSG_LOGIN_ANSWER = 1000, 1001
local MSG_HEARTBEAT, MSG_HEARTBEAT_ANSWER = 2000, 2001
local MSG_BROADCAST = 3001

local function say(s) print("[hall] " .. s) end

function Network.Start() end
function Network.Unload() end

function Network.Connect()
  local host, port = AppConst.SocketAddress, AppConst.SocketPort
  if host == nil or host == "" or port == 0 then
    say("no game server configured; done")
    Application.Quit()
    return
  end
  say("connecting to the game server at " .. host .. ":" .. port)
  LuaHelper.GetNetManager():SendConnectIP(host, port)
end

-- Leaves once the player is in the hall: a trip into a game comes back first, and a trip begun
-- during the music's fade gives the hall its fade again afterwards.
function Network.Leave()
  SubGame.WhenInHall(function()
    local trips = SubGame.trips
    HallSound.Leave(1.5, function()
      SubGame.WhenInHall(function()
        if SubGame.trips ~= trips then Network.Leave(); return end
        if FishScene and FishScene.Catches then say("fish caught: " .. FishScene.Catches()) end
        Application.Quit()
      end)
    end)
  end)
end

local function send(id, fill)
  local buf = ByteBuffer.New()
  buf:WriteInt(id)
  if fill then fill(buf) end
  LuaHelper.GetNetManager():SendMessage(buf)
end

function Network.OnSocket(code, buf)
  if code == Protocal.Connect then
    say("connected; logging in as demo")
    send(MSG_LOGIN, function(b) b:WriteString("demo"); b:WriteString("demo-token") end)
  elseif code == MSG_LOGIN_ANSWER then
    local result, userId, nickname, gold = buf:ReadInt(), buf:ReadInt(), buf:ReadString(), buf:ReadLong()
    say(string.format("login answer: result %d, user %d, %s, gold %s", result, userId, nickname, tostring(gold)))
    if result == 0 then HallSound.Welcome() end
    send(MSG_HEARTBEAT, function(b) b:WriteInt(1) end)
  elseif code == MSG_BROADCAST then
    say("broadcast: " .. buf:ReadString())
  elseif code == MSG_HEARTBEAT_ANSWER then
    local seq, serverTime = buf:ReadInt(), buf:ReadLong()
    say(string.format("heartbeat %d answered (server time %s); leaving the hall", seq, tostring(serverTime)))
    LuaHelper.GetNetManager():Shutdown()
    Network.Leave()
  elseif code == Protocal.Exception or code == Protocal.Disconnect or code == Protocal.ConnectOutTime then
    say("connection lost (" .. code .. ")")
    Application.Quit()
  end
end
