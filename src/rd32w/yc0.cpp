#include "yc0.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <memory>
#include <mutex>
#include <string>

#include "iexception.h"
#include "inetaddress.h"
#include "socketimpl.h"
#include "ypkg.h"

namespace {

const char moduleText[] = "yc0.cpp 1.0";

// One per thread: the exceptions that it logs are thrown on the thread of
// the conversation acting, and a conversation on another thread (a peer of
// the tests, a serving loop) neither takes it nor clears it under them.
thread_local t_ylog* currentLog = nullptr;
// The server socket of the last listener destroyed, still bound to keptPort
// on keptAddress; process-wide, so listeners on two threads take and keep it
// under the lock.
std::mutex keptLock;
ServerSocket* keptServer = nullptr;
int32_t keptPort = -1;
std::string keptAddress;
std::atomic<int32_t> secondMs{1000};

// The kept server socket when it is bound to the port and address, taken
// from the slot; else null.
ServerSocket* takeKept(int32_t port, const std::string& address)
{
    const std::lock_guard<std::mutex> hold(keptLock);
    if (!keptServer || port != keptPort || address != keptAddress)
        return nullptr;
    ServerSocket* server = keptServer;
    keptServer = nullptr;
    keptPort = -1;
    return server;
}

// A negative time comes from an unsigned setting beyond the signed range
// (a peer's debug request can set one): the longest wait, as the socket
// refuses a negative time-out.
int timeoutMs(int32_t seconds)
{
    const int64_t ms = static_cast<int64_t>(seconds) * yc0_secondMs();
    return ms < 0 ? INT_MAX : static_cast<int>(std::min<int64_t>(ms, INT_MAX));
}

} // namespace

int32_t yc0_secondMs()
{
    return secondMs.load(std::memory_order_relaxed);
}

void yc0_setSecondForTest(int32_t ms)
{
    secondMs.store(ms, std::memory_order_relaxed);
}

t_ylistener::t_ylistener(int32_t port, const std::string& address, int32_t backlog)
    : port_(port), address_(address), server_(takeKept(port, address))
{
    if (!server_) {
        const std::unique_ptr<InetAddress> bindRecord(address.empty() ? nullptr
                                                                      : InetAddress::getByName(address.c_str()));
        server_ = new ServerSocket(port, backlog, bindRecord.get());
    }
}

t_ylistener::~t_ylistener()
{
    ServerSocket* replaced = nullptr;
    {
        const std::lock_guard<std::mutex> hold(keptLock);
        replaced = keptServer;
        keptServer = server_;
        keptPort = port_;
        keptAddress = address_;
    }
    delete replaced;
}

t_yc0::t_yc0(t_ylog* log) : errorStack_(new t_yestk), log_(log)
{
    currentLog = log_;
    exceptionLogHook = KwbExceptionLogFn;
}

t_yc0::~t_yc0()
{
    t_yc0::close();
    delete errorStack_;
    currentLog = nullptr;
}

void t_yc0::setLog(t_ylog* log)
{
    log_ = log;
    currentLog = log_;
}

void t_yc0::close()
{
    currentLog = log_;
    if (socket_) {
        log_->information("t_yc0::close", __FILE__, __LINE__, "closing connection");
        delete socket_;
        socket_ = nullptr;
    }
    delete listener_;
    listener_ = nullptr;
}

int32_t t_yc0::listen(int32_t localPort, int32_t timeoutSeconds)
{
    static const char function[] = "t_yc0::listen";
    currentLog = log_;
    close();
    try {
        listener_ = new t_ylistener(localPort, listenAddress_);
    } catch (const IOException&) {
        report(yc0IoError, function, __LINE__, "i/o exception: port %d not available", localPort);
        return yc0IoError;
    } catch (const UnknownHostException&) {
        report(yc0IoError, function, __LINE__, "i/o exception: port %d not available", localPort);
        return yc0IoError;
    } catch (const IllegalArgumentException&) {
        report(yc0BadPort, function, __LINE__, "illegal argument exception: port number %d not allowed", localPort);
        return yc0BadPort;
    }
    listening(listener_->serverSocket()->getImpl()->localPort());
    return accept(*listener_, timeoutSeconds);
}

int32_t t_yc0::accept(const t_ylistener& listener, int32_t timeoutSeconds)
{
    // The accept of a listen, whoever keeps the listener.
    static const char function[] = "t_yc0::listen";
    currentLog = log_;
    try {
        ServerSocket* server = listener.serverSocket();
        server->setSoTimeout(timeoutMs(timeoutSeconds));
        socket_ = server->accept();
    } catch (const InterruptedException&) {
        report(yc0Timeout, function, __LINE__, "timeout on port %d", listener.port());
        return yc0Timeout;
    } catch (const IOException&) {
        report(yc0IoError, function, __LINE__, "i/o exception during accept on port %d\n", listener.port());
        return yc0IoError;
    }
    return 0;
}

std::string t_yc0::peerAddress() const
{
    const InetAddress* peer = socket_ != nullptr ? socket_->getImpl()->remoteAddress() : nullptr;
    return peer != nullptr ? peer->getNumericAddress() : "";
}

int32_t t_yc0::call(const char* hostName, int32_t port)
{
    static const char function[] = "t_yc0::call";
    currentLog = log_;
    std::unique_ptr<InetAddress> resolved;
    const InetAddress* address = InetAddress::getLocalHost();
    if (hostName) {
        try {
            resolved.reset(InetAddress::getByName(hostName));
        } catch (const UnknownHostException&) {
            report(yc0UnknownHost, function, __LINE__, "unknown host: %s", hostName);
            return yc0UnknownHost;
        }
        address = resolved.get();
    }
    const char* shownHost = hostName ? hostName : address ? address->getHostName() : "";
    int32_t rc = 0;
    try {
        socket_ = new Socket(address, port);
        return 0;
    } catch (const IOException&) {
        report(yc0IoError, function, __LINE__, "can't connect to port %d of host %s", port, shownHost);
        rc = yc0IoError;
    } catch (const IllegalArgumentException&) {
        report(yc0BadPort, function, __LINE__, "illegal argument exception: port number %d not allowed", port);
        rc = yc0BadPort;
    }
    log_->information(function, __FILE__, __LINE__, "socket was not created");
    return rc;
}

void t_yc0::rcv(void* buffer, int32_t n, int32_t timeoutSeconds)
{
    static const char function[] = "t_yc0::rcv";
    currentLog = log_;
    if (!socket_)
        return;
    try {
        socket_->setSoTimeout(timeoutMs(timeoutSeconds));
        socket_->receive(buffer, n, true);
    } catch (const IOException&) {
        fail(t_yx::ioFailure, function, __LINE__, "i/o exception during receive");
    } catch (const InterruptedException&) {
        fail(t_yx::timeout, function, __LINE__, "timeout during receive");
    }
}

void t_yc0::setDeadline(int32_t ms)
{
    if (socket_ && socket_->getImpl())
        socket_->getImpl()->setDeadline(ms);
}

void t_yc0::snd(const void* buffer, int32_t n, int32_t timeoutSeconds)
{
    static const char function[] = "t_yc0::snd";
    currentLog = log_;
    if (!socket_)
        return;
    try {
        socket_->setSoTimeout(timeoutMs(timeoutSeconds));
        socket_->send(buffer, n);
    } catch (const IOException&) {
        fail(t_yx::ioFailure, function, __LINE__, "i/o exception during send");
    } catch (const InterruptedException&) {
        fail(t_yx::timeout, function, __LINE__, "timeout during send");
    }
}

int32_t t_yc0::probePort(int32_t localPort)
{
    currentLog = log_;
    try {
        // On the address that listen binds: a probe must not open a port
        // on every address when the serving end listens on one.
        const std::unique_ptr<InetAddress> bindRecord(
            listenAddress_.empty() ? nullptr : InetAddress::getByName(listenAddress_.c_str()));
        ServerSocket probe(localPort, 1, bindRecord.get());
    } catch (const UnknownHostException&) {
        return yc0IoError;
    } catch (const IOException&) {
        return yc0IoError;
    } catch (const IllegalArgumentException&) {
        return yc0BadPort;
    }
    return 0;
}

char* t_yc0::loopbackText(char* buffer)
{
    currentLog = log_;
    snprintf(buffer, 10, "%s", InetAddress::getIpSupportState() == 3 ? "::1" : "127.0.0.1");
    return buffer;
}

void t_yc0::report(int32_t code, const char* functionName, int32_t line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    recordError(true, yc0Layer, code, moduleText, __FILE__, functionName, line, format, args);
    va_end(args);
}

void t_yc0::recordError(bool fresh, int32_t layer, int32_t code, const char* module, const char* sourceFile,
                        const char* functionName, int32_t line, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    log_->vwrite(ylogError, functionName, sourceFile, line, format, copy);
    va_end(copy);
    if (fresh)
        errorStack_->clear();
    errorStack_->vpush(layer, code, functionName, sourceFile, line, module, format, args);
}

void t_yc0::fail(int32_t transportCode, const char* functionName, int32_t line, const char* message)
{
    // The thrown code is the package layer's: its time-out is 100, ours 101.
    const int32_t code = transportCode == t_yx::timeout ? yc0Timeout : yc0IoError;
    report(code, functionName, line, "%s", message);
    throw t_yx(transportCode, functionName, __FILE__, line, moduleText, "%s", message);
}

void KwbExceptionLogFn(int kind, const char* format, ...)
{
    t_ylog* const log = currentLog;
    if (!log)
        return;
    std::string marked = kind == 0 ? "(xl) " : kind == 1 ? "(xd) " : "";
    marked += format;
    if (!marked.empty() && marked.back() == '\n')
        marked.pop_back();
    va_list args;
    va_start(args, format);
    log->vwrite(kind == 1 ? ylogExceptionDebug : ylogException, "KwbExceptionLogFn", __FILE__, __LINE__, marked.c_str(),
                args);
    va_end(args);
}

t_ylog* t_yc0CurrentLog()
{
    return currentLog;
}
