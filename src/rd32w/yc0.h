// The connection base: one TCP conversation end of the host transport, which
// calls a listening peer or waits for one on a local port, then moves raw
// bytes with a time-out per call. Socket failures become numbered errors of
// this layer (100 to 103), recorded in the log and the error stack; send and
// receive failures are thrown on as t_yx for the package exchange.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "socket.h"
#include "yestk.h"
#include "ylog.h"

// The error codes of this layer, and its error-stack layer.
enum : int32_t {
    yc0Layer = 100,
    yc0IoError = 100,
    yc0Timeout = 101,
    yc0UnknownHost = 102,
    yc0BadPort = 103,
};

// The milliseconds one second of a time-out lasts in this process: 1000
// outside tests, which shorten it around a time-out they wait out.
int32_t yc0_secondMs();
void yc0_setSecondForTest(int32_t ms);

// One listening port; destroying it keeps its server socket bound for the
// next listen on the same port and address.
class t_ylistener {
public:
    // Takes the kept server socket when it is bound to the port and address,
    // else binds a new one with room for backlog connects waiting (an empty
    // address: every local address); throws the socket exceptions.
    t_ylistener(int32_t port, const std::string& address, int32_t backlog = 1);
    t_ylistener(const t_ylistener&) = delete;
    t_ylistener& operator=(const t_ylistener&) = delete;
    ~t_ylistener();

    int32_t port() const { return port_; }
    ServerSocket* serverSocket() const { return server_; }

private:
    int32_t port_;
    std::string address_;
    ServerSocket* server_;
};

class t_yc0 {
public:
    // The log is not owned and must outlive the conversation.
    explicit t_yc0(t_ylog* log);
    t_yc0(const t_yc0&) = delete;
    t_yc0& operator=(const t_yc0&) = delete;
    virtual ~t_yc0();
    virtual void close();

    // 0, or yc0IoError, yc0Timeout, yc0BadPort; never throws.
    int32_t listen(int32_t localPort, int32_t timeoutSeconds);
    // The next connection of a listener that the caller keeps, for a server
    // that serves several at once: 0, or yc0IoError, yc0Timeout; never
    // throws. Expects no connection.
    int32_t accept(const t_ylistener& listener, int32_t timeoutSeconds);
    // Host null: the local host. 0, or yc0IoError, yc0UnknownHost, yc0BadPort;
    // never throws. Expects no connection.
    int32_t call(const char* hostName, int32_t port);
    // Exactly n bytes; nothing without a connection. Throws t_yx 100 on a
    // time-out and 101 on an input/output failure.
    void rcv(void* buffer, int32_t n, int32_t timeoutSeconds);
    void snd(const void* buffer, int32_t n, int32_t timeoutSeconds);
    // Bounds every receive and send that follows to ms milliseconds from
    // now in all, over the time-out of each; 0 lifts the bound.
    void setDeadline(int32_t ms);
    bool isConnected() const { return socket_ != nullptr; }
    // The peer's numeric address; empty without a connection.
    std::string peerAddress() const;
    // 0 when a server socket can be bound to the port on the listen
    // address, else 100 or 103; reports nothing.
    int32_t probePort(int32_t localPort);
    // "::1" or "127.0.0.1", as the socket layer found IPv6 at start-up; the
    // buffer holds at least 10 bytes.
    char* loopbackText(char* buffer);
    // The address that listen binds; empty (the start): every local address.
    void setListenAddress(const std::string& address) { listenAddress_ = address; }
    const std::string& getListenAddress() const { return listenAddress_; }

    t_yestk* getErrorStack() const { return errorStack_; }
    t_ylog* getLog() const { return log_; }
    // The log written to from now on, not owned; a conversation kept between
    // calls is given one per call.
    void setLog(t_ylog* log);

protected:
    // Logs the error in class E and appends it to the error stack, which
    // starts again with it when fresh is set.
    void recordError(bool fresh, int32_t layer, int32_t code, const char* module, const char* sourceFile,
                     const char* functionName, int32_t line, const char* format, va_list args);
    // Called by listen once the port is bound and before the accept, with
    // the port bound (the platform's pick for port 0).
    virtual void listening(int32_t /*boundPort*/) {}

    t_ylistener* listener_ = nullptr;
    Socket* socket_ = nullptr;
    t_yestk* errorStack_;
    t_ylog* log_;

private:
    std::string listenAddress_;

    // Logs the error in class E and starts a fresh error stack with it.
    void report(int32_t code, const char* functionName, int32_t line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // Reports the send or receive failure and throws it on as t_yx.
    [[noreturn]] void fail(int32_t transportCode, const char* functionName, int32_t line, const char* message);
};

// The exception-log function of the socket classes' exceptions: kind 0 in
// class X marked "(xl) ", kind 1 in class M marked "(xd) ", to the current log
// of the calling thread.
void KwbExceptionLogFn(int kind, const char* format, ...);

// The log of the conversation that acted last on the calling thread; null
// when none, or when the last one there was destroyed.
t_ylog* t_yc0CurrentLog();
