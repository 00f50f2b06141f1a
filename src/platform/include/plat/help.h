// HTML Help: there is no help viewer; each call is recorded in the scripted
// user's log (or written to standard error when no user is installed) with
// its file, command and data.
#pragma once

#include "plat/wm.h"

#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_DISPLAY_TEXT_POPUP 0x000E
#define HH_HELP_CONTEXT 0x000F
#define HH_TP_HELP_CONTEXTMENU 0x0010
#define HH_TP_HELP_WM_HELP 0x0011
#define HH_CLOSE_ALL 0x0012

// Data by command: HH_HELP_CONTEXT a context number; HH_TP_HELP_WM_HELP and
// HH_TP_HELP_CONTEXTMENU a DWORD array of (control id, context id) pairs
// ended by 0, 0; HH_DISPLAY_TOPIC and the other display commands a topic
// text or null. Returns null: no help window is ever made.
HWND HtmlHelp(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
