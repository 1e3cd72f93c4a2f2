/*
 * Counts frames in Update and turns the count into a rate once per interval; Start opens the first
 * interval and loads the version text, keeping the default when there is none to read.
 */
#include "widgets/ShowFPS.h"

#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileReader.h"

namespace lumora {

void ShowFPS::Start() {
    f_LastInterval = static_cast<float>(engine().time().realtimeSinceStartup());
    i_Frames = 0;
    std::string path = Util::FilePath(engine(), "packVer.txt", "*.txt");
    if (path.empty()) return;
    std::string text, error;
    if (engine::FileReader::Read(path, text, error) == engine::FileReader::Status::Ok)
        f_Ver = text;
    else if (!error.empty())
        engine().console().LogWarning("ShowFPS: " + path + ": " + error);
}

void ShowFPS::Update() {
    ++i_Frames;
    float now = static_cast<float>(engine().time().realtimeSinceStartup());
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time really elapsed, not the nominal interval: 30 frames in 0.6 s give
        // 50.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

}  // namespace lumora
