#include "yc1.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <plat/kernel.h>
#include <plat/shell.h>

#include "ycrypt.h"
#include "ypkgs.h"

namespace {

const char moduleText[] = "yc1.cpp 1.0";

// Enciphered under the accepted debug key, it must give what the carried key
// gives.
constexpr uint8_t debugTestBlock[16] = {0x4B, 0x57, 0x42, 0x2D, 0x64, 0x62, 0x67, 0x2D,
                                        0x74, 0x65, 0x73, 0x74, 0x9C, 0x31, 0xE7, 0x05};

// One per thread: the reply is sent before the thread's serving loop takes
// the next request, and loops on two threads do not write into each other's.
thread_local char dbgReplyBuffer[512];

// The files that debug requests opened; a handle is its slot number plus 1,
// so a peer can only name a file that we opened for it. Process-wide, under
// the lock.
std::mutex dbgFilesLock;
FILE* dbgFiles[16];

// The slot of the handle; null for none. Only under the lock.
FILE** dbgSlot(uint32_t handle)
{
    return handle == 0 || handle > sizeof dbgFiles / sizeof dbgFiles[0] ? nullptr : &dbgFiles[handle - 1];
}

// Takes the file out of the table: the caller closes it.
FILE* dbgTakeFile(uint32_t handle)
{
    const std::lock_guard<std::mutex> hold(dbgFilesLock);
    FILE** slot = dbgSlot(handle);
    return slot ? std::exchange(*slot, nullptr) : nullptr;
}

uint32_t dbgKeepFile(FILE* file)
{
    {
        const std::lock_guard<std::mutex> hold(dbgFilesLock);
        for (uint32_t i = 0; i < sizeof dbgFiles / sizeof dbgFiles[0]; ++i)
            if (!dbgFiles[i]) {
                dbgFiles[i] = file;
                return i + 1;
            }
    }
    std::fclose(file);
    return 0;
}

struct Transfer {
    t_yc0* conv;
    int32_t timeout;
};

// The bound on one package once its first byte is in: the time-out for the
// header and once more for each MiB of the body, so that a peer trickling
// bytes cannot hold a receive for long by restarting the time-out of each
// read. Lifted when the package is done, whichever way.
class PackageDeadline {
public:
    PackageDeadline(t_yc0* conv, int32_t timeoutSeconds) : conv_(conv), seconds_(timeoutSeconds) {}
    ~PackageDeadline() { conv_->setDeadline(0); }
    PackageDeadline(const PackageDeadline&) = delete;
    PackageDeadline& operator=(const PackageDeadline&) = delete;
    void start(uint32_t bodyLength) const
    {
        if (seconds_ <= 0)
            return;
        const uint64_t ms =
            static_cast<uint64_t>(seconds_) * static_cast<uint64_t>(yc0_secondMs()) * (1u + (bodyLength >> 20));
        conv_->setDeadline(ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms));
    }

private:
    t_yc0* conv_;
    int32_t seconds_;
};

int sendSegment(void* context, uint8_t* bytes, uint32_t count)
{
    auto* t = static_cast<Transfer*>(context);
    t->conv->snd(bytes, static_cast<int32_t>(count), t->timeout);
    return 0;
}

int receiveSegment(void* context, uint8_t* bytes, uint32_t count)
{
    auto* t = static_cast<Transfer*>(context);
    t->conv->rcv(bytes, static_cast<int32_t>(count), t->timeout);
    return 0;
}

int32_t argWord(const uint8_t* args, uint32_t argLength, int32_t absent)
{
    return argLength >= 4 ? static_cast<int32_t>(yget32(args)) : absent;
}

// The argument as a text ending at its NUL or at its end.
std::string argText(const uint8_t* args, uint32_t argLength)
{
    const char* text = reinterpret_cast<const char*>(args);
    return argLength ? std::string(text, strnlen(text, argLength)) : std::string();
}

void vdbgReply(const uint8_t** reply, uint32_t* replyLength, const char* format, va_list args)
{
    std::vsnprintf(dbgReplyBuffer, sizeof dbgReplyBuffer, format, args);
    *reply = reinterpret_cast<const uint8_t*>(dbgReplyBuffer);
    *replyLength = static_cast<uint32_t>(std::strlen(dbgReplyBuffer) + 1);
}

__attribute__((format(printf, 3, 4))) void dbgReply(const uint8_t** reply, uint32_t* replyLength, const char* format,
                                                    ...)
{
    va_list args;
    va_start(args, format);
    vdbgReply(reply, replyLength, format, args);
    va_end(args);
}

// The host path of a file that a debug request may read: a relative name
// inside the debug folder that does not climb out of it. Empty when there
// is no such file.
std::string dbgReadablePath(const std::string& folder, std::string name)
{
    if (folder.empty() || name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return std::string();
    for (char& c : name)
        if (c == '\\')
            c = '/';
    for (size_t start = 0;;) {
        const size_t end = name.find('/', start);
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return std::string();
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return folder + "/" + name;
}

// 1110: file name and mode, each ending at a NUL within the argument. Only
// for reading, and only inside the debug folder.
void dbgFopen(const std::string& folder, const uint8_t* args, uint32_t argLength, const uint8_t** reply,
              uint32_t* replyLength)
{
    const char* text = reinterpret_cast<const char*>(args);
    const size_t nameLength = argLength >= 2 ? strnlen(text, argLength) : argLength;
    if (argLength < 2 || nameLength == argLength) {
        dbgReply(reply, replyLength, "expecting (fn,fm) for fopen");
        return;
    }
    std::string mode = argText(args + nameLength + 1, argLength - static_cast<uint32_t>(nameLength) - 1);
    if (mode.empty())
        mode = "r";
    const std::string path = dbgReadablePath(folder, text);
    FILE* file = !path.empty() && (mode == "r" || mode == "rb") ? std::fopen(path.c_str(), mode.c_str()) : nullptr;
    dbgReply(reply, replyLength, "fopen --> %08X", file ? dbgKeepFile(file) : 0u);
}

void dbgFclose(const uint8_t* args, uint32_t argLength, const uint8_t** reply, uint32_t* replyLength)
{
    FILE* file = dbgTakeFile(static_cast<uint32_t>(argWord(args, argLength, 0)));
    if (!file) {
        dbgReply(reply, replyLength, "expecting (FILE *) for fclose");
        return;
    }
    dbgReply(reply, replyLength, "fclose --> %d", std::fclose(file));
}

void dbgFgets(const uint8_t* args, uint32_t argLength, const uint8_t** reply, uint32_t* replyLength)
{
    // Read under the lock, so that no close on another thread takes the
    // file away meanwhile.
    const uint32_t handle = static_cast<uint32_t>(argWord(args, argLength, 0));
    const std::lock_guard<std::mutex> hold(dbgFilesLock);
    FILE** slot = dbgSlot(handle);
    FILE* file = slot ? *slot : nullptr;
    if (!file) {
        dbgReply(reply, replyLength, "expecting (FILE *) for fgets");
        return;
    }
    char line[256] = {};
    const int nothing = std::fgets(line, sizeof line, file) ? 0 : 1;
    dbgReply(reply, replyLength, "fgets --> %d,%s", nothing, line);
}

// The process-wide key of the debug requests we send, from "dbg.key" in
// the user's application-data folder; read under the lock, as requesters on
// two threads may be the first.
void debugKey(uint32_t (&key)[8])
{
    static std::mutex lock;
    static t_crypt cipher;
    const std::lock_guard<std::mutex> hold(lock);
    char folder[MAX_PATH];
    if (cipher.keyByte(0) == 0 &&
        SUCCEEDED(SHGetFolderPath(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        cipher.keyFromFile((std::string(folder) + "/dbg.key").c_str());
    cipher.getKey(key);
}

// The key of the serving configuration's debug key file; false when there
// is none: no file named, one that cannot be read, or no key in it.
bool servedDebugKey(const std::string& keyFile, uint32_t (&key)[8])
{
    if (keyFile.empty())
        return false;
    t_crypt fromFile;
    fromFile.keyFromFile(keyFile.c_str());
    fromFile.getKey(key);
    uint32_t any = 0;
    for (uint32_t word : key)
        any |= word;
    return any != 0;
}

bool carriesDebugKey(const uint32_t (&key)[8], const std::string& keyFile)
{
    uint32_t accepted[8];
    if (!servedDebugKey(keyFile, accepted)) {
        std::memset(accepted, 0, sizeof accepted);
        return false;
    }
    uint8_t expected[sizeof debugTestBlock];
    uint8_t got[sizeof debugTestBlock];
    std::memcpy(expected, debugTestBlock, sizeof expected);
    std::memcpy(got, debugTestBlock, sizeof got);
    t_crypt(accepted).encipher(expected, sizeof expected);
    t_crypt(key).encipher(got, sizeof got);
    std::memset(accepted, 0, sizeof accepted);
    // Every byte is compared, so the time does not tell where they differ.
    uint8_t difference = 0;
    for (size_t i = 0; i < sizeof got; ++i)
        difference |= static_cast<uint8_t>(expected[i] ^ got[i]);
    return difference == 0;
}

} // namespace

t_yc1::t_yc1(t_ylog* log) : t_yc0(log) {}

t_yc1::~t_yc1() = default;

void t_yc1::reset()
{
    rcvNo_ = 0;
    sndNo_ = 0;
    t_yc0::close();
}

void t_yc1::setServing(const t_yservecfg& cfg)
{
    serving_ = cfg;
    char loopback[16];
    setListenAddress(cfg.bindAddress.empty() ? std::string(loopbackText(loopback)) : cfg.bindAddress);
}

void t_yc1::replyText(const uint8_t** reply, uint32_t* replyLength, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vdbgReply(reply, replyLength, format, args);
    va_end(args);
}

int32_t t_yc1::yerror(int32_t code, const char* functionName, int32_t line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // On top of what the layers below recorded for the same failure.
    recordError(false, yc1Layer, code, moduleText, __FILE__, functionName, line, format, args);
    va_end(args);
    return code;
}

int32_t t_yc1::failIn(int32_t layer, const char* module, int32_t code, const char* functionName, const char* sourceFile,
                      int32_t line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    recordError(false, layer, code, module, sourceFile, functionName, line, format, args);
    va_end(args);
    return code;
}

int32_t t_yc1::remoteError(t_ypkg& received, int32_t layer, const char* module, int32_t zeroCode,
                           const char* functionName, const char* sourceFile, int32_t line, const char* label)
{
    t_ypkg_err err(received);
    if (const int32_t c = err.imp())
        return failIn(layer, module, c, functionName, sourceFile, line, "rc = %s importing error notification package",
                      ypkgImpText(c));
    log_->information(functionName, sourceFile, line,
                      "remote error notification with ecode=%d received:", err.getCode());
    if (err.getCode() == 0)
        return failIn(layer, module, zeroCode, functionName, sourceFile, line,
                      "%serror notification without a code: %s", label, err.getText());
    return failIn(layer, module, err.getCode(), functionName, sourceFile, line, "%s%s", label, err.getText());
}

int32_t t_yc1::transferFailed(const t_yx& x, bool receiving, const char* functionName, int32_t line)
{
    const char* direction = receiving ? "receive" : "send";
    if (x.code == t_yx::timeout)
        return yerror(receiving ? yc1RcvTimeout : yc1SndTimeout, functionName, line, "timeout during %s", direction);
    if (x.code == t_yx::ioFailure)
        return yerror(receiving ? yc1RcvIo : yc1SndIo, functionName, line, "i/o exception during %s", direction);
    if (receiving && x.code == t_yx::noMemory)
        return yerror(yc1NoMemory, functionName, line, "allocation failure during receive");
    // Called from the handler, so this throws x on.
    throw;
}

int32_t t_yc1::sndp(t_ypkg& pkg, bool ackWanted)
{
    static const char function[] = "t_yc1::sndp";
    if (!isConnected())
        return yerror(yc1SndNotConnected, function, __LINE__, "not connected");
    if (pkg.getState() != t_ypkg::exported)
        return yerror(yc1NotExported, function, __LINE__, "package is not in exported format");
    pkg.setSeqNo(sndNo_++);
    pkg.setFlags(ackWanted ? pkg.getFlags() | t_yhdr::flagAck : pkg.getFlags() & ~t_yhdr::flagAck);
    pkg.setChecksum();
    log_->debug(function, __FILE__, __LINE__, "sending pkg hdr: %08X %u ...", yget32(pkg.header()),
                pkg.getTotalLength());
    try {
        Transfer transfer{this, static_cast<int32_t>(sndTimeout_)};
        snd(pkg.header(), t_yhdr::size, transfer.timeout);
        pkg.forEachSegment(sendSegment, &transfer, pkg.getLength());
        if (const int32_t r = rcvack(pkg))
            return yerror(r, function, __LINE__, "rc = %d receiving ack", r);
    } catch (const t_yx& x) {
        return transferFailed(x, false, function, __LINE__);
    }
    return 0;
}

int32_t t_yc1::rcvp(t_ypkg& pkg)
{
    static const char function[] = "t_yc1::rcvp";
    if (!isConnected())
        return yerror(yc1RcvNotConnected, function, __LINE__, "not connected");
    try {
        Transfer transfer{this, static_cast<int32_t>(rcvTimeout_)};
        const PackageDeadline deadline(this, transfer.timeout);
        uint8_t header[t_yhdr::size];
        for (int i = 0; i < 4; ++i) {
            rcv(header + i, 1, transfer.timeout);
            if (i == 0)
                deadline.start(0);
            const auto expected = static_cast<uint8_t>(t_yhdr::magic[i]);
            if (header[i] != expected) {
                yerror(yc1BadHeader, function, __LINE__, "bad package header (byte %d)", i);
                log_->error(function, __FILE__, __LINE__, "expected <%02X>, got <%02X>", expected, header[i]);
                return yc1BadHeader;
            }
        }
        rcv(header + 4, t_yhdr::size - 4, transfer.timeout);
        const uint32_t total = yget32(header + t_yhdr::offTotalLength);
        if (total < t_yhdr::size)
            return yerror(yc1BadLength, function, __LINE__, "received package length %u < sizeof(t_yhdr) = %u", total,
                          t_yhdr::size);
        const uint32_t max = maxPackageLength_ ? maxPackageLength_ : defaultMaxPackageLength;
        if (total > max)
            return yerror(yc1BadLength, function, __LINE__, "received package length %lu > max package length = %lu",
                          static_cast<unsigned long>(total), static_cast<unsigned long>(max));
        const uint32_t n = total - t_yhdr::size;
        deadline.start(n);
        pkg.reserve(n);
        pkg.setHeader(header);
        pkg.forEachSegment(receiveSegment, &transfer, n);
        if (pkg.getSeqNo() != rcvNo_)
            log_->information(function, __FILE__, __LINE__, "received package sequence number = %lu, expected was %lu",
                              static_cast<unsigned long>(pkg.getSeqNo()), static_cast<unsigned long>(rcvNo_));
        rcvNo_ = pkg.getSeqNo() + 1;
        if (const int32_t r = sndack(pkg))
            return yerror(r, function, __LINE__, "rc = %d from sndack()", r);
    } catch (const t_yx& x) {
        return transferFailed(x, true, function, __LINE__);
    }
    return 0;
}

int32_t t_yc1::sndack(t_ypkg& received)
{
    if (!(received.getFlags() & t_yhdr::flagAck))
        return 0;
    t_ypkg1 ack(ypkgAck);
    ack.setAckNo(received.getSeqNo());
    ack.exp();
    if (const int32_t r = sndp(ack, false))
        return yerror(r, "t_yc1::sndack", __LINE__, "rc = %d trying to send ack for package %lu", r,
                      static_cast<unsigned long>(received.getSeqNo()));
    return 0;
}

int32_t t_yc1::rcvack(t_ypkg& sent)
{
    static const char function[] = "t_yc1::rcvack";
    if (!(sent.getFlags() & t_yhdr::flagAck))
        return 0;
    const auto s = static_cast<unsigned long>(sent.getSeqNo());
    t_ypkg received(0u);
    if (const int32_t r = rcvp(received))
        return yerror(r, function, __LINE__, "rc = %d trying to rcv() ack for package %lu", r, s);
    t_ypkg1 ack(received);
    if (const int32_t c = ack.imp())
        return yerror(c, function, __LINE__, "rc = %s importing ack for package %lu", ypkgImpText(c), s);
    if (ack.getType() != ypkgAck)
        return yerror(yc1BadType, function, __LINE__, "expected ack for package %lu, got package type %lu", s,
                      static_cast<unsigned long>(ack.getType()));
    if (ack.getAckNo() != sent.getSeqNo())
        return yerror(yc1WrongAck, function, __LINE__, "expected ack for package %lu, got ack for package %lu", s,
                      static_cast<unsigned long>(ack.getAckNo()));
    log_->information(function, __FILE__, __LINE__, "ack received for package %lu", s);
    return 0;
}

int32_t t_yc1::srvloop()
{
    t_ypkg pkg(0u);
    for (;;) {
        if (!isConnected()) {
            log_->information("t_yc1::srvloop", __FILE__, __LINE__, "not connected");
            return 0;
        }
        if (const int32_t rc = rcvp(pkg))
            return rc;
        if (const int32_t rc = dispatch(pkg))
            return rc;
    }
}

int32_t t_yc1::dispatch(t_ypkg& received)
{
    static const char function[] = "t_yc1::dispatch";
    if (received.getType() == ypkgDebug)
        return rcv_dbg(received);
    if (received.getType() == ypkgError) {
        t_ypkg_err err(received);
        if (const int32_t c = err.imp())
            return yerror(c, function, __LINE__, "rc = %s importing received package", ypkgImpText(c));
        log_->information(function, __FILE__, __LINE__,
                          "remote error notification with ecode=%d received:", err.getCode());
        log_->write(ylogError, function, __FILE__, __LINE__, "%s", err.getText());
        return 0;
    }
    t_ypkg1 generic(received);
    if (const int32_t c = generic.imp())
        return yerror(c, function, __LINE__, "rc = %s importing received package", ypkgImpText(c));
    switch (generic.getType()) {
    case ypkgExit: {
        const int32_t code = generic.getCode();
        if (!serving_.allowExit) {
            yerror(yc1BadType, function, __LINE__, "exit request refused");
            return 0;
        }
        log_->information(function, __FILE__, __LINE__, "immediate exit request with rc=%d received", code);
        reset();
        std::exit(code);
    }
    case ypkgMessage:
        log_->information(function, __FILE__, __LINE__, "remote message received: %s", generic.getText());
        std::printf("%s\n", generic.getText());
        std::fflush(stdout);
        return 0;
    case ypkgSysCmd: {
        if (!serving_.allowSysCmd) {
            yerror(yc1BadType, function, __LINE__, "system command refused");
            return 0;
        }
        log_->information(function, __FILE__, __LINE__, "remote syscmd received: %s", generic.getText());
        // Split into arguments and started without a shell, so that the text
        // runs one program and never becomes a shell script.
        const std::vector<std::string> argv = plat_splitCommandLine(generic.getText());
        DWORD exitCode = 0;
        if (!argv.empty())
            plat_runProcess(argv, nullptr, &exitCode);
        return 0;
    }
    default:
        return yerror(yc1BadType, function, __LINE__, "unrecognized package type: %u", generic.getType());
    }
}

int32_t t_yc1::rcv_dbg(t_ypkg& received)
{
    t_ypkg_dbg request(received);
    if (request.imp() != 0)
        return 0;
    uint32_t key[8];
    request.getKey(key);
    if (!carriesDebugKey(key, serving_.debugKeyFile)) {
        std::memset(key, 0, sizeof key);
        return 0;
    }
    const uint8_t* reply = nullptr;
    uint32_t replyLength = 0;
    int32_t freeReply = 0;
    const int32_t result =
        dbgreq(request.getRequest(), request.data(), request.getDataLength(), &reply, &replyLength, &freeReply);
    t_ypkg_dbg answer(replyLength);
    answer.setKey(key);
    std::memset(key, 0, sizeof key);
    answer.setRequest(request.getRequest());
    answer.setResult(result);
    if (replyLength)
        std::memcpy(answer.data(), reply, replyLength);
    answer.exp();
    sndp(answer, false);
    if (freeReply)
        std::free(const_cast<uint8_t*>(reply));
    return result;
}

int32_t t_yc1::dbgreq(uint32_t request, const uint8_t* args, uint32_t argLength, const uint8_t** reply,
                      uint32_t* replyLength, int32_t* freeReply)
{
    *reply = nullptr;
    *replyLength = 0;
    *freeReply = 0;
    switch (request) {
    case ydbgSetRcvTimeout:
        rcvTimeout_ = static_cast<uint32_t>(argWord(args, argLength, 0));
        dbgReply(reply, replyLength, "rt = %d", static_cast<int32_t>(rcvTimeout_));
        return 0;
    case ydbgSkipMessages: {
        const int32_t count = argWord(args, argLength, 1);
        log_->setSkipCount(count);
        dbgReply(reply, replyLength, "nms = %d", count);
        return 0;
    }
    case ydbgClose:
        dbgReply(reply, replyLength, "will close connection");
        return ydbgClose;
    case ydbgFopen:
        dbgFopen(serving_.debugFolder, args, argLength, reply, replyLength);
        return 0;
    case ydbgFclose:
        dbgFclose(args, argLength, reply, replyLength);
        return 0;
    case ydbgFgets:
        dbgFgets(args, argLength, reply, replyLength);
        return 0;
    case ydbgRcvTimeout:
        dbgReply(reply, replyLength, "rtimeout = %d", static_cast<int32_t>(rcvTimeout_));
        return 0;
    case ydbgEcho:
    case ydbgMessageMask: {
        const std::string text = argText(args, argLength);
        if (text.empty()) {
            dbgReply(reply, replyLength, "expecting argument");
            return 0;
        }
        if (request == ydbgEcho) {
            dbgReply(reply, replyLength, "echo: %s", text.c_str());
            return 0;
        }
        log_->setMaskLetters(text.c_str());
        dbgReply(reply, replyLength, "message mask set: %s", text.c_str());
        return 0;
    }
    default:
        return 0;
    }
}

int32_t t_yc1::snd_dbg(uint32_t request, const void* args, uint32_t argLength, int32_t* result, uint32_t* replyLength,
                       uint8_t** replyBytes, uint32_t* reserved)
{
    static const char function[] = "t_yc1::snd_dbg";
    {
        t_ypkg_dbg pkg(argLength);
        uint32_t key[8];
        debugKey(key);
        pkg.setKey(key);
        std::memset(key, 0, sizeof key);
        pkg.setRequest(request);
        if (argLength)
            std::memcpy(pkg.data(), args, argLength);
        pkg.exp();
        if (const int32_t r = sndp(pkg, false))
            return yerror(r, function, __LINE__, "rc = %d sending debug request", r);
    }
    t_ypkg received(0u);
    if (const int32_t r = rcvp(received))
        return yerror(r, function, __LINE__, "rc = %d receiving debug reply", r);
    if (received.getType() != ypkgDebug)
        return yerror(yc1BadType, function, __LINE__, "unexpected reply package type %u received", received.getType());
    t_ypkg_dbg answer(received);
    if (const int32_t c = answer.imp())
        return yerror(c, function, __LINE__, "rc = %s importing debug reply package", ypkgImpText(c));
    *result = answer.getResult();
    *replyLength = answer.getDataLength();
    *reserved = answer.getReserved();
    *replyBytes = nullptr;
    if (*replyLength) {
        *replyBytes = static_cast<uint8_t*>(std::malloc(*replyLength));
        if (*replyBytes)
            std::memcpy(*replyBytes, answer.data(), *replyLength);
    }
    return 0;
}

int32_t t_yc1::snd_err(int32_t code, const char* format, ...)
{
    t_ypkg_err pkg(code);
    va_list args;
    va_start(args, format);
    std::vsnprintf(pkg.textField(), t_ypkg_err::textSize, format, args);
    va_end(args);
    pkg.exp();
    return sndp(pkg, false);
}

int32_t t_yc1::sendGeneric(uint32_t type, int32_t code, const char* text)
{
    t_ypkg1 pkg(type);
    pkg.setCode(code);
    pkg.setText(text);
    pkg.exp();
    return sndp(pkg, true);
}

int32_t t_yc1::snd_exit(int32_t code)
{
    return sendGeneric(ypkgExit, code, "");
}

int32_t t_yc1::snd_msg(const char* text)
{
    return sendGeneric(ypkgMessage, 0, text);
}

int32_t t_yc1::snd_syscmd(const char* text)
{
    return sendGeneric(ypkgSysCmd, 0, text);
}
