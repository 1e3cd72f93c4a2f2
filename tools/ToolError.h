#pragma once

#include <stdexcept>

namespace lumora::tools {

// Every failure of a content tool: one line that says what and where.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumora::tools
