#pragma once

#include <string>

namespace lumora::app {

// Writes the port as one decimal line to `path`, through a file beside it renamed into place,
// so a reader that sees the file sees the whole number. Throws std::runtime_error on failure.
void WritePortFile(const std::string& path, int port);

}  // namespace lumora::app
