/*
 * Builds the text keys that name configuration objects in the tables, out of labels, hexadecimal
 * numbers and positions joined by ieGetConcatenator. Control enters through iegen_objectKey, which
 * picks a routine from kKeyRoutines by table id; the routine checks the object's type header,
 * follows its pointers to the owning objects and puts their parts first. An empty result means
 * that the object has no key, for instance because it is deleted or of a kind the table does not
 * hold. Units, string interfaces, crossbar configurations and devices need more than the object
 * itself, so their routines take further arguments and are called directly.
 */
#include "di/iegen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "di/cmint.h"
#include "di/hitext.h"
#include "di/panel.h"
#include "di/subsystp.h"
#include "hextext.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/vla.h"
#include "textbuf.h"

namespace {

// Objects arrive as untyped pointers, so the type in their header is asserted before the cast.
// Some callers drop the result and use the call for that check alone.
template <class T> const T* iegenKeyed(const void* object, OBJTYPEID type)
{
    LOCALASSERT(object != nullptr && static_cast<const tagHEADER*>(object)->type == type);
    return static_cast<const T*>(object);
}

// The arrays hold object addresses as integers, hence the cast. A null array gives -1, and callers
// take any negative result as not found.
int32_t iegenIndexIn(const tagVLA* array, const void* object)
{
    return array != nullptr ? vla_findObjIndex(array, reinterpret_cast<intptr_t>(object)) : -1;
}

// The 0-based position of the object in the array, as the keys write it.
std::string iegenPosition(const tagVLA* array, const void* object)
{
    const int32_t position = iegenIndexIn(array, object);
    LOCALASSERT(position >= 0);
    return std::to_string(position);
}

// A null array counts as an empty one.
int32_t iegenCount(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

// The field has to be a real array member, since a plain char pointer does not match the
// parameter.
template <size_t N> std::string joined(const std::string& parent, const char (&field)[N])
{
    return parent + ieGetConcatenator() + fieldText(field);
}

// Where a controller interface sits: its segment, controller and the type
// that says whether the segment's adapters are implicit. A controller
// outside any subsystem, or of no type, has explicit adapters.
struct CtrlPlace {
    const tagSEGMENT* segment;
    const tagCONTROLLER* controller;
    const tagSUBSYSTYPE* type;
    // Position of the controller in its subsystem, and below it that of the segment in its
    // controller; c is -1 without a subsystem.
    int32_t c;
    int32_t s;
};

CtrlPlace ctrlPlaceOf(const tagSEGMENT* segment)
{
    LOCALASSERT(segment != nullptr && segment->lpController != nullptr);
    const tagCONTROLLER* controller = segment->lpController;
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    const tagSUBSYSTYPE* type = subsystem != nullptr ? subsystem->lpSubsysType : nullptr;
    const int32_t c = subsystem != nullptr ? iegenIndexIn(subsystem->vlaControllers, controller) : -1;
    const int32_t s = iegenIndexIn(controller->vlaSegments, segment);
    // The type is kept only if both positions were found. A non-null type therefore tells callers
    // that c and s can be handed to the subsystp functions without another check.
    return {segment, controller, type != nullptr && c >= 0 && s >= 0 ? type : nullptr, c, s};
}

bool casImplicit(const CtrlPlace& place)
{
    return place.type != nullptr && subsystp_CAsAreImplicit(place.type, place.c, place.s);
}

bool dasImplicit(const CtrlPlace& place)
{
    return place.type != nullptr && subsystp_DAsAreImplicit(place.type, place.c, place.s);
}

// The controller's label and, for a controller of several segments, the
// segment's.
std::string segmentPart(const CtrlPlace& place)
{
    std::string key = fieldText(place.controller->szName);
    // A controller C1 with one segment gives "C1"; once it has two, a segment S2 gives "C1-S2"
    // (with '-' as concatenator). Adding a second segment thus changes the keys of everything
    // under the first.
    if (iegenCount(place.controller->vlaSegments) > 1)
        key = joined(key, place.segment->szName);
    return key;
}

// An adapter's label, or its position among the segment's adapters.
template <class Adapter> std::string adapterPart(const Adapter* adapter, const tagVLA* adapters)
{
    return adapter->szName[0] != '\0' ? fieldText(adapter->szName) : iegenPosition(adapters, adapter);
}

// The CCI and CDI keys share their shape: segment part, the adapter unless
// adapters are implicit, then the interface's label or its position (among
// the adapter's interfaces, or for implicit adapters the adapter's).
template <class Adapter, class Interface>
std::string interfaceKey(const CtrlPlace& place, bool implicit, const Adapter* adapter, const tagVLA* adapters,
                         const Interface* interface, const tagVLA* interfaces)
{
    // Traced with '-' as joint, for controller C1, its unnamed second adapter and that adapter's
    // unnamed first interface: explicit adapters give "C1-1-0", implicit ones "C1-1". In the
    // implicit case the adapter's position stands in for the interface's, as the adapter has no
    // part of its own in the key.
    const char joint = ieGetConcatenator();
    std::string key = segmentPart(place);
    if (!implicit)
        key += joint + adapterPart(adapter, adapters);
    key += joint;
    if (interface->szName[0] != '\0')
        key += fieldText(interface->szName);
    else
        key += implicit ? iegenPosition(adapters, adapter) : iegenPosition(interfaces, interface);
    return key;
}

const tagDA* adapterOf(const tagDEVINT* devInt)
{
    LOCALASSERT(devInt->lpDevIntDA != nullptr);
    return devInt->lpDevIntDA;
}

// Converters and patchports share one record type. This test divides them between two tables:
// iegen_converterKey answers for these two kinds, iegen_patchportKey for the rest.
bool isConverterKind(uint16_t kind)
{
    return kind == CONNECTOR_SERIAL_TO_PARALLEL || kind == CONNECTOR_PARALLEL_TO_SERIAL;
}

// A host object marked deleted has no key.
template <class T> const T* liveHost(const void* object, OBJTYPEID type)
{
    // The type is checked first, because the deleted mark can be read only from a host object.
    // Callers turn the null into an empty key.
    const T* keyed = iegenKeyed<T>(object, type);
    return HObj_isDeleted(keyed) ? nullptr : keyed;
}

// Rows are found by using the table id as index, so they must stand in the order of the ids. A new
// id needs its row at the same place; a row left out at the end would still compile, but with a
// null routine. Tables with iegen_noKey must not be asked for through iegen_objectKey.
constexpr std::array<ieKeyRoutine, IETABLE_COUNT> kKeyRoutines = {{
    {IETABLE_CABINET, iegen_cabinetKey},
    {IETABLE_CABLE, iegen_cableKey},
    {IETABLE_CUINT, iegen_cciKey},
    {IETABLE_TWILLINK, iegen_noKey},
    {IETABLE_CDI, iegen_cdiKey},
    {IETABLE_CHPID, iegen_chpidKey},
    {IETABLE_CONNECT, iegen_noKey},
    {IETABLE_CONTROLLER, iegen_controllerKey},
    {IETABLE_CONVERTER, iegen_converterKey},
    {IETABLE_CU, iegen_cuKey},
    {IETABLE_CUCHPID, iegen_noKey},
    {IETABLE_DEVCU, iegen_noKey},
    {IETABLE_DEVICE, iegen_noKey},
    {IETABLE_DEVIMAGE, iegen_noKey},
    {IETABLE_SWITCH, iegen_dirKey},
    {IETABLE_LOGLINK, iegen_noKey},
    {IETABLE_PANEL, iegen_panelKey},
    {IETABLE_PARTITION, iegen_partKey},
    {IETABLE_PATCHPORT, iegen_patchportKey},
    {IETABLE_PORT, iegen_portKey},
    {IETABLE_PROCESSOR, iegen_procKey},
    {IETABLE_SI, iegen_noKey},
    {IETABLE_STRING, iegen_noKey},
    {IETABLE_UFINM, iegen_noKey},
    {IETABLE_UNIT, iegen_noKey},
    {IETABLE_XBAR, iegen_xbarKey},
    {IETABLE_XBARCFG, iegen_noKey},
    {IETABLE_XBARPORT, iegen_xciKey},
    {IETABLE_XCUI, iegen_xcuiKey},
    {IETABLE_TITLE, iegen_noKey},
}};

} // namespace

std::span<const ieKeyRoutine> iegen_keyRoutines()
{
    // The span views a constant of static storage, so callers may keep it.
    return kKeyRoutines;
}

IeKey iegen_objectKey(int32_t tableId, const void* object)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT);
    const ieKeyRoutine& row = kKeyRoutines[static_cast<size_t>(tableId)];
    // Catches a row out of order, and a caller asking for a table whose keys need more than the
    // object.
    LOCALASSERT(row.tableId == tableId && row.routine != iegen_noKey);
    return row.routine(object);
}

const char* iegen_getObjectKey(int32_t tableId, const void* object)
{
    const IeKey key = iegen_objectKey(tableId, object);
    // Null passes on that the object has no key. A key that exists goes out through scratchText,
    // since the local string ends with this call; the size test below is strict to leave room for
    // the terminator.
    if (!key)
        return nullptr;
    // Labels are at most 16 characters, so every key fits a scratch string.
    LOCALASSERT(key->size() < static_cast<size_t>(RINGSTRING_SIZE));
    return scratchText(*key);
}

// Marks a table without a routine of its own. It can still be called by code that runs through
// iegen_keyRoutines, and then gives an empty key.
IeKey iegen_noKey(const void*)
{
    return std::nullopt;
}

IeKey iegen_cabinetKey(const void* cabinet)
{
    return fieldText(iegenKeyed<tagCABINET>(cabinet, TYPE_CABINET)->szId);
}

IeKey iegen_cableKey(const void* cable)
{
    return fieldText(iegenKeyed<tagCABLE>(cable, TYPE_CABLE)->szName);
}

IeKey iegen_cciKey(const void* object)
{
    const auto* cuInt = iegenKeyed<tagCUINT>(object, TYPE_CUINT);
    const tagCA* adapter = cuInt->lpCuIntCA;
    LOCALASSERT(adapter != nullptr);
    const CtrlPlace place = ctrlPlaceOf(adapter->lpCASegment);
    // Both arrays are passed because either may supply a position: the segment's adapters for the
    // adapter, or the adapter's interfaces for the interface.
    return interfaceKey(place, casImplicit(place), adapter, place.segment->vlaCAs, cuInt, adapter->vlaCuInts);
}

IeKey iegen_cdiKey(const void* object)
{
    const auto* devInt = iegenKeyed<tagDEVINT>(object, TYPE_DEVINT);
    const tagDA* adapter = adapterOf(devInt);
    const CtrlPlace place = ctrlPlaceOf(adapter->lpDASegment);
    return interfaceKey(place, dasImplicit(place), adapter, place.segment->vlaDAs, devInt, adapter->vlaDevInts);
}

// The CDI key without its interface part, given only if that part is not needed to tell interfaces
// apart. Both the type's maximum and the present count must be one. With explicit adapters, the
// sole interface I1 of adapter A1 has the full key "C1-A1-I1" and the short key "C1-A1".
IeKey iegen_shortCdiKey(const tagDEVINT* devInt)
{
    iegenKeyed<tagDEVINT>(devInt, TYPE_DEVINT);
    const tagDA* adapter = adapterOf(devInt);
    const CtrlPlace place = ctrlPlaceOf(adapter->lpDASegment);
    const bool implicit = dasImplicit(place);
    if (implicit) {
        // Implicit adapters have no part in the key, so here the segment must have a single
        // adapter. The type is not null at this point, as dasImplicit is false without one.
        if (subsystp_getMaxDAs(place.type, place.c, place.s) != 1 || iegenCount(place.segment->vlaDAs) != 1)
            return std::nullopt;
        return segmentPart(place);
    }
    const int32_t a = iegenIndexIn(place.segment->vlaDAs, adapter);
    // The order of the tests matters: the type and the adapter's position must be known good
    // before they reach subsystp_getMaxDevInts.
    if (place.type == nullptr || a < 0 || subsystp_getMaxDevInts(place.type, place.c, place.s, a) != 1 ||
        iegenCount(adapter->vlaDevInts) != 1)
        return std::nullopt;
    return segmentPart(place) + ieGetConcatenator() + adapterPart(adapter, place.segment->vlaDAs);
}

IeKey iegen_chpidKey(const void* object)
{
    const auto* chpid = liveHost<tagHCHPID>(object, TYPE_HCHPID);
    if (chpid == nullptr)
        return std::nullopt;
    const auto* proc = iegenKeyed<tagHPROC>(chpid->lpChpidProc, TYPE_HPROC);
    const char joint = ieGetConcatenator();
    std::string key = fieldText(proc->szProcId);
    key += joint;
    // Only an XMP processor adds the ulCssId part. CHPID 0x12 of processor P1 gives "P1-12", or
    // "P1-1-12" on an XMP processor with ulCssId 1.
    if (HProc_isXMP(proc)) {
        key += hexText(chpid->ulCssId);
        key += joint;
    }
    key += hexText(chpid->ulChpid, 2);
    return key;
}

IeKey iegen_controllerKey(const void* controller)
{
    return fieldText(iegenKeyed<tagCONTROLLER>(controller, TYPE_CONTROLLER)->szName);
}

IeKey iegen_converterKey(const void* object)
{
    const auto* connector = iegenKeyed<tagCONNECTOR>(object, TYPE_CONNECTOR);
    // Patchports have the same record type and pass the check above, so the kind decides.
    if (!isConverterKind(connector->wKind))
        return std::nullopt;
    return fieldText(connector->szName);
}

IeKey iegen_cuKey(const void* object)
{
    const auto* hcu = liveHost<tagHCU>(object, TYPE_HCU);
    if (hcu == nullptr)
        return std::nullopt;
    return hexText(hcu->ulCuNumber, 4);
}

IeKey iegen_dirKey(const void* object)
{
    const auto* hswitch = liveHost<tagHSWITCH>(object, TYPE_HSWITCH);
    if (hswitch == nullptr)
        return std::nullopt;
    return hexText(hswitch->ulSwitchNum, 2);
}

IeKey iegen_panelKey(const void* object)
{
    const auto* panel = iegenKeyed<tagPANEL>(object, TYPE_PANEL);
    const tagCABINET* cabinet = iegenKeyed<tagCABINET>(panel->lpCabinet, TYPE_CABINET);
    // The cabinet comes first, so ie_extractParentKey gets the cabinet's key back from a panel's,
    // provided the cabinet's id does not contain the concatenator.
    return joined(fieldText(cabinet->szId), panel->szId);
}

IeKey iegen_partKey(const void* object)
{
    const auto* part = liveHost<tagHPART>(object, TYPE_HPART);
    if (part == nullptr)
        return std::nullopt;
    const auto* proc = iegenKeyed<tagHPROC>(part->lpHProc, TYPE_HPROC);
    const char joint = ieGetConcatenator();
    if (!HProc_isXMP(proc))
        return joined(fieldText(proc->szProcId), part->szName);
    std::string key = fieldText(proc->szProcId) + joint + hexText(part->ulCssId) + joint + fieldText(part->szName);
    // A name that starts with '*' may not be unique, so the image number, in decimal, keeps such
    // partitions apart: name "*", ulCssId 2 and image 10 on P1 give "P1-2-* (10)". Partitions of
    // other processors returned above without this suffix.
    if (part->szName[0] == '*')
        key += formatString(" (%d)", static_cast<int>(part->ulImageNum));
    return key;
}

// A connector in no panel has no position to name, so its stored name is the key even if the label
// was typed.
IeKey iegen_patchportKey(const void* object)
{
    const auto* connector = iegenKeyed<tagCONNECTOR>(object, TYPE_CONNECTOR);
    if (isConverterKind(connector->wKind))
        return std::nullopt;
    // A typed label is exported as the explicit label; the key stays the
    // name of the patchport's position, whatever its length: the tables
    // refuse a name too long for them, and a format that names nothing
    // (which only a damaged file holds) leaves the patchport without a key.
    if ((connector->wFlags & PATCHPORT_LABEL_TYPED) == 0 || connector->lpPanel == nullptr)
        return fieldText(connector->szName);
    return panel_positionName(connector->lpPanel, patchport_getRowInPanel(connector),
                              patchport_getColumnInPanel(connector));
}

IeKey iegen_portKey(const void* object)
{
    const auto* port = liveHost<tagHPORT>(object, TYPE_HPORT);
    if (port == nullptr)
        return std::nullopt;
    const auto* hswitch = iegenKeyed<tagHSWITCH>(port->lpHSwitch, TYPE_HSWITCH);
    // The switch number leads: port 0x34 of switch 0x12 gives "12-34".
    std::string key = hexText(hswitch->ulSwitchNum, 2);
    key += ieGetConcatenator();
    key += hexText(port->ulPortNum, 2);
    return key;
}

IeKey iegen_procKey(const void* object)
{
    const auto* proc = liveHost<tagHPROC>(object, TYPE_HPROC);
    if (proc == nullptr)
        return std::nullopt;
    return fieldText(proc->szProcId);
}

IeKey iegen_xbarKey(const void* crossbar)
{
    return fieldText(iegenKeyed<tagSWITCH>(crossbar, TYPE_SWITCH)->szName);
}

IeKey iegen_xciKey(const void* object)
{
    const auto* port = iegenKeyed<tagPORT>(object, TYPE_PORT);
    const auto* crossbar = iegenKeyed<tagSWITCH>(port->lpSwitch, TYPE_SWITCH);
    // The same shape as in iegen_xcuiKey, so a port and a link of equal name on one crossbar have
    // equal keys; only the table tells them apart.
    return joined(fieldText(crossbar->szName), port->szName);
}

IeKey iegen_xcuiKey(const void* object)
{
    const auto* link = iegenKeyed<tagLINK>(object, TYPE_LINK);
    const auto* crossbar = iegenKeyed<tagSWITCH>(link->lpSwitch, TYPE_SWITCH);
    return joined(fieldText(crossbar->szName), link->szName);
}

// Units are keyed by position alone: the third unit of a string tagged "S1" gives "S1-2". The key
// therefore holds only as long as the order of vlaUnits does. The caller supplies the tag, as the
// unit does not give it here.
std::string iegen_unitKey(const tagUNIT* unit, const std::string& stringTag)
{
    iegenKeyed<tagUNIT>(unit, TYPE_UNIT);
    LOCALASSERT(unit->lpHos != nullptr);
    return stringTag + ieGetConcatenator() + iegenPosition(unit->lpHos->vlaUnits, unit);
}

std::string iegen_siKey(const tagHOSINT* hosInt, const std::string& stringTag)
{
    iegenKeyed<tagHOSINT>(hosInt, TYPE_HOSINT);
    // A label wins over the position, and lpHos is needed only for an interface without one.
    if (hosInt->szName[0] != '\0')
        return joined(stringTag, hosInt->szName);
    LOCALASSERT(hosInt->lpHos != nullptr);
    return stringTag + ieGetConcatenator() + iegenPosition(hosInt->lpHos->vlaHosInts, hosInt);
}

std::string iegen_xbarcfgKey(const tagSWITCH* crossbar, int32_t configIndex)
{
    LOCALASSERT(configIndex >= 0 && configIndex < static_cast<int32_t>(std::size(crossbar->aszConfigNames)));
    // Dereferencing without a test is sound here, because iegen_xbarKey gives a value for every
    // crossbar.
    return *iegen_objectKey(IETABLE_XBAR, crossbar) + ieGetConcatenator() +
           fieldText(crossbar->aszConfigNames[configIndex]);
}

std::string iegen_deviceKey(const tagHDEV* hdev, const tagHOPSYS* opsys)
{
    iegenKeyed<tagHDEV>(hdev, TYPE_HDEV);
    // "SSSS-NNNN": both halves four digits wide, written in place (every
    // table of devices keys every device).
    char number[9];
    // The high 16 bits of the id come first, then the low 16: 0x00010123 gives "0001-0123", and
    // "0001-0123(OS1)" with an operating system whose id is OS1. The '-' is fixed and does not
    // follow ieGetConcatenator.
    hexDigits(number, hdev->ulDevId >> 16, 4);
    number[4] = '-';
    hexDigits(number + 5, hdev->ulDevId & 0xFFFF, 4);
    // The nine characters fill the array with no terminator, so the length has to be passed.
    std::string key(number, sizeof number);
    if (opsys != nullptr)
        key += '(' + fieldText(opsys->szId) + ')';
    return key;
}

std::string ie_extractParentKey(const std::string& key)
{
    // Cuts at the first concatenator, so "P1-1-12" gives "P1" and not "P1-1". A key without one
    // comes back whole, because find then returns npos and substr takes everything.
    return key.substr(0, key.find(ieGetConcatenator()));
}

const char* getCUType(const tagHCU* hcu)
{
    LOCALASSERT(hcu != nullptr && hcu->hdr.type == TYPE_HCU);
    return scratchText(typeAndModelText(fieldText(hcu->szCuUnit), fieldText(hcu->szCuModel)));
}

const char* getCUSSID(const tagHCU* hcu)
{
    LOCALASSERT(hcu != nullptr && hcu->hdr.type == TYPE_HCU);
    // The value -1 stands for no SSID and shows as empty text, while 0 is a real value and shows
    // as "0000". The cast matches the "l" in the format.
    return hcu->lSSID == -1 ? "" : scratchText(formatString("%04lX", static_cast<unsigned long>(hcu->lSSID)));
}

const char* getDEVICEType(const tagHDEV* hdev)
{
    LOCALASSERT(hdev != nullptr && hdev->hdr.type == TYPE_HDEV);
    return scratchText(typeAndModelText(fieldText(hdev->szDevUnit), fieldText(hdev->szDevModel)));
}

// Adds a space after each path separator, so "a/b/c" becomes "a/ b/ c". The result is for showing
// only and no longer names the file.
std::string iegen_displayFileName(const char* fileName)
{
    std::string shown;
    for (const char* c = fileName; *c != '\0'; ++c) {
        shown += *c;
        if (*c == '\\' || *c == '/')
            shown += ' ';
    }
    return shown;
}
