#include "luabind/RawMethods.h"

#include <mutex>
#include <tuple>

namespace lumora::luabind {

namespace {
using Key = std::tuple<std::string, std::string, int>;
std::map<Key, lua_CFunction>& Table() {
    static std::map<Key, lua_CFunction> t;
    return t;
}
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void RawMethods::Add(const std::string& cls, const std::string& member, lua_CFunction fn,
                     Kind kind) {
    std::lock_guard lock(Mutex());
    Table()[Key{cls, member, static_cast<int>(kind)}] = fn;
}

lua_CFunction RawMethods::Find(const std::string& cls, const std::string& member, Kind kind) {
    std::lock_guard lock(Mutex());
    auto it = Table().find(Key{cls, member, static_cast<int>(kind)});
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace lumora::luabind
