// The refresh's new port-CHPID and port-port links cabled, and the
// reconnect mode that moves cables so that the plant matches the host.
#include <optional>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/dirsoc.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/resynclinks.h"
#include "di/resynclog.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hirefresh.h"
#include "hi/hsctc.h"
#include "objs/imt.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "physrec.h"
#include "plat/text.h"

namespace resyncports {
namespace {

constexpr int32_t kResyncLinkTrace = 1329;
// The CHPID's operation mode when it is spanned over channel subsystems.
constexpr uint32_t kSpannedMode = 4;

// count() uses the numeric value as an index into kCounters, so a new outcome needs its counter at
// the same position there.
enum class Outcome {
    Reconnected,
    AlreadyCorrect,
    FailedChpid,
    FailedPort,
    FailedPermanent,
    RejectedSpanned,
    RejectedCTC
};

// The counter of each outcome, in the order of Outcome.
uint32_t ResyncReconnectCounts::*const kCounters[] = {
    &ResyncReconnectCounts::reconnected,     &ResyncReconnectCounts::alreadyCorrect,
    &ResyncReconnectCounts::failedChpid,     &ResyncReconnectCounts::failedPort,
    &ResyncReconnectCounts::failedPermanent, &ResyncReconnectCounts::rejectedSpanned,
    &ResyncReconnectCounts::rejectedCTC,
};

void count(ResyncReconnectCounts& counts, Outcome outcome)
{
    ++(counts.*kCounters[static_cast<size_t>(outcome)]);
}

// The text is copied into a string of its own, so a name taken before a disconnect can still be
// logged after it. A null object gives an empty name.
std::string nameOf(const void* object)
{
    return object == nullptr ? std::string() : std::string(nameObjectBarTextPtr(object));
}

std::string nameOf(const ConnectionInterface& ci)
{
    return ci.isNull() ? std::string() : nameOf(ci.getObject());
}

// A host port is named by its socket once it has one.
std::string portName(const tagHPORT* port)
{
    if (port->lpDirSoc != nullptr)
        return nameOf(port->lpDirSoc);
    // Port 0x1A of switch 3 reads "port 1A of switch 03"; a port without a switch is shown with
    // switch 00.
    char text[48];
    wsprintf(text, "port %02lX of switch %02lX", port->ulPortNum,
             port->lpHSwitch != nullptr ? port->lpHSwitch->ulSwitchNum : 0u);
    return text;
}

// Of a spanned CHPID's instances only the first may be reconnected; run() turns the others away
// before it looks at any connection.
bool isSpannedNotLowest(tagHCHPID* chpid)
{
    return chpid->ulAccessMode == kSpannedMode && HChpid_firstSpannedInstance(chpid) != chpid;
}

bool vlaHoldsCTCUnit(const tagVLA* units)
{
    for (int32_t i = 0; units != nullptr && i < vla_size(units); ++i)
        if (HCu_isCTC(reinterpret_cast<const tagHCU*>(vla_get(units, i))))
            return true;
    return false;
}

// A CTC unit can be reached in two ways, through the units of the CHPID's host port and through
// the CHPID's own unit links. One hit on either way is enough, and missing lists count as empty.
bool usedInCTC(const tagHCHPID* chpid)
{
    if (chpid->lpHPort != nullptr && vlaHoldsCTCUnit(chpid->lpHPort->vlaHCus))
        return true;
    for (int32_t i = 0; chpid->vlaHCuChpids != nullptr && i < vla_size(chpid->vlaHCuChpids); ++i) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
        if (link->lpHCu != nullptr && HCu_isCTC(link->lpHCu))
            return true;
    }
    return false;
}

// A labelled cable survives its disconnect as a kept one, to be laid again.
bool willBeKept(const tagCABLE* cable)
{
    return cable != nullptr && cable->sCableType != 0 && cable->szName[0] != '\0';
}

// Either mark is enough because cable_disconnect() does not always set both: a labelled trunk
// taken out during an import gets a time stamp but no new last-connection text.
bool isKept(const tagCABLE* cable)
{
    return cable->hdr.type == TYPE_CABLE && (cable->lpLastConnection != nullptr || cable->lTimeStamp != 0);
}

// Cuts the connection at the position; the cable when it is kept for reuse.
tagCABLE* cutAt(const ConnectionInterface& at)
{
    tagCABLE* cable = at.getConnectionCable();
    // The label is read before the cut because an unlabelled cable is deleted by
    // cable_disconnect(). The record is looked at again below only if keep is true.
    const bool keep = willBeKept(cable);
    disconnectPhysically(at);
    return keep && isKept(cable) ? cable : nullptr;
}

// One attempt to bring one CHPID to one director socket. Both sides are checked before anything is
// cut, so a refusal by a check leaves the plant as it was. The cables saved by the two disconnect
// steps are handed to connect() in chpidCable_ and portCable_, so an object serves for a single
// run().
class Reconnect {
public:
    // The socket and its lpDirPL must not be null, which the caller checks first; the code below
    // reads both without a test. The log is held by reference and must outlive the object.
    Reconnect(tagHCHPID* chpid, tagDIRSOC* socket, ResyncLog& log)
        : chpid_(chpid), socket_(socket), log_(log), chpidName_(nameOf(chpid)), portName_(nameOf(socket))
    {
    }

    Outcome run()
    {
        if (isSpannedNotLowest(chpid_)) {
            log_.write("    chpid is spanned and not the lowest CSS instance, cannot connect\n");
            return Outcome::RejectedSpanned;
        }
        tagPATH* path = chpid_->lpPath;
        // A socket that carries a DIRLINK is not taken as already correct here, even if it leads
        // to the CHPID. The path is tested because the CHPID side has not been checked yet.
        if (socket_->lpDirPL->type == TYPE_DIRPORT && path != nullptr &&
            ConnectionInterface(socket_).getLogicalConnection() == ConnectionInterface(path)) {
            log_.write("    chpid and target port are already connected\n");
            return Outcome::AlreadyCorrect;
        }
        // Each step returns an empty optional to go on, or the outcome that ends the run.
        if (auto failed = checkChpidSide(); failed)
            return *failed;
        if (auto failed = checkPortSide(); failed)
            return *failed;
        if (auto failed = disconnectPort(); failed)
            return *failed;
        // connect() casts lpDirPL to a tagDIRPORT, so the socket is set to a director port here,
        // after disconnectPort() has dealt with what hung on it and before the new connection is
        // made.
        dirSoc_setGender(socket_, TYPE_DIRPORT);
        if (auto failed = disconnectChpid(); failed)
            return *failed;
        return connect();
    }

private:
    using Result = std::optional<Outcome>;

    // Only looks and logs. The null test of lpPath has to come before the path is wrapped in a
    // ConnectionInterface, and the later steps rely on it without testing again.
    Result checkChpidSide()
    {
        const char* chpid = chpidName_.c_str();
        if (!HChpid_inCurrentView(chpid_)) {
            log_.write("    chpid \"%s\" is not in the current view, cannot reconnect\n", chpid);
            return Outcome::FailedChpid;
        }
        if (chpid_->lpPath == nullptr || path_isNAPath(chpid_->lpPath)) {
            log_.write("    chpid \"%s\" is marked 'deleted in the UPKO', cannot reconnect\n", chpid);
            return Outcome::FailedChpid;
        }
        if (usedInCTC(chpid_)) {
            log_.write("    chpid \"%s\" is used in CTC connection, cannot reconnect\n", chpid);
            return Outcome::RejectedCTC;
        }
        const ConnectionInterface ciPath(chpid_->lpPath);
        if (!ciPath.hasLogicalConnection())
            return std::nullopt;
        const ConnectionInterface other = ciPath.getLogicalConnection();
        const std::string otherName = nameOf(other);
        // No position to disconnect at means a permanent connection. This is tested before the
        // type of the other end, so a permanent connection to something other than a socket counts
        // as FailedPermanent, not FailedChpid.
        if (getDisconnectPositions(ciPath).empty()) {
            log_.write("    chpid \"%s\": cannot disconnect from \"%s\"\n", chpid, otherName.c_str());
            return Outcome::FailedPermanent;
        }
        // Only a connection that ends at a director socket is given up for the new one; a CHPID
        // cabled to anything else stays there.
        if (other.getObjectType() != TYPE_DIRSOC) {
            log_.write("    chpid \"%s\" is connected to \"%s\", cannot reconnect\n", chpid, otherName.c_str());
            return Outcome::FailedChpid;
        }
        log_.write("    chpid \"%s\" is non-permanently connected to \"%s\", can reconnect\n", chpid,
                   otherName.c_str());
        return std::nullopt;
    }

    // The socket carries either a director port, with one connection to judge, or a DIRLINK, whose
    // connections must all be removable. One that is not refuses the whole link, and nothing has
    // been cut by then.
    Result checkPortSide()
    {
        const ConnectionInterface ciSocket(socket_);
        const char* port = portName_.c_str();
        if (socket_->lpDirPL->type == TYPE_DIRPORT) {
            if (!ciSocket.hasLogicalConnection())
                return std::nullopt;
            const ConnectionInterface other = ciSocket.getLogicalConnection();
            const std::string otherName = nameOf(other);
            if (getDisconnectPositions(ciSocket).empty()) {
                log_.write("    port \"%s\": cannot disconnect from \"%s\"\n", port, otherName.c_str());
                return Outcome::FailedPermanent;
            }
            // A port is only taken away from another path; a connection to any other kind of
            // object is kept.
            if (other.getObjectType() != TYPE_PATH) {
                log_.write("    port \"%s\" is connected to \"%s\", cannot reconnect\n", port, otherName.c_str());
                return Outcome::FailedPort;
            }
            return std::nullopt;
        }
        if (!ciSocket.isConnected())
            return std::nullopt;
        const tagHEADER* link = socket_->lpDirPL;
        const auto connections = static_cast<uint32_t>(logcableSrc_getnSubCmInts(link));
        log_.write("    target port is a DIRLINK with %u connections:\n", connections);
        // The log counts from 1 and cableSrc_logSub() from 0, so the line for connection 1
        // describes sub-object 0.
        for (uint32_t n = 1; n <= connections; ++n) {
            tagHEADER* lower = cableSrc_logSub(link, static_cast<int32_t>(n - 1));
            const std::string lowerName = nameOf(lower);
            log_.write("    %u: connected to \"%s\"\n", n, lowerName.c_str());
            // A null sub-object is refused here as well; nameOf() has already turned it into an
            // empty name for the log line.
            if (lower == nullptr || lower->type != TYPE_CUINT) {
                log_.write("    %u: not a controller interface, cannot reconnect\n", n);
                return Outcome::FailedPort;
            }
            auto* cuInt = reinterpret_cast<tagCUINT*>(lower);
            if (getDisconnectPositions(ConnectionInterface(cuInt)).empty()) {
                log_.write("    %u: permanently connected to \"%s\", cannot reconnect\n", n, lowerName.c_str());
                return Outcome::FailedPermanent;
            }
            // A controller interface with CU-links is still used by control units, so its cable is
            // not taken away.
            if (cuInt->vlaCuIntCuLinks != nullptr && vla_size(cuInt->vlaCuIntCuLinks) > 0) {
                log_.write("    %u: CuInt with %d CU-links, cannot reconnect\n", n, vla_size(cuInt->vlaCuIntCuLinks));
                return Outcome::FailedPort;
            }
            log_.write("    %u: %s is a CuInt without CU-links\n", n, lowerName.c_str());
        }
        return std::nullopt;
    }

    // Frees the target port. The name of the other end is fetched before the cut, since afterwards
    // the socket no longer leads to it.
    Result disconnectPort()
    {
        const ConnectionInterface ciSocket(socket_);
        if (!ciSocket.hasLogicalConnection())
            return std::nullopt;
        const char* port = portName_.c_str();
        const std::string otherName = nameOf(ciSocket.getLogicalConnection());
        const bool isLink = socket_->lpDirPL->type == TYPE_DIRLINK;
        // For a DIRLINK the search for a disconnect position starts at the interface connected to
        // the socket, for a director port at the socket itself.
        const ConnectionInterface ciPort = isLink ? ciSocket.getConnectedInterface() : ciSocket;
        const std::vector<ConnectionInterface> positions = getDisconnectPositions(ciPort);
        if (positions.empty()) {
            log_.write("    port \"%s\" permanently connected, cannot disconnect from \"%s\"\n", port,
                       otherName.c_str());
            return Outcome::FailedPermanent;
        }
        const ConnectionInterface& at = positions.front();
        if (const tagCABLE* cable = at.getConnectionCable())
            log_.write("    port \"%s\" is connected via cable \"%s\".\n", port, cable->szName);
        log_.write("    disconnecting port \"%s\" above \"%s\".\n", port, nameOf(at).c_str());
        // Only this first cut can hand a cable on to connect(); disconnectAll() below reports none
        // back.
        portCable_ = cutAt(at);
        if (socket_->lpDirPL->type == TYPE_DIRLINK) {
            // A DIRLINK can hold several connections and cutAt() works at one position. If three
            // were there and one is gone, left is 2 and disconnectAll() clears the rest.
            if (const int32_t left = logcableSrc_getnSubCmInts(socket_->lpDirPL); left > 0) {
                log_.write("    port \"%s\" still has %u connections, disconnecting...\n", port,
                           static_cast<uint32_t>(left));
                disconnectAll(ciSocket, true, nullptr);
            }
        }
        log_.write("    port \"%s\" disconnected from \"%s\".\n", port, otherName.c_str());
        return std::nullopt;
    }

    // Frees the CHPID from its old partner. The connection is queried afresh because
    // disconnectPort() has changed the plant since checkChpidSide(). A CHPID without a connection
    // passes with chpidCable_ still null.
    Result disconnectChpid()
    {
        const ConnectionInterface ciPath(chpid_->lpPath);
        if (!ciPath.hasLogicalConnection())
            return std::nullopt;
        const char* chpid = chpidName_.c_str();
        const std::vector<ConnectionInterface> positions = getDisconnectPositions(ciPath);
        if (positions.empty()) {
            log_.write("    chpid \"%s\": cannot disconnect from \"%s\"\n", chpid,
                       nameOf(ciPath.getLogicalConnection()).c_str());
            return Outcome::FailedPermanent;
        }
        // When several positions are possible, the cut is made at the first, as on the port side.
        const ConnectionInterface& at = positions.front();
        if (const tagCABLE* cable = at.getConnectionCable())
            log_.write("    chpid \"%s\" is connected via cable \"%s\".\n", chpid, cable->szName);
        log_.write("    disconnecting chpid \"%s\" above \"%s\".\n", chpid, nameOf(at).c_str());
        chpidCable_ = cutAt(at);
        return std::nullopt;
    }

    // Makes the new connection and then lays a saved cable on it. The cable comes second, because
    // a refused connection must not take a cable out of the kept ones.
    Outcome connect()
    {
        auto* port = reinterpret_cast<tagDIRPORT*>(socket_->lpDirPL);
        // The cable of the new connection hangs at the patchport above the
        // port when there is one.
        tagHEADER* end =
            port->lpSuper != nullptr && port->lpSuper->type == TYPE_CONNECTOR ? port->lpSuper : &port->cm.hdr;
        if (!cmInt_connectPhysically(&port->cm, reinterpret_cast<tagPHYSOBJ*>(chpid_->lpPath), -1, nullptr)) {
            log_.write("    port \"%s\" cannot be connected to chpid \"%s\"\n", portName_.c_str(), chpidName_.c_str());
            return Outcome::FailedPort;
        }
        auto* cableEnd = reinterpret_cast<tagCMINT*>(end);
        // The CHPID's old cable has priority and the port's is the substitute. Once the first is
        // assigned, lpCable is set and the second is passed over, so it remains a kept cable. If
        // the end already has a cable after connecting, neither is used.
        for (tagCABLE* cable : {chpidCable_, portCable_}) {
            if (cable == nullptr || cableEnd->lpCable != nullptr)
                continue;
            // cable_assign() saves the cable record but not the cable end it writes to, so the end
            // has to be saved here first.
            physrec_save(cableEnd);
            cable_assign(cable, cableEnd);
            log_.write("    chpid \"%s\" reconnected using cable \"%s\".\n", chpidName_.c_str(), cable->szName);
        }
        log_.write("    source chpid \"%s\" reconnected to \"%s\"\n", chpidName_.c_str(), portName_.c_str());
        return Outcome::Reconnected;
    }

    tagHCHPID* chpid_;
    tagDIRSOC* socket_;
    ResyncLog& log_;
    std::string chpidName_;
    std::string portName_;
    // Null here and in portCable_ means that there is no kept cable to lay again.
    tagCABLE* chpidCable_ = nullptr;
    tagCABLE* portCable_ = nullptr;
};

// The first three totals are written even when zero, the failure lines only when they count
// something. The totals need not add up to the considered links: a link passed over because its
// CHPID is outside the current view or has no usable path is considered but gets no outcome.
void writeSummary(ResyncLog& log, const ResyncReconnectCounts& counts)
{
    log.write("\n");
    log.write("%3ld port-chpid connections were considered\n", static_cast<int32_t>(counts.considered));
    log.write("%3lu port-chpid re-connects were done\n", counts.reconnected);
    log.write("%3lu port-chpid connections were already correct\n", counts.alreadyCorrect);
    // Each text must hold exactly one %lu conversion, since it is passed to write() as the format
    // with the count as its only argument.
    const struct {
        uint32_t count;
        const char* text;
    } failures[] = {
        {counts.failedPermanent, "%3lu port-chpid re-connects failed due to permanent connections\n"},
        {counts.failedChpid, "%3lu port-chpid re-connects failed due to chpid\n"},
        {counts.failedPort, "%3lu port-chpid re-connects failed due to port\n"},
        {counts.rejectedSpanned, "%3lu port-chpid re-connects rejected (non-lowest spanned chpid instance)\n"},
        {counts.rejectedCTC, "%3lu port-chpid re-connects rejected due to CTC connections\n"},
    };
    for (const auto& failure : failures)
        if (failure.count != 0)
            log.write(failure.text, failure.count);
}

// Link data the plant contradicts: the link is left, traced and logged.
void skipLink(ResyncLog& log, const char* why, const std::string& port, const std::string& chpid)
{
    obuTrace(kResyncLinkTrace, __FILE__, __LINE__, "port %s to chpid %s skipped: %s", port.c_str(), chpid.c_str(), why);
    // This can be called without the reconnect mode too, as write() does nothing while the log is
    // closed.
    log.write("    port \"%s\" %s, cannot connect\n", port.c_str(), why);
}

} // namespace
} // namespace resyncports

// Must hold before the callers cast the two ends. The order matters: a link from a CHPID to a port
// does not match when TYPE_HPORT is asked for first.
bool resync_linkJoins(const HObjLinkTriple* link, OBJTYPEID first, OBJTYPEID second)
{
    return link != nullptr && link->first != nullptr && link->second != nullptr &&
           static_cast<const tagHEADER*>(link->first)->type == first &&
           static_cast<const tagHEADER*>(link->second)->type == second;
}

// Without the reconnect mode only free ports are connected, and of the outcome counters only
// failedPort can rise. With it each usable link goes through Reconnect, which may cut existing
// connections on both sides, and a summary is logged at the end.
ResyncReconnectCounts resync_connectNewHPortHChpidLinks()
{
    ResyncReconnectCounts counts;
    const bool reconnect = GetProfileBoolean("KWB", "ResyncPortChpidPhysReconnect") != FALSE;
    ResyncLog log;
    if (reconnect)
        log.open();
    OCL links = nullptr;
    const int32_t total = hiNewHPortHChpidLinkSet(&links);
    startProgressIndicator("UPKO resynchronization: Switch Port to CHPID connection", static_cast<uint32_t>(total),
                           PROGRESS_COUNT, 50);
    for (int32_t i = 0; i < total; ++i) {
        // Reported before the checks, so links that are skipped also move the indicator on.
        updateProgressIndicator(static_cast<uint32_t>(i + 1));
        auto* link = reinterpret_cast<HObjLinkTriple*>(ocl_at(links, i));
        if (!resync_linkJoins(link, TYPE_HPORT, TYPE_HCHPID)) {
            obuTrace(resyncports::kResyncLinkTrace, __FILE__, __LINE__, "port-chpid link %ld is not a port and a chpid",
                     i);
            continue;
        }
        auto* port = static_cast<tagHPORT*>(link->first);
        auto* chpid = static_cast<tagHCHPID*>(link->second);
        // Counted once the two ends are known to be a port and a CHPID, so malformed links are not
        // in the total.
        ++counts.considered;
        const std::string chpidName = resyncports::nameOf(chpid);
        const std::string name = resyncports::portName(port);
        if (reconnect)
            log.write("connect \"%s\" to \"%s\"\n", chpidName.c_str(), name.c_str());
        tagDIRSOC* socket = port->lpDirSoc;
        if (socket == nullptr || socket->lpDirPL == nullptr) {
            resyncports::skipLink(log, "is bound to no director socket", name, chpidName);
            ++counts.failedPort;
            continue;
        }
        if (!dirSoc_isLogicallyConnected(socket)) {
            // A CHPID outside the view or without a usable path cannot be cabled to a free port;
            // the link is passed over without a failure count.
            if (!HChpid_inCurrentView(chpid) || chpid->lpPath == nullptr || path_isNAPath(chpid->lpPath))
                continue;
            // Both branches below need a director port: one casts lpDirPL to a tagCMINT to connect
            // it, the other would take a free DIRLINK for one that passes the port check.
            if (socket->lpDirPL->type != TYPE_DIRPORT) {
                resyncports::skipLink(log, "carries no director port", name, chpidName);
                ++counts.failedPort;
                continue;
            }
            // The port is free, but the CHPID may still be cabled elsewhere; Reconnect checks that
            // connection and cuts it first, the plain connect does not.
            if (reconnect) {
                resyncports::count(counts, resyncports::Reconnect(chpid, socket, log).run());
            } else if (!cmInt_connectPhysically(reinterpret_cast<tagCMINT*>(socket->lpDirPL),
                                                reinterpret_cast<tagPHYSOBJ*>(chpid->lpPath), -1, nullptr)) {
                obuTrace(resyncports::kResyncLinkTrace, __FILE__, __LINE__, "port %s refused chpid %s", name.c_str(),
                         chpidName.c_str());
            }
        } else if (reconnect) {
            // An occupied port is touched only in the reconnect mode; otherwise its connection
            // stands, whatever the host reports.
            resyncports::count(counts, resyncports::Reconnect(chpid, socket, log).run());
        }
    }
    endProgressIndicator();
    if (reconnect)
        resyncports::writeSummary(log, counts);
    return counts;
}

// Connects a pair only when both ports are free. The reconnect mode has no part here, so an
// existing connection on either side wins over the new link.
void resync_connectNewHPortHPortLinks()
{
    OCL links = nullptr;
    const int32_t total = hiNewHPortHPortLinkSet(&links);
    startProgressIndicator("UPKO resynchronization: Switch Port to Director Port connection", 0, PROGRESS_COUNT, 5);
    for (int32_t i = 0; i < total; ++i) {
        updateProgressIndicator(static_cast<uint32_t>(i + 1));
        auto* link = reinterpret_cast<HObjLinkTriple*>(ocl_at(links, i));
        if (!resync_linkJoins(link, TYPE_HPORT, TYPE_HPORT))
            continue;
        tagDIRSOC* first = static_cast<tagHPORT*>(link->first)->lpDirSoc;
        tagDIRSOC* second = static_cast<tagHPORT*>(link->second)->lpDirSoc;
        // All four pointers are tested before the first use, because the calls below read both
        // sockets.
        if (first == nullptr || second == nullptr || first->lpDirPL == nullptr || second->lpDirPL == nullptr) {
            obuTrace(resyncports::kResyncLinkTrace, __FILE__, __LINE__,
                     "port-port link %ld: a port is bound to no socket", i);
            continue;
        }
        if (dirSoc_isLogicallyConnected(first) || dirSoc_isLogicallyConnected(second))
            continue;
        if (first->lpDirPL->type != TYPE_DIRPORT) {
            obuTrace(resyncports::kResyncLinkTrace, __FILE__, __LINE__,
                     "port-port link %ld: the first carries no director port", i);
            continue;
        }
        if (!doConnectPhysically(ConnectionInterface(first), ConnectionInterface(second), -1, false, nullptr, nullptr))
            obuTrace(resyncports::kResyncLinkTrace, __FILE__, __LINE__, "port-port link %ld refused", i);
    }
    endProgressIndicator();
}
