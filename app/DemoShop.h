#pragma once

#include <memory>

namespace lumora::engine {
class Engine;
class HostSimulator;
}  // namespace lumora::engine

namespace lumora::app {

// With a host scenario the headless demo plays the shop: it presses the hall's shop button once
// the button shows, and holds the player's quit until the host has delivered every callback it
// scheduled (at most a few seconds), so the purchase reaches the hall before the player leaves.
void PlayDemoShop(engine::Engine& engine, std::shared_ptr<engine::HostSimulator> host);

}  // namespace lumora::app
