#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace lumora::engine {

// Tweens laid out on one timeline and played as one. A tween put in a sequence is taken
// from the manager: the sequence drives it. Sequences play once (their own loops are not
// supported); their parts may loop a finite number of times.
class Sequence : public Tween {
public:
    Sequence() : Tween(0, nullptr) {}
    const char* TypeName() const override { return "Sequence"; }

    // At the end of the timeline.
    Sequence& Append(const std::shared_ptr<Tween>& t);
    // At `at` seconds from the sequence's start.
    Sequence& Insert(float at, const std::shared_ptr<Tween>& t);
    // At the same time as the tween added last.
    Sequence& Join(const std::shared_ptr<Tween>& t);
    // Empty time at the end.
    Sequence& AppendInterval(float seconds);

    size_t size() const { return m_items.size(); }
    bool Seek(float t) override;

private:
    struct Item {
        float at;
        std::shared_ptr<Tween> tween;
    };
    Sequence& Place(float at, const std::shared_ptr<Tween>& t);
    std::vector<Item> m_items;
    float m_lastAt = 0;
};

}  // namespace lumora::engine
