// The "protoc" Lua module: .proto text compiled in memory, for the "pb" module to load.
#include <algorithm>

#include "luabind/modules/pb/PbLog.h"
#include "luabind/modules/pb/PbLua.h"
#include "luabind/modules/pb/ProtoCompiler.h"
#include "luabind/modules/pb/pb.h"

namespace lumora::luabind::pb {
namespace {

// Argument 1 is one .proto text (named by argument 2 or after its contents) or a table
// mapping file names to texts. The views point into Lua strings that argument 1 keeps alive.
std::vector<ProtoSource> CheckSources(lua_State* L, const char* fn) {
    std::vector<ProtoSource> sources;
    if (lua_type(L, 1) == LUA_TSTRING) {
        size_t n;
        const char* text = lua_tolstring(L, 1, &n);
        std::string_view view(text, n);
        std::string name = lua_isnoneornil(L, 2) ? ProtoCompiler::DefaultName(view)
                                                 : std::string(luaL_checkstring(L, 2));
        sources.push_back(ProtoSource{std::move(name), view});
        return sources;
    }
    if (lua_type(L, 1) != LUA_TTABLE)
        throw PbError(std::string(fn) + ": .proto text or a table of file name = text expected");
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TSTRING)
            throw PbError(
                std::string(fn) +
                ": the source table must map file names (strings) to .proto texts (strings)");
        size_t n, tn;
        const char* name = lua_tolstring(L, -2, &n);
        const char* text = lua_tolstring(L, -1, &tn);
        sources.push_back(ProtoSource{std::string(name, n), std::string_view(text, tn)});
        lua_pop(L, 1);
    }
    // Table order is arbitrary; the output should not be.
    std::sort(sources.begin(), sources.end(),
              [](const ProtoSource& a, const ProtoSource& b) { return a.name < b.name; });
    return sources;
}

int Compile(lua_State* L, PbState&) {
    std::vector<ProtoSource> sources = CheckSources(L, "protoc.compile");
    std::string bytes, error;
    if (!ProtoCompiler::Compile(sources, bytes, error)) {
        lua_pushnil(L);
        lua_pushlstring(L, error.data(), error.size());
        return 2;
    }
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

int Load(lua_State* L, PbState& s) {
    std::vector<ProtoSource> sources = CheckSources(L, "protoc.load");
    std::string bytes, error;
    bool ok = ProtoCompiler::Compile(sources, bytes, error) && s.Load(bytes, error);
    lua_pushboolean(L, ok);
    if (ok) return 1;
    lua_pushlstring(L, error.data(), error.size());
    return 2;
}

const PbReg kFunctions[] = {
    {"compile", PbEntry<Compile>},
    {"load", PbEntry<Load>},
    {nullptr, nullptr},
};

}  // namespace
}  // namespace lumora::luabind::pb

extern "C" int luaopen_protoc(lua_State* L) {
    using namespace lumora::luabind::pb;
    PbLogCapture::Install();
    lua_createtable(L, 0, 2);
    RegisterWithState(L, kFunctions);
    return 1;
}
