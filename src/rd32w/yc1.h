// The package exchange: whole packages over the connection base, numbered
// per direction, acknowledged when they ask for it, and a server loop that
// dispatches the generic kinds (error notification, exit request, message,
// system command, debug request). The conversations with the dispatcher and
// the agent derive from it at both their ends.
#pragma once

#include <cstdint>
#include <string>

#include "yc0.h"
#include "ypkg.h"

// The error codes of this layer, and its error-stack layer.
enum : int32_t {
    yc1Layer = 300,
    yc1NoMemory = 300,
    yc1NotExported = 301,
    yc1SndNotConnected = 302,
    yc1SndTimeout = 303,
    yc1SndIo = 304,
    yc1RcvTimeout = 305,
    yc1RcvIo = 306,
    yc1RcvNotConnected = 307,
    yc1BadHeader = 308,
    yc1BadLength = 309,
    yc1BadType = 310,
    yc1WrongAck = 311,
};

// The debug requests of the base dbgreq.
enum : uint32_t {
    ydbgSetRcvTimeout = 1105,
    ydbgSkipMessages = 1106,
    ydbgClose = 1107,
    ydbgFopen = 1110,
    ydbgFclose = 1111,
    ydbgFgets = 1112,
    ydbgRcvTimeout = 1113,
    ydbgEcho = 1114,
    ydbgMessageMask = 1115,
};

// What a serving program lets its peer do, filled from the program's own
// configuration file. A conversation that never gets one (those of the
// workstation) serves under the defaults: nothing of it is allowed.
struct t_yservecfg {
    // The address to listen on; empty: the loopback address that
    // loopbackText names.
    std::string bindAddress;
    // Whether an exit request may end the process, and a system command
    // start a program.
    bool allowExit = false;
    bool allowSysCmd = false;
    // The file of the one debug key answered; empty: every debug request is
    // dropped.
    std::string debugKeyFile;
    // The folder that debug requests may read files from; empty: none.
    std::string debugFolder;
};

class t_yc1 : public t_yc0 {
public:
    // The largest total length rcvp takes while no maximum is set: the peer
    // announces the length, and we allocate it. A whole UPKO's export or
    // import travels as one package.
    static constexpr uint32_t defaultMaxPackageLength = 256u << 20;

    explicit t_yc1(t_ylog* log);
    ~t_yc1() override;

    // Every close, and so every listen, is a reset.
    void close() final { reset(); }
    // Both numbers back to 0, then the close of the connection base.
    virtual void reset();

    // 0 or an error code of this layer (or of the acknowledgement).
    int32_t sndp(t_ypkg& pkg, bool ackWanted);
    // Header and body into pkg; neither imported nor checked beyond the
    // magic and the length.
    int32_t rcvp(t_ypkg& pkg);
    int32_t sndack(t_ypkg& received);
    int32_t rcvack(t_ypkg& sent);

    // A serving conversation: the configuration applies to what the server
    // loop does, and listen binds its address.
    void setServing(const t_yservecfg& cfg);
    const t_yservecfg& getServing() const { return serving_; }

    // Returns the code that ended it; 0 when the connection is gone.
    virtual int32_t srvloop();
    // 0 lets the server loop go on.
    virtual int32_t dispatch(t_ypkg& received);
    // The reply is the caller's to std::free when *freeReply is set.
    virtual int32_t dbgreq(uint32_t request, const uint8_t* args, uint32_t argLength, const uint8_t** reply,
                           uint32_t* replyLength, int32_t* freeReply);
    int32_t rcv_dbg(t_ypkg& received);
    // *replyBytes, when not null, is the caller's to std::free.
    int32_t snd_dbg(uint32_t request, const void* args, uint32_t argLength, int32_t* result, uint32_t* replyLength,
                    uint8_t** replyBytes, uint32_t* reserved);

    int32_t snd_err(int32_t code, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int32_t snd_exit(int32_t code);
    int32_t snd_msg(const char* text);
    int32_t snd_syscmd(const char* text);

    uint32_t getExpectedReceiveNumber() const { return rcvNo_; }
    uint32_t getNextSendNumber() const { return sndNo_; }
    // 0: defaultMaxPackageLength.
    void setMaxPackageLength(uint32_t v) { maxPackageLength_ = v; }
    uint32_t getMaxPackageLength() const { return maxPackageLength_; }
    void setReceiveTimeout(uint32_t seconds) { rcvTimeout_ = seconds; }
    uint32_t getReceiveTimeout() const { return rcvTimeout_; }
    void setSendTimeout(uint32_t seconds) { sndTimeout_ = seconds; }
    uint32_t getSendTimeout() const { return sndTimeout_; }

protected:
    // A debug reply formatted into the thread's 512-byte reply buffer, its
    // length with the terminator; not to be freed.
    static void replyText(const uint8_t** reply, uint32_t* replyLength, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    // Logs the error in class E and appends it to the error stack in the
    // layer of the module; returns the code.
    int32_t failIn(int32_t layer, const char* module, int32_t code, const char* functionName, const char* sourceFile,
                   int32_t line, const char* format, ...) __attribute__((format(printf, 8, 9)));
    // An error notification that came as the reply: logged, and pushed with
    // its code and its text behind the label; returns that code, or the
    // import's. One that says 0 is no reply either: it gives zeroCode.
    int32_t remoteError(t_ypkg& received, int32_t layer, const char* module, int32_t zeroCode, const char* functionName,
                        const char* sourceFile, int32_t line, const char* label);

private:
    // Logs the error in class E and appends it to the error stack; returns
    // the code.
    int32_t yerror(int32_t code, const char* functionName, int32_t line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // The error of a t_yx caught around the transfer of a send (303, 304)
    // or a receive (305, 306, 300); any other code is thrown on. Only from
    // within the handler.
    int32_t transferFailed(const t_yx& x, bool receiving, const char* functionName, int32_t line);
    int32_t sendGeneric(uint32_t type, int32_t code, const char* text);

    uint32_t rcvNo_ = 0;
    uint32_t sndNo_ = 0;
    uint32_t maxPackageLength_ = 0;
    uint32_t rcvTimeout_ = 0;
    uint32_t sndTimeout_ = 0;
    t_yservecfg serving_;
};
