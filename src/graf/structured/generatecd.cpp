/*
 * Builds the report dialog as a template in memory, registers it with the platform layer, and
 * switches groups of its controls on and off once it is open. One table of limitation groups
 * drives both the layout and the later enabling, so the two cannot drift apart. Enabling the
 * limitation controls also revives those of empty lists, so rpt_disableEmptyLimitLists has to run
 * after rpt_enableLimitControls, not before it.
 */
#include "graf/generatecd.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include "di/genctl.h"

namespace {

// One column of the limitations area: two radio buttons and the list they govern. The width covers
// the whole column and also sets where the next one starts.
struct LimitGroup {
    const char* caption;
    int notLimited;
    int limited;
    int list;
    short width; // dialog units, room for the caption
};

// In the order the dialog shows them, left to right.
constexpr LimitGroup LIMIT_GROUPS[] = {
    {"Processors", RPT_IDC_PROC_NOT_LIMITED, RPT_IDC_PROC_LIMITED, RPT_IDC_PROC_LIST, 60},
    {"Switches", RPT_IDC_SWITCH_NOT_LIMITED, RPT_IDC_SWITCH_LIMITED, RPT_IDC_SWITCH_LIST, 60},
    {"Controllers", RPT_IDC_CTRL_NOT_LIMITED, RPT_IDC_CTRL_LIMITED, RPT_IDC_CTRL_LIST, 60},
    {"Cabinets / General Boxes", RPT_IDC_CAB_NOT_LIMITED, RPT_IDC_CAB_LIMITED, RPT_IDC_CAB_LIST, 104},
    {"Crossbar Switches", RPT_IDC_XBAR_NOT_LIMITED, RPT_IDC_XBAR_LIMITED, RPT_IDC_XBAR_LIST, 80},
};

// Only the diagram check boxes belong here. The text reports have boxes with the same captions but
// other ids, and these are not switched along with them.
constexpr int DIAGRAM_BOXES[] = {RPT_IDC_SWITCH_DIAGRAM, RPT_IDC_CONTROLLER_DIAGRAM, RPT_IDC_STRING_DIAGRAM,
                                 RPT_IDC_CROSSBAR_DIAGRAM};

void setEnabled(HWND dialog, int id, bool enabled)
{
    if (enabled)
        gen_cmenable(dialog, id);
    else
        gen_cmdisable(dialog, id);
}

// LB_GETCOUNT answers with a negative value on failure, so a list that cannot be counted is
// treated as empty too.
bool listIsEmpty(HWND dialog, int id)
{
    return SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0) <= 0;
}

} // namespace

// The order of the items matters: it is the tab order, and WS_GROUP starts a radio group that runs
// up to the next item with that style. Moving a radio button or dropping a WS_GROUP changes which
// buttons exclude each other.
void generatecd_registerDialog(HINSTANCE module)
{
    constexpr DWORD dialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // LBS_NOINTEGRALHEIGHT keeps the lists at exactly the given height instead of shrinking them
    // to whole rows.
    constexpr DWORD listStyle = LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
    PlatDialog dialog{
        GENERATECD_TEMPLATE,
        0,
        "Generate Reports",
        dialogStyle,
        20,
        20,
        482,
        318,
        {
            DlgGroupBox("Output Format", -1, 8, 4, 90, 52),
            DlgAutoRadioButton("&XML/HTML", RPT_IDC_XML, 14, 16, 80, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&CSV", RPT_IDC_CSV, 14, 28, 80, 10),
            DlgAutoRadioButton("&Printer", RPT_IDC_PRINTER, 14, 40, 80, 10),
            DlgLText("R&eport Title:", -1, 106, 8, 44, 8),
            DlgEditText(RPT_IDC_TITLE, 152, 6, 322, 12, WS_GROUP | ES_AUTOHSCROLL),
            DlgLText("Note &1:", -1, 106, 24, 44, 8),
            DlgEditText(RPT_IDC_NOTE1, 152, 22, 322, 12, ES_AUTOHSCROLL),
            DlgLText("Note &2:", -1, 106, 40, 44, 8),
            DlgEditText(RPT_IDC_NOTE2, 152, 38, 322, 12, ES_AUTOHSCROLL),
            DlgGroupBox("Text Reports", -1, 8, 60, 310, 84),
            DlgLText("Processor", -1, 14, 70, 104, 8),
            DlgAutoCheckBox("&Processor Summary", RPT_IDC_PROCESSOR, 14, 80, 104, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoCheckBox("&Channel Path Connections", RPT_IDC_CHPID, 14, 92, 104, 10, WS_TABSTOP),
            DlgAutoCheckBox("C&TC Connections", RPT_IDC_CTC, 14, 104, 104, 10, WS_TABSTOP),
            DlgLText("Cables and Links", -1, 124, 70, 74, 8),
            DlgAutoCheckBox("Fiber Lin&ks", RPT_IDC_FIBER, 124, 80, 74, 10, WS_TABSTOP),
            DlgAutoCheckBox("Use&d Cables", RPT_IDC_USED_CABLES, 124, 92, 74, 10, WS_TABSTOP),
            DlgAutoCheckBox("&Unused Cables", RPT_IDC_UNUSED_CABLES, 124, 104, 74, 10, WS_TABSTOP),
            DlgLText("Cabinet and General Box", -1, 204, 70, 108, 8),
            DlgAutoCheckBox("&Front View", RPT_IDC_CABINET_FRONT, 204, 80, 108, 10, WS_TABSTOP),
            DlgAutoCheckBox("&Back View", RPT_IDC_CABINET_BACK, 204, 92, 108, 10, WS_TABSTOP),
            DlgAutoCheckBox("S&witches", RPT_IDC_SWITCH_REPORT, 14, 126, 58, 10, WS_TABSTOP),
            DlgAutoCheckBox("Controlle&rs", RPT_IDC_CONTROLLER_REPORT, 76, 126, 62, 10, WS_TABSTOP),
            DlgAutoCheckBox("&Strings", RPT_IDC_STRING_REPORT, 142, 126, 52, 10, WS_TABSTOP),
            DlgAutoCheckBox("Crossbar Switc&hes", RPT_IDC_CROSSBAR_REPORT, 198, 126, 86, 10, WS_TABSTOP),
            DlgGroupBox("Diagram Reports", -1, 326, 60, 148, 84),
            DlgAutoCheckBox("S&witches", RPT_IDC_SWITCH_DIAGRAM, 332, 74, 136, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoCheckBox("Controlle&rs", RPT_IDC_CONTROLLER_DIAGRAM, 332, 88, 136, 10, WS_TABSTOP),
            DlgAutoCheckBox("&Strings", RPT_IDC_STRING_DIAGRAM, 332, 102, 136, 10, WS_TABSTOP),
            DlgAutoCheckBox("Crossbar Switc&hes", RPT_IDC_CROSSBAR_DIAGRAM, 332, 116, 136, 10, WS_TABSTOP),
            DlgAutoCheckBox("Title Pa&ge and Contents", RPT_IDC_TITLE_PAGE, 8, 150, 100, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoCheckBox("&Index", RPT_IDC_INDEX, 112, 150, 40, 10, WS_TABSTOP),
            DlgPushButton("&Index Options...", RPT_IDC_INDEX_OPTIONS, 156, 148, 70, 14, WS_TABSTOP),
            DlgGroupBox("Scope", -1, 8, 168, 80, 64),
            DlgAutoRadioButton("&All", RPT_IDC_SCOPE_ALL, 14, 180, 70, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Visible", RPT_IDC_SCOPE_VISIBLE, 14, 192, 70, 10),
            DlgAutoRadioButton("&Selected", RPT_IDC_SCOPE_SELECTED, 14, 204, 70, 10),
            DlgAutoRadioButton("Li&mited", RPT_IDC_SCOPE_LIMITED, 14, 216, 70, 10),
            DlgGroupBox("Limitations", -1, 94, 168, 380, 120),
        },
        "MS Sans Serif",
        8};
    // The columns start at 98, 160, 222, 284 and 390, each one its own width plus 2 after the
    // last. The fifth ends at 470, inside the Limitations frame, which runs from 94 to 474; a
    // wider caption column has to fit into the 4 units left.
    short x = 98;
    for (const LimitGroup& group : LIMIT_GROUPS) {
        const short w = group.width;
        dialog.items.push_back(DlgGroupBox(group.caption, -1, x, 178, w, 104));
        // Only the first button carries WS_GROUP, which ties it to "Limited to" below and
        // separates it from the column before.
        dialog.items.push_back(
            DlgAutoRadioButton("&Not Limited", group.notLimited, x + 4, 190, w - 6, 10, WS_GROUP | WS_TABSTOP));
        dialog.items.push_back(DlgAutoRadioButton("Li&mited to:", group.limited, x + 4, 202, w - 6, 10));
        dialog.items.push_back(DlgListBox(group.list, x + 4, 214, w - 8, 64, listStyle));
        x += w + 2;
    }
    // These are added after the columns so that they come last in the tab order. WS_GROUP on OK
    // closes the radio group of the last column.
    for (PlatDialogItem item : {
             DlgLText("CA = Cabinet,  GB = General Box", RPT_IDC_LIMIT_LEGEND, 98, 290, 150, 8),
             DlgDefPushButton("OK", IDOK, 8, 300, 50, 14, WS_GROUP | WS_TABSTOP),
             DlgPushButton("Cancel", IDCANCEL, 62, 300, 50, 14, WS_TABSTOP),
             DlgPushButton("&Load Options...", RPT_IDC_LOAD_OPTIONS, 170, 300, 70, 14, WS_TABSTOP),
             DlgPushButton("Save &Options...", RPT_IDC_SAVE_OPTIONS, 244, 300, 70, 14, WS_TABSTOP),
             DlgPushButton("&Help", RPT_IDC_HELP, 424, 300, 50, 14, WS_TABSTOP),
         })
        dialog.items.push_back(item);
    plat_registerDialog(module, dialog);
}

// The flag says disable, against the function's name: TRUE greys out all fifteen group controls
// and the legend, FALSE enables them. Check marks and list selections are left as they are.
void rpt_enableLimitControls(HWND dialog, BOOL disable)
{
    for (const LimitGroup& group : LIMIT_GROUPS)
        for (int id : {group.notLimited, group.limited, group.list})
            setEnabled(dialog, id, !disable);
    setEnabled(dialog, RPT_IDC_LIMIT_LEGEND, !disable);
}

// This only ever disables. A list that becomes filled again needs rpt_enableLimitControls first to
// get its controls back.
void rpt_disableEmptyLimitLists(HWND dialog)
{
    for (const LimitGroup& group : LIMIT_GROUPS) {
        if (listIsEmpty(dialog, group.list)) {
            gen_cmdisable(dialog, group.limited);
            // CheckDlgButton changes just the one button and does not clear its partner as a click
            // would, so both are set by hand.
            CheckDlgButton(dialog, group.limited, BST_UNCHECKED);
            CheckDlgButton(dialog, group.notLimited, BST_CHECKED);
        }
        // This has to follow the block above: an empty list has just been set to Not Limited, so
        // the same test now disables its list as well.
        if (IsDlgButtonChecked(dialog, group.notLimited) == BST_CHECKED)
            gen_cmdisable(dialog, group.list);
    }
}

// As above, TRUE disables. The boxes keep their check marks while greyed out, so code that reads
// them cannot take a mark as proof that the box is enabled.
void rpt_enableDiagramReports(HWND dialog, BOOL disable)
{
    for (int id : DIAGRAM_BOXES)
        setEnabled(dialog, id, !disable);
}
