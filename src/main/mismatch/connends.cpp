/*
 * Turns the two ends of a connection mismatch, given as type and name texts, into records, and
 * from them finds the record whose cable the connection uses. Names go through findInHashTable,
 * which picks the index by the table word. getConnectionTarget looks the target up first and
 * follows the source's cable only when that fails. getCableOwner starts at the end
 * getPhysicalObject chooses, asks mcf_getConnectAttributeOwner for the owner, then replaces it for
 * outgoing interfaces and for a patchport's lower side. A null result means the end or owner was
 * not found; getConnectionTarget and getCableOwner also trace why.
 */
#include "main/mismatch/connends.h"

#include <cstring>
#include <string>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connector.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/impconn.h"
#include "di/importconn.h"
#include "di/objname.h"
#include "hi/hifind.h"
#include "objs/imt.h"
#include "objs/records.h"
#include "workers.h"

namespace {

// Being a macro, it records the file and line of the check that failed, not those of a shared
// helper.
#define CONNENDS_TRACE(...) obuTrace(MCF_CONNECT_TRACE, __FILE_NAME__, __LINE__, __VA_ARGS__)

bool endsWith(const std::string& text, const char* suffix)
{
    // The size test must come first: with a text shorter than the suffix, the unsigned subtraction
    // would wrap and compare would throw.
    const size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// An interface end's name without its side suffixes, each taken once in
// this order.
std::string withoutSuffixes(const char* name)
{
    std::string text = name;
    // The fixed order matters for stacked suffixes: "A.front.in" loses ".in", then ".front", and
    // becomes "A", while "A.in.front" loses only ".front" and stays "A.in".
    for (const char* suffix : {".in", ".out", ".front", ".back"})
        if (endsWith(text, suffix))
            text.resize(text.size() - std::strlen(suffix));
    return text;
}

void* indexed(int32_t tableId, const std::string& key)
{
    // A count above one is accepted too, so with duplicate keys the caller gets the record the
    // index hands out. An entry that is no longer live counts as not found.
    void* found = nullptr;
    return ieHash_findObject(tableId, key, &found) > 0 && mcf_isLive(found) ? found : nullptr;
}

tagHEADER* header(void* object)
{
    // The cast adjusts nothing, so it holds only for records that start with their tagHEADER. Null
    // stays null.
    return static_cast<tagHEADER*>(object);
}

// The name of an end that starts a lookup: a converter's without what
// feeds it, an interface's without its suffixes.
std::string lookupName(const char* type, const char* name)
{
    // The result is only for lookups. Code that needs the side or direction, such as connectedTo,
    // must be given the name as it came.
    return mcf_is(type, "CONVERTR") ? mcf_converterEndName(name) : withoutSuffixes(name);
}

std::string connectionText(const char* sourceType, const char* sourceName, const char* targetType,
                           const char* targetName)
{
    // Used for trace texts. Each part is tested because a std::string cannot be built from null; a
    // missing target name gives "CCI:A --> SI:".
    return std::string(sourceType != nullptr ? sourceType : "") + ":" + (sourceName != nullptr ? sourceName : "") +
           " --> " + (targetType != nullptr ? targetType : "") + ":" + (targetName != nullptr ? targetName : "");
}

// The tables a record of the type may belong to.
bool typeFitsTable(OBJTYPEID type, const char* table)
{
    // Checks a record reached by following a cable against the table word the mismatch names.
    // Several record types can share a word, and a connector fits two, as one record type serves
    // converters and patchports. A type not listed fits nothing, so getConnectionTarget rejects
    // it.
    switch (type) {
    case TYPE_CABLE:
        return mcf_is(table, "CABLE");
    case TYPE_CONNECTOR:
        return mcf_is(table, "CONVERTR") || mcf_is(table, "PATCHPRT");
    case TYPE_CONTROLLER:
        return mcf_is(table, "CONTRLLR");
    case TYPE_CTRLUNIT:
    case TYPE_HCU:
        return mcf_is(table, "CU");
    case TYPE_CUINT:
        return mcf_is(table, "CCI");
    case TYPE_DEVICE:
    case TYPE_HDEV:
        return mcf_is(table, "DEVICE");
    case TYPE_DEVINT:
        return mcf_is(table, "CDI");
    case TYPE_DIR:
    case TYPE_HSWITCH:
        return mcf_is(table, "DIR");
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_DIRSOC:
    case TYPE_HPORT:
        return mcf_is(table, "PORT");
    case TYPE_HCHPID:
    case TYPE_PATH:
        return mcf_is(table, "CHPID");
    case TYPE_HOS:
    case TYPE_HOSINT:
        return mcf_is(table, "SI") || mcf_is(table, "STRING");
    case TYPE_HPART:
    case TYPE_LPAR:
        return mcf_is(table, "PART");
    case TYPE_HPROC:
    case TYPE_MACHINE:
    case TYPE_VIEW:
        return mcf_is(table, "PROC");
    case TYPE_LINK:
        return mcf_is(table, "XCUI");
    case TYPE_PORT:
        return mcf_is(table, "XCI");
    case TYPE_SWITCH:
        return mcf_is(table, "XBAR");
    case TYPE_UNIT:
        return mcf_is(table, "UNIT");
    case TYPE_CABINET:
        return mcf_is(table, "CABINET");
    case TYPE_PANEL:
        return mcf_is(table, "PANEL");
    default:
        return false;
    }
}

// The end after this one below the same upper object: the next of a
// parallel daisy chain.
tagHEADER* nextOnCable(const tagHEADER* end)
{
    const tagHEADER* upper = cmInt_logSuper(end);
    if (upper == nullptr)
        return nullptr;
    // The bound i + 1 < count keeps the successor in range: with three ends, indexes 0 and 1 are
    // tried, and the last end falls through to null because nothing follows it.
    const int32_t count = logcableSrc_getnSubCmInts(upper);
    for (int32_t i = 0; i + 1 < count; ++i)
        if (logcableSrc_getSubCmInt(upper, i) == end)
            return logcableSrc_getSubCmInt(upper, i + 1);
    return nullptr;
}

// What the source end's cable leads to, the name telling a patchport's
// side.
tagHEADER* connectedTo(tagHEADER* source, const char* sourceName)
{
    if (cmInt_isCableEnd(source)) {
        // Parallel ends share one upper object, so the next in the chain is a sibling. Connectors
        // are kept out of this branch even when they are not serial, because they have interfaces
        // of their own to follow.
        if (source->type != TYPE_CONNECTOR && !cmInt_isSerial(source))
            return nextOnCable(source);
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(source);
        // Interface 1 is used only for a patchport named with ".back"; everything else goes
        // through interface 0. This is why the name must arrive with its suffix.
        const int32_t index =
            source->type == TYPE_CONNECTOR && connector->wKind == CONNECTOR_PATCHPORT && endsWith(sourceName, ".back")
                ? 1
                : 0;
        const ConnectionInterface connected =
            ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(source), index).getConnectedInterface();
        return connected.isNull() ? nullptr : &connected.getObject()->hdr;
    }
    // These records are not cable ends themselves, so the first end below them, or the first entry
    // of their list, stands for what they lead to. An empty list means disconnected.
    switch (source->type) {
    case TYPE_PATH:
    case TYPE_LINK:
    case TYPE_DIRLINK:
        return logcableSrc_getnSubCmInts(source) > 0 ? logcableSrc_getSubCmInt(source, 0) : nullptr;
    case TYPE_DIRSOC: {
        // Its plug: a link's first port, or the port's own cable.
        tagHEADER* plug = reinterpret_cast<tagDIRSOC*>(source)->lpDirPL;
        if (plug == nullptr)
            return nullptr;
        if (plug->type == TYPE_DIRLINK)
            return logcableSrc_getnSubCmInts(plug) > 0 ? logcableSrc_getSubCmInt(plug, 0) : nullptr;
        // The recursion goes one level deep, since the plug has just been tested as a cable end
        // and is handled by the first branch.
        return cmInt_isCableEnd(plug) ? connectedTo(plug, sourceName) : nullptr;
    }
    case TYPE_DEVINT: {
        const tagVLA* hosInts = reinterpret_cast<tagDEVINT*>(source)->vlaHosInts;
        return mcf_count(hosInts) > 0 ? mcf_at<tagHEADER>(hosInts, 0) : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

std::string mcf_converterEndName(const char* name)
{
    std::string text = name != nullptr ? name : "";
    // "C1 <from CU.out>" becomes "C1". The shortest feeding part, " <from>", has 7 characters, so
    // a text must be longer than that to be cut. Without the closing bracket the text stays whole,
    // and null gives an empty name.
    const size_t from = text.find(" <from");
    if (text.size() > 7 && text.back() == '>' && from != std::string::npos)
        text.resize(from);
    return text;
}

// Returns the record that connections work with, which is not always the indexed one: for CHPID,
// PORT and PROC the index entry leads on to the path, socket or view, and an entry without it
// counts as not found. CCI, PATCHPRT, SI and XCI names lose their suffixes here, so callers may
// pass them unstripped.
tagHEADER* findInHashTable(const char* name, const char* table)
{
    if (name == nullptr || table == nullptr)
        return nullptr;
    void* found = nullptr;
    if (mcf_is(table, "CABINET") || mcf_is(table, "GeneralBox"))
        return header(indexed(IETABLE_CABINET, name));
    if (mcf_is(table, "CCI"))
        return findCuInt(withoutSuffixes(name), &found) > 0 ? header(found) : nullptr;
    if (mcf_is(table, "CDI"))
        return findDevInt(name, &found) > 0 ? header(found) : nullptr;
    if (mcf_is(table, "CHPID")) {
        auto* chpid = static_cast<tagHCHPID*>(indexed(IETABLE_CHPID, name));
        return chpid != nullptr && chpid->lpPath != nullptr ? &chpid->lpPath->hdr : nullptr;
    }
    if (mcf_is(table, "CONTRLLR"))
        return header(indexed(IETABLE_CONTROLLER, name));
    if (mcf_is(table, "CONVERTR"))
        return header(indexed(IETABLE_CONVERTER, mcf_ExtractConverter(name)));
    if (mcf_is(table, "DIR"))
        return header(indexed(IETABLE_SWITCH, name));
    if (mcf_is(table, "PART"))
        return header(indexed(IETABLE_PARTITION, name));
    if (mcf_is(table, "PATCHPRT"))
        return header(indexed(IETABLE_PATCHPORT, withoutSuffixes(name)));
    if (mcf_is(table, "PORT")) {
        auto* port = static_cast<tagHPORT*>(indexed(IETABLE_PORT, name));
        return port != nullptr && port->lpDirSoc != nullptr ? &port->lpDirSoc->hdr : nullptr;
    }
    if (mcf_is(table, "PROC")) {
        tagHPROC* processor = hiHProc_find(name);
        return processor != nullptr && processor->lpView != nullptr ? &processor->lpView->hdr : nullptr;
    }
    if (mcf_is(table, "SI"))
        return findHosInt(withoutSuffixes(name), &found) > 0 ? header(found) : nullptr;
    if (mcf_is(table, "STRING"))
        return header(indexed(IETABLE_STRING, name));
    if (mcf_is(table, "UNIT"))
        return findUnit(name, &found) > 0 ? header(found) : nullptr;
    if (mcf_is(table, "XBAR"))
        return header(indexed(IETABLE_XBAR, name));
    if (mcf_is(table, "XCI"))
        return header(indexed(IETABLE_XBARPORT, withoutSuffixes(name)));
    if (mcf_is(table, "XCUI"))
        return header(indexed(IETABLE_XCUI, name));
    // Words such as "CU", "DEVICE", "CABLE" and "PANEL" end here although typeFitsTable knows
    // them. Targets of those tables are reached only by following the source's cable.
    return nullptr;
}

bool mcf_isOutgoingInterface(const char* sourceType, const char* sourceName)
{
    if (!mcf_is(sourceType, "CONVERTR") && !mcf_is(sourceType, "CCI") && !mcf_is(sourceType, "XCI") &&
        !mcf_is(sourceType, "SI"))
        return false;
    // The feeding part has to go first: in "C1.out <from A.in>" the last dot belongs to the
    // feeder, and only the cut name "C1.out" shows the direction.
    const std::string name =
        mcf_is(sourceType, "CONVERTR") ? mcf_converterEndName(sourceName) : std::string(sourceName);
    const size_t last = name.rfind('.');
    return last != std::string::npos && name.compare(last, 4, ".out") == 0;
}

tagHEADER* getPhysicalObject(const char* sourceName, const char* sourceType, const char* targetName,
                             const char* targetType)
{
    // The target end is taken for a converter source or an SI target, the source end otherwise.
    // getCableOwner repeats this condition to choose the matching name, so both must change
    // together.
    if (mcf_is(sourceType, "CONVERTR") || mcf_is(targetType, "SI"))
        return findInHashTable(targetName, targetType);
    return findInHashTable(sourceName, sourceType);
}

tagHEADER* getConnectionTarget(const char* sourceType, const char* sourceName, const char* targetType,
                               const char* targetName)
{
    const std::string text = connectionText(sourceType, sourceName, targetType, targetName);
    // A target found by name is returned at once, without looking at the source or checking the
    // record's type.
    if (tagHEADER* target = findInHashTable(lookupName(targetType, targetName).c_str(), targetType))
        return target;
    tagHEADER* source = findInHashTable(lookupName(sourceType, sourceName).c_str(), sourceType);
    if (source == nullptr) {
        CONNENDS_TRACE("%s: can't (hash)find either source or target of connection %s", "getConnectionTarget",
                       text.c_str());
        return nullptr;
    }
    // The unstripped source name is passed on because connectedTo reads a patchport's side from
    // it.
    tagHEADER* answer = connectedTo(source, sourceName);
    if (answer == nullptr) {
        CONNENDS_TRACE("%s: unexpected: source object appears disconnected: %s", "getConnectionTarget", text.c_str());
        return nullptr;
    }
    if (!typeFitsTable(answer->type, targetType)) {
        CONNENDS_TRACE("%s: unexpected type %d of object directly connected to source, for connection %s",
                       "getConnectionTarget", static_cast<int>(answer->type), text.c_str());
        return nullptr;
    }
    return answer;
}

// Side 1 reads the local target of the mismatch, any other value the master one; the source is the
// same for both.
tagCMINT* getCableOwner(const s_mismatch* m, int side)
{
    const char* targetType = side == 1 ? m->targetType : m->masterTargetType;
    const char* target = side == 1 ? m->target : m->masterTarget;
    const std::string text = std::string("(") + (side == 1 ? "local" : "mcf") + ") " +
                             connectionText(m->sourceType, m->name, targetType, target);
    tagHEADER* start = getPhysicalObject(m->name, m->sourceType, target, targetType);
    if (start == nullptr) {
        CONNENDS_TRACE("%s: cable owner not found for connection %s", "getCableOwner", text.c_str());
        return nullptr;
    }
    // The name handed over with the start record must belong to the same end, hence the same
    // condition as in getPhysicalObject.
    const bool fromTarget = mcf_is(m->sourceType, "CONVERTR") || mcf_is(targetType, "SI");
    const char* named = fromTarget ? target : m->name;
    tagCMINT* owner = mcf_getConnectAttributeOwner(named, 0, reinterpret_cast<tagPHYSOBJ*>(start));
    if (owner == nullptr) {
        CONNENDS_TRACE("%s: anomaly: mcf_getConnectAttributeOwner(%s) returned NULL on connection %s", "getCableOwner",
                       named, text.c_str());
        return nullptr;
    }
    // For an outgoing interface the cable belongs to the next object in the chain, so the owner
    // found above is replaced. PATCHPRT is not among the outgoing types, so the patchport step
    // below still sees the first answer.
    if (mcf_isOutgoingInterface(m->sourceType, m->name)) {
        tagHEADER* next = getConnectionTarget(m->sourceType, m->name, targetType, target);
        if (next == nullptr) {
            CONNENDS_TRACE("%s: cable owner not found for connection %s", "getCableOwner", text.c_str());
            return nullptr;
        }
        // Needed before the cast below, since getConnectionTarget can return records that are no
        // cable ends.
        if (!cmInt_isCableEnd(next)) {
            CONNENDS_TRACE("%s: anomaly: daisy-chained object %s is not a CMINT (for connection %s)", "getCableOwner",
                           mcf_barText(next).c_str(), text.c_str());
            return nullptr;
        }
        owner = reinterpret_cast<tagCMINT*>(next);
    }
    if (mcf_is(m->sourceType, "PATCHPRT")) {
        auto* patchport = reinterpret_cast<tagCONNECTOR*>(owner);
        // The type is tested first, so wKind is read only from a record that really is a
        // connector.
        if (owner->hdr.type != TYPE_CONNECTOR || patchport->wKind != CONNECTOR_PATCHPORT) {
            CONNENDS_TRACE("%s: anomaly: mcf_getConnectAttributeOwner(%s) returned %s on connection %s",
                           "getCableOwner", named, mcf_barText(owner).c_str(), text.c_str());
            return nullptr;
        }
        const std::string name = m->name;
        const bool front = endsWith(name, ".front");
        if (!front && !endsWith(name, ".back")) {
            CONNENDS_TRACE("%s: anomaly: patchport interface name not found in %s on connection %s", "getCableOwner",
                           m->name, text.c_str());
            return nullptr;
        }
        // The side facing up holds the cable of the hop above, which the
        // patchport owns; the one facing down that of the end below.
        const bool upperSide = ((patchport->wOrientation & SUB_IS_BACK) != 0) == front;
        // With SUB_IS_BACK set, ".front" is the upper side and the patchport stays the owner,
        // while ".back" is the lower side and the record in lpLower takes over. With the bit clear
        // the two swap.
        if (!upperSide) {
            tagHEADER* below = patchport->lpLower;
            if (below == nullptr) {
                CONNENDS_TRACE("%s: anomaly: no sub found for patchport on connection %s", "getCableOwner",
                               text.c_str());
                return nullptr;
            }
            if (!cmInt_isCableEnd(below)) {
                CONNENDS_TRACE("%s: anomaly: object %s below patchport is not a CMINT (for connection %s)",
                               "getCableOwner", mcf_barText(below).c_str(), text.c_str());
                return nullptr;
            }
            owner = reinterpret_cast<tagCMINT*>(below);
        }
    }
    CONNENDS_TRACE("%s: cable owner is \"%s\" for connection %s", "getCableOwner", mcf_barText(owner).c_str(),
                   text.c_str());
    return owner;
}
