#include "socketimpl.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "plat/clock.h"
#include "plat/winsock.h"
#include "sockettrace.h"
#include "sockfail.h"

inline namespace KWB_SOCKET_COPY {

namespace {

struct KindInfo {
    int kind;
    int family;
    int type;
    const char* text;
};

const KindInfo kinds[] = {
    {SocketImpl::ipv4Datagram, AF_INET, SOCK_DGRAM, "AF_INET, DGRAM"},
    {SocketImpl::ipv4Stream, AF_INET, SOCK_STREAM, "AF_INET, STREAM"},
    {SocketImpl::ipv6Datagram, AF_INET6, SOCK_DGRAM, "AF_INET6, DGRAM"},
    {SocketImpl::ipv6Stream, AF_INET6, SOCK_STREAM, "AF_INET6, STREAM"},
};

constexpr int defaultSendLimit = 32 * 1048576;

// The piece of a send under a time-out: a socket that polls writable has at
// least this much room on any platform buffer size we meet.
constexpr int sendPieceUnderTimeout = 16384;

// The largest piece handed to one send: QAVKWB_MAX_SEND_MB megabytes from
// 1 to 2047, 32 when unset, no limit for any other value.
int readSendLimit()
{
    const char* value = std::getenv("QAVKWB_MAX_SEND_MB");
    if (!value)
        return defaultSendLimit;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(value, &end, 10);
    if (errno != 0 || end == value || *end != '\0' || n < 1 || n > 2047)
        return INT_MAX;
    return static_cast<int>(n) * 1048576;
}

sockaddr* asSockaddr(SocketAddressBytes& address)
{
    return reinterpret_cast<sockaddr*>(address.bytes);
}

sockaddr_in* asIn(SocketAddressBytes& address)
{
    return reinterpret_cast<sockaddr_in*>(address.bytes);
}

sockaddr_in6* asIn6(SocketAddressBytes& address)
{
    return reinterpret_cast<sockaddr_in6*>(address.bytes);
}

// The port sits at the same place in both families' addresses.
int portOf(SocketAddressBytes address)
{
    return ntohs(asIn(address)->sin_port);
}

void setPort(SocketAddressBytes& address, int port)
{
    asIn(address)->sin_port = htons(static_cast<USHORT>(port));
}

void checkPort(const char* function, int port)
{
    if (port < 0 || port > 65535)
        throwSocketFailure<IllegalArgumentException>(function, 1, "Illegal port number specified");
}

} // namespace

SocketImpl::SocketImpl() : socketHandle_(INVALID_SOCKET), description_("SocketImpl<unbound>"), createdAt_(time(nullptr))
{
}

SocketImpl::~SocketImpl()
{
    close();
    delete[] datagramBuffer_;
    delete localAddressRecord_;
    delete remoteAddressRecord_;
}

bool SocketImpl::isOpen() const
{
    return socketHandle_ != INVALID_SOCKET;
}

void SocketImpl::fail(const char* function, int32_t errorId, const char* format, bool log)
{
    lastError_ = errno;
    throwSocketFailure<IOException>(function, errorId, format, description_, lastError_, log);
}

void SocketImpl::setDescription(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(description_, sizeof description_, format, args);
    va_end(args);
}

void SocketImpl::setLinger()
{
    const linger l{1, 1};
    setsockopt(socketHandle_, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof l);
}

void SocketImpl::create(int kind)
{
    const KindInfo* info = nullptr;
    for (const KindInfo& k : kinds)
        if (k.kind == kind)
            info = &k;
    if (!info)
        throwSocketFailure<IllegalArgumentException>("SocketImpl::create", 3, "Invalid socket family/type");
    family_ = info->family;
    socketType_ = info->type;
    addressLength_ = family_ == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (socketType_ == SOCK_DGRAM && !datagramBuffer_)
        datagramBuffer_ = new unsigned char[maxDatagram];
    socketHandle_ = socket(family_, socketType_, 0);
    lastError_ = errno;
    if (socketHandle_ == INVALID_SOCKET)
        throwSocketFailure<IOException>("SocketImpl::create", 2, "A socket(%.32s) call has failed", info->text,
                                        lastError_);
    socketDetailTrace("SOCKS: socket()=%lu", static_cast<unsigned long>(socketHandle_));
}

const char* SocketImpl::bind(const InetAddress* local, int port)
{
    static const char function[] = "SocketImpl::bind";
    checkPort(function, port);
    localPort_ = port;
    if (local)
        boundAddress_ = local->getSockAddress();
    int length;
    if (family_ == AF_INET) {
        asIn(boundAddress_)->sin_family = AF_INET;
        if (!local)
            asIn(boundAddress_)->sin_addr.s_addr = htonl(INADDR_ANY);
        length = sizeof(sockaddr_in);
    } else if (family_ == AF_INET6) {
        asIn6(boundAddress_)->sin6_family = AF_INET6;
        if (!local)
            asIn6(boundAddress_)->sin6_addr = in6_addr{};
        length = sizeof(sockaddr_in6);
    } else {
        throwSocketFailure<IllegalArgumentException>(function, 3, "Cannot bind to non-INET socket");
    }
    setPort(boundAddress_, port);
    addressLength_ = length;

    const int on = 1;
    setsockopt(socketHandle_, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
    setsockopt(socketHandle_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    // Here a stream port whose ended connections still wait out their
    // close would refuse the bind for a minute; a second listener on the
    // port is refused all the same.
    if (socketType_ == SOCK_STREAM && port != 0)
        setsockopt(socketHandle_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);

    const int rc = ::bind(socketHandle_, asSockaddr(boundAddress_), length);
    const int bindError = errno;
    if (rc == 0 && localPort_ == 0) {
        SocketAddressBytes chosen;
        int chosenLength = sizeof chosen.bytes;
        if (getsockname(socketHandle_, asSockaddr(chosen), &chosenLength) == 0) {
            localPort_ = portOf(chosen);
            setPort(boundAddress_, localPort_);
        }
    }
    socketDetailTrace("SOCKS: bind()=%d", rc);

    const char* binding = "";
    if (!localAddressRecord_) {
        const InetAddress* source = local ? local : InetAddress::getLocalHost();
        localAddressRecord_ = source ? new InetAddress(*source) : nullptr;
        if (!local)
            binding = "INADDR_ANY=";
    }
    setDescription("SocketImpl<localport=%d,Binding=%s%.46s/%.128s>", localPort_, binding,
                   localAddressRecord_ ? localAddressRecord_->getNumericAddress() : "",
                   localAddressRecord_ ? localAddressRecord_->getHostName() : "");
    if (rc != 0) {
        errno = bindError;
        fail(function, 5, "An INET bind(%.128s) failed");
    }
    return description_;
}

void SocketImpl::listen(int backlog)
{
    if (::listen(socketHandle_, backlog > 0 ? backlog : 1) != 0)
        fail("SocketImpl::listen", 7, "A listen(%.128s) call failed");
}

int SocketImpl::available()
{
    ULONG count = 0;
    if (ioctlsocket(socketHandle_, FIONREAD, &count) != 0)
        fail("SocketImpl::available", 11, "A ioctl(%.128s) call failed");
    return static_cast<int>(count);
}

SocketImpl* SocketImpl::accept()
{
    static const char function[] = "SocketImpl::accept";
    if (timeoutMs_ > 0)
        waitSocket("accept()");
    SocketAddressBytes peer;
    int peerLength = sizeof(sockaddr_in6);
    const SOCKET s = ::accept(socketHandle_, asSockaddr(peer), &peerLength);
    if (s == INVALID_SOCKET)
        fail(function, 8, "An accept(%.128s) call failed");
    if (peerLength == 0) {
        peerLength = sizeof(sockaddr_in6);
        const int rc = getpeername(s, asSockaddr(peer), &peerLength);
        socketTrace("SOCKS: RC from getpeername()=%d Len=%d", rc, peerLength);
    }

    std::unique_ptr<SocketImpl> c(new SocketImpl());
    c->socketHandle_ = s;
    SocketAddressBytes bound = boundAddress_;
    static const SocketAddressBytes wildcard{};
    bool any;
    if (family_ == AF_INET)
        any = asIn(bound)->sin_addr.s_addr == INADDR_ANY;
    else if (family_ == AF_INET6)
        any = std::memcmp(&asIn6(bound)->sin6_addr, &reinterpret_cast<const sockaddr_in6*>(wildcard.bytes)->sin6_addr,
                          sizeof(in6_addr)) == 0;
    else
        throwSocketFailure<IOException>(function, 8, "Wrong family extracting local Address");
    const InetAddress* localHost = InetAddress::getLocalHost();
    c->localAddressRecord_ = any ? (localHost ? new InetAddress(*localHost) : nullptr) : new InetAddress(bound);
    c->localPort_ = portOf(bound);

    c->family_ = asSockaddr(peer)->sa_family;
    c->socketType_ = SOCK_STREAM;
    const char* format;
    if (c->family_ == AF_INET) {
        c->addressLength_ = sizeof(sockaddr_in);
        format = "SocketImpl<IPV4-Binding=%.128s/%.32s,port=%d,localport=%d>";
    } else if (c->family_ == AF_INET6) {
        c->addressLength_ = sizeof(sockaddr_in6);
        format = "SocketImpl<IPV6-Binding=%.128s/%.46s,port=%d,localport=%d>";
    } else {
        throwSocketFailure<IOException>(function, 8, "Wrong family extracting client address");
    }
    c->boundAddress_ = peer;
    c->remoteAddressRecord_ = new InetAddress(peer);
    c->remotePort_ = portOf(peer);
    c->setDescription(format, c->remoteAddressRecord_->getHostName(), c->remoteAddressRecord_->getNumericAddress(),
                      c->remotePort_, localPort_);
    return c.release();
}

void SocketImpl::connect(const InetAddress* remote, int port)
{
    static const char function[] = "SocketImpl::connect";
    checkPort(function, port);
    if (!remote)
        throwSocketFailure<IllegalArgumentException>(function, 7, "InetAddress==NULL.");
    SocketAddressBytes address = remote->getSockAddress();
    const int family = asSockaddr(address)->sa_family;
    int length = 0;
    if (family == AF_INET || family == AF_INET6) {
        length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        setPort(address, port);
    }
    setDescription("SocketImpl<Binding=%.128s/%.46s,port=%d,localport=%d>", remote->getHostName(),
                   remote->getNumericAddress(), port, localPort_);
    if (::connect(socketHandle_, asSockaddr(address), length) != 0)
        fail(function, 6, "INET connect(%.128s) failed");
    // A connect to a free port of this host within the range that local
    // ports are picked from can meet itself (simultaneous open): nothing
    // listens behind it, so it is refused as a connect with no listener is.
    SocketAddressBytes local;
    int localLength = sizeof local.bytes;
    if (getsockname(socketHandle_, asSockaddr(local), &localLength) == 0 && localLength == length &&
        std::memcmp(local.bytes, address.bytes, static_cast<size_t>(length)) == 0) {
        errno = ECONNREFUSED;
        fail(function, 6, "INET connect(%.128s) met itself");
    }
    delete remoteAddressRecord_;
    remoteAddressRecord_ = new InetAddress(*remote);
    remotePort_ = port;
}

void SocketImpl::send(const void* buffer, int length)
{
    static const char function[] = "SocketImpl::send";
    if (!buffer && length != 0)
        throwSocketFailure<IllegalArgumentException>(function, 7, "Send buffer == NULL");
    if (length <= 0)
        return;
    static const int limit = readSendLimit();
    // Under a time-out the whole send must be handed over in time: a peer
    // that stops reading must not hold the sender. Each piece waits until
    // the socket can take more, and is small enough for the free room that
    // a writable socket has.
    const int32_t timeout = timeoutMs_;
    const int piece = timeout > 0 ? (limit < sendPieceUnderTimeout ? limit : sendPieceUnderTimeout) : limit;
    const uint32_t start = GetTickCount();
    const char* next = static_cast<const char*>(buffer);
    int remaining = length;
    while (remaining > 0) {
        if (timeout > 0) {
            // Time spent fails the send here: a wait of no time left would
            // wait without a limit.
            const auto spent = static_cast<int32_t>(GetTickCount() - start);
            if (spent >= timeout)
                timedOut(timeout, "Socket:: send()");
            waitFor(POLLWRNORM, timeout - spent, "Socket:: send()");
        }
        const int count = remaining < piece ? remaining : piece;
        socketDetailTrace("SOCKS: send(%d)", count);
        const int sent = ::send(socketHandle_, next, count, 0);
        socketDetailTrace("SOCKS: send()=%d", sent);
        if (sent == SOCKET_ERROR) {
            socketDetailTrace("SOCKS: send() failed: %s", std::strerror(errno));
            fail(function, 4, "A send(%.128s) call failed");
        }
        next += sent;
        remaining -= sent;
    }
}

int SocketImpl::receive(void* buffer, int length, bool all)
{
    static const char function[] = "SocketImpl::receive";
    if (length < 1)
        return 0;
    if (!buffer)
        throwSocketFailure<IllegalArgumentException>(function, 7, "Receive buffer == NULL");
    char* into = static_cast<char*>(buffer);
    const int target = all ? length : 1;
    int received = 0;
    while (received < target) {
        if (timeoutMs_ > 0 || deadlineMs_ > 0)
            waitSocket("Socket:: receive()");
        socketDetailTrace("SOCKS: recv(%d)", length - received);
        const int got = recv(socketHandle_, into + received, length - received, 0);
        socketDetailTrace("SOCKS: recv()=%d", got);
        // A connection that ends before its first byte is the peer's normal
        // close; only a message cut short is worth the logged block.
        if (got == 0) {
            errno = 0;
            fail(function, 20, "Connection(%.128s) closed.", received > 0);
        }
        if (got == SOCKET_ERROR) {
            socketDetailTrace("SOCKS: recv() failed: %s", std::strerror(errno));
            fail(function, 3, "A recv(%.128s) call failed", received > 0);
        }
        received += got;
    }
    return received;
}

void SocketImpl::waitSocket(const char* operation)
{
    if (timeoutMs_ <= 0 && deadlineMs_ <= 0)
        return;
    // Readable or an exceptional condition, as a select on both sets reports.
    waitFor(static_cast<short>(POLLRDNORM | POLLRDBAND | POLLPRI), timeoutMs_, operation);
}

void SocketImpl::setDeadline(int32_t ms)
{
    deadlineMs_ = ms > 0 ? ms : 0;
    deadlineEnd_ = GetTickCount() + static_cast<uint32_t>(deadlineMs_);
}

void SocketImpl::waitFor(short events, int32_t timeoutMs, const char* operation)
{
    int32_t wait = timeoutMs > 0 ? timeoutMs : -1;
    int32_t limit = timeoutMs;
    if (deadlineMs_ > 0) {
        const auto left = static_cast<int32_t>(deadlineEnd_ - GetTickCount());
        const int32_t rest = left > 0 ? left : 0;
        if (wait < 0 || rest < wait) {
            wait = rest;
            limit = deadlineMs_;
        }
    }
    WSAPOLLFD ready{socketHandle_, events, 0};
    if (WSAPoll(&ready, 1, wait) != 0)
        return;
    timedOut(limit, operation);
}

void SocketImpl::timedOut(int32_t limit, const char* operation)
{
    char text[256];
    std::snprintf(text, sizeof text, "Timeout of %d ms on socket(%.128s) exceeded during %.32s", limit, description_,
                  operation);
    throwSocketFailure<InterruptedException>("SocketImpl::waitSocket", 1, "%s", text, 0, false);
}

void SocketImpl::close()
{
    if (socketHandle_ == INVALID_SOCKET)
        return;
    shutdown(socketHandle_, SD_BOTH);
    socketDetailTrace("SOCKS: shutdown()");
    closesocket(socketHandle_);
    socketHandle_ = INVALID_SOCKET;
}

int SocketImpl::getOption(int option) const
{
    return option == optionTimeout ? timeoutMs_ : 0;
}

void SocketImpl::setOption(int option, int value)
{
    if (option == optionTimeout)
        timeoutMs_ = value;
}

} // namespace KWB_SOCKET_COPY
