// Any bytes as the update journal a killed run left in the data folder: a journal that reads
// must name only paths inside the data folder and serialize back to the same bytes, so a damaged
// file can never be acted on as a shorter commit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ResourceList.h"
#include "hotupdate/UpdateJournal.h"

using lumora::ResourceList;
using lumora::UpdateJournal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UpdateJournal journal;
    std::string why;
    if (!UpdateJournal::Parse(text, journal, why)) {
        if (why.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (const auto& e : journal.entries)
        if (!ResourceList::IsSafeRelative(e.path)) __builtin_trap();
    if (journal.Serialize() != text) __builtin_trap();
    return 0;
}
