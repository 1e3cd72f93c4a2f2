#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "luabind/Lua.h"

namespace lumora::luabind {

// Hand-written lua_CFunctions that replace the generic Value path for one member of a
// registered class (hot paths: the byte buffer codec, transforms). The member stays described in
// the reflection registry (docs, SendMessage, templates); the binding exports the raw function.
// A raw method gets the same stack as any Lua function (self first for `obj:Method()`); use
// CheckObject<T>(L, 1) (luabind/Push.h) for self and a StackGuard. Register from a file-level
// static before the state binds its classes:
//   static lumora::luabind::RawMethod wb{"ByteBuffer", "WriteInt", &WriteIntThunk};
class RawMethods {
public:
    enum class Kind { Method, Getter, Setter };
    struct Entry {
        std::string member;
        Kind kind;
        lua_CFunction fn;
    };
    static void Add(const std::string& cls, const std::string& member, lua_CFunction fn,
                    Kind kind = Kind::Method);
    static lua_CFunction Find(std::string_view cls, std::string_view member, Kind kind);
    // Every raw function of one class (most have none): the export asks once per class.
    static std::vector<Entry> Of(std::string_view cls);
};

struct RawMethod {
    RawMethod(const std::string& cls, const std::string& member, lua_CFunction fn,
              RawMethods::Kind kind = RawMethods::Kind::Method) {
        RawMethods::Add(cls, member, fn, kind);
    }
};

}  // namespace lumora::luabind
