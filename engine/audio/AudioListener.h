#pragma once

#include "engine/scene/Behaviour.h"

namespace lumora::engine {

// Where the scene is heard from. Sound here is not positional, so the component marks the
// hearing camera only; the listener's volume and pause belong to the engine's AudioSystem
// (AudioListener.volume / AudioListener.pause for scripts).
class AudioListener : public Behaviour {
public:
    const char* TypeName() const override { return "AudioListener"; }
};

}  // namespace lumora::engine
