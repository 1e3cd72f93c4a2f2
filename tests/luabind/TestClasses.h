/*
 * Gives the binding tests a base and a derived object whose members cover overloads, fields,
 * callbacks, shared pointers and exceptions. LbShape holds the state and LbSquare builds on it, so
 * the sides value that its constructor sets feeds Describe, Label and Grow alike. Script functions
 * arrive as shared ScriptFunction pointers and are called with arguments wrapped in Value.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"

// Small classes registered for the binding tests (TestClasses_reg.cpp).
class LbShape : public lumora::engine::Object {
public:
    const char* TypeName() const override { return "LbShape"; }
    int sides = 3;
    lumora::engine::Vector3 position;
    std::string Describe() const { return "shape" + std::to_string(sides); }
    // Each Pick overload formats its result differently, so the text tells which one ran: the int
    // 3 gives "int3", the string "3" gives "text:3", and the pair 1, 2 gives "3".
    std::string Pick(int n) const { return "int" + std::to_string(n); }
    std::string Pick(const std::string& s) const { return "text:" + s; }
    std::string Pick(bool b) const { return b ? "yes" : "no"; }
    std::string Pick(int a, int b) const { return std::to_string(a + b); }
    int Add(int n) { return total += n; }
    double area() const { return m_area; }
    void setArea(double a) { m_area = a; }
    void setPassword(const std::string& p) { password = p; }
    std::string password;
    int total = 0;
    std::shared_ptr<lumora::engine::ScriptFunction> onChanged;  // a callback field
    std::vector<std::shared_ptr<lumora::engine::ScriptFunction>> listeners;
    void Fire(const std::string& what) {
        // The loop walks a copy because a called function may add or remove listeners, which would
        // invalidate iterators into the member vector.
        auto copy = listeners;
        for (auto& f : copy) f->Call({lumora::engine::Value(what)});
    }
    void Changed() {
        if (onChanged && onChanged->IsValid()) onChanged->Call({lumora::engine::Value(sides)});
    }
    static int instances;

private:
    double m_area = 1.0;
};

class LbSquare : public LbShape {
public:
    LbSquare() { sides = 4; }
    const char* TypeName() const override { return "LbSquare"; }
    std::shared_ptr<LbShape> Twin() const { return twin; }
    std::shared_ptr<LbShape> twin;
    std::string Visit(LbShape* other) { return other ? other->Describe() : "none"; }
    // Calls back into Lua through a function it was given.
    lumora::engine::Value Apply(const std::shared_ptr<lumora::engine::ScriptFunction>& f, int x) {
        auto r = f->Call({lumora::engine::Value(x)});
        return r.empty() ? lumora::engine::Value() : r[0];
    }
    void Throw() { throw std::runtime_error("square broke"); }
    int Grow(int by) {
        // The check comes before the addition, so a rejected call leaves sides as it was.
        if (by < 0) throw std::invalid_argument("cannot shrink");
        return sides += by;
    }
    std::string Label() const { return "sq" + std::to_string(sides); }
};
