#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Value.h"

namespace lumora::engine {

// One named parameter of an outside SDK call (event parameters, entries of a channel SDK).
struct SdkParam {
    std::string name;
    Value value;
    bool operator==(const SdkParam& o) const {
        return name == o.name && value.type() == o.value.type() &&
               value.ToString() == o.value.ToString();
    }
};
using SdkParams = std::vector<SdkParam>;

// What a failed SDK call throws (a programmed failure of a recording SDK, or the SDK's own).
class SdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outcome an SDK reports to a completion handler (login, share, query, invitation).
struct SdkResult {
    bool cancelled = false;
    std::string error;
    std::string rawResult;
};

}  // namespace lumora::engine
