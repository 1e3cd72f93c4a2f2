-- The demo hall: lists the catalogue, opens the hall panel and hands the screen over from the
-- update panel.
local cjson = require("cjson.safe")

Game = Game or {}

local function say(text) print("[hall] " .. text) end

function Game.OnInitOK()
    local gm = LuaHelper.GetGameManager()
    local text = gm:GetGameConfigJsonString()
    local games = cjson.decode(text)
    local lines = {}
    if type(games) == "table" then
        -- Keyed by game name; shown in catalogue order.
        local list = {}
        for _, g in pairs(games) do list[#list + 1] = g end
        table.sort(list, function(a, b) return (tonumber(a.index) or 0) < (tonumber(b.index) or 0) end)
        say("catalogue: " .. #list .. " games")
        for i, g in ipairs(list) do
            local line = string.format("%d. %s (%s) level %s%s", i, tostring(g.name), tostring(g.abName),
                tostring(g.level), g.tips and g.tips ~= "" and (" - " .. g.tips) or "")
            lines[#lines + 1] = line
            say(line)
        end
    else
        say("catalogue: " .. tostring(text))
    end
    local panels = LuaHelper.GetPanelManager()
    panels:CreatePanel("Hall", function(panel)
        Game.panel = panel
        local list = panel.transform:Find("Games")
        if list then list.gameObject:GetComponent("Text").text = table.concat(lines, "\n") end
        say("opened " .. panel.name)
    end)
    panels:CloseUpdatePanel()
    say("update panel closed")
    Game.ready = true
    if Network and Network.OnHallReady then Network.OnHallReady() end
end
