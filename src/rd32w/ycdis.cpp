#include "ycdis.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <ctime>

#include "ypkgs.h"

namespace {

const char cdisModule[] = "ycdis.cpp 1.0";

// Added to the time for the key generator's seed.
constexpr unsigned seedOffset = 0x4B57;

// The largest package the dispatcher answers with: its acknowledgement, an
// error notification or the agent-started reply. A peer announcing more
// does not make the client allocate it.
constexpr uint32_t largestReply =
    t_yhdr::size + std::max({t_ypkg1::bodySize, t_ypkg_err::bodySize, t_ypkg_agent_started::bodySize});

} // namespace

t_yc_cdis::t_yc_cdis(t_ylog* log) : t_yc1(log)
{
    t_crypt::buildTables();
}

int32_t t_yc_cdis::snd_start_agent(const t_aparms& parms, t_agentreply& reply)
{
    static const char function[] = "t_yc_cdis::snd_start_agent";
    setMaxPackageLength(largestReply);
    t_ypkg_ap pkg(ypkgStartAgent);
    t_crypt cipher;
    cipher.generateKey(static_cast<unsigned>(std::time(nullptr)) + seedOffset);
    cipher.truncateKey();
    uint32_t key[8];
    cipher.getKey(key);
    pkg.setKey(key);
    std::memset(key, 0, sizeof key);
    std::memcpy(pkg.params(), parms.bytes(), t_aparms::size);
    pkg.exp();
    const int32_t sent = sndp(pkg, true);
    // The password travelled in these bytes.
    std::memset(pkg.params(), 0, t_aparms::size);
    if (sent)
        return failIn(ycdisLayer, cdisModule, sent, function, __FILE__, __LINE__, "rc = %d sending start-agent request",
                      sent);
    if (const int32_t r = rcv_tdis_reply(cipher, reply))
        return failIn(ycdisLayer, cdisModule, r, function, __FILE__, __LINE__, "rc = %d receiving dispatcher reply", r);
    return 0;
}

int32_t t_yc_cdis::rcv_tdis_reply(t_crypt& cipher, t_agentreply& reply)
{
    static const char function[] = "t_yc_cdis::rcv_tdis_reply";
    t_ypkg pkg(0u);
    if (const int32_t r = rcvp(pkg))
        return failIn(ycdisLayer, cdisModule, r, function, __FILE__, __LINE__, "rc = %d receiving dispatcher reply", r);
    if (pkg.getType() == ypkgError)
        return remoteError(pkg, ycdisLayer, cdisModule, ycdisUnexpectedReply, function, __FILE__, __LINE__,
                           "dispatcher error: ");
    if (pkg.getType() == ypkgAgentStarted) {
        t_ypkg_agent_started started(pkg);
        // Deciphered once the import found the whole body.
        if (const int32_t c = started.imp())
            return failIn(ycdisLayer, cdisModule, c, function, __FILE__, __LINE__,
                          "rc = %s importing agent-started notification package", ypkgImpText(c));
        cipher.decipher(started.body(), static_cast<int>(t_ypkg_agent_started::bodySize));
        reply.port = started.getPort();
        started.getKey(reply.key);
        std::memset(started.body(), 0, t_ypkg_agent_started::bodySize);
        log_->information(function, __FILE__, __LINE__, "agent started: port = %u\n", reply.port);
        return 0;
    }
    return failIn(ycdisLayer, cdisModule, ycdisUnexpectedReply, function, __FILE__, __LINE__,
                  "unexpected reply package type %u received", pkg.getType());
}
