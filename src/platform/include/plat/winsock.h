// Windows Sockets as the system calls it (version 2.2 through WSOCK32),
// over the host's POSIX sockets. Not for a source that also includes the
// host's own socket headers: the names are the same.
#pragma once

#include <cstdint>

#include "plat/wsdefs.h"

using plat_ws::ADDRESS_FAMILY;
using plat_ws::addrinfo;
using plat_ws::in6_addr;
using plat_ws::in_addr;
using plat_ws::linger;
using plat_ws::sockaddr;
using plat_ws::sockaddr_in;
using plat_ws::sockaddr_in6;
using plat_ws::SOCKET;
using plat_ws::WSADATA;
using plat_ws::WSAPOLLFD;

using plat_ws::accept;
using plat_ws::bind;
using plat_ws::closesocket;
using plat_ws::connect;
using plat_ws::freeaddrinfo;
using plat_ws::getaddrinfo;
using plat_ws::gethostname;
using plat_ws::getnameinfo;
using plat_ws::getpeername;
using plat_ws::getsockname;
using plat_ws::ioctlsocket;
using plat_ws::listen;
using plat_ws::recv;
using plat_ws::recvfrom;
using plat_ws::send;
using plat_ws::sendto;
using plat_ws::setsockopt;
using plat_ws::shutdown;
using plat_ws::socket;
using plat_ws::WSACleanup;
using plat_ws::WSAGetLastError;
using plat_ws::WSAPoll;
using plat_ws::WSASetLastError;
using plat_ws::WSAStartup;

typedef WSADATA* LPWSADATA;
typedef plat_ws::sockaddr SOCKADDR;
typedef plat_ws::sockaddr_in SOCKADDR_IN;
typedef plat_ws::sockaddr_in6 SOCKADDR_IN6;

// A plain text substitution: with it `addr.s6_addr[0]` compiles as `addr.u.Byte[0]`. It rewrites
// that word wherever it appears after this point, so no other variable or member can use the name.
#define s6_addr u.Byte

// Macros ignore namespaces, so each value spells out its plat_ws scope and works from any scope
// without a using declaration. The constants behind them carry a ws_ prefix, which keeps these
// macros from rewriting their names.
#define AF_UNSPEC (plat_ws::ws_AF_UNSPEC)
#define AF_INET (plat_ws::ws_AF_INET)
#define AF_INET6 (plat_ws::ws_AF_INET6)
#define SOCK_STREAM (plat_ws::ws_SOCK_STREAM)
#define SOCK_DGRAM (plat_ws::ws_SOCK_DGRAM)
#define IPPROTO_TCP (plat_ws::ws_IPPROTO_TCP)
#define IPPROTO_UDP (plat_ws::ws_IPPROTO_UDP)
#define SOL_SOCKET (plat_ws::ws_SOL_SOCKET)
#define SO_REUSEADDR (plat_ws::ws_SO_REUSEADDR)
#define SO_LINGER (plat_ws::ws_SO_LINGER)
#define SO_EXCLUSIVEADDRUSE (plat_ws::ws_SO_EXCLUSIVEADDRUSE)
#define TCP_NODELAY (plat_ws::ws_TCP_NODELAY)
#define FIONREAD (plat_ws::ws_FIONREAD)
#define INADDR_ANY (plat_ws::ws_INADDR_ANY)
#define INADDR_LOOPBACK (plat_ws::ws_INADDR_LOOPBACK)
#define NI_NUMERICHOST (plat_ws::ws_NI_NUMERICHOST)
#define NI_MAXHOST (plat_ws::ws_NI_MAXHOST)
#define POLLERR (plat_ws::ws_POLLERR)
#define POLLHUP (plat_ws::ws_POLLHUP)
#define POLLNVAL (plat_ws::ws_POLLNVAL)
#define POLLWRNORM (plat_ws::ws_POLLWRNORM)
// The same bits as POLLWRNORM, so a result cannot tell the two apart.
#define POLLOUT (plat_ws::ws_POLLWRNORM)
#define POLLRDNORM (plat_ws::ws_POLLRDNORM)
#define POLLRDBAND (plat_ws::ws_POLLRDBAND)
// A union of two flags: test it with `&`, which is nonzero when either is set. Comparing with `==`
// would miss a socket that reports just one of them.
#define POLLIN (plat_ws::ws_POLLRDNORM | plat_ws::ws_POLLRDBAND)
#define POLLPRI (plat_ws::ws_POLLPRI)
#define EAI_AGAIN (plat_ws::ws_EAI_AGAIN)
#define EAI_BADFLAGS (plat_ws::ws_EAI_BADFLAGS)
#define EAI_FAIL (plat_ws::ws_EAI_FAIL)
#define EAI_FAMILY (plat_ws::ws_EAI_FAMILY)
#define EAI_MEMORY (plat_ws::ws_EAI_MEMORY)
#define EAI_NONAME (plat_ws::ws_EAI_NONAME)
#define EAI_SERVICE (plat_ws::ws_EAI_SERVICE)
#define EAI_SOCKTYPE (plat_ws::ws_EAI_SOCKTYPE)

// Network byte order is big-endian; the host is little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "byte order of the host");
inline USHORT htons(USHORT v)
{
    // The shifts work on an int, so 0x1234 gives 0x123400 | 0x12 = 0x123412; the cast drops the
    // top byte and leaves 0x3412.
    return static_cast<USHORT>((v << 8) | (v >> 8));
}
inline USHORT ntohs(USHORT v)
{
    // Swapping two bytes twice restores them, so one function serves both directions: 0x3412
    // becomes 0x1234 again.
    return htons(v);
}
inline ULONG htonl(ULONG v)
{
    // Reverses all four bytes: 0x7F000001 becomes 0x0100007F, which lies in memory as 7F 00 00 01,
    // the order the network expects.
    return __builtin_bswap32(v);
}
inline ULONG ntohl(ULONG v)
{
    return htonl(v);
}
