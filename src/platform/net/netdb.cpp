// Name resolution of the Windows Sockets: the host's resolver, its results
// copied into the Windows layout.
#include "plat/wsdefs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>

#include "net_internal.h"

namespace plat_ws {

using namespace plat::net;

namespace {

struct EaiCode {
    int host;
    int ws;
};

// Three host codes share ws_EAI_NONAME, so a caller cannot tell them apart by the result.
const EaiCode eaiCodes[] = {
    {EAI_AGAIN, ws_EAI_AGAIN},       {EAI_BADFLAGS, ws_EAI_BADFLAGS}, {EAI_FAIL, ws_EAI_FAIL},
    {EAI_FAMILY, ws_EAI_FAMILY},     {EAI_MEMORY, ws_EAI_MEMORY},     {EAI_NONAME, ws_EAI_NONAME},
    {EAI_SERVICE, ws_EAI_SERVICE},   {EAI_SOCKTYPE, ws_EAI_SOCKTYPE}, {EAI_NODATA, ws_EAI_NONAME},
    {EAI_ADDRFAMILY, ws_EAI_NONAME}, {EAI_OVERFLOW, WSAEFAULT},
};

// Windows gives the code as the result and as the last error.
int eaiResult(int hostCode)
{
    // With EAI_SYSTEM the resolver leaves the reason in errno, so errno is read here before
    // another call can change it.
    if (hostCode == EAI_SYSTEM) {
        failErrno(errno);
        return WSAGetLastError();
    }
    // A host code that is not in the table keeps this value.
    int code = ws_EAI_FAIL;
    for (const EaiCode& e : eaiCodes)
        if (e.host == hostCode)
            code = e.ws;
    failCode(code);
    return code;
}

// One result with its address and name in the same allocation.
struct Node {
    // Must stay the first member: callers hold a pointer to info, and freeList casts it back to
    // the Node to delete it.
    addrinfo info;
    sockaddr_in6 address;
};

// Takes only lists built by copyList, because it undoes that function's new Node and new char[]. A
// null list does nothing.
void freeList(addrinfo* list)
{
    while (list) {
        // The link lies inside the node, so it is read before the node is deleted.
        addrinfo* next = list->ai_next;
        delete[] list->ai_canonname;
        delete reinterpret_cast<Node*>(list);
        list = next;
    }
}

// Keeps the host's order but leaves out the entries fromHost cannot convert, so the result can be
// null though the host list is not.
addrinfo* copyList(const ::addrinfo* host)
{
    addrinfo* first = nullptr;
    // Points at the link to fill next: first `first`, then the ai_next of the newest node, so no
    // entry needs a special case.
    addrinfo** tail = &first;
    for (; host; host = host->ai_next) {
        sockaddr_storage address{};
        const size_t length = std::min(static_cast<size_t>(host->ai_addrlen), sizeof address);
        std::memcpy(&address, host->ai_addr, length);
        Node* node = new Node{};
        // Goes in as the room in the node and is read back below as ai_addrlen.
        int wsLength = sizeof node->address;
        if (!fromHost(address, static_cast<socklen_t>(length), reinterpret_cast<sockaddr*>(&node->address),
                      &wsLength)) {
            delete node;
            continue;
        }
        node->info.ai_flags = host->ai_flags;
        node->info.ai_family = wsFamily(host->ai_family);
        node->info.ai_socktype = host->ai_socktype;
        node->info.ai_protocol = host->ai_protocol;
        node->info.ai_addrlen = static_cast<size_t>(wsLength);
        node->info.ai_addr = reinterpret_cast<sockaddr*>(&node->address);
        // Without a name the pointer stays null from Node{}, which delete[] in freeList accepts.
        if (host->ai_canonname) {
            node->info.ai_canonname = new char[std::strlen(host->ai_canonname) + 1];
            std::strcpy(node->info.ai_canonname, host->ai_canonname);
        }
        *tail = &node->info;
        tail = &node->info.ai_next;
    }
    return first;
}

} // namespace

int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (!started())
        return WSANOTINITIALISED;
    if (!result || (!node && !service)) {
        failCode(ws_EAI_NONAME);
        return ws_EAI_NONAME;
    }
    *result = nullptr;
    ::addrinfo hostHints{};
    if (hints) {
        hostHints.ai_family = hostFamily(hints->ai_family);
        hostHints.ai_socktype = hints->ai_socktype;
        hostHints.ai_protocol = hints->ai_protocol;
        // No hint flag is supported. When the family is unknown as well, the family error wins.
        if (hostHints.ai_family < 0 || hints->ai_flags != 0) {
            const int code = hostHints.ai_family < 0 ? ws_EAI_FAMILY : ws_EAI_BADFLAGS;
            failCode(code);
            return code;
        }
    }
    ::addrinfo* host = nullptr;
    const int r = ::getaddrinfo(node, service, &hostHints, &host);
    if (r != 0)
        return eaiResult(r);
    *result = copyList(host);
    ::freeaddrinfo(host);
    // The host may succeed with nothing but skipped entries; that counts as a name not found.
    if (*result)
        return 0;
    failCode(ws_EAI_NONAME);
    return ws_EAI_NONAME;
}

void freeaddrinfo(addrinfo* list)
{
    freeList(list);
}

int getnameinfo(const sockaddr* addr, int addrlen, char* host, DWORD hostlen, char* serv, DWORD servlen, int flags)
{
    if (!started())
        return WSANOTINITIALISED;
    // Any flag besides ws_NI_NUMERICHOST refuses the call, even when given together with it.
    if (flags & ~ws_NI_NUMERICHOST) {
        failCode(ws_EAI_BADFLAGS);
        return ws_EAI_BADFLAGS;
    }
    sockaddr_storage address;
    socklen_t length;
    // The last error after a failed toHost separates an unsupported family from the other
    // failures, which all answer WSAEFAULT.
    if (!toHost(addr, addrlen, address, length))
        return WSAGetLastError() == WSAEAFNOSUPPORT ? ws_EAI_FAMILY : WSAEFAULT;
    const int r = ::getnameinfo(reinterpret_cast<const ::sockaddr*>(&address), length, host, hostlen, serv, servlen,
                                (flags & ws_NI_NUMERICHOST) ? NI_NUMERICHOST : 0);
    return r == 0 ? 0 : eaiResult(r);
}

} // namespace plat_ws
