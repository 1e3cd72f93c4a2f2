/*
 * Takes the player through the trip as a small state machine that an end-of-frame hook advances by
 * at most one step a frame. The first two steps are tried again on later frames until the objects
 * they need exist; the last two run on from there to the press of the back button.
 */
#include "app/DemoSubGame.h"

#include <iostream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "widgets/DataGrid.h"
#include "widgets/ItemRender.h"

namespace lumora::app {

namespace {

// Clicks the catalogue's item showing `label`; null while the grid has not made it.
engine::GameObject* ClickCatalogueItem(engine::Engine& engine, const std::string& label) {
    // A missing panel, content node or grid means "not yet": the null result makes the caller try
    // again next frame.
    auto hall = engine.FindGameObject("HallPanel");
    engine::Transform* content = hall ? hall->transform()->Find("Catalogue/Content") : nullptr;
    auto grid = content ? content->gameObject()->GetComponent<DataGrid>() : nullptr;
    if (!grid) return nullptr;
    for (const auto& render : grid->getItemRenders()) {
        // gameObj is a weak reference, so an item whose object has gone is skipped.
        auto go = render ? render->gameObj.lock() : nullptr;
        engine::Transform* t = go ? go->transform()->Find("Label") : nullptr;
        auto text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        if (text && text->text() == label) {
            std::cout << "[demo] clicking " << label << " in the hall's catalogue" << std::endl;
            grid->OnItemClick(go.get());
            return go.get();
        }
    }
    return nullptr;
}

}  // namespace

void PlayDemoSubGame(engine::Engine& engine, const std::filesystem::path& picture,
                     std::function<void(const std::filesystem::path&)> screenshot,
                     std::function<bool()> mayStart) {
    enum class Step { Hall, Game, Pictured, Back };
    struct State {
        Step step = Step::Hall;
        int frames = 0;
    };
    auto state = std::make_shared<State>();
    // The hook outlives this call, so it copies the path and both functions. The engine is held by
    // reference and must outlive the hook.
    engine.AddFrameHook(
        engine::FramePhase::EndOfFrame, [&engine, picture, screenshot, mayStart, state] {
            switch (state->step) {
                case Step::Hall:
                    if (mayStart && !mayStart()) break;
                    if (ClickCatalogueItem(engine, "Fish")) state->step = Step::Game;
                    break;
                case Step::Game:
                    // The game's scene stands and the loading panel has faded out.
                    if (engine.FindGameObject("BackButton") &&
                        !engine.FindGameObject("SceneLoadingPanel")) {
                        if (screenshot) screenshot(picture);
                        state->step = Step::Pictured;
                    }
                    break;
                // With the picture asked for at the end of frame N, `frames` is 1 in N+1 and 2 in
                // N+2, where the button is pressed.
                case Step::Pictured:
                    // Pressed once the picture's frame has been drawn.
                    if (++state->frames < 2) break;
                    if (auto go = engine.FindGameObject("BackButton")) {
                        if (auto button = go->GetComponent<engine::Button>()) {
                            std::cout << "[demo] pressing the Fish game's back button" << std::endl;
                            button->onClick().Invoke();
                        }
                    }
                    // Moves on even when no button was found, so the press is tried once.
                    state->step = Step::Back;
                    break;
                case Step::Back:
                    break;
            }
        });
}

}  // namespace lumora::app
