// One platform socket: every socket call of the stream and datagram classes,
// each failure turned into an exception of the IException family.
#pragma once

#include <cstdint>
#include <ctime>

#include "inetaddress.h"
#include "socketcopy.h"

inline namespace KWB_SOCKET_COPY {

class DatagramPacket;

class SocketImpl {
public:
    // The kinds of create().
    enum Kind { ipv4Datagram = 0, ipv4Stream = 1, ipv6Datagram = 4, ipv6Stream = 5 };
    // The option of getOption/setOption: the receive and accept time-out.
    static constexpr int optionTimeout = 1;
    static constexpr int descriptionSize = 256;
    static constexpr int maxDatagram = 65507;

    SocketImpl();
    SocketImpl(const SocketImpl&) = delete;
    SocketImpl& operator=(const SocketImpl&) = delete;

    virtual void setLinger();
    virtual ~SocketImpl();
    // A new SocketImpl for the next connection, owned by the caller.
    virtual SocketImpl* accept();
    virtual int available();
    virtual const char* bind(const InetAddress* local, int port);
    virtual void close();
    virtual void connect(const InetAddress* remote, int port);
    virtual void create(int kind);
    virtual const InetAddress* localAddress() const { return localAddressRecord_; }
    virtual const InetAddress* remoteAddress() const { return remoteAddressRecord_; }
    virtual int remotePort() const { return remotePort_; }
    virtual int localPort() const { return localPort_; }
    virtual int getOption(int option) const;
    virtual void setOption(int option, int value);
    virtual void listen(int backlog);
    virtual const char* getDescription() const { return description_; }
    virtual void waitSocket(const char* operation);

    // A limit of ms milliseconds from now on every wait that follows,
    // whatever the time-out of each; 0 lifts it.
    void setDeadline(int32_t ms);

    // Sends all bytes or throws.
    void send(const void* buffer, int length);
    // With all, exactly length bytes; else at least 1 and at most length.
    int receive(void* buffer, int length, bool all);
    // One datagram; the number of bytes sent.
    int send(const DatagramPacket* packet);
    // Fills the packet with the next datagram and its source.
    void receive(DatagramPacket* packet);

    int lastError() const { return lastError_; }
    bool isOpen() const;

private:
    // Waits for the events under the wait's limit: the time-out, cut to what
    // is left of the deadline; throws InterruptedException when it runs out.
    void waitFor(short events, int32_t timeoutMs, const char* operation);
    // Throws InterruptedException: the limit ran out during the operation.
    [[noreturn]] void timedOut(int32_t limitMs, const char* operation);
    // Throws IOException for the failed call that left errno, with the
    // description in the text.
    [[noreturn]] void fail(const char* function, int32_t errorId, const char* format, bool log = true);
    void setDescription(const char* format, ...) __attribute__((format(printf, 2, 3)));

    uintptr_t socketHandle_;
    int family_ = 0;
    int socketType_ = 0;
    int addressLength_ = 0;
    InetAddress* localAddressRecord_ = nullptr;
    int32_t localPort_ = 0;
    InetAddress* remoteAddressRecord_ = nullptr;
    int32_t remotePort_ = 0;
    char description_[descriptionSize];
    int lastError_ = 0;
    int32_t timeoutMs_ = 0;
    // The deadline's length and its end on the platform clock.
    int32_t deadlineMs_ = 0;
    uint32_t deadlineEnd_ = 0;
    unsigned char* datagramBuffer_ = nullptr;
    time_t createdAt_;
    SocketAddressBytes boundAddress_;
};

} // namespace KWB_SOCKET_COPY
