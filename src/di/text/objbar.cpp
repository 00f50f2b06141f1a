/*
 * Builds the one-line text of an object and the text of what it is connected to. fullObjectBarText
 * writes an optional subsystem prefix, the name and then, through parts, whatever the object's
 * type adds: attributes, description, serial number and connection. Connections go from appendConn
 * through appendConnText and connectionText to connection, which walks the cabling and writes the
 * names at the far end. The pieces shown depend on the shared switches in g_on and the
 * qualified-name switch of the name builder, so guard objects set them for one call and put them
 * back.
 */
#include "di/objbar.h"

#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

// The text switches other than the qualified-name switch, which the name
// builder keeps.
struct Switches {
    // These defaults apply when fullObjectBarText is called without a guard around it: attributes,
    // description and connection are shown, the rest is not.
    bool attributes = true;
    bool description = true;
    bool serial = false;
    bool connection = true;
    bool pchid = false;
    bool cssPrefix = false;
    bool spanConnection = false;
};

// Read by the helpers below while a text is being built. Code reached from there must not call
// objectBarText: its guard would leave the defaults in place of the outer call's switches.
Switches g_on;

constexpr uint32_t FLAG_YES = 'Y';

// Sets every switch from the flags for one call, and puts all of them back
// to their defaults afterwards, also when the call ends in an internal
// failure: no text depends on the flags of an earlier one.
class SwitchesFor {
public:
    explicit SwitchesFor(uint16_t flags)
    {
        objname_setQualified((flags & OBJBAR_QUALIFIED) != 0);
        g_on.attributes = (flags & OBJBAR_ATTRIBUTES) != 0;
        g_on.description = (flags & OBJBAR_DESCRIPTION) != 0;
        g_on.serial = (flags & OBJBAR_SERIAL) != 0;
        g_on.connection = (flags & OBJBAR_CONNECTION) != 0;
        g_on.pchid = (flags & OBJBAR_PCHID) != 0;
        g_on.cssPrefix = (flags & OBJBAR_CSS_PREFIX) != 0;
        g_on.spanConnection = (flags & OBJBAR_SPAN_CONNECTION) != 0;
    }
    ~SwitchesFor()
    {
        // The qualified-name switch is kept by the name builder, so resetting g_on alone would
        // leave it as this call set it.
        objname_setQualified(true);
        g_on = Switches{};
    }
    SwitchesFor(const SwitchesFor&) = delete;
    SwitchesFor& operator=(const SwitchesFor&) = delete;
};

// One switch on for one call, off again afterwards.
class SwitchOn {
public:
    explicit SwitchOn(bool& flag) : flag_(flag) { flag_ = true; }
    // The switch goes to off, not back to its earlier value, so this guard suits switches that are
    // off by default, as both uses here are.
    ~SwitchOn() { flag_ = false; }
    SwitchOn(const SwitchOn&) = delete;
    SwitchOn& operator=(const SwitchOn&) = delete;

private:
    bool& flag_;
};

// A director socket is described by the object its lpDirPL points to, which must exist; other
// objects stand for themselves. connection fails on TYPE_DIRSOC, so sockets have to pass through
// here first.
const tagHEADER* plugOf(const void* object)
{
    const auto* header = static_cast<const tagHEADER*>(object);
    LOCALASSERT(header != nullptr);
    if (header->type != TYPE_DIRSOC)
        return header;
    const tagHEADER* plug = cmrec_as<tagDIRSOC>(header)->lpDirPL;
    LOCALASSERT(plug != nullptr);
    return plug;
}

void appendQualified(TextBuf& text, const void* object)
{
    text.append(NameText(qualifiedNameObjectBarText, object).text);
}

// The qualified names of the objects, separated by blanks; after the second
// " ..." when there are more.
template <class Each> void appendList(TextBuf& text, int32_t count, Each each)
{
    // Counts names written, not entries visited, because null entries are skipped. The entries A,
    // null, B, C give "A B ...", while A, B, null give "A B": the dots wait for a third real
    // object.
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i) {
        const tagHEADER* object = each(i);
        if (object == nullptr)
            continue;
        if (written == 2) {
            text.append(" ...");
            return;
        }
        if (written++ > 0)
            text.append(' ');
        appendQualified(text, object);
    }
}

void appendSet(TextBuf& text, OCL set)
{
    // The set's entries are read as headers, so its objects must begin with a tagHEADER.
    appendList(text, ocl_size(set), [set](int32_t i) { return reinterpret_cast<const tagHEADER*>(ocl_at(set, i)); });
}

// The logical lower end of a list entry: a cable end, or none when a chain
// ends in a connector with nothing below.
const tagHEADER* checkedEnd(const tagHEADER* end)
{
    // Null passes and is later skipped by appendList; an object that is there has to be a cable
    // end.
    if (end != nullptr)
        LOCALASSERT(cmInt_isCableEnd(end));
    return end;
}

void appendLowerEnds(TextBuf& text, const tagPATH* path)
{
    appendList(text, path->lConnCount,
               [path](int32_t i) { return checkedEnd(cmInt_logSubOrPatchport(path->lpSubs[i])); });
}

// Writes "between X and Y" when both ends are attached, "under X" or "above Y" when one is and its
// chain reaches a logical object, and otherwise dashes with the last object reached. A connector
// with no neighbour writes nothing, which appendConnText turns into "Not connected".
void connectorConnection(TextBuf& text, const tagCONNECTOR* connector)
{
    const tagHEADER* upper = connector->lpUpper;
    const tagHEADER* lower = connector->lpLower;
    if (upper != nullptr && lower != nullptr) {
        const tagHEADER* above = cmInt_logSuperOrPatchport(connector);
        const tagHEADER* below = cmInt_logSubOrPatchport(lower);
        // With both neighbours present, both chains must end in an object; there is no text for
        // half of this case.
        LOCALASSERT(above != nullptr && below != nullptr);
        text.append("between ");
        appendQualified(text, above);
        text.append(" and ");
        appendQualified(text, below);
        return;
    }
    if (upper != nullptr) {
        // Without a logical object above, control falls through to the dashes below; the test of
        // lower can't succeed then, since the case of two neighbours has already returned.
        if (const tagHEADER* logical = cmInt_logSuper(connector)) {
            text.append("under ");
            appendQualified(text, logical);
            return;
        }
    }
    if (lower != nullptr) {
        if (const tagHEADER* logical = cmInt_logSub(lower)) {
            text.append("above ");
            appendQualified(text, logical);
            return;
        }
    }
    if (upper == nullptr && lower == nullptr)
        return;
    // One neighbour is left here, and its chain ended short of a logical object.
    const tagHEADER* direct = upper != nullptr ? upper : lower;
    const tagHEADER* outermost =
        upper != nullptr ? cmInt_logSuperOrPatchport(connector) : cmInt_logSubOrPatchport(lower);
    // One dash means the outermost object is the direct neighbour, three mean that it lies further
    // along the chain. If nothing was found, outermost is null, differs from direct, and the three
    // dashes stand without a name.
    text.append(outermost == direct ? " - " : " - - - ");
    if (outermost != nullptr)
        text.append(NameText(nameObjectBarText, outermost).text);
}

void pathConnection(TextBuf& text, const tagPATH* path)
{
    // Nothing is written for an NA path. hchpidParts and pathParts test for it before asking for a
    // connection, so their texts don't say "Not connected" about one.
    if (path_isNAPath(path))
        return;
    if (path->lConnCount == 0) {
        // A spanned CHPID is cabled once: the path of its first instance
        // carries the cables of all of them.
        tagHCHPID* chpid = path_findHChpid(path);
        // The chain from path to CHPID to first instance to its path may break at several links;
        // the text then stays empty.
        tagHCHPID* first = chpid != nullptr ? HChpid_firstSpannedInstance(chpid) : nullptr;
        if (first != nullptr && first->lpPath != nullptr)
            appendLowerEnds(text, first->lpPath);
        return;
    }
    appendLowerEnds(text, path);
}

// Writes the far ends for one object, or nothing if there are none; connectionText's length then
// tells the two apart. A type without a case is a failure, so a type that gets a connection in
// parts needs a case here too.
void connection(TextBuf& text, const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
        return connectorConnection(text, cmrec_as<tagCONNECTOR>(object));
    case TYPE_CONTROLLER: {
        // The set belongs to this block; the names are written while it still exists, before the
        // return leaves the block.
        OclTemplate<tagHOS> strings(8);
        controller_hosSet(cmrec_as<tagCONTROLLER>(object), strings.getOclRef());
        return appendSet(text, strings.getOcl());
    }
    case TYPE_SEGMENT: {
        OclTemplate<tagHOS> strings(8);
        segment_hosSet(cmrec_as<tagSEGMENT>(object), strings.getOclRef());
        return appendSet(text, strings.getOcl());
    }
    case TYPE_DEVINT: {
        OclTemplate<tagHOS> strings(8);
        devInt_hosSet(cmrec_as<tagDEVINT>(object), strings.getOclRef());
        return appendSet(text, strings.getOcl());
    }
    case TYPE_HOS: {
        OclTemplate<tagCONTROLLER> controllers(8);
        hos_controllerSet(cmrec_as<tagHOS>(object), controllers.getOclRef());
        return appendSet(text, controllers.getOcl());
    }
    case TYPE_CUINT:
        if (const tagHEADER* upper = cmInt_logSuperOrPatchport(object))
            appendQualified(text, upper);
        return;
    case TYPE_DIRPORT:
        // An uncabled director port stays without text, so the chain above is followed just when
        // there is a cable.
        if (cmrec_as<tagDIRPORT>(object)->cm.lpCable != nullptr) {
            if (const tagHEADER* upper = cmInt_logSuperOrPatchport(object))
                appendQualified(text, upper);
        }
        return;
    case TYPE_HOSINT:
        if (const tagHEADER* upper = cmInt_superObj(object))
            appendQualified(text, upper);
        return;
    case TYPE_PORT: {
        const tagHEADER* upper = cmrec_as<tagPORT>(object)->lpSuper;
        // The null test comes first, so cableSrc_logSuper is asked just when the port has
        // something above it.
        if (const tagHEADER* logical = upper != nullptr ? cableSrc_logSuper(upper) : nullptr)
            appendQualified(text, logical);
        return;
    }
    case TYPE_DIRLINK: {
        const tagVLA* subs = cmrec_as<tagDIRLINK>(object)->vlaSubs;
        return appendList(text, physrec_count(subs), [subs](int32_t i) {
            return checkedEnd(cmInt_logSub(reinterpret_cast<const tagHEADER*>(vla_get(subs, i))));
        });
    }
    case TYPE_LINK: {
        const auto* link = cmrec_as<tagLINK>(object);
        return appendList(text, link->lSubCount,
                          [link](int32_t i) { return checkedEnd(cmInt_logSub(link->lpSubs[i])); });
    }
    case TYPE_PATH:
        return pathConnection(text, cmrec_as<tagPATH>(object));
    case TYPE_HCHPID: {
        // A CHPID shows the cables of its own path. Looking to the first spanned instance is done
        // in pathConnection, for paths.
        const tagPATH* path = cmrec_as<tagHCHPID>(object)->lpPath;
        if (path != nullptr && !path_isNAPath(path))
            appendLowerEnds(text, path);
        return;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void appendConn(TextBuf& text, const void* object, const char* word)
{
    // The connection is written to its own buffer first, which limits it to RINGSTRING_SIZE before
    // the caller's text takes it over.
    char part[RINGSTRING_SIZE];
    appendConnText(object, word, part, sizeof part);
    text.append(part);
}

// A blank and the text in double quotation marks, when the text is not empty.
void appendDescription(TextBuf& text, const char* description)
{
    if (g_on.description && description[0] != '\0')
        text.append(" \"").append(description).append('"');
}

template <size_t N> void appendDescriptionField(TextBuf& text, const char (&field)[N])
{
    // One more than the field, so that a field filling all N characters still leaves room for a
    // terminator.
    char copy[N + 1];
    TextBuf(copy, sizeof copy).field(field);
    appendDescription(text, copy);
}

template <size_t N> void appendSerial(TextBuf& text, const char (&serial)[N])
{
    // Needs both the switch, which is off by default, and a serial number; an empty one leaves no
    // bare "SN:".
    if (g_on.serial && serial[0] != '\0')
        text.append(" SN:").field(serial);
}

// Interface type 0 is accepted just with naForNone and then reads "NA". The channel callers allow
// it; a control unit interface passes false, so there 0 fails like an unknown type.
const char* interfaceLetter(int32_t type, bool naForNone)
{
    switch (type) {
    case 0:
        if (naForNone)
            return "NA";
        break;
    case INTTYPE_PARALLEL:
        return "P";
    case INTTYPE_SERIAL:
        return "S";
    case INTTYPE_IOC:
        return "I";
    case INTTYPE_INTERNAL:
        return "O";
    default:
        break;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

void appendPchid(TextBuf& text, const tagHCHPID* chpid)
{
    if (chpid->ePCHIDPresent != FLAG_YES)
        return;
    // 0xFFFF is shown as a star instead of a number. Others get at least three digits: 0x1A gives
    // " [01A]".
    if (chpid->ulPCHID == 0xFFFF)
        text.append(" [*]");
    else
        text.format(" [%03X]", chpid->ulPCHID);
}

// The CHPID type, access mode and span, management and TCP/IP stack parts.
void appendChpidDetails(TextBuf& text, tagHCHPID* chpid)
{
    text.append(' ').append(HChpid_szType(chpid)).append(' ').append(HChpid_szAccessMode(chpid));
    // The mask follows the access mode without a blank, so a spanned CHPID reads "SPAN[...]";
    // other modes have no brackets.
    if (chpid->ulAccessMode == CHPID_ACCESS_SPAN) {
        char mask[32];
        HChpid_spanMaskText(chpid, mask, sizeof mask);
        text.append('[').append(mask).append(']');
    }
    if (chpid->eManaged == FLAG_YES)
        text.append(" (Managed)");
    // Both the processor and the CHPID type must qualify before the stack limit is mentioned;
    // otherwise neither wording appears.
    if (HProc_supportsOSDPRIO(chpid->lpChpidProc) && HChpid_isOSDPRIOType(chpid))
        text.append(chpid->eOSDPrio == FLAG_YES ? " (>160 TCP/IP stacks)" : " (max. 160 TCP/IP stacks)");
}

void hchpidParts(TextBuf& text, tagHCHPID* chpid)
{
    const tagPATH* path = chpid->lpPath;
    RECORD_CHECK(path, TYPE_PATH);
    if (g_on.attributes) {
        // Here the PCHID needs its own switch, while pathParts shows it whenever attributes are
        // on.
        if (g_on.pchid)
            appendPchid(text, chpid);
        if (path_isNAPath(path))
            text.append(" (No Channel)");
        else
            text.append(' ').append(interfaceLetter(path->lInterfaceType, true));
        appendChpidDetails(text, chpid);
    }
    appendDescriptionField(text, chpid->szLocation);
    if (g_on.connection && !path_isNAPath(path))
        appendConn(text, chpid, "to");
}

// With the span-connection switch, a spanned CHPID's path shows what the
// first of its instances that is cabled connects to.
const tagPATH* connectedPath(const tagPATH* path, tagHCHPID* chpid)
{
    // Without the switch, without a single CHPID or for a CHPID that isn't spanned, the path
    // stands for itself.
    if (!g_on.spanConnection || chpid == nullptr || chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return path;
    for (uint32_t css = 0; css < 8; ++css) {
        // Subsystem 0 is the highest of the mask's eight bits: 0xA0 stands for subsystems 0 and 2,
        // and they are tried in that order.
        if ((chpid->bCssMask >> (7 - css) & 1) == 0)
            continue;
        const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance != nullptr && instance->lpPath != nullptr && instance->lpPath->lConnCount > 0)
            return instance->lpPath;
    }
    // No instance is cabled, so the original path is used and pathConnection decides what to
    // write.
    return path;
}

void pathParts(TextBuf& text, const tagPATH* path)
{
    OclTemplate<tagHCHPID> chpids(4);
    const int32_t n = path_HChpidSet(path, chpids.getOclRef());
    // Details and description are shown when exactly one CHPID uses the path; with several there
    // would be no telling whose they are.
    tagHCHPID* chpid = n == 1 ? chpids.at(0) : nullptr;
    const bool numbered = !path_isNAPath(path);
    if (g_on.attributes) {
        if (chpid != nullptr)
            appendPchid(text, chpid);
        // This test comes first because interfaceLetter is asked just for a path that isn't an NA
        // path. Further down, such a path with three CHPIDs reads " (3 CHPIDs)", while one with
        // none reads " (No CHPID)".
        text.append(' ').append(numbered ? interfaceLetter(path->lInterfaceType, true) : "(No Channel)");
        if (chpid != nullptr)
            appendChpidDetails(text, chpid);
        else if (n == 0 || !numbered)
            text.append(" (No CHPID)");
        else
            text.format(" (%d CHPIDs)", n);
    }
    if (chpid != nullptr)
        appendDescriptionField(text, chpid->szLocation);
    // The connected path may be that of another instance, but the rest of the text still describes
    // the path asked for.
    if (g_on.connection && numbered)
        appendConn(text, connectedPath(path, chpid), "to");
}

void laserOrLed(TextBuf& text, const tagDIRSOC* socket)
{
    text.append((socket->wFlags & DIRSOC_LASER) != 0 ? " LASER" : " LED");
}

void hostPortName(TextBuf& text, const tagDIRSOC* socket)
{
    // A socket without a host port has no name to show, which is no error.
    if (socket->lpHPort != nullptr)
        appendDescriptionField(text, socket->lpHPort->szName);
}

void dirLinkParts(TextBuf& text, const tagDIRLINK* link)
{
    const tagDIRSOC* socket = link->lpDirSoc;
    RECORD_CHECK(socket, TYPE_DIRSOC);
    // The director's internal link is recognised by identity. It shows "(internal)" instead of a
    // light source and has no connection part, since asking for one would add "Not connected".
    const bool cup = dir_findInternalDirLink(socket->lpDir) == link;
    if (g_on.attributes) {
        if (cup)
            text.append(" (internal)");
        else
            laserOrLed(text, socket);
    }
    hostPortName(text, socket);
    if (g_on.connection && !cup)
        appendConn(text, link, "to");
}

void dirPortParts(TextBuf& text, const tagDIRPORT* port)
{
    const tagDIRSOC* socket = port->lpDirSoc;
    RECORD_CHECK(socket, TYPE_DIRSOC);
    if (g_on.attributes)
        laserOrLed(text, socket);
    hostPortName(text, socket);
    if (!g_on.connection)
        return;
    // The host knows the port is in use although nothing is cabled to it.
    if (port->cm.lpCable == nullptr && socket->lpHPort != nullptr && socket->lpHPort->eOccupied == FLAG_YES &&
        !objs_getOccupiedNeedsRefreshing())
        text.append(" (occupied)");
    else
        appendConn(text, port, "from");
}

void typeAndModelPart(TextBuf& text, const char* typeAndModel)
{
    if (g_on.attributes)
        text.append(' ').append(typeAndModel);
}

void hswitchParts(TextBuf& text, const tagHSWITCH* hswitch)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    typeAndModelPart(text, HObj_getTextType(hswitch));
    appendDescriptionField(text, hswitch->ulSwitchLocation);
    appendSerial(text, hswitch->ulSwitchSerial);
}

// withSerial is false for a processor and true for a machine: a processor's text omits the serial
// number even when the serial switch is on, and serialNumberOnly still gives it.
void processorParts(TextBuf& text, const tagHPROC* hproc, bool withSerial)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    typeAndModelPart(text, HProc_szTypeAndModel(hproc));
    appendDescriptionField(text, hproc->szLocation);
    if (withSerial)
        appendSerial(text, hproc->szSerial);
}

void lparParts(TextBuf& text, const tagLPAR* lpar)
{
    // fullObjectBarText stops at '?' for a partition without a machine, so the machine is present
    // when the text is built from there.
    const tagMACHINE* machine = lpar_machine(lpar);
    if (machine_CorvellActive(machine)) {
        if (lpar->lpHPart != nullptr) {
            appendDescriptionField(text, lpar->lpHPart->szDescription);
        } else {
            // In this mode a partition without a host partition record must be named by a cluster,
            // and the cluster wording takes the description's place and follows its switch.
            LOCALASSERT(lpar->szClusterName[0] != '\0');
            if (g_on.description)
                text.append(" (I/O Cluster)");
        }
    } else if (machine_MDFActive(machine)) {
        // In this mode the partition is described by the processor found for it, which must exist;
        // its serial number is left out.
        const tagHPROC* own = lpar_findHProc(lpar);
        RECORD_CHECK(own, TYPE_HPROC);
        processorParts(text, own, false);
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void hpartParts(TextBuf& text, const tagHPART* hpart)
{
    if (g_on.attributes) {
        if (hpart->eImageNumPresent == FLAG_YES)
            text.format(" %X", hpart->ulImageNum);
        if (hpart->szUsage[0] != '\0')
            text.append(' ').field(hpart->szUsage);
    }
    appendDescriptionField(text, hpart->szDescription);
}

void hosParts(TextBuf& text, const tagHOS* hos)
{
    if (g_on.attributes) {
        // The first device speaks for the type of the whole object; without devices the type is
        // simply missing.
        if (const tagHDEV* first = hos_firstHDev(hos))
            text.append(' ').append(getDEVICEType(first));
    }
    // The count guards the access to entry 0, and the first unit's serial number stands for the
    // object.
    if (physrec_count(hos->vlaUnits) > 0)
        appendSerial(text, reinterpret_cast<const tagUNIT*>(vla_get(hos->vlaUnits, 0))->szSerial);
    if (g_on.connection)
        appendConn(text, hos, "on");
}

void unitParts(TextBuf& text, const tagUNIT* unit)
{
    if (g_on.attributes && physrec_count(unit->vlaDevices) > 0) {
        const auto* device = reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, 0));
        // A unit that has devices must have a host device behind the first one, since the type is
        // read from there.
        RECORD_CHECK(device->lpHDev, TYPE_HDEV);
        text.append(' ').append(getDEVICEType(device->lpHDev));
    }
    appendSerial(text, unit->szSerial);
}

// The channel-subsystem id in front of a partition's name, while the prefix
// switch is on; the full text of a partition clears the switch.
void cssPrefix(TextBuf& text, const tagHEADER* object)
{
    // Runs before the name is written, as the prefix stands in front of it: subsystem 1 and
    // partition LPA read "1.LPA". Objects other than partitions leave at once and keep the switch
    // on.
    if (!g_on.cssPrefix)
        return;
    if (object->type == TYPE_HPART) {
        const auto* hpart = cmrec_as<tagHPART>(object);
        if (HProc_isXMP(hpart->lpHProc))
            text.format("%1X.", hpart->ulCssId);
        g_on.cssPrefix = false;
        return;
    }
    if (object->type != TYPE_LPAR)
        return;
    const auto* lpar = cmrec_as<tagLPAR>(object);
    const tagMACHINE* machine = lpar_machine(lpar);
    // Without a host partition there is no subsystem id to read, and without a machine no mode to
    // ask for. The switch stays on here.
    if (lpar->lpHPart == nullptr || machine == nullptr)
        return;
    if (machine_CorvellActive(machine)) {
        const tagHPROC* hproc = lpar_findHProc(lpar);
        if (hproc != nullptr && HProc_isXMP(hproc))
            text.format("%1X.", lpar->lpHPart->ulCssId);
    } else if (!machine_MDFActive(machine)) {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    // Cleared in both machine modes, also when no prefix was written.
    g_on.cssPrefix = false;
}

// Adds what follows the name, with the cases choosing which switches count for a type. Unlike in
// connection, a type without a case is no failure: its text is just the name.
void parts(TextBuf& text, const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR: {
        const auto* connector = cmrec_as<tagCONNECTOR>(object);
        appendSerial(text, connector->szSerial);
        // connectorConnection brings its own "between", "under" or "above", so the joining word is
        // empty. A connector that isn't installed gets no connection part, not even "Not
        // connected".
        if (g_on.connection && (connector->wFlags & CONNECTOR_NOT_INSTALLED) == 0)
            appendConn(text, connector, "");
        return;
    }
    case TYPE_CONTROLLER: {
        const auto* controller = cmrec_as<tagCONTROLLER>(object);
        // For this combination the name is the whole text; serial number and connection are left
        // out whatever the switches say.
        if (controller_isLinkage(controller) && controller_isPhysicalCF(controller))
            return;
        appendSerial(text, controller->szSerial);
        if (g_on.connection)
            appendConn(text, controller, "reaching");
        return;
    }
    case TYPE_SEGMENT:
        if (g_on.connection)
            appendConn(text, object, "reaching");
        return;
    case TYPE_CUINT:
        if (g_on.attributes)
            text.append(' ').append(interfaceLetter(cmrec_as<tagCUINT>(object)->cm.lInterfaceType, false));
        if (g_on.connection)
            appendConn(text, object, "from");
        return;
    case TYPE_DEVINT:
    case TYPE_LINK:
        if (g_on.connection)
            appendConn(text, object, "to");
        return;
    case TYPE_HOSINT:
    case TYPE_PORT:
        if (g_on.connection)
            appendConn(text, object, "from");
        return;
    case TYPE_DEVICE: {
        const auto* device = cmrec_as<tagDEVICE>(object);
        if (g_on.attributes && device->szVOLSER[0] != '\0')
            text.append(' ').field(device->szVOLSER);
        return;
    }
    case TYPE_HOS:
        return hosParts(text, cmrec_as<tagHOS>(object));
    case TYPE_UNIT:
        return unitParts(text, cmrec_as<tagUNIT>(object));
    case TYPE_SWITCH:
        return appendSerial(text, cmrec_as<tagSWITCH>(object)->szSerial);
    case TYPE_DIR:
        return hswitchParts(text, cmrec_as<tagDIR>(object)->lpHSwitch);
    case TYPE_HSWITCH:
        return hswitchParts(text, cmrec_as<tagHSWITCH>(object));
    case TYPE_DIRLINK:
        return dirLinkParts(text, cmrec_as<tagDIRLINK>(object));
    case TYPE_DIRPORT:
        return dirPortParts(text, cmrec_as<tagDIRPORT>(object));
    case TYPE_HCU:
    case TYPE_HDEV:
        // The serial number counts as an attribute here: it follows that switch, not the serial
        // one, and has no "SN:" in front.
        if (g_on.attributes)
            text.append(' ').append(HObj_getTextSerialNumber(object));
        appendDescription(text, HObj_getTextDescription(object));
        return;
    case TYPE_HPROC:
        return processorParts(text, cmrec_as<tagHPROC>(object), false);
    case TYPE_MACHINE: {
        // A machine has no type or serial number of its own in this text; its first current
        // processor supplies them and must exist.
        const tagHPROC* first = machine_firstCurrentHProc(cmrec_as<tagMACHINE>(object));
        RECORD_CHECK(first, TYPE_HPROC);
        return processorParts(text, first, true);
    }
    case TYPE_HPART:
        return hpartParts(text, cmrec_as<tagHPART>(object));
    case TYPE_LPAR:
        return lparParts(text, cmrec_as<tagLPAR>(object));
    case TYPE_HCHPID:
        // The CHPID helpers take a non-const record, so the const is removed for this one case.
        return hchpidParts(text, cmrec_as<tagHCHPID>(const_cast<tagHEADER*>(object)));
    case TYPE_PATH:
        return pathParts(text, cmrec_as<tagPATH>(object));
    case TYPE_CABINET: {
        const auto* cabinet = cmrec_as<tagCABINET>(object);
        appendDescriptionField(text, cabinet->szDescription);
        return appendSerial(text, cabinet->szSerial);
    }
    case TYPE_HCS:
        return appendDescriptionField(text, cmrec_as<tagHCS>(object)->szDescription);
    case TYPE_PCS: {
        // The description is kept in the linked host record, so that link must be valid for this
        // type.
        const tagHCS* hcs = cmrec_as<tagPCS>(object)->lpHCs;
        RECORD_CHECK(hcs, TYPE_HCS);
        return appendDescriptionField(text, hcs->szDescription);
    }
    default:
        return;
    }
}

template <size_t N> int32_t serialText(TextBuf& text, const char (&serial)[N])
{
    if (serial[0] != '\0')
        text.append("SN:").field(serial);
    return text.length();
}

} // namespace

// Uses the switches as they stand and sets none itself, so a caller that needs other pieces goes
// through a function with a guard.
int32_t fullObjectBarText(const void* object, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    const auto* header = static_cast<const tagHEADER*>(object);
    LOCALASSERT(header != nullptr);
    cssPrefix(text, header);
    text.append(NameText(nameObjectBarText, header).text);
    if (header->type == TYPE_LPAR && lpar_machine(cmrec_as<tagLPAR>(header)) == nullptr) {
        // A partition without a machine has nothing to tell but that.
        text.append('?');
        return text.length();
    }
    // The name above is that of the object passed in, but the parts come from plugOf: a socket
    // keeps its own name and shows the details of what is plugged into it.
    parts(text, plugOf(header));
    return text.length();
}

int32_t objectBarText(const void* object, LPSTR buffer, size_t size, uint16_t flags)
{
    // The guard has to live until the text is finished; its destructor runs after the result has
    // been computed.
    SwitchesFor switches(flags);
    return fullObjectBarText(object, buffer, size);
}

int32_t serialObjectBarText(const void* object, LPSTR buffer, size_t size)
{
    // Adds the serial number to whatever the other switches show at the moment.
    SwitchOn on(g_on.serial);
    return fullObjectBarText(object, buffer, size);
}

int32_t spanConnectionObjectBarText(const void* object, LPSTR buffer, size_t size)
{
    SwitchOn on(g_on.spanConnection);
    return fullObjectBarText(object, buffer, size);
}

// A length of 0 means that there is no connection, and appendConnText relies on it. The object
// passed in must not be null, as its type is read first; null is allowed later, when a host port
// has no socket.
int32_t connectionText(const void* object, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    // A host port is connected through its director socket; one without
    // a socket is connected to nothing.
    if (static_cast<const tagHEADER*>(object)->type == TYPE_HPORT)
        object = static_cast<const tagHPORT*>(object)->lpDirSoc;
    if (object != nullptr)
        connection(text, plugOf(object));
    return text.length();
}

// Starts a text of its own at position, and size is the room from there on. Both outcomes begin
// with a blank, so the result can follow a name directly: the word "to" with the ends A and B
// gives " to A B".
int32_t appendConnText(const void* object, const char* word, LPSTR position, size_t size)
{
    TextBuf text(position, size);
    char connected[RINGSTRING_SIZE];
    if (connectionText(object, connected, sizeof connected) == 0)
        text.append(" Not connected");
    else
        text.append(' ').append(word).append(' ').append(connected);
    return text.length();
}

// Gives "SN:" and the number without a leading blank and without asking the switches. The result
// is 0 for an empty serial number and for types that have no case here.
int32_t serialNumberOnly(const void* object, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    const auto* header = static_cast<const tagHEADER*>(object);
    LOCALASSERT(header != nullptr);
    switch (header->type) {
    case TYPE_CONNECTOR:
        return serialText(text, cmrec_as<tagCONNECTOR>(header)->szSerial);
    case TYPE_CONTROLLER:
        return serialText(text, cmrec_as<tagCONTROLLER>(header)->szSerial);
    case TYPE_UNIT:
        return serialText(text, cmrec_as<tagUNIT>(header)->szSerial);
    case TYPE_SWITCH:
        return serialText(text, cmrec_as<tagSWITCH>(header)->szSerial);
    case TYPE_CABINET:
        return serialText(text, cmrec_as<tagCABINET>(header)->szSerial);
    case TYPE_DIR: {
        const tagHSWITCH* hswitch = cmrec_as<tagDIR>(header)->lpHSwitch;
        RECORD_CHECK(hswitch, TYPE_HSWITCH);
        return serialText(text, hswitch->ulSwitchSerial);
    }
    case TYPE_HOS: {
        const tagVLA* units = cmrec_as<tagHOS>(header)->vlaUnits;
        // No units means no serial number, and entry 0 must not be read then.
        if (physrec_count(units) == 0)
            return 0;
        return serialText(text, reinterpret_cast<const tagUNIT*>(vla_get(units, 0))->szSerial);
    }
    case TYPE_HPROC:
        return serialText(text, cmrec_as<tagHPROC>(header)->szSerial);
    case TYPE_MACHINE: {
        const tagHPROC* first = machine_firstCurrentHProc(cmrec_as<tagMACHINE>(header));
        RECORD_CHECK(first, TYPE_HPROC);
        return serialText(text, first->szSerial);
    }
    default:
        return 0;
    }
}
