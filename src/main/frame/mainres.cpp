/*
 * Builds dialog templates and the diagram's context menu in memory and registers them under the
 * module that mainres_register receives. Small functions each return one template by value; the
 * options dialogs share a frame and a button column through optionsDialog, and the three
 * named-view dialogs share namedViewTemplate. Two of the templates are grown from tables, so their
 * height follows the number of rows. The same registration call also runs the register functions
 * of the other dialog sources, so it has to happen before a dialog is opened by name. Positions
 * and sizes are in dialog units, and the order of the items is the tab order.
 */
#include "mainres.h"

#include <utility>
#include <vector>

#include <plat/colordlg.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include "main/actlog.h"
#include "main/addchpids.h"
#include "main/assignparts.h"
#include "main/cabinet/cabdlgs.h"
#include "main/chpiddlg.h"
#include "main/chpidmap.h"
#include "main/chpidparms.h"
#include "main/chpidsdlg.h"
#include "main/cmdids.h"
#include "main/compare/compareres.h"
#include "main/connect/connectres.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/csdlgs.h"
#include "main/ctc/cfdlgs.h"
#include "main/ctc/sctcdlgs.h"
#include "main/ctrl/ctrlres.h"
#include "main/delete.h"
#include "main/dev/devres.h"
#include "main/dgmopts.h"
#include "main/dir/dirres.h"
#include "main/editchpid.h"
#include "main/filesync.h"
#include "main/filopen.h"
#include "main/hcaattrs.h"
#include "main/host/hostres.h"
#include "main/iemain.h"
#include "main/iosub/subsystemwizard.h"
#include "main/listsres.h"
#include "main/logon.h"
#include "main/macchan.h"
#include "main/machpart.h"
#include "main/macproc.h"
#include "main/macproc2.h"
#include "main/mcfmode.h"
#include "main/nmv.h"
#include "main/nubo/nubogrouptab.h"
#include "main/nubo/nubopolicy.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "main/nubo/nubowizardpageculist.h"
#include "main/opsys/opsysres.h"
#include "main/partlists.h"
#include "main/perf/perfres.h"
#include "main/procdlg.h"
#include "main/procdlgs.h"
#include "main/scsitest.h"
#include "main/status/statusres.h"
#include "main/twil/twilwiz.h"
#include "main/upkoask.h"
#include "main/upkocreate.h"
#include "main/upkolist.h"
#include "main/upkoprod.h"
#include "main/utilities/utilres.h"

namespace {

// Labels in other templates here often take the id -1, which cannot be looked up. These four have
// ids of their own, so GetDlgItem can reach each one.
constexpr int IDC_LOGIN_USER_LABEL = 3009;
constexpr int IDC_LOGIN_PASSWORD_LABEL = 3010;
constexpr int IDC_LOGIN_HOST_LABEL = 3008;
constexpr int IDC_LOGIN_PORT_LABEL = 3011;

// Not visible by itself: the dialog decides at initialisation whether it is
// shown (an automatic logon runs hidden).
PlatDialog loginTemplate()
{
    // Each label stands directly before its field because the underlined letter of a static text
    // moves the focus to the next control that can take it: Alt+U lands in the user name. An item
    // inserted between the two would steal the shortcut. Only the user name is forced to upper
    // case; the password keeps its case. The combo box's height of 60 includes its opened list,
    // which is why it may overlap the port row below it.
    return PlatDialog{
        "LOGIN",
        0,
        "Login",
        DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        220,
        130,
        {
            DlgLText("&Username", IDC_LOGIN_USER_LABEL, 8, 10, 50, 8),
            DlgEditText(IDC_LOGIN_USER, 64, 8, 80, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Password", IDC_LOGIN_PASSWORD_LABEL, 8, 26, 50, 8),
            DlgEditText(IDC_LOGIN_PASSWORD, 64, 24, 80, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
            DlgAutoCheckBox("NLT T&race", IDC_LOGIN_TRACE, 64, 40, 80, 10, WS_TABSTOP),
            DlgGroupBox("Host Connection", -1, 4, 54, 150, 46),
            DlgLText("H&ost Name", IDC_LOGIN_HOST_LABEL, 8, 66, 50, 8),
            DlgComboBox(IDC_LOGIN_HOST, 64, 64, 86, 60, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgLText("Port &Number", IDC_LOGIN_PORT_LABEL, 8, 82, 50, 8),
            DlgEditText(IDC_LOGIN_PORT, 64, 80, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 162, 8, 50, 14, WS_TABSTOP),
            DlgPushButton("&Standalone", IDC_LOGIN_STANDALONE, 162, 26, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 162, 44, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_LOGIN_HELP, 162, 62, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

// The upgrade confirmation of an older file; the text is set at
// initialisation.
PlatDialog confirmUpgradeTemplate()
{
    // The three buttons are all plain push buttons, so the template itself proposes none of the
    // answers as the default. The empty text has 244 by 56 units, down to y 64, and the buttons
    // start at 70; a longer message needs both the text and the dialog made taller.
    return PlatDialog{
        FILOPEN_CONFIRM_UPGRADE,
        0,
        "Upgrade Configuration File",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        260,
        92,
        {
            DlgLText("", FILOPEN_IDC_UPGRADE_TEXT, 8, 8, 244, 56),
            DlgPushButton("&Upgrade", FILOPEN_IDC_UPGRADE, 24, 70, 64, 14, WS_TABSTOP),
            DlgPushButton("&Open as Read-Only", FILOPEN_IDC_READ_ONLY, 98, 70, 74, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 182, 70, 54, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

// The resynchronisation confirmation; the explanation is set at
// initialisation.
PlatDialog confirmResyncTemplate()
{
    // The rows are stacked by hand: the explanation ends at 8 + 120 = 128, the instruction runs
    // from 132 to 150 and the buttons from 156 to 170, in a height of 176. Making one taller means
    // moving those below it. The instruction names the buttons in words, so a changed button label
    // has to be changed there too. Continue is the default button.
    return PlatDialog{
        FILESYNC_CONFIRM_RESYNC,
        0,
        "Confirm Database Resynchronization",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        280,
        176,
        {
            DlgLText("", FILESYNC_IDC_TEXT, 8, 8, 264, 120),
            DlgLText("Press Continue to resynchronize, Open as Read Only to resynchronize with no save, or Cancel to "
                     "abort the Open operation.",
                     FILESYNC_IDC_INSTRUCTION, 8, 132, 264, 18),
            DlgDefPushButton("&Continue", FILESYNC_IDC_CONTINUE, 24, 156, 64, 14, WS_TABSTOP),
            DlgPushButton("&Open as Read-Only", FILESYNC_IDC_READ_ONLY, 98, 156, 80, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 188, 156, 64, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

// Options > Confirmation.
PlatDialog confirmDeleteTemplate()
{
    // Laid out by hand rather than through optionsDialog, whose Help button would end at y 58 and
    // so fall outside this height of 48.
    return PlatDialog{
        DELETE_CONFIRM_DIALOG,
        0,
        "Confirmation",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        180,
        48,
        {
            DlgAutoCheckBox("Confirm on &Delete", DELETE_IDC_CONFIRM, 8, 10, 100, 10, WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 122, 8, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 122, 26, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

// The caption is set at initialisation.
PlatDialog reorderTemplate()
{
    // LBS_USETABSTOPS makes the list boxes expand tab characters, so an entry may hold columns
    // parted by tabs. The right list is 96 high against 116 for the left one because the button
    // row at y 118 runs beneath it: 16 + 96 = 112 leaves a gap of 6.
    return PlatDialog{
        DGMOPTS_ORDER_DIALOG,
        0,
        "",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        280,
        140,
        {
            DlgLText("&Current order:", -1, 8, 6, 100, 8),
            DlgListBox(DGMOPTS_IDC_CURRENT, 8, 16, 100, 116, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("Add >>", DGMOPTS_IDC_ADD, 114, 30, 50, 14, WS_TABSTOP),
            DlgPushButton("<< Remove", DGMOPTS_IDC_REMOVE, 114, 50, 50, 14, WS_TABSTOP),
            DlgLText("&New order:", -1, 170, 6, 100, 8),
            DlgListBox(DGMOPTS_IDC_NEW, 170, 16, 100, 96, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 114, 118, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 170, 118, 48, 14, WS_TABSTOP),
            DlgPushButton("&Help", DGMOPTS_IDC_HELP, 222, 118, 48, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

// OK, Cancel and Help down the right side, from the top.
void addButtons(PlatDialog& d, int x)
{
    // Appended after the dialog's own items, so the buttons come last in the tab order. Help has
    // the id DGMOPTS_IDC_HELP, not IDHELP, and the dialog procedure has to test for that one.
    d.items.push_back(DlgDefPushButton("OK", IDOK, x, 8, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("Cancel", IDCANCEL, x, 26, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("&Help", DGMOPTS_IDC_HELP, x, 44, 50, 14, WS_TABSTOP));
}

// The common frame of the options dialogs. The buttons are 50 wide and start at cx - 58, which
// leaves a margin of 8: a width of 270 puts them from 212 to 262. The caller's items must
// therefore stay left of cx - 58, and cy must be at least 58, where the Help button ends. Nothing
// here checks either.
PlatDialog optionsDialog(const char* name, const char* caption, int cx, int cy, std::vector<PlatDialogItem> items)
{
    // The casts are needed because braces refuse a narrowing conversion from int; a size beyond
    // the range of short would be changed silently. The items are moved, so the vector is empty
    // afterwards and the buttons must be added to d.items.
    PlatDialog d{name,
                 0,
                 caption,
                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 0,
                 0,
                 static_cast<short>(cx),
                 static_cast<short>(cy),
                 std::move(items),
                 "MS Sans Serif",
                 8};
    addButtons(d, cx - 58);
    return d;
}

PlatDialog preferencesTemplate()
{
    // WS_GROUP starts a new group, and an automatic radio button clears only the others of its own
    // group. The first of each pair carries it and the second does not, which gives four
    // independent choices. The check box after the last pair carries it as well, to end that
    // group. A radio button added at the head of a pair must take the style over from the one it
    // displaces.
    const DWORD group = WS_GROUP | WS_TABSTOP;
    return optionsDialog(
        DGMOPTS_PREFERENCES_DIALOG, "Preferences", 270, 190,
        {
            DlgAutoRadioButton("Hori&zontal processor view", DGMOPTS_IDC_HORIZONTAL, 8, 8, 140, 10, group),
            DlgAutoRadioButton("Vertica&l processor view", DGMOPTS_IDC_VERTICAL, 8, 20, 140, 10),
            DlgAutoRadioButton("Grouped by &Segment", DGMOPTS_IDC_BY_SEGMENT, 8, 38, 140, 10, group),
            DlgAutoRadioButton("Grouped by &Adapter", DGMOPTS_IDC_BY_ADAPTER, 8, 50, 140, 10),
            DlgAutoRadioButton("Long &Hexagon", DGMOPTS_IDC_HEXAGON, 8, 68, 140, 10, group),
            DlgAutoRadioButton("&Pentagon", DGMOPTS_IDC_PENTAGON, 8, 80, 140, 10),
            DlgAutoRadioButton("Always use &vertical and horizontal lines", DGMOPTS_IDC_STRAIGHT, 8, 98, 190, 10,
                               group),
            DlgAutoRadioButton("Use &diagonal lines where possible", DGMOPTS_IDC_DIAGONAL, 8, 110, 190, 10),
            DlgAutoCheckBox("&Compress diagram horizontally", DGMOPTS_IDC_COMPRESS, 8, 128, 190, 10, group),
            DlgLText("&Maximum Zoom", -1, 8, 146, 60, 8),
            DlgLText("Less", -1, 8, 160, 20, 8),
            DlgControl("", DGMOPTS_IDC_MAX_ZOOM, TRACKBAR_CLASS, WS_TABSTOP, 30, 156, 140, 16),
            DlgLText("More", -1, 174, 160, 20, 8),
        });
}

// One row of 18 units for each entry of DGMOPTS_COLOR_ENTRIES: a button, a colour sample and a
// label or check box. After n rows y is 8 + 18n, the Default button ends at y + 30 and the
// dialog's height is y + 38, a margin of 8. Ten entries, for example, give y = 188 and a height of
// 226. A new entry thus needs no change to the layout here.
PlatDialog colorsTemplate()
{
    std::vector<PlatDialogItem> items;
    int y = 8;
    for (const DgmoptsColorEntry& e : DGMOPTS_COLOR_ENTRIES) {
        items.push_back(DlgPushButton("Color...", e.button, 8, y, 40, 14, WS_TABSTOP));
        // The offsets centre each item on the 14-unit button: one 10 high sits 2 lower, and a text
        // 8 high sits 3 lower.
        items.push_back(DlgLText("", e.sample, 54, y + 2, 20, 10));
        // An entry with no check box gets a plain label. So does the one tied to
        // DGMOPTS_IDC_SHOW_STATUS, because that check box is added once below the rows; making it
        // here too would put two controls with the same id into the dialog, and a lookup by id
        // would find only the first.
        if (e.check && e.check != DGMOPTS_IDC_SHOW_STATUS)
            items.push_back(DlgAutoCheckBox(e.label, e.check, 80, y + 2, 180, 10, WS_TABSTOP));
        else
            items.push_back(DlgLText(e.label, -1, 80, y + 3, 180, 8));
        y += 18;
    }
    items.push_back(DlgAutoCheckBox("Show &status on diagram", DGMOPTS_IDC_SHOW_STATUS, 8, y, 180, 10, WS_TABSTOP));
    items.push_back(DlgPushButton("&Default", DGMOPTS_IDC_DEFAULT_COLORS, 8, y + 16, 50, 14, WS_TABSTOP));
    return optionsDialog(DGMOPTS_COLORS_DIALOG, "Colors", 330, y + 38, std::move(items));
}

// The colour dialog's own template: the system's with the colour's parts.
PlatDialog chooseColorTemplate()
{
    // COLOR_MIX, COLOR_RED, COLOR_GREEN and COLOR_BLUE are control ids of the system's colour
    // dialog, taken from its header. They have to stay as they are, since its code finds the
    // controls by these numbers and not by their place or text.
    return PlatDialog{
        DGMOPTS_CHOOSE_COLOR_DIALOG,
        0,
        "Color",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        150,
        78,
        {
            DlgPushButton("&Define Custom Colors >>", COLOR_MIX, 4, 4, 140, 14),
            DlgLText("&Red:", -1, 4, 24, 24, 8),
            DlgEditText(COLOR_RED, 30, 22, 24, 12),
            DlgLText("&Green:", -1, 56, 24, 24, 8),
            DlgEditText(COLOR_GREEN, 82, 22, 24, 12),
            DlgLText("Bl&ue:", -1, 108, 24, 16, 8),
            DlgEditText(COLOR_BLUE, 124, 22, 22, 12),
            DlgDefPushButton("OK", IDOK, 4, 58, 44, 14),
            DlgPushButton("Cancel", IDCANCEL, 52, 58, 44, 14),
        },
        "MS Sans Serif",
        8,
    };
}

// One check box for each row of DGMOPTS_TEXT_DETAILS, 12 units apart, so the height is 16 + 12n.
// The button column needs 58 units, which four rows give (64) and three would not (52); a table
// that short would need a minimum height here.
PlatDialog textDetailTemplate()
{
    std::vector<PlatDialogItem> items;
    int y = 8;
    for (const DgmoptsTextDetail& t : DGMOPTS_TEXT_DETAILS) {
        items.push_back(DlgAutoCheckBox(t.label, t.control, 8, y, 140, 10, WS_TABSTOP));
        y += 12;
    }
    return optionsDialog(DGMOPTS_TEXT_DETAIL_DIALOG, "Text Detail", 220, y + 8, std::move(items));
}

// Only the first radio button carries WS_GROUP, which makes the two exclude each other. They end
// at 8 + 226 = 234, and the button column starts at 300 - 58 = 242, so a longer label needs a
// wider dialog.
PlatDialog interfaceSelectionTemplate()
{
    return optionsDialog(DGMOPTS_INTERFACE_SELECTION_DIALOG, "Interface Selection", 300, 70,
                         {
                             DlgAutoRadioButton("Edit the physical &cable assignment for the interface",
                                                DGMOPTS_IDC_EDIT_CABLE, 8, 10, 226, 10, WS_GROUP | WS_TABSTOP),
                             DlgAutoRadioButton("Edit the Control &Unit or String that contains the interface",
                                                DGMOPTS_IDC_EDIT_CONTAINER, 8, 24, 226, 10),
                         });
}

// A single either-or choice, again with WS_GROUP on the first button alone. The height of 70 is
// set by the three buttons at the right, which end at 58, and not by the two radio buttons.
PlatDialog fileCompressionTemplate()
{
    return optionsDialog(
        DGMOPTS_FILE_COMPRESSION_DIALOG, "File Compression", 240, 70,
        {
            DlgAutoRadioButton("&Compress configuration files", DGMOPTS_IDC_COMPRESS_FILES, 8, 10, 170, 10,
                               WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Do not compress configuration files", DGMOPTS_IDC_PLAIN_FILES, 8, 24, 170, 10),
        });
}

PlatDialog titlesTemplate()
{
    // ES_AUTOHSCROLL lets a title or footnote grow longer than the 140 units shown. The template
    // sets no limit on the length, so code that reads the fields must bound the text by its own
    // buffer. The digits are the shortcut letters of the two footnotes, and each label stands
    // directly before its field for them to work.
    return PlatDialog{
        DGMOPTS_TITLES_DIALOG,
        0,
        "Titles and Footnotes",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        260,
        78,
        {
            DlgLText("&Title:", -1, 8, 10, 44, 8),
            DlgEditText(DGMOPTS_IDC_TITLE, 56, 8, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("FootNote&1:", -1, 8, 28, 44, 8),
            DlgEditText(DGMOPTS_IDC_FOOT1, 56, 26, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("FootNote&2:", -1, 8, 46, 44, 8),
            DlgEditText(DGMOPTS_IDC_FOOT2, 56, 44, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 204, 8, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 204, 26, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", DGMOPTS_IDC_HELP, 204, 44, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

// The named-view dialogs: a list of the views (or, to save, a combo box of
// their names) with OK, Cancel and Help beside it.
PlatDialog namedViewTemplate(const char* name, const char* caption, PlatDialogItem views)
{
    // The control passed in as views has to follow the label at once, so that Alt+N moves to it.
    // It must also fit the space left of the buttons at x 142; the callers use 8 to 134 across and
    // 16 to 94 down, in a height of 100. Help is IDHELP here, unlike DGMOPTS_IDC_HELP in the
    // options dialogs, so the two kinds of dialog procedure cannot share that test.
    return PlatDialog{
        name,
        0,
        caption,
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        200,
        100,
        {
            DlgLText("&Named views:", -1, 8, 6, 120, 8),
            views,
            DlgDefPushButton("OK", IDOK, 142, 8, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 142, 26, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDHELP, 142, 44, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

// The diagram background's menu in in-house mode: its first drop-down is
// the context menu.
PlatMenu diagramBackgroundMenu()
{
    // The menu has no name and is loaded by its number, MAINRES_DIAGRAM_MENU. Its one top entry is
    // only a holder: a context menu is shown from a drop-down, so the caller takes submenu 0, and
    // the word "Diagram" is not seen there. An item placed beside the holder instead of inside it
    // would not appear in the context menu.
    return PlatMenu{
        nullptr,
        MAINRES_DIAGRAM_MENU,
        {
            MenuPopup("Diagram",
                      {
                          MenuPopup("&Locate",
                                    {
                                        MenuItem("&Processor...", IDM_LOCATE_PROCESSOR),
                                        MenuItem("Par&tition...", IDM_LOCATE_PARTITION),
                                        MenuItem("C&HPID...", IDM_LOCATE_CHPID),
                                        MenuItem("Sw&itch...", IDM_LOCATE_SWITCH),
                                        MenuItem("Po&rt", IDM_LOCATE_PORT),
                                        MenuItem("Cross&bar switch...", IDM_LOCATE_CROSSBAR_SWITCH),
                                        MenuItem("&Controller...", IDM_LOCATE_CONTROLLER),
                                        MenuItem("Control &unit...", IDM_LOCATE_CONTROL_UNIT),
                                        MenuItem("&String...", IDM_LOCATE_STRING),
                                        MenuItem("De&vice...", IDM_LOCATE_DEVICE),
                                        MenuItem("&Converter...", IDM_LOCATE_CONVERTER),
                                        MenuItem("Ca&binet...", IDM_LOCATE_CABINET),
                                        MenuItem("Patchp&ort...", IDM_LOCATE_PATCHPORT),
                                        MenuItem("Cab&le...", IDM_LOCATE_CABLE),
                                    }),
                          MenuItem("Show &Processors", IDM_POPUP_SHOW_PROCESSORS),
                          MenuItem("Show All &CHPIDs", IDM_POPUP_SHOW_ALL_CHPIDS),
                          MenuItem("Show Ca&binets", IDM_POPUP_SHOW_CABINETS),
                          MenuItem("Show Pa&tchports", IDM_POPUP_SHOW_PATCHPORTS),
                          MenuItem("Clear E&xceptions", IDM_POPUP_CLEAR_EXCEPTIONS),
                          MenuItem("&Filter Diagram...", IDM_VIEW_FILTER),
                      }),
        },
    };
}

} // namespace

// Builds each template as a temporary and hands it over together with the module, which has to be
// the one later used to open the dialog. A dialog whose registration is left out still compiles
// and fails only when it is opened, so a new template needs its line here.
void mainres_register(HINSTANCE module)
{
    plat_registerMenu(module, diagramBackgroundMenu());
    plat_registerDialog(module, loginTemplate());
    plat_registerDialog(module, confirmUpgradeTemplate());
    plat_registerDialog(module, confirmResyncTemplate());
    // From here to compare_registerTemplates the templates belong to other sources, each of which
    // keeps its layout private and offers one or more register functions.
    mcfmode_registerTemplate(module);
    actlog_registerTemplate(module);
    upkoask_registerTemplates(module);
    iemain_registerOptionsTemplate(module);
    iemain_registerExportTemplate(module);
    iemain_registerImportTemplates(module);
    upkolist_registerTemplates(module);
    host_registerTemplates(module);
    status_registerTemplates(module);
    perf_registerTemplates(module);
    upkocreate_registerTemplate(module);
    upkoprod_registerTemplate(module);
    macchan_registerTemplate(module);
    assignparts_registerTemplate(module);
    connect_registerTemplates(module);
    twil_registerTemplates(module);
    utilities_registerTemplates(module);
    cfdlgs_registerTemplates(module);
    sctcdlgs_registerTemplates(module);
    addchpids_registerTemplate(module);
    chpidparms_registerTemplates(module);
    hcaattrs_registerTemplate(module);
    editchpid_registerTemplates(module);
    chpiddlg_registerTemplate(module);
    chpidsdlg_registerTemplate(module);
    procdlg_registerTemplate(module);
    chpidmap_registerTemplate(module);
    machpart_registerTemplates(module);
    macpart_registerTemplate(module);
    partlists_registerTemplate(module);
    csdlgs_registerTemplates(module);
    macproc_registerTemplates(module);
    macproc_registerListingTemplate(module);
    macproc_registerTolvarTemplate(module);
    macproc_registerPorvaneTemplate(module);
    macproc_registerScsiTestTemplate(module);
    macproc_registerScsiEditTemplates(module);
    lists_registerTemplates(module);
    ctrl_registerTemplates(module);
    dev_registerTemplates(module);
    opsys_registerTemplates(module);
    dir_registerTemplates(module);
    cabdlgs_registerTemplates(module);
    copyproc_registerTemplates(module);
    subsystemwiz_registerTemplates(module);
    nubopolicy_registerTemplates(module);
    nubogroup_registerTemplates(module);
    nubowiz_registerTemplates(module);
    nuboControllerList_registerTemplate(module);
    nubolist_registerTemplates(module);
    compare_registerTemplates(module);
    // The remaining dialogs are again built by the functions above.
    plat_registerDialog(module, confirmDeleteTemplate());
    plat_registerDialog(module, reorderTemplate());
    plat_registerDialog(module, titlesTemplate());
    plat_registerDialog(
        module, namedViewTemplate(NMV_RESTORE_DIALOG, "Restore Named View",
                                  DlgListBox(NMV_IDC_LIST, 8, 16, 126, 78, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP)));
    // Saving needs a combo box, because the user may type a new name or pick an existing one to
    // use again. The height of 78 covers the opened list, not just the edit line.
    plat_registerDialog(
        module, namedViewTemplate(NMV_SAVE_DIALOG, "Save Named View",
                                  DlgComboBox(NMV_IDC_NAME, 8, 16, 126, 78,
                                              CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, CBS_SIMPLE)));
    // LBS_MULTIPLESEL lets several views be marked at once. The list shares the id NMV_IDC_LIST
    // with the restore dialog, but here the marked entries must be read with the
    // multiple-selection messages such as LB_GETSELITEMS; LB_GETCURSEL does not report them.
    plat_registerDialog(module, namedViewTemplate(NMV_DELETE_DIALOG, "Delete Named View",
                                                  DlgListBox(NMV_IDC_LIST, 8, 16, 126, 78,
                                                             LBS_NOTIFY | LBS_MULTIPLESEL | WS_VSCROLL | WS_TABSTOP)));
    plat_registerDialog(module, preferencesTemplate());
    plat_registerDialog(module, textDetailTemplate());
    plat_registerDialog(module, colorsTemplate());
    plat_registerDialog(module, chooseColorTemplate());
    plat_registerDialog(module, interfaceSelectionTemplate());
    plat_registerDialog(module, fileCompressionTemplate());
}
