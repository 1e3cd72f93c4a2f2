/*
 * Counts Update calls on heap objects that callers own and see only as Plain.
 */
#include "Anchor.h"

namespace {
struct PlainCounter : Plain {
    long n = 0;
    void Update() override { ++n; }
    long count() const override { return n; }
};
}  // namespace

std::unique_ptr<Plain> MakePlain() {
    return std::make_unique<PlainCounter>();
}
