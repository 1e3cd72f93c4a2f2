#pragma once

#include <memory>
#include <vector>

namespace lumora::engine {

class Component;
class RectTransform;
class Transform;

// The layout pass of one engine. Changes mark the topmost layout root above them; once per
// frame, after LateUpdate, each marked root is rebuilt: sizes are gathered children first and
// set parents first, the horizontal axis for the whole tree before the vertical one. With
// nothing marked the pass costs one emptiness check.
class LayoutRebuilder {
public:
    // Rebuilds the layout of this rectangle's tree now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Queues the layout root above this rectangle for the frame's layout pass.
    static void MarkLayoutForRebuild(RectTransform* rect);

    void Mark(RectTransform* root);
    // The frame's pass. A root marked while another is rebuilt (a list inside a cell that the
    // outer layout just resized) is rebuilt in the same pass.
    void Run();
    bool rebuilding() const { return m_rebuilding; }
    size_t pending() const { return m_queue.size(); }
    // Roots rebuilt so far (by the pass or forced): tests and benchmarks watch it.
    long rebuildCount() const { return m_rebuilds; }

    static void Rebuild(RectTransform* root);

private:
    std::vector<std::weak_ptr<Component>> m_queue, m_scratch;
    bool m_rebuilding = false;
    Component* m_current = nullptr;  // the root being rebuilt: its own marks are redundant
    long m_rebuilds = 0;
};

}  // namespace lumora::engine
