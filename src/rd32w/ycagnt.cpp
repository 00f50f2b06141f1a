#include "ycagnt.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

const char agntModule[] = "ycagnt.cpp 1.0";

} // namespace

t_yc_agnt::t_yc_agnt(const char* userId, const uint32_t (&agentKey)[8], t_ylog* log) : t_yc1(log), cipher_(agentKey)
{
    std::memset(identity_, 0, sizeof identity_);
    yput32(identity_ + 4, ~0u);
    if (userId)
        std::strncpy(reinterpret_cast<char*>(identity_ + 8), userId, userIdSize - 1);
    log_->credential("t_yc_agnt::t_yc_agnt", __FILE__, __LINE__, "agent key fingerprint %08X", cipher_.fingerprint());
}

int32_t t_yc_agnt::sendRequest(t_ypkg_ident& pkg)
{
    pkg.exp();
    cipher_.encipher(pkg.body(), static_cast<int>(identitySize));
    return sndp(pkg, false);
}

int32_t t_yc_agnt::rcv_agent_reply(int32_t* code, char (&text)[t_ypkg_err::textSize])
{
    static const char function[] = "t_yc_agnt::rcv_agent_reply";
    t_ypkg pkg(0u);
    if (const int32_t r = rcvp(pkg))
        return failIn(ycagntLayer, agntModule, r, function, __FILE__, __LINE__, "rc = %d receiving agent reply", r);
    if (pkg.getType() != ypkgError)
        return failIn(ycagntLayer, agntModule, ycagntUnexpectedReply, function, __FILE__, __LINE__,
                      "unexpected reply package type %u received", pkg.getType());
    t_ypkg_err err(pkg);
    if (const int32_t c = err.imp())
        return failIn(ycagntLayer, agntModule, c, function, __FILE__, __LINE__, "rc = %s importing agent reply package",
                      ypkgImpText(c));
    *code = err.getCode();
    std::strncpy(text, err.getText(), sizeof text - 1);
    text[sizeof text - 1] = '\0';
    return 0;
}

int32_t t_yc_agnt::exchange(t_ypkg_ident& pkg, const char* functionName, const char* what)
{
    log_->information(functionName, __FILE__, __LINE__, "sending %s", what);
    if (const int32_t r = sendRequest(pkg))
        return failIn(ycagntLayer, agntModule, r, functionName, __FILE__, __LINE__, "rc = %d sending %s", r, what);
    log_->information(functionName, __FILE__, __LINE__, "waiting for agent reply");
    int32_t code = 0;
    char text[t_ypkg_err::textSize] = {};
    if (const int32_t r = rcv_agent_reply(&code, text))
        return failIn(ycagntLayer, agntModule, r, functionName, __FILE__, __LINE__, "rc=%d receiving agent response",
                      r);
    log_->write(code == 0 ? ylogInformation : ylogError, functionName, __FILE__, __LINE__, "agent reply: %s", text);
    return code;
}

int32_t t_yc_agnt::snd_clogon(const uint8_t (&names)[t_ypkg_clogon::namesSize])
{
    static const char function[] = "t_yc_agnt::snd_clogon";
    if (!isConnected())
        return failIn(ycagntLayer, agntModule, ycagntNotConnected, function, __FILE__, __LINE__, "%s: not connected",
                      function);
    t_ypkg_clogon pkg(identity_, names);
    return exchange(pkg, function, "client logon request");
}

int32_t t_yc_agnt::snd_clogoff()
{
    static const char function[] = "t_yc_agnt::snd_clogoff";
    if (!isConnected())
        return failIn(ycagntLayer, agntModule, ycagntNotConnected, function, __FILE__, __LINE__, "%s: not connected",
                      function);
    t_ypkg_clogoff pkg(identity_);
    return exchange(pkg, function, "client logoff request");
}

int32_t t_yc_agnt::snd_rfcall(const void* input, uint32_t inputLength, void* output, uint32_t capacity,
                              int32_t* remoteRc, uint32_t* outputSize)
{
    static const char function[] = "t_yc_agnt::snd_rfcall";
    if (!isConnected())
        return failIn(ycagntLayer, agntModule, ycagntNotConnected, function, __FILE__, __LINE__, "%s: not connected",
                      function);
    t_ypkg_rfcall pkg(identity_, input, inputLength);
    log_->information(function, __FILE__, __LINE__, "sending rfcall request to agent");
    if (const int32_t r = sendRequest(pkg))
        return failIn(ycagntLayer, agntModule, r, function, __FILE__, __LINE__,
                      "rc=%d sending remote function call request", r);
    log_->information(function, __FILE__, __LINE__, "waiting for remote function call reply");
    if (const int32_t r = rcv_rfc_reply(output, capacity, remoteRc, outputSize))
        return failIn(ycagntLayer, agntModule, r, function, __FILE__, __LINE__,
                      "rc=%d receiving remote function call reply", r);
    return 0;
}

int32_t t_yc_agnt::rcv_rfc_reply(void* output, uint32_t capacity, int32_t* remoteRc, uint32_t* outputSize)
{
    static const char function[] = "t_yc_agnt::rcv_rfc_reply";
    t_ypkg pkg(0u);
    if (const int32_t r = rcvp(pkg))
        return failIn(ycagntLayer, agntModule, r, function, __FILE__, __LINE__,
                      "rc = %d receiving remote function reply", r);
    if (pkg.getType() == ypkgError)
        return remoteError(pkg, ycagntLayer, agntModule, ycagntUnexpectedReply, function, __FILE__, __LINE__, "");
    if (pkg.getType() != ypkgRfReply)
        return failIn(ycagntLayer, agntModule, ycagntUnexpectedReply, function, __FILE__, __LINE__,
                      "unexpected reply package type %u received", pkg.getType());
    log_->information(function, __FILE__, __LINE__, "remote function call reply received");
    t_ypkg_rfreply reply(pkg);
    if (const int32_t c = reply.imp())
        return failIn(ycagntLayer, agntModule, c, function, __FILE__, __LINE__,
                      "rc = %s importing remote function call reply package", ypkgImpText(c));
    // Signed on the wire: a negative size is no size.
    if (reply.getOutputLength() < 0)
        return failIn(ycagntLayer, agntModule, ycagntUnexpectedReply, function, __FILE__, __LINE__,
                      "remote function output size %d is negative", reply.getOutputLength());
    const auto size = static_cast<uint32_t>(reply.getOutputLength());
    log_->information(function, __FILE__, __LINE__, "remote function rc          = %d", reply.getRc());
    log_->information(function, __FILE__, __LINE__, "remote function output size = %u", size);
    *remoteRc = reply.getRc();
    *outputSize = size;
    if (size == 0)
        return 0;
    const bool fits = size <= capacity;
    // No more than the announced size is taken from the peer.
    const uint32_t keptMax = getMaxPackageLength();
    setMaxPackageLength(std::min(keptMax ? keptMax : defaultMaxPackageLength, size + t_yhdr::size));
    t_ypkg_rfout out(fits ? output : nullptr, fits ? size : 0);
    const int32_t r = rcvp(out);
    setMaxPackageLength(keptMax);
    if (r)
        return failIn(ycagntLayer, agntModule, r, function, __FILE__, __LINE__,
                      "rc=%d receiving remote function output", r);
    if (out.getType() != ypkgRfOut)
        return failIn(ycagntLayer, agntModule, ycagntUnexpectedReply, function, __FILE__, __LINE__,
                      "unexpected output package type %u received", out.getType());
    if (const int32_t c = out.imp())
        return failIn(ycagntLayer, agntModule, c, function, __FILE__, __LINE__,
                      "rc = %s importing remote function output package", ypkgImpText(c));
    if (out.receivedLength() != size)
        return failIn(ycagntLayer, agntModule, yc1BadLength, function, __FILE__, __LINE__,
                      "remote function output of %u bytes, announced were %u", out.receivedLength(), size);
    if (!fits) {
        log_->information(function, __FILE__, __LINE__, "remote function output truncated: %u --> %u", size, capacity);
        // Received whole into one buffer of its own.
        if (const uint8_t* bytes = out.contiguous(capacity))
            std::memcpy(output, bytes, capacity);
    }
    return 0;
}
