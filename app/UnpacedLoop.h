#pragma once

namespace lumora::engine {
class Engine;
}

namespace lumora::app {

// Steps the engine on its manual clock at a fixed dt, without sleeping, until it quits or the
// process gets SIGINT/SIGTERM; returns the application's exit code. The preferences need no save
// at the end: each write is on disk when it returns.
// A frame that starts while web requests are out waits (at most a second) for one to finish, so
// an update over loopback takes the same number of frames however fast the machine is.
int RunUnpacedLoop(engine::Engine& engine, float dt);

}  // namespace lumora::app
