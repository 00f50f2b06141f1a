#include "socket.h"

#include <cstdio>
#include <memory>

#include "ownedimpl.h"
#include "sockettrace.h"
#include "sockfail.h"

inline namespace KWB_SOCKET_COPY {

namespace {

void requireStream(bool stream)
{
    if (!stream)
        throwSocketFailure<IllegalArgumentException>("Socket::Socket", 4, "Deprecated CTOR: stream=0.");
}

// Kinds 5 and 1 of SocketImpl::create.
int streamKind(InetAddress::Family family)
{
    return family == InetAddress::Family::IPv6 ? SocketImpl::ipv6Stream : SocketImpl::ipv4Stream;
}

} // namespace

void setOwnedTimeout(SocketImpl* impl, const char* function, int ms)
{
    if (ms < 0)
        throwSocketFailure<IllegalArgumentException>(function, 8, "Invalid timeout specification < 0");
    if (impl)
        impl->setOption(SocketImpl::optionTimeout, ms);
}

void closeOwned(SocketImpl* impl, const char* description)
{
    if (impl && impl->isOpen()) {
        impl->close();
        socketTrace("SOCKS: Closed: %.200s", description);
    }
}

void destroyOwned(SocketImpl* impl, const char* description)
{
    if (!impl)
        return;
    socketTrace("SOCKS: Destructed: %.200s", description);
    closeOwned(impl, description);
    delete impl;
}

Socket::Socket(const InetAddress* remote, int port, bool stream)
{
    requireStream(stream);
    connectTo(remote, port);
}

Socket::Socket(const char* host, int port, bool stream)
{
    requireStream(stream);
    const std::unique_ptr<InetAddress> remote(InetAddress::getByName(host));
    connectTo(remote.get(), port);
}

Socket::Socket(SocketImpl* accepted) : impl_(accepted)
{
    if (impl_ && impl_->remoteAddress())
        describe();
}

Socket::~Socket()
{
    destroyOwned(impl_, description_);
}

void Socket::connectTo(const InetAddress* remote, int port)
{
    auto impl = std::make_unique<SocketImpl>();
    impl->create(streamKind(remote ? remote->getFamily() : InetAddress::Family::IPv4));
    impl->bind(nullptr, 0);
    impl->connect(remote, port);
    impl_ = impl.release();
    describe();
    socketTrace("SOCKS: Socket created: %.200s", description_);
}

void Socket::describe()
{
    const InetAddress* remote = impl_->remoteAddress();
    std::snprintf(description_, sizeof description_, "Socket<addr=%.128s/%.46s,port=%d,localport=%d>",
                  remote->getHostName(), remote->getNumericAddress(), impl_->remotePort(), impl_->localPort());
}

void Socket::send(const void* buffer, int length)
{
    if (impl_)
        impl_->send(buffer, length);
}

int Socket::receive(void* buffer, int length, bool all)
{
    return impl_ ? impl_->receive(buffer, length, all) : 0;
}

void Socket::setSoTimeout(int ms)
{
    setOwnedTimeout(impl_, "Socket::setSoTimeout", ms);
}

void Socket::close()
{
    closeOwned(impl_, description_);
}

ServerSocket::ServerSocket(int localPort, int backlog, const InetAddress* bindAddress)
{
    const InetAddress* local = bindAddress ? bindAddress : InetAddress::getLocalHost();
    auto impl = std::make_unique<SocketImpl>();
    impl->create(streamKind(local ? local->getFamily() : InetAddress::Family::IPv4));
    impl->bind(bindAddress, localPort);
    impl->listen(backlog);
    impl_ = impl.release();
    std::snprintf(description_, sizeof description_, "ServerSocket<INET-addr=%.46s,localport=%d>",
                  impl_->localAddress() ? impl_->localAddress()->getNumericAddress() : "", localPort);
    socketTrace("SOCKS: ServerSocket created: %.200s", description_);
}

ServerSocket::~ServerSocket()
{
    destroyOwned(impl_, description_);
}

Socket* ServerSocket::accept()
{
    std::unique_ptr<SocketImpl> accepted(impl_->accept());
    auto* socket = new Socket(accepted.get());
    accepted.release();
    return socket;
}

void ServerSocket::setSoTimeout(int ms)
{
    setOwnedTimeout(impl_, "ServerSocket::setSoTimeout", ms);
}

void ServerSocket::close()
{
    closeOwned(impl_, description_);
}

} // namespace KWB_SOCKET_COPY
