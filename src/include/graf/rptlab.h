// Cable labels: the cable ends chosen by scope and filter (also the used
// cable reports' collection), and the label file of two rows per cable
// end. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>
#include <plat/kernel.h>
#include <plat/wm.h>

#include "objs/ocl.h"

// Filter flags of the collector.
constexpr uint32_t RPT_LAB_BUS_AND_TAG = 0x1;
constexpr uint32_t RPT_LAB_FIBER = 0x2;
constexpr uint32_t RPT_LAB_PERMANENT = 0x4;
// Set for label output: ends without a defined cable are labelled too.
constexpr uint32_t RPT_LAB_LABEL_OUTPUT = 0x8;
constexpr uint32_t RPT_LAB_MUTABLE = 0x10;
constexpr uint32_t RPT_LAB_LABELLED = 0x20;
constexpr uint32_t RPT_LAB_UNLABELLED = 0x40;

// The label settings, kept for the process.
struct RptLabSettings {
    int32_t scope = 1; // REPORT_SCOPE_ALL, _VISIBLE or _SELECTED
    uint32_t flags = 0;
    bool fileOutput = true;
    std::string fileName; // at most 255 characters
};
RptLabSettings& rpt_lab_settings();

// Appends the cable ends of the scope that pass the filter to the list,
// each once, in the order of collection; the list's size.
int32_t rpt_lab_collectCableEnds(OCL* list, int32_t scope, uint32_t flags);
bool rpt_lab_passesFilter(const void* cableEnd, uint32_t flags);
bool rpt_lab_isFiberCable(const void* cableEnd);
// The end when it passes, the converters above it that pass, and with
// follow the next end on its cable.
void rpt_lab_addCableEnd(const void* cableEnd, OCL* list, bool follow, uint32_t flags);
// The cable ends below each connection of a director link, link or path.
void rpt_lab_addLinkCableEnds(const void* owner, OCL* list, uint32_t flags);
void rpt_lab_collectCuInterfaces(OCL* list, bool all, uint32_t flags);
void rpt_lab_collectDirectorPorts(OCL* list, bool all, uint32_t flags);
void rpt_lab_collectConverters(OCL* list, bool all, uint32_t flags);
void rpt_lab_collectPatchports(OCL* list, bool all, uint32_t flags);
void rpt_lab_collectStringInterfaces(OCL* list, bool all, uint32_t flags);

// The two names of a label pair: the upper end of the cable and the cable
// end itself, or for an interface of a linkage controller the upper ends at
// this and at the other linkage interface.
struct RptLabNames {
    std::string upper;
    std::string end;
};
RptLabNames rpt_lab_names(const void* cableEnd);
// The cable ID, "????" when the cable has none.
std::string rpt_lab_cableId(const void* cableEnd);

// The two rows of one cable end, each ended by CR LF. A field that holds a
// comma, a double quote, CR or LF is quoted with its quotes doubled, so a
// name cannot shift the fields after it.
std::string rpt_lab_rows(const void* cableEnd, const char* date);

// The collected list of the label run, from the output choice to the end of
// printing or of the file.
OCL& rpt_lab_cableList();
void rpt_lab_freeCableList();
// The label file, open from its choice to its end (HFILE_ERROR when none).
HFILE& rpt_lab_file();

// Writes the collected list's rows to the label file through a buffer
// flushed after each cable end that leaves it over 4,096 bytes; false when
// a write was short.
bool rpt_lab_writeRows();
// The file's run under its progress window: false, with message 7672 naming
// the file, when a write was short; the file is closed either way.
bool writeLabelFile(HWND owner, const char* fileName, bool (*rowWriter)());
// The save dialog and the file's creation (message 7673 when it cannot be
// created); true with the open file and its name in fileName.
bool rpt_lab_chooseLabelFile(HWND owner, char* fileName, size_t size);

// The label dialogs' templates and controls.
inline constexpr char LB_SELPRINTLABELS_TEMPLATE[] = "LB_SELPRINTLABELS";
inline constexpr char LB_SELOUT_TEMPLATE[] = "LB_SELOUT";
constexpr int RPT_LAB_IDC_ALL = 1201;
constexpr int RPT_LAB_IDC_VISIBLE = 1202;
constexpr int RPT_LAB_IDC_SELECTED = 1203;
constexpr int RPT_LAB_IDC_ALL_TYPES = 1204;
constexpr int RPT_LAB_IDC_FIBER = 1205;
constexpr int RPT_LAB_IDC_BUS_AND_TAG = 1206;
constexpr int RPT_LAB_IDC_PERMANENT_MUTABLE = 1207;
constexpr int RPT_LAB_IDC_PERMANENT = 1208;
constexpr int RPT_LAB_IDC_MUTABLE = 1209;
constexpr int RPT_LAB_IDC_WITH_WITHOUT = 1210;
constexpr int RPT_LAB_IDC_LABELLED = 1211;
constexpr int RPT_LAB_IDC_UNLABELLED = 1212;
constexpr int RPT_LAB_IDC_PCHID = 1213;
constexpr int RPT_LAB_IDC_HELP = 1214;
constexpr int RPT_LAB_IDC_PRINT = 1221;
constexpr int RPT_LAB_IDC_FILE = 1222;
constexpr int RPT_LAB_IDC_OUT_HELP = 1223;
void rpt_lab_registerDialogs(HINSTANCE module);
INT_PTR CALLBACK rpt_lab_selectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK rpt_lab_outputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// LB_SELPRINTLABELS: true when confirmed, the scope and filter stored.
bool rpt_lab_runSelectDialog(HWND owner);
// LB_SELOUT, the collection and the file output: true when labels are to
// be printed (the list stays for rpt_lab_printLabels).
bool rpt_lab_chooseOutput(HWND owner, HDC dc);

// Printing: the label fonts in slots 0-2 (normal) and 3-5 (small).
constexpr int32_t RPT_LAB_FONT_SLOTS = 6;
struct RptLabFont {
    HFONT font = nullptr;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t averageWidth = 0;
    int32_t height = 0;
    int32_t externalLeading = 0;
};
RptLabFont* rpt_lab_fonts();
void rpt_lab_createFonts(HDC dc);
// Set 0 normal, 1 small.
void rpt_lab_createFontSet(HDC dc, int32_t set, int32_t firstSlot, int32_t count);
void rpt_lab_clearFonts();
// Both names of the pair fit in the normal set's first two fonts.
bool rpt_lab_fitsOnLabel(HDC dc, const void* cableEnd);
// The text on one line, or two of whole words (hyphenated where a word
// alone is too wide); the width of the last line printed.
int32_t rpt_lab_drawLabelText(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t slot, int32_t raise);
// Two labels per collected cable end, 49 to a page; the list is freed.
bool rpt_lab_printLabels(HDC dc);
