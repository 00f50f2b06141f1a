// A whole UPKO exported from the host into a PC file in the host's own
// exported form, and such a file imported into a UPKO on the host, with the
// transfer's progress in the running dialog's status bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <plat/core.h>

constexpr char UPKOEXP_EXPORT_DIALOG[] = "EXPORT_UPKO";
constexpr char UPKOEXP_IMPORT_DIALOG[] = "IMPORT_UPKO";
constexpr int UPKOEXP_IDC_UPKO = 3003;
constexpr int UPKOEXP_IDC_FILE = 612;
constexpr int UPKOEXP_IDC_EXPORT_BROWSE = 3032;
constexpr int UPKOEXP_IDC_IMPORT_BROWSE = 3033;
constexpr int UPKOEXP_IDC_VOLUME = 634;
constexpr int UPKOEXP_IDC_VOLUME_LABEL = 635;
constexpr int UPKOEXP_IDC_REPLACE = 3034;
constexpr int UPKOEXP_IDC_STATUS = 3036;
// The exported form travels in records of this size.
constexpr uint32_t UPKOEXP_RECORD = 4096;
// The pieces the export writes, each followed by its progress.
constexpr uint32_t UPKOEXP_WRITE_PIECE = 65536;

// 1 exported, 0 cancelled.
INT_PTR upkoexp_runExportDialog(HWND parent, LPCSTR upkoName);
// `name` (FMGMT_UPKO_MAX + 1 bytes) enters with the proposal and leaves
// with the imported UPKO's name, or empty when cancelled.
INT_PTR upkoexp_runImportDialog(HWND parent, LPSTR name);

// What a caller that measures a transfer hands to obuMainNotify; the first
// call with it starts its clock.
struct ObuXferProgress {
    uint32_t size = 0;
    uint32_t transferred = 0;
    BOOL started = FALSE;
    DWORD startTime = 0;
};
// The text in the running export or import dialog's status bar; nothing
// while none runs, for a null text or a record of fewer than 4096 bytes.
// With a record and ShowXferRate on, calls after the first add the rate
// ("%s, %.0f kBit/sec"). Returns 0.
int32_t obuMainNotify(ObuXferProgress* progress, int32_t ignored, LPCSTR text);

// The UPKO name typed in the dialog's field 3003: on a hypervisor host its
// three parts as "%s %s %s", else the data set name without apostrophes or
// qualified by the logon user. None after the error box (the focus on the
// field).
std::optional<std::string> upkoexp_parseUpkoName(HWND dialog);
// True once the UPKO stands in the file; every failure is shown.
bool upkoexp_exportToFile(HWND dialog, LPCSTR upkoName, LPCSTR fileName);
bool upkoexp_importFromFile(HWND dialog, LPCSTR upkoName, LPCSTR fileName, LPCSTR volume, bool replace);

void upkoexp_registerTemplates(HINSTANCE module);
