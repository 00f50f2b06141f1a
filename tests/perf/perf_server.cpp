/*
 * Runs a small HTTP server on a loopback port in a thread of its own and answers with scripted or
 * default replies. The thread accepts one connection at a time and serves it to its end before the
 * next. The caller's thread sets replies and reads the recorded requests, and a mutex guards both
 * lists.
 */
#include "perf_server.h"

#include <cstring>

#include "dxrbahtp.h"
#include "dxrbaurl.h"
#include "iexception.h"
#include "inetaddress.h"
#include "socket.h"
#include "socketimpl.h"

namespace perftest {

// The thread starts inside the initializer list and uses the listener at once, so all that run()
// touches must be declared before thread_.
PerfServer::PerfServer(std::string user, std::string password)
    : user_(std::move(user)), password_(std::move(password)), address_(InetAddress::getByName("127.0.0.1")),
      listener_(std::make_unique<ServerSocket>(0, 4, address_.get())), port_(listener_->getImpl()->localPort()),
      thread_([this] { run(); })
{
}

PerfServer::~PerfServer()
{
    // A connection of our own wakes the accept.
    stopping_ = true;
    try {
        Socket wake("127.0.0.1", port_);
    } catch (const IException&) {
    }
    thread_.join();
}

void PerfServer::answer(const std::string& resource, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[resource] = reply;
}

std::vector<std::vector<std::string>> PerfServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void PerfServer::run()
{
    while (!stopping_) {
        std::unique_ptr<Socket> connection;
        try {
            connection.reset(listener_->accept());
        } catch (const IException&) {
            continue;
        }
        // Asked again after the accept, so that the waking connection is neither counted nor
        // served.
        if (stopping_)
            break;
        ++connections_;
        serve(*connection);
    }
}

Reply PerfServer::replyTo(const DxrHttpRequest& request) const
{
    std::string expected = "BASIC ";
    std::string credentials = user_ + ":" + password_;
    // Base64 turns 3 bytes into 4 characters, so double the length plus 8 leaves room: 10 bytes
    // give 16 characters and a terminator, in 28.
    std::vector<char> encoded(credentials.size() * 2 + 8);
    expected += base64Encode(credentials.c_str(), encoded.data());
    const char* authorization = request.getHeaderValue("Authorization:");
    if (authorization == nullptr || expected != authorization)
        return Reply{401, "", ""};
    const URL* url = request.getURL();
    if (url == nullptr)
        return Reply{400, "", ""};
    const char* resource = url->getParameter("resource");
    std::lock_guard<std::mutex> lock(mutex_);
    auto scripted = replies_.find(resource != nullptr ? resource : "");
    if (scripted != replies_.end())
        return scripted->second;
    std::string path = url->getPath();
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0)
        return Reply{200, "RESOURCE," + std::string(resource ? resource : "") + "," + path + "\r\n", ""};
    return Reply{200, "<dxr path=\"" + path + "\"/>\r\n", ""};
}

void PerfServer::serve(Socket& connection)
{
    DxrHttpRequest request(&connection, DxrHttpBase::roleServer);
    DxrHttpResponse response(&connection, DxrHttpBase::roleServer);
    while (!stopping_ && request.receiveRequest() != 0) {
        std::vector<std::string> seen{std::string(request.getMethod()) + " " + request.getTarget() + " " +
                                      request.getVersion()};
        for (int i = 0; i < request.getHeaderCount(); ++i)
            seen.emplace_back(request.getHeaderLine(i));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the reply goes out, so a client that has its answer also finds its
            // request in the list.
            requests_.push_back(seen);
        }
        Reply reply = replyTo(request);
        // Set again for each reply, since sending clears it.
        response.setKeepAlive(request.isKeepAlive());
        if (!reply.warning.empty())
            response.addHeader("Warning:", reply.warning.c_str(), 1);
        response.setContentType(reply.status == 200 ? "text/plain" : "text/html");
        response.appendContent(reply.body.data(), static_cast<int>(reply.body.size()));
        if (response.sendResponse(reply.status, reply.status == 200 ? "OK" : "Scripted") == 0)
            return;
        // The exchange takes the drop request back as it reads it, so it ends one connection only.
        if (dropAfterReply_.exchange(false) || !request.isKeepAlive())
            return;
    }
}

} // namespace perftest
