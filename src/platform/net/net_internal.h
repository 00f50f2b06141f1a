// What the Windows Sockets modules share: the started state, WSA codes from
// POSIX errors, socket addresses converted between the Windows layout and
// the host's, and the blocking hook.
#pragma once

#include <poll.h>
#include <sys/socket.h>

#include "plat/wsdefs.h"

namespace plat::net {

// False, with WSANOTINITIALISED as the last error, before WSAStartup.
bool started();
// Sets the last error to the WSA code of `error` (a POSIX errno) and gives
// SOCKET_ERROR; errno itself is left as it was.
int failErrno(int error);
// Sets the last error to `code` and gives SOCKET_ERROR.
int failCode(int code);

int hostFamily(int wsFamily);
int wsFamily(int hostFamily);
// A Windows socket address as the host's; false (last error set) when it is
// missing, too short or of a family the host layer does not carry.
bool toHost(const plat_ws::sockaddr* address, int length, sockaddr_storage& out, socklen_t& outLength);
// The host's socket address in the Windows layout; the length is in and out
// as the calls have it. False (last error set) when it does not fit.
bool fromHost(const sockaddr_storage& address, socklen_t length, plat_ws::sockaddr* out, int* outLength);

// The blocking hook: waits as poll does for up to `timeoutMs` of the
// platform clock (below 0: without limit), running the due timers between
// slices. Gives the count of ready descriptors, 0 when the time ran out, or
// SOCKET_ERROR with the last error set: WSAEINTR when a timer closed one of
// the sockets waited on.
int waitReady(pollfd* fds, nfds_t count, int timeoutMs);
// Waits without limit for `events` (host poll bits) of one socket, for a
// call that would block; false (last error set) when the wait failed.
bool waitFor(int fd, short events);
// The socket is being closed: a wait on it ends with WSAEINTR.
void noteClosing(int fd);

} // namespace plat::net
