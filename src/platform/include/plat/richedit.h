// The rich edit control: LoadLibrary("RICHED32.DLL") (or "RICHED20.DLL")
// registers the window class "RICHEDIT" (names ignore case, so also
// "RichEdit"). It is an edit control with a 32-bit text limit, line feeds
// taken as line ends, bold runs and a background colour.
#pragma once

#include "plat/controls.h"

#define RICHEDIT_CLASS "RICHEDIT"

#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_GETCHARFORMAT (WM_USER + 58)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETCHARFORMAT (WM_USER + 68)

#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_ALL 0x0004
#define CFM_BOLD 0x00000001
#define CFE_BOLD 0x00000001

struct CHARFORMAT {
    UINT cbSize; // sizeof(CHARFORMAT)
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[32];
};
typedef CHARFORMAT CHARFORMATA;

// Whether loading the rich-edit library succeeds (on by default); tests
// turn it off to take the path of a system without it.
void plat_setRichEditLoadable(bool loadable);
