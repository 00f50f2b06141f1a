#include "inetaddress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "plat/winsock.h"
#include "sockettrace.h"
#include "sockfail.h"

inline namespace KWB_SOCKET_COPY {

static_assert(sizeof(sockaddr_in6) <= sizeof(SocketAddressBytes), "an IPv6 address fits the record");

namespace {

InetAddress* localHostRecord = nullptr;
int ipSupportState = 0;

// A lookup slower than this points at the machine's name service.
constexpr time_t slowLookupSeconds = 30;

char* copyText(const char* text)
{
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

int familyOf(const SocketAddressBytes& address)
{
    return reinterpret_cast<const sockaddr*>(address.bytes)->sa_family;
}

// The length of the family's socket address, 0 for a family that is not
// an internet one.
int lengthOf(int family)
{
    if (family == AF_INET)
        return sizeof(sockaddr_in);
    if (family == AF_INET6)
        return sizeof(sockaddr_in6);
    return 0;
}

const sockaddr* asSockaddr(const SocketAddressBytes& address)
{
    return reinterpret_cast<const sockaddr*>(address.bytes);
}

struct FreeAddrinfo {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

} // namespace

// Starts the classes when the library is loaded.
struct InetAddressStart {
    InetAddressStart() { InetAddress::start(); }

    // 3 when an IPv6 socket opens, else 2 when an IPv4 one does, else 1; the
    // record gets that family's loopback address.
    static int probeLoopback(InetAddress& local)
    {
        SOCKET s = socket(AF_INET6, SOCK_STREAM, 0);
        if (s != INVALID_SOCKET) {
            closesocket(s);
            sockaddr_in6 six{};
            six.sin6_family = AF_INET6;
            six.sin6_addr.s6_addr[15] = 1;
            std::memcpy(local.sockAddress_.bytes, &six, sizeof six);
            std::strcpy(local.numericAddress_, "::1");
            socketTrace("SOCKS: IPV6 Support is enabled.");
            return 3;
        }
        socketTrace("SOCKS: IPV6 socket() failed: %.200s", std::strerror(errno));
        s = socket(AF_INET, SOCK_STREAM, 0);
        if (s == INVALID_SOCKET) {
            socketTrace("SOCKS: IPV4 socket() failed: %s", std::strerror(errno));
            return 1;
        }
        closesocket(s);
        sockaddr_in four{};
        four.sin_family = AF_INET;
        four.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::memcpy(local.sockAddress_.bytes, &four, sizeof four);
        std::strcpy(local.numericAddress_, "127.0.0.1");
        socketTrace("SOCKS: IPV4 Support is enabled.");
        return 2;
    }
};

static InetAddressStart inetAddressStart;

// Starts the socket layer and makes the local-host record: IPv6 preferred,
// loopback unless the machine's name resolves.
void InetAddress::start()
{
    socketTrace("SOCKS: Socket Support classes %s - Initialization started.", "Ver 3.0 Aug 01, 2007");
    localHostRecord = new InetAddress();
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        socketTrace("SOCKS: * Error * No 2.0 version of WINSOCK.DLL");
        return;
    }
    socketTrace("SOCKS: Winsock2 DLL successfully loaded");
    InetAddress& local = *localHostRecord;
    const char* name = "localhost";
    const int result = InetAddressStart::probeLoopback(local);
    if (result == 1) {
        local.hostName_ = copyText(name);
        ipSupportState = result;
        return;
    }
    char machine[256] = {};
    std::unique_ptr<InetAddress> found;
    if (gethostname(machine, static_cast<int>(sizeof machine) - 1) != 0 || machine[0] == '\0') {
        socketTrace("SOCKS: * Warning * gethostname() failed.");
    } else {
        try {
            found.reset(getByName(machine));
        } catch (const IException&) {
            // The loopback record stands.
        }
    }
    if (found && found->numericAddress_[0] != '\0') {
        local.sockAddress_ = found->sockAddress_;
        std::memcpy(local.numericAddress_, found->numericAddress_, sizeof local.numericAddress_);
        name = found->hostName_;
    }
    local.hostName_ = copyText(name);
    local.describe();
    ipSupportState = result;
    socketTrace("SOCKS: Local Host(%s)=%.128s/%.46s", local.getFamily() == Family::IPv6 ? "IPV6" : "IPV4",
                local.hostName_, local.numericAddress_);
}

InetAddress::InetAddress() = default;

InetAddress::InetAddress(const SocketAddressBytes& address, const char* name) : sockAddress_(address)
{
    const time_t start = time(nullptr);
    const int length = lengthOf(familyOf(address));
    char found[256] = {};
    bool numeric = false;
    bool named = false;
    int numericError = 0;
    if (length != 0) {
        errno = 0;
        numeric = getnameinfo(asSockaddr(address), length, numericAddress_, sizeof numericAddress_, nullptr, 0,
                              NI_NUMERICHOST) == 0;
        numericError = errno;
        named = getnameinfo(asSockaddr(address), length, found, sizeof found, nullptr, 0, 0) == 0;
    }
    if (time(nullptr) - start > slowLookupSeconds)
        socketTrace("SOCKS: * WARNING * getnameinfo() needs more than 30 seconds. Check DNS configuration.");
    if (!numeric) {
        numericAddress_[0] = '\0';
        sockAddress_ = SocketAddressBytes{};
        if (ipSupportState != 1)
            throwSocketFailure<IOException>("InetAddress::InetAddress", 1, "Getnameinfo NI_NUMERICHOST failed", nullptr,
                                            numericError);
        hostName_ = copyText("");
        return;
    }
    hostName_ = copyText(name ? name : named ? found : numericAddress_);
    describe();
    socketTrace("SOCKS: InetAddress created: %.200s", description_);
}

InetAddress::InetAddress(const InetAddress& other)
    : sockAddress_(other.sockAddress_), hostName_(other.hostName_ ? copyText(other.hostName_) : nullptr)
{
    std::memcpy(numericAddress_, other.numericAddress_, sizeof numericAddress_);
    std::memcpy(description_, other.description_, sizeof description_);
    socketTrace("SOCKS: InetAddress copied : %.200s", description_);
}

InetAddress::~InetAddress()
{
    delete[] hostName_;
}

void InetAddress::describe()
{
    std::snprintf(description_, sizeof description_, "InetAddress<type=%s name=%.128s,ipaddress=%.46s>",
                  getFamily() == Family::IPv6 ? "IPV6" : "IPV4", hostName_ ? hostName_ : "", numericAddress_);
}

InetAddress::Family InetAddress::getFamily() const
{
    return familyOf(sockAddress_) == AF_INET6 ? Family::IPv6 : Family::IPv4;
}

bool InetAddress::operator==(const InetAddress& other) const
{
    return std::memcmp(sockAddress_.bytes, other.sockAddress_.bytes, sizeof sockAddress_.bytes) == 0;
}

InetAddress* InetAddress::getByName(const char* text)
{
    static const char function[] = "InetAddress::getByName";
    if (!text)
        throwSocketFailure<IllegalArgumentException>(function, 7, "Name/Addr string==NULL");
    const size_t length = std::strlen(text);
    if (length >= 256 || length == 0 || (length < 3 && text[0] == '['))
        throwSocketFailure<IllegalArgumentException>(function, 7, "Name/Addr string too long/short");
    char lookup[256];
    if (text[0] == '[' && text[length - 1] == ']' && std::strchr(text, ':')) {
        std::memcpy(lookup, text + 1, length - 2);
        lookup[length - 2] = '\0';
    } else {
        std::strcpy(lookup, text);
    }

    const time_t start = time(nullptr);
    addrinfo hints{};
    addrinfo* results = nullptr;
    std::unique_ptr<InetAddress> made;
    SocketAddressBytes fallback;
    bool haveFallback = false;
    if (getaddrinfo(lookup, nullptr, &hints, &results) == 0) {
        std::unique_ptr<addrinfo, FreeAddrinfo> list(results);
        for (const addrinfo* r = results; r && !made; r = r->ai_next) {
            SocketAddressBytes address;
            std::memcpy(address.bytes, r->ai_addr, std::min(r->ai_addrlen, sizeof address.bytes));
            if (!haveFallback) {
                fallback = address;
                haveFallback = true;
            }
            char name[256] = {};
            if (getnameinfo(r->ai_addr, static_cast<int>(r->ai_addrlen), name, sizeof name, nullptr, 0, 0) == 0 &&
                name[0] != '\0' && isHostname(name))
                made = std::make_unique<InetAddress>(address, name);
        }
    }
    if (time(nullptr) - start > slowLookupSeconds)
        socketTrace(
            "SOCKS: * WARNING * getaddrinfo()/getnameinfo() needs more than 30 seconds. Check DNS configuration.");
    if (made)
        return made.release();
    if (haveFallback)
        return new InetAddress(fallback, lookup);
    if (ipSupportState == 1)
        return nullptr;
    throwSocketFailure<UnknownHostException>(function, 1, "Nameserver could not resolve %.128s", lookup);
}

bool InetAddress::isHostname(const char* text)
{
    if (!text)
        throwSocketFailure<IllegalArgumentException>("InetAddress::isHostname", 7, "Name/Addr string==NULL");
    const size_t length = std::strlen(text);
    bool result = true;
    if (length == 0 || text[0] == '[')
        result = false;
    else if (std::strchr(text, ':') && std::strspn(text, "0123456789abcdefABCDEF:.") == length)
        result = false;
    else if (std::strspn(text, "0123456789.") == length)
        result = false;
    socketTrace("SOCKS: isHostname(%s)=%d", text, result);
    return result;
}

bool InetAddress::isLocalPortAvailable(int port, bool stream, const InetAddress* host)
{
    SocketAddressBytes address;
    if (host) {
        address = host->sockAddress_;
    } else {
        const InetAddress* local = getLocalHost();
        const bool six = local && local->getFamily() == Family::IPv6;
        reinterpret_cast<sockaddr*>(address.bytes)->sa_family = static_cast<ADDRESS_FAMILY>(six ? AF_INET6 : AF_INET);
    }
    const int length = lengthOf(familyOf(address));
    if (length == 0) {
        socketTrace("SOCKS: isLocalPortAvailable(port=%d,stream=%d,<host>)=0. Not an INET family.", port, stream);
        return false;
    }
    const SOCKET s = socket(familyOf(address), stream ? SOCK_STREAM : SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET) {
        socketTrace("SOCKS: isLocalPortAvailable(port=%d,stream=%d,<host>)=0. socket() failed: %s", port, stream,
                    std::strerror(errno));
        return false;
    }
    const int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
    // The port sits at the same place in both families' addresses.
    reinterpret_cast<sockaddr_in*>(address.bytes)->sin_port = htons(static_cast<USHORT>(port));
    const int rc = bind(s, asSockaddr(address), length);
    shutdown(s, SD_BOTH);
    closesocket(s);
    socketTrace("SOCKS: isLocalPortAvailable(port=%d,stream=%d,<host>)=%d. See the bind() rc=%d.", port, stream,
                rc == 0, rc);
    return rc == 0;
}

const InetAddress* InetAddress::getLocalHost()
{
    return ipSupportState == 1 ? nullptr : localHostRecord;
}

int InetAddress::getIpSupportState()
{
    return ipSupportState;
}

} // namespace KWB_SOCKET_COPY
