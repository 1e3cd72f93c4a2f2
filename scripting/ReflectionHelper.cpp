/*
 * Carries out by-name requests from scripts against the reflection registry. Each public operation
 * puts its work in a lambda and hands it to Guarded, so the helpers below can simply throw at the
 * first value that does not fit. The usual path turns raw Values into checked text and live
 * objects, finds the class, finds the member, converts the script's value and only then touches
 * the target. Instance and static method calls meet in Call, and both field operations share
 * Field. Nothing is cached here between calls: classes, members and the Lua state are looked up
 * each time.
 */
#include "scripting/ReflectionHelper.h"

#include <lua.hpp>
#include <memory>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/log/Console.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "luabind/LuaException.h"
#include "luabind/LuaState.h"
#include "luahost/LuaManager.h"
#include "scripting/StandardClasses.h"
#include "scripting/StandardConversion.h"

namespace lumora {

using namespace engine;

namespace {

// The calling script's stack, when a Lua manager is running.
std::string ScriptTrace(Engine& eng) {
    // Manager, state and lua_State are each tested before the first Lua call, because a failure
    // may have to be logged while no script host is running.
    auto mgr = Facade::GetManager<LuaManager>(&eng, ManagerName::Lua);
    luabind::LuaState* state = mgr ? mgr->getLuaState() : nullptr;
    if (!state || !state->L()) return "";
    lua_State* L = state->L();
    // Pushes the trace as a string on the same stack it describes. Level 1 leaves out level 0, the
    // function running at the moment, so the trace begins with its caller.
    luaL_traceback(L, L, nullptr, 1);
    std::string trace = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    // Undoes the push of luaL_traceback. The text is copied into trace first, since Lua may free
    // the string once it has left the stack.
    lua_pop(L, 1);
    return trace;
}

// Runs one operation inside the catch-all: a failure is logged and answered with nil.
template <class Op>
Value Guarded(Engine& eng, const char* op, Op&& body) {
    // The handlers only fill in these two strings; tracing and logging follow once, after the try
    // block, for whichever handler ran. Handlers are tried from top to bottom, so the specific
    // types have to stay above std::exception: one derived from it would otherwise lose its own
    // kind and be logged as TargetInvocation.
    std::string kind, message;
    try {
        return body();
    } catch (const BridgeError& e) {
        kind = e.kind();
        message = e.what();
    } catch (const luabind::LuaException& e) {
        kind = "ScriptError";
        message = e.what();
    } catch (const ReflectError& e) {
        kind = "TargetInvocation";
        message = e.what();
    } catch (const std::exception& e) {
        kind = "TargetInvocation";
        message = e.what();
    } catch (...) {
        kind = "Unknown";
        message = "an unknown failure";
    }
    std::string trace = ScriptTrace(eng);
    Debug::LogError("ReflectionHelper." + std::string(op) + ": " + kind + ": " + message +
                    (trace.empty() ? "" : "\n" + trace));
    return {};
}

// Accepts text only and converts nothing: a number 5 is refused, not read as "5". The result is a
// reference, so the Value passed in must outlive its use.
const std::string& Text(const Value& v, const char* what) {
    if (v.type() != ValueType::Text)
        throw BridgeError("Argument", std::string(what) + " must be text, not " + v.typeName());
    return v.textUnchecked();
}

// The type test has to come first, as objectUnchecked relies on it. A number or a text passed as
// the object therefore ends in the same NullReference as nil does.
Object* Target(const Value& v) {
    if (v.type() != ValueType::Object || !v.objectUnchecked() || v.objectUnchecked()->destroyed())
        throw BridgeError("NullReference", "the object is nil or destroyed");
    return v.objectUnchecked();
}

// Takes a GameObject only; a component is refused and its owner is not used in its place. Target
// has already ruled out null, which lets the message ask the object for its type name.
GameObject& SceneObject(const Value& v) {
    auto* go = dynamic_cast<GameObject*>(Target(v));
    if (!go)
        throw BridgeError("Argument", std::string("a scene object is needed, not ") +
                                          v.objectUnchecked()->TypeName());
    return *go;
}

// The application's classes first, then the standard ones.
const ClassInfo& Resolve(const std::string& name) {
    // On a name known to both, the registry's class hides the standard one. A failed lookup
    // throws, so callers use the reference without a test.
    if (const ClassInfo* c = Registry::Instance().Find(name)) return *c;
    if (const ClassInfo* c = FindStandardClass(name)) return *c;
    throw BridgeError("TypeLoad", "no class named '" + name + "'");
}

// Starts from the object itself instead of a name the script supplied. Unlike Resolve it does not
// turn to the standard classes.
const ClassInfo& ClassOf(Object* o) {
    const ClassInfo* c = Registry::Instance().ClassOf(o);
    if (!c) throw BridgeError("TypeLoad", std::string("'") + o->TypeName() + "' is not registered");
    return *c;
}

// Shared by UseMethod and UseStaticMethod, the latter passing a null self. The method is settled
// first, then the arguments, and invoke is reached only when all checks have passed.
Value Call(Engine& eng, const ClassInfo& cls, Object* self, const std::string& name,
           const Value& value) {
    const MethodInfo* m = cls.FindMethod(name);
    if (!m) throw BridgeError("MissingMethod", cls.name() + " has no method '" + name + "'");
    // No overload is chosen by argument count or type: a method with 2 overloads is refused even
    // if the counts differ.
    if (m->overloads.size() != 1)
        throw BridgeError("AmbiguousMatch", cls.name() + "." + name + " has " +
                                                std::to_string(m->overloads.size()) + " overloads");
    if (!self && !m->isStatic)
        throw BridgeError("TargetException", cls.name() + "." + name + " is not static");
    // A static method may be called through an object; invoke then gets the same null self as it
    // does from UseStaticMethod.
    if (m->isStatic) self = nullptr;
    const Overload& o = m->overloads[0];
    // Without parameters the script's value is not examined at all, so a list of 3 passed to such
    // a method is ignored.
    if (o.params.empty()) return o.invoke(self, {}, &eng);
    // Nil is what the script overloads without a value pass on. An empty list is a different case:
    // it reaches the count check below and is reported as 0 given.
    if (value.isNil())
        throw BridgeError("TargetParameterCount", cls.name() + "." + name + " takes " +
                                                      std::to_string(o.params.size()) +
                                                      " arguments and none were given");
    if (value.type() != ValueType::List)
        throw BridgeError("Argument",
                          std::string("the arguments are a list, not ") + value.typeName());
    const ValueList& given = value.AsList();
    if (given.size() != o.params.size())
        throw BridgeError("TargetParameterCount",
                          cls.name() + "." + name + " takes " + std::to_string(o.params.size()) +
                              " arguments, " + std::to_string(given.size()) + " given");
    // Begins as empty Values, one per parameter. The sizes were compared above, so one index
    // serves given, params and args alike.
    ValueList args(given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        const TypeRef& p = o.params[i];
        if (!IsValueOrText(p)) continue;  // a class-typed argument arrives empty
        args[i] = StandardConvert(given[i], p);
        // A text parameter is not handed nil: where the conversion yields nil, a text value takes
        // its place. SetField follows the same rule.
        if (p.type == ValueType::Text && args[i].isNil()) args[i] = Value("");
    }
    return o.invoke(self, args, &eng);
}

// FindProperty covers more than fields, so isField is tested as well; a property that is not a
// field is reported as a missing field.
const PropertyInfo& Field(const ClassInfo& cls, const std::string& name) {
    const PropertyInfo* p = cls.FindProperty(name);
    if (!p || !p->isField)
        throw BridgeError("MissingField", cls.name() + " has no field '" + name + "'");
    return *p;
}

// A listener for AddUIEventListener: the script function gets the object first.
class ObjectFirst : public ScriptFunction {
public:
    // Shares ownership of the function but holds the object weakly, so an attached listener does
    // not keep the object alive.
    ObjectFirst(std::shared_ptr<ScriptFunction> f, std::weak_ptr<Object> obj)
        : m_f(std::move(f)), m_obj(std::move(obj)) {}
    // The first position is filled even when the object is gone, so later arguments do not shift:
    // an event passing 0.5 gives (object, 0.5), and (nil, 0.5) after destruction.
    ValueList Call(const ValueList& args) override {
        ValueList all;
        all.reserve(args.size() + 1);
        auto o = m_obj.lock();
        all.push_back(o && !o->destroyed() ? Value(o) : Value());
        all.insert(all.end(), args.begin(), args.end());
        return m_f->Call(all);
    }
    // This and the next two calls go straight to the wrapped function. Disposing of the wrapper
    // thus disposes of the script function itself, also for others that share it.
    void EndPCall() override { m_f->EndPCall(); }
    void Dispose() override { m_f->Dispose(); }
    bool IsValid() const override { return m_f->IsValid(); }
    // Compares the wrapped functions and leaves the objects out, so two wrappers of one function
    // for different objects are equal, and a wrapper equals its bare function.
    bool Equals(const ScriptFunction& other) const override {
        auto* o = dynamic_cast<const ObjectFirst*>(&other);
        return o ? m_f->Equals(*o->m_f) : m_f->Equals(other);
    }

private:
    std::shared_ptr<ScriptFunction> m_f;
    std::weak_ptr<Object> m_obj;
};

std::string Kinds(const std::vector<TypeRef>& args) {
    std::string s = "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i].Name();
    return s + ")";
}

}  // namespace

// Attaching is the last step: object, component, event, value kind and function are all checked
// before, so a failed call leaves the event as it was.
void ReflectionHelper::AddUIEventListener(Engine& eng, const Value& obj, const Value& componentName,
                                          const Value& eventName, const Value& luafunc,
                                          const Value& reType) {
    Guarded(eng, "AddUIEventListener", [&]() -> Value {
        GameObject& go = SceneObject(obj);
        const std::string& compName = Text(componentName, "componentName");
        const std::string& evName = Text(eventName, "eventName");
        const ClassInfo& cls = Resolve(compName);
        // The component is fetched by the class's registered name. Its event is then looked up on
        // the class of the instance found, which need not be the class that was named.
        auto comp = go.GetComponent(cls.name());
        if (!comp) throw BridgeError("MissingComponent", "'" + go.name() + "' has no " + compName);
        // Scripts name the accessor ("get_onClick") or the event itself ("onClick").
        const EventInfo* ev = ClassOf(comp.get()).FindEvent(evName);
        // The full name has been tried already, so an event whose own name starts with "get_"
        // wins. Otherwise the 4 prefix characters are cut: "get_onClick" becomes "onClick".
        if (!ev && evName.rfind("get_", 0) == 0)
            ev = ClassOf(comp.get()).FindEvent(std::string_view(evName).substr(4));
        if (!ev || ev->isStatic)
            throw BridgeError("MissingMethod",
                              compName + " has no event accessor '" + evName + "'");
        // Holds at most one type. A reType of any other text, or one that is not text, leaves it
        // empty and asks for an event without values.
        std::vector<TypeRef> want;
        const std::string kind = reType.type() == ValueType::Text ? reType.textUnchecked() : "";
        if (kind == "float") want.push_back({ValueType::Number});
        if (kind == "string") want.push_back({ValueType::Text});
        if (kind == "bool") want.push_back({ValueType::Bool});
        // Refuses a mismatch now instead of at the first raise. With reType "bool" and an event
        // passing one number, the sizes agree at 1 but the types differ. The loop tests fits
        // first, so args is indexed only when the sizes match.
        bool fits = ev->argsKnown && ev->args.size() == want.size();
        for (size_t i = 0; fits && i < want.size(); ++i) fits = ev->args[i].type == want[i].type;
        if (!fits)
            throw BridgeError("Argument", compName + "." + ev->name + " passes " +
                                              (ev->argsKnown ? Kinds(ev->args) : "unknown values") +
                                              ", not the " + Kinds(want) + " that '" + kind +
                                              "' asks for");
        // ObjectFirst calls its function without a null test, so this check is what guarantees it
        // one.
        if (luafunc.type() != ValueType::Function || !luafunc.AsFunction())
            throw BridgeError("ArgumentNull", "luafunc is not a function");
        ev->add(comp.get(), std::make_shared<ObjectFirst>(luafunc.AsFunction(), go.shared()),
                &go.engine());
        return {};
    });
}

Value ReflectionHelper::AddComponent(Engine& eng, const Value& obj, const Value& componentName) {
    return Guarded(eng, "AddComponent", [&]() -> Value {
        GameObject& go = SceneObject(obj);
        const ClassInfo& cls = Resolve(Text(componentName, "componentName"));
        // Both conditions are tested before the scene object is touched, so a class of another
        // kind or one that cannot be constructed is reported by name.
        if (!cls.IsA("Component") || !cls.constructible())
            throw BridgeError("Argument", cls.name() + " is not a component class");
        auto c = go.AddComponent(cls.name());
        if (!c)
            throw BridgeError("Argument",
                              cls.name() + " could not be added to '" + go.name() + "'");
        return Value(c);
    });
}

Value ReflectionHelper::UseMethod(Engine& eng, const Value& obj, const Value& methodName,
                                  const Value& value) {
    return Guarded(eng, "UseMethod", [&]() -> Value {
        Object* self = Target(obj);
        return Call(eng, ClassOf(self), self, Text(methodName, "methodName"), value);
    });
}

Value ReflectionHelper::UseStaticMethod(Engine& eng, const Value& objName, const Value& methodName,
                                        const Value& value) {
    return Guarded(eng, "UseStaticMethod", [&]() -> Value {
        const ClassInfo& cls = Resolve(Text(objName, "objName"));
        return Call(eng, cls, nullptr, Text(methodName, "methodName"), value);
    });
}

void ReflectionHelper::SetField(Engine& eng, const Value& obj, const Value& fieldName,
                                const Value& value) {
    Guarded(eng, "SetField", [&]() -> Value {
        Object* self = Target(obj);
        const PropertyInfo& p = Field(ClassOf(self), Text(fieldName, "fieldName"));
        // Tested before the conversion, so a read-only field is reported as such whatever the
        // value is.
        if (!p.writable()) throw BridgeError("FieldAccess", p.name + " is read-only");
        Value v = StandardConvert(value, p.type);
        if (p.type.type == ValueType::Text && v.isNil()) v = Value("");
        p.set(p.isStatic ? nullptr : self, v, &eng);
        return {};
    });
}

// The getter's value is returned unconverted. Nil can mean a nil field or a failure, and only the
// log tells them apart. Even a static field needs a live object here, since Target runs first.
Value ReflectionHelper::GetField(Engine& eng, const Value& obj, const Value& fieldName) {
    return Guarded(eng, "GetField", [&]() -> Value {
        Object* self = Target(obj);
        const PropertyInfo& p = Field(ClassOf(self), Text(fieldName, "fieldName"));
        return p.get(p.isStatic ? nullptr : self, &eng);
    });
}

Value ReflectionHelper::CreateInstance(Engine& eng, const Value& className) {
    return Guarded(eng, "CreateInstance", [&]() -> Value {
        const ClassInfo& cls = Resolve(Text(className, "className"));
        bool parameterless = false;
        // One constructor overload with an empty parameter list is enough, whatever others exist;
        // Create is then called with no arguments.
        for (const Overload& o : cls.constructor().overloads) parameterless |= o.params.empty();
        if (!parameterless)
            throw BridgeError("MissingMethod", cls.name() + " has no parameterless constructor");
        return Value(cls.Create({}, &eng));
    });
}

}  // namespace lumora
