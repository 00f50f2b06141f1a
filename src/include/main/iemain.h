// The user's side of the table export and import: the text-file options
// that shape the table files ("TEXT_FILE_OPTIONS", kept for the whole run and
// shared by both), the choice of the tables and the folder to export
// ("EXPORT_DATA", kept in the settings file), the Export Data command, and
// the Import Data command with its choice of the target file
// ("CHOOSE_KWB_FILE_TYPE"), of its UPKO ("CHOOSE_UPKO_TYPE") and of the
// import files.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

constexpr char IEMAIN_OPTIONS_DIALOG[] = "TEXT_FILE_OPTIONS";
constexpr int IEMAIN_IDC_COMMAS = 3000;
constexpr int IEMAIN_IDC_TABS = 3001;
constexpr int IEMAIN_IDC_OTHER = 3002;
constexpr int IEMAIN_IDC_OTHER_DELIMITER = 3003;
constexpr int IEMAIN_IDC_DOTS = 3004;
constexpr int IEMAIN_IDC_SLASHES = 3005;
constexpr int IEMAIN_IDC_BACKSLASHES = 3006;
constexpr int IEMAIN_IDC_COLONS = 3007;
constexpr int IEMAIN_IDC_OTHER_SEPARATOR_BUTTON = 3008;
constexpr int IEMAIN_IDC_OTHER_SEPARATOR = 3009;
constexpr int IEMAIN_IDC_FIELD_NAMES = 3010;
constexpr int32_t IEMAIN_OPTIONS_HELP = 5590;

constexpr char IEMAIN_EXPORT_DIALOG[] = "EXPORT_DATA";
constexpr int IEMAIN_IDC_EXPORT_LIST = 3000;
constexpr int IEMAIN_IDC_ADD = 3001;
constexpr int IEMAIN_IDC_REMOVE = 3002;
constexpr int IEMAIN_IDC_SKIP_LIST = 3003;
constexpr int IEMAIN_IDC_FOLDER = 611;
constexpr int32_t IEMAIN_EXPORT_HELP = 5593;
// The folder buffer of the export, with its terminator.
constexpr int32_t IEMAIN_FOLDER_SIZE = 260;

constexpr char IEMAIN_FILE_TYPE_DIALOG[] = "CHOOSE_KWB_FILE_TYPE";
constexpr int IEMAIN_IDC_EXISTING_FILE = 3000;
constexpr int IEMAIN_IDC_NEW_FILE = 3001;
constexpr int32_t IEMAIN_FILE_TYPE_HELP = 5591;

constexpr char IEMAIN_UPKO_DIALOG[] = "CHOOSE_UPKO_TYPE";
constexpr int IEMAIN_IDC_UPKO_OF_FILE = 3000;
constexpr int IEMAIN_IDC_UPKO_NAME = 3001;
constexpr int IEMAIN_IDC_USE_UPKO = 3002;
constexpr int IEMAIN_IDC_OTHER_UPKO = 3003;
constexpr int32_t IEMAIN_UPKO_HELP = 5592;

// The help of the import files' open dialog.
constexpr int32_t IEMAIN_IMPORT_FILES_HELP = 5594;
// The open dialog's buffer of the chosen names.
constexpr int32_t IEMAIN_IMPORT_FILES_SIZE = 780;

// Runs "TEXT_FILE_OPTIONS" (import 1, export 0) with the run's last
// choices; OK sets the library's delimiter and concatenator, and for an
// export the ".csv" file type and the field-name row. True on OK.
BOOL iemain_textFileOptions(HWND owner, int32_t import);
// Runs "EXPORT_DATA" over the 30 export-enabled flags in table-id order
// (*enabled, a collection list): OK writes the flags, the folder (at most
// size - 1 characters, with a trailing backslash) and the settings. True
// when OK was pressed and at least one table is enabled.
BOOL iemain_chooseExportTables(HWND owner, char* folder, int32_t size, OCL* enabled);
// Export Data: the tables and folder, the options, the files written and
// the closing box.
void iemain_runExport(HWND owner);
// The delimiter button the options dialog last ended with (3000 commas,
// 3001 tabs, 3002 another character).
int iemain_rememberedDelimiterButton();
// The options dialog's first state, as at the start of a run (tests).
void iemain_forgetTextFileOptions();

// Import Data: asked to go on, the target file chosen and related to its
// UPKO's master configuration file, the tables read and applied; then saved
// (shown), or, after a failure, the target closed without its changes.
void iemain_runImport(HWND owner);
// The file that receives the import, open for update: an existing one
// (*newFile 0; *resyncNeeded when its time stamps differ from its UPKO's) or
// a new one built from a UPKO (*newFile and *resyncNeeded 1). False when the
// user cancelled; nothing is open then.
BOOL iemain_chooseImportTarget(HWND owner, int32_t* newFile, int32_t* resyncNeeded);
// A new file, the UPKO chosen and its session open, and the new
// configuration of that UPKO built. Asks again after a failure; false when
// cancelled.
BOOL iemain_chooseNewTarget(HWND owner);
// An existing file read for the import, open for update, and (online) the
// session of its UPKO open. Asks again after a failure; false when
// cancelled.
BOOL iemain_chooseExistingTarget(HWND owner, int32_t* resyncNeeded);
// "CHOOSE_UPKO_TYPE" for the file `fileName` (without its folder) until the
// session of the file's UPKO or of another one chosen is open; then
// *resyncNeeded when the time stamps of file and UPKO differ. False when
// cancelled.
BOOL iemain_chooseUPKOForFile(HWND owner, LPCSTR fileName, int32_t* resyncNeeded);
// Reads the chosen import files into tables and applies them to the open
// configuration (after a resynchronisation when `resyncNeeded`), with the
// import's messages and the discrepancy lists that follow. True when the
// import was applied.
BOOL iemain_applyImport(HWND owner, int32_t resyncNeeded);
// The open dialog of the import files, from the folder of the last import;
// the choice recorded in the table library. True when a file is recorded.
BOOL iemain_chooseImportFiles(HWND owner);
// The import folder is read from the settings again at the next choice
// (tests).
void iemain_forgetImportFolder();
// Register the templates with the library's module.
void iemain_registerOptionsTemplate(HINSTANCE module);
void iemain_registerExportTemplate(HINSTANCE module);
void iemain_registerImportTemplates(HINSTANCE module);
