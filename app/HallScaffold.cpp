/*
 * Holds the text of a small starter hall and writes it into a folder. The constants are whole
 * files, Files() gives them their paths, and Write() works through that list, so a new file needs
 * its text and one entry there. The texts refer to one another by name (scripts to panels and
 * their children, the read-me to the paths), so renaming something in one of them means following
 * it through the others.
 */
#include "app/HallScaffold.h"

#include <fstream>
#include <stdexcept>

namespace lumora::app {

namespace fs = std::filesystem;

namespace {

// The demo and `lumora dev` recognise a source tree by this file in its root. The name in
// `configFile` is also the last part of the `configUrls`, so the two change together. The key has
// 16 characters, one of the three lengths the read-me allows (16, 24 or 32); a replacement has to
// keep to one of them.
const char* kProject = R"({
  "system": {
    "channel": "1001",
    "version": "v1.0.0",
    "build": "dev",
    "configUrls": ["http://127.0.0.1/WebConfig.xml", "http://127.0.0.1/WebConfig.xml",
                   "http://127.0.0.1/WebConfig.xml", "http://127.0.0.1/WebConfig.xml",
                   "http://127.0.0.1/WebConfig.xml", "http://127.0.0.1/WebConfig.xml"]
  },
  "configFile": "WebConfig.xml",
  "config": {
    "key": "ChangeThisKey016",
    "latestVersion": "v1.0.0",
    "notice": "My hall",
    "downloadUrl": "http://127.0.0.1/install/hall.apk",
    "webUrls": ["http://127.0.0.1/AssetBundleInfo/", "http://127.0.0.1/AssetBundleInfo/",
                "http://127.0.0.1/AssetBundleInfo/"],
    "luaAsset": "http://127.0.0.1/main.vxb",
    "updateMode": true
  }
}
)";

// Three names here are tied to other files: "Main" to the folder hall/bundles/Main and its
// MainPanel, and "Start" to a child in kMainPanel. The click is attached inside CreatePanel's
// callback because the panel is first at hand there. CloseUpdatePanel is called outside it, so it
// does not depend on the callback having run.
const char* kGame =
    R"lua(-- The hall's entry script. The shell runs Logic/Game, then Logic/Network, once the content is
-- up to date, and then calls Game.OnInitOK() with no arguments.
Game = Game or {}

local function say(s) print("[hall] " .. s) end

function Game.OnInitOK()
  say("Game.OnInitOK: the content is up to date")
  local panels = LuaHelper.GetPanelManager()
  -- "Main" opens the asset MainPanel of the bundle main.vxb (hall/bundles/Main/) on layer 2.
  panels:CreatePanel("Main", function(panel)
    say("panel " .. panel.name .. " is up")
    local behaviour = panel:GetComponent("LuaBehaviour")
    local start = panel.transform:Find("Start").gameObject
    behaviour:AddClick(start, function(go)
      say("clicked " .. go.name)
    end)
  end)
  panels:CloseUpdatePanel()
end
)lua";

// The `lua` delimiter is needed: the "connection lost" line contains a closing bracket followed by
// a quote, which would end a plain raw string. Start() does nothing, so no connection is made
// until the hall's own code calls Connect(), and that returns at once while the address is empty
// or the port is 0. OnSocket tests the four connection events first and takes whatever is left for
// a message, so a message id must not equal one of those codes.
const char* kNetwork =
    R"lua(-- The hall's connection to its game server. The shell calls Network.Start() when its network
-- manager starts (right before Game.OnInitOK) and Network.OnSocket(code, buffer) for every
-- connection event and every message, one per frame.
Network = Network or {}

local function say(s) print("[hall] " .. s) end

function Network.Start() end
function Network.Unload() end

-- Call from your own code once the hall knows its server (lumora run --set
-- AppConst.SocketAddress=127.0.0.1 --set AppConst.SocketPort=9000 for a local one).
function Network.Connect()
  local host, port = AppConst.SocketAddress, AppConst.SocketPort
  if host == "" or port == 0 then return end
  LuaHelper.GetNetManager():SendConnectIP(host, port)
end

function Network.OnSocket(code, buffer)
  if code == Protocal.Connect then
    say("connected")
  elseif code == Protocal.Exception or code == Protocal.Disconnect or code == Protocal.ConnectOutTime then
    say("connection lost (" .. code .. ")")
  else
    -- A message: code is the id (the body's first four bytes); read its fields from buffer.
    say("message " .. code)
  end
end
)lua";

// The root and the label fill their parents: anchors from 0,0 to 1,1 with a sizeDelta of 0. Title
// and Start have sizes of their own instead. kGame finds the button by the name Start and attaches
// the click to it, so renaming it here breaks that lookup. The button's targetGraphic "." is the
// Image on the same object.
const char* kMainPanel = R"({
  "name": "MainPanel", "ui": true,
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": [0.1, 0.12, 0.2, 1]}}
  ],
  "children": [
    {"name": "Title", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 80], "anchoredPosition": [0, 200]}},
      {"type": "Text", "fields": {"text": "My Hall", "fontSize": 40, "alignment": "TextAnchor.MiddleCenter"}}]},
    {"name": "Start", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [240, 80], "anchoredPosition": [0, 0]}},
      {"type": "Image", "fields": {"color": [0.9, 0.6, 0.1, 1]}},
      {"type": "Button", "fields": {"targetGraphic": {"ref": ".", "component": "Image"}}}],
     "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "Start", "fontSize": 28, "alignment": "TextAnchor.MiddleCenter"}}]}]}
  ]
}
)";

// The four layers are anchored over the whole canvas. According to the comment in kGame, "Main"
// opens on layer 2, so that script counts on Layer2 being here.
const char* kGlobalUi = R"({
  "name": "Global_UI",
  "children": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "layer": 5, "ui": true,
     "components": [
       {"type": "Canvas", "fields": {"sortingOrder": 0}},
       {"type": "CanvasScaler", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}
     ],
     "children": [
       {"name": "Layer1", "layer": 5, "ui": true,
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}]},
       {"name": "Layer2", "layer": 5, "ui": true,
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}]},
       {"name": "Layer3", "layer": 5, "ui": true,
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}]},
       {"name": "Layer4", "layer": 5, "ui": true,
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}]}
     ]}
  ]
}
)";

// The refs are paths below the panel: "UpdateMessageBox/TipsText" is the child TipsText of
// UpdateMessageBox, so moving or renaming a child means changing its ref as well. BarText and
// LoadText share one rectangle (0.1 to 0.9 across, 0.15 to 0.2 up), just above the bar, which ends
// at 0.14; LoadText starts inactive, so the two do not overlap at first. The message box starts
// inactive too.
const char* kUpdatePanel = R"({
  "name": "UpdatePanel", "layer": 5,
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
    {"type": "Image", "fields": {"color": [0.05, 0.05, 0.12, 1]}},
    {"type": "UpdatePanel", "fields": {
      "tipMessageBox": {"ref": "UpdateMessageBox"},
      "tipsText": {"ref": "UpdateMessageBox/TipsText", "component": "Text"},
      "TipsButton": {"ref": "UpdateMessageBox/TipsButton", "component": "Button"},
      "BarPanel": {"ref": "Bar", "component": "Slider"},
      "BarText": {"ref": "BarText", "component": "Text"},
      "LoadText": {"ref": "LoadText", "component": "Text"}}}
  ],
  "children": [
    {"name": "Bar", "layer": 5,
     "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0.1, 0.1], "anchorMax": [0.9, 0.14]}},
       {"type": "Slider", "fields": {"fillRect": {"ref": "Fill", "component": "RectTransform"}}}
     ],
     "children": [
       {"name": "Fill", "layer": 5,
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1]}},
                       {"type": "Image", "fields": {"color": [0.2, 0.8, 0.3, 1]}}]}
     ]},
    {"name": "BarText", "layer": 5,
     "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.1, 0.15], "anchorMax": [0.9, 0.2]}},
                    {"type": "Text", "fields": {"text": "", "fontSize": 22}}]},
    {"name": "LoadText", "layer": 5, "active": false,
     "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.1, 0.15], "anchorMax": [0.9, 0.2]}},
                    {"type": "Text", "fields": {"text": "", "fontSize": 22}}]},
    {"name": "UpdateMessageBox", "layer": 5, "active": false,
     "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.25, 0.3], "anchorMax": [0.75, 0.7]}},
                    {"type": "Image", "fields": {"color": [0, 0, 0, 0.8]}}],
     "children": [
       {"name": "TipsText", "layer": 5,
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.05, 0.3], "anchorMax": [0.95, 0.95]}},
                       {"type": "Text", "fields": {"text": "", "fontSize": 24}}]},
       {"name": "TipsButton", "layer": 5,
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.35, 0.05], "anchorMax": [0.65, 0.25]}},
                       {"type": "Image", "fields": {"color": [0.9, 0.6, 0.1, 1]}},
                       {"type": "Button", "fields": {"targetGraphic": {"ref": ".", "component": "Image"}}}]}
     ]}
  ]
}
)";

// The object is called GameLogPanel, like its file in Files(), although the constant says Logo;
// the file and object names are the ones to keep in step.
const char* kLogoPanel = R"({
  "name": "GameLogPanel", "ui": true,
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": [0, 0, 0, 1]}}
  ],
  "children": [
    {"name": "Logo", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}},
      {"type": "Text", "fields": {"text": "MY HALL", "fontSize": 64, "alignment": "TextAnchor.MiddleCenter"}}]}
  ]
}
)";

// Repeats facts kept elsewhere: the paths in Files(), the default work folder of `lumora dev`
// (.lumora, which the `lumora run` line relies on) and the exit codes of `lumora run`. A change to
// one of them has to be made here as well.
const char* kReadme = R"(# A Lumora hall

Made by `lumora new`. The layout (docs/content.md in the shell's repository tells it whole):

    project.json                      channel, version, configuration key and URLs
    templates/                        built-in templates: the UI root Global_UI (four layers),
                                      UpdatePanel (shown during the update), GameLogPanel
    hall/lua/Logic/Game.lua           entry script: Game.OnInitOK() is where the hall starts
    hall/lua/Logic/Network.lua        entry script: Network.OnSocket(code, buffer)
    hall/bundles/Main/MainPanel.prefab.json
                                      the panel CreatePanel("Main", ...) opens

The edit-run loop, in two terminals:

    lumora dev .                      publishes to .lumora/, serves it, republishes on change
    lumora run --install .lumora/published/install --data .lumora/data --unpaced --frames 600

Edit a script and run again: the player downloads just the file that changed. `lumora run`
exits 0 once Game.OnInitOK was reached, 3 when an entry script failed to load and 4 when
Game.OnInitOK was not reached within --frames.

By hand, without `dev`:

    lumora serve OUT/server --port 8080
    lumora publish . OUT --base-url http://127.0.0.1:8080/
    lumora run --install OUT/install --data DATA

Before shipping, change the configuration key in project.json (16, 24 or 32 characters).
The guide to writing a hall is docs/hall.md in the shell's repository.
)";

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The paths are relative to the new hall's folder, and the order here is the order of writing.
const std::vector<HallScaffold::File>& HallScaffold::Files() {
    static const std::vector<File> files = {
        {"README.md", kReadme},
        {"project.json", kProject},
        {"templates/Global_UI.prefab.json", kGlobalUi},
        {"templates/UpdatePanel.prefab.json", kUpdatePanel},
        {"templates/GameLogPanel.prefab.json", kLogoPanel},
        {"hall/lua/Logic/Game.lua", kGame},
        {"hall/lua/Logic/Network.lua", kNetwork},
        {"hall/bundles/Main/MainPanel.prefab.json", kMainPanel},
        {"hall/files/data/version.txt", "1\n"},
    };
    return files;
}

// Stops at the first file that fails and leaves the earlier ones in place, so a second try in the
// same folder is refused until it has been emptied.
void HallScaffold::Write(const fs::path& dir) {
    std::error_code ec;
    // A missing path or an empty folder is accepted. The folder test comes first because is_empty
    // is also true for a file of zero bytes, which must be refused.
    if (fs::exists(dir, ec) && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec)))
        throw std::runtime_error(dir.string() + " exists and is not an empty folder");
    for (const auto& f : Files()) {
        const fs::path p = dir / f.path;
        // Makes the target folder as well: README.md, the first entry, creates `dir` itself, and
        // hall/lua/Logic/Game.lua adds three levels below it.
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << f.text;
        // One test covers opening, writing and flushing, since a stream that failed earlier stays
        // failed. Without the flush, an error on the last buffered bytes, such as a full disk,
        // would show up in the destructor, which reports nothing.
        if (!out.flush()) throw std::runtime_error("cannot write " + p.string());
    }
}

}  // namespace lumora::app
