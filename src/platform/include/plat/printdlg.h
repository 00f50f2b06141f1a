// The print and page-setup dialogs: modal dialogs on the caller's templates
// with its hooks, answering the chosen printer as a device mode and device
// names in movable global memory (plat/globalmem.h, plat/print.h).
#pragma once

#include "plat/comdlg.h"
#include "plat/dlg.h"
#include "plat/print.h"

// Device names: offsets (in characters from the start of the block) of the
// driver, device and port, each a terminated string in the block.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
typedef DEVNAMES* LPDEVNAMES;
#define DN_DEFAULTPRN 0x0001

typedef UINT_PTR (*LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPPAGESETUPHOOK)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR (*LPPAGEPAINTHOOK)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLG {
    DWORD lStructSize; // sizeof(PRINTDLG)
    HWND hwndOwner;
    HGLOBAL hDevMode;  // in: the printer to preselect (or null); out: the choice
    HGLOBAL hDevNames; // the same
    HDC hDC;           // out, with PD_RETURNDC
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance; // the template's module
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
};
typedef PRINTDLG* LPPRINTDLG;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000

// Controls of a print template that the dialog runs when present.
#define PLAT_PD_ALL 1056
#define PLAT_PD_PAGES 1058
#define PLAT_PD_FROM 1152
#define PLAT_PD_TO 1153
#define PLAT_PD_PRINTER 1139

// Extended errors of these dialogs.
#define PDERR_NODEFAULTPRN 0x1008u
#define PDERR_PRINTERNOTFOUND 0x100Bu
#define PDERR_CREATEICFAILURE 0x100Au

// 1 after OK (or at once with PD_RETURNDEFAULT), 0 after Cancel or a
// failure (CommDlgExtendedError). The hook gets WM_INITDIALOG with the
// structure as lParam and then every message first: a nonzero answer means
// it handled it, so a hook that answers an IDOK command keeps the dialog
// open. OK with Pages checked sets PD_PAGENUMS and the pages from the
// edits (kept within nMinPage .. nMaxPage), else clears it. The device
// mode and names given are freed and replaced by those of the printer.
BOOL PrintDlg(LPPRINTDLG pd);
