// The performance data server stand-in: HTTP/1.1 on a loopback port, built
// on the server role of the client's own message classes. It answers from a
// reply table, checks basic credentials when the table has them, answers an
// unknown path with 404 and a DXR error line, and logs every request as it
// came, the "Authorization:" value only as present or absent.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "replytable.h"

class DxrHttpRequest;
class InetAddress;
class ServerSocket;
class Socket;

namespace kwbperfd {

struct LoggedRequest {
    int connection = 0;                                          // counted from 1 in the order of accepts
    std::string line;                                            // the request line
    std::vector<std::string> headers;                            // "Name: value"; "Authorization: present"
    std::vector<std::pair<std::string, std::string>> parameters; // decoded; a name alone has ""
};

class PerfServer {
public:
    // The log levels: connections and request lines, then the header lines,
    // then the decoded parameters and the replies.
    enum LogLevel { logNone = 0, logRequests = 1, logHeaders = 2, logAll = 3 };

    // Listens on 127.0.0.1 at `port` (0: the platform picks) and serves in
    // a thread of its own until destroyed. Throws the socket classes'
    // exceptions when it cannot listen.
    explicit PerfServer(ReplyTable table, int port = 0, std::FILE* log = nullptr, int logLevel = logNone);
    ~PerfServer();
    PerfServer(const PerfServer&) = delete;
    PerfServer& operator=(const PerfServer&) = delete;

    int port() const { return port_; }
    void answer(const std::string& path, const std::string& query, const Reply& reply);

    std::vector<LoggedRequest> requests() const;
    int accepts() const;
    // Connections the server ended by a reply's policy.
    int closedByPolicy() const;
    // Connections accepted and not yet closed on the server's side.
    int openConnections() const;

private:
    void run();
    void serve(Socket& connection, int number);
    bool waitForRequest(Socket& connection);
    LoggedRequest logRequest(const DxrHttpRequest& request, int number);
    bool authorised(const DxrHttpRequest& request) const;
    Reply replyTo(const DxrHttpRequest& request) const;
    // Waits `ms`, less when the server stops; false when it stops.
    bool pause(int ms);
    void logLine(int level, const std::string& line);

    ReplyTable table_;
    std::FILE* log_;
    int logLevel_;
    std::unique_ptr<InetAddress> address_;
    std::unique_ptr<ServerSocket> listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    int accepts_ = 0;
    int closedByPolicy_ = 0;
    int open_ = 0;
    std::vector<LoggedRequest> requests_;
    std::thread thread_;
};

} // namespace kwbperfd
