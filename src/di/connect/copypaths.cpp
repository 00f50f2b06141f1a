/*
 * Gives copied channel paths the connections of their sources, driven by a table with one entry
 * per CHPID. diCollectInternalLinkageInfoForCF records the cables and marks coupled pairs that are
 * copied together; the reconnection step reads those fields, so the recording has to come first.
 * diReconnectForRepeatOrUpgrade then builds an EntryCopy for each copied entry, and when prepare
 * accepts it, either moves the physical connection or makes the one the entry names. The entries
 * share one list of CTC connections, collected before the loop and released after it. An entry can
 * also connect the target of another entry, which is then passed over because its path is already
 * connected.
 */
#include "di/copypaths.h"

#include <cstdio>
#include <string>

#include "di/cable.h"
#include "di/cfconn.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/ctrlchange.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/movepaths.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/physobj.h"
#include "di/sctc.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hpart.h"
#include "hi/hport.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "textbuf.h"

namespace {

constexpr int32_t kCopyTrace = 80000;

// A negative targetChpid marks an entry that is left out of the copy. Test this before looking up
// the target, because the lookup casts the number to unsigned and -1 would become 4294967295.
bool isCopied(const ChpidMapEntry& entry)
{
    return entry.targetChpid >= 0;
}

// The cable, permanence and anonymity a connection of the copy gets.
struct CopiedCable {
    tagCABLE* cable = nullptr;
    bool permanent = false;
    bool anonymous = false;

    static CopiedCable of(const ConnectionInterface& ci)
    {
        CopiedCable copied;
        tagCABLE* cable = ci.getConnectionCable();
        copied.anonymous = cable != nullptr && cable_isAnonymousTrunk(cable);
        // An anonymous trunk is not carried over as a pointer; only the flag is kept, and
        // restoreCable receives a null cable together with it.
        copied.cable = copied.anonymous ? nullptr : cable;
        copied.permanent = ci.isConnected() && ci.isPermanentlyConnected();
        return copied;
    }
    // The values are filled in by position, so they must follow the member order cable, permanent,
    // anonymous.
    static CopiedCable of(const ChpidMapEntry& entry) { return {entry.cable, entry.permanent, entry.anonymous}; }

    // Onto the connection of ci; nothing when ci is not connected.
    void giveTo(const ConnectionInterface& ci, bool permanentOnlyWhenSet) const
    {
        tagCMINT* end = ci.getConnectionCmInt();
        if (end == nullptr)
            return;
        // With permanentOnlyWhenSet, a false value leaves the permanence of the new connection as
        // it is; without it, false is written as well.
        restoreCable(end, cable, anonymous);
        if (permanent || !permanentOnlyWhenSet)
            setConnectionPermanent(ci, permanent);
    }
};

// The cable of the CHPID's path's connection, or the anonymous-trunk flag.
void recordCable(ChpidMapEntry& entry, const tagHCHPID* chpid)
{
    const CopiedCable copied =
        chpid->lpPath != nullptr ? CopiedCable::of(ConnectionInterface(chpid->lpPath)) : CopiedCable{};
    entry.cable = copied.cable;
    entry.anonymous = copied.anonymous;
}

bool isPermanent(const tagHCHPID* chpid)
{
    return chpid->lpPath != nullptr && CopiedCable::of(ConnectionInterface(chpid->lpPath)).permanent;
}

// CHPID types the copy treats apart: the one cutSourceFC speaks of, and
// the channel-to-channel kinds whose connection moves whole to the copy.
constexpr uint32_t kChpidTypeFC = 14;
constexpr uint32_t kMovedCtcTypes[] = {19, 20, 26};
// The largest selector that asks for a new CU interface; a larger one is
// the interface itself.
constexpr intptr_t kMaxInterfaceSelector = 128;

// True when the next interface from here is a patchport, so the way to the logical partner runs
// over a chain that has to be recorded before it is moved.
bool hangsPatchportChain(const ConnectionInterface& ci)
{
    return ci.getConnectedInterface().isPatchport();
}

// The source keeps its connection, but its cable goes to the copy: a cable
// the copy takes is only taken off (disconnecting an unlabelled one would
// delete it); an anonymous trunk goes and the copy gets a new one.
void releaseCable(const ConnectionInterface& ci)
{
    tagCMINT* end = ci.getConnectionCmInt();
    if (end == nullptr)
        return;
    setConnectionPermanent(ci, false);
    if (end->lpCable == nullptr)
        return;
    if (cable_isAnonymousTrunk(end->lpCable)) {
        cable_disconnect(end);
        return;
    }
    undo_save(&end->hdr);
    end->lpCable = nullptr;
}

// Does nothing for an open path, so callers need not test for a connection first.
void disconnectPathOnly(tagPATH* path)
{
    if (ConnectionInterface(path).isConnected())
        physObj_disconnectOnlyPhysically(&path->hdr);
}

bool hasCuLinks(const tagHCHPID* chpid)
{
    return vla_size(chpid->vlaHCuChpids) > 0;
}

// Joins toPath and the other path by a serial CTC link, toPath first when
// the source is the CTC side of its connection.
void connectSctc(tagPATH* toPath, tagPATH* other, bool sourceIsCtc)
{
    // copiedPath gives null when the partner's target has no CHPID or no path; then no link is
    // made.
    if (other == nullptr)
        return;
    if (sourceIsCtc)
        path_connectSCTCPath(toPath, other);
    else
        path_connectSCTCPath(other, toPath);
}

// One entry of the copy, with what the steps share.
class EntryCopy {
public:
    // Borrows the table and the connection list, so both must outlive this object. Call prepare
    // first and go on only if it returned true, as the other steps use t_, s_ and toPath_ without
    // checking them.
    EntryCopy(void* target, int32_t count, ChpidMapEntry* table, int32_t index, OCL connections)
        : target_(target), count_(count), table_(table), index_(index), entry_(table[index]), connections_(connections)
    {
    }

    // False when the entry has nothing to copy.
    bool prepare()
    {
        t_ = diGetHChpidFromCHPIDMapTable(target_, table_, index_);
        if (t_ == nullptr || t_->lpPath == nullptr || entry_.source == nullptr)
            return false;
        toPath_ = t_->lpPath;
        // A target that is already connected is normally skipped. The exception is a coupled CHPID
        // copied onto itself whose partner is not part of the copy: its connection is to be made
        // anew.
        const bool reconnectInPlace = t_ == entry_.source && !entry_.internalLinkage && t_->lpHChpidCF != nullptr;
        if (ConnectionInterface(toPath_).isConnected() && !reconnectInPlace)
            return false;
        s_ = HChpid_firstSpannedInstance(entry_.source);
        fromPath_ = s_->lpPath;
        // An interface type of 0 in the source is not copied, so the target then keeps its own.
        if (fromPath_ != nullptr && fromPath_->lInterfaceType != 0 &&
            toPath_->lInterfaceType != fromPath_->lInterfaceType) {
            undo_save(&toPath_->hdr);
            toPath_->lInterfaceType = fromPath_->lInterfaceType;
        }
        return true;
    }

    // Runs in two stages. A CTC or coupled CHPID is handled first; then, if the source is still
    // connected and the target still is not, the general move is tried. A return inside copyCtc
    // therefore ends only the first stage.
    void copyPhysical(bool cutSourceFC, bool cutSourceOther, bool keepPortLink)
    {
        if (fromPath_ == nullptr)
            return;
        if (isCtcWithoutPort())
            copyCtc(cutSourceFC, cutSourceOther);
        else if (t_->lpHChpidCF != nullptr)
            copyCoupling();
        const ConnectionInterface ciFrom(fromPath_);
        if (!ciFrom.isConnected() || ConnectionInterface(toPath_).isConnected())
            return;
        if (!ciFrom.hasLogicalConnection() || ciFrom.isChannelToChannel())
            moveOpenOrCtcConnection(ciFrom);
        else
            moveConnection(keepPortLink);
    }

    // Picks one route, in this order: CTC partner, coupling partner, switch port, channel
    // interface. A CTC CHPID without a port ends here even if no partner is found.
    void connectAsNamed()
    {
        if (isCtcWithoutPort()) {
            connectToLaterCtcPartner();
            return;
        }
        if (t_->lpHChpidCF != nullptr) {
            connectCoupling();
        } else if (entry_.targetHasSwitchConnection == 'Y') {
            connectToSwitchPort();
        } else if (entry_.cuIntSelector > 0) {
            connectToCuInt();
        }
    }

private:
    bool isCtcWithoutPort() const
    {
        return bChpidParticipatesInCTCConnection_inOcl(s_, connections_) && s_->lpHPort == nullptr;
    }
    tagPATH* copiedPath(int32_t index) const
    {
        tagHCHPID* chpid = diGetHChpidFromCHPIDMapTable(target_, table_, index);
        return chpid != nullptr ? chpid->lpPath : nullptr;
    }
    // The entry whose source path is the logical connection of fromPath,
    // from `from` on; -1 when none.
    int32_t partnerEntry(int32_t from, bool withCuLinks) const
    {
        if (fromPath_ == nullptr)
            return -1;
        // Compares logical connections, so a partner is also found across patchports that lie
        // between the two paths.
        const ConnectionInterface logical = ConnectionInterface(fromPath_).getLogicalConnection();
        for (int32_t j = from; j < count_; ++j) {
            const tagHCHPID* source = table_[j].source;
            if (j == index_ || source == nullptr || source->lpPath == nullptr)
                continue;
            if (logical == ConnectionInterface(source->lpPath) && (!withCuLinks || hasCuLinks(source)))
                return j;
        }
        return -1;
    }

    // Copies a channel-to-channel connection. If the partner is copied too, the two copies are
    // joined to each other; if it is not in the table at all, the copy takes over the source's
    // other paths. For example, when entries 0 and 1 are each other's partners, entry 0 joins both
    // targets, and entry 1 is then turned away by prepare.
    void copyCtc(bool cutSourceFC, bool cutSourceOther)
    {
        const int32_t partner = partnerEntry(0, false);
        // The partner is listed but not copied, so there is no copy to join and the source's link
        // is not touched in this stage.
        if (partner >= 0 && !isCopied(table_[partner]))
            return;
        const bool partnerCopied = partner >= 0;
        const ConnectionInterface ciFrom(fromPath_);
        CopiedCable cable = CopiedCable::of(ciFrom);
        PhysConnectivity chain;
        bool chainRecorded = false;
        if (hangsPatchportChain(ciFrom) && partnerCopied) {
            // With a recorded chain the cable is taken at the far end, matching giveCable, which
            // puts it on the logical connection of the copy.
            cable = CopiedCable::of(ciFrom.getLogicalConnection());
            diCollectPhysConnectivity(ciFrom, chain, nullptr);
            chainRecorded = true;
        }
        OCL others = nullptr;
        // The other paths and the chain are collected while the source is still connected; the
        // lines below take that connection or its cable away.
        SCTC_getOtherSCTCPaths_inOcl(fromPath_, &others, connections_);
        const bool fc = s_->ulType == kChpidTypeFC;
        // Without a copied partner the source must let go, since its partners go to the copy. With
        // one, it lets go only if the cut flag for its type is set, and otherwise just gives up
        // the cable.
        if (!partnerCopied || (cutSourceFC && fc) || (cutSourceOther && !fc))
            disconnectPathOnly(fromPath_);
        else
            releaseCable(ciFrom);
        const bool sourceIsCtc = bChpidIsCTC_inOcl(s_, connections_);
        if (partnerCopied) {
            connectSctc(toPath_, copiedPath(partner), sourceIsCtc);
        } else {
            for (int32_t k = 0; k < ocl_size(others); ++k)
                connectSctc(toPath_, reinterpret_cast<tagPATH*>(ocl_at(others, k)), sourceIsCtc);
        }
        ocl_del(others);
        giveCable(cable, chain, chainRecorded, false);
    }

    void copyCoupling()
    {
        tagHCHPID* p = HChpid_firstSpannedInstance(t_->lpHChpidCF);
        const ConnectionInterface ciFrom(fromPath_);
        // Uses the cable recorded in the table, not the one on the live connection.
        CopiedCable cable = CopiedCable::of(entry_);
        PhysConnectivity chain;
        bool chainRecorded = false;
        if (entry_.internalLinkage && hangsPatchportChain(ciFrom)) {
            for (int32_t k = 0; k < count_; ++k) {
                // Over a patchport chain the cable belongs to the partner's end, so the values are
                // taken from the entry whose target is p. If none is found, those of this entry
                // remain.
                if (isCopied(table_[k]) && diGetHChpidFromCHPIDMapTable(target_, table_, k) == p) {
                    cable = CopiedCable::of(table_[k]);
                    break;
                }
            }
            diCollectPhysConnectivity(ciFrom, chain, nullptr);
            chainRecorded = true;
        }
        // When both ends are copied, the source pair stays joined and loses only its cable;
        // otherwise the source is disconnected so that the partner becomes free for the copy.
        if (entry_.internalLinkage)
            releaseCable(ciFrom);
        else
            disconnectPathOnly(fromPath_);
        if (connectCouplingTo(p))
            giveCable(cable, chain, chainRecorded, true);
    }

    bool connectCouplingTo(tagHCHPID* p)
    {
        // Both sides get their assignments even if p has no path and the connection then fails.
        assignHCusAndHDevs(t_);
        assignHCusAndHDevs(p);
        return p->lpPath != nullptr && path_connectCFPath(toPath_, p->lpPath);
    }

    // The recorded chain back at toPath, and the cable onto its logical
    // connection (or its own when no chain was recorded).
    void giveCable(const CopiedCable& cable, const PhysConnectivity& chain, bool chainRecorded,
                   bool permanentOnlyWhenSet)
    {
        const ConnectionInterface ciTo(toPath_);
        if (chainRecorded)
            diConnectPhysConnectivity(ciTo, chain);
        // After a chain has been rebuilt, the cable goes to the interface at its far end, which
        // can be looked up only once the chain is attached.
        cable.giveTo(chainRecorded ? ciTo.getLogicalConnection() : ciTo, permanentOnlyWhenSet);
    }

    void moveOpenOrCtcConnection(const ConnectionInterface& ciFrom)
    {
        // Source CHPIDs with control unit links or a coupling partner are kept out of the whole
        // move.
        if (ciFrom.isChannelToChannel() && !hasCuLinks(s_) && s_->lpHChpidCF == nullptr) {
            // The path record's attribute that would let other CTC types
            // move with their partner is diagram state here: only these
            // types move.
            for (uint32_t type : kMovedCtcTypes) {
                if (s_->ulType != type)
                    continue;
                // The types in the list differ, so this runs at most once.
                diReconnectPath(nullptr, fromPath_, toPath_);
                const ConnectionInterface logical = ConnectionInterface(toPath_).getLogicalConnection();
                if (!logical.isNull() && logical.isConnected())
                    physObj_disconnectOnlyPhysically(&logical.getObject()->hdr);
            }
        }
        // A coupled source gives nothing to a target without a coupling partner.
        if (s_->lpHChpidCF != nullptr && t_->lpHChpidCF == nullptr)
            return;
        // Asked after the move above, so it sees what the source still has. A chain is attached to
        // the copy as well; without one, only the cable is released.
        if (hangsPatchportChain(ciFrom)) {
            PhysConnectivity chain;
            diCollectPhysConnectivity(ciFrom, chain, nullptr);
            diConnectPhysConnectivity(ConnectionInterface(toPath_), chain);
        } else if (ciFrom.hasLogicalConnection()) {
            releaseCable(ciFrom);
        }
    }

    void moveConnection(bool keepPortLink)
    {
        // Remembered before diReconnectPath, which may change the source's port link; the link is
        // restored from it below.
        tagHPORT* port = s_->lpHPort;
        diReconnectPath(nullptr, fromPath_, toPath_);
        if (port == nullptr)
            return;
        undo_save(&s_->hdr);
        if (s_->lpHPort != port)
            HObjs_link(s_, port);
        const bool spanned = s_->ulAccessMode == CHPID_ACCESS_SPAN;
        // The source loses its port when the number changes or both are in the same processor.
        // Numbers 10 to 11 unlink it, and so does 10 to 10 within one processor, but 10 to 10 in
        // another processor keeps it. Spanned sources and keepPortLink keep it in each case.
        if (!spanned && !keepPortLink && (s_->ulChpid != t_->ulChpid || s_->lpChpidProc == t_->lpChpidProc))
            HPort_unlinkHChpid(port, s_);
    }

    void connectCoupling() { connectCouplingTo(HChpid_firstSpannedInstance(t_->lpHChpidCF)); }

    void connectToSwitchPort()
    {
        tagHSWITCH* hswitch = hiHSwitch_find(entry_.targetSwitchId);
        tagHPORT* port = hswitch != nullptr ? HPort_find(hswitch, entry_.targetPortAddress) : nullptr;
        // An unknown switch and an unknown port address both arrive here as null, so the entry
        // must name an existing port.
        LOCALASSERT(port != nullptr);
        undo_save(&t_->hdr);
        if (t_->lpHPort != port)
            HObjs_link(t_, port);
        // A port of no director has no cable end: the host link is all.
        if (port->lpDirSoc != nullptr)
            cmInt_connectPhysically(reinterpret_cast<tagCMINT*>(port->lpDirSoc->lpDirPL),
                                    reinterpret_cast<tagPHYSOBJ*>(toPath_), -1, nullptr);
    }

    void connectToCuInt()
    {
        tagCUINT* cuInt = nullptr;
        tagSEGMENT* segment = entry_.cuInt != nullptr ? cuInt_getSegment(entry_.cuInt) : nullptr;
        // The selector carries two meanings: 1 to 128 asks for a new interface in the segment of
        // entry_.cuInt, at startPosition, and a larger value is cast to the interface pointer. A
        // request without a segment, or an insertion that returns null, ends in the warning.
        if (entry_.cuIntSelector > kMaxInterfaceSelector)
            cuInt = reinterpret_cast<tagCUINT*>(entry_.cuIntSelector);
        else if (segment != nullptr)
            cuInt = segment_insertExtCUINT(segment, entry_.startPosition);
        if (cuInt == nullptr) {
            warnNoInterface(segment);
            return;
        }
        cmInt_connectPhysically(&cuInt->cm, reinterpret_cast<tagPHYSOBJ*>(toPath_), -1, nullptr);
    }

    void warnNoInterface(const tagSEGMENT* segment) const
    {
        char segmentText[RINGSTRING_SIZE] = "";
        char chpidText[RINGSTRING_SIZE] = "";
        // The segment is null when the entry names no channel interface; its text then stays empty
        // in the message.
        if (segment != nullptr)
            nameObjectBarText(segment, segmentText, sizeof segmentText);
        nameObjectBarText(t_, chpidText, sizeof chpidText);
        const std::string text =
            formatString("Can not create additional interface in the controller %s.\nThe target CHPID %s is connected "
                         "logically, but not physically.",
                         segmentText, chpidText);
        gen_messageWarning(text.c_str());
    }

    void connectToLaterCtcPartner()
    {
        // Searching only behind this entry joins a pair once. If entries 2 and 5 belong together,
        // entry 2 finds 5, while entry 5 starts at 6 and does not find 2.
        const int32_t partner = partnerEntry(index_ + 1, true);
        if (partner < 0 || !isCopied(table_[partner]))
            return;
        connectSctc(toPath_, copiedPath(partner), bChpidIsCTC_inOcl(s_, connections_));
    }

    void* target_;
    int32_t count_;
    ChpidMapEntry* table_;
    int32_t index_;
    ChpidMapEntry& entry_;
    OCL connections_;
    tagHCHPID* t_ = nullptr;
    tagHCHPID* s_ = nullptr;
    tagPATH* toPath_ = nullptr;
    tagPATH* fromPath_ = nullptr;
};

} // namespace

// Finds the CHPID an entry is copied to; null when there is none. For a partition or channel
// subsystem it is looked up by targetChpid, but for a processor the table index itself is the
// position in vlaHChpids, so the table must then follow the order of that list. The result is the
// first spanned instance, so results can be compared by pointer.
tagHCHPID* diGetHChpidFromCHPIDMapTable(void* target, const ChpidMapEntry* table, int32_t index)
{
    LOCALASSERT(target != nullptr && table != nullptr && index >= 0);
    tagHCHPID* chpid = nullptr;
    switch (static_cast<tagHEADER*>(target)->type) {
    case TYPE_HPART:
        chpid = HCP_findHChpidWithID(HPart_getHCP(static_cast<tagHPART*>(target)),
                                     static_cast<uint32_t>(table[index].targetChpid));
        break;
    case TYPE_HCS:
        chpid = HCP_findHChpidWithID(static_cast<tagHCP*>(target), static_cast<uint32_t>(table[index].targetChpid));
        break;
    case TYPE_HPROC: {
        const tagVLA* chpids = static_cast<tagHPROC*>(target)->vlaHChpids;
        if (index < vla_size(chpids))
            chpid = reinterpret_cast<tagHCHPID*>(vla_get(chpids, index));
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return chpid != nullptr ? HChpid_firstSpannedInstance(chpid) : nullptr;
}

void diCollectInternalLinkageInfoForCF(int32_t count, ChpidMapEntry* table)
{
    obuTrace(kCopyTrace, __FILE__, __LINE__, "***** %s: ", "diCollectInternalLinkageInfoForCF");
    for (int32_t i = 0; i < count; ++i) {
        ChpidMapEntry& entry = table[i];
        const tagHCHPID* partner = entry.source != nullptr ? entry.source->lpHChpidCF : nullptr;
        if (!isCopied(entry) || partner == nullptr)
            continue;
        // Both ends are recorded separately because their cables can differ, while the permanence
        // is read once from this source and given to both.
        recordCable(entry, entry.source);
        entry.permanent = isPermanent(entry.source);
        for (int32_t j = 0; j < count; ++j) {
            ChpidMapEntry& other = table[j];
            // Only a partner that is copied as well makes the linkage internal. If entry 0 has
            // source A, coupled to B, and entry 3 copies B, entry 0 is marked here and entry 3 in
            // its own turn, if B points back to A. The mark is only set, not cleared, so it must
            // be false on entry.
            if (!isCopied(other) || other.source != partner)
                continue;
            recordCable(other, partner);
            other.permanent = entry.permanent;
            entry.internalLinkage = true;
            break;
        }
    }
}

// Reconnects the copied entries in table order; the order matters, because an earlier entry may
// connect the target of a later one. copyPhysical chooses between taking over the source's
// connection and making the one named in the entry, and the cut and port flags have an effect only
// in the first case. Returns 1 even if no entry was handled.
int32_t diReconnectForRepeatOrUpgrade(void* target, int32_t count, ChpidMapEntry* table, bool copyPhysical,
                                      bool cutSourceFC, bool cutSourceOther, bool keepPortLink, HWND)
{
    obuTrace(kCopyTrace, __FILE__, __LINE__, "***** %s: copy %d, cut %d/%d, keep port %d",
             "diReconnectForRepeatOrUpgrade", copyPhysical ? 1 : 0, cutSourceFC ? 1 : 0, cutSourceOther ? 1 : 0,
             keepPortLink ? 1 : 0);
    OCL connections = nullptr;
    // Collected once for all entries and not refreshed while the loop changes connections.
    SCTC_getAllConnections(&connections);
    for (int32_t i = 0; i < count; ++i) {
        if (!isCopied(table[i]))
            continue;
        EntryCopy copy(target, count, table, i, connections);
        if (!copy.prepare())
            continue;
        if (copyPhysical)
            copy.copyPhysical(cutSourceFC, cutSourceOther, keepPortLink);
        else
            copy.connectAsNamed();
        // Reached for each entry that prepare accepted, whether or not a connection came about.
        setSCTCChanged(1);
    }
    SCTC_releaseAll(&connections);
    return 1;
}
