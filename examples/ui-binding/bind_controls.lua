-- Binds a button and a toggle of a template through LuaBehaviour, then drives them with injected
-- pointer input, the way a panel script receives its controls' events.
--   lumora lua examples/ui-binding/bind_controls.lua --install examples/ui-binding/install --data /tmp/ui-demo
local template = Resources.Load("LoadPrefabs/BindDemo")
assert(template, "template LoadPrefabs/BindDemo not found: pass --install examples/ui-binding/install")
local panel = Object.Instantiate(template)
GameObject("EventSystem"):AddComponent("EventSystem")

local ok = panel.transform:Find("Ok").gameObject
local music = panel.transform:Find("Music").gameObject
local lb = panel:AddComponent("LuaBehaviour")
lb:AddClick(ok, function(go) print("clicked " .. go.name) end)
lb:AddToggle(music, function(go, on) print("toggle " .. go.name .. " " .. tostring(on)) end)

local function click(go)
  local p = go.transform.position
  Input.InjectMousePosition(p.x, p.y)
  Input.InjectMouseButton(0, true)
  Yield()
  Input.InjectMouseButton(0, false)
  Yield()
end

StartCoroutine(function()
  Yield()  -- let the canvas fit the screen
  click(ok)
  click(music)  -- on: reported
  click(music)  -- off: a toggle binding reports only the change to on
  print("done")
  Application.Quit()
end)
