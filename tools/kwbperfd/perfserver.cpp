/*
 * Accepts loopback connections in one thread and serves each in a worker thread until the
 * destructor sets the stop flag. On a connection, the server waits for a request, receives and
 * logs it, chooses a reply, and sends or withholds it as the reply's policy says. A single mutex
 * guards the scripted replies, the counters, the request log, the time limits and the stop flag.
 * Since it is not recursive, the helpers that lock it must be called without it. Waits for a
 * connection or a request are cut into short polls, so that a stop is noticed soon.
 */
#include "perfserver.h"

#include <atomic>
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
#include "yuidpw.h"

namespace kwbperfd {

namespace {

// How often a waiting server looks whether it is to stop.
constexpr int pollMs = 50;

// The logon gate's clock.
uint64_t nowMs()
{
    // The steady clock does not jump when the system time is set, so the measured waits stay
    // right.
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
// Connects that may wait while the server takes the one before.
constexpr int backlog = 200;

bool startsNoCase(const char* text, const char* prefix)
{
    return nbstr_compareNoCase(text, prefix, static_cast<int>(std::strlen(prefix))) == 0;
}

bool endsWith(const std::string& text, const char* end)
{
    size_t length = std::strlen(end);
    // The length is checked first because the unsigned subtraction would wrap for a text shorter
    // than the end.
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

std::string decoded(const char* text)
{
    std::string copy = text != nullptr ? text : "";
    // The decoding writes over the copy, whose size() stays that of the escaped text. Returning
    // c_str() builds a string that ends at the first NUL instead.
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
    // "a=1%262&b" gives a with "1&2" and b with "". An empty query that is not null still gives
    // one pair, with an empty name and value.
    std::string text = query;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('&', start);
        std::string parameter = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only the first "=" splits: "a=b=c" is the name a with the value "b=c".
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
        // The 4 is the length of ".xml"; the path must be longer than folder and ending together,
        // so a bare ".xml" in the folder is not a report.
        if (endsWith(name, "/") && path.rfind(name, 0) == 0 && path.size() > std::strlen(name) + 4 &&
            endsWith(path, ".xml"))
            return true;
    }
    return false;
}

Reply errorReply(int status, const std::string& text)
{
    // Also used for the default replies with status 200. The policy and the other fields keep the
    // defaults of Reply.
    Reply reply;
    reply.status = status;
    reply.content = text + "\r\n";
    return reply;
}

const char* reasonOf(int status)
{
    // A scripted reply may have other statuses; they go out with the neutral word of the default
    // case.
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

// The user and password of a Basic value, wiped when they go.
class OfferedCredentials {
public:
    // Four Base64 characters carry three bytes; the extra 4 leave room for an incomplete last
    // group and a closing NUL. For 10 characters the buffer has 10 bytes, while they carry 7. The
    // vector starts zeroed.
    explicit OfferedCredentials(const char* encoded) : decoded_(std::strlen(encoded) / 4 * 3 + 4)
    {
        base64Decode(encoded, decoded_.data());
        // The first colon separates, so a password may hold colons itself: "ann:a:b" is the user
        // ann with the password "a:b". Without a colon the whole text is the user and the password
        // stays empty.
        char* colon = std::strchr(decoded_.data(), ':');
        if (colon) {
            *colon = '\0';
            password_ = colon + 1;
        }
    }
    // A plain memset on memory about to be freed may be dropped by the optimizer; explicit_bzero
    // is not.
    ~OfferedCredentials() { ::explicit_bzero(decoded_.data(), decoded_.size()); }
    // password_ may point into decoded_, so a member-wise copy would point into the buffer of
    // another object.
    OfferedCredentials(const OfferedCredentials&) = delete;
    OfferedCredentials& operator=(const OfferedCredentials&) = delete;

    const char* user() const { return decoded_.data(); }
    const char* password() const { return password_; }

private:
    std::vector<char> decoded_;
    const char* password_ = "";
};

} // namespace

// A null log forces the level to logNone, and logLine relies on this: it then returns before it
// uses log_.
PerfServer::PerfServer(ReplyTable table, int port, std::FILE* log, int logLevel)
    : table_(std::move(table)), log_(log), logLevel_(log != nullptr ? logLevel : logNone),
      address_(InetAddress::getByName("127.0.0.1")),
      listener_(std::make_unique<ServerSocket>(port, backlog, address_.get()))
{
    // With port 0 the number is known only once the socket is bound, so it is read back from the
    // listener.
    port_ = listener_->getImpl()->localPort();
    // The time-out makes accept() return regularly, so that run() can look at the stop flag.
    listener_->setSoTimeout(pollMs);
    // Started last, since run() uses the listener and the members set up before it.
    thread_ = std::thread([this] { run(); });
}

PerfServer::~PerfServer()
{
    {
        // The flag is set under the mutex so that a thread in pause() cannot check it, miss the
        // notification and then sleep its full time.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The accepting thread goes first because it alone adds to workers_; after this join the list
    // no longer changes and can be walked here without a lock.
    thread_.join();
    for (Worker& w : workers_)
        w.thread.join();
}

void PerfServer::setTimeLimits(int requestMs, int idleMs)
{
    // waitForRequest copies both limits when it begins, so new values count from the next wait on
    // a connection, not for one already running.
    std::lock_guard<std::mutex> lock(mutex_);
    requestMs_ = requestMs;
    idleMs_ = idleMs;
}

void PerfServer::answer(const std::string& path, const std::string& query, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    table_.answer(path, query, reply);
}

std::vector<LoggedRequest> PerfServer::requests() const
{
    // Returns a copy made under the lock, so a caller can walk it while workers append further
    // requests.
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
    // wait_for gives the predicate's value, so true here means the time passed without a stop.
    // With 0 ms it does not wait and just reads the flag, which is how the loops use it. The
    // caller must not hold mutex_.
    return !stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void PerfServer::logLine(int level, const std::string& line)
{
    if (level > logLevel_)
        return;
    // The lock keeps lines of different workers from mixing, and means that no caller may hold
    // mutex_ already. The level needs no lock, as it is fixed at construction.
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(log_, "kwbperfd: %s\n", line.c_str());
    std::fflush(log_);
}

void PerfServer::run()
{
    while (pause(0)) {
        // Runs on each round of the poll, so ended threads are collected even while no new
        // connection comes.
        reapWorkers();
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
        // Each connection on its own thread: a silent or slow one holds
        // only itself.
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The thread takes over the released socket in its first statement. The flag is shared
        // between the thread and its Worker entry, so it lives as long as either needs it.
        std::thread worker([this, number, done, socket = connection.release()] {
            std::unique_ptr<Socket> owned(socket);
            serve(*owned, number);
            // The socket is closed before the count falls, so a connection no longer counted in
            // openConnections() is already closed on this side. The done flag comes last, so that
            // reapWorkers joins a thread with nothing left to do.
            owned.reset();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --open_;
            }
            logLine(logRequests, "close " + std::to_string(number));
            *done = true;
        });
        workers_.push_back(Worker{std::move(worker), done});
    }
}

void PerfServer::reapWorkers()
{
    for (auto w = workers_.begin(); w != workers_.end();) {
        // Only threads that have set their flag are joined, so the accepting thread is not held up
        // by a live connection. The join is still needed: destroying a joinable std::thread ends
        // the program.
        if (!*w->done) {
            ++w;
            continue;
        }
        w->thread.join();
        w = workers_.erase(w);
    }
}

bool PerfServer::waitForRequest(Socket& connection)
{
    int idleMs = 0;
    int requestMs = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idleMs = idleMs_;
        requestMs = requestMs_;
    }
    // The short time-out applies only while nothing has arrived. The idle limit covers the first
    // request of a new connection as well as later ones.
    connection.setSoTimeout(pollMs);
    // A kept-alive connection that stays silent is closed.
    const auto idleEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(idleMs);
    for (;;) {
        try {
            connection.getImpl()->waitSocket("request");
            // The whole request within the time, however its bytes trickle.
            connection.setSoTimeout(requestMs);
            // The socket time-out bounds one wait, the deadline all of them together; serve()
            // clears the deadline once the request is in.
            connection.getImpl()->setDeadline(requestMs);
            return true;
        } catch (const InterruptedException&) {
            // A poll ran out without data: wait again unless the server stops or the idle time is
            // over. With the default of 15000 ms that is about 300 polls.
            if (!pause(0) || std::chrono::steady_clock::now() >= idleEnd)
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
            // The replacement goes into the stored request too, so requests() does not show the
            // value either.
            logged.headers.emplace_back("Authorization: present");
            authorization = true;
        } else {
            logged.headers.emplace_back(line);
        }
        logLine(logHeaders, prefix + "header " + logged.headers.back());
    }
    // Absence is only written to the log; the stored headers get no entry for it.
    if (!authorization)
        logLine(logHeaders, prefix + "header Authorization: absent");
    if (const URL* url = request.getURL()) {
        logged.parameters = parametersOf(url->getQuery());
        for (const auto& [name, value] : logged.parameters)
            logLine(logAll, prefix + "parameter " + name + "=" + value);
    }
    // Locked only now, because the logLine calls above take the same mutex and would deadlock
    // under it.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(logged);
    return logged;
}

bool PerfServer::authorised(const DxrHttpRequest& request)
{
    // The credentials are read without the lock: after construction the server changes only the
    // table's replies, through answer().
    if (!table_.checksCredentials())
        return true;
    const char* value = request.getHeaderValue("Authorization:");
    if (value == nullptr || !startsNoCase(value, "Basic "))
        return false;
    // Skips the six characters of "Basic " just compared, then any further blanks before the
    // encoded part.
    value += 6;
    while (*value == ' ')
        ++value;
    const OfferedCredentials offered(value);
    // A guesser gets ever slower answers for the id, on every connection;
    // the right password is answered at once.
    if (logons_.refusesNow(offered.user(), nowMs()))
        return false;
    // Both compared, whichever is wrong, in a time that tells neither.
    const bool sameUser = yuidpw_sameText(offered.user(), table_.user().c_str());
    const bool matches = yuidpw_matches(offered.password(), table_.passwordHash().c_str());
    if (sameUser && matches) {
        logons_.succeeded(offered.user());
        return true;
    }
    // A wait of 0 means no delay. The pause holds this connection's thread alone, without the
    // mutex, and ends early when the server stops.
    if (const uint32_t wait = logons_.failed(offered.user(), nowMs()))
        pause(static_cast<int>(wait));
    return false;
}

Reply PerfServer::replyTo(const DxrHttpRequest& request)
{
    // Comes before the path is looked at, so a caller without valid credentials gets 401 for
    // unknown paths too.
    if (!authorised(request))
        return errorReply(401, "DXR0401E Not authorised");
    const URL* url = request.getURL();
    if (url == nullptr)
        return errorReply(400, "DXR0400E Bad request");
    std::string path = decoded(url->getPath());
    {
        // The lock is needed even for a lookup, since serve() may lengthen the stored reply and
        // answer() may replace it from another thread.
        std::lock_guard<std::mutex> lock(mutex_);
        Reply scripted;
        // The query is decoded as a whole, so the table's keys must be written in decoded form. A
        // request without a query looks for the empty one first.
        if (table_.serve(path, decoded(url->getQuery()), scripted))
            return scripted;
    }
    if (!knownPath(path))
        return errorReply(404, "DXR0404E Path not found: " + path);
    std::string text;
    for (const auto& [name, value] : parametersOf(url->getQuery())) {
        // There is no break, so the last value wins: "resource=A&resource=B" gives B.
        if (name == "resource")
            text = value;
    }
    // A known path /a.txt with resource=K gives the line "RESOURCE,K,/a.txt".
    if (endsWith(path, ".txt"))
        return errorReply(200, "RESOURCE," + text + "," + path);
    return errorReply(200, "<dxr path=\"" + path + "\"/>");
}

void PerfServer::serve(Socket& connection, int number)
{
    DxrHttpRequest request(&connection, DxrHttpBase::roleServer);
    DxrHttpResponse response(&connection, DxrHttpBase::roleServer);
    std::string prefix = std::to_string(number) + ": ";
    while (waitForRequest(connection)) {
        const int received = request.receiveRequest();
        // The deadline was for receiving only; left in place it would run on into the reply or a
        // stall.
        connection.getImpl()->setDeadline(0);
        if (received == 0)
            return;
        logRequest(request, number);
        Reply reply = replyTo(request);
        // A stall that runs its full time goes on to a normal reply below. One cut short by a stop
        // leaves here like closeBefore, but is not counted as closed by policy.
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
            // "X-A: b" is split into "X-A:" and "b"; the name is passed with its colon. A header
            // with nothing but blanks after the colon gets an empty value.
            size_t value = header.find_first_not_of(' ', colon + 1);
            response.addHeader(header.substr(0, colon + 1).c_str(),
                               value != std::string::npos ? header.c_str() + value : "", 0);
        }
        // A request without a usable URL counts as an empty path and so gets text/plain.
        const char* contentType =
            endsWith(decoded(request.getURL() ? request.getURL()->getPath() : ""), ".xml") ? "text/xml" : "text/plain";
        logLine(logAll, prefix + "reply " + std::to_string(reply.status) + ", " + std::to_string(reply.content.size()) +
                            " bytes");
        const bool cut = reply.policy == Reply::Policy::cut;
        if (reply.extraBytes.empty() && !cut) {
            response.setContentType(contentType);
            response.appendContent(reply.content.data(), static_cast<int>(reply.content.size()));
            if (response.sendResponse(reply.status, reasonOf(reply.status)) == 0)
                return;
        } else {
            // A message with bytes beyond its declared length goes out in
            // one piece, surplus included, so that the client finds the
            // surplus already there when it reads the message, whatever the
            // scheduling of the two threads; a cut one ends short of it.
            response.reset();
            // Content-Length states the full content in both cases. For 20 bytes of content, cut 5
            // sends 5 of them and extra bytes follow after all 20. This message does not carry the
            // reply's own headers.
            std::string raw =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) +
                "\r\nConnection: " + (closing ? "close" : "keep-alive") +
                "\r\nContent-Length: " + std::to_string(reply.content.size()) + "\r\nContent-Type: " + contentType +
                "\r\n\r\n" +
                (cut ? reply.content.substr(0, static_cast<size_t>(reply.cutBytes)) : reply.content + reply.extraBytes);
            try {
                connection.send(raw.data(), static_cast<int>(raw.size()));
            } catch (const IException&) {
                return;
            }
        }
        // After a cut the connection has to close, as the client would otherwise go on waiting for
        // the missing bytes.
        if (reply.policy == Reply::Policy::closeAfter || cut) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++closedByPolicy_;
            return;
        }
        // Reached when the client did not want to keep the connection; this end is not counted in
        // closedByPolicy_.
        if (closing)
            return;
    }
}

} // namespace kwbperfd
