// The one client of the performance data server (the WBR server): where it
// is, the user's credentials for it, its queries through the performance
// library, and the exceptions of the performance-data classes.
//
// Every exception is thrown as a pointer made with new; whoever catches one
// deletes it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <plat/core.h>

#include "perf/dxrquery.h"

class TpxRequest;

class TpxException {
public:
    explicit TpxException(std::string message) : message_(std::move(message)) {}
    virtual ~TpxException() = default;
    virtual const char* getMessage() const { return message_.c_str(); }

private:
    std::string message_;
};

// A failure reported about the server.
class TpxWbrException : public TpxException {
public:
    using TpxException::TpxException;
};

// The server answered with an error line; the message is that line.
class TpxWbrMessageException : public TpxWbrException {
public:
    using TpxWbrException::TpxWbrException;
};

// The transport failed: the error the connect record holds, as
// "name (id): text". A null record is an internal failure.
class TpxWbrConnectionException : public TpxWbrException {
public:
    explicit TpxWbrConnectionException(const DxrConnect* connect);
    int32_t getErrorId() const { return errorId_; }
    const std::string& getExceptionName() const { return exceptionName_; }
    const std::string& getErrorText() const { return errorText_; }

private:
    int32_t errorId_;
    std::string exceptionName_;
    std::string errorText_;
};

// "The WBR query was cancelled."
class TpxCancelException : public TpxException {
public:
    TpxCancelException();
};

// "Unknown TPX resource type: " and the name.
class TpxResourceException : public TpxException {
public:
    explicit TpxResourceException(const std::string& typeName);
};

// Asks the user for a name and password when the server refuses a query.
class UsernamePasswordQuery {
public:
    virtual ~UsernamePasswordQuery() = default;
    // A new pair (user name, password) that the caller deletes, or null when
    // the user cancels.
    virtual std::pair<std::string, std::string>* query() = 0;
};

class TpxClient {
public:
    // The client, made on first use from TPX_WBR_HOST and TPX_WBR_PORT or
    // else from the first system image that reports a server; null when no
    // server is known. Once made it keeps its host and port.
    static TpxClient* getInstance();
    // Deletes the client (its kept connection closed, its credentials wiped)
    // and forgets the logon host.
    static void reset();

    // The client owns the callback from now on.
    void setUsernamePasswordQuery(UsernamePasswordQuery* query);
    UsernamePasswordQuery* getUsernamePasswordQuery() const { return query_; }
    // The old name and password are wiped before they are freed.
    void setUserCredentials(const char* user, const char* password);
    bool isUserSet() const;

    // "http://host:port" and the request's URL path.
    std::string getUrl(TpxRequest* request) const;
    // Has the shell open the URL of the request in the browser; a value of
    // 32 or less means it failed.
    HINSTANCE launchRequest(HWND window, TpxRequest* request) const;
    // The reply as lines, empty lines left out. Throws TpxWbrMessageException
    // when the first line is a DXR error line, TpxWbrException,
    // TpxWbrConnectionException or TpxCancelException.
    std::vector<std::string> getTextResult(TpxRequest* request);
    // The reply's text in a buffer that the caller frees with op_freeMem;
    // from the server, or with TPX_SIMULATE_WBR from a reply file.
    char* getResult(TpxRequest* request);
    // A response record (op_freeMem) whose buffer (op_freeMem) holds the
    // reply.
    DxrResponse* queryServer(TpxRequest* request);
    DxrResponse* simulateQuery(TpxRequest* request);

    const DxrConnect* getConnect() const { return connect_; }

    TpxClient(const TpxClient&) = delete;
    TpxClient& operator=(const TpxClient&) = delete;

private:
    TpxClient(const std::string& host, int32_t port);
    ~TpxClient();

    // Fills the connect record's error and throws it as a connection
    // failure.
    [[noreturn]] void failConnection(const char* name, int32_t id, const std::string& text);

    DxrConnect* connect_;
    UsernamePasswordQuery* query_ = nullptr;
};

// A dotted address of exactly four parts from 1 to 255. A part 0 is refused,
// so a logon host such as "10.0.0.5" counts as a name.
bool isIpAddress(const char* text);
// Not an address and holding a ".".
bool isQualifiedHostName(const char* text);
