// The counts of a segment's adapters (NUMBER_OF_ADAPTERS), of its implicit
// adapters' interfaces (NUMBER_OF_SEG_INTER, the same procedure) and of one
// adapter's interfaces (NUMBER_OF_INTERFACES): each refused while it would
// delete a connected interface, and made in a unit of work of its own.
#include <cstdint>
#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "../typedcount.h"
#include "ctrlstruct.h"
#include "di/ctrlchange.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/pcutype.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/pcuphys.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace adaptcount {
namespace {

// The most adapters a segment, and interfaces an adapter, may be given.
constexpr uint32_t ADAPTERS_AT_MOST = 32;
// Applies to one CA or DA. A segment's implicit adapters are worded as interfaces too, but their
// number falls under the 32 above.
constexpr uint32_t INTERFACES_AT_MOST = 16;

// Picks the wording and, in a segment's dialog, which side can be edited; one adapter's dialog
// goes by the object's type instead.
enum class CountMode { adapters, interfaces };

// The one open count dialog's segment or adapter and mode.
struct CountState {
    // Borrowed from the caller for as long as the dialog runs. It is cast back to the full record,
    // which relies on the header being the record's first member.
    tagHEADER* object = nullptr;
    CountMode mode = CountMode::adapters;
};
// Shared by the dialog procedures and the functions they pass on, none of which is handed the
// object. A second dialog opened through run would overwrite it, so only one may be open at a
// time.
CountState g_count;

// The cast is unchecked: the caller must name the type that the list really holds.
template <class T> T* at(const tagVLA* list, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(list, i));
}

// Messages with one number and with two both go through here; snprintf ignores an argument that
// the format does not use.
std::string formatted(int32_t messageId, int first, int second = 0)
{
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, RingString(messageId), first, second);
    return text;
}

// A refusal owned by the dialog, with a beep.
void warn(HWND dialog, const std::string& text)
{
    MessageBeep(0);
    int pressed = 0;
    gen_messageBox(&pressed, dialog, text.c_str(), di_caption(), MB_OK | MB_ICONEXCLAMATION);
}

std::string name(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// The set carries numbers in its pointer slots, not addresses. The present count goes into the
// edit field last, and need not be one of the listed values.
void fillCombo(HWND dialog, int id, OclTemplate<void>& allowed, int32_t current)
{
    for (int32_t i = 0; i < allowed.size(); ++i) {
        const std::string text = std::to_string(reinterpret_cast<intptr_t>(allowed.at(i)));
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SetDlgItemText(dialog, id, std::to_string(current).c_str());
}

void enableSide(HWND dialog, int label, int combo, bool on)
{
    EnableWindow(GetDlgItem(dialog, label), on ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, combo), on ? TRUE : FALSE);
}

// These two overloads let lastConnectedAbove work on either kind of interface; its template
// argument decides which is called.
bool connected(const tagCUINT* cuInt)
{
    return cuInt_isConnected(cuInt);
}

bool connected(const tagDEVINT* devInt)
{
    return devInt_isConnected(devInt);
}

// The interfaces above `count`, looked at from the last one down: the
// number (from 1) of the first connected one; 0 when none is.
template <class Interface> int32_t lastConnectedAbove(const tagVLA* interfaces, uint32_t count)
{
    // With 6 interfaces and a count of 3 it looks at numbers 6, 5 and 4, which are indexes 5, 4
    // and 3; if only number 5 is connected it returns 5. The count must fit an int32_t, so callers
    // apply their upper limit before coming here.
    for (int32_t i = vla_size(interfaces); i > static_cast<int32_t>(count); --i)
        if (connected(at<Interface>(interfaces, i - 1)))
            return i;
    return 0;
}

// The same for adapters, each counting when any of its interfaces is
// connected.
template <class Adapter, class Interface>
int32_t lastConnectedAdapterAbove(const tagVLA* adapters, tagVLA* Adapter::*interfaces, uint32_t count)
{
    // The inner call passes 0, so that every interface of the adapter is looked at. With 4
    // adapters and a count of 2, a connection anywhere on adapter 3 gives 3, while those on
    // adapters 1 and 2 do not matter.
    for (int32_t a = vla_size(adapters); a > static_cast<int32_t>(count); --a)
        if (lastConnectedAbove<Interface>(at<Adapter>(adapters, a - 1)->*interfaces, 0) > 0)
            return a;
    return 0;
}

// The segment's new counts, or the refusal of the first check that fails.
std::string adapterRefusal(const tagSEGMENT* segment, uint32_t channels, uint32_t devices)
{
    // Both numbers must pass zero and upper limit before the connections are looked at, and
    // channels come before devices at each stage. An empty string means that nothing stands in the
    // way.
    const bool interfaces = g_count.mode == CountMode::interfaces;
    if (channels == 0)
        return RingString(interfaces ? MSGID_NUMBER_OF_CHANNEL_INTERFACES_MUST : MSGID_NUMBER_OF_CHANNEL_ADAPTERS_MUST);
    if (devices == 0)
        return RingString(interfaces ? MSGID_NUMBER_OF_DEVICE_INTERFACES_MUST : MSGID_NUMBER_OF_DEVICE_ADAPTERS_MUST);
    if (channels > ADAPTERS_AT_MOST)
        return formatted(interfaces ? MSGID_NUMBER_OF_CHANNEL_INTERFACES_MAY : MSGID_NUMBER_OF_CHANNEL_ADAPTERS_MAY,
                         static_cast<int>(ADAPTERS_AT_MOST));
    if (devices > ADAPTERS_AT_MOST)
        return formatted(interfaces ? MSGID_NUMBER_OF_DEVICE_INTERFACES_MAY : MSGID_NUMBER_OF_DEVICE_ADAPTERS_MAY,
                         static_cast<int>(ADAPTERS_AT_MOST));
    // Only a lower count can be refused here: at or above the present number the search has
    // nothing to look at and gives 0.
    if (const int32_t n = lastConnectedAdapterAbove<tagCA, tagCUINT>(segment->vlaCAs, &tagCA::vlaCuInts, channels);
        n > 0)
        return formatted(interfaces ? MSGID_CHANNEL_INTERFACE_NUMBER_IS_CONNECTED
                                    : MSGID_CHANNEL_ADAPTER_NUMBER_HAS_CONNECTED,
                         n, n);
    if (const int32_t n = lastConnectedAdapterAbove<tagDA, tagDEVINT>(segment->vlaDAs, &tagDA::vlaDevInts, devices);
        n > 0)
        return formatted(
            interfaces ? MSGID_DEVICE_INTERFACE_NUMBER_IS_CONNECTED : MSGID_DEVICE_ADAPTER_NUMBER_HAS_CONNECTED, n, n);
    return {};
}

// Reads both numbers, though one side may be disabled: that side still shows the count fillCombo
// put there, so the model receives a value for each. A refusal returns false before the segment is
// touched.
bool applyAdapterCounts(HWND dialog)
{
    auto* segment = reinterpret_cast<tagSEGMENT*>(g_count.object);
    const uint32_t channels = typedcount_read(dialog, PCUPHYS_IDC_AC_CHANNEL);
    const uint32_t devices = typedcount_read(dialog, PCUPHYS_IDC_AC_DEVICE);
    const std::string refusal = adapterRefusal(segment, channels, devices);
    if (!refusal.empty()) {
        warn(dialog, refusal);
        return false;
    }
    return segment_changeAdapterNumbers(segment, static_cast<int32_t>(channels), static_cast<int32_t>(devices), dialog);
}

// Serves a channel adapter and a device adapter alike, with its own messages and list for each.
// All refusals come before the model's change, whose result is returned as it is.
bool applyInterfaceCount(HWND dialog)
{
    const uint32_t count = typedcount_read(dialog, PCUPHYS_IDC_IC_COUNT);
    if (count == 0) {
        gen_messageInfo(RingString(MSGID_NUMBER_OF_INTERFACES_MUST_BE));
        return false;
    }
    // The record's type, not the mode, tells the two apart. What is not a TYPE_CA is taken as a
    // tagDA, as pcuphys_changeInterfaceCount asserts on the way in.
    const bool channel = g_count.object->type == TYPE_CA;
    // Tested before the connections, so the count is at most 16 when it is turned into a signed
    // number.
    if (count > INTERFACES_AT_MOST) {
        warn(dialog, formatted(channel ? MSGID_NUMBER_OF_CHANNEL_INTERFACES_MAY_3443
                                       : MSGID_NUMBER_OF_DEVICE_INTERFACES_MAY_3445,
                               static_cast<int>(INTERFACES_AT_MOST)));
        return false;
    }
    if (channel) {
        auto* ca = reinterpret_cast<tagCA*>(g_count.object);
        if (const int32_t n = lastConnectedAbove<tagCUINT>(ca->vlaCuInts, count); n > 0) {
            warn(dialog, formatted(MSGID_CHANNEL_INTERFACE_NUMBER_IS_CONNECTED_3444, n, n));
            return false;
        }
        return CA_changeInterfaceNumber(ca, static_cast<int32_t>(count), dialog);
    }
    auto* da = reinterpret_cast<tagDA*>(g_count.object);
    if (const int32_t n = lastConnectedAbove<tagDEVINT>(da->vlaDevInts, count); n > 0) {
        warn(dialog, formatted(MSGID_DEVICE_INTERFACE_NUMBER_IS_CONNECTED_3446, n, n));
        return false;
    }
    return DA_changeInterfaceNumber(da, static_cast<int32_t>(count), dialog);
}

// Fills both sides whatever the mode, then disables the one that does not belong in this dialog.
// The fill cannot be skipped for a disabled side, because applyAdapterCounts reads it as well.
void initialiseAdapterCounts(HWND dialog)
{
    auto* segment = reinterpret_cast<tagSEGMENT*>(g_count.object);
    SetDlgItemText(dialog, PCUPHYS_IDC_AC_HEADING, name(segment).c_str());
    OclTemplate<void> channels(8);
    segment_getAllowedCAs(segment, channels.getOclRef());
    fillCombo(dialog, PCUPHYS_IDC_AC_CHANNEL, channels, vla_size(segment->vlaCAs));
    OclTemplate<void> devices(8);
    segment_getAllowedDAs(segment, devices.getOclRef());
    fillCombo(dialog, PCUPHYS_IDC_AC_DEVICE, devices, vla_size(segment->vlaDAs));
    // Implicit adapters are counted as interfaces, the others as adapters.
    const bool interfaces = g_count.mode == CountMode::interfaces;
    // A side is enabled when being implicit matches the mode. With implicit channel adapters and
    // ordinary device adapters, the adapter dialog opens only the device side and the interface
    // dialog only the channel side.
    enableSide(dialog, PCUPHYS_IDC_AC_CHANNEL_LABEL, PCUPHYS_IDC_AC_CHANNEL,
               pcuphys_segmentCAsImplicit(segment) == interfaces);
    enableSide(dialog, PCUPHYS_IDC_AC_DEVICE_LABEL, PCUPHYS_IDC_AC_DEVICE,
               pcuphys_segmentDAsImplicit(segment) == interfaces);
}

// The allowed counts and the present one both come from the record's own kind, so the type is
// tested before either cast.
void initialiseInterfaceCount(HWND dialog)
{
    SetDlgItemText(dialog, PCUPHYS_IDC_IC_HEADING, name(g_count.object).c_str());
    OclTemplate<void> allowed(8);
    int32_t current = 0;
    if (g_count.object->type == TYPE_CA) {
        auto* ca = reinterpret_cast<tagCA*>(g_count.object);
        CA_getAllowedCuInts(ca, allowed.getOclRef());
        current = vla_size(ca->vlaCuInts);
    } else {
        auto* da = reinterpret_cast<tagDA*>(g_count.object);
        DA_getAllowedDevInts(da, allowed.getOclRef());
        current = vla_size(da->vlaDevInts);
    }
    fillCombo(dialog, PCUPHYS_IDC_IC_COUNT, allowed, current);
}

// Serves two templates. The mode is looked up afresh at each message, and picks the unit's text
// and the help topic that go with the template run was given.
INT_PTR adapterCountProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    const bool interfaces = g_count.mode == CountMode::interfaces;
    return ctrlstruct_unitDialogProc(
        dialog, message, wParam,
        {initialiseAdapterCounts, applyAdapterCounts,
         RingString(interfaces ? MSGID_CHANGE_NUMBER_OF_INTERFACES : MSGID_CHANGE_NUMBER_OF_ADAPTERS),
         interfaces ? PCUPHYS_SEGMENT_INTERFACE_COUNT_HELP : PCUPHYS_ADAPTER_COUNT_HELP});
}

// Needs no look at the mode, as its texts are the same for both adapter kinds; the two functions
// it passes on tell them apart by type.
INT_PTR interfaceCountProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return ctrlstruct_unitDialogProc(dialog, message, wParam,
                                     {initialiseInterfaceCount, applyInterfaceCount,
                                      RingString(MSGID_CHANGE_NUMBER_OF_INTERFACES_3447),
                                      PCUPHYS_INTERFACE_COUNT_HELP});
}

bool run(HWND parent, const char* templateName, DLGPROC proc, tagHEADER* object, CountMode mode)
{
    // Must be set before the dialog is created: WM_INITDIALOG arrives while DialogBoxParam is
    // still running, and the fill functions read the object from here.
    g_count = CountState{object, mode};
    // DialogBoxParam gives 0 or -1 when it cannot open the dialog, so only a positive result from
    // the procedure counts as a change.
    return DialogBoxParam(main_getModule(), templateName, parent, proc, 0) > 0;
}

// Both segment dialogs are built here with the same control ids, which is what lets one procedure
// handle them; only name, caption and labels differ. The labels have ids of their own so that
// enableSide can grey them with their combo boxes.
PlatDialog adapterCountTemplate(const char* name, const char* caption, const char* channel, const char* device)
{
    constexpr DWORD combo = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(name, caption, 200, 74,
                                {
                                    DlgLText("", PCUPHYS_IDC_AC_HEADING, 6, 6, 130, 8, SS_NOPREFIX),
                                    DlgLText(channel, PCUPHYS_IDC_AC_CHANNEL_LABEL, 6, 24, 76, 8),
                                    DlgComboBox(PCUPHYS_IDC_AC_CHANNEL, 86, 22, 50, 80, combo),
                                    DlgLText(device, PCUPHYS_IDC_AC_DEVICE_LABEL, 6, 44, 76, 8),
                                    DlgComboBox(PCUPHYS_IDC_AC_DEVICE, 86, 42, 50, 80, combo),
                                },
                                DlgButtonRow{144, 6, 18, false});
}

// The label needs no id, since this dialog's one field is not disabled. The edit field of
// CBS_DROPDOWN accepts any text, so the list of allowed counts does not replace the checks on OK.
PlatDialog interfaceCountTemplate()
{
    return dlgtemplate_standard(
        PCUPHYS_NUMBER_OF_INTERFACES_DIALOG, "Number of Interfaces", 200, 60,
        {
            DlgLText("", PCUPHYS_IDC_IC_HEADING, 6, 6, 130, 8, SS_NOPREFIX),
            DlgLText("&Interfaces:", -1, 6, 24, 76, 8),
            DlgComboBox(PCUPHYS_IDC_IC_COUNT, 86, 22, 50, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{144, 6, 18, false});
}

} // namespace
} // namespace adaptcount

// Counts the adapters that are not implicit; a side whose adapters are implicit is shown but
// disabled. Returns true only when the dialog ended with a positive result.
bool pcuphys_changeAdapterCount(HWND parent, tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return adaptcount::run(parent, PCUPHYS_NUMBER_OF_ADAPTERS_DIALOG, adaptcount::adapterCountProc, &segment->hdr,
                           adaptcount::CountMode::adapters);
}

// Takes the bare header because the record may be any of three types. A segment goes to the dialog
// for its implicit adapters' interfaces, a CA or DA to the one for its own.
bool pcuphys_changeInterfaceCount(HWND parent, tagHEADER* segmentOrAdapter)
{
    if (segmentOrAdapter->type == TYPE_SEGMENT)
        return adaptcount::run(parent, PCUPHYS_NUMBER_OF_SEG_INTER_DIALOG, adaptcount::adapterCountProc,
                               segmentOrAdapter, adaptcount::CountMode::interfaces);
    LOCALASSERT(segmentOrAdapter->type == TYPE_CA || segmentOrAdapter->type == TYPE_DA);
    return adaptcount::run(parent, PCUPHYS_NUMBER_OF_INTERFACES_DIALOG, adaptcount::interfaceCountProc,
                           segmentOrAdapter, adaptcount::CountMode::interfaces);
}

void ctrlstruct_registerCountTemplates(HINSTANCE module)
{
    // The names registered here are those that run is given, so this has to be done with the same
    // module before a count dialog is opened.
    plat_registerDialog(module,
                        adaptcount::adapterCountTemplate(PCUPHYS_NUMBER_OF_ADAPTERS_DIALOG, "Number of Adapters",
                                                         "Cha&nnel Adapters:", "De&vice Adapters:"));
    plat_registerDialog(module,
                        adaptcount::adapterCountTemplate(PCUPHYS_NUMBER_OF_SEG_INTER_DIALOG, "Number of Interfaces",
                                                         "Cha&nnel Interfaces:", "De&vice Interfaces:"));
    plat_registerDialog(module, adaptcount::interfaceCountTemplate());
}
