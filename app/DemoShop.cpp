/*
 * Plays the shop from an end-of-frame hook: it looks for the button frame by frame until it has
 * clicked it once, and ends the run after a quit was asked for. The quit handler merely sets a
 * flag, which the hook acts on.
 */
#include "app/DemoShop.h"

#include <iostream>

#include "engine/core/Engine.h"
#include "engine/host/HostSimulator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace lumora::app {

void PlayDemoShop(engine::Engine& engine, std::shared_ptr<engine::HostSimulator> host) {
    struct State {
        bool pressed = false;
        bool quitting = false;
        int exitCode = 0;
        int waited = 0;
    };
    auto state = std::make_shared<State>();
    engine.application().SetQuitHandler([state](int code) {
        state->quitting = true;
        state->exitCode = code;
    });
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&engine, host, state] {
        if (!state->pressed) {
            if (auto go = engine.FindGameObject("ShopButton")) {
                if (auto button = go->GetComponent<engine::Button>()) {
                    state->pressed = true;
                    std::cout << "[demo] pressing the hall's shop button" << std::endl;
                    button->onClick().Invoke();
                }
            }
        }
        constexpr int kMaxWaitFrames = 600;
        // pending() is tested first, so `waited` counts just the quitting frames with callbacks
        // left; the 601st of them quits anyway.
        if (state->quitting && (host->pending() == 0 || ++state->waited > kMaxWaitFrames))
            engine.Quit();
    });
}

}  // namespace lumora::app
