#pragma once
// A TCP socket bound to a free port of 127.0.0.1, for the stand-ins of servers
// that do not answer or are not running.

namespace wx::test {

struct LoopbackSocket {
    int socket = -1; // closed by its owner
    int port = 0;    // 0 when no port could be bound
};

LoopbackSocket bindLoopbackSocket();

} // namespace wx::test
