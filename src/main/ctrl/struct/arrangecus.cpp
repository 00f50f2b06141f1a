// ARRANGE_CONTROL_UNITS: the interface connections, control units and
// strings of a two-segment controller distributed between its segments.
// Nothing changes until OK, which applies the whole arrangement in one unit
// of work; an arrangement that breaks a segment's limits is backed out and
// the dialog stays.
#include <cstdint>
#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrlstruct.h"
#include "di/cmint.h"
#include "di/ctrlchange.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "main/dlgaccess.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/pcuphys.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/safestr.h"
#include "objs/vla.h"

namespace arrangecus {
namespace {

// A string line is cut at this many characters.
constexpr int32_t STRING_LINE_CHARS = 200;

// One pair of lists with their arrows: left for segment 0, right for 1.
struct ListPair {
    // Holds the lines that belong to segment 0; the right list holds those of segment 1. The
    // position in these boxes is the whole pending arrangement.
    int left;
    int right;
    int toRight;
    int toLeft;
};
// The order matters: initialise, applyArrangement and the template's captions index this table as
// 0 interface connections, 1 control units, 2 strings.
constexpr ListPair PAIRS[] = {
    {PCUPHYS_IDC_AU_CUINTS_0, PCUPHYS_IDC_AU_CUINTS_1, PCUPHYS_IDC_AU_CUINTS_RIGHT, PCUPHYS_IDC_AU_CUINTS_LEFT},
    {PCUPHYS_IDC_AU_UNITS_0, PCUPHYS_IDC_AU_UNITS_1, PCUPHYS_IDC_AU_UNITS_RIGHT, PCUPHYS_IDC_AU_UNITS_LEFT},
    {PCUPHYS_IDC_AU_STRINGS_0, PCUPHYS_IDC_AU_STRINGS_1, PCUPHYS_IDC_AU_STRINGS_RIGHT, PCUPHYS_IDC_AU_STRINGS_LEFT},
};

// Set by initialise and read when strings are listed, when the arrangement is applied and when a
// refusal is worded; one dialog at a time can use it.
tagCONTROLLER* g_controller = nullptr;

// No bounds or type check: i must be below vla_size and T must be what the list holds.
template <class T> T* at(const tagVLA* list, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(list, i));
}

LRESULT send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

void enable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// The record pointer rides along as item data; move carries it over and read collects it, so the
// text is for display alone.
void addLine(HWND dialog, int id, const char* text, void* object)
{
    gen_addListboxItemWithData(dialog, id, text, reinterpret_cast<LPARAM>(object));
}

// The CU interfaces that lead up to a channel path, link or port.
void pcuphys2_fillInterfaceConnections(HWND dialog, int id, const tagSEGMENT* segment)
{
    OclTemplate<tagCUINT> cuInts(16);
    segment_cuIntSet(segment, cuInts.getOclRef());
    for (tagCUINT* cuInt : cuInts.toVector()) {
        // An interface with nothing above it is left out, so it cannot be moved and is not among
        // the records passed to controller_arrangeCUs.
        if (cmInt_logSuper(cuInt) == nullptr)
            continue;
        char text[RINGSTRING_SIZE] = {};
        connectionText(cuInt, text, sizeof text);
        addLine(dialog, id, text, cuInt);
    }
}

void pcuphys2_fillSegmentControlUnits(HWND dialog, int id, const tagSEGMENT* segment)
{
    for (int32_t u = 0; u < vla_size(segment->vlaCtrlunits); ++u) {
        tagCTRLUNIT* unit = at<tagCTRLUNIT>(segment->vlaCtrlunits, u);
        char text[16] = {};
        // At least four upper-case hex digits, padded with zeros: 0x1A0 is shown as 01A0, and a
        // larger number simply takes more digits.
        std::snprintf(text, sizeof text, "%4.4lX", static_cast<unsigned long>(unit->lpHCu->ulCuNumber));
        addLine(dialog, id, text, unit);
    }
}

// The string's name, then the numbers of this controller's host CUs that
// its devices belong to in parentheses, when there are any.
std::string stringText(const tagHOS* hos, const OclTemplate<tagHCU>& controllerCus)
{
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(hos, name, sizeof name);
    const std::string text = name;
    // The string's devices may also belong to host CUs of other controllers, so this set is
    // filtered against controllerCus below.
    OclTemplate<tagHCU> cus(8);
    hos_HCuLogicalSet(hos, cus.getOclRef());
    std::string numbers;
    for (const tagHCU* hcu : cus.toVector()) {
        // A negative index means the host CU is not one of this controller's, and its number is
        // dropped.
        if (ocl_getIndex(controllerCus.getOcl(), reinterpret_cast<intptr_t>(hcu)) < 0)
            continue;
        char number[16] = {};
        std::snprintf(number, sizeof number, "%4.4lX", static_cast<unsigned long>(hcu->ulCuNumber));
        // The comma goes before each number but the first. Host CUs 0x100 and 0x101 on a string
        // named S1 give "S1 (0100,0101)"; with none left after the filter the result is plain
        // "S1".
        numbers += (numbers.empty() ? "" : ",") + std::string(number);
    }
    return numbers.empty() ? text : text + " (" + numbers + ")";
}

// One line per device interface that has strings attached.
void pcuphys2_fillSegmentStrings(HWND dialog, int id, const tagSEGMENT* segment)
{
    OclTemplate<tagHCU> controllerCus(16);
    // Gathered once for the segment and passed down, rather than once per string.
    controller_HCuSet(g_controller, controllerCus.getOclRef());
    for (int32_t a = 0; a < vla_size(segment->vlaDAs); ++a) {
        const tagDA* da = at<tagDA>(segment->vlaDAs, a);
        for (int32_t k = 0; k < vla_size(da->vlaDevInts); ++k) {
            tagDEVINT* devInt = at<tagDEVINT>(da->vlaDevInts, k);
            OclTemplate<tagHOS> strings(4);
            // A device interface without strings gets no line, so it takes no part in the
            // arrangement.
            if (devInt_hosSet(devInt, strings.getOclRef()) == 0)
                continue;
            // One byte more than the limit, for the terminator. Cutting affects the display alone,
            // since the line's object is the device interface.
            char line[STRING_LINE_CHARS + 1] = {};
            for (int32_t s = 0; s < strings.size(); ++s) {
                if (s > 0)
                    safe_lstrcatWithTrunc(line, ", ", sizeof line);
                safe_lstrcatWithTrunc(line, stringText(strings.at(s), controllerCus).c_str(), sizeof line);
            }
            // The interface, not a string, is the object, so strings that share an interface share
            // a line and move together.
            addLine(dialog, id, line, devInt);
        }
    }
}

// Fills the six lists from the controller's present state and brings selections and arrows into
// agreement. It changes no record.
void initialise(HWND dialog, tagCONTROLLER* controller)
{
    // The headings and list pairs exist for exactly two segments; the opener checks the count
    // before it creates this dialog.
    LOCALASSERT(vla_size(controller->vlaSegments) == 2);
    g_controller = controller;
    SetDlgItemText(dialog, PCUPHYS_IDC_AU_CONTROLLER, controller->szName);
    const int headings[] = {PCUPHYS_IDC_AU_SEGMENT_0, PCUPHYS_IDC_AU_SEGMENT_1};
    for (int s = 0; s < 2; ++s) {
        const tagSEGMENT* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        // The segment's own name replaces the template's "Bus 0" or "Bus 1" text.
        SetDlgItemText(dialog, headings[s], segment->szName);
        pcuphys2_fillInterfaceConnections(dialog, s == 0 ? PAIRS[0].left : PAIRS[0].right, segment);
        pcuphys2_fillSegmentControlUnits(dialog, s == 0 ? PAIRS[1].left : PAIRS[1].right, segment);
        pcuphys2_fillSegmentStrings(dialog, s == 0 ? PAIRS[2].left : PAIRS[2].right, segment);
    }
    for (const ListPair& pair : PAIRS) {
        // The right lists start without a selection, so nothing can be moved left yet.
        enable(dialog, pair.toLeft, false);
        const bool any = send(dialog, pair.left, LB_GETCOUNT) > 0;
        if (any)
            send(dialog, pair.left, LB_SETCURSEL, 0);
        // An empty left list leaves both arrows off, even if the right list has lines; selecting
        // one there switches its arrow on through onCommand.
        enable(dialog, pair.toRight, any);
    }
    // Focus is set by hand, which is why WM_INITDIALOG returns FALSE afterwards.
    SetFocus(GetDlgItem(dialog, PAIRS[0].left));
}

// The selected line, text and object, to the end of the opposite list.
void move(HWND dialog, int from, int to, int fromArrow, int toArrow)
{
    // LB_GETCURSEL gives -1 with no selection, and then neither list nor arrow is touched.
    const LRESULT selected = send(dialog, from, LB_GETCURSEL);
    if (selected < 0)
        return;
    const LRESULT length = send(dialog, from, LB_GETTEXTLEN, static_cast<WPARAM>(selected));
    // LB_GETTEXTLEN does not count the terminator that LB_GETTEXT writes: a line of 7 characters
    // needs a buffer of 8, and the resize below trims it back to 7.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    send(dialog, from, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    const LRESULT object = send(dialog, from, LB_GETITEMDATA, static_cast<WPARAM>(selected));
    // Text and item data must both be fetched before this, because deleting the line discards
    // them.
    send(dialog, from, LB_DELETESTRING, static_cast<WPARAM>(selected));
    const LRESULT index = gen_addListboxItemWithData(dialog, to, text.c_str(), object);
    // The moved line becomes the selection of its new list, so pressing the opposite arrow sends
    // it straight back, though to the end of the list and not to its old place.
    send(dialog, to, LB_SETCURSEL, static_cast<WPARAM>(index));
    enable(dialog, toArrow, true);
    // The deletion left the source without a selection, so its arrow has nothing to act on until
    // another line is chosen.
    enable(dialog, fromArrow, false);
}

// Appends the records in display order, so the order in which lines were moved reaches the
// arrangement.
void read(HWND dialog, int id, OclTemplate<tagHEADER>& into)
{
    const LRESULT count = send(dialog, id, LB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
        into.add(reinterpret_cast<tagHEADER*>(send(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(i))));
}

// A refused arrangement: which limit, and the segment that broke it.
std::string limitText(int32_t code, int32_t segment)
{
    // The segment is an index, 0 or 1, into the controller's list, as reported by
    // controller_arrangeCUs.
    const char* name = at<tagSEGMENT>(g_controller->vlaSegments, segment)->szName;
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, "Segment %s would need more than %s.", name,
                  controller_arrangeLimitText(code).c_str());
    return text;
}

// The six lists, top to bottom, as the arrangement; a refused one is said.
bool applyArrangement(HWND dialog)
{
    // Indices 0 to 2 are segment 0's interfaces, units and strings, and 3 to 5 are segment 1's,
    // matching the argument order of the call below.
    OclTemplate<tagHEADER> lists[6] = {OclTemplate<tagHEADER>(8), OclTemplate<tagHEADER>(8), OclTemplate<tagHEADER>(8),
                                       OclTemplate<tagHEADER>(8), OclTemplate<tagHEADER>(8), OclTemplate<tagHEADER>(8)};
    for (int p = 0; p < 3; ++p) {
        read(dialog, PAIRS[p].left, lists[p]);
        // Adding 3 gives the same kind on the other segment: for control units p is 1, so the left
        // list fills lists[1] and the right one lists[4].
        read(dialog, PAIRS[p].right, lists[3 + p]);
    }
    // Read after a nonzero code only, to name the segment in the message.
    int32_t failed = 0;
    const int32_t code = controller_arrangeCUs(g_controller, lists[0].getOcl(), lists[1].getOcl(), lists[2].getOcl(),
                                               lists[3].getOcl(), lists[4].getOcl(), lists[5].getOcl(), &failed);
    if (code == 0)
        return true;
    int pressed = 0;
    gen_messageBox(&pressed, dialog, limitText(code, failed).c_str(), di_caption(), MB_OK | MB_ICONERROR);
    // False tells the surrounding unit of work that the arrangement was refused; the list boxes
    // are untouched, so the user can adjust them and try again.
    return false;
}

// A list's selection or double click, or an arrow; false for other ids.
bool onCommand(HWND dialog, int id, int code)
{
    for (const ListPair& pair : PAIRS) {
        // An arrow belongs to the list it takes from: toRight counts as left because its source is
        // the left list.
        const bool left = id == pair.left || id == pair.toRight;
        if (!left && id != pair.right && id != pair.toLeft)
            continue;
        // From here on both directions share the same code. For the control units' ">>" arrow,
        // from is the segment 0 list and to the segment 1 list.
        const int from = left ? pair.left : pair.right;
        const int to = left ? pair.right : pair.left;
        const int fromArrow = left ? pair.toRight : pair.toLeft;
        const int toArrow = left ? pair.toLeft : pair.toRight;
        const bool list = id == from;
        if (list && code == LBN_SELCHANGE) {
            // Passing -1 clears the opposite selection, so at most one list of a pair has a
            // selected line and one arrow is live. The message raises no LBN_SELCHANGE, so this
            // does not call itself again.
            send(dialog, to, LB_SETCURSEL, static_cast<WPARAM>(-1));
            enable(dialog, fromArrow, true);
            enable(dialog, toArrow, false);
        } else if (!list || (code == LBN_DBLCLK && send(dialog, from, LB_GETCURSEL) >= 0)) {
            // Reached by an arrow, whatever its notification code, or by a double click on a
            // selected line.
            move(dialog, from, to, fromArrow, toArrow);
        }
        // Other notifications from these controls are also taken as handled, without any effect.
        return true;
    }
    return false;
}

PlatDialog arrangeTemplate()
{
    constexpr DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    std::vector<PlatDialogItem> items = {
        DlgLText("", PCUPHYS_IDC_AU_CONTROLLER, 6, 6, 200, 8, SS_NOPREFIX),
        DlgLText("Bus 0", PCUPHYS_IDC_AU_SEGMENT_0, 6, 20, 140, 8, SS_NOPREFIX),
        DlgLText("Bus 1", PCUPHYS_IDC_AU_SEGMENT_1, 190, 20, 140, 8, SS_NOPREFIX),
    };
    const char* captions[] = {"Interface connections", "Control Units", "Strings"};
    for (int p = 0; p < 3; ++p) {
        // The three rows start at 32, 102 and 172. Each list begins 10 lower and is 56 high, so
        // the last ends at 238, inside the dialog's height of 242; a fourth row would not fit.
        const short y = static_cast<short>(32 + p * 70);
        // The captions are never addressed later, so they share the id -1.
        items.push_back(DlgLText(captions[p], -1, 6, y, 140, 8));
        items.push_back(DlgListBox(PAIRS[p].left, 6, y + 10, 140, 56, list));
        items.push_back(DlgPushButton(">>", PAIRS[p].toRight, 154, y + 20, 28, 14, WS_TABSTOP));
        items.push_back(DlgPushButton("<<", PAIRS[p].toLeft, 154, y + 38, 28, 14, WS_TABSTOP));
        items.push_back(DlgListBox(PAIRS[p].right, 190, y + 10, 140, 56, list));
    }
    return dlgtemplate_standard(PCUPHYS_ARRANGE_CONTROL_UNITS_DIALOG, "Arrange Control Units and Connections", 396, 242,
                                items, DlgButtonRow{338, 6, 18, false});
}

} // namespace
} // namespace arrangecus

INT_PTR pcuphys2_arrangeControlUnitsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        if (dlg_mayOpen(dialog) == 0) {
            // Ending with 0 looks like a cancel to the opener, which then refreshes nothing.
            EndDialog(dialog, 0);
            return TRUE;
        }
        arrangecus::initialise(dialog, reinterpret_cast<tagCONTROLLER*>(lParam));
        // FALSE keeps the dialog manager from moving the focus that initialise has just set.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // This procedure itself ends the dialog only with 0, so the positive result the opener
            // tests for has to come through this call.
            ctrlstruct_commitInUnit(dialog, arrangecus::applyArrangement, RingString(MSGID_CONTROLLER_REARRANGEMENT));
            return TRUE;
        case IDCANCEL:
            // Nothing needs undoing: the moves so far exist in the list boxes alone.
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(HH_HELP_CONTEXT, PCUPHYS_ARRANGE_CUS_HELP);
            return TRUE;
        default:
            return arrangecus::onCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        }
    default:
        return FALSE;
    }
}

// Called from pcuphys_registerTemplates; the id in the template must stay the one the opener
// passes to DialogBoxParam.
void ctrlstruct_registerArrangeUnitsTemplate(HINSTANCE module)
{
    plat_registerDialog(module, arrangecus::arrangeTemplate());
}
