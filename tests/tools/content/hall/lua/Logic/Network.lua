Network = Network or {}
function Network.OnSocket(id, buffer) end
