-- The hall's sound: its music, a click on every hall button, a chime when the player is in,
-- and the music faded out on leaving. Clips come from the "sound" bundle through the sound
-- manager, which keeps the player's volumes.
HallSound = HallSound or {}

local MUSIC, CLICK, CHIME = "hall_music", "button_click", "hall_chime"

local function say(s) print("[hall] " .. s) end

local function manager() return LuaHelper.GetSoundManager() end

function HallSound.StartMusic()
  local sm = manager()
  if not sm then say("no sound manager: the hall stays silent"); return end
  sm:PlayBacksound(MUSIC, true)
  say("music: " .. MUSIC .. " at volume " .. sm:GetBGMSoundVol())
end

function HallSound.Click() local sm = manager(); if sm then sm:PlayEffect(CLICK) end end

-- Gives every button below `root` the click, before its own listeners run.
local function addClicks(t)
  local button = t.gameObject:GetComponent("Button")
  if button then button.onClick:Add(HallSound.Click) end
  for i = 0, t.childCount - 1 do addClicks(t:GetChild(i)) end
end

local musicOn = true
local function toggleMusic(button)
  musicOn = not musicOn
  manager():PlayBacksound(MUSIC, musicOn)
  local label = button.transform:Find("Label")
  if label then label.gameObject:GetComponent("Text").text = musicOn and "Music: on" or "Music: off" end
end

-- The hall panel is open: a music switch in its corner, and clicks on all its buttons.
function HallSound.OnHallOpened(panel)
  if not panel then return end
  local bundle = LuaHelper.GetResManager():LoadAssetBundle("hall")
  local template = bundle and bundle:LoadAsset("MusicButton", "GameObject")
  if template then
    local go = Object.Instantiate(template, panel.transform, false)
    local button = go:GetComponent("Button")
    button.onClick:Add(function() toggleMusic(go) end)
  end
  addClicks(panel.transform)
end

-- The player is in: a chime over the music, which ducks while it plays and comes back after.
function HallSound.Welcome() local sm = manager(); if sm then sm:Play(CHIME, 0.3, 0.5, 2) end end

-- Fades the music (and any effect still sounding) out over `seconds`, then calls `done`.
function HallSound.Leave(seconds, done)
  local sm = manager()
  if not sm or sm:GetBGMSoundVol() == 0 then done(); return end
  Tweens.Float(sm:GetBGMSoundVol(), 0, seconds, function(v) sm:SetOthingMusic(v) end)
    :SetEase("Linear"):OnComplete(done)
end
