#include "packagepeer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "iexception.h"
#include "servecfg.h"
#include "socketimpl.h"
#include "ypkgs.h"

namespace {

std::string at(const t_ypeerstep& step)
{
    return "line " + std::to_string(step.line) + ": ";
}

} // namespace

void t_ypackagepeer::listening(int32_t boundPort)
{
    if (onPort_)
        onPort_(boundPort);
}

int32_t t_ypackagepeer::play(const std::vector<t_ypeerstep>& steps, int32_t port, int32_t acceptSeconds,
                             std::string& error)
{
    if (getListenAddress().empty()) {
        char loopback[16];
        setListenAddress(loopbackText(loopback));
    }
    if (const int32_t rc = listen(port, acceptSeconds)) {
        error = "no connection on port " + std::to_string(port) + " (rc = " + std::to_string(rc) + ")";
        return 1;
    }
    for (const t_ypeerstep& step : steps) {
        bool done = true;
        switch (step.kind) {
        case t_ypeerstep::expect:
            done = expect(step, error);
            break;
        case t_ypeerstep::send:
            done = sendBytes(peerPackageBytes(step.type, step.flags, step.seqNo, step.bytes), error);
            break;
        case t_ypeerstep::raw:
            done = sendBytes(step.bytes, error);
            break;
        case t_ypeerstep::closeAfter:
            closeAfter_ = step.count;
            break;
        case t_ypeerstep::flip:
            flipAt_ = step.count;
            break;
        case t_ypeerstep::stall:
            stall(step.count);
            break;
        case t_ypeerstep::skip:
            done = skip(step.count, error);
            break;
        case t_ypeerstep::serve:
            done = serve(step, error);
            break;
        case t_ypeerstep::started:
            done = answerStart(step, error);
            break;
        case t_ypeerstep::agentKey: {
            uint32_t key[8];
            keyOf(step, key);
            agentCipher_ = std::make_unique<t_crypt>(key);
            break;
        }
        }
        if (!done) {
            error = at(step) + error;
            return 1;
        }
    }
    return 0;
}

bool t_ypackagepeer::expect(const t_ypeerstep& step, std::string& error)
{
    t_ypkg pkg(0u);
    if (const int32_t rc = rcvp(pkg)) {
        error = "receive ended with " + std::to_string(rc);
        return false;
    }
    if (pkg.getType() != step.type) {
        error = "expected type " + std::to_string(step.type) + ", got " + std::to_string(pkg.getType());
        return false;
    }
    if (pkg.getType() == ypkgStartAgent) {
        t_ypkg_ap request(pkg);
        if (const int32_t c = request.imp()) {
            error = std::string("start-agent request not imported: ") + ypkgImpText(c);
            return false;
        }
        request.getKey(clientKey_);
    } else if (agentCipher_ && pkg.getType() >= ypkgLogon && pkg.getType() <= ypkgRfCall) {
        uint8_t* identity = pkg.contiguous(identitySize);
        if (!identity) {
            error = "request of " + std::to_string(pkg.getLength()) + " bytes, without an identity block";
            return false;
        }
        agentCipher_->decipher(identity, static_cast<int>(identitySize));
    }
    Received got{std::vector<uint8_t>(pkg.header(), pkg.header() + t_yhdr::size), {}};
    for (uint32_t i = 0; i < pkg.getLength(); ++i)
        got.body.push_back(*pkg.byteAt(i));
    received_.push_back(std::move(got));
    const std::vector<uint8_t>& body = received_.back().body;
    if (body.size() < step.bytes.size()) {
        error =
            "body of " + std::to_string(body.size()) + " bytes, expected at least " + std::to_string(step.bytes.size());
        return false;
    }
    const auto differs = std::mismatch(step.bytes.begin(), step.bytes.end(), body.begin()).first;
    if (differs != step.bytes.end()) {
        error = "body byte " + std::to_string(differs - step.bytes.begin()) + " differs";
        return false;
    }
    return true;
}

bool t_ypackagepeer::sendBytes(std::vector<uint8_t> bytes, std::string& error)
{
    if (flipAt_ >= 0 && static_cast<uint64_t>(flipAt_) < bytes.size())
        bytes[static_cast<size_t>(flipAt_)] ^= 0xFF;
    size_t count = bytes.size();
    const bool closing = closeAfter_ >= 0;
    if (closing)
        count = std::min(count, static_cast<size_t>(closeAfter_));
    flipAt_ = -1;
    closeAfter_ = -1;
    try {
        // In pieces that fit the connection base's count.
        for (size_t sent = 0; sent < count;) {
            const size_t n = std::min<size_t>(count - sent, 1u << 30);
            snd(bytes.data() + sent, static_cast<int32_t>(n), static_cast<int32_t>(getSendTimeout()));
            sent += n;
        }
    } catch (const t_yx& x) {
        error = std::string("send failed: ") + x.message;
        return false;
    }
    if (closing)
        close();
    return true;
}

void t_ypackagepeer::keyOf(const t_ypeerstep& step, uint32_t (&key)[8])
{
    for (uint32_t i = 0; i < 8; ++i)
        key[i] = static_cast<uint32_t>(step.bytes[4 * i]) << 24 | static_cast<uint32_t>(step.bytes[4 * i + 1]) << 16 |
                 static_cast<uint32_t>(step.bytes[4 * i + 2]) << 8 | step.bytes[4 * i + 3];
}

bool t_ypackagepeer::answerStart(const t_ypeerstep& step, std::string& error)
{
    uint32_t agentKey[8];
    keyOf(step, agentKey);
    t_ypkg_agent_started started(step.count, agentKey);
    std::vector<uint8_t> body(started.body(), started.body() + t_ypkg_agent_started::bodySize);
    t_crypt(clientKey_).encipher(body.data(), static_cast<int>(body.size()));
    return sendBytes(peerPackageBytes(ypkgAgentStarted, 0, step.seqNo, body), error);
}

bool t_ypackagepeer::skip(uint32_t n, std::string& error)
{
    uint8_t chunk[4096];
    try {
        for (uint32_t left = n; left > 0;) {
            const uint32_t part = std::min<uint32_t>(left, sizeof chunk);
            rcv(chunk, static_cast<int32_t>(part), static_cast<int32_t>(getReceiveTimeout()));
            left -= part;
        }
    } catch (const t_yx& x) {
        error = std::string("receive failed: ") + x.message;
        return false;
    }
    return true;
}

void t_ypackagepeer::stall(uint32_t ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    SocketImpl* impl = socket_ ? socket_->getImpl() : nullptr;
    if (impl && ms > 0) {
        const int kept = impl->getOption(SocketImpl::optionTimeout);
        impl->setOption(SocketImpl::optionTimeout, static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
        // Over when the whole stall passed, or when the socket is readable
        // with nothing to read: the other end has gone, and nothing that the
        // script sends after the stall could reach it.
        bool over = true;
        try {
            impl->waitSocket("stall");
            over = impl->available() == 0;
        } catch (const InterruptedException&) {
        } catch (const IOException&) {
        }
        impl->setOption(SocketImpl::optionTimeout, kept);
        if (over)
            return;
    }
    // Bytes came in during the stall; they wait for the next step.
    std::this_thread::sleep_until(until);
}

bool t_ypackagepeer::serve(const t_ypeerstep& step, std::string& error)
{
    t_yservecfg cfg;
    if (!readServeCfg(step.file, cfg, error))
        return false;
    // The connection stands already; the configuration applies to what the
    // loop does.
    const std::string address = getListenAddress();
    setServing(cfg);
    setListenAddress(address);
    // The loop ends with the peer: its code (306 when the peer went away)
    // is in the log, and the script goes on.
    const int32_t rc = srvloop();
    getLog()->information("t_ypackagepeer::serve", __FILE__, __LINE__, "server loop ended with %d", rc);
    return true;
}
