// An internet socket address with its numeric text, host name and a
// description for messages; name resolution; the local-host record made
// when the library is loaded.
#pragma once

#include <cstdint>

#include "socketcopy.h"

inline namespace KWB_SOCKET_COPY {

// One socket address as the platform lays it out (family, port in network
// byte order, then the IPv4 or IPv6 address); unused bytes are zero.
struct SocketAddressBytes {
    unsigned char bytes[32] = {};
};

class InetAddress {
public:
    enum class Family { IPv4, IPv6 };

    static constexpr int numericSize = 46;
    static constexpr int descriptionSize = 256;

    // Looks up the numeric text and the name of `address`; `name`, when
    // given, is the host name instead. Throws IOException when the address
    // has no numeric form.
    explicit InetAddress(const SocketAddressBytes& address, const char* name = nullptr);
    InetAddress(const InetAddress& other);
    InetAddress& operator=(const InetAddress&) = delete;
    ~InetAddress();

    const char* getHostName() const { return hostName_; }
    const char* getNumericAddress() const { return numericAddress_; }
    const char* getDescription() const { return description_; }
    SocketAddressBytes getSockAddress() const { return sockAddress_; }
    Family getFamily() const;
    bool operator==(const InetAddress& other) const;

    // A new record owned by the caller; null only when the machine has no
    // internet sockets and nothing was found. Throws IllegalArgumentException
    // or UnknownHostException.
    static InetAddress* getByName(const char* text);
    // True for a host name, false for a numeric address text.
    static bool isHostname(const char* text);
    static bool isLocalPortAvailable(int port, bool stream, const InetAddress* host = nullptr);

    // The local host, or null when the machine has no internet sockets.
    static const InetAddress* getLocalHost();
    // 0 socket layer not started, 1 no internet sockets, 2 IPv4, 3 IPv6.
    static int getIpSupportState();

private:
    friend struct InetAddressStart;
    InetAddress();
    static void start();
    void describe();

    SocketAddressBytes sockAddress_;
    char numericAddress_[numericSize] = {};
    char* hostName_ = nullptr;
    char description_[descriptionSize] = {};
};

} // namespace KWB_SOCKET_COPY
