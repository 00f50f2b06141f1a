// The six reconciliation templates: the explanation, the column headers
// over the owner-drawn list, the arrow buttons under the list's arrow, the
// other buttons beside it; only the VOLSER reconciliation can be cancelled.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include <string>

#include "main/host/reconcile.h"
#include "main/windialog.h"

namespace {

// Dialog units. The list spans 8 to 358 across and 60 to 180 down, which leaves a gap of 8 before
// the side buttons at 366.
constexpr int REC_LIST_X = 8, REC_LIST_Y = 60, REC_LIST_W = 350, REC_LIST_H = 120, REC_HEADER_Y = 50;
constexpr int REC_LEFT_X = 170, REC_UPKO_X = 270, REC_SIDE_X = 366, REC_BUTTON_W = 50, REC_BUTTON_H = 14;

// A null found text marks the template without explanation texts and with a Cancel button. The
// object header is read only when devices is false, so it may be null otherwise.
struct ReconcileTemplate {
    const char* name;
    const char* caption;
    const char* found;
    const char* choose;
    bool devices; // device, type-model and serial number columns
    const char* left;
    const char* upko;
    const char* object;
};

// Starts with two spaces because it is appended directly after the full stop of another sentence.
const char* const REC_CHOOSE_NOTE =
    "  Pressing >> will update the UPKO with the imported value, while << will retain the "
    "current UPKO value.";

PlatDialog reconcileTemplateOf(const ReconcileTemplate& t)
{
    // This one test decides both differences of that dialog, the missing explanation and the extra
    // Cancel button, so found must be set for every other template.
    const bool volsers = t.found == nullptr;
    // The size follows from the constants: 366 + 50 + 8 = 424 wide and 60 + 120 + 26 = 206 high,
    // so moving the list or the buttons resizes the dialog too.
    PlatDialog d{t.name,
                 0,
                 t.caption,
                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 0,
                 0,
                 REC_SIDE_X + REC_BUTTON_W + 8,
                 REC_LIST_Y + REC_LIST_H + 26,
                 {},
                 "MS Sans Serif",
                 8};
    // Without these texts the headers and the list keep their places, and the space above them
    // stays empty.
    if (!volsers) {
        d.items.push_back(DlgLText(t.found, -1, REC_LIST_X, 6, REC_LIST_W, 18));
        d.items.push_back(DlgLText(t.choose, -1, REC_LIST_X, 26, REC_LIST_W, 18));
    }
    // The three headers take consecutive control numbers starting at RECONCILE_IDC_OBJECT_HEADER,
    // so the two numbers after it must stay free. The last header ends at 8 + 96 + 60 = 164, just
    // before the left header at 170.
    if (t.devices) {
        d.items.push_back(DlgLText("Device", RECONCILE_IDC_OBJECT_HEADER, REC_LIST_X + 2, REC_HEADER_Y, 36, 8));
        d.items.push_back(
            DlgLText("Type-Model", RECONCILE_IDC_OBJECT_HEADER + 1, REC_LIST_X + 40, REC_HEADER_Y, 54, 8));
        d.items.push_back(
            DlgLText("Serial Number", RECONCILE_IDC_OBJECT_HEADER + 2, REC_LIST_X + 96, REC_HEADER_Y, 60, 8));
    } else {
        d.items.push_back(DlgLText(t.object, RECONCILE_IDC_OBJECT_HEADER, REC_LIST_X + 2, REC_HEADER_Y, 60, 8));
    }
    d.items.push_back(DlgLText(t.left, RECONCILE_IDC_LEFT_HEADER, REC_LEFT_X, REC_HEADER_Y, 80, 8));
    d.items.push_back(DlgLText(t.upko, RECONCILE_IDC_UPKO_HEADER, REC_UPKO_X, REC_HEADER_Y, 80, 8));
    // Extended selection lets several rows be marked at once. LBS_NOINTEGRALHEIGHT keeps the
    // height given here instead of shrinking it to whole rows, so the buttons below stay at a
    // fixed distance.
    d.items.push_back(
        DlgListBox(RECONCILE_IDC_LIST, REC_LIST_X, REC_LIST_Y, REC_LIST_W, REC_LIST_H,
                   LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP));
    // The arrow buttons lie on either side of the UPKO column's left edge: this one runs from 236
    // to 266, the other from 270 to 300. Both end at 200, inside the dialog's height of 206.
    d.items.push_back(DlgPushButton("&>>", RECONCILE_IDC_LEFT, REC_UPKO_X - 34, REC_LIST_Y + REC_LIST_H + 6, 30,
                                    REC_BUTTON_H, WS_TABSTOP));
    d.items.push_back(DlgPushButton("&<<", RECONCILE_IDC_RIGHT, REC_UPKO_X, REC_LIST_Y + REC_LIST_H + 6, 30,
                                    REC_BUTTON_H, WS_TABSTOP));
    d.items.push_back(DlgPushButton("&Select All", RECONCILE_IDC_SELECT_ALL, REC_SIDE_X, REC_LIST_Y, REC_BUTTON_W,
                                    REC_BUTTON_H, WS_TABSTOP));
    d.items.push_back(DlgPushButton("&Reset", RECONCILE_IDC_RESET, REC_SIDE_X, REC_LIST_Y + 18, REC_BUTTON_W,
                                    REC_BUTTON_H, WS_TABSTOP));
    d.items.push_back(
        DlgDefPushButton("OK", IDOK, REC_SIDE_X, REC_LIST_Y + 48, REC_BUTTON_W, REC_BUTTON_H, WS_TABSTOP));
    // Help moves down only when Cancel needs its place: at 126 without Cancel, at 144 with Cancel
    // at 126.
    int helpY = REC_LIST_Y + 66;
    if (volsers) {
        d.items.push_back(DlgPushButton("Cancel", IDCANCEL, REC_SIDE_X, helpY, REC_BUTTON_W, REC_BUTTON_H, WS_TABSTOP));
        helpY += 18;
    }
    d.items.push_back(
        DlgPushButton("&Help", IDC_DIALOG_HELP, REC_SIDE_X, helpY, REC_BUTTON_W, REC_BUTTON_H, WS_TABSTOP));
    return d;
}

} // namespace

void reconcile_registerTemplates(HINSTANCE module)
{
    // A std::string rather than the plain pointer, since the sentences below are literals and two
    // character pointers cannot be joined with +. It must be built before the strings that use it.
    static const std::string note = REC_CHOOSE_NOTE;
    // These strings are static because the templates hold only pointers into them; the texts thus
    // stay valid after this function returns.
    static const std::string descriptions = "Please select the correct description for each object below." + note;
    static const std::string serials = "Please select the correct serial number for each object below." + note;
    static const std::string volsers = "Please select the correct VOLSER for each device below." + note;
    static const std::string names = "Please select the correct name for each port below." + note;
    // The entries are filled by position, so a new field in ReconcileTemplate has to be added to
    // every row. The port connection entry brings its own instructions instead of the common note,
    // and the last entry's two nulls make it the cancellable one.
    const ReconcileTemplate templates[] = {
        {RECONCILE_DESCRIPTIONS_DIALOG, "Proposed Description Updates",
         "Some of the descriptions found in the import file(s) do not match the descriptions found in the UPKO.",
         descriptions.c_str(), false, "Imported description", "UPKO description", "Object"},
        {RECONCILE_SERIAL_NUMBERS_DIALOG, "Proposed Serial Number Updates",
         "Some of the serial numbers found in the import file(s) do not match those found in the UPKO.",
         serials.c_str(), false, "Imported serial #", "UPKO serial #", "Object"},
        {RECONCILE_IMPORTED_VOLSERS_DIALOG, "Proposed VOLSER Updates",
         "Some of the device VOLSERs found in the import file(s) do not match those in the UPKO.", volsers.c_str(),
         true, "Imported VOLSER", "UPKO VOLSER", nullptr},
        {RECONCILE_PORT_LABELS_DIALOG, "Proposed Port Name Updates",
         "Some of the port names found in the import file(s) do not match those found in the UPKO.", names.c_str(),
         false, "Imported name", "UPKO name", "Port"},
        {RECONCILE_PORT_LINKS_DIALOG, "Proposed Port Connection Updates",
         "The following ports must have their connections to CHPIDs, CUs, or other ports updated to reflect changes "
         "made during import.",
         "For each port listed below, confirm the change by selecting the port and pressing >>, or retain the "
         "current UPKO connections by pressing <<.",
         false, "Imported connections", "UPKO connections", "Port"},
        {RECONCILE_VOLSERS_DIALOG, "VOLSER Reconciliation", nullptr, nullptr, true, "KWB", "UPKO", nullptr},
    };
    for (const ReconcileTemplate& t : templates)
        plat_registerDialog(module, reconcileTemplateOf(t));
}
