// The performance data server stand-in: HTTP/1.1 on a loopback port, built
// on the server role of the client's own message classes, each connection
// on a thread of its own. It answers from a reply table, checks basic
// credentials when the table has them (five wrong in a row for an id slow
// its answers), answers an
// unknown path with 404 and a DXR error line, and logs every request as it
// came, the "Authorization:" value only as present or absent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "replytable.h"
#include "socketcopy.h"
#include "ylogongate.h"

class DxrHttpRequest;
inline namespace KWB_SOCKET_COPY {
class InetAddress;
class ServerSocket;
class Socket;
} // namespace KWB_SOCKET_COPY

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
    // How long a request may take to arrive once its first bytes are in,
    // and a kept-alive connection may stay silent, in milliseconds.
    void setTimeLimits(int requestMs, int idleMs);
    void answer(const std::string& path, const std::string& query, const Reply& reply);

    std::vector<LoggedRequest> requests() const;
    int accepts() const;
    // Connections the server ended by a reply's policy.
    int closedByPolicy() const;
    // Connections accepted and not yet closed on the server's side.
    int openConnections() const;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void run();
    // Joins the connections' threads that have ended.
    void reapWorkers();
    void serve(Socket& connection, int number);
    bool waitForRequest(Socket& connection);
    LoggedRequest logRequest(const DxrHttpRequest& request, int number);
    bool authorised(const DxrHttpRequest& request);
    Reply replyTo(const DxrHttpRequest& request);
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
    int requestMs_ = 10000;
    int idleMs_ = 15000;
    t_ylogongate logons_;
    // Touched by the accepting thread only.
    std::list<Worker> workers_;
    std::thread thread_;
};

} // namespace kwbperfd
