#include "core/CoreLayer.h"

#include <mutex>

#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/StaticRecords.h"
#include "core/Util.h"
#include "diagnostics/DebugLog.h"
#include "diagnostics/DiagnosticsLayer.h"
#include "engine/EngineLayer.h"
#include "engine/log/Console.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterAppConstClasses();
void RegisterBaseClasses();
void RegisterExWWWClasses();
void RegisterUtilClasses();
}  // namespace lumora

namespace lumora {

void RegisterCoreLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::engine::RegisterEngineLayer();
        lumora::RegisterDiagnosticsLayer();
        RegisterAppConstClasses();
        RegisterBaseClasses();
        RegisterExWWWClasses();
        RegisterUtilClasses();
        // The layers below report through the shell once it is linked (the file log's folder
        // comes from the shell's context when it is made).
        Scrambler::SetWarningSink([](const std::string& line) { engine::Debug::LogError(line); });
        StaticRecords::AddReset(&AppConst::Reset);
        StaticRecords::AddReset(&Util::Reset);
        StaticRecords::AddReset(&DebugLog::Reset);
    });
}

}  // namespace lumora
