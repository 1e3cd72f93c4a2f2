/*
 * Sorts the registry's classes and enums into groups by top-level name and exports a group on its
 * first use. A Pending userdata in the Lua registry owns the groups, and a names table maps each
 * waiting name to its group index. Reads and assignments of globals reach a group through the
 * names table, while Ensure reaches it by class pointer; both end in ExportGroup, which runs once
 * per group. Install must finish filling the groups before anything is exported, since exports
 * hold references into that vector.
 */
#include "luabind/LazyExport.h"

#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Registry.h"
#include "luabind/ClassExport.h"
#include "luabind/Proxy.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

using engine::ClassInfo;
using engine::EnumInfo;

namespace {

// Only the addresses of these two variables matter: they serve as unique registry keys.
char pendingKey;  // registry: the Pending userdata
char namesKey;    // registry: top-level name -> group index (removed once exported)

struct Pending {
    struct Group {
        std::string name;
        std::vector<const ClassInfo*> classes;
        std::vector<const EnumInfo*> enums;
        bool done = false;
    };
    std::vector<Group> groups;
    // Holds indices rather than pointers, because the vector moves its groups as it grows.
    std::unordered_map<const ClassInfo*, size_t> byClass;
};

// Runs only the destructor, as Lua itself frees the userdata's memory.
int PendingGc(lua_State* L) {
    static_cast<Pending*>(lua_touserdata(L, 1))->~Pending();
    return 0;
}

Pending* PendingOf(lua_State* L) {
    PushRegistry(L, &pendingKey);
    auto* p = static_cast<Pending*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return p;
}

void ExportGroup(lua_State* L, Pending& p, size_t i) {
    Pending::Group& g = p.groups[i];
    if (g.done) return;
    // The group is marked done and its name cleared before exporting, so a lookup or global
    // assignment made during the export finds nothing waiting and does not start it again.
    g.done = true;
    PushRegistry(L, &namesKey);
    lua_pushlstring(L, g.name.data(), g.name.size());
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // The same order as exporting everything: classes, then enums, each by name.
    for (const ClassInfo* c : g.classes) ClassExport::Export(L, *c);
    for (const EnumInfo* e : g.enums) ClassExport::ExportEnum(L, *e);
}

// Exports the group the key at `key` names, if one waits under it.
void ExportNamed(lua_State* L, int key) {
    lua_pushvalue(L, key);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isnumber(L, -1)) {
        auto i = static_cast<size_t>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        if (Pending* p = PendingOf(L)) ExportGroup(L, *p, i);
        return;
    }
    lua_pop(L, 1);
}

int GlobalsIndex(lua_State* L) {
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    ExportNamed(L, 2);
    // Drops whatever the export left above the table and key, so the raw read sees the key on top.
    // It is raw to avoid entering this handler again.
    lua_settop(L, 2);
    lua_rawget(L, 1);
    return 1;
}

int GlobalsNewIndex(lua_State* L) {
    // The group is exported before the write, so the script's value wins: `Image = 5` first
    // exports Image and its nested types, then stores 5 over the class table.
    if (lua_type(L, 2) == LUA_TSTRING) ExportNamed(L, 2);
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

std::string_view TopName(std::string_view name) {
    // "Image.Type" gives "Image"; without a dot, find returns npos and the whole name is kept.
    return name.substr(0, name.find('.'));
}

}  // namespace

void LazyExport::Install(lua_State* L) {
    StackGuard g(L);
    auto& reg = engine::Registry::Instance();
    // Globals that already have a metatable keep it: everything is exported at once then.
    if (lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_pop(L, 1);
        ClassExport::ExportAll(L);
        return g.Check();
    }

    void* mem = lua_newuserdata(L, sizeof(Pending));
    auto* p = new (mem) Pending();
    lua_newtable(L);
    lua_pushcfunction(L, PendingGc);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &pendingKey);
    // Moves the key below the userdata, the order lua_rawset expects. The registry entry keeps the
    // userdata from being collected, so `p` stays valid for the rest of Install.
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);

    std::unordered_map<std::string_view, size_t> index;
    auto groupOf = [&](std::string_view name) -> Pending::Group& {
        // The current group count is the index a new name would get. If "Image" was added as 0,
        // "Image.Type" finds that entry, `added` is false and both share group 0.
        auto [it, added] = index.try_emplace(TopName(name), p->groups.size());
        if (added) p->groups.push_back({std::string(it->first), {}, {}, false});
        return p->groups[it->second];
    };
    for (const ClassInfo* c : reg.Classes()) {
        groupOf(c->name()).classes.push_back(c);
        p->byClass.emplace(c, index.at(TopName(c->name())));
    }
    for (const EnumInfo* e : reg.Enums()) groupOf(e->name).enums.push_back(e);

    lua_pushlightuserdata(L, &namesKey);
    lua_createtable(L, 0, static_cast<int>(p->groups.size()));
    for (size_t i = 0; i < p->groups.size(); ++i) {
        lua_pushlstring(L, p->groups[i].name.data(), p->groups[i].name.size());
        lua_pushinteger(L, static_cast<lua_Integer>(i));
        lua_rawset(L, -3);
    }
    lua_rawset(L, LUA_REGISTRYINDEX);

    // A name a global holds already gets its classes now, as if exported at start.
    for (size_t i = 0; i < p->groups.size(); ++i) {
        lua_pushlstring(L, p->groups[i].name.data(), p->groups[i].name.size());
        lua_rawget(L, LUA_GLOBALSINDEX);
        bool taken = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (taken) ExportGroup(L, *p, i);
    }

    lua_createtable(L, 0, 2);
    // Both handlers hold the same names table as the registry, so a name cleared by ExportGroup is
    // gone for both at once.
    PushRegistry(L, &namesKey);
    lua_pushcclosure(L, GlobalsIndex, 1);
    lua_setfield(L, -2, "__index");
    PushRegistry(L, &namesKey);
    lua_pushcclosure(L, GlobalsNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    // Set last, so the exports above work on plain globals.
    lua_setmetatable(L, LUA_GLOBALSINDEX);
    g.Check();
}

void LazyExport::Ensure(lua_State* L, const ClassInfo* c) {
    if (!c) return;
    Pending* p = PendingOf(L);
    // There is no Pending when Install exported everything at once, so nothing can be waiting.
    if (!p) return;
    auto it = p->byClass.find(c);
    if (it != p->byClass.end()) ExportGroup(L, *p, it->second);
}

}  // namespace lumora::luabind
