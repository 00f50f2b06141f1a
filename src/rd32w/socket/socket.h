// Connected stream sockets and the listening socket that hands them out.
#pragma once

#include "socketcopy.h"
#include "socketimpl.h"

inline namespace KWB_SOCKET_COPY {

class Socket {
public:
    static constexpr int descriptionSize = 256;

    // A connected stream socket; stream must be true. Throws
    // IllegalArgumentException, UnknownHostException or IOException and then
    // leaves no socket open.
    Socket(const InetAddress* remote, int port, bool stream = true);
    Socket(const char* host, int port, bool stream = true);
    // Takes ownership of an accepted connection.
    explicit Socket(SocketImpl* accepted);
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket();

    void send(const void* buffer, int length);
    // 0 when the socket has no implementation.
    int receive(void* buffer, int length, bool all);
    void setSoTimeout(int ms);
    void close();

    SocketImpl* getImpl() const { return impl_; }
    const char* getDescription() const { return description_; }

private:
    void connectTo(const InetAddress* remote, int port);
    void describe();

    SocketImpl* impl_ = nullptr;
    char description_[descriptionSize] = {};
};

class ServerSocket {
public:
    static constexpr int descriptionSize = 256;

    // Listens on localPort (0: the platform picks) at bindAddress, or at all
    // local addresses when it is null.
    ServerSocket(int localPort, int backlog, const InetAddress* bindAddress = nullptr);
    ServerSocket(const ServerSocket&) = delete;
    ServerSocket& operator=(const ServerSocket&) = delete;
    ~ServerSocket();

    // The next connection, owned by the caller.
    Socket* accept();
    void setSoTimeout(int ms);
    void close();

    SocketImpl* getImpl() const { return impl_; }
    const char* getDescription() const { return description_; }

private:
    SocketImpl* impl_ = nullptr;
    char description_[descriptionSize] = {};
};

} // namespace KWB_SOCKET_COPY
