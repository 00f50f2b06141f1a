// The hand-overs of a processor to the channel-path mapping tool Tolvar
// ("TOLVAR_LOADSAVE": the RUSK deck exported for it, its deck imported, or
// the tool started) and to the port-name tool Porvane ("WWPN_LOADSAVE": the
// FCP data exported for it, then the tool started).
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHPROC;

constexpr char MACPROC_TOLVAR_DIALOG[] = "TOLVAR_LOADSAVE";
constexpr int MACPROC_IDC_TOLVAR_EXPORT = 3014;
constexpr int MACPROC_IDC_TOLVAR_IMPORT = 3015;
constexpr int MACPROC_IDC_TOLVAR_EXPORT_FILE = 3016;
constexpr int MACPROC_IDC_TOLVAR_IMPORT_FILE = 3017;
constexpr int MACPROC_IDC_TOLVAR_EXPORT_BROWSE = 3018;
constexpr int MACPROC_IDC_TOLVAR_IMPORT_BROWSE = 3019;
constexpr int MACPROC_IDC_TOLVAR_PROC = 3020;
constexpr int MACPROC_IDC_TOLVAR_SHOW_LISTING = 3021;
constexpr int MACPROC_IDC_TOLVAR_LAUNCH = 3024;
constexpr int MACPROC_IDC_TOLVAR_INPUT = 3025;
constexpr int MACPROC_IDC_TOLVAR_OUTPUT = 3026;
constexpr int MACPROC_IDC_TOLVAR_INPUT_BROWSE = 3027;
constexpr int MACPROC_IDC_TOLVAR_OUTPUT_BROWSE = 3028;
constexpr int MACPROC_IDC_TOLVAR_INPUT_LABEL = 3029;
constexpr int MACPROC_IDC_TOLVAR_OUTPUT_LABEL = 3030;
constexpr int MACPROC_IDC_TOLVAR_HELP = 3031;

constexpr char MACPROC_PORVANE_DIALOG[] = "WWPN_LOADSAVE";
constexpr int MACPROC_IDC_PORVANE_EXPORT = 3082;
constexpr int MACPROC_IDC_PORVANE_OUTPUT = 3083;
constexpr int MACPROC_IDC_PORVANE_OUTPUT_BROWSE = 3084;
constexpr int MACPROC_IDC_PORVANE_OUTPUT_LABEL = 3085;
constexpr int MACPROC_IDC_PORVANE_PROC = 3086;
constexpr int MACPROC_IDC_PORVANE_LAUNCH = 3087;
constexpr int MACPROC_IDC_PORVANE_INPUT = 3088;
constexpr int MACPROC_IDC_PORVANE_INPUT_BROWSE = 3089;
constexpr int MACPROC_IDC_PORVANE_INPUT_LABEL = 3090;
constexpr int MACPROC_IDC_PORVANE_HELP = 3091;

// For the given processor, or with null for one chosen in the dialog: 1
// when an export, import or start succeeded, else 0. Tolvar is refused
// (message 3876, 0) on a UPKO open for multi-user access.
int32_t macproc_runTolvarSupport(HWND owner, tagHPROC* proc);
int32_t macproc_runPorvaneSupport(HWND owner, tagHPROC* proc);

void macproc_registerTolvarTemplate(HINSTANCE module);
void macproc_registerPorvaneTemplate(HINSTANCE module);
