// The types, values and calls of the platform's Windows Sockets, in a
// namespace of their own: their Windows names are those of the host's POSIX
// socket calls, so the platform's own sources, which call the host, see them
// only here. The system's code includes plat/winsock.h, which gives them
// their Windows names.
#pragma once

#include <cstddef>

#include "plat/core.h"

// Values that no host header defines are given their Windows names here.
#define INVALID_SOCKET (~static_cast<plat_ws::SOCKET>(0))
#define SOCKET_ERROR (-1)
#define SD_RECEIVE 0
#define SD_SEND 1
#define SD_BOTH 2

#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAENAMETOOLONG 10063
#define WSAEHOSTDOWN 10064
#define WSAEHOSTUNREACH 10065
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093
#define WSATYPE_NOT_FOUND 10109
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSA_NOT_ENOUGH_MEMORY 8

namespace plat_ws {

typedef UINT_PTR SOCKET;
typedef USHORT ADDRESS_FAMILY;

enum : int {
    ws_AF_UNSPEC = 0,
    ws_AF_INET = 2,
    ws_AF_INET6 = 23,
    ws_SOCK_STREAM = 1,
    ws_SOCK_DGRAM = 2,
    ws_IPPROTO_TCP = 6,
    ws_IPPROTO_UDP = 17,
    ws_SOL_SOCKET = 0xffff,
    ws_SO_REUSEADDR = 0x0004,
    ws_SO_LINGER = 0x0080,
    ws_SO_EXCLUSIVEADDRUSE = ~0x0004,
    ws_TCP_NODELAY = 0x0001,
    ws_NI_NUMERICHOST = 0x02,
    ws_NI_MAXHOST = 1025,
    ws_POLLERR = 0x0001,
    ws_POLLHUP = 0x0002,
    ws_POLLNVAL = 0x0004,
    ws_POLLWRNORM = 0x0010,
    ws_POLLRDNORM = 0x0100,
    ws_POLLRDBAND = 0x0200,
    ws_POLLPRI = 0x0400,
    ws_EAI_AGAIN = WSATRY_AGAIN,
    ws_EAI_BADFLAGS = WSAEINVAL,
    ws_EAI_FAIL = WSANO_RECOVERY,
    ws_EAI_FAMILY = WSAEAFNOSUPPORT,
    ws_EAI_MEMORY = WSA_NOT_ENOUGH_MEMORY,
    ws_EAI_NONAME = WSAHOST_NOT_FOUND,
    ws_EAI_SERVICE = WSATYPE_NOT_FOUND,
    ws_EAI_SOCKTYPE = WSAESOCKTNOSUPPORT,
};
constexpr long ws_FIONREAD = 0x4004667F;
constexpr ULONG ws_INADDR_ANY = 0;
constexpr ULONG ws_INADDR_LOOPBACK = 0x7f000001;

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[257];
    char szSystemStatus[129];
};

// Addresses as Windows lays them out; the port and addresses are in network
// byte order.
struct in_addr {
    ULONG s_addr;
};
struct in6_addr {
    union {
        UCHAR Byte[16];
    } u;
};
struct sockaddr {
    ADDRESS_FAMILY sa_family;
    CHAR sa_data[14];
};
struct sockaddr_in {
    ADDRESS_FAMILY sin_family;
    USHORT sin_port;
    in_addr sin_addr;
    CHAR sin_zero[8];
};
struct sockaddr_in6 {
    ADDRESS_FAMILY sin6_family;
    USHORT sin6_port;
    ULONG sin6_flowinfo;
    in6_addr sin6_addr;
    ULONG sin6_scope_id;
};
static_assert(sizeof(sockaddr_in) == 16 && sizeof(sockaddr_in6) == 28, "Windows address lengths");

// Windows keeps the canonical name before the address.
struct addrinfo {
    int ai_flags;
    int ai_family;
    int ai_socktype;
    int ai_protocol;
    size_t ai_addrlen;
    char* ai_canonname;
    sockaddr* ai_addr;
    addrinfo* ai_next;
};

struct linger {
    USHORT l_onoff;
    USHORT l_linger;
};

struct WSAPOLLFD {
    SOCKET fd;
    SHORT events;
    SHORT revents;
};

// Every call but WSAStartup fails with WSANOTINITIALISED until the layer is
// started. A failed call sets the last error to its WSA code and leaves errno
// as the host call set it, so that callers can still take the system's text.
int WSAStartup(WORD versionRequested, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

// Sockets block as on Windows: connect, accept, send (until every byte is
// handed over), recv, sendto, recvfrom and WSAPoll wait, and on the user-
// interface thread the due timers run while they wait. A timer that closes
// the socket waited on ends the call with WSAEINTR.
SOCKET socket(int af, int type, int protocol);
int bind(SOCKET s, const sockaddr* name, int namelen);
int connect(SOCKET s, const sockaddr* name, int namelen);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr* addr, int* addrlen);
int send(SOCKET s, const char* buf, int len, int flags);
int recv(SOCKET s, char* buf, int len, int flags);
int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen);
int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int ioctlsocket(SOCKET s, long cmd, ULONG* argp);
int getsockname(SOCKET s, sockaddr* name, int* namelen);
int getpeername(SOCKET s, sockaddr* name, int* namelen);
// Waits up to timeout milliseconds of the platform clock (negative: without
// limit) for the events. On the virtual clock the wait moves the clock on to
// the next due timer or the end instead of waiting that long.
int WSAPoll(WSAPOLLFD* fds, ULONG count, INT timeout);
// The length is an int as on Windows: a size_t length would choose the
// host's own gethostname wherever <unistd.h> is included.
int gethostname(char* name, int namelen);

// Return 0 or an EAI code; the list is the platform's and is freed with
// freeaddrinfo.
int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result);
void freeaddrinfo(addrinfo* list);
int getnameinfo(const sockaddr* addr, int addrlen, char* host, DWORD hostlen, char* serv, DWORD servlen, int flags);

} // namespace plat_ws
