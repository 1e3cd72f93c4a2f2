Game = Game or {}
function Game.OnInitOK() Game.started = true end
