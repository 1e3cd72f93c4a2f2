/*
 * Keeps one process-wide table from class name to hand-written Lua functions, with a single mutex
 * held for each access. Of returns a copy, so its caller can walk the list after the lock is
 * released.
 */
#include "luabind/RawMethods.h"

#include <map>
#include <mutex>

namespace lumora::luabind {

namespace {
using Table = std::map<std::string, std::vector<RawMethods::Entry>, std::less<>>;
// Built on first use, so file-level statics elsewhere can register whatever the initialization
// order.
Table& Classes() {
    static Table t;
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
    auto& list = Classes()[cls];
    for (Entry& e : list) {
        // The same member and kind replaces the function; a getter and a setter may share a name.
        if (e.member == member && e.kind == kind) {
            e.fn = fn;
            return;
        }
    }
    list.push_back(Entry{member, kind, fn});
}

lua_CFunction RawMethods::Find(std::string_view cls, std::string_view member, Kind kind) {
    std::lock_guard lock(Mutex());
    auto it = Classes().find(cls);
    if (it == Classes().end()) return nullptr;
    for (const Entry& e : it->second)
        if (e.member == member && e.kind == kind) return e.fn;
    return nullptr;
}

std::vector<RawMethods::Entry> RawMethods::Of(std::string_view cls) {
    std::lock_guard lock(Mutex());
    auto it = Classes().find(cls);
    return it == Classes().end() ? std::vector<Entry>{} : it->second;
}

}  // namespace lumora::luabind
