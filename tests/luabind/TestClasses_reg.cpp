/*
 * Registers the two test classes and one enum under the names scripts use. The registrars are
 * namespace-scope objects, so they are constructed during static initialisation and no test has to
 * call a setup function. Each class passes a lambda that lists its members on the builder c, and
 * LbSquare names LbShape as its base. Two RawMethod objects then add templated thunks for Grow and
 * label, which the builder lists as well.
 */
#include "TestClasses.h"
#include "engine/reflect/ClassBuilder.h"
#include "luabind/RawMethods.h"
#include "luabind/Thunk.h"

using namespace lumora::engine;

// The class body only declares this static member; StaticField below takes its address, so it
// needs this one definition.
int LbShape::instances = 0;

namespace {

ClassRegistrar<LbShape> shapeReg{
    "LbShape", [](auto& c) {
        c.Base("Object");
        c.Factory([] { return std::make_shared<LbShape>(); });
        // A second factory under the same class, told apart by its int parameter: LbShape() keeps
        // 3 sides, LbShape(5) gets 5.
        c.Factory([](int sides) {
            auto s = std::make_shared<LbShape>();
            s->sides = sides;
            return s;
        });
        c.Method("Describe", &LbShape::Describe);
        // Pick is overloaded, so &LbShape::Pick alone is ambiguous; each cast names the exact
        // signature to register.
        c.Method("Pick", static_cast<std::string (LbShape::*)(int) const>(&LbShape::Pick));
        c.Method("Pick",
                 static_cast<std::string (LbShape::*)(const std::string&) const>(&LbShape::Pick));
        c.Method("Pick", static_cast<std::string (LbShape::*)(bool) const>(&LbShape::Pick));
        c.Method("Pick", static_cast<std::string (LbShape::*)(int, int) const>(&LbShape::Pick));
        c.Method("Add", &LbShape::Add);
        c.Method("Fire", &LbShape::Fire);
        c.Method("Changed", &LbShape::Changed);
        c.Field("sides", &LbShape::sides);
        c.Field("position", &LbShape::position);
        c.StaticMethod("Rotate", [](const Quaternion& q, const Vector3& v) { return q * v; });
        c.Field("onChanged", &LbShape::onChanged);
        c.Property("area", &LbShape::area, &LbShape::setArea);
        c.Property("perimeterKnown", [](const LbShape& s) { return s.sides > 0; });
        c.WriteOnlyProperty("password", &LbShape::setPassword);
        c.StaticField("instances", &LbShape::instances);
        c.StaticMethod("Sum", [](int a, int b) { return a + b; });
        c.StaticProperty("version", [] { return std::string("1.0"); });
        c.Event(
            "onFire",
            [](LbShape& s, const std::shared_ptr<ScriptFunction>& f) { s.listeners.push_back(f); },
            [](LbShape& s, const std::shared_ptr<ScriptFunction>& f) {
                // Matching goes through Equals rather than pointer identity, so the function to
                // remove may arrive in another ScriptFunction object than the stored one. All
                // equal entries are erased, so a function added twice is gone after one removal.
                std::erase_if(s.listeners, [&](auto& l) { return l->Equals(*f); });
            });
    }};

ClassRegistrar<LbSquare> squareReg{"LbSquare", [](auto& c) {
                                       c.Base("LbShape");
                                       // The word template is required because c has a deduced
                                       // type, and without it the < would be parsed as a
                                       // comparison.
                                       c.template Constructor<>();
                                       c.Method("Twin", &LbSquare::Twin);
                                       c.Method("Visit", &LbSquare::Visit);
                                       c.Method("Apply", &LbSquare::Apply);
                                       c.Method("Throw", &LbSquare::Throw);
                                       c.Field("twin", &LbSquare::twin);
                                       c.Method("Grow", &LbSquare::Grow);
                                       c.Property("label", &LbSquare::Label);
                                   }};
// The hot-path form of two members.
lumora::luabind::RawMethod growThunk{"LbSquare", "Grow",
                                     &lumora::luabind::MethodThunk<&LbSquare::Grow>};
// A property read takes no call arguments from the script, hence GetterThunk and the explicit
// Getter kind; growThunk leaves the kind at its default.
lumora::luabind::RawMethod labelThunk{"LbSquare", "label",
                                      &lumora::luabind::GetterThunk<&LbSquare::Label>,
                                      lumora::luabind::RawMethods::Kind::Getter};

EnumRegistrar colorReg{"LbColor", {{"Red", 1}, {"Green", 2}}};

}  // namespace
