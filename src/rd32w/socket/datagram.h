// Datagrams: a packet carries data, the peer's address and port; a datagram
// socket bound to a local port sends and receives them.
#pragma once

#include <cstdint>

#include "socketcopy.h"
#include "socketimpl.h"

inline namespace KWB_SOCKET_COPY {

class DatagramPacket {
public:
    DatagramPacket() = default;
    // Throws IllegalArgumentException without an address or for a port
    // outside 1 to 65535.
    DatagramPacket(const void* data, int length, const InetAddress* address, int port);
    DatagramPacket(const DatagramPacket& other);
    DatagramPacket& operator=(const DatagramPacket&) = delete;
    ~DatagramPacket();

    // Length 0 to 65507; the buffer grows but never shrinks and is zeroed.
    void setLength(int length);
    void setData(const void* data, int length);
    void setPort(int port);
    void setAddress(const InetAddress* address);

    const unsigned char* getData() const { return data_; }
    int getLength() const { return length_; }
    int getCapacity() const { return capacity_; }
    const InetAddress* getAddress() const { return address_; }
    int getPort() const { return port_; }

private:
    unsigned char* data_ = nullptr;
    int32_t length_ = 0;
    int32_t capacity_ = 0;
    InetAddress* address_ = nullptr;
    int32_t port_ = 0;
};

class DatagramSocket {
public:
    static constexpr int descriptionSize = 256;

    DatagramSocket(int localPort, const InetAddress* bindAddress = nullptr);
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;
    ~DatagramSocket();

    int send(const DatagramPacket* packet);
    void receive(DatagramPacket* packet);
    void setSoTimeout(int ms);
    void close();

    SocketImpl* getImpl() const { return impl_; }
    const char* getDescription() const { return description_; }

private:
    SocketImpl* impl_ = nullptr;
    char description_[descriptionSize] = {};
};

} // namespace KWB_SOCKET_COPY
