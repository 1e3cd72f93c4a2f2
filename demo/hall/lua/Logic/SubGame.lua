-- A trip from the hall into a sub-game and back: the game's package is brought up to date on
-- demand, its scene is loaded behind the loading panel, its sprites come from its atlas, and its
-- back button loads the hall's scene again.
SubGame = SubGame or {}

local function say(s) print("[hall] " .. s) end

-- What each game of the catalogue opens: its scene's bundle and scene, its atlas and sprite.
SubGame.games = {
  Fish = {package = "FishInfo", bundle = "fishgame", scene = "FishGame",
          atlas = "fishatlas", sprite = "goldfish"},
}

SubGame.away = false   -- from the press until the hall's scene is back
SubGame.trips = 0      -- trips begun so far
local waiting = {}

-- Runs `fn` now in the hall, or once the player is back from a sub-game.
function SubGame.WhenInHall(fn)
  if SubGame.away then waiting[#waiting + 1] = fn else fn() end
end

local function backInHall()
  SubGame.away = false
  local queued = waiting
  waiting = {}
  for _, fn in ipairs(queued) do fn() end
end

local function setTitle(text)
  local title = SubGame.hall and SubGame.hall.transform:Find("Title")
  if title then title:GetComponent("Text").text = text end
end

-- hall: the hall panel; reopen(): builds the hall's own scene content again after the return.
function SubGame.Attach(hall, reopen)
  SubGame.hall, SubGame.reopen = hall, reopen
end

local function fail(what)
  say(what .. "; staying in the hall")
  setTitle("Lumora Demo Hall")
  backInHall()
end

-- The scene manager answers through its callback only: a load that never calls back (refused,
-- or a scene that did not build, both logged) gives up after `seconds`.
local function loadScene(scene, seconds, onLoaded, onLate)
  local arrived = false
  LuaHelper.GetSceneManager():LoadSceneAsync(scene, function(result)
    arrived = true
    onLoaded(result)
  end)
  pcall(StartCoroutine, function()
    local deadline = Time.time + seconds
    while not arrived do
      if Time.time > deadline then onLate(); return end
      Yield()
    end
  end)
end

local function showGame(game)
  local sprite = LuaHelper.GetTPManager():GetSprite(game.atlas, game.sprite)
  local target = GameObject.Find("Goldfish")
  if sprite and target then
    target:GetComponent("Image").sprite = sprite
    local r = sprite.rect
    say(string.format("sprite %s from atlas %s: %dx%d", game.sprite, game.atlas, r.width, r.height))
  else
    say("no sprite " .. game.sprite .. " in atlas " .. game.atlas)
  end
  local back = GameObject.Find("BackButton")
  if back then back:GetComponent("Button").onClick:Add(SubGame.Back) end
end

local function enter(name, game)
  if not LuaHelper.GetResManager():LoadSceneBundle(game.bundle) then
    fail("no scene bundle " .. game.bundle)
    return
  end
  say("loading the " .. game.scene .. " scene")
  loadScene(game.scene, 10, function(result)
    if SubGame.hall then SubGame.hall:SetActive(false) end
    say(name .. " scene loaded (" .. tostring(result[1]) .. ")")
    showGame(game)
  end, function() fail("the " .. game.scene .. " scene did not load") end)
end

-- Opens a catalogue entry: its package is checked and updated first.
function SubGame.Open(name)
  local game = SubGame.games[name]
  if not game then say(name .. " has no game here"); return end
  if SubGame.away then return end
  SubGame.away, SubGame.trips = true, SubGame.trips + 1
  say("updating " .. game.package)
  GlobalListener = GlobalListener or {}
  GlobalListener.SignGameLoadProgress = function(p)
    local percent = math.floor(p * 100 + 0.5)
    setTitle(string.format("Updating %s: %d%%", name, percent))
    say(string.format("%s update %d%%", game.package, percent))
  end
  GlobalListener.SignGameLoadState = function(ok)
    GlobalListener.SignGameLoadProgress, GlobalListener.SignGameLoadState = nil, nil
    if not ok then fail(game.package .. " did not update"); return end
    say(game.package .. " is up to date")
    enter(name, game)
  end
  LuaHelper.GetResManager():LoadSignGameAllAssetBundle(game.package)
end

-- The sub-game's back button: the hall's scene again, the hall panel and its content.
function SubGame.Back()
  say("back to the hall")
  local function inHall()
    setTitle("Lumora Demo Hall")
    if SubGame.hall then SubGame.hall:SetActive(true) end
    if SubGame.reopen then SubGame.reopen() end
    say("in the hall again")
    backInHall()
  end
  loadScene("Hall", 10, inHall, function()
    say("the hall's scene did not load; the hall opens over the game's")
    inHall()
  end)
end

return SubGame
