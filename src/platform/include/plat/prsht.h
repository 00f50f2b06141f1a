// Property sheets: a modal dialog of the layer's own that shows one page at
// a time, each page a child dialog made from its template the first time it
// becomes active. As a wizard it has Back, Next, Finish, Cancel and Help; as
// a tabbed sheet OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help.
//
// The pages hear of the user through WM_NOTIFY (a PSHNOTIFY record) and
// answer through their DWLP_MSGRESULT slot:
//   PSN_KILLACTIVE   nonzero keeps the page
//   PSN_WIZNEXT/BACK 0 moves on, -1 stays, a page's template id goes there
//   PSN_WIZFINISH    nonzero keeps the sheet open
//   PSN_QUERYCANCEL  nonzero refuses the cancel
//   PSN_APPLY        PSNRET_INVALID or PSNRET_INVALID_NOCHANGEPAGE keeps it
// For the scripted user a waiting sheet is a dialog wait with the sheet's
// caption and the current page's template; its controls are those of the
// sheet and of the current page (plat_dialogItem).
#pragma once

#include "plat/dlg.h"

struct PROPSHEETPAGE {
    DWORD dwSize; // sizeof(PROPSHEETPAGE)
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCSTR pszTemplate; // a name or MAKEINTRESOURCE(id)
    HICON hIcon;
    LPCSTR pszTitle; // with PSP_USETITLE
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPCSTR pszHeaderTitle;
    LPCSTR pszHeaderSubTitle;
};
typedef PROPSHEETPAGE PROPSHEETPAGEA;
typedef PROPSHEETPAGE* LPPROPSHEETPAGE;
typedef const PROPSHEETPAGE* LPCPROPSHEETPAGE;

struct PROPSHEETHEADER {
    DWORD dwSize; // sizeof(PROPSHEETHEADER)
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    LPCSTR pszCaption;
    UINT nPages;
    UINT nStartPage;   // without PSH_USEPSTARTPAGE
    LPCSTR pStartPage; // with it: the title of the page to open first
    LPCPROPSHEETPAGE ppsp;
};
typedef PROPSHEETHEADER PROPSHEETHEADERA;
typedef PROPSHEETHEADER* LPPROPSHEETHEADER;
typedef const PROPSHEETHEADER* LPCPROPSHEETHEADER;

#define PSH_DEFAULT 0x00000000
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080

#define PSP_DEFAULT 0x00000000
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};
typedef PSHNOTIFY* LPPSHNOTIFY;

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The sheet's buttons; Cancel is IDCANCEL, OK IDOK and Help IDHELP.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// Runs the sheet modally: 1 after Finish (a wizard) or OK (tabbed), 0 after
// Cancel, -1 when the sheet or its first page cannot be created.
INT_PTR PropertySheetA(LPCPROPSHEETHEADER header);
#define PropertySheet PropertySheetA

// A dialog's control by id as the user finds it: the dialog's own, else on
// a property sheet the current page's; null when there is none.
HWND plat_dialogItem(HWND dialog, int id);
