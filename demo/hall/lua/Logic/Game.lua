-- The demo hall's entry script: what a hall does once the shell hands control over.
Game = Game or {}
require("Logic/HallView")
require "Logic.HallSound"
require "Logic.SubGame"

local function say(s) print("[hall] " .. s) end

-- Managers that are not built in this shell answer with an error: the hall carries on without.
local function try(what, f)
  local ok, err = pcall(f)
  if not ok then say(what .. " skipped: " .. tostring(err)) end
  return ok
end

-- The hall's fishing scene, in the active scene (again after each trip into a game).
function Game.OpenFishingScene()
  local bundle = LuaHelper.GetResManager():LoadAssetBundle("hall")
  local template = bundle and bundle:LoadAsset("FishScene", "GameObject")
  if template then
    require("Logic/FishScene")
    FishScene.Open(Object.Instantiate(template))
  end
end
-- The debug console's "EnableDebug" button hands the hall its debug address.
GameDataConst = GameDataConst or {}
function GameDataConst.EnableDebug(address) say("debug connection asked for " .. tostring(address)) end

function Game.OnInitOK()
  say("Game.OnInitOK: the content is up to date")
  try("music", HallSound.StartMusic)
  local gm = LuaHelper.GetGameManager()
  local catalogue = gm:GetGameConfigJsonString()
  say("catalogue: " .. catalogue)
  local ok, games = pcall(function() return require("cjson").decode(catalogue) end)
  if not ok or type(games) ~= "table" then games = {} end
  for name, g in pairs(games) do say(string.format("  %-8s package %-16s level %s", name, tostring(g.abName), tostring(g.level))) end
  local pm = LuaHelper.GetPanelManager()
  try("hall panel", function()
    pm:CreatePanel("Hall", function(panel)
      say("hall panel opened: " .. tostring(panel and panel.name))
      try("hall lists", function() HallView.Bind(panel, games) end)
      try("hall sounds", function() HallSound.OnHallOpened(panel) end)
      try("shop", function() require("Logic/Shop").Attach(panel) end)
      try("fishing scene", Game.OpenFishingScene)
      try("games", function() SubGame.Attach(panel, function() try("fishing scene", Game.OpenFishingScene) end) end)
    end)
  end)
  try("closing the update panel", function() pm:CloseUpdatePanel() end)
  Network.Connect()
end
