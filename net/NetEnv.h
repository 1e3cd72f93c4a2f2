#pragma once

#include <string>

namespace lumora {

// What the network layer reads from the rest of the shell: the debug level and the game
// server's address from the application constants, the file log and the engine log.
int NetDebugMode();
std::string NetSocketAddress();
int NetSocketPort();

void NetLogWarning(const std::string& text);  // file log, warning level
void NetLogError(const std::string& text);    // file log, error level
void NetEngineLogError(const std::string& text);

}  // namespace lumora
