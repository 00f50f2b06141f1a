#include "perfserver.h"

#include <chrono>
#include <cstring>

#include "dxrbahtp.h"
#include "dxrbaurl.h"
#include "iexception.h"
#include "inetaddress.h"
#include "nbstr.h"
#include "perf/dxrquery.h"
#include "socket.h"
#include "socketimpl.h"

namespace kwbperfd {

namespace {

// How often a waiting server looks whether it is to stop, and how long a
// request may take to arrive once its first bytes are there.
constexpr int pollMs = 50;
constexpr int requestMs = 10000;

bool startsNoCase(const char* text, const char* prefix)
{
    return nbstr_compareNoCase(text, prefix, static_cast<int>(std::strlen(prefix))) == 0;
}

bool endsWith(const std::string& text, const char* end)
{
    size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

std::string decoded(const char* text)
{
    std::string copy = text != nullptr ? text : "";
    urlDecode(copy.data());
    return copy.c_str();
}

// The query's parameters, split before they are decoded, so that an
// escaped "&" or "=" stays inside its value.
std::vector<std::pair<std::string, std::string>> parametersOf(const char* query)
{
    std::vector<std::pair<std::string, std::string>> parameters;
    if (query == nullptr)
        return parameters;
    std::string text = query;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('&', start);
        std::string parameter = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t equals = parameter.find('=');
        if (equals == std::string::npos)
            parameters.emplace_back(decoded(parameter.c_str()), "");
        else
            parameters.emplace_back(decoded(parameter.substr(0, equals).c_str()),
                                    decoded(parameter.substr(equals + 1).c_str()));
        if (end == std::string::npos)
            return parameters;
        start = end + 1;
    }
}

// A path of the server: one of the client's paths, or a report under one of
// the two report folders.
bool knownPath(const std::string& path)
{
    for (const char* name : pathNames) {
        if (path == name)
            return true;
        if (endsWith(name, "/") && path.rfind(name, 0) == 0 && path.size() > std::strlen(name) + 4 &&
            endsWith(path, ".xml"))
            return true;
    }
    return false;
}

Reply errorReply(int status, const std::string& text)
{
    Reply reply;
    reply.status = status;
    reply.content = text + "\r\n";
    return reply;
}

const char* reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    default:
        return "Reply";
    }
}

// Base64 of "user:password", wiped when it goes.
class ExpectedCredentials {
public:
    ExpectedCredentials(const std::string& user, const std::string& password)
        : plain_(user.size() + password.size() + 2), encoded_((plain_.size() + 2) / 3 * 4 + 1)
    {
        std::memcpy(plain_.data(), user.data(), user.size());
        plain_[user.size()] = ':';
        std::memcpy(plain_.data() + user.size() + 1, password.data(), password.size());
        base64Encode(plain_.data(), encoded_.data());
    }
    ~ExpectedCredentials()
    {
        ::explicit_bzero(plain_.data(), plain_.size());
        ::explicit_bzero(encoded_.data(), encoded_.size());
    }
    ExpectedCredentials(const ExpectedCredentials&) = delete;
    ExpectedCredentials& operator=(const ExpectedCredentials&) = delete;

    bool matches(const char* value) const { return std::strcmp(value, encoded_.data()) == 0; }

private:
    std::vector<char> plain_;
    std::vector<char> encoded_;
};

} // namespace

PerfServer::PerfServer(ReplyTable table, int port, std::FILE* log, int logLevel)
    : table_(std::move(table)), log_(log), logLevel_(log != nullptr ? logLevel : logNone),
      address_(InetAddress::getByName("127.0.0.1")), listener_(std::make_unique<ServerSocket>(port, 16, address_.get()))
{
    port_ = listener_->getImpl()->localPort();
    listener_->setSoTimeout(pollMs);
    thread_ = std::thread([this] { run(); });
}

PerfServer::~PerfServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    thread_.join();
}

void PerfServer::answer(const std::string& path, const std::string& query, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    table_.answer(path, query, reply);
}

std::vector<LoggedRequest> PerfServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int PerfServer::accepts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return accepts_;
}

int PerfServer::closedByPolicy() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return closedByPolicy_;
}

int PerfServer::openConnections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

bool PerfServer::pause(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void PerfServer::logLine(int level, const std::string& line)
{
    if (level > logLevel_)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(log_, "kwbperfd: %s\n", line.c_str());
    std::fflush(log_);
}

void PerfServer::run()
{
    while (pause(0)) {
        std::unique_ptr<Socket> connection;
        try {
            connection.reset(listener_->accept());
        } catch (const IException&) {
            continue; // the poll's time-out, or a connection that went before it was taken
        }
        int number = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            number = ++accepts_;
            ++open_;
        }
        logLine(logRequests, "accept " + std::to_string(number));
        serve(*connection, number);
        connection.reset();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --open_;
        }
        logLine(logRequests, "close " + std::to_string(number));
    }
}

bool PerfServer::waitForRequest(Socket& connection)
{
    connection.setSoTimeout(pollMs);
    for (;;) {
        try {
            connection.getImpl()->waitSocket("request");
            connection.setSoTimeout(requestMs);
            return true;
        } catch (const InterruptedException&) {
            if (!pause(0))
                return false;
        } catch (const IException&) {
            return false;
        }
    }
}

LoggedRequest PerfServer::logRequest(const DxrHttpRequest& request, int number)
{
    LoggedRequest logged;
    logged.connection = number;
    logged.line = std::string(request.getMethod()) + " " + (request.getTarget() ? request.getTarget() : "") + " " +
                  request.getVersion();
    std::string prefix = std::to_string(number) + ": ";
    logLine(logRequests, prefix + logged.line);
    bool authorization = false;
    for (int i = 0; i < request.getHeaderCount(); ++i) {
        const char* line = request.getHeaderLine(i);
        // The value of this line is a password in Base64: never logged.
        if (startsNoCase(line, "Authorization:")) {
            logged.headers.emplace_back("Authorization: present");
            authorization = true;
        } else {
            logged.headers.emplace_back(line);
        }
        logLine(logHeaders, prefix + "header " + logged.headers.back());
    }
    if (!authorization)
        logLine(logHeaders, prefix + "header Authorization: absent");
    if (const URL* url = request.getURL()) {
        logged.parameters = parametersOf(url->getQuery());
        for (const auto& [name, value] : logged.parameters)
            logLine(logAll, prefix + "parameter " + name + "=" + value);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(logged);
    return logged;
}

bool PerfServer::authorised(const DxrHttpRequest& request) const
{
    if (!table_.checksCredentials())
        return true;
    const char* value = request.getHeaderValue("Authorization:");
    if (value == nullptr || !startsNoCase(value, "Basic "))
        return false;
    value += 6;
    while (*value == ' ')
        ++value;
    return ExpectedCredentials(table_.user(), table_.password()).matches(value);
}

Reply PerfServer::replyTo(const DxrHttpRequest& request) const
{
    if (!authorised(request))
        return errorReply(401, "DXR0401E Not authorised");
    const URL* url = request.getURL();
    if (url == nullptr)
        return errorReply(400, "DXR0400E Bad request");
    std::string path = decoded(url->getPath());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const Reply* scripted = table_.find(path, decoded(url->getQuery())))
            return *scripted;
    }
    if (!knownPath(path))
        return errorReply(404, "DXR0404E Path not found: " + path);
    std::string text;
    for (const auto& [name, value] : parametersOf(url->getQuery())) {
        if (name == "resource")
            text = value;
    }
    if (endsWith(path, ".txt"))
        return errorReply(200, "RESOURCE," + text + "," + path);
    return errorReply(200, "<dxr path=\"" + path + "\"/>");
}

void PerfServer::serve(Socket& connection, int number)
{
    DxrHttpRequest request(&connection, DxrHttpBase::roleServer);
    DxrHttpResponse response(&connection, DxrHttpBase::roleServer);
    std::string prefix = std::to_string(number) + ": ";
    while (waitForRequest(connection) && request.receiveRequest() != 0) {
        logRequest(request, number);
        Reply reply = replyTo(request);
        if (reply.policy == Reply::Policy::closeBefore ||
            (reply.policy == Reply::Policy::stall && !pause(reply.stallMs))) {
            std::lock_guard<std::mutex> lock(mutex_);
            closedByPolicy_ += reply.policy == Reply::Policy::closeBefore;
            return;
        }
        bool closing = reply.policy == Reply::Policy::closeAfter || !request.isKeepAlive();
        response.setKeepAlive(!closing);
        for (const std::string& header : reply.headers) {
            size_t colon = header.find(':');
            size_t value = header.find_first_not_of(' ', colon + 1);
            response.addHeader(header.substr(0, colon + 1).c_str(),
                               value != std::string::npos ? header.c_str() + value : "", 0);
        }
        const char* contentType =
            endsWith(decoded(request.getURL() ? request.getURL()->getPath() : ""), ".xml") ? "text/xml" : "text/plain";
        logLine(logAll, prefix + "reply " + std::to_string(reply.status) + ", " + std::to_string(reply.content.size()) +
                            " bytes");
        if (reply.extraBytes.empty()) {
            response.setContentType(contentType);
            response.appendContent(reply.content.data(), static_cast<int>(reply.content.size()));
            if (response.sendResponse(reply.status, reasonOf(reply.status)) == 0)
                return;
        } else {
            // A message with bytes beyond its declared length goes out in
            // one piece, surplus included, so that the client finds the
            // surplus already there when it reads the message, whatever the
            // scheduling of the two threads.
            response.reset();
            std::string raw = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) +
                              "\r\nConnection: " + (closing ? "close" : "keep-alive") +
                              "\r\nContent-Length: " + std::to_string(reply.content.size()) +
                              "\r\nContent-Type: " + contentType + "\r\n\r\n" + reply.content + reply.extraBytes;
            try {
                connection.send(raw.data(), static_cast<int>(raw.size()));
            } catch (const IException&) {
                return;
            }
        }
        if (reply.policy == Reply::Policy::closeAfter) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++closedByPolicy_;
            return;
        }
        if (closing)
            return;
    }
}

} // namespace kwbperfd
