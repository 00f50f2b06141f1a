// What the switch dialogs show alike: the host's switch types and their
// port ranges, the counts and ranges of a switch's ports, and its internal
// control unit and device.
#include "dirsmall.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/hiterat.h"
#include "hi/swqinfo.h"
#include "main/dir/dircred.h"
#include "objs/oclcpp.h"
#include "objs/records_dir.h"
#include "objs/vla.h"

namespace {

// Shown in place of a missing control unit or device, and for both ends of a range whose last port
// has no address.
constexpr char NOT_AVAILABLE[] = "NA";

// A socket that is a port of the summaries and lists: not the internal
// port, addressed, with a host port (installed, when asked).
bool countedSocket(const tagDIRSOC* socket, bool installedOnly, bool withInternal)
{
    // The null tests stand first, as the flags and the host port are read through these pointers.
    if (socket == nullptr || socket->lpHPort == nullptr || (socket->wFlags & DIRSOC_NA_LINK) != 0)
        return false;
    // The summaries leave the internal port out and the lists take it in, so a list can hold one
    // row more than the count beside it tells.
    if (!withInternal && (socket->wFlags & DIRSOC_CUP) != 0)
        return false;
    return !installedOnly || socket->lpHPort->eInstalled == 'Y';
}

// The format must hold exactly one conversion for an unsigned long, to which the value is cast.
// "%2.2lX" writes 0xA as "0A", and "%04.4lX " writes 0x1F as "001F" with a blank after it.
std::string unitNumberText(const char* format, uint32_t value)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(value));
    return text;
}

} // namespace

std::string dircred_trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks and tabs alone gives an empty string. Without this return, substr would be
    // given npos as its start and throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string dircred_itemText(HWND dialog, int id)
{
    // One character more than the text is reserved for the terminating null, which GetDlgItemText
    // also writes; its return value leaves the null out, so the resize drops it again. A text of
    // five takes a buffer of six and ends as five.
    std::string text(static_cast<size_t>(GetWindowTextLength(GetDlgItem(dialog, id))) + 1, '\0');
    text.resize(static_cast<size_t>(GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Splits at the first dash only and trims both halves: "1234 - 5" gives "1234" and "5", "A-B-C"
// gives "A" and "B-C". Without a dash the whole text is the type and the model is empty.
void dircred_splitTypeModel(const char* text, std::string& type, std::string& model)
{
    const std::string whole = text;
    const size_t dash = whole.find('-');
    type = dircred_trimmed(whole.substr(0, dash));
    model = dash == std::string::npos ? std::string() : dircred_trimmed(whole.substr(dash + 1));
}

// Entries are added without emptying the combo first, so this is to be called once for each
// dialog, as onInitDialog of the Edit dialog does.
void dircred_fillTypeModelCombo(HWND dialog, int id)
{
    for (const SWQInfo* info : SWQInfo::getAll())
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(info->getTypeModel().c_str()));
}

// For a type-model that is not known the outputs stay untouched, so the caller has to test the
// result or set them beforehand.
bool dircred_getPortRange(const char* typeModel, uint32_t* first, uint32_t* last)
{
    const SWQInfo* info = SWQInfo::find(typeModel);
    if (info == nullptr)
        return false;
    *first = static_cast<uint32_t>(info->getLowPort());
    *last = static_cast<uint32_t>(info->getHighPort());
    return true;
}

void dircred_fillPortCombo(HWND dialog, int id, const char* typeModel, bool descending)
{
    // The reset comes before the lookup, so an unknown type leaves an empty combo and not the
    // ports of the type shown before.
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
    uint32_t low = 0;
    uint32_t high = 0;
    // A host's table names port addresses of one byte; anything past it
    // is no port a switch has.
    if (!dircred_getPortRange(typeModel, &low, &high) || low > high || high > 0xFF)
        return;
    // The loop counts offsets, which gives both directions without an unsigned value going below
    // zero. Low 4 and high 6 run k from 0 to 2: "04", "05", "06", or "06", "05", "04" when
    // descending. The test of low against high above keeps the difference from wrapping.
    for (uint32_t k = 0; k <= high - low; ++k) {
        const std::string text = unitNumberText("%2.2lX", descending ? high - k : low + k);
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// The range runs from the first to the last counted socket in array order, and no smallest or
// largest address is looked for, so it relies on the array being in order of address.
void dircred_showPortSummary(HWND dialog, int countId, int rangeId, const tagDIR* dir, bool installedOnly)
{
    int32_t count = 0;
    const tagDIRSOC* first = nullptr;
    const tagDIRSOC* last = nullptr;
    for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (!countedSocket(socket, installedOnly, false))
            continue;
        ++count;
        first = first == nullptr ? socket : first;
        last = socket;
    }
    SetDlgItemText(dialog, countId, std::to_string(count).c_str());
    if (rangeId == 0)
        return;
    std::string range;
    // One port shows its address alone and no port leaves the field empty, which also wipes the
    // range of an earlier call.
    if (count == 1) {
        range = dirSoc_viewAddressStr(first->lPortNum);
    } else if (count > 1) {
        // An unaddressed last port leaves no range to tell.
        // The address texts share one buffer: each is copied before the next.
        const bool addressed = last->lPortNum != -1;
        range = addressed ? dirSoc_viewAddressStr(first->lPortNum) : NOT_AVAILABLE;
        range += "-";
        range += addressed ? dirSoc_viewAddressStr(last->lPortNum) : NOT_AVAILABLE;
    }
    SetDlgItemText(dialog, rangeId, range.c_str());
}

void dircred_showInternalCuDevice(HWND dialog, const tagDIR* dir)
{
    // Both fields are set first, so each early return below leaves a proper text behind, also when
    // an earlier call had shown numbers.
    SetDlgItemText(dialog, DIRCRED_IDC_INTERNAL_CU, NOT_AVAILABLE);
    SetDlgItemText(dialog, DIRCRED_IDC_INTERNAL_DEVICE, NOT_AVAILABLE);
    OclTemplate<tagHCU> cuSet(4);
    OclTemplate<tagHDEV> deviceSet(4);
    dir_internalHCuSet(dir, cuSet.getOclRef());
    dir_internalHDevSet(dir, deviceSet.getOclRef());
    std::vector<tagHCU*> cus = cuSet.toVector();
    if (cus.empty())
        return;
    // The lowest number is the one shown, and a plus sign tells that there are more: control units
    // 0020 and 001F show as "001F +".
    std::sort(cus.begin(), cus.end(), [](const tagHCU* a, const tagHCU* b) { return a->ulCuNumber < b->ulCuNumber; });
    const tagHCU* cu = cus.front();
    SetDlgItemText(dialog, DIRCRED_IDC_INTERNAL_CU,
                   (unitNumberText("%04.4lX ", cu->ulCuNumber) + (cus.size() > 1 ? "+" : "")).c_str());
    OclTemplate<tagHDEV> ofCu(4);
    HCu_sortedHDevSet(cu, ofCu.getOclRef());
    if (ofCu.size() == 0)
        return;
    // The device number is the upper half of ulDevId: 0x01230000 shifted by 16 is 0x123 and shows
    // as "0123". The device is the first one of the control unit shown, but the plus sign counts
    // the internal devices of the whole switch.
    SetDlgItemText(dialog, DIRCRED_IDC_INTERNAL_DEVICE,
                   (unitNumberText("%04.4lX ", ofCu.at(0)->ulDevId >> 16) + (deviceSet.size() > 1 ? "+" : "")).c_str());
}

bool dircred_isListedPort(const tagDIRSOC* socket, bool installedOnly)
{
    return countedSocket(socket, installedOnly, true);
}
