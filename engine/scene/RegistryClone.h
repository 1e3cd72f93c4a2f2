#pragma once

#include <memory>

namespace lumora::engine {

class CloneMap;
class Component;

// Instantiate's fallbacks through the reflection registry, for components that cannot copy
// themselves (those made by a class-name factory, as templates are):
// a new instance of the same registered class with every readable and writable member copied
// (fields first, then properties), or null when the class is not registered or not constructible.
std::shared_ptr<Component> CloneThroughRegistry(const Component& original);
// Points every registered object member (and object in a list member) of `copy` that refers into
// the original tree at its copy.
void RemapThroughRegistry(Component& copy, const CloneMap& map);

}  // namespace lumora::engine
