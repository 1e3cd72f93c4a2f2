#pragma once

namespace lumora {

// Connection event codes shared with the Lua scripts; they share the event queue's number space
// with message ids.
struct Protocal {
    static constexpr int Connect = 101;         // the connection is established
    static constexpr int Exception = 102;       // the read side failed or the server closed
    static constexpr int Disconnect = 103;      // reserved for scripts
    static constexpr int ConnectOutTime = 104;  // the connect completion itself failed
    static constexpr int MessageError = 105;    // reserved for scripts
};

}  // namespace lumora
