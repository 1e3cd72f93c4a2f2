/*
 * Shared base for the 2D physics tests: it builds small scenes in a real engine and turns contact
 * callbacks into lines of text. Objects made through the fixture carry a ContactLog that writes
 * into the fixture's one log, so both sides of a contact are recorded in order of delivery. A test
 * builds its objects, advances time with Steps and then counts exact lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine_assets/ConsoleRecorder.h"

namespace lumora::engine::test {

// Writes every 2D contact message it receives as "<phase> <other object's name>".
class ContactLog : public MonoBehaviour, public Contact2DReceiver {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(const std::string&, GameObject*)> onMessage;
    // The line is written before onMessage runs, so a callback that destroys objects finds its own
    // message already logged. The callback gets the bare phase, such as "enter", and the other
    // object.
    void Note(const char* what, Collider2D* other) {
        std::string line = std::string(what) + " " + other->gameObject()->name();
        if (log) log->push_back(gameObject()->name() + ": " + line);
        if (onMessage) onMessage(what, other->gameObject());
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c.collider); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.collider); }
    void OnTriggerEnter2D(Collider2D* o) override { Note("trigger-enter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Note("trigger-stay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("trigger-exit", o); }
};

struct Physics2DFixture : ::testing::Test {
    Engine engine;
    ConsoleRecorder console;
    std::vector<std::string> log;

    std::shared_ptr<GameObject> Object(const char* name, Vector2 at) {
        auto go = GameObject::Create(name, engine);
        go->transform()->setPosition({at.x, at.y, 0});
        go->AddComponent<ContactLog>()->log = &log;
        return go;
    }
    // A static box (no body) of the given size.
    std::shared_ptr<GameObject> Ground(Vector2 at = {0, 0}, Vector2 size = {10, 1}) {
        // With the default size the top is at y = 0.5, so a ball of default radius rests with its
        // centre at y = 1.
        auto go = Object("Ground", at);
        go->AddComponent<BoxCollider2D>()->setSize(size);
        return go;
    }
    std::shared_ptr<GameObject> Ball(const char* name, Vector2 at, float radius = 0.5f) {
        auto go = Object(name, at);
        // The body comes first, so the collider belongs to a moving body from the start instead of
        // beginning as a static one.
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->setRadius(radius);
        return go;
    }
    // Whole lines are compared, so "Fish: enter Net" does not count "Fish: trigger-enter Net".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // Fixed steps of 0.02 s, one per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
};

}  // namespace lumora::engine::test
