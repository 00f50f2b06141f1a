/*
 * Plays the host transport inside the process. The C exports forward to the current
 * ScriptedTransport, which records what the call received, checks its conversation and then gives
 * the next scripted result or success. A send that succeeds runs the registered remote function
 * for its output. Conversations live in a vector that open extends and that send and close look up
 * by handle.
 */
#include "support/scripted_transport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kwbtest {

namespace {

// Stops at the first null byte or at size, so a block field filled to its last byte without a
// terminator is read whole and not beyond.
std::string field(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

constexpr uint8_t kTcpIp = 2;
// The connection base's code of a conversation that is not (or no longer)
// open.
constexpr int32_t kNotConnected = 1108;

ScriptedTransport* g_current = nullptr;

void copyText(char* to, size_t size, const std::string& text)
{
    std::snprintf(to, size, "%s", text.c_str());
}

} // namespace

ScriptedTransport::ScriptedTransport()
{
    g_current = this;
}

ScriptedTransport::~ScriptedTransport()
{
    // An instance that a newer one has replaced must not clear the newer one's registration.
    if (g_current == this)
        g_current = nullptr;
}

ScriptedTransport* ScriptedTransport::current()
{
    return g_current;
}

int ScriptedTransport::openConversations() const
{
    return static_cast<int>(std::count(conversations_.begin(), conversations_.end(), true));
}

// Uses up the next scripted entry and tells whether it is a failure. An entry with result 0 is
// used up too and lets its call succeed, so scripting 0 and then a failure makes the second call
// fail. With an empty script, failure keeps its value.
bool ScriptedTransport::take(std::deque<Failure>& script, Failure& failure)
{
    if (script.empty())
        return false;
    failure = std::move(script.front());
    script.pop_front();
    return failure.result != 0;
}

void ScriptedTransport::fail(BusC3Error& error, const Failure& failure, const char* location, const char* operation)
{
    // Also returns for result 0, which lets close call this without checking first.
    if (failure.result != BUSC3_FAILED)
        return;
    std::memset(&error, 0, sizeof error);
    error.code = failure.stepCode;
    error.kind = 1;
    copyText(error.location, sizeof error.location, location);
    copyText(error.operation, sizeof error.operation, operation);
    copyText(error.explanation, sizeof error.explanation, failure.explanation);
}

// Handles count from 1, so handle 2 is conversations_[1] and 0 is never known. The range is
// checked before the vector is indexed.
bool ScriptedTransport::known(const BusC3ConvRef& conversation) const
{
    return conversation.kind == kTcpIp && conversation.handle >= 1 && conversation.handle <= conversations_.size() &&
           conversations_[conversation.handle - 1];
}

int32_t ScriptedTransport::open(BusC3Parms& block)
{
    openCalls_.push_back(OpenCall{field(block.destination, sizeof block.destination),
                                  field(block.hostName, sizeof block.hostName),
                                  field(block.tpName, sizeof block.tpName), field(block.userId, sizeof block.userId),
                                  field(block.password, sizeof block.password),
                                  field(block.jobSkeleton, sizeof block.jobSkeleton), block.port, block.logonTimeout});
    // A block that names a destination is refused with this kind left in it; no scripted open is
    // used up and the error block stays as it was.
    block.conversation.kind = 1;
    if (block.destination[0] != '\0')
        return BUSC3_FAILED;
    block.conversation.kind = kTcpIp;
    Failure failure;
    if (take(opens_, failure)) {
        fail(block.error, failure, "DisC3Opn", "t_yc_cdis::call");
        return failure.result;
    }
    // Closed conversations keep their place, so handles are not reused: after two opens and two
    // closes the next open gets 3.
    conversations_.push_back(true);
    block.conversation.handle = static_cast<uint32_t>(conversations_.size());
    return 0;
}

int32_t ScriptedTransport::send(STUIF3SNDT& block)
{
    const auto* input = static_cast<const char*>(block.hpInputBuf);
    sendCalls_.push_back(SendCall{std::string(input, block.ulInputBufLen), block.ulOutputBufLen,
                                  field(block.achXmitLib, sizeof block.achXmitLib),
                                  field(block.remoteFunction, sizeof block.remoteFunction)});
    if (block.conversation.kind != kTcpIp)
        return BUSC3_FAILED;
    Failure failure;
    // An unknown conversation fails without using up a scripted send, which stays for the next
    // send on an open one.
    if (!known(block.conversation))
        failure = Failure{BUSC3_FAILED, kNotConnected, ""};
    else
        take(sends_, failure);
    if (failure.result != 0) {
        fail(block.error, failure, "DisC3Snd", "t_yc_agnt::snd_rfcall");
        return failure.result;
    }
    std::string output;
    const int32_t rc = remote_ ? remote_(sendCalls_.back().input, output) : 0;
    // Output beyond the caller's capacity is cut; the capacity then stays.
    const size_t kept = std::min<size_t>(output.size(), block.ulOutputBufLen);
    std::memcpy(block.hpOutputBuf, output.data(), kept);
    // With a capacity of 10, an output of 4 bytes sets the length to 4, and one of 15 copies 10
    // bytes and leaves it at 10. Without a remote function the output is empty and the length
    // becomes 0.
    if (output.size() < block.ulOutputBufLen)
        block.ulOutputBufLen = static_cast<uint32_t>(output.size());
    // The remote function's code travels in the block; the 0 returned below says only that the
    // transport worked.
    block.lXmitServRC = rc;
    return 0;
}

int32_t ScriptedTransport::close(BusC3ClsParms& block)
{
    ++closeCalls_;
    if (block.conversation.kind != kTcpIp)
        return BUSC3_FAILED;
    Failure failure;
    if (!known(block.conversation)) {
        failure = Failure{BUSC3_FAILED, kNotConnected, ""};
    } else {
        // Marked closed before the script is asked, so a scripted failure still ends the
        // conversation and a second close gets kNotConnected.
        conversations_[block.conversation.handle - 1] = false;
        take(closes_, failure);
    }
    fail(block.error, failure, "DisC3Cls", "t_yc_agnt::snd_clogoff");
    return failure.result;
}

// The exports have C linkage wherever they are declared.
extern "C" {

int32_t BusC3Opn(BusC3Parms* block)
{
    return ScriptedTransport::current() ? ScriptedTransport::current()->open(*block) : BUSC3_FAILED;
}

int32_t BusC3Snd(STUIF3SNDT* psend)
{
    return ScriptedTransport::current() ? ScriptedTransport::current()->send(*psend) : BUSC3_FAILED;
}

int32_t BusC3Cls(BusC3ClsParms* block)
{
    return ScriptedTransport::current() ? ScriptedTransport::current()->close(*block) : BUSC3_FAILED;
}

// The transport's message layout, without the error stack this transport
// never keeps.
int32_t BusC3Message(int32_t code, char* buffer, int32_t bufferLength, BusC3Error* error)
{
    char id[16];
    // The error block's code wins over the code argument. Three digits are the minimum width: 7
    // gives QAVX007E and 1108 gives QAVX1108E.
    std::snprintf(id, sizeof id, "QAVX%03dE", error ? error->code : code);
    std::string text = std::string(id) + ": host communication error --";
    if (error) {
        char returnCode[32];
        std::snprintf(returnCode, sizeof returnCode, "%d", error->code);
        text += "\n" + field(error->explanation, sizeof error->explanation) + "\n\n" + "Internal Description:\n" +
                "message          = " + field(error->operation, sizeof error->operation) + " failed\n" +
                "location            = " + field(error->location, sizeof error->location) + "\n" +
                "return code      = " + returnCode + "\n";
    }
    // Not even the terminator would fit, so the buffer is left untouched.
    if (bufferLength < 1)
        return 0;
    // One byte is kept for the terminator: a bufferLength of 10 takes at most 9 characters, and
    // the result counts those without the terminator.
    const size_t kept = std::min(text.size(), static_cast<size_t>(bufferLength - 1));
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
    return static_cast<int32_t>(kept);
}
}

} // namespace kwbtest
