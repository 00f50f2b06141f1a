/*
 * Creates and edits switches and their ports on the host, then brings the director side into line
 * with the result. An edit takes a working copy of the host object, fills the local record behind
 * it and sends it back; the typed records are reached through checked casts. Host codes travel up
 * through the helpers, and the functions that take a window pass them to diHISucceeded, which
 * decides whether they go on. Port groups share one routine, whether the installed flag or the
 * names change. Once the host has accepted a change to a switch or port, the affected director is
 * re-evaluated, so that step has to stay after the update.
 */
#include "di/hswitchupd.h"

#include <plat/text.h>

#include <algorithm>

#include "di/dierror.h"
#include "di/dirchain.h"
#include "di/dircup.h"
#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/hostupd.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/pstring.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "physrec.h"
#include "relset.h"

namespace {

constexpr uint32_t FLAG_YES = 'Y';
constexpr uint32_t FLAG_NO = 'N';
constexpr int32_t FEATURE_OCCUPIED_KEPT_BY_HOST = 10;

// The fields of the local switch record behind its texts.
enum SwitchField { SW_CU_PRESENT, SW_CU_NUMBER, SW_DEV_PRESENT, SW_DEV_KEY, SW_ADDR_PRESENT, SW_ADDR };
// The fields of the local port record behind its switch number: three
// indicators of the host's own, then the installed and the occupied flag,
// as the port's loader reads them.
enum PortField { PO_INSTALLED = 3, PO_OCCUPIED = 4 };

// Host records hold indicators as the letters Y and N rather than 1 and 0, so a BOOL must pass
// through here before it is stored or compared.
uint32_t flag(BOOL value)
{
    return value ? FLAG_YES : FLAG_NO;
}

int32_t asInt(uint32_t value)
{
    return static_cast<int32_t>(value);
}

// The list that ocl_add returns is stored back through the handle, so the RelTemp keeps owning the
// current list even if adding replaced it.
void append(RelTemp& list, const void* object)
{
    *list.handle() = ocl_add(list.get(), reinterpret_cast<intptr_t>(object));
}

// Type and record size are both asserted before the cast, because the untyped lpLHObj pointer
// carries no information about what it points to.
LHSWI* switchRecord(HHObj* copy)
{
    LOCALASSERT(copy != nullptr && copy->wType == TYPE_HSWITCH && copy->ulLHSize == sizeof(LHSWI));
    return static_cast<LHSWI*>(copy->lpLHObj);
}

LHPOI* portRecord(HHObj* copy)
{
    LOCALASSERT(copy != nullptr && copy->wType == TYPE_HPORT && copy->ulLHSize == sizeof(LHPOI));
    return static_cast<LHPOI*>(copy->lpLHObj);
}

// N is deduced from the target array, so the limit follows the field's own size. lstrcpyn keeps
// room for the terminator: "ABCDEF" put into a five-character field becomes "ABCD". A null source
// gives an empty text.
template <size_t N> void putText(char (&to)[N], LPCSTR from)
{
    lstrcpyn(to, from != nullptr ? from : "", static_cast<int>(N));
}

// Shared by creation and update, so it leaves the control unit and device fields alone;
// fillSwitchUnits sets those for a new switch. The address is stored even when its indicator is N.
void fillSwitch(LHSWI* record, uint32_t switchNum, LPCSTR unit, LPCSTR model, LPCSTR description, LPCSTR serial,
                BOOL addressPresent, uint32_t address)
{
    record->ulSwitchNum = asInt(switchNum);
    putText(record->szUnit, unit);
    putText(record->szModel, model);
    putText(record->szDescription, description);
    putText(record->szSerial, serial);
    record->alField64[SW_ADDR_PRESENT] = asInt(flag(addressPresent));
    record->alField64[SW_ADDR] = asInt(address);
}

bool empty(LPCSTR text)
{
    return text == nullptr || text[0] == '\0';
}

// The switch's own control unit and device: host objects, numbers typed
// in, or none. The dialog admits only these combinations.
void fillSwitchUnits(LHSWI* record, const tagHCU* hcu, const tagHDEV* hdev, LPCSTR cuNumber, LPCSTR deviceNumber)
{
    uint32_t cu = 0;
    uint32_t device = 0;
    bool present = false;
    // An existing control unit must come with its device, and typed numbers must likewise be both
    // given or both empty. That is why one present flag can serve both indicators below.
    if (hcu != nullptr) {
        LOCALASSERT(hdev != nullptr);
        cu = hcu->ulCuNumber;
        device = hdev->ulDevId;
        present = true;
    } else {
        LOCALASSERT(hdev == nullptr);
        LOCALASSERT(empty(cuNumber) == empty(deviceNumber));
        if (!empty(cuNumber)) {
            cu = aToUnsignedLong(cuNumber);
            // The typed device number goes into the upper half of the key, leaving the low 16 bits
            // zero: a parsed value of 0x01A0 is stored as 0x01A00000. The ulDevId of an existing
            // device is stored unshifted.
            device = aToUnsignedLong(deviceNumber) << 16;
            present = true;
        }
    }
    record->alField64[SW_CU_PRESENT] = asInt(flag(present));
    record->alField64[SW_CU_NUMBER] = asInt(cu);
    record->alField64[SW_DEV_PRESENT] = asInt(flag(present));
    record->alField64[SW_DEV_KEY] = asInt(device);
}

// Working copies of the ports as one group, each edited, then sent with the
// first copy, which carries the others. The host must hand back one object
// per port and delete nothing else.
template <class Edit> int32_t updatePortGroup(OCL hports, Edit edit)
{
    // The group must not be empty, since the first copy is taken by index further down. Both
    // callers return early for an empty list.
    const int32_t n = ocl_size(hports);
    RelTemp copies;
    int32_t rc = hiAccessForUpdateGroup(hports, copies.handle());
    if (rh_failed(rc))
        return rc;
    // The edit gets an index into the caller's list, so a differing number of copies is refused
    // before any record is touched.
    if (ocl_size(copies.get()) != n)
        return RH_RC_BAD_HOST_DATA;
    for (int32_t i = 0; i < n; ++i)
        edit(portRecord(reinterpret_cast<HHObj*>(ocl_at(copies.get(), i))), i);
    RelTemp sent;
    // Only the first copy goes into the list that is sent, yet the host's answer is expected to
    // list all n ports.
    append(sent, reinterpret_cast<void*>(ocl_at(copies.get(), 0)));
    RelTemp updated;
    rc = hiUpdate(sent.get(), updated.handle());
    if (rh_failed(rc))
        return rc;
    if ((static_cast<uint32_t>(rc) & HI_RC_IMPLIED_CHANGES) != 0 || ocl_size(updated.get()) != n)
        return RH_RC_BAD_HOST_DATA;
    return rc;
}

// Does nothing for a port without a switch or a switch not joined to a director, so callers need
// not test for either.
void reevaluate(const tagHSWITCH* hswitch)
{
    if (hswitch != nullptr && hswitch->lpDir != nullptr)
        dir_reevaluateCUP(hswitch->lpDir);
}

// The configurations of the switch read their port configurations again;
// the first failure stops.
int32_t refreshPortConfigs(tagHSWITCH* hswitch)
{
    int32_t rc = 0;
    // The failure test sits in the loop condition, so the status message pushed for a
    // configuration is popped before the loop ends, even when its refresh fails.
    for (int32_t i = 0; i < physrec_count(hswitch->vlaHSwitchConfigs) && !rh_failed(rc); ++i) {
        auto* config = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(hswitch->vlaHSwitchConfigs, i));
        char text[128];
        wsprintf(text, "Getting port configuration information for %s", config->szId);
        msgstack_pushMessage(text);
        rc = HSwitchConfig_refreshPortConfigs(config);
        msgstack_popMessage();
    }
    return rc;
}

// The range asked for lies outside the switch's ports: the user hears
// which ports were installed instead, or that none were.
void tellRangeNotValid(bool installedAny, uint32_t from, uint32_t to)
{
    char text[256];
    if (installedAny)
        wsprintf(text,
                 "The requested range of installed ports is not valid for this switch. Ports %2.2X to %2.2X were "
                 "installed instead.",
                 from, to);
    else
        lstrcpy(text, "The requested range of installed ports is not valid for this switch. No ports were installed.");
    gen_messageInfo(text);
}

} // namespace

// Sends an edited copy and hands back the resulting host object. An object of another type counts
// as bad host data, and *object is assigned only on success. The type is read before the call, so
// the comparison does not depend on the copy afterwards.
int32_t di_sendCopy(HHObj* copy, tagHOBJ** object)
{
    LOCALASSERT(copy != nullptr && object != nullptr);
    const uint32_t type = copy->wType;
    tagHOBJ* back = nullptr;
    const int32_t rc = hu_updateHObj(copy, &back);
    if (rh_failed(rc))
        return rc;
    if (back->hdr.type != type)
        return RH_RC_BAD_HOST_DATA;
    *object = back;
    return rc;
}

// Order matters here: the host must accept the switch before it can be joined to the director, and
// its ports are bound before any are installed. A null result means that a step failed and was
// passed to the error handling with the window. The director is re-evaluated last, when ports,
// control unit and device are connected.
tagHSWITCH* HSwitch_createDirector(uint32_t switchNum, LPCSTR unit, LPCSTR model, LPCSTR serial, LPCSTR description,
                                   int32_t firstPort, int32_t lastPort, tagHCU* hcu, tagHDEV* hdev, LPCSTR cuNumber,
                                   LPCSTR deviceNumber, BOOL addressPresent, uint32_t address, HWND window)
{
    tagDIR* dir = dir_saveNew();
    tagHSWITCH* hswitch = nullptr;
    HHObj* copy = nullptr;
    int32_t rc = HSwitch_accessAsNew(switchNum, &copy);
    if (!diHISucceeded(window, rc))
        return nullptr;
    LHSWI* record = switchRecord(copy);
    fillSwitch(record, switchNum, unit, model, description, serial, addressPresent, address);
    fillSwitchUnits(record, hcu, hdev, cuNumber, deviceNumber);
    // The call receives the addresses of hcu and hdev, so the connection steps below work with
    // whatever it leaves in them, not necessarily with the caller's pointers.
    rc = hu_updateHSwitch(copy, &hswitch, &hcu, &hdev);
    if (!rh_failed(rc) && hswitch == nullptr)
        rc = RH_RC_BAD_HOST_DATA;
    if (!diHISucceeded(window, rc))
        return nullptr;
    HSwitch_joinToDir(hswitch, dir);
    // Port numbers compare unsigned; -1 for both asks for no range.
    const bool requested = firstPort != -1 || lastPort != -1;
    const auto first = static_cast<uint32_t>(firstPort);
    const auto last = static_cast<uint32_t>(lastPort);
    RelTemp install;
    // These starting values are the reverse of a real range, so the first port replaces both. They
    // also make a request against a switch without ports fail the range test below.
    uint32_t smallest = UINT32_MAX;
    uint32_t largest = 0;
    // Every port is bound to the director; the range only selects which ones are installed as
    // well.
    rel_forEach<tagHPORT>(hswitch->vlaHPorts, [&](tagHPORT* hport) {
        HPort_bindToDir(hport, dir);
        if (!requested)
            return;
        smallest = std::min(smallest, hport->ulPortNum);
        largest = std::max(largest, hport->ulPortNum);
        if (first <= hport->ulPortNum && hport->ulPortNum <= last)
            append(install, hport);
    });
    const bool installing = ocl_size(install.get()) > 0;
    if (installing) {
        msgstack_pushMessage("Installing ports...");
        const bool installed = update_portGroupInstalled(install.get(), TRUE, window);
        msgstack_popMessage();
        if (!installed)
            return nullptr;
    }
    // The message names the overlap of the request and the real ports. For a switch with ports 04
    // to 1F and a request for 00 to 0F, first lies below smallest, and the text reports 04 to 0F.
    if (requested && (first < smallest || last > largest))
        tellRangeNotValid(installing, std::max(first, smallest), std::min(last, largest));
    // A control unit that has no port yet is connected to the last port in the switch's list. One
    // that already has a port keeps its connections.
    if (hcu != nullptr && physrec_count(hcu->vlaHPorts) == 0 && physrec_count(hswitch->vlaHPorts) > 0) {
        auto* lastOfSwitch = reinterpret_cast<tagHPORT*>(vla_get(hswitch->vlaHPorts, vla_size(hswitch->vlaHPorts) - 1));
        if (!diHISucceeded(window, HCu_connectHPort(hcu, lastOfSwitch)))
            return nullptr;
    }
    if (hdev != nullptr && physrec_count(hdev->vlaHCus) == 0) {
        RelTemp devices;
        append(devices, hdev);
        if (!HCu_addHDevs(hcu, devices.get(), window))
            return nullptr;
    }
    dir_reevaluateCUP(dir);
    dir_clearPortPortCache();
    return hswitch;
}

// Returns false once a failure has gone through diHISucceeded; the director and the port cache are
// touched only after success. The undo state is saved before the host is asked for a copy.
bool HSwitch_update(tagHSWITCH* hswitch, uint32_t switchNum, LPCSTR description, LPCSTR serial, LPCSTR unit,
                    LPCSTR model, BOOL addressPresent, uint32_t address, HWND window)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    undo_save(&hswitch->hdr);
    // Compared before the update is sent, while the record still shows the old unit and model.
    // Only a change in one of these makes the ports and then the switch configurations be read
    // again.
    const bool typeChanged = lstrcmp(unit, hswitch->ulSwitchUnit) != 0 || lstrcmp(model, hswitch->ulSwitchModel) != 0;
    HHObj* copy = nullptr;
    int32_t rc = hu_accessForUpdate(reinterpret_cast<tagHOBJ*>(hswitch), &copy);
    if (!rh_failed(rc)) {
        fillSwitch(switchRecord(copy), switchNum, unit, model, description, serial, addressPresent, address);
        tagHOBJ* updated = nullptr;
        rc = di_sendCopy(copy, &updated);
    }
    if (!rh_failed(rc) && typeChanged) {
        rc = HSwitch_refreshPorts(hswitch);
        if (!rh_failed(rc))
            rc = HSwitch_refreshSwitchConfigs(hswitch);
    }
    if (!diHISucceeded(window, rc))
        return false;
    if (hswitch->lpDir != nullptr) {
        RelTemp ports;
        HObj_allSet(TYPE_HPORT, ports.handle());
        rel_forEachIn<tagHPORT>(ports.get(), [&](tagHPORT* hport) {
            // Refreshed ports may have no director side yet. Ports already bound are skipped, so
            // they are not bound a second time.
            if (hport->lpHSwitch == hswitch && hport->lpDirSoc == nullptr)
                HPort_bindToDir(hport, hswitch->lpDir);
        });
        dir_reevaluateCUP(hswitch->lpDir);
    }
    dir_clearPortPortCache();
    return true;
}

// The description is compared with ulSwitchLocation. The address counts even when its indicator is
// N on both sides, so changing only the number from 5 to 7 is still a change.
bool HSwitch_hasChanged(const tagHSWITCH* hswitch, uint32_t switchNum, LPCSTR description, LPCSTR serial, LPCSTR unit,
                        LPCSTR model, BOOL addressPresent, uint32_t address)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    return hswitch->ulSwitchNum != switchNum || lstrcmp(hswitch->ulSwitchUnit, unit) != 0 ||
           lstrcmp(hswitch->ulSwitchModel, model) != 0 || lstrcmp(hswitch->ulSwitchLocation, description) != 0 ||
           lstrcmp(hswitch->ulSwitchSerial, serial) != 0 || hswitch->eSwitchAddrPresent != flag(addressPresent) ||
           hswitch->ulSwitchAddr != address;
}

// Sends number and name, and the occupied flag only when the host does not keep it itself. The
// installed flag is not sent here; it goes through update_portGroupInstalled.
bool HPort_update(tagHPORT* hport, uint32_t portNum, LPCSTR name, BOOL occupied, HWND window)
{
    RECORD_CHECK(hport, TYPE_HPORT);
    undo_save(&hport->hdr);
    HHObj* copy = nullptr;
    int32_t rc = hu_accessForUpdate(reinterpret_cast<tagHOBJ*>(hport), &copy);
    if (!rh_failed(rc)) {
        LHPOI* record = portRecord(copy);
        record->ulPortNum = asInt(portNum);
        putText(record->szName, name);
        // hi_rhomSupports answers 0 when the host has the feature.
        if (hi_rhomSupports(FEATURE_OCCUPIED_KEPT_BY_HOST) != 0)
            record->alField8[PO_OCCUPIED] = asInt(flag(occupied));
        tagHOBJ* updated = nullptr;
        rc = di_sendCopy(copy, &updated);
    }
    if (!diHISucceeded(window, rc))
        return false;
    reevaluate(hport->lpHSwitch);
    return true;
}

bool HPort_hasChanged(const tagHPORT* hport, uint32_t portNum, LPCSTR name, BOOL installed)
{
    RECORD_CHECK(hport, TYPE_HPORT);
    // Any indicator other than Y counts as not installed, so a further value in the record does
    // not by itself look like a change.
    return hport->ulPortNum != portNum || lstrcmp(hport->szName, name) != 0 ||
           (hport->eInstalled == FLAG_YES) != (installed != FALSE);
}

// The host update covers the whole group at once; afterwards each switch concerned reads its port
// configurations again before its director is re-evaluated. An empty group succeeds without
// calling the host.
bool update_portGroupInstalled(OCL hports, BOOL install, HWND window)
{
    if (ocl_size(hports) == 0)
        return true;
    int32_t rc =
        updatePortGroup(hports, [&](LHPOI* record, int32_t) { record->alField8[PO_INSTALLED] = asInt(flag(install)); });
    const tagHSWITCH* previous = nullptr;
    for (int32_t i = 0; i < ocl_size(hports) && !rh_failed(rc); ++i) {
        tagHSWITCH* hswitch = reinterpret_cast<tagHPORT*>(ocl_at(hports, i))->lpHSwitch;
        RECORD_CHECK(hswitch, TYPE_HSWITCH);
        // Only neighbouring ports of the same switch are collapsed. Ports of switches A, A, B, A
        // refresh A twice, so a list grouped by switch costs least.
        if (hswitch == previous)
            continue;
        previous = hswitch;
        rc = refreshPortConfigs(hswitch);
        if (!rh_failed(rc))
            reevaluate(hswitch);
    }
    return diHISucceeded(window, rc);
}

// Names are matched to ports by position, which relies on the working copies coming back in the
// order of hports. The caller handles the returned code, as no window is passed.
int32_t HPortSet_setNames(OCL hports, OCL names)
{
    LOCALASSERT(ocl_size(hports) == ocl_size(names));
    if (ocl_size(hports) == 0)
        return 0;
    return updatePortGroup(
        hports, [&](LHPOI* record, int32_t i) { putText(record->szName, reinterpret_cast<LPCSTR>(ocl_at(names, i))); });
}
