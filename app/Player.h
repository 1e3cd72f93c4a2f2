#pragma once

#include <string>

namespace lumora::engine {
class Engine;
}

namespace lumora::app {

// The player's first scene: the entry object (Main with its project name, the funnel reporter and
// the utility component) and the manager host object "GameManager".
void BuildFirstScene(engine::Engine& engine, const std::string& projectName);

// Runs the engine on its real clock until it quits (Application.Quit, the window closed) or the
// process gets SIGINT/SIGTERM and tells the components (OnApplicationQuit). Every preference
// write is already durable. Returns the application's exit code.
int RunPlayerLoop(engine::Engine& engine);

}  // namespace lumora::app
