// ARRANGE_CONTROLLER: a controller's segments, adapters and interfaces as
// one indented list, and the doors to their counts, their order, the
// control units' arrangement and their labels. It changes nothing itself:
// every change is its door's own unit of work, and the list is built anew
// after each.
#include <cstdint>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrlstruct.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/pcutype.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/pcuphys.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace arrangectl {
namespace {

// The parts of an interface's object-bar text in the list.
constexpr uint16_t STRUCTURE_INTERFACE_PARTS = 16;
// One stop per indent level, in dialog units: a segment line starts with one tab and lands at 15,
// an adapter line with two at 30, an interface line with three at 45.
constexpr int STRUCTURE_TAB_STOPS[] = {15, 30, 45};

// The one open dialog's state.
struct ArrangeState {
    // Set from lParam at WM_INITDIALOG; the doors change this same object, so a refill reads its
    // current segments.
    tagCONTROLLER* controller = nullptr;
    // What EndDialog hands back: 0 until a door commits, then 1 for the rest of this opening, even
    // if a later door is cancelled.
    INT_PTR result = 0;
    int32_t closedOnce = 0;
};
// Shared by the dialog procedure and its helpers, so a second instance open at the same time would
// overwrite the first one's controller and result.
ArrangeState g_arrange;

// An unchecked cast: the caller must name the type the list really holds and keep i below
// vla_size.
template <class T> T* at(const tagVLA* list, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(list, i));
}

// The object pointer travels as the line's item data, which is how a selection is later turned
// back into a record. A null object marks a line that can be selected but offers no action.
void addLine(HWND dialog, const std::string& text, void* object)
{
    gen_addListboxItemWithData(dialog, PCUPHYS_IDC_STRUCTURE, text.c_str(), reinterpret_cast<LPARAM>(object));
}

std::string shortName(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(object, text, sizeof text);
    return text;
}

std::string interfaceText(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, STRUCTURE_INTERFACE_PARTS);
    return text;
}

// One side of a segment: its heading where the adapters are implicit, else
// a line per adapter, and a line per interface.
template <class Adapter, class Interface>
void addSide(HWND dialog, const tagVLA* adapters, tagVLA* Adapter::*interfaces, bool implicit, int32_t heading)
{
    // One heading stands for the whole side, however many adapters it has, and an empty side gets
    // none. Its null data leaves all five buttons disabled while it is selected.
    if (implicit && vla_size(adapters) > 0)
        addLine(dialog, RingString(heading), nullptr);
    for (int32_t a = 0; a < vla_size(adapters); ++a) {
        Adapter* adapter = at<Adapter>(adapters, a);
        // Implicit adapters get no line and so cannot be selected; their interfaces still follow,
        // and the interface count is then reached through the segment.
        if (!implicit)
            addLine(dialog, "\t\t" + shortName(adapter), adapter);
        // The pointer to member picks vlaCuInts or vlaDevInts, which lets one template serve
        // channel and device adapters alike.
        for (int32_t i = 0; i < vla_size(adapter->*interfaces); ++i) {
            Interface* each = at<Interface>(adapter->*interfaces, i);
            addLine(dialog, "\t\t\t" + interfaceText(each), each);
        }
    }
}

// Rebuilds the list while keeping the user's place by line index, not by object: after an
// insertion above it, the same index may show another record. Setting the selection by message
// sends no LBN_SELCHANGE, so callers must run updateButtons afterwards.
void fillStructure(HWND dialog)
{
    HWND list = GetDlgItem(dialog, PCUPHYS_IDC_STRUCTURE);
    // Both positions have to be read before LB_RESETCONTENT, which discards them.
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    tagCONTROLLER* controller = g_arrange.controller;
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(controller, name, sizeof name);
    // The controller line comes first, so index 0 is a valid fallback for the selection below.
    addLine(dialog, name, controller);
    for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
        tagSEGMENT* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        addLine(dialog, "\t" + shortName(segment), segment);
        addSide<tagCA, tagCUINT>(dialog, segment->vlaCAs, &tagCA::vlaCuInts, pcuphys_segmentCAsImplicit(segment),
                                 MSGID_CHANNEL_INTERFACES);
        addSide<tagDA, tagDEVINT>(dialog, segment->vlaDAs, &tagDA::vlaDevInts, pcuphys_segmentDAsImplicit(segment),
                                  MSGID_DEVICE_INTERFACES);
    }
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top < count ? top : 0), 0);
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected >= 0 && selected < count ? selected : 0), 0);
}

// The selected line's object; a controller of one segment stands for it.
tagHEADER* selectedObject(HWND dialog, bool resolve)
{
    LPARAM data = 0;
    // No selection and a heading's null data both end here, so callers need a single null check.
    if (gen_listboxGetCurSelData(dialog, PCUPHYS_IDC_STRUCTURE, &data) == 0 || data == 0)
        return nullptr;
    // Records of several types share this path, so the type field in the common header must be
    // tested before casting further.
    auto* object = reinterpret_cast<tagHEADER*>(data);
    if (resolve && object->type == TYPE_CONTROLLER) {
        const auto* controller = reinterpret_cast<const tagCONTROLLER*>(object);
        // With exactly one segment the controller line answers for that segment, which makes the
        // segment's buttons usable from it. With none, or with two or more, the controller itself
        // is returned.
        if (vla_size(controller->vlaSegments) == 1)
            return &at<tagSEGMENT>(controller->vlaSegments, 0)->hdr;
    }
    return object;
}

// The buttons in the order a double click tries them.
constexpr int ARRANGE_BUTTONS[] = {PCUPHYS_IDC_ADAPTER_COUNT, PCUPHYS_IDC_INTERFACE_COUNT, PCUPHYS_IDC_ORDER,
                                   PCUPHYS_IDC_ARRANGE_CUS, PCUPHYS_IDC_EDIT_LABEL};

// Takes the line both as selected and as resolved, because arranging control units concerns the
// controller itself while the other buttons look at the record it may stand for.
bool buttonApplies(int id, const tagHEADER* selected, const tagHEADER* resolved)
{
    if (resolved == nullptr)
        return false;
    const bool segment = resolved->type == TYPE_SEGMENT;
    // This cast is made before the type is known; the pointer may be used only behind the segment
    // test, as the cases below do.
    const auto* asSegment = reinterpret_cast<const tagSEGMENT*>(resolved);
    switch (id) {
    case PCUPHYS_IDC_ADAPTER_COUNT:
        // Enabled as soon as one side has explicit adapters. With implicit channel adapters and
        // explicit device adapters, both this button and the interface count apply to the segment.
        return segment && !(pcuphys_segmentCAsImplicit(asSegment) && pcuphys_segmentDAsImplicit(asSegment));
    case PCUPHYS_IDC_INTERFACE_COUNT:
        // An implicit side has no adapter line to select, so its segment stands in; explicit
        // adapters are chosen directly.
        return (segment && (pcuphys_segmentCAsImplicit(asSegment) || pcuphys_segmentDAsImplicit(asSegment))) ||
               resolved->type == TYPE_CA || resolved->type == TYPE_DA;
    case PCUPHYS_IDC_ORDER:
        return segment;
    case PCUPHYS_IDC_ARRANGE_CUS:
        // More than one segment is enough to enable the button; press then insists on exactly two,
        // so a controller with three gets the message instead of the dialog.
        return selected->type == TYPE_CONTROLLER &&
               vla_size(reinterpret_cast<const tagCONTROLLER*>(selected)->vlaSegments) > 1;
    case PCUPHYS_IDC_EDIT_LABEL:
        return resolved->type == TYPE_CA || resolved->type == TYPE_CUINT || resolved->type == TYPE_DA ||
               resolved->type == TYPE_DEVINT;
    default:
        return false;
    }
}

// Must run after each change of selection or content, since press relies on the enabled state to
// match the button to the record's type.
void updateButtons(HWND dialog)
{
    const tagHEADER* selected = selectedObject(dialog, false);
    const tagHEADER* resolved = selectedObject(dialog, true);
    for (int id : ARRANGE_BUTTONS)
        EnableWindow(GetDlgItem(dialog, id), buttonApplies(id, selected, resolved) ? TRUE : FALSE);
}

void initialise(HWND dialog, tagCONTROLLER* controller)
{
    // The state outlives the dialog, so a result of 1 or a used flag from an earlier opening has
    // to be cleared here before anything else runs.
    g_arrange = ArrangeState{controller, 0, 0};
    SendDlgItemMessage(dialog, PCUPHYS_IDC_STRUCTURE, LB_SETTABSTOPS, std::size(STRUCTURE_TAB_STOPS),
                       reinterpret_cast<LPARAM>(STRUCTURE_TAB_STOPS));
    fillStructure(dialog);
    // Comes after the fill, because the buttons depend on the line that the fill selected.
    updateButtons(dialog);
}

// The door of the button for the selected line; true when it committed.
bool press(HWND dialog, int id)
{
    tagHEADER* resolved = selectedObject(dialog, true);
    if (resolved == nullptr)
        return false;
    switch (id) {
    case PCUPHYS_IDC_ADAPTER_COUNT:
        // The cast holds because the button is enabled for a resolved segment alone; press does
        // not test the type again.
        return pcuphys_changeAdapterCount(dialog, reinterpret_cast<tagSEGMENT*>(resolved));
    case PCUPHYS_IDC_INTERFACE_COUNT:
        return pcuphys_changeInterfaceCount(dialog, resolved);
    case PCUPHYS_IDC_ORDER:
        // DialogBoxParam gives 0 for a cancelled dialog and -1 when it cannot be created, so only
        // a positive result counts as a commit.
        return DialogBoxParam(main_getModule(), PCUPHYS_ORDER_INTERFACES_DIALOG, dialog, pcuphys_orderInterfacesProc,
                              reinterpret_cast<LPARAM>(resolved)) > 0;
    case PCUPHYS_IDC_ARRANGE_CUS:
        // The arranging dialog has one left and one right list per kind and asserts two segments,
        // so any other number is turned away here.
        if (vla_size(g_arrange.controller->vlaSegments) != 2) {
            gen_messageError(RingString(MSGID_CONTROLLER_MUST_HAVE_2_SEGMENTS));
            return false;
        }
        return DialogBoxParam(main_getModule(), PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG, dialog,
                              pcuphys2_arrangeControlUnitsProc, reinterpret_cast<LPARAM>(g_arrange.controller)) > 0;
    case PCUPHYS_IDC_EDIT_LABEL:
        // Channel interfaces have a label editor of their own; both adapter types and device
        // interfaces go on to the call below.
        if (resolved->type == TYPE_CUINT)
            return pcuphys_editCuInterfaceLabel(dialog, reinterpret_cast<tagCUINT*>(resolved));
        return pcuphys_editAdapterLabel(dialog, resolved);
    default:
        return false;
    }
}

// Without a commit the list, buttons and result stay as they were. After one, the list must be
// rebuilt first, as its lines may point at records the door has replaced.
void pressed(HWND dialog, int id)
{
    if (!press(dialog, id))
        return;
    fillStructure(dialog);
    updateButtons(dialog);
    g_arrange.result = 1;
    // The flag lives in the shared state, so it lasts from one press to the next within an
    // opening.
    gen_cancelToClose(dialog, &g_arrange.closedOnce);
}

// A button added here also needs its id in ARRANGE_BUTTONS, which drives both enabling and
// dispatch, and a case in buttonApplies and press.
PlatDialog arrangeTemplate()
{
    return dlgtemplate_standard(
        PCUPHYS_ARRANGE_CONTROLLER_DIALOG, "Arrange Controller", 340, 196,
        {
            DlgListBox(PCUPHYS_IDC_STRUCTURE, 6, 6, 200, 184,
                       LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
            DlgPushButton("&Change # of Adapters...", PCUPHYS_IDC_ADAPTER_COUNT, 212, 76, 122, 14, WS_TABSTOP),
            DlgPushButton("Change # of &Interfaces...", PCUPHYS_IDC_INTERFACE_COUNT, 212, 94, 122, 14, WS_TABSTOP),
            DlgPushButton("&Order Interfaces...", PCUPHYS_IDC_ORDER, 212, 112, 122, 14, WS_TABSTOP),
            DlgPushButton("&Arrange Control Units...", PCUPHYS_IDC_ARRANGE_CUS, 212, 130, 122, 14, WS_TABSTOP),
            DlgPushButton("&Edit Label...", PCUPHYS_IDC_EDIT_LABEL, 212, 148, 122, 14, WS_TABSTOP),
        },
        DlgButtonRow{212, 6, 18, false});
}

} // namespace
} // namespace arrangectl

// The list and the buttons both ask through this function and its device counterpart, so an
// adapter without a line and the button that replaces it stay in step.
bool pcuphys_segmentCAsImplicit(const tagSEGMENT* segment)
{
    return segment_adaptersImplicit(segment) != 0;
}

bool pcuphys_segmentDAsImplicit(const tagSEGMENT* segment)
{
    return segment_deviceAdaptersImplicit(segment) != 0;
}

// lParam at WM_INITDIALOG must be the tagCONTROLLER to show; the dialog's result is 1 if at least
// one door committed, else 0.
INT_PTR pcuphys_arrangeControllerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        arrangectl::initialise(dialog, reinterpret_cast<tagCONTROLLER*>(lParam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == PCUPHYS_IDC_STRUCTURE) {
            if (HIWORD(wParam) == LBN_SELCHANGE)
                arrangectl::updateButtons(dialog);
            else if (HIWORD(wParam) == LBN_DBLCLK)
                for (int button : arrangectl::ARRANGE_BUTTONS)
                    if (IsWindowEnabled(GetDlgItem(dialog, button))) {
                        // A double click acts as the first enabled button: on an interface that is
                        // Edit Label, on a segment with both sides explicit the adapter count.
                        arrangectl::pressed(dialog, button);
                        // Stops after one door; pressed has just recomputed the buttons, and going
                        // on would open a second dialog.
                        break;
                    }
            return TRUE;
        }
        if (id == IDOK || id == IDCANCEL) {
            // OK and Cancel end alike, because each door has already committed its own change and
            // nothing is left to undo.
            EndDialog(dialog, arrangectl::g_arrange.result);
            return TRUE;
        }
        if (id == IDC_DIALOG_HELP) {
            main_showHelp(HH_HELP_CONTEXT, PCUPHYS_ARRANGE_HELP);
            return TRUE;
        }
        for (int button : arrangectl::ARRANGE_BUTTONS)
            if (id == button) {
                arrangectl::pressed(dialog, id);
                return TRUE;
            }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// Registers this dialog's template along with those of the neighbouring dialogs; they have to be
// in place before DialogBoxParam asks for them by id.
void pcuphys_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, arrangectl::arrangeTemplate());
    ctrlstruct_registerCountTemplates(module);
    ctrlstruct_registerOrderTemplate(module);
    ctrlstruct_registerLabelTemplates(module);
    ctrlstruct_registerGroupTemplate(module);
    ctrlstruct_registerArrangeUnitsTemplate(module);
}
