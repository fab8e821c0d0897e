#pragma once

namespace httplib {
struct Request;
}

namespace devserver {

// httplib gives handlers no socket, so connections are found among the process's sockets by
// their ports (the server runs in-process) and shut down.

// The connection that carried `req`, without an answer.
bool dropConnection(const httplib::Request& req);
// Every connection accepted on `localPort`: idle keep-alive connections would otherwise hold
// the server's workers (and its stop) until they time out.
void dropConnectionsOnPort(int localPort);

}  // namespace devserver
