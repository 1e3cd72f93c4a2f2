-- A tiny fishing scene: fish swim across on their animators' path, the net (a trigger) catches
-- those whose path crosses it, and each catch reaches Lua through the net's CollisionHelper. Half
-- way along, each fish's clip calls FishScene.OnHalfway through AnimationCallLua.EventObj.
FishScene = FishScene or {}

local function say(s) print("[fish] " .. s) end

-- root: the instantiated FishScene template.
function FishScene.Open(root)
  -- Catches add up over the hall's visits.
  FishScene.caught, FishScene.halfway = FishScene.caught or {}, FishScene.halfway or 0
  local net = root.transform:Find("Net").gameObject
  local helper = net:AddComponent("CollisionHelper")
  helper:AddCollEnterFunc(function(fish)
    FishScene.caught[#FishScene.caught + 1] = fish.name
    say("caught " .. fish.name)
  end)
  say("the net is out")
end

function FishScene.OnHalfway(fish)
  FishScene.halfway = FishScene.halfway + 1
  say(fish.name .. " is half-way across")
end

-- The fish caught so far, each named once, sorted: "Fish1,Fish3".
function FishScene.Catches()
  local names, seen = {}, {}
  for _, n in ipairs(FishScene.caught or {}) do
    if not seen[n] then seen[n] = true; names[#names + 1] = n end
  end
  table.sort(names)
  return table.concat(names, ",")
end
