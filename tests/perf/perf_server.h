// The performance data server stand-in: HTTP/1.1 over an ephemeral loopback
// port, built on the server role of the client's own message classes. It
// accepts only the credentials it is given, answers the ".txt" paths with
// lines of comma-separated fields and the ".xml" paths with XML, keeps
// connections alive, and can be told to answer a resource otherwise or to
// drop a connection once.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DxrHttpRequest;
class InetAddress;
class ServerSocket;
class Socket;

namespace perftest {

struct Reply {
    int status = 200;
    std::string body;
    std::string warning; // the "Warning:" value, none when empty
};

class PerfServer {
public:
    PerfServer(std::string user, std::string password);
    ~PerfServer();
    PerfServer(const PerfServer&) = delete;
    PerfServer& operator=(const PerfServer&) = delete;

    int port() const { return port_; }
    // The reply to every request whose resource parameter is `resource`.
    void answer(const std::string& resource, const Reply& reply);
    // Closes the connection after the next reply.
    void dropAfterNextReply() { dropAfterReply_ = true; }

    // Each request as it came: the start line, then the header lines.
    std::vector<std::vector<std::string>> requests() const;
    int connections() const { return connections_; }

private:
    void run();
    void serve(Socket& connection);
    Reply replyTo(const DxrHttpRequest& request) const;

    std::string user_;
    std::string password_;
    std::unique_ptr<InetAddress> address_;
    std::unique_ptr<ServerSocket> listener_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> dropAfterReply_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::vector<std::string>> requests_;
    std::thread thread_;
};

} // namespace perftest
