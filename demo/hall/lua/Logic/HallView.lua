-- The hall's catalogue, ranking and banners: the widgets make and recycle the item objects,
-- this script fills each one in the widgets' callbacks.
HallView = HallView or {}

local CATALOGUE_SIZE = 300  -- the configured games, then generated tables

local function label(go, text)
  go.transform:Find("Label"):GetComponent("Text").text = text
end

function HallView.Entries(games)
  local list = {}
  for name in pairs(games or {}) do list[#list + 1] = name end
  table.sort(list)
  for i = #list + 1, CATALOGUE_SIZE do list[i] = string.format("Table %03d", i) end
  return list
end

function HallView.Bind(panel, games)
  local t = panel.transform
  HallView.entries = HallView.Entries(games)
  local grid = t:Find("Catalogue/Content"):GetComponent("DataGrid")
  HallView.grid = grid
  grid:AddOnItemSelectedFunc(function(d)
    HallView.picked = HallView.entries[d + 1]
    print("[hall] picked " .. HallView.picked)
    if SubGame then SubGame.Open(HallView.picked) end
  end)
  grid.MaxLength = #HallView.entries

  local ranking = t:Find("Ranking"):GetComponent("CircularScrollView.UICircularScrollView")
  HallView.ranking = ranking
  ranking:Init(function(cell, index)
    label(cell, string.format("#%d   player%03d   %d", index, index, 100000 - index * 137))
  end)
  ranking:ShowList(50)

  local banners = t:Find("Banners")
  HallView.banners = banners:GetComponent("NewCarouselImage")
  for i = 0, banners.childCount - 1 do label(banners:GetChild(i).gameObject, "Banner " .. (i + 1)) end
  HallView.banners.mOnIndexChange = function(i) HallView.banner = i end

  print(string.format("[hall] catalogue of %d entries, ranking of 50, %d banners",
                      #HallView.entries, banners.childCount))
  -- The grid makes its item objects when it starts, on the next frame.
  pcall(StartCoroutine, function() Yield(); HallView.Fill() end)
end

-- Fills the items the grid has made and follows their re-binding from then on.
function HallView.Fill()
  local entries = HallView.entries
  for _, r in ipairs(HallView.grid:getItemRenders()) do
    local go = r.gameObj
    label(go, entries[r.m_renderData + 1])
    r:AddItemSetDataFunc(function(d) label(go, entries[d + 1]) end)
  end
end

return HallView
