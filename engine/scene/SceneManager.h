#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/AsyncOperation.h"

namespace lumora::engine {

class Engine;
class GameObject;
class Scene;
struct SceneSettings;

// A scene load in progress: progress rises over several frames (reading, building, activating)
// and reaches 1, with isDone, once the new scene is the active one. With allowSceneActivation
// false the built scene waits at 0.9 until it is set true. Scripts know it as AsyncOperation.
class SceneLoadOperation : public Object, public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : m_sceneName(std::move(sceneName)) {}
    const char* TypeName() const override { return "AsyncOperation"; }
    bool isDone() const override { return m_done; }
    float progress() const override { return m_progress; }
    bool allowSceneActivation = true;
    // Done without a new scene: its data did not build (logged); progress stays below 1.
    bool failed() const { return m_failed; }
    const std::string& sceneName() const { return m_sceneName; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    float m_progress = 0.f;
    bool m_done = false;
    bool m_failed = false;
};

// Loads scenes by name, replacing the active scene and keeping the persistent
// (DontDestroyOnLoad) one. A name is looked up, in order, as a Scene asset of an open bundle,
// a built-in scene added here, and a file Scenes/<name>.scene.json below the resource folder.
// Scene JSON: {"name": "Hall", "roots": [<template node>, ...]} (docs/templates.md).
class SceneManager {
public:
    using Populate = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Built-in scenes: made by code (the first scene of the player) or from scene JSON.
    void AddBuiltInScene(const std::string& name, Populate populate);
    void AddBuiltInScene(const std::string& name, std::string json);
    bool HasScene(const std::string& name) const;

    // Null, with an error logged, for a name no source knows; nothing is loaded then.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // The same at once; false for an unknown name or a scene that does not build.
    bool LoadScene(const std::string& name);

    Scene& GetActiveScene() const;
    int sceneCount() const;
    // Called after each load, with the new active scene.
    void AddSceneLoadedListener(LoadedListener fn) { m_loaded.push_back(std::move(fn)); }

private:
    struct Source;
    bool FindSource(const std::string& name, Source& out) const;
    // Builds the scene's roots outside every scene; false (logged) if the data is bad. Bad
    // settings are logged and left at the defaults: the scene still loads.
    bool Build(const Source& src, std::vector<std::shared_ptr<GameObject>>& roots,
               SceneSettings& settings) const;
    // Replaces the active scene with a new one holding `roots` (or made by `populate`).
    void Activate(const std::string& name, std::vector<std::shared_ptr<GameObject>>& roots,
                  const Populate& populate, const SceneSettings& settings);

    Engine& m_engine;
    std::map<std::string, Populate> m_builtInCode;
    std::map<std::string, std::string> m_builtInJson;
    std::vector<LoadedListener> m_loaded;
};

}  // namespace lumora::engine
