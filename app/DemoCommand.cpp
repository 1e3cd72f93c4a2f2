// `lumora demo`: publishes the demo hall, serves it on loopback and runs the player against it,
// mirroring the update panel in the terminal.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/Command.h"
#include "app/PlatformFlags.h"
#include "bridges/EffectPoint.h"
#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/Main.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hotupdate/GameManager.h"
#include "hotupdate/UpdatePanel.h"
#include "resources/PanelManager.h"
#include "tools/ContentServer.h"
#include "tools/Publisher.h"

namespace {

namespace fs = std::filesystem;
using namespace lumora;

struct DemoArgs {
    std::string source;
    std::string work;
    double timeoutSeconds = 120;
};

fs::path ExeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path FindSource(const std::string& given) {
    if (!given.empty()) return fs::absolute(given);
    for (const fs::path& p : {fs::current_path() / "demo", ExeDir() / "../demo", ExeDir() / "../../demo"}) {
        std::error_code ec;
        if (fs::is_regular_file(p / "project.json", ec)) return fs::weakly_canonical(p);
    }
    throw std::runtime_error("demo: no demo/ source tree found (give --source DIR)");
}

// The update panel as text: the bar with its status line, the checking line, the tip box.
class PanelMirror {
public:
    void Show(UpdatePanel& p) {
        std::string line;
        if (IsAlive(p.BarPanel) && p.BarPanel->gameObject()->activeSelf()) {
            const int filled = static_cast<int>(p.BarPanel->value() * 20 + 0.5f);
            line = "[" + std::string(filled, '#') + std::string(20 - filled, '.') + "] ";
        }
        if (IsAlive(p.BarText) && p.BarText->gameObject()->activeSelf()) line += p.BarText->text();
        if (IsAlive(p.LoadText) && p.LoadText->gameObject()->activeSelf()) line += p.LoadText->text();
        if (!line.empty() && line != m_last) {
            std::cout << "  update | " << line << std::endl;
            m_last = line;
        }
        const bool tip = IsAlive(p.tipMessageBox) && p.tipMessageBox->activeSelf();
        const std::string tipText = tip && IsAlive(p.tipsText) ? p.tipsText->text() : "";
        if (tip && tipText != m_lastTip) std::cout << "  tips   | " << tipText << std::endl;
        m_lastTip = tip ? tipText : "";
    }

private:
    template <class T>
    static bool IsAlive(const std::shared_ptr<T>& p) { return engine::IsAlive(p); }
    std::string m_last, m_lastTip;
};

int RunDemo(const DemoArgs& args) {
    const fs::path source = FindSource(args.source);
    const fs::path work = args.work.empty() ? ExeDir() / "../demo-run" : fs::path(args.work);
    fs::create_directories(work);
    const fs::path out = fs::weakly_canonical(work) / "out";
    fs::create_directories(out / "server");

    std::mutex requestMutex;
    int contentRequests = 0;
    tools::ContentServer::Options so;
    so.log = [&](const std::string& line) {
        // "GET /path status bytes time": content files are everything but the configuration.
        std::lock_guard lock(requestMutex);
        // Lists (configuration, files.txt, MD5 lists) are compared on every start; only the
        // files they name count as downloads.
        const bool list = line.find("/WebConfig.xml ") != std::string::npos || line.find("/record.json") != std::string::npos ||
                          line.find("/ALLMD5/") != std::string::npos || line.find("/files.txt ") != std::string::npos;
        if (!list && line.find(" 200 ") != std::string::npos)
            ++contentRequests;
        if (std::getenv("LUMORA_DEMO_TRACE")) std::cerr << "  http   | " << line << std::endl;
    };
    tools::ContentServer server(out / "server", so);
    server.Start();
    std::string base = server.url();
    if (!base.ends_with("/")) base += "/";

    tools::Publisher::Options po;
    po.baseUrl = base;
    tools::Publisher::Publish(source, out, po);
    std::cout << "demo: published " << source.string() << " to " << out.string() << std::endl;
    std::cout << "demo: serving " << (out / "server").string() << " on " << base << std::endl;

    app::PlatformFlags flags;
    flags.data = (fs::weakly_canonical(work) / "data").string();
    flags.install = (out / "install").string();
    flags.language = "English";
    engine::PlatformProfile profile = flags.Profile();
    profile.realClock = true;
    profile.targetFrameRate = AppConst::GameFrameRate;
    std::cout << "demo: player data folder " << flags.data << std::endl;

    engine::Engine engine(std::move(profile));
    engine.application().SetQuitHandler([&engine](int) { engine.Quit(); });
    engine::Debug::console().SetPrintEnabled(false);
    auto sub = engine::Debug::console().Subscribe([](const std::string& c, const std::string&, engine::LogType type) {
        if (c.find("[hall]") != std::string::npos) std::cout << "  " << c.substr(c.find("[hall]")) << std::endl;
        else if (type == engine::LogType::Error || type == engine::LogType::Exception) std::cout << "  error  | " << c << std::endl;
    });
    PanelMirror mirror;
    UpdatePanel::SetObserver([&mirror](UpdatePanel& p, const std::string&) { mirror.Show(p); });
    EffectPoint::url = base + "record.json";

    auto entry = engine::GameObject::Create("Main", &engine);
    entry->AddComponent<EffectPoint>();
    entry->AddComponent<Util>();
    engine::GameObject::Create("GameManager", &engine);
    entry->AddComponent<Main>()->ProjectName = "Lumora";

    const auto started = std::chrono::steady_clock::now();
    bool reached = false, timedOut = false;
    int afterFrames = 0;
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        auto gm = Facade::GetManager<GameManager>(ManagerName::Game);
        if (!reached && gm && gm->initialize) reached = true;
        // A few frames after the hand-over: the closed update panel is gone, the hall is up.
        // The game server conversation of the hall runs here once it is connected.
        if (reached && ++afterFrames >= 5) engine.Quit();
        if (std::chrono::steady_clock::now() - started > std::chrono::duration<double>(args.timeoutSeconds)) {
            timedOut = true;
            engine.Quit();
        }
    });
    engine.Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    engine.prefs().Save();
    UpdatePanel::SetObserver(nullptr);
    engine::Debug::console().Unsubscribe(sub);

    auto panels = Facade::GetManager<PanelManager>(ManagerName::Panel);
    const bool updateClosed = panels && !panels->m_UpdatePanel;
    server.Stop();
    int downloaded;
    {
        std::lock_guard lock(requestMutex);
        downloaded = contentRequests;
    }
    if (!reached) {
        app::PrintError(timedOut ? "demo: Game.OnInitOK not reached in time" : "demo: the player stopped before Game.OnInitOK");
        return 1;
    }
    std::cout << "demo: Game.OnInitOK reached in " << static_cast<int>(seconds * 1000) << " ms; update panel "
              << (updateClosed ? "closed" : "still open") << "; " << downloaded << " content files downloaded"
              << std::endl;
    return updateClosed ? 0 : 1;
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand("demo", "Publish the demo hall, serve it on loopback and run the player against it");
    auto args = std::make_shared<DemoArgs>();
    cmd->add_option("--source", args->source, "Demo content source tree (default: the repository's demo/)");
    cmd->add_option("--work", args->work, "Work folder: published output and the player's data (default: build/demo-run)");
    cmd->add_option("--timeout", args->timeoutSeconds, "Seconds to wait for Game.OnInitOK")->capture_default_str();
    cmd->callback([args] {
        try {
            app::SetExitCode(RunDemo(*args));
        } catch (const std::exception& e) {
            app::PrintError(std::string("demo: ") + e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"demo", Setup};

}  // namespace
