#include "core/ShellContext.h"

#include "core/AppConst.h"
#include "core/Util.h"
#include "diagnostics/DebugLog.h"

namespace lumora {

ShellContext::ShellContext(engine::PlatformProfile profile)
    : m_engine(std::make_unique<engine::Engine>(std::move(profile))), m_managers(*m_engine) {
    m_engine->setOwner(this);
    // The file log (a process-wide record) writes below this shell's data folder.
    DebugLog::SetSite(
        [e = m_engine.get()] {
            return DebugLogSite{e->application().persistentDataPath(), Util::GetRunPlatform(*e),
                                AppConst::DebugMode};
        },
        this);
}

ShellContext::~ShellContext() {
    DebugLog::ClearSite(this);
    // Managers are the engine's components: forgotten here, destroyed with their objects.
    m_managers.Clear();
    m_facade.reset();
    m_engine.reset();
}

ShellContext* ShellContext::Of(engine::Engine& e) {
    return dynamic_cast<ShellContext*>(e.owner());
}

AppFacade& ShellContext::CreateFacade() {
    m_facade.reset();
    m_facade = std::make_unique<AppFacade>(m_controller, m_managers);
    return *m_facade;
}

}  // namespace lumora
