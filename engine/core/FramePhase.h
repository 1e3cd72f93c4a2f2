#pragma once

#include <cstdint>

namespace lumora::engine {

// Where a frame hook runs inside Engine::Step, in frame order:
//   Input -> (per fixed step: components' FixedUpdate, FixedUpdate hooks, fixed routines)
//   -> Start -> components' Update -> Update hooks -> routines -> Tween -> components'
//   LateUpdate -> LateUpdate hooks -> Layout -> Render -> GUI -> end-of-frame routines
//   -> EndOfFrame hooks -> deferred destroys.
enum class FramePhase : uint8_t {
    Input,        // after the engine's input step: pointer events
    FixedUpdate,  // once per fixed step, after components' FixedUpdate (physics, watchdogs, pumps)
    Update,       // after components' Update (script frame pump, network pump)
    Tween,        // after the frame's routines
    LateUpdate,   // after components' LateUpdate
    Layout,
    Render,
    GUI,
    EndOfFrame,  // after routines waiting for the end of the frame
    Count
};

using FrameHookId = int;

}  // namespace lumora::engine
