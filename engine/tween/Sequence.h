#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace lumora::engine {

// Tweens laid out on one timeline and played as one. A tween put in a sequence is taken
// from the manager: the sequence drives it. A sequence loops like any tween: a restart puts
// every part back at its start, a yoyo plays the timeline backwards. Its parts may loop a
// finite number of times; a sequence inside a yoyo sequence only plays forwards.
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
        bool atStart = false;  // put back at its start by a backward run: nothing left to do
    };
    Sequence& Place(float at, const std::shared_ptr<Tween>& t);
    // At the change from run m_run to `run`: the old run is finished, a forward run starts
    // from every part's start.
    void Turn(int run);
    void FinishForward();
    void Rewind();
    void PlaceForward(float pos);
    void PlaceBackward(float pos);
    bool Backward(int run) const;

    std::vector<Item> m_items;
    float m_lastAt = 0;
    int m_run = 0;
};

}  // namespace lumora::engine
