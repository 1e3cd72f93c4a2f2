/*
 * Parses, remaps and runs listeners stored as data. ParsePersistent turns template lists into
 * calls, RemapPersistent points a copy's calls at its own objects, and InvokePersistent sends a
 * call through the registry by method name.
 */
#include "engine/ui/UIEvent.h"

#include "engine/log/Console.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/CloneMap.h"

namespace lumora::engine::detail {

void InvokePersistent(const PersistentCall& call, const ValueList& eventArgs) {
    auto target = call.target.lock();
    if (!IsAlive(target)) return;
    try {
        // A listener's own arguments replace the event's: with 5 stored, a toggle going on passes
        // 5, not true.
        const ValueList& args = call.args.empty() ? eventArgs : call.args;
        Registry::Instance().Invoke(target.get(), call.method, args);
    } catch (const std::exception& e) {
        // A template's listener failing is the template's fault: report it, keep the event going.
        Debug::LogError(std::string("listener ") + target->TypeName() + "." + call.method + ": " +
                        e.what());
    }
}

void RemapPersistent(std::vector<PersistentCall>& calls, const CloneMap& map) {
    for (auto& c : calls) c.target = map.Remap(c.target);
}

std::vector<PersistentCall> ParsePersistent(const ValueList& entries) {
    std::vector<PersistentCall> out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Value& e = entries[i];
        // The size test comes before l[0] and l[1] are read; entry 0 is reported as listener 1.
        if (e.type() != ValueType::List || e.AsList().size() < 2)
            throw ReflectError("listener " + std::to_string(i + 1) +
                               " must be [target, \"Method\", arg?]");
        const ValueList& l = e.AsList();
        PersistentCall c;
        c.target = l[0].AsObject();
        if (!c.target.lock())
            throw ReflectError("listener " + std::to_string(i + 1) + " has no target");
        c.method = l[1].AsText();
        // An entry of two elements leaves args empty, so the event's arguments are passed; a third
        // element becomes args[0].
        c.args.assign(l.begin() + 2, l.end());
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace lumora::engine::detail
