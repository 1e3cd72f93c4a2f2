#include "engine/render/GameWindow.h"

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/render/FrameRenderer.h"

namespace lumora::engine {

namespace {

// SDL's key codes are the engine's for text keys; the rest map here. 0: no engine key.
int EngineKey(SDL_Keycode k) {
    if (k >= 0 && k < 128) return k;  // ASCII: letters, digits, Escape, Return, Space, ...
    switch (k) {
        case SDLK_UP:
            return 273;
        case SDLK_DOWN:
            return 274;
        case SDLK_RIGHT:
            return 275;
        case SDLK_LEFT:
            return 276;
        case SDLK_INSERT:
            return 277;
        case SDLK_HOME:
            return 278;
        case SDLK_END:
            return 279;
        case SDLK_PAGEUP:
            return 280;
        case SDLK_PAGEDOWN:
            return 281;
        case SDLK_KP_ENTER:
            return static_cast<int>(KeyCode::KeypadEnter);
        case SDLK_AC_BACK:
            return static_cast<int>(KeyCode::Escape);  // Android's back key
        case SDLK_AC_HOME:
            return static_cast<int>(KeyCode::Home);
        case SDLK_RSHIFT:
            return 303;
        case SDLK_LSHIFT:
            return 304;
        case SDLK_RCTRL:
            return 305;
        case SDLK_LCTRL:
            return 306;
        case SDLK_RALT:
            return 307;
        case SDLK_LALT:
            return 308;
        default:
            break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) return 282 + (k - SDLK_F1);
    return 0;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, int width, int height,
                                             const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow(engine));
    w->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!w->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    auto device = RenderDevice::CreateForWindow(w->m_window, error);
    if (!device) return nullptr;
    engine.screen().SetResolution(device->width(), device->height(), false);
    engine.setRenderer(std::make_shared<FrameRenderer>(engine, std::move(device)));
    // No text field tells the window when it gains selection, so typing is on for the window's
    // life: SDL_TEXTINPUT/SDL_TEXTEDITING reach Input.inputString and compositionString.
    SDL_StartTextInput();
    // Events taken at the end of a frame apply at the start of the next.
    w->m_hook = engine.AddFrameHook(FramePhase::EndOfFrame, [p = w.get()] { p->PumpEvents(); });
    return w;
}

GameWindow::~GameWindow() {
    if (m_hook) m_engine.RemoveFrameHook(m_hook);
    // The renderer draws into this window: it goes with it.
    m_engine.setRenderer(nullptr);
    SDL_StopTextInput();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void GameWindow::Close() {
    // The player's own quit: the frame ends with OnApplicationQuit, then the loop stops. An
    // editor ignores Application.Quit, but a closed window ends it all the same.
    m_engine.application().Quit();
    m_engine.Quit();
}

void GameWindow::Handle(const SDL_Event& e) {
    Input& in = m_engine.input();
    const float h = static_cast<float>(m_engine.screen().height());
    switch (e.type) {
        case SDL_QUIT:
            Close();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
            in.InjectMousePosition({static_cast<float>(e.motion.x), h - e.motion.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            in.InjectMousePosition({static_cast<float>(e.button.x), h - e.button.y});
            if (b >= 0) in.InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            in.InjectMouseScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            float w = static_cast<float>(m_engine.screen().width());
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            in.InjectTouch(static_cast<int>(e.tfinger.fingerId), phase,
                           {e.tfinger.x * w, h - e.tfinger.y * h});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat is another down: no new edge, but Backspace and Return type again.
            if (int k = EngineKey(e.key.keysym.sym))
                in.InjectKey(static_cast<KeyCode>(k), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            if (m_composing) in.InjectComposition({});  // committed: the composition ends
            m_composing = false;
            in.InjectText(e.text.text);
            break;
        case SDL_TEXTEDITING:
            m_composing = e.edit.text[0] != 0;
            in.InjectComposition(e.edit.text);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != windowId()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_engine.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_engine.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_engine.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    m_engine.SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Close();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_engine.screen().SetResolution(e.window.data1, e.window.data2, false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace lumora::engine
