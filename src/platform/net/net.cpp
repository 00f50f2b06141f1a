// Windows Sockets over POSIX sockets: a SOCKET is the host's descriptor.
#include "plat/wsdefs.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net_internal.h"
#include "plat/sendhook.h"

namespace plat::net {

namespace {

std::atomic<int> startCount{0};

struct ErrnoCode {
    int error;
    int code;
};

const ErrnoCode errnoCodes[] = {
    {EINTR, WSAEINTR},
    {EBADF, WSAENOTSOCK},
    {EACCES, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EWOULDBLOCK, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEINPROGRESS},
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {EPIPE, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {ENAMETOOLONG, WSAENAMETOOLONG},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

} // namespace

bool started()
{
    if (startCount.load() > 0)
        return true;
    SetLastError(WSANOTINITIALISED);
    return false;
}

int failCode(int code)
{
    SetLastError(static_cast<DWORD>(code));
    return SOCKET_ERROR;
}

int failErrno(int error)
{
    for (const ErrnoCode& e : errnoCodes)
        if (e.error == error)
            return failCode(e.code);
    return failCode(WSAEINVAL);
}

int hostFamily(int family)
{
    switch (family) {
    case plat_ws::ws_AF_INET:
        return AF_INET;
    case plat_ws::ws_AF_INET6:
        return AF_INET6;
    case plat_ws::ws_AF_UNSPEC:
        return AF_UNSPEC;
    default:
        return -1;
    }
}

int wsFamily(int family)
{
    switch (family) {
    case AF_INET:
        return plat_ws::ws_AF_INET;
    case AF_INET6:
        return plat_ws::ws_AF_INET6;
    default:
        return plat_ws::ws_AF_UNSPEC;
    }
}

// The layouts differ only in the number of the IPv6 family.
bool toHost(const plat_ws::sockaddr* address, int length, sockaddr_storage& out, socklen_t& outLength)
{
    if (!address || length < static_cast<int>(sizeof(plat_ws::sockaddr_in))) {
        failCode(WSAEFAULT);
        return false;
    }
    const int family = hostFamily(address->sa_family);
    const int needed =
        family == AF_INET6 ? static_cast<int>(sizeof(sockaddr_in6)) : static_cast<int>(sizeof(sockaddr_in));
    if (family != AF_INET && family != AF_INET6) {
        failCode(WSAEAFNOSUPPORT);
        return false;
    }
    if (length < needed) {
        failCode(WSAEFAULT);
        return false;
    }
    std::memset(&out, 0, sizeof out);
    std::memcpy(&out, address, static_cast<size_t>(needed));
    out.ss_family = static_cast<sa_family_t>(family);
    outLength = static_cast<socklen_t>(needed);
    return true;
}

bool fromHost(const sockaddr_storage& address, socklen_t length, plat_ws::sockaddr* out, int* outLength)
{
    if (!out || !outLength)
        return true;
    const size_t fits = std::min(static_cast<size_t>(length), sizeof address);
    if (*outLength < 0 || static_cast<size_t>(*outLength) < fits) {
        failCode(WSAEFAULT);
        return false;
    }
    std::memcpy(out, &address, fits);
    if (fits >= sizeof(out->sa_family))
        out->sa_family = static_cast<plat_ws::ADDRESS_FAMILY>(wsFamily(address.ss_family));
    *outLength = static_cast<int>(fits);
    return true;
}

} // namespace plat::net

namespace plat_ws {

using namespace plat::net;

namespace {

constexpr WORD highVersion = MAKEWORD(2, 2);

int fd(SOCKET s)
{
    return s > static_cast<SOCKET>(INT32_MAX) ? -1 : static_cast<int>(s);
}

// Host sockets never block: a call that would block waits for `events` in
// the blocking hook and is made again, and a signal does not end it. The
// result, or SOCKET_ERROR with the last error set.
template <typename Call> ssize_t blocking(SOCKET s, short events, Call call)
{
    for (;;) {
        const ssize_t r = call();
        if (r >= 0)
            return r;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return failErrno(errno);
        if (!waitFor(fd(s), events))
            return SOCKET_ERROR;
    }
}

} // namespace

int WSAStartup(WORD versionRequested, WSADATA* data)
{
    if (LOBYTE(versionRequested) < 1)
        return WSAVERNOTSUPPORTED;
    if (!data)
        return WSAEFAULT;
    const bool above = LOBYTE(versionRequested) > 2 || (LOBYTE(versionRequested) == 2 && HIBYTE(versionRequested) > 2);
    std::memset(data, 0, sizeof *data);
    data->wVersion = above ? highVersion : versionRequested;
    data->wHighVersion = highVersion;
    std::strcpy(data->szDescription, "KWB Windows Sockets over POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
    ++startCount;
    return 0;
}

int WSACleanup()
{
    if (!started())
        return SOCKET_ERROR;
    --startCount;
    return 0;
}

int WSAGetLastError()
{
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int error)
{
    SetLastError(static_cast<DWORD>(error));
}

SOCKET socket(int af, int type, int protocol)
{
    if (!started())
        return INVALID_SOCKET;
    const int family = hostFamily(af);
    if (family != AF_INET && family != AF_INET6) {
        failCode(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    if (type != ws_SOCK_STREAM && type != ws_SOCK_DGRAM) {
        failCode(WSAESOCKTNOSUPPORT);
        return INVALID_SOCKET;
    }
    // The numbers of the types and protocols are those of the host.
    const int s = ::socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, protocol);
    if (s < 0) {
        failErrno(errno);
        return INVALID_SOCKET;
    }
    return static_cast<SOCKET>(s);
}

int bind(SOCKET s, const sockaddr* name, int namelen)
{
    sockaddr_storage host;
    socklen_t length;
    if (!started() || !toHost(name, namelen, host, length))
        return SOCKET_ERROR;
    return ::bind(fd(s), reinterpret_cast<const ::sockaddr*>(&host), length) < 0 ? failErrno(errno) : 0;
}

int connect(SOCKET s, const sockaddr* name, int namelen)
{
    sockaddr_storage host;
    socklen_t length;
    if (!started() || !toHost(name, namelen, host, length))
        return SOCKET_ERROR;
    if (::connect(fd(s), reinterpret_cast<const ::sockaddr*>(&host), length) == 0)
        return 0;
    if (errno != EINPROGRESS && errno != EINTR)
        return failErrno(errno);
    // The connect goes on by itself; wait for its outcome. The system's own
    // connect limit ends a connect that nobody answers.
    if (!waitFor(fd(s), POLLOUT))
        return SOCKET_ERROR;
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd(s), SOL_SOCKET, SO_ERROR, &error, &size) < 0)
        return failErrno(errno);
    if (error == 0)
        return 0;
    errno = error;
    return failErrno(error);
}

int listen(SOCKET s, int backlog)
{
    if (!started())
        return SOCKET_ERROR;
    return ::listen(fd(s), backlog) < 0 ? failErrno(errno) : 0;
}

SOCKET accept(SOCKET s, sockaddr* addr, int* addrlen)
{
    if (!started())
        return INVALID_SOCKET;
    sockaddr_storage host{};
    socklen_t length = sizeof host;
    const int c = static_cast<int>(blocking(s, POLLIN, [&] {
        length = sizeof host;
        return ::accept4(fd(s), reinterpret_cast<::sockaddr*>(&host), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
    }));
    if (c < 0)
        return INVALID_SOCKET;
    if (!fromHost(host, length, addr, addrlen)) {
        ::close(c);
        return INVALID_SOCKET;
    }
    return static_cast<SOCKET>(c);
}

// Windows has no broken-pipe signal: a send to a closed peer fails. A
// blocking send hands over every byte before it returns.
int send(SOCKET s, const char* buf, int len, int flags)
{
    plat_noteSend(s, len);
    if (!started())
        return SOCKET_ERROR;
    if (len < 0 || flags != 0)
        return failCode(WSAEINVAL);
    int done = 0;
    do {
        const ssize_t r = blocking(
            s, POLLOUT, [&] { return ::send(fd(s), buf + done, static_cast<size_t>(len - done), MSG_NOSIGNAL); });
        if (r < 0)
            return SOCKET_ERROR;
        done += static_cast<int>(r);
    } while (done < len);
    return done;
}

int recv(SOCKET s, char* buf, int len, int flags)
{
    if (!started())
        return SOCKET_ERROR;
    if (len < 0 || flags != 0)
        return failCode(WSAEINVAL);
    return static_cast<int>(blocking(s, POLLIN, [&] { return ::recv(fd(s), buf, static_cast<size_t>(len), 0); }));
}

int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen)
{
    sockaddr_storage host;
    socklen_t length;
    if (!started() || !toHost(to, tolen, host, length))
        return SOCKET_ERROR;
    if (len < 0 || flags != 0)
        return failCode(WSAEINVAL);
    return static_cast<int>(blocking(s, POLLOUT, [&] {
        return ::sendto(fd(s), buf, static_cast<size_t>(len), MSG_NOSIGNAL, reinterpret_cast<const ::sockaddr*>(&host),
                        length);
    }));
}

int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen)
{
    if (!started())
        return SOCKET_ERROR;
    if (len < 0 || flags != 0)
        return failCode(WSAEINVAL);
    sockaddr_storage host{};
    socklen_t length = sizeof host;
    const ssize_t r = blocking(s, POLLIN, [&] {
        length = sizeof host;
        return ::recvfrom(fd(s), buf, static_cast<size_t>(len), 0, reinterpret_cast<::sockaddr*>(&host), &length);
    });
    if (r < 0)
        return SOCKET_ERROR;
    return fromHost(host, length, from, fromlen) ? static_cast<int>(r) : SOCKET_ERROR;
}

int shutdown(SOCKET s, int how)
{
    if (!started())
        return SOCKET_ERROR;
    static_assert(SD_RECEIVE == SHUT_RD && SD_SEND == SHUT_WR && SD_BOTH == SHUT_RDWR);
    return ::shutdown(fd(s), how) < 0 ? failErrno(errno) : 0;
}

int closesocket(SOCKET s)
{
    if (!started())
        return SOCKET_ERROR;
    noteClosing(fd(s));
    // The descriptor is gone even when close reports an error.
    return ::close(fd(s)) < 0 && errno != EINTR ? failErrno(errno) : 0;
}

int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen)
{
    if (!started())
        return SOCKET_ERROR;
    if (!optval)
        return failCode(WSAEFAULT);
    const bool socketLevel = level == ws_SOL_SOCKET;
    if (socketLevel && optname == ws_SO_LINGER) {
        if (optlen < static_cast<int>(sizeof(plat_ws::linger)))
            return failCode(WSAEFAULT);
        plat_ws::linger l;
        std::memcpy(&l, optval, sizeof l);
        const ::linger host{l.l_onoff, l.l_linger};
        return ::setsockopt(fd(s), SOL_SOCKET, SO_LINGER, &host, sizeof host) < 0 ? failErrno(errno) : 0;
    }
    int hostLevel;
    int hostName;
    if (socketLevel && optname == ws_SO_EXCLUSIVEADDRUSE) {
        // The host already refuses a second bind of a bound address and port
        // unless both sockets ask for reuse; the option only has to be known.
        hostLevel = -1;
        hostName = -1;
    } else if (socketLevel && optname == ws_SO_REUSEADDR) {
        hostLevel = SOL_SOCKET;
        hostName = SO_REUSEADDR;
    } else if (level == ws_IPPROTO_TCP && optname == ws_TCP_NODELAY) {
        hostLevel = IPPROTO_TCP;
        hostName = TCP_NODELAY;
    } else {
        return failCode(WSAENOPROTOOPT);
    }
    if (optlen < static_cast<int>(sizeof(int)))
        return failCode(WSAEFAULT);
    int value;
    std::memcpy(&value, optval, sizeof value);
    if (hostLevel < 0) {
        int type;
        socklen_t size = sizeof type;
        return ::getsockopt(fd(s), SOL_SOCKET, SO_TYPE, &type, &size) < 0 ? failErrno(errno) : 0;
    }
    return ::setsockopt(fd(s), hostLevel, hostName, &value, sizeof value) < 0 ? failErrno(errno) : 0;
}

int ioctlsocket(SOCKET s, long cmd, ULONG* argp)
{
    if (!started())
        return SOCKET_ERROR;
    if (cmd != ws_FIONREAD)
        return failCode(WSAEINVAL);
    if (!argp)
        return failCode(WSAEFAULT);
    int count = 0;
    if (::ioctl(fd(s), FIONREAD, &count) < 0)
        return failErrno(errno);
    *argp = static_cast<ULONG>(count);
    return 0;
}

namespace {

int nameCall(int (*call)(int, ::sockaddr*, socklen_t*), SOCKET s, sockaddr* name, int* namelen)
{
    if (!started())
        return SOCKET_ERROR;
    if (!name || !namelen)
        return failCode(WSAEFAULT);
    sockaddr_storage host{};
    socklen_t length = sizeof host;
    if (call(fd(s), reinterpret_cast<::sockaddr*>(&host), &length) < 0)
        return failErrno(errno);
    return fromHost(host, length, name, namelen) ? 0 : SOCKET_ERROR;
}

struct PollBit {
    SHORT ws;
    short host;
};

const PollBit pollBits[] = {
    {ws_POLLRDNORM, POLLIN}, {ws_POLLRDBAND, POLLRDBAND}, {ws_POLLPRI, POLLPRI},   {ws_POLLWRNORM, POLLOUT},
    {ws_POLLERR, POLLERR},   {ws_POLLHUP, POLLHUP},       {ws_POLLNVAL, POLLNVAL},
};

} // namespace

int getsockname(SOCKET s, sockaddr* name, int* namelen)
{
    return nameCall(::getsockname, s, name, namelen);
}

int getpeername(SOCKET s, sockaddr* name, int* namelen)
{
    return nameCall(::getpeername, s, name, namelen);
}

int WSAPoll(WSAPOLLFD* fds, ULONG count, INT timeout)
{
    if (!started())
        return SOCKET_ERROR;
    if (!fds || count == 0)
        return failCode(WSAEINVAL);
    std::unique_ptr<pollfd[]> host(new pollfd[count]);
    for (ULONG i = 0; i < count; ++i) {
        host[i] = pollfd{fd(fds[i].fd), 0, 0};
        for (const PollBit& b : pollBits)
            if (fds[i].events & b.ws)
                host[i].events = static_cast<short>(host[i].events | b.host);
    }
    const int r = waitReady(host.get(), count, timeout);
    if (r < 0)
        return SOCKET_ERROR;
    for (ULONG i = 0; i < count; ++i) {
        fds[i].revents = 0;
        for (const PollBit& b : pollBits)
            if (host[i].revents & b.host)
                fds[i].revents = static_cast<SHORT>(fds[i].revents | b.ws);
    }
    return r;
}

int gethostname(char* name, int namelen)
{
    if (!started())
        return SOCKET_ERROR;
    if (!name || namelen <= 0)
        return failCode(WSAEFAULT);
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) < 0)
        return failErrno(errno);
    if (std::strlen(host) >= static_cast<size_t>(namelen))
        return failCode(WSAEFAULT);
    std::strcpy(name, host);
    return 0;
}

} // namespace plat_ws
