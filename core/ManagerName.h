#pragma once

namespace lumora {

// The names managers are registered under in the facade and look each other up by.
struct ManagerName {
    static constexpr const char* Lua = "LuaManager";
    static constexpr const char* Game = "GameManager";
    static constexpr const char* Sound = "SoundManager";
    static constexpr const char* Panel = "PanelManager";
    static constexpr const char* Scene = "SceneLoadManager";
    static constexpr const char* Network = "NetworkManager";
    static constexpr const char* Resource = "ResourceManager";
    static constexpr const char* TPManager = "TPAtlasManager";
    static constexpr const char* Fps = "Fps";
    static constexpr const char* Debug = "Debug";
    static constexpr const char* PayCallback = "PayCallback";
};

}  // namespace lumora
