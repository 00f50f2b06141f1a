// The colour dialog: a modal dialog on the caller's template (or the
// layer's own) that returns the colour the user chose.
#pragma once

#include "plat/dlg.h"

typedef UINT_PTR (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
    DWORD lStructSize; // sizeof(CHOOSECOLOR)
    HWND hwndOwner;
    HINSTANCE hInstance;    // the template's module, with CC_ENABLETEMPLATE
    COLORREF rgbResult;     // the preselected colour with CC_RGBINIT; the choice after OK
    COLORREF* lpCustColors; // 16 custom colours, kept across the call
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR CHOOSECOLORA;
typedef CHOOSECOLOR* LPCHOOSECOLOR;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

// Controls of a colour dialog template that the dialog fills when present:
// the button that opens the custom-colour part (greyed with
// CC_PREVENTFULLOPEN) and the fields of the colour's three parts.
#define COLOR_MIX 719
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708

// TRUE after OK with the colour in rgbResult; FALSE after Cancel (rgbResult
// as given) or when the dialog cannot be run.
BOOL ChooseColorA(LPCHOOSECOLOR cc);
#define ChooseColor ChooseColorA

// The user picks `rgb` in the open colour dialog `dialog` and presses OK.
void plat_userChooseColor(HWND dialog, COLORREF rgb);
