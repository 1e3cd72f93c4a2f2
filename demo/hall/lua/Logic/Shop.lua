-- The demo hall's shop: the shop button buys one item through the platform's payment, and the
-- host's answers come back to GamePayHandle.
Shop = Shop or {}
GamePayHandle = GamePayHandle or {}

Shop.goodsId = "diamond_60"

local function say(s) print("[hall] " .. s) end

function Shop.Attach(panel)
  local button = panel.transform:Find("ShopButton")
  if not button then return end
  local lb = panel:GetComponent("LuaBehaviour") or panel:AddComponent("LuaBehaviour")
  lb:AddClick(button.gameObject, Shop.OnShopClick)
  AndroidPaySDK.InitGooglePay()
end

function Shop.OnShopClick()
  say("shop: buying " .. Shop.goodsId)
  AndroidPaySDK.GooglePay(Shop.goodsId)
end

-- The host's answer to the payment sheet.
function GamePayHandle.AndroidPayRequestBackFun(result)
  local ok, r = pcall(function() return require("cjson").decode(result) end)
  if ok and type(r) == "table" and r.code == 0 then
    say("shop: paid " .. tostring(r.goodsId) .. ", order " .. tostring(r.orderId))
  else
    say("shop: purchase not completed: " .. tostring(ok and r.message or result))
    AndroidPaySDK.GooglePayEnd(Shop.goodsId)
  end
end

-- The purchase record to verify: handed back to the host to close the order.
function GamePayHandle.AndroidPayVerify(result)
  say("shop: verifying the purchase")
  AndroidPaySDK.handlePurchaseToOrderId(result)
  AndroidPaySDK.GooglePayEnd(Shop.goodsId)
  say("shop: purchase complete")
end
return Shop
