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

// Controls of a print template that the dialog runs when present. The
// printer name box shows the chosen printer's name; a combo box there
// offers every listed printer instead, and OK takes the one selected.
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

struct PAGESETUPDLG {
    DWORD lStructSize; // sizeof(PAGESETUPDLG)
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    POINT ptPaperSize; // out
    RECT rtMinMargin;  // in with PSD_MINMARGINS, else out: the printer's
    RECT rtMargin;     // in with PSD_MARGINS (else 1 inch), out
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPAGESETUPHOOK lpfnPageSetupHook;
    LPPAGEPAINTHOOK lpfnPagePaintHook;
    LPCSTR lpPageSetupTemplateName;
};
typedef PAGESETUPDLG* LPPAGESETUPDLG;

#define PSD_MINMARGINS 0x00000001
#define PSD_MARGINS 0x00000002
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_NOWARNING 0x00000080
#define PSD_RETURNDEFAULT 0x00000400
#define PSD_ENABLEPAGESETUPHOOK 0x00002000
#define PSD_ENABLEPAGESETUPTEMPLATE 0x00008000
#define PSD_ENABLEPAGEPAINTHOOK 0x00040000
#define PSD_DISABLEPAGEPAINTING 0x00080000

// The page-paint hook's messages, in the order the sample page is drawn:
// the first with the structure as lParam, the others with the sample's DC
// as wParam and the part's rectangle (LPRECT) as lParam. A nonzero answer
// means the hook drew that part (for the first: the whole sample).
#define WM_PSD_PAGESETUPDLG (WM_USER)
#define WM_PSD_FULLPAGERECT (WM_USER + 1)
#define WM_PSD_MINMARGINRECT (WM_USER + 2)
#define WM_PSD_MARGINRECT (WM_USER + 3)
#define WM_PSD_GREEKTEXTRECT (WM_USER + 4)
#define WM_PSD_ENVSTAMPRECT (WM_USER + 5)
#define WM_PSD_YAFULLPAGERECT (WM_USER + 6)

// Controls of a page-setup template that the dialog runs when present: the
// paper size text, the sample page and the margin edits (in the call's
// units).
#define PLAT_PSD_PAPER 1137
#define PLAT_PSD_SAMPLE 1080
#define PLAT_PSD_LEFT 1155
#define PLAT_PSD_TOP 1156
#define PLAT_PSD_RIGHT 1157
#define PLAT_PSD_BOTTOM 1158

// 1 after OK (or at once with PSD_RETURNDEFAULT), 0 after Cancel or a
// failure (CommDlgExtendedError). Sizes in hundredths of a millimetre with
// PSD_INHUNDREDTHSOFMILLIMETERS, else thousandths of an inch. Margins below
// the minimum margins are raised to them; on OK, unless PSD_NOWARNING, a
// warning box says so and the dialog stays open showing the raised values.
// The setup hook is called like the print dialog's hook; the paint hook
// when the sample is drawn, after WM_INITDIALOG. The dialog draws the parts
// the hook leaves (the page's outline, the margin frame dotted, lines for
// the text).
BOOL PageSetupDlg(LPPAGESETUPDLG psd);
