#include "datagram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ownedimpl.h"
#include "plat/winsock.h"
#include "sockettrace.h"
#include "sockfail.h"

inline namespace KWB_SOCKET_COPY {

DatagramPacket::DatagramPacket(const void* data, int length, const InetAddress* address, int port)
{
    static const char function[] = "DatagramPacket::DatagramPacket";
    if (!address)
        throwSocketFailure<IllegalArgumentException>(function, 7, "InetAddress == NULL");
    if (port <= 0 || port > 65535)
        throwSocketFailure<IllegalArgumentException>(function, 1, "Illegal port for datagram packet");
    setData(data, length);
    address_ = new InetAddress(*address);
    port_ = port;
}

DatagramPacket::DatagramPacket(const DatagramPacket& other)
    : data_(other.capacity_ > 0 ? new unsigned char[other.capacity_] : nullptr), length_(other.length_),
      capacity_(other.capacity_), address_(other.address_ ? new InetAddress(*other.address_) : nullptr),
      port_(other.port_)
{
    if (data_)
        std::memcpy(data_, other.data_, static_cast<size_t>(capacity_));
}

DatagramPacket::~DatagramPacket()
{
    delete[] data_;
    delete address_;
}

void DatagramPacket::setLength(int length)
{
    // Empty and one-byte datagrams are legal; a packet of them is too.
    if (length < 0 || length > SocketImpl::maxDatagram)
        throwSocketFailure<IllegalArgumentException>("DatagramPacket::setLength", 2,
                                                     "Illegal length of datagram buffer");
    if (capacity_ < length) {
        delete[] data_;
        data_ = new unsigned char[length];
        capacity_ = length;
    }
    if (data_)
        std::memset(data_, 0, static_cast<size_t>(capacity_));
    length_ = length;
}

void DatagramPacket::setData(const void* data, int length)
{
    setLength(length);
    if (data && length > 0)
        std::memcpy(data_, data, static_cast<size_t>(length));
}

void DatagramPacket::setPort(int port)
{
    if (port < 0 || port > 65535)
        throwSocketFailure<IllegalArgumentException>("DatagramPacket::setPort", 1, "Illegal port for datagram packet");
    port_ = port;
}

void DatagramPacket::setAddress(const InetAddress* address)
{
    if (address && address_ && *address == *address_)
        return;
    InetAddress* copy = address ? new InetAddress(*address) : nullptr;
    delete address_;
    address_ = copy;
}

int SocketImpl::send(const DatagramPacket* packet)
{
    static const char function[] = "SocketImpl::send";
    if (!packet)
        throwSocketFailure<IllegalArgumentException>(function, 7, "Datagram_packet == NULL");
    if (!packet->getAddress())
        throwSocketFailure<IllegalArgumentException>(function, 9, "Address of DatagramPacket invalid");
    if (family_ != AF_INET && family_ != AF_INET6)
        throwSocketFailure<IOException>(function, 9,
                                        "Cannot send datagram packet with INET address over UNIX domain socket");
    SocketAddressBytes to = packet->getAddress()->getSockAddress();
    reinterpret_cast<sockaddr_in*>(to.bytes)->sin_port = htons(static_cast<USHORT>(packet->getPort()));
    const int length =
        packet->getAddress()->getFamily() == InetAddress::Family::IPv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    socketDetailTrace("SOCKS: sendto(%d)", packet->getLength());
    const int sent = sendto(socketHandle_, reinterpret_cast<const char*>(packet->getData()), packet->getLength(), 0,
                            reinterpret_cast<const sockaddr*>(to.bytes), length);
    socketDetailTrace("SOCKS: sendto()=%d", sent);
    if (sent == SOCKET_ERROR)
        fail(function, 9, "A sendto(%.128s) call failed.");
    return sent;
}

void SocketImpl::receive(DatagramPacket* packet)
{
    static const char function[] = "SocketImpl::receive";
    if (!packet)
        throwSocketFailure<IllegalArgumentException>(function, 7, "Datagram_packet == NULL");
    waitSocket("recvfrom()");
    SocketAddressBytes from;
    int fromLength = sizeof(sockaddr_in6);
    const int got = recvfrom(socketHandle_, reinterpret_cast<char*>(datagramBuffer_), maxDatagram, 0,
                             reinterpret_cast<sockaddr*>(from.bytes), &fromLength);
    socketDetailTrace("SOCKS: recvfrom()=%d", got);
    if (got == SOCKET_ERROR)
        fail(function, 10, "A recvfrom(%.128s) call failed");
    packet->setData(datagramBuffer_, got);
    const int family = reinterpret_cast<const sockaddr*>(from.bytes)->sa_family;
    if (family != AF_INET && family != AF_INET6)
        throwSocketFailure<IllegalArgumentException>(function, 3, "Illegal sock-family in datagram");
    const InetAddress source(from);
    packet->setAddress(&source);
    packet->setPort(ntohs(reinterpret_cast<const sockaddr_in*>(from.bytes)->sin_port));
}

DatagramSocket::DatagramSocket(int localPort, const InetAddress* bindAddress)
{
    const InetAddress* local = bindAddress ? bindAddress : InetAddress::getLocalHost();
    const bool six = local && local->getFamily() == InetAddress::Family::IPv6;
    auto impl = std::make_unique<SocketImpl>();
    impl->create(six ? SocketImpl::ipv6Datagram : SocketImpl::ipv4Datagram);
    impl->bind(bindAddress, localPort);
    impl_ = impl.release();
    std::snprintf(description_, sizeof description_, "DatagramSocket<addr=%.46s,port=0,localport=%d>",
                  impl_->localAddress() ? impl_->localAddress()->getNumericAddress() : "", impl_->localPort());
    socketTrace("SOCKS: DatagramSocket Created: %.200s", description_);
}

DatagramSocket::~DatagramSocket()
{
    destroyOwned(impl_, description_);
}

int DatagramSocket::send(const DatagramPacket* packet)
{
    return impl_->send(packet);
}

void DatagramSocket::receive(DatagramPacket* packet)
{
    impl_->receive(packet);
}

void DatagramSocket::setSoTimeout(int ms)
{
    setOwnedTimeout(impl_, "DatagramSocket::setSoTimeout", ms);
}

void DatagramSocket::close()
{
    closeOwned(impl_, description_);
}

} // namespace KWB_SOCKET_COPY
