/*
 * Builds four dialog templates in code and registers them for a module, so that they can later be
 * opened by name. Each builder returns a complete template by value and keeps no state, and the
 * single public function passes the results on. Texts that depend on the situation are left empty
 * here and belong to the dialogs' own initialisation.
 */
#include "mainres.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include "main/dgmopts.h"
#include "main/filopen.h"
#include "main/logon.h"

namespace {

// The labels of the login fields have ids of their own, so code can address them separately from
// their edits; the group box gets -1 instead.
constexpr int IDC_LOGIN_USER_LABEL = 3009;
constexpr int IDC_LOGIN_PASSWORD_LABEL = 3010;
constexpr int IDC_LOGIN_HOST_LABEL = 3008;
constexpr int IDC_LOGIN_PORT_LABEL = 3011;

// Not visible by itself: the dialog decides at initialisation whether it is
// shown (an automatic logon runs hidden).
PlatDialog loginTemplate()
{
    // The order of the items is also the tab order, and each label stands directly before its
    // field so that its mnemonic leads there: Alt+U reaches the user name. Moving an item changes
    // the keyboard handling even when its coordinates stay the same.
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
    // None of the three buttons is declared as the default, unlike in the other templates here, so
    // the template itself singles out no choice. The text area ends at 8 + 56 = 64, which leaves a
    // gap of 6 above the buttons at 70; a longer message needs both moved.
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

// The caption is set at initialisation.
PlatDialog reorderTemplate()
{
    // The right list is shorter than the left one to make room for buttons: it ends at 16 + 96 =
    // 112 and the row below starts at 118, while the left list runs down to 132. LBS_NOTIFY lets
    // the dialog hear of selection changes and double clicks.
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
            DlgLText("Current order:", -1, 8, 6, 100, 8),
            DlgListBox(DGMOPTS_IDC_CURRENT, 8, 16, 100, 116, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
            DlgPushButton("Add >>", DGMOPTS_IDC_ADD, 114, 30, 50, 14, WS_TABSTOP),
            DlgPushButton("<< Remove", DGMOPTS_IDC_REMOVE, 114, 50, 50, 14, WS_TABSTOP),
            DlgLText("New order:", -1, 170, 6, 100, 8),
            DlgListBox(DGMOPTS_IDC_NEW, 170, 16, 100, 96, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 114, 118, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 170, 118, 48, 14, WS_TABSTOP),
            DlgPushButton("&Help", DGMOPTS_IDC_HELP, 222, 118, 48, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

PlatDialog titlesTemplate()
{
    // The help button shares its id with the one in the reorder dialog, which works because
    // control ids need to be unique only within one dialog. The ampersand before the digit makes
    // Alt+1 and Alt+2 lead to the two footnote edits.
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

} // namespace

// Has to run before one of these dialogs is opened by name from the module.
void mainres_register(HINSTANCE module)
{
    plat_registerDialog(module, loginTemplate());
    plat_registerDialog(module, confirmUpgradeTemplate());
    plat_registerDialog(module, reorderTemplate());
    plat_registerDialog(module, titlesTemplate());
}
