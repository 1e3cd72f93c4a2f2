#pragma once

#include <memory>

// The anchor of the frame benchmark, defined in its own file so the compiler cannot see the
// one implementation and turn the virtual calls into direct ones.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
    virtual long count() const = 0;
};

std::unique_ptr<Plain> MakePlain();
