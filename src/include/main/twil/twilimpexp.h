// The import and export wizard of remote-copy links ("Import/Export TWIL
// Connections"): TWILSPAN commands or Wenlock control statements read into
// the configuration in one unit of work, or written from it, with the last
// operation, format and files remembered.
#pragma once

#include <string>

#include <plat/core.h>

constexpr int TWILIE_OPERATION_PAGE = 3022;
constexpr int TWILIE_FORMAT_PAGE = 3035;
constexpr int TWILIE_OPTIONS_PAGE = 3024;
constexpr int TWILIE_FILE_PAGE = 3023;
constexpr int TWILIE_IDC_HEADING = 631;
constexpr int TWILIE_IDC_IMPORT = 1023;
constexpr int TWILIE_IDC_EXPORT = 1024;
constexpr int TWILIE_IDC_TWILSPAN = 1059;
constexpr int TWILIE_IDC_WENLOCK = 1060;
constexpr int TWILIE_IDC_FILE = 1021;
constexpr int TWILIE_IDC_BROWSE = 1022;
// The longest file name the import settings take.
constexpr int TWILIE_MAX_NAME = 259;
constexpr char TWILIE_CAPTION[] = "Import/Export TWIL Connections";
constexpr char TWILIE_UNDO[] = "import TWIL connections";

// What the wizard keeps for the program's life: the last operation (1023 or
// 1024) and format (1059 or 1060), 0 until chosen in this run of the
// program, the file name and the text options handed back at Finish.
struct TWILImpExpData {
    int operation = 0;
    int format = 0;
    std::string fileName;
    char delimiter = ',';
    char concatenator = '.';
    bool fieldNames = false;
    bool imported = false;

    // "TWILIMPORTFILE" or "TWILEXPORTFILE" with the format's position.
    std::string getFileKey() const;
};

// The wizard's choices, kept for the program's life.
TWILImpExpData& twil_importExportData();

// Runs the wizard; true when it imported something.
bool twil_runImportExportWizard(HWND parent);
// One import of the format's file, captured before, inside its own frame
// and unit of work; false when it failed or its changes were discarded.
// `imported` tells whether the configuration changed.
bool twil_importConnections(int format, bool& imported);

void twilimpexp_registerTemplates(HINSTANCE module);
