#include "engine/core/Object.h"

#include <atomic>
#include <limits>

namespace lumora::engine {

namespace {
// Ids count up from 1 and are never reused; past INT32_MAX they continue from the negative side,
// the way the engine hands out ids for runtime objects.
std::atomic<int64_t> g_nextId{1};

int32_t NextInstanceId() {
    int64_t n = g_nextId.fetch_add(1, std::memory_order_relaxed);
    if (n <= std::numeric_limits<int32_t>::max()) return static_cast<int32_t>(n);
    return static_cast<int32_t>(std::numeric_limits<int32_t>::max() - n);
}
}  // namespace

Object::Object() : m_instanceId(NextInstanceId()) {}
Object::Object(std::string name) : m_instanceId(NextInstanceId()), m_name(std::move(name)) {}
Object::Object(const Object& o)
    : enable_shared_from_this(), m_instanceId(NextInstanceId()), m_name(o.m_name) {}
Object::~Object() = default;

}  // namespace lumora::engine
