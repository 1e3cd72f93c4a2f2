#include "luabind/ClassExport.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/reflect/Registry.h"
#include "luabind/GcPause.h"
#include "luabind/MemberThunks.h"
#include "luabind/NativeThunk.h"
#include "luabind/Proxy.h"
#include "luabind/RawMethods.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

using engine::ClassInfo;
using engine::MethodInfo;

namespace {

char factoriesKey;

const char* kFactories = R"(
local rawset, error = rawset, error
local F = {}
function F.index(methods, getters, missing)
  return function(self, k)
    local m = methods[k]
    if m ~= nil then return m end
    local g = getters[k]
    if g ~= nil then return g(self) end
    return missing(self, k)
  end
end
function F.newindex(setters, missing)
  return function(self, k, v)
    local s = setters[k]
    if s ~= nil then return s(self, v) end
    return missing(self, k, v)
  end
end
function F.staticindex(getters)
  return function(t, k)
    local g = getters[k]
    if g ~= nil then return g() end
    return nil
  end
end
function F.staticnewindex(setters)
  return function(t, k, v)
    local s = setters[k]
    if s ~= nil then return s(v) end
    rawset(t, k, v)
  end
end
return F
)";

// Pushes the table a registry name is published at, making the missing steps: "Image.Type" is
// the field Type of the global Image, "Framework.LuaBehaviour" the field LuaBehaviour of the
// namespace table Framework. Raw access, so a class table's static accessors stay out of it and
// whichever of an outer class and its nested types comes first, the other finds its table. A
// new last table is made with room for `size` keys.
void PushPublished(lua_State* L, const std::string& name, int size = 0) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (size_t start = 0;;) {
        size_t dot = name.find('.', start);
        bool last = dot == std::string::npos;
        size_t len = (last ? name.size() : dot) - start;
        lua_pushlstring(L, name.data() + start, len);
        lua_rawget(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_createtable(L, 0, last ? size : 0);
            lua_pushlstring(L, name.data() + start, len);
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        if (last) return;
        start = dot + 1;
    }
}

// The member tables of one class, own and inherited: methods (instance and static), instance
// getters and setters, static getters and setters. A derived class starts from copies of its
// base's tables, so each inherited closure is made once and its key is already a Lua string.
enum Slot { kMethods, kGetters, kSetters, kStaticGetters, kStaticSetters, kSlots };

// A static method through the generic thunk: its closure holds the class table it is reached
// from (so `Derived:Static()` drops its first argument), so each class makes its own.
struct StaticMethod {
    std::string_view name;
    const MethodInfo* method;
    const ClassInfo* owner;
};

struct Members {
    int first = 0;          // index of kMethods in the exporter's holder table
    int size[kSlots] = {};  // at most this many keys per table
    std::vector<StaticMethod> statics;
    bool building = true;
};

// One export run over one state. Its stack slots: the holder of every class's member tables,
// the factory functions, the registry's class tables and metatables, and the functions every
// proxy metatable shares.
class Exporter {
public:
    explicit Exporter(lua_State* state) : L(state), m_top(lua_gettop(state)) {
        InstallEventMeta(L);
        lua_checkstack(L, 32);
        lua_newtable(L);
        m_holder = lua_gettop(L);
        PushFactories();
        m_factories = lua_gettop(L);
        for (const char* f : {"index", "newindex", "staticindex", "staticnewindex"})
            lua_getfield(L, m_factories, f);
        m_index = m_factories + 1;
        m_newindex = m_factories + 2;
        m_staticindex = m_factories + 3;
        m_staticnewindex = m_factories + 4;
        PushRegistry(L, &keys::classTable);
        m_classTables = lua_gettop(L);
        PushRegistry(L, &keys::classMeta);
        m_classMetas = lua_gettop(L);
        lua_pushcfunction(L, ProxyFinalizer);
        m_gc = lua_gettop(L);
        lua_pushcfunction(L, ProxyToText);
        m_tostring = lua_gettop(L);
        lua_pushcfunction(L, ProxyEq);
        m_eq = lua_gettop(L);
        m_keys = lua_gettop(L) + 1;
        for (const char* k : kKeys) lua_pushstring(L, k);
    }
    // Drops the exporter's stack slots (not a destructor: a Lua error may be unwinding).
    void Finish() { lua_settop(L, m_top); }
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    // Publishes c (and, when `withBases`, its bases first, which then lend it their tables).
    void Export(const ClassInfo& c, bool withBases);

private:
    void PushFactories();
    const Members* MembersOf(const ClassInfo& c, int classTable, int depth);
    void CopyTable(int from, int to);
    void Publish(const ClassInfo& c, const Members& m, int classTable);

    // The field names every class sets, made Lua strings once.
    enum Key { kIndex, kNewIndex, kGc, kToString, kEq, kName, kCall, kNew };
    static constexpr const char* kKeys[] = {"__index", "__newindex", "__gc",   "__tostring",
                                            "__eq",    "__name",     "__call", "New"};
    // t[key] = the value on top (popped), through t's metamethods as lua_setfield would.
    void Set(int t, Key k) {
        lua_pushvalue(L, m_keys + k);
        lua_insert(L, -2);
        lua_settable(L, t);
    }

    lua_State* L;
    int m_top;
    int m_keys = 0;
    int m_holder = 0, m_factories = 0, m_index = 0, m_newindex = 0, m_staticindex = 0,
        m_staticnewindex = 0, m_classTables = 0, m_classMetas = 0, m_gc = 0, m_tostring = 0,
        m_eq = 0;
    int m_nextSlot = 1;
    std::unordered_map<const ClassInfo*, Members> m_members;
    std::unordered_set<const ClassInfo*> m_published;
};

void Exporter::PushFactories() {
    PushRegistry(L, &factoriesKey);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);
    if (luaL_loadbuffer(L, kFactories, std::char_traits<char>::length(kFactories),
                        "=ClassExport") != 0)
        lua_error(L);
    lua_call(L, 0, 1);
    lua_pushlightuserdata(L, &factoriesKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void Exporter::CopyTable(int from, int to) {
    lua_pushnil(L);
    while (lua_next(L, from) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, to);
    }
}

void PushUp2(lua_State* L, const void* a, const void* b, lua_CFunction fn) {
    lua_pushlightuserdata(L, const_cast<void*>(a));
    lua_pushlightuserdata(L, const_cast<void*>(b));
    lua_pushcclosure(L, fn, 2);
}

lua_CFunction RawOf(const std::vector<RawMethods::Entry>& raws, std::string_view member,
                    RawMethods::Kind kind) {
    for (const auto& r : raws)
        if (r.kind == kind && r.member == member) return r.fn;
    return nullptr;
}

// The member tables of c, made once per run. `classTable` is c's published table (0 when c is
// only a base of the class being exported: its static closures are then never reached).
const Members* Exporter::MembersOf(const ClassInfo& c, int classTable, int depth) {
    if (auto it = m_members.find(&c); it != m_members.end())
        return it->second.building ? nullptr : &it->second;
    Members& m = m_members[&c];
    const ClassInfo* b = depth < 64 ? c.base() : nullptr;
    const Members* base = b ? MembersOf(*b, 0, depth + 1) : nullptr;
    const auto raws = RawMethods::Of(c.name());

    int own[kSlots] = {};
    for (const auto& [name, meth] : c.methods()) own[kMethods] += meth.messageOnly ? 0 : 1;
    for (const auto& [name, p] : c.properties()) {
        own[p.isStatic ? kStaticGetters : kGetters] += 1;
        own[p.isStatic ? kStaticSetters : kSetters] += 1;
    }
    for (const auto& [name, e] : c.events()) {
        own[e.isStatic ? kStaticGetters : kGetters] += 1;
        own[e.isStatic ? kStaticSetters : kSetters] += 1;
    }

    lua_checkstack(L, 2 * kSlots + 8);
    const int top = lua_gettop(L);
    const int baseTables = top + 1;
    if (base) {
        for (int s = 0; s < kSlots; ++s) lua_rawgeti(L, m_holder, base->first + s);
    }
    const int tables = lua_gettop(L) + 1;
    for (int s = 0; s < kSlots; ++s) {
        m.size[s] = own[s] + (base ? base->size[s] : 0);
        lua_createtable(L, 0, m.size[s]);
        if (base) CopyTable(baseTables + s, tables + s);
    }
    const int methods = tables + kMethods;

    auto pushClassTable = [&] {
        if (classTable)
            lua_pushvalue(L, classTable);
        else
            lua_pushnil(L);
    };
    auto pushMethod = [&](const MethodInfo& meth, const ClassInfo& owner) {
        lua_pushlightuserdata(L, const_cast<MethodInfo*>(&meth));
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(&owner));
        pushClassTable();
        lua_pushcclosure(L, MethodThunkFor(meth, GenericMethodThunk), 3);
    };

    // Inherited statics get closures of their own; one this class redefines is left to it.
    if (base) {
        for (const StaticMethod& st : base->statics) {
            auto mine = c.methods().find(st.name);
            if (mine != c.methods().end() && !mine->second.messageOnly) continue;
            lua_pushlstring(L, st.name.data(), st.name.size());
            pushMethod(*st.method, *st.owner);
            lua_rawset(L, methods);
            m.statics.push_back(st);
        }
    }
    for (const auto& [name, meth] : c.methods()) {
        if (meth.messageOnly) continue;
        lua_pushlstring(L, name.data(), name.size());
        if (lua_CFunction raw = RawOf(raws, name, RawMethods::Kind::Method)) {
            lua_pushcfunction(L, raw);
        } else {
            pushMethod(meth, c);
            if (meth.isStatic) m.statics.push_back({name, &meth, &c});
        }
        lua_rawset(L, methods);
    }
    for (const auto& [name, p] : c.properties()) {
        lua_pushlstring(L, name.data(), name.size());
        lua_pushvalue(L, -1);
        if (lua_CFunction raw = RawOf(raws, name, RawMethods::Kind::Getter))
            lua_pushcfunction(L, raw);
        else
            PushUp2(L, &p, &c, GetterThunkFor(p, GenericGetterThunk));
        lua_rawset(L, tables + (p.isStatic ? kStaticGetters : kGetters));
        if (lua_CFunction raw = RawOf(raws, name, RawMethods::Kind::Setter))
            lua_pushcfunction(L, raw);
        else
            PushUp2(L, &p, &c, SetterThunk);
        lua_rawset(L, tables + (p.isStatic ? kStaticSetters : kSetters));
    }
    for (const auto& [name, e] : c.events()) {
        lua_pushlstring(L, name.data(), name.size());
        lua_pushvalue(L, -1);
        PushUp2(L, &e, &c, EventGetThunk);
        lua_rawset(L, tables + (e.isStatic ? kStaticGetters : kGetters));
        PushUp2(L, &e, &c, EventSetThunk);
        lua_rawset(L, tables + (e.isStatic ? kStaticSetters : kSetters));
    }

    m.first = m_nextSlot;
    m_nextSlot += kSlots;
    for (int s = kSlots - 1; s >= 0; --s) lua_rawseti(L, m_holder, m.first + s);
    lua_settop(L, top);
    m.building = false;
    return &m;
}

void Exporter::Export(const ClassInfo& c, bool withBases) {
    if (!m_published.insert(&c).second) return;
    if (const ClassInfo* b = c.base(); b && withBases) Export(*b, true);
    lua_checkstack(L, 16);
    const int top = lua_gettop(L);

    // Class table (reused when a script or an earlier export made one).
    const ClassInfo* b = c.base();
    int size = static_cast<int>(c.methods().size()) + 2;
    if (auto it = b ? m_members.find(b) : m_members.end(); it != m_members.end())
        size += it->second.size[kMethods];
    PushPublished(L, c.name(), size);
    const int classTable = lua_gettop(L);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushvalue(L, classTable);
    lua_rawset(L, m_classTables);

    const Members* m = MembersOf(c, classTable, 0);
    if (m) Publish(c, *m, classTable);
    lua_settop(L, top);
}

void Exporter::Publish(const ClassInfo& c, const Members& m, int classTable) {
    for (int s = 0; s < kSlots; ++s) lua_rawgeti(L, m_holder, m.first + s);
    const int methods = classTable + 1 + kMethods;
    const int getters = classTable + 1 + kGetters;
    const int setters = classTable + 1 + kSetters;
    const int sgetters = classTable + 1 + kStaticGetters;
    const int ssetters = classTable + 1 + kStaticSetters;

    // Every method, own and inherited, is also a field of the class table.
    lua_pushnil(L);
    while (lua_next(L, methods) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_settable(L, classTable);
    }

    // Instance metatable. A class without instance properties, fields or events looks its methods
    // up in a plain table, which the VM does without a call; the unknown-member error then comes
    // from the methods table's own metatable.
    lua_createtable(L, 0, 6);
    const int meta = lua_gettop(L);
    if (m.size[kGetters] == 0) {
        lua_createtable(L, 0, 1);
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
        lua_pushcclosure(L, MissingGet, 1);
        Set(lua_gettop(L) - 1, kIndex);
        lua_setmetatable(L, methods);
        lua_pushvalue(L, methods);
    } else {
        lua_pushvalue(L, m_index);
        lua_pushvalue(L, methods);
        lua_pushvalue(L, getters);
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
        lua_pushcclosure(L, MissingGet, 1);
        lua_call(L, 3, 1);
    }
    Set(meta, kIndex);
    lua_pushvalue(L, m_newindex);
    lua_pushvalue(L, setters);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushcclosure(L, MissingSet, 1);
    lua_call(L, 2, 1);
    Set(meta, kNewIndex);
    lua_pushvalue(L, m_gc);
    Set(meta, kGc);
    lua_pushvalue(L, m_tostring);
    Set(meta, kToString);
    lua_pushvalue(L, m_eq);
    Set(meta, kEq);
    lua_pushlstring(L, c.name().data(), c.name().size());
    Set(meta, kName);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushvalue(L, meta);
    lua_rawset(L, m_classMetas);
    lua_pop(L, 1);

    // Class table metatable: statics and the constructor.
    lua_createtable(L, 0, 3);
    const int cmeta = lua_gettop(L);
    lua_pushvalue(L, m_staticindex);
    lua_pushvalue(L, sgetters);
    lua_call(L, 1, 1);
    Set(cmeta, kIndex);
    lua_pushvalue(L, m_staticnewindex);
    lua_pushvalue(L, ssetters);
    lua_call(L, 1, 1);
    Set(cmeta, kNewIndex);
    if (c.constructible()) {
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
        lua_pushvalue(L, classTable);
        lua_pushcclosure(L, CtorThunk, 2);
        lua_pushvalue(L, -1);
        Set(cmeta, kCall);
        lua_pushvalue(L, m_keys + kNew);  // keep a script's own New
        lua_gettable(L, classTable);
        bool hasNew = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!hasNew)
            Set(classTable, kNew);
        else
            lua_pop(L, 1);
    }
    lua_pushlstring(L, c.name().data(), c.name().size());
    Set(classTable, kName);
    lua_setmetatable(L, classTable);
}

void PublishEnum(lua_State* L, const engine::EnumInfo& e) {
    const int top = lua_gettop(L);
    PushPublished(L, e.name, static_cast<int>(e.values.size()));
    for (const auto& [k, v] : e.values) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
        lua_setfield(L, -2, k.c_str());
    }
    lua_settop(L, top);
}

}  // namespace

void ClassExport::Export(lua_State* L, const ClassInfo& c) {
    StackGuard g(L);
    Exporter x(L);
    x.Export(c, false);
    x.Finish();
    g.Check();
}

void ClassExport::ExportEnum(lua_State* L, const engine::EnumInfo& e) {
    StackGuard g(L);
    PublishEnum(L, e);
    g.Check();
}

void ClassExport::ExportAll(lua_State* L) {
    StackGuard g(L);
    auto& reg = engine::Registry::Instance();
    GcPause pause(L);
    Exporter x(L);
    for (const ClassInfo* c : reg.Classes()) x.Export(*c, true);
    x.Finish();
    for (const engine::EnumInfo* e : reg.Enums()) PublishEnum(L, *e);
    g.Check();
}

}  // namespace lumora::luabind
