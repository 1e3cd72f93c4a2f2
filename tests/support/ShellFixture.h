#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/ShellContext.h"
#include "core/StaticRecords.h"

namespace lumora::testing {

// A fresh shell for one test: the static records back at their initial values, then a new
// context (engine, controller, facade, managers) on the profile given; on the way out the
// context goes first (its components may still log), then the records are reset again.
class FreshShell {
public:
    explicit FreshShell(engine::PlatformProfile profile = {}) {
        StaticRecords::ResetAll();
        m_shell = std::make_unique<ShellContext>(std::move(profile));
    }
    ~FreshShell() {
        m_shell.reset();
        StaticRecords::ResetAll();
    }
    FreshShell(const FreshShell&) = delete;
    FreshShell& operator=(const FreshShell&) = delete;

    // Another context, on another profile, in place of this one; the static records stay.
    void Replace(engine::PlatformProfile profile) {
        m_shell.reset();
        m_shell = std::make_unique<ShellContext>(std::move(profile));
    }

    ShellContext& context() { return *m_shell; }
    engine::Engine& engine() { return m_shell->engine(); }
    // The engine as fixtures that used to own one hold it (engine->, *engine, engine.get()):
    // a handle that owns nothing; the shell keeps the engine.
    std::shared_ptr<engine::Engine> EngineHandle() {
        return std::shared_ptr<engine::Engine>(std::shared_ptr<engine::Engine>{}, &engine());
    }
    ManagerRegistry& managers() { return m_shell->managers(); }
    Controller& controller() { return m_shell->controller(); }

private:
    std::unique_ptr<ShellContext> m_shell;
};

// The fixture for tests that need nothing more than a fresh shell on the default profile.
class ShellTest : public ::testing::Test {
protected:
    FreshShell shell;
    engine::Engine& engine = shell.engine();
};

}  // namespace lumora::testing
