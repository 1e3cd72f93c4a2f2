/*
 * Drives the start-up screen from dispatcher messages. Awake registers the view and Start wires
 * the tip button and loads optional texts; from then on OnMessage does the work: it first picks
 * which parts are visible, then updates counters, bar and texts, and last calls the process-wide
 * observer. A count message must come before the progress messages it measures, because without a
 * positive total they change visibility alone. The tip button either retries through the game
 * manager or fetches a new package, depending on flags in AppConst.
 */
#include "hotupdate/UpdatePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "bridges/DownProject.h"
#include "core/AppConst.h"
#include "core/Controller.h"
#include "core/Facade.h"
#include "core/IMessage.h"
#include "core/ManagerName.h"
#include "core/NotiConst.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "hotupdate/GameManager.h"

namespace lumora {

using engine::Debug;

namespace {

// Function-local so that it is constructed on first use, whatever the order of static
// initialization. One slot serves all panels of the process, and an empty function turns the
// observer off.
UpdatePanel::Observer& ObserverSlot() {
    static UpdatePanel::Observer o;
    return o;
}

void SetText(const std::shared_ptr<engine::Text>& t, std::string s) {
    if (engine::IsAlive(t)) t->setText(std::move(s));
}

void Show(const std::shared_ptr<engine::Component>& c, bool on) {
    if (engine::IsAlive(c) && c->gameObject()) c->gameObject()->SetActive(on);
}

// Megabytes rounded to three decimals, printed without trailing zeros (0.5, 1, 1.25).
std::string Megabytes(double bytes) {
    // Stripping zeros stops at the decimal point, so whole numbers keep their own zeros: 10485760
    // bytes print as "10.000", become "10." and end as "10", while 1310720 bytes give "1.25".
    double mb = std::round(bytes / 1024.0 / 1024.0 * 1000.0) / 1000.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", mb);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

int BodyInt(const engine::Value& v) {
    if (v.isNumeric()) return static_cast<int>(v.AsInteger());
    return Util::Int(v);
}

// Numbers go through AsInteger, so a numeric body prints without a fraction; nil becomes an empty
// text.
std::string BodyText(const engine::Value& v) {
    if (v.isNil()) return "";
    if (v.isNumeric()) return std::to_string(v.AsInteger());
    return v.AsText();
}

}  // namespace

const std::array<const char*, 8> UpdatePanel::loadTextlist = {
    "正在載入遊戲！",   "正在載入遊戲.",     "正在載入遊戲..",     "正在載入遊戲...",
    "正在載入遊戲....", "正在載入遊戲.....", "正在載入遊戲......", "正在載入遊戲.......",
};

// Register and Unregister both use this list, so a new message has to be added here to be
// delivered and later removed. Names without a branch in OnMessage, such as UPDATE_EXTRACT, still
// hide the three display parts and reach the observer.
const std::vector<std::string>& UpdatePanel::MessageNames() {
    static const std::vector<std::string> names = {
        NotiConst::UPDATE_MESSAGE,           NotiConst::UPDATE_EXTRACT,
        NotiConst::UPDATE_DOWNLOAD,          NotiConst::UPDATE_PROGRESS,
        NotiConst::UPDATE_MESSAGE_Count,     NotiConst::UPDATE_MESSAGE_FileSize,
        NotiConst::UPDATE_SUCCEEDED,         NotiConst::UPDATE_TIPS,
        NotiConst::NEWVERSION_TIPS,          NotiConst::SHOWTIPWORDS,
        NotiConst::UPDATE_MESSAGE_FileCount,
    };
    return names;
}

void UpdatePanel::SetObserver(Observer o) {
    ObserverSlot() = std::move(o);
}

void UpdatePanel::Register() {
    auto self = selfView();
    if (!self) return;
    auto* controller = Controller::Of(engine());
    if (!controller) return;
    // Removing first lets Register run again without adding to an earlier registration of the same
    // names.
    controller->RemoveViewCommand(self, MessageNames());
    controller->RegisterViewCommand(self, MessageNames());
    m_registered = true;
}

void UpdatePanel::Unregister() {
    if (!m_registered) return;
    // Cleared before the removal, so a second call returns at once.
    m_registered = false;
    auto self = selfView();
    auto* controller = Controller::Of(engine());
    if (self && controller) controller->RemoveViewCommand(self, MessageNames());
}

void UpdatePanel::Awake() {
    tipMessageBoxActivite(false, "");
    // Holds the last index, not the size: 7 for the eight built-in texts. ReadLoadText may replace
    // it later.
    loadTextLen = static_cast<int>(loadTextlist.size()) - 1;
    Register();
    if (auto* go = gameObject()) go->SetActive(true);
}

void UpdatePanel::Start() {
    const std::string data = Util::DataPath(engine());
    std::error_code ec;
    // The error_code overload reports a failed check as false instead of throwing, so a missing
    // file just leaves the built-in texts in use.
    if (std::filesystem::is_regular_file(data + "loadtext.txt", ec))
        StartCoroutine(ReadLoadText("file://" + data + "loadtext.txt"));
    if (engine::IsAlive(BarPanel)) BarPanel->setValue(0);
    if (engine::IsAlive(TipsButton)) {
        // The button keeps this listener, so it holds only a weak pointer: a strong one would keep
        // the panel alive, and a click after its end does nothing.
        std::weak_ptr<engine::Object> weak = weak_from_this();
        TipsButton->onClick().AddListener([weak] {
            if (auto self = std::dynamic_pointer_cast<UpdatePanel>(weak.lock()))
                self->TipsButtonFun();
        });
    }
    SetText(BarText,
            Util::CurSystemLanguage(engine()) == 1 ? "正在连接服务器" : "Connecting to server");
}

// The url is taken by value because the coroutine goes on after the caller's temporary string is
// gone.
engine::Routine UpdatePanel::ReadLoadText(std::string url) {
    auto req = engine().web().Get(std::move(url));
    co_await req;
    if (!req->succeeded()) co_return;
    std::vector<std::string> lines;
    std::string text(req->text());
    size_t start = 0;
    // Splits at each newline and also keeps what follows the last one: "a\nb" gives two lines, and
    // a text without a newline gives one.
    for (;;) {
        size_t nl = text.find('\n', start);
        lines.push_back(
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    loadTextArray = std::move(lines);
    // With a single line the old bound stays, so getRandomLoadText picks that line for index 0 and
    // a built-in text for the others.
    if (loadTextArray.size() > 1) loadTextLen = static_cast<int>(loadTextArray.size()) - 1;
}

void UpdatePanel::OnDestroy() {
    Unregister();
    LuaBehaviour::OnDestroy();
}

void UpdatePanel::tipMessageBoxActivite(bool show, const std::string& text) {
    if (engine::IsAlive(tipMessageBox)) tipMessageBox->SetActive(show);
    // An empty text keeps the message already shown, and hiding ignores the text.
    if (show && !text.empty()) SetText(tipsText, text);
}

// Runs for every message, so one that is not named here, a count message for example, hides all
// three parts until the next progress message.
void UpdatePanel::SetVisibility(const std::string& name) {
    const bool bar = name == NotiConst::UPDATE_MESSAGE ||
                     name == NotiConst::UPDATE_MESSAGE_FileSize || name == NotiConst::SHOWTIPWORDS;
    const bool status =
        name == NotiConst::UPDATE_MESSAGE || name == NotiConst::UPDATE_MESSAGE_FileSize;
    Show(BarPanel, bar);
    Show(BarText, status);
    Show(LoadText, name == NotiConst::SHOWTIPWORDS);
}

void UpdatePanel::OnMessage(IMessage& message) {
    const std::string& name = message.Name();
    const engine::Value& body = message.Body();
    SetVisibility(name);
    if (name == NotiConst::UPDATE_MESSAGE_Count) {
        m_TotalCount = BodyInt(body);
        m_CurCount = 1;
    } else if (name == NotiConst::SHOWTIPWORDS) {
        if (m_TotalCount > 0) {
            ++m_CurCount;
            SetText(LoadText, BodyText(body) + std::to_string(m_CurCount) + "/" +
                                  std::to_string(m_TotalCount));
            if (engine::IsAlive(BarPanel))
                BarPanel->setValue(std::min(
                    1.0f, static_cast<float>(m_CurCount) / static_cast<float>(m_TotalCount)));
        }
    } else if (name == NotiConst::UPDATE_MESSAGE) {
        if (m_TotalCount > 0) {
            ++m_CurCount;
            // The count starts at 1 and is raised before use, so the clamp keeps the last step at
            // full: with a total of 3, the first message gives 2/3 and "[66%]", the third 4/3, cut
            // to 1.
            double p =
                std::min(1.0, static_cast<double>(m_CurCount) / static_cast<double>(m_TotalCount));
            if (engine::IsAlive(BarPanel)) BarPanel->setValue(static_cast<float>(p));
            char pct[32];
            std::snprintf(pct, sizeof pct, "[%02d%%]", static_cast<int>(p * 100));
            SetText(BarText, BodyText(body) + pct);
        }
    } else if (name == NotiConst::UPDATE_MESSAGE_FileSize) {
        if (m_TotalCount > 0) {
            ++m_CurFileCount;
            // In this phase the total is in bytes and the body is the amount so far, not an
            // increment: 1572864 of 3145728 sets the bar to 0.5 and prints "1.5MB/3MB". The file
            // number rises by one with each such message.
            const double bytes = static_cast<double>(BodyInt(body));
            if (engine::IsAlive(BarPanel))
                BarPanel->setValue(
                    static_cast<float>(std::min(1.0, bytes / static_cast<double>(m_TotalCount))));
            SetText(BarText, Megabytes(bytes) + "MB/" + Megabytes(m_TotalCount) + "MB [" +
                                 std::to_string(m_CurFileCount) + "/" +
                                 std::to_string(m_fileCount) + "]");
        }
    } else if (name == NotiConst::UPDATE_MESSAGE_FileCount) {
        m_fileCount = BodyInt(body);
        m_CurFileCount = 0;
        Debug::Log("UPDATE_MESSAGE_FileCount " + std::to_string(m_fileCount));
    } else if (name == NotiConst::UPDATE_TIPS) {
        tipMessageBoxActivite(true, BodyText(body));
    } else if (name == NotiConst::NEWVERSION_TIPS) {
        // Switches the tip button from retrying to fetching the package, unless isDownLoadSource
        // is set.
        AppConst::isNeedToDown = true;
        tipMessageBoxActivite(true, BodyText(body));
    }
    // Last, so that the observer sees the parts and counters as this message left them.
    if (auto& o = ObserverSlot()) o(*this, name);
}

void UpdatePanel::TipsButtonFun() {
    if (AppConst::isDownLoadSource || !AppConst::isNeedToDown) {
        m_CurCount = 0;
        tipMessageBoxActivite(false, "");
        if (auto gm = Facade::GetManager<GameManager>(enginePtr(), ManagerName::Game))
            gm->ClickTipBtnReloadSource();
        return;
    }
    const std::string& url = AppConst::DownloadUrl;
    const size_t slash = url.rfind('/');
    // Without a slash the whole url counts as the file name.
    const std::string file = slash == std::string::npos ? url : url.substr(slash + 1);
    if (file.find(".apk") == std::string::npos) {
        engine().application().OpenURL(url);
        Util::ExitApp(engine());
        return;
    }
    // Cut at the first dot, not the last: "game.1.2.apk" gives "game".
    const std::string packageName = file.substr(0, file.find('.'));
    if (auto* go = gameObject()) {
        // Reuses the component of an earlier click instead of adding a second one.
        auto down = go->GetComponent<DownProject>();
        if (!down) down = go->AddComponent<DownProject>();
        if (down) down->Begin(url, packageName, true);
    }
}

std::string UpdatePanel::getRandomLoadText() const {
    const int index = Util::RandomInt(0, loadTextLen);
    // The bound and the array can disagree, so the index is checked against the loaded lines and
    // otherwise clamped into the built-in list.
    if (!loadTextArray.empty() && index >= 0 && index < static_cast<int>(loadTextArray.size()))
        return loadTextArray[index];
    return loadTextlist[static_cast<size_t>(
        std::clamp(index, 0, static_cast<int>(loadTextlist.size()) - 1))];
}

engine::Routine UpdatePanel::LoadingEffect() {
    static const std::array<const char*, 6> frames = {"努力加載中·",     "努力加載中··",
                                                      "努力加載中···",   "努力加載中····",
                                                      "努力加載中·····", "努力加載中······"};
    // Never ends by itself; one round of the six frames takes about 1.8 seconds.
    for (size_t i = 0;; i = (i + 1) % frames.size()) {
        SetText(LoadText, frames[i]);
        co_await engine::WaitForSeconds{0.3f};
    }
}

}  // namespace lumora
