// The user's side of the table export: the text-file options that shape the
// table files ("TEXT_FILE_OPTIONS", kept for the whole run and shared with
// the import), the choice of the tables and the folder to export
// ("EXPORT_DATA", kept in the settings file), and the Export Data command.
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
// The options dialog's first state, as at the start of a run (tests).
void iemain_forgetTextFileOptions();
// Register the two templates with the library's module.
void iemain_registerOptionsTemplate(HINSTANCE module);
void iemain_registerExportTemplate(HINSTANCE module);
