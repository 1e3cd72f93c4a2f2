-- The hall's connection to the game server. The demo game server (lumora gameserver) answers a
-- login with its reply; until the hall connects, OnHallReady only reports that it is offline.
Network = Network or {}

function Network.OnHallReady()
    print("[hall] network: offline (no game server configured)")
end

function Network.OnSocket(id, buffer) end
