/*
 * Builds the display name of a model object from its type code. The public functions wrap the
 * caller's buffer in a TextBuf and hand it to appendName, which reads the type from the record's
 * header and picks a helper or formats the name in place; some helpers come back to appendName to
 * name a related path. One file-wide switch, g_qualified, decides whether names start with their
 * owner, such as a controller, processor or switch, and the short and qualified entry points hold
 * it for a single call. The functions at the end supply type names, system-image names and channel
 * subsystem masks.
 */
#include "di/objname.h"

#include <cstdio>
#include <cstring>

#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/find.h"
#include "di/hitext.h"
#include "di/hos.h"
#include "di/machine.h"
#include "di/osystem.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

// Helpers at any depth read this, so one setting governs a name and the names nested in it. A
// change outlives the call that made it until the switch is set again.
bool g_qualified = true;

// Holds the qualified-name switch at a value for one call, and gives back
// the value it found also when the call ends in an internal failure.
class QualifiedFor {
public:
    // The setter returns the value it replaces, so switching and remembering are one step; nested
    // holders unwind in reverse order, each to the value it found.
    explicit QualifiedFor(bool on) : previous_(objname_setQualified(on)) {}
    ~QualifiedFor() { objname_setQualified(previous_); }
    // A copy would restore the old value a second time, at the end of its own life.
    QualifiedFor(const QualifiedFor&) = delete;
    QualifiedFor& operator=(const QualifiedFor&) = delete;

private:
    bool previous_;
};

// Declared ahead because controllerName and cuIntName call back into it to name a path.
void appendName(TextBuf& text, const void* object);

// A name field, or the default word when it is empty.
template <size_t N> void fieldOr(TextBuf& text, const char (&field)[N], const char* word)
{
    if (field[0] != '\0')
        text.field(field);
    else
        text.append(word);
}

// The field and "." when the field has a name.
template <size_t N> void namedPart(TextBuf& text, const char (&field)[N])
{
    if (field[0] != '\0')
        text.field(field).append('.');
}

// Containers are checked for their type; a missing one leaves its part of
// the name out, so that objects being built or taken apart can still be
// named in messages and logs.
template <class T> const T* container(const T* record, OBJTYPEID type)
{
    if (record != nullptr)
        RECORD_CHECK(record, type);
    return record;
}

const tagCONTROLLER* controllerOf(const tagSEGMENT* segment)
{
    // Only the controller's type is checked here; the segment's own is left to the caller.
    return segment != nullptr ? container(segment->lpController, TYPE_CONTROLLER) : nullptr;
}

void controllerWord(TextBuf& text, const tagCONTROLLER* controller)
{
    fieldOr(text, controller->szName, "Controller");
}

// [Q: controller "."] + segment name "." when named: the head of the names
// inside a segment.
void segmentPrefix(TextBuf& text, const tagSEGMENT* segment)
{
    if (container(segment, TYPE_SEGMENT) == nullptr)
        return;
    // The controller stands only in the qualified form, the segment name in both: controller C1
    // and segment A give "C1.A." or "A.". An unnamed controller still shows, as "Controller.", but
    // an unnamed segment is dropped.
    if (const tagCONTROLLER* controller = controllerOf(segment); g_qualified && controller != nullptr)
        controllerWord(text, controller), text.append('.');
    namedPart(text, segment->szName);
}

void controllerName(TextBuf& text, const tagCONTROLLER* controller)
{
    // Both conditions must hold for a controller to be named by its two ends; otherwise it takes
    // its own name or the default word.
    if (!controller_isLinkage(controller) || !controller_isPhysicalCF(controller)) {
        controllerWord(text, controller);
        return;
    }
    tagPATH* paths[2] = {};
    controller_getLinkagePaths(controller, paths);
    text.append("CF between ");
    if (paths[0] != nullptr)
        appendName(text, paths[0]);
    text.append(" and ");
    // The far end is looked up from paths[0], not taken from paths[1], so without a first path
    // both ends stay blank.
    if (const tagPATH* other = paths[0] != nullptr ? path_otherCFPath(paths[0]) : nullptr)
        appendName(text, other);
}

void segmentName(TextBuf& text, const tagSEGMENT* segment)
{
    const tagCONTROLLER* controller = controllerOf(segment);
    if (!g_qualified || controller == nullptr) {
        fieldOr(text, segment->szName, "SEG");
        return;
    }
    controllerWord(text, controller);
    // An unnamed segment adds ".SEG" only when the controller has two or more, since a single one
    // is identified by the controller alone: "C1" against "C1.SEG".
    if (segment->szName[0] != '\0')
        text.append('.').field(segment->szName);
    else if (vla_size(controller->vlaSegments) >= 2)
        text.append(".SEG");
}

void cuIntName(TextBuf& text, const tagCUINT* cuInt)
{
    // Any step up may be missing; the null travels on through the lookups and the name simply
    // starts lower down.
    const tagCA* ca = container(cuInt->lpCuIntCA, TYPE_CA);
    const tagSEGMENT* segment = ca != nullptr ? container(ca->lpCASegment, TYPE_SEGMENT) : nullptr;
    const tagCONTROLLER* controller = controllerOf(segment);
    if (controller != nullptr && controller_isLinkage(controller)) {
        // Named by the channel path at the other end of the linkage.
        tagPATH* paths[2] = {};
        controller_getLinkagePaths(controller, paths);
        // The segment's place in the list picks the opposite path: segment 0 is named by paths[1],
        // segment 1 by paths[0]. Any other index would read outside the two-element array, which
        // the assertion is there to catch.
        const int32_t index = vla_findObjIndex(controller->vlaSegments, reinterpret_cast<intptr_t>(segment));
        LOCALASSERT(index == 0 || index == 1);
        // A missing path adds nothing, and the return below still skips the ordinary form.
        if (const tagPATH* other = paths[1 - index])
            appendName(text, other);
        return;
    }
    segmentPrefix(text, segment);
    if (ca != nullptr)
        namedPart(text, ca->szName);
    fieldOr(text, cuInt->szName, "INT");
    // -1 stands for no SAID. Values below 256 take two hex digits and larger ones four: 10 gives
    // "[0A]", 256 gives "[0100]".
    if (cuInt->lSAID != -1)
        text.format(cuInt->lSAID < 256 ? "[%2.2X]" : "[%4.4X]", static_cast<unsigned>(cuInt->lSAID));
}

void devIntName(TextBuf& text, const tagDEVINT* devInt)
{
    if (const tagDA* da = container(devInt->lpDevIntDA, TYPE_DA)) {
        segmentPrefix(text, da->lpDASegment);
        namedPart(text, da->szName);
    }
    fieldOr(text, devInt->szName, "INT");
}

void hosWord(TextBuf& text, const tagHOS* hos)
{
    // The record is read at once, so callers with an optional lpHos test it for null first.
    RECORD_CHECK(hos, TYPE_HOS);
    if (hos->szName[0] != '\0')
        text.field(hos->szName);
    else
        text.append("String ").append(hos_szAddressRange(hos));
}

void crossbarPrefix(TextBuf& text, const tagSWITCH* crossbar)
{
    // The comma keeps the dot under the same condition as the name, so a missing crossbar leaves
    // no stray dot.
    if (g_qualified && container(crossbar, TYPE_SWITCH) != nullptr)
        fieldOr(text, crossbar->szName, "Crossbar"), text.append('.');
}

void switchId(TextBuf& text, const tagHSWITCH* hswitch)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    // Hexadecimal without padding: number 26 gives "SWCH_1A".
    text.format("SWCH_%X", hswitch->ulSwitchNum);
}

void plugName(TextBuf& text, const tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    const tagDIR* dir = container(socket->lpDir, TYPE_DIR);
    if (g_qualified && dir != nullptr)
        switchId(text, dir->lpHSwitch), text.append('.');
    // -1 marks a socket without a port number. Others take at least two hex digits, so port 10 on
    // switch 26 reads "SWCH_1A.0A", or "0A" in the short form.
    if (socket->lPortNum == -1)
        text.append("NA");
    else
        text.format("%2.2X", static_cast<unsigned>(socket->lPortNum));
}

void connectorName(TextBuf& text, const tagCONNECTOR* connector)
{
    // For the three known kinds the connector's own name wins and the kind only picks the default
    // word; any other kind fails even when the connector has a name.
    switch (connector->wKind) {
    case CONNECTOR_PATCHPORT:
        fieldOr(text, connector->szName, "Patchport");
        return;
    case CONNECTOR_SERIAL_TO_PARALLEL:
        fieldOr(text, connector->szName, "S->P");
        return;
    case CONNECTOR_PARALLEL_TO_SERIAL:
        fieldOr(text, connector->szName, "P->S");
        return;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The system-image name in brackets after a blank, when an image runs on
// the processor or partition.
void systemImage(TextBuf& text, const void* hostObject)
{
    char image[RINGSTRING_SIZE];
    // The image goes to a local buffer first, so that the blank is added only when there is
    // something to follow it: "P1 <SYS1>" or plain "P1".
    if (diGetSystemName(hostObject, image, sizeof image, 1) > 0)
        text.append(' ').append(image);
}

void processorName(TextBuf& text, const tagHPROC* hproc)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    text.field(hproc->szProcId);
    systemImage(text, hproc);
}

void processorPrefix(TextBuf& text, const tagHPROC* hproc, uint32_t cssId)
{
    // The short form drops the channel subsystem digit along with the processor ID. Qualified, P1
    // with cssId 2 gives "P1.2." when HProc_isXMP holds and "P1." when it does not.
    if (!g_qualified || container(hproc, TYPE_HPROC) == nullptr)
        return;
    text.field(hproc->szProcId).append('.');
    if (HProc_isXMP(hproc))
        text.format("%X.", cssId);
}

void lparName(TextBuf& text, const tagLPAR* lpar)
{
    const tagMACHINE* machine = lpar_machine(lpar);
    if (machine == nullptr) {
        text.append('?');
        return;
    }
    const tagHPROC* first = machine_firstCurrentHProc(machine);
    RECORD_CHECK(first, TYPE_HPROC);
    const tagHPART* hpart = lpar->lpHPart;
    // A partition of an I/O cluster keeps no channel subsystem of its own; it
    // is shown in the first.
    processorPrefix(text, first, hpart != nullptr ? hpart->ulCssId : 0);
    // The machine's mode decides which record carries the name: the partition or cluster name
    // here, the partition's own processor under MDF. In that second case the prefix comes from the
    // first processor and the name from the partition's own, so the IDs can differ, as in "P1.P2".
    if (machine_CorvellActive(machine)) {
        if (hpart != nullptr) {
            text.field(hpart->szName);
            systemImage(text, hpart);
        } else {
            // A partition of an I/O cluster, which has no system image.
            LOCALASSERT(lpar->szClusterName[0] != '\0');
            text.field(lpar->szClusterName);
        }
    } else if (machine_MDFActive(machine)) {
        const tagHPROC* own = lpar_findHProc(lpar);
        RECORD_CHECK(own, TYPE_HPROC);
        processorName(text, own);
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void pathName(TextBuf& text, const tagPATH* path)
{
    const tagMACHINE* machine = container(path_machine(path), TYPE_MACHINE);
    if (g_qualified && machine != nullptr) {
        // A machine without a current processor is still named, by its abbreviation; lparName, by
        // contrast, checks for the processor record.
        if (const tagHPROC* first = machine_firstCurrentHProc(machine))
            text.field(first->szProcId).append('.');
        else
            text.field(machine->szAbbrev).append('.');
    }
    // The channel subsystem tells the paths of an XMP machine apart, so it
    // stays in the short form too.
    if (machine != nullptr && machine_isXMP(machine))
        text.format("%X.", static_cast<unsigned>(path->lCssId));
    tagHCHPID* chpid = path_findHChpid(path);
    // Tested before the ordinary number: such a path shows the number of its chpid if one is
    // found, otherwise "NA", and returns without a PCHID suffix.
    if (path_isNAPath(path)) {
        if (chpid != nullptr)
            text.format("%02X", chpid->ulChpid);
        else
            text.append("NA");
        return;
    }
    // This return also guards the code below, which reads the chpid record.
    if (chpid == nullptr) {
        text.format("%02X", static_cast<unsigned>(path_physicalNumber(path)));
        return;
    }
    text.append(path_szPhysicalNumber(path));
    // The record's flag and the display setting must both allow the suffix, which has at least
    // three hex digits: 26 gives "(01A)".
    if (chpid->ePCHIDPresent == 'Y' && getCableLblUsePCHID())
        text.format("(%03X)", chpid->ulPCHID);
}

void hcsName(TextBuf& text, const tagHCS* hcs)
{
    RECORD_CHECK(hcs, TYPE_HCS);
    // The processor is needed only for the qualified form, "P1.2"; the short form is the bare
    // subsystem digit, "2".
    if (g_qualified) {
        RECORD_CHECK(hcs->lpHProc, TYPE_HPROC);
        text.field(hcs->lpHProc->szProcId).append('.');
    }
    text.format("%X", hcs->ulCssId);
}

void appendName(TextBuf& text, const void* object)
{
    // The pointer is untyped, so the object must begin with a tagHEADER, whose type code alone
    // selects the cast. Output is appended to what text already holds, which lets one name be
    // built inside another.
    const auto* header = static_cast<const tagHEADER*>(object);
    LOCALASSERT(header != nullptr);
    // A socket is swapped for the record in lpDirPL before the switch. The directory port and link
    // cases then go back through lpDirSoc for the number, so a socket and its port or link read
    // the same.
    if (header->type == TYPE_DIRSOC) {
        header = reinterpret_cast<const tagDIRSOC*>(header)->lpDirPL;
        LOCALASSERT(header != nullptr);
    }
    switch (header->type) {
    case TYPE_CONTROLLER:
        return controllerName(text, cmrec_as<tagCONTROLLER>(header));
    case TYPE_SEGMENT:
        return segmentName(text, cmrec_as<tagSEGMENT>(header));
    case TYPE_CA: {
        const auto* ca = cmrec_as<tagCA>(header);
        segmentPrefix(text, ca->lpCASegment);
        return fieldOr(text, ca->szName, "CA");
    }
    case TYPE_DA: {
        const auto* da = cmrec_as<tagDA>(header);
        segmentPrefix(text, da->lpDASegment);
        return fieldOr(text, da->szName, "DA");
    }
    case TYPE_CUINT:
        return cuIntName(text, cmrec_as<tagCUINT>(header));
    case TYPE_DEVINT:
        return devIntName(text, cmrec_as<tagDEVINT>(header));
    case TYPE_HOS:
        return hosWord(text, cmrec_as<tagHOS>(header));
    case TYPE_HOSINT: {
        const auto* hosInt = cmrec_as<tagHOSINT>(header);
        if (g_qualified && hosInt->lpHos != nullptr)
            hosWord(text, hosInt->lpHos), text.append('.');
        return fieldOr(text, hosInt->szName, "INT");
    }
    case TYPE_UNIT: {
        const auto* unit = cmrec_as<tagUNIT>(header);
        if (g_qualified && unit->lpHos != nullptr)
            hosWord(text, unit->lpHos), text.append('.');
        if (unit->szName[0] != '\0')
            text.field(unit->szName);
        else
            text.append("Unit ").append(unit_szAddressRange(unit));
        return;
    }
    case TYPE_DEVICE:
        text.append("Device ").append(device_szAddress(cmrec_as<tagDEVICE>(header)));
        return;
    case TYPE_SWITCH:
        return fieldOr(text, cmrec_as<tagSWITCH>(header)->szName, "Crossbar");
    case TYPE_PORT: {
        const auto* port = cmrec_as<tagPORT>(header);
        crossbarPrefix(text, port->lpSwitch);
        return fieldOr(text, port->szName, "INT");
    }
    case TYPE_LINK: {
        const auto* link = cmrec_as<tagLINK>(header);
        crossbarPrefix(text, link->lpSwitch);
        return fieldOr(text, link->szName, "INT");
    }
    case TYPE_DIR:
        return switchId(text, cmrec_as<tagDIR>(header)->lpHSwitch);
    case TYPE_HSWITCH:
        return switchId(text, cmrec_as<tagHSWITCH>(header));
    case TYPE_DIRPORT:
        return plugName(text, cmrec_as<tagDIRPORT>(header)->lpDirSoc);
    case TYPE_DIRLINK:
        return plugName(text, cmrec_as<tagDIRLINK>(header)->lpDirSoc);
    case TYPE_CONNECTOR:
        return connectorName(text, cmrec_as<tagCONNECTOR>(header));
    case TYPE_HPROC:
        return processorName(text, cmrec_as<tagHPROC>(header));
    case TYPE_MACHINE: {
        // A machine is shown under its first current processor, with the system image if one runs
        // there.
        const tagHPROC* first = machine_firstCurrentHProc(cmrec_as<tagMACHINE>(header));
        RECORD_CHECK(first, TYPE_HPROC);
        return processorName(text, first);
    }
    case TYPE_VIEW: {
        const tagHPROC* hproc = cmrec_as<tagVIEW>(header)->lpHProc;
        RECORD_CHECK(hproc, TYPE_HPROC);
        // The ID alone, without the system image that processorName would add.
        text.field(hproc->szProcId);
        return;
    }
    case TYPE_HCHPID: {
        const auto* chpid = cmrec_as<tagHCHPID>(header);
        // Chpid 26 in subsystem 2 of an XMP processor P1 reads "P1.2.1A", or "1A" in the short
        // form.
        processorPrefix(text, chpid->lpChpidProc, chpid->ulCssId);
        text.format("%02X", chpid->ulChpid);
        return;
    }
    case TYPE_HPART: {
        const auto* hpart = cmrec_as<tagHPART>(header);
        processorPrefix(text, hpart->lpHProc, hpart->ulCssId);
        text.field(hpart->szName);
        // Images are registered per processor and partition name, so the
        // image shown is the one that runs in this partition.
        systemImage(text, hpart);
        return;
    }
    case TYPE_LPAR:
        return lparName(text, cmrec_as<tagLPAR>(header));
    case TYPE_PATH:
        return pathName(text, cmrec_as<tagPATH>(header));
    case TYPE_HCS:
        return hcsName(text, cmrec_as<tagHCS>(header));
    case TYPE_PCS: {
        const tagHCS* hcs = cmrec_as<tagPCS>(header)->lpHCs;
        return hcsName(text, hcs);
    }
    case TYPE_HCU:
        text.append("Control Unit ").append(HObj_getText(header));
        return;
    case TYPE_HDEV:
        text.append("Device ").append(HObj_getText(header));
        return;
    case TYPE_CABINET:
        // A cabinet is named by its ID; the field before it is its label.
        text.field(cmrec_as<tagCABINET>(header)->szId);
        return;
    default:
        // A type without a case still yields readable text, using the name table where it can: a
        // cable reads "unknown object (type TYPE_CABLE)".
        text.append("unknown object (type ").append(objectTypeName(static_cast<int32_t>(header->type))).append(')');
        return;
    }
}

// The names of the type codes 2 to 78, in code order.
constexpr const char* kTypeNames[] = {
    "TYPE_CA",         "TYPE_CABLE",     "TYPE_CONNECTOR", "TYPE_CONTROLLER", "TYPE_CTRLUNIT",  "TYPE_CUINT",
    "TYPE_DA",         "TYPE_DEVICE",    "TYPE_DEVINT",    "TYPE_DIR",        "TYPE_DIRASSOC",  "TYPE_DIRLINK",
    "TYPE_DIRPORT",    "TYPE_DIRSOC",    "TYPE_DOMAIN",    "TYPE_ESLINK",     "TYPE_HCHPID",    "TYPE_HCHPIDPART",
    "TYPE_HCU",        "TYPE_HCUCHPID",  "TYPE_HCUPROC",   "TYPE_HDEV",       "TYPE_HDEVOS",    "TYPE_HDEVOSPARM",
    "TYPE_HDEVOSTEMP", "TYPE_HEDT",      "TYPE_HESOTERIC", "TYPE_HOPSYS",     "TYPE_HDEVPROC",  "TYPE_HUPKO",
    "TYPE_HOS",        "TYPE_HOSINT",    "TYPE_HPART",     "TYPE_HPORT",      "TYPE_HPROC",     "TYPE_HSWITCH",
    "TYPE_LINK",       "TYPE_LPAR",      "TYPE_MACHINE",   "TYPE_OLDPANEL",   "TYPE_PATH",      "TYPE_PORT",
    "TYPE_PSC____16",  "TYPE_PSC____32", "TYPE_PSC____64", "TYPE_PSC___128",  "TYPE_PSC___256", "TYPE_PSC___512",
    "TYPE_PSC__1024",  "TYPE_PSC__2048", "TYPE_PSC__4096", "TYPE_PSC__8192",  "TYPE_PSC_16384", "TYPE_PSC_32768",
    "TYPE_PSC_65536",  "TYPE_PSC131072", "TYPE_PSC262144", "TYPE_PSTR___16",  "TYPE_PSTR___32", "TYPE_PSTR___64",
    "TYPE_PSTR__128",  "TYPE_PSTR__256", "TYPE_SEGMENT",   "TYPE_STRINGTYPE", "TYPE_SUBSYSTEM", "TYPE_SUBSYSTYPE",
    "TYPE_SWITCH",     "TYPE_UNIT",      "TYPE_VIEW",      "TYPE_VLA",        "TYPE_NAMEDVIEW", "TYPE_HSWITCHCONFIG",
    "TYPE_MATRIXSET",  "TYPE_CABINET",   "TYPE_PANEL",     "TYPE_HCHPIDTYPE", "TYPE_CUINTCU",
};
// objectTypeName indexes the table by code minus TYPE_CA, so the place of each name matters. This
// check catches a name added or dropped, but not two that are swapped.
static_assert(sizeof kTypeNames / sizeof kTypeNames[0] == 77);

} // namespace

bool objname_setQualified(bool on)
{
    const bool previous = g_qualified;
    g_qualified = on;
    return previous;
}

int32_t nameObjectBarText(const void* object, LPSTR buffer, size_t size)
{
    // Uses whichever form the switch holds now; the two variants below set the switch and then
    // call this.
    TextBuf text(buffer, size);
    appendName(text, object);
    return text.length();
}

int32_t shortNameObjectBarText(const void* object, LPSTR buffer, size_t size)
{
    // The holder lives until the inner call has finished, so nested parts are built in the short
    // form too.
    QualifiedFor form(false);
    return nameObjectBarText(object, buffer, size);
}

int32_t qualifiedNameObjectBarText(const void* object, LPSTR buffer, size_t size)
{
    // Set even when the switch is already on, so that the result does not depend on what an outer
    // caller has chosen.
    QualifiedFor form(true);
    return nameObjectBarText(object, buffer, size);
}

const char* nameObjectBarTextPtr(const void* object)
{
    // The text lies in storage from RingString, not in the caller's, and RINGSTRING_SIZE must not
    // exceed what that function hands out.
    LPSTR text = RingString(0);
    nameObjectBarText(object, text, RINGSTRING_SIZE);
    return text;
}

const char* HCP_getId(const void* hcp)
{
    return nameObjectBarTextPtr(hcp);
}

const char* objectTypeName(int32_t type)
{
    // One buffer is refilled on every call, also for known types, so the text returned for an
    // unknown code lasts only until the next call. The longest value, -2147483648, needs 22 bytes
    // with the closing zero.
    static char unknown[32];
    std::snprintf(unknown, sizeof unknown, "%d = unknown", type);
    if (type == 0)
        return "(not in use)";
    // Code 2 maps to index 0 and code 78 to index 76. Code 1, negative codes and those above 78
    // fall through to text such as "1 = unknown".
    if (type >= static_cast<int32_t>(TYPE_CA) && type <= static_cast<int32_t>(TYPE_CUINTCU))
        return kTypeNames[type - TYPE_CA];
    return unknown;
}

int32_t diGetSystemName(const void* object, LPSTR buffer, size_t size, int32_t brackets)
{
    TextBuf text(buffer, size);
    const OSystem* image = OSystem::find(static_cast<const tagHEADER*>(object));
    // An object without an image and an image without a name are treated alike: both end as an
    // empty string and a return of 0, which systemImage takes as nothing to show.
    const std::string name = image != nullptr ? image->getName() : std::string();
    if (name.empty())
        return 0;
    // The returned length counts the brackets: SYS1 gives "<SYS1>" and 6, or 4 without them.
    if (brackets != 0)
        text.append('<').append(name.c_str()).append('>');
    else
        text.append(name.c_str());
    return text.length();
}

int32_t spanCHPIDtext_vertical(const tagHCHPID* chpid, LPSTR buffer, size_t size)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    RECORD_CHECK(chpid->lpChpidProc, TYPE_HPROC);
    TextBuf text(buffer, size);
    // Eight single digits, even with a slash after each, take 16 characters, so any mask fits. The
    // finished text looks like "P1.[0/2]", whatever the qualified-name switch says.
    char mask[32];
    HChpid_spanMaskText(chpid, mask, sizeof mask);
    text.field(chpid->lpChpidProc->szProcId).append(".[").append(mask).append(']');
    return text.length();
}

int32_t HChpid_spanMaskText(const tagHCHPID* chpid, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    uint32_t written = 0;
    for (uint32_t css = 0; css < 8; ++css) {
        // Subsystem 0 is the highest of the eight bits, hence 7 - css. Mask 0xA0 has bits 7 and 5
        // set, so with ulSpannedCount 2 the loop writes "0/" for css 0 and "2" for css 2, giving
        // "0/2". A mask of zero writes no digits.
        if ((chpid->bCssMask >> (7 - css) & 1) == 0)
            continue;
        text.format("%1X", css);
        // The stored count, not the remaining bits, decides whether a slash follows, so it must
        // match the number of bits set for slashes to stand only between digits.
        if (++written < chpid->ulSpannedCount)
            text.append('/');
    }
    return text.length();
}
