// The query function of the performance client: GET requests to the
// performance data server, each reply into a buffer of the caller.
//
// The server speaks plain HTTP, so the basic authorization (user and
// password in Base64, not encrypted) travels in the clear: reach the server
// over a trusted network only.
#pragma once

#include <cstdint>
#include <string>

// The performance client's own copy of the socket classes (the transport
// has another, under another name).
inline namespace perfsockets {
class Socket;
} // namespace perfsockets

// One per server, kept as long as its client: holds the open connection
// between calls.
struct DxrConnect {
    char host[64];
    int32_t port;
    const char* user;
    const char* password;
    // The exception that ended the last failed call.
    char errorName[32];
    char errorText[256];
    int32_t errorId;
    perfsockets::Socket* socket;
};

struct DxrRequest {
    int32_t pathIndex; // into pathNames
    const char* resource;
    const char* id; // upper-cased in the path of the report paths 10 and 20
    const char* range;
    const char* filter;
    const char* workscope;
    const char* name;
    const char* listtype;
    const char* type;
    const char* dsn;
};

// Response statuses.
enum {
    DXR_OK = 0,
    DXR_WARNING_ONE = 1,
    DXR_WARNING = 2,
    DXR_WARNING_ERROR = 3,
    DXR_NOT_FOUND = 4,
    DXR_MISSING_PARAMETER = 5,
    DXR_UNEXPECTED_STATUS = 6,
    DXR_TOO_SMALL = 7,
};

struct DxrResponse {
    int32_t status;
    int32_t size; // in: the buffer's size; out: the reply's content length
    char* buffer;
};

constexpr int dxrPathCount = 29;
extern const char* const pathNames[dxrPathCount];

// 0 clean, 4 warnings, 8 errors in some requests, 12 in all, 16 not
// authorised, 20 unexpected status or transport failed twice, 24 bad
// arguments.
extern "C" int32_t dxrQuery(DxrConnect* connect, DxrRequest* requests, DxrResponse* responses, int32_t count);

// Closes the connection that the connect record keeps, if any, and clears it.
extern "C" void dxrCloseConnection(DxrConnect* connect);

// The same as dxrQuery.
extern "C" int32_t DXRQUERY(DxrConnect* connect, DxrRequest* requests, DxrResponse* responses, int32_t count);

// `text` with every byte but letters, digits and those of `kept` as "%XX";
// a blank becomes `blank` unless that is NUL.
std::string percentEncoded(const char* text, const char* kept, char blank);
// What a parameter's value keeps unescaped in a query, with a blank as "+":
// a server reads none of these as the end of a parameter or of the query.
inline constexpr char dxrQueryValueKept[] = "-_.~*,:@!$'()";
