// The handlers of the File menu's commands.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The File menu's commands that choose configuration files.
constexpr UINT FILECMD_OPEN = 1101;
constexpr UINT FILECMD_OPEN_SPECIAL = 1102;
constexpr UINT FILECMD_SAVE = 1103;
constexpr UINT FILECMD_CLOSE = 1104;
constexpr UINT FILECMD_COPY_FILES = 1202;
constexpr UINT FILECMD_BUILD_PRODUCTION = 1203;
constexpr UINT FILECMD_MAKE_WORK = 1204;
constexpr UINT FILECMD_UPKOS = 1301;
constexpr UINT FILECMD_PAGE_SETUP = 1401;
constexpr UINT FILECMD_PRINT_DIAGRAM = 1402;
constexpr UINT FILECMD_IMPORT_DATA = 1501;
constexpr UINT FILECMD_EXIT = 1601;

// "&Open..." and "Open Specia&l...": opens a configuration file, refreshes
// everything after the load and saves at once when the open asks for it;
// in the conversion mode of the predecessor's files Open Special chains
// itself with Save.
int32_t filecmd_open(UINT id, int32_t* validate, int32_t* mayValidate);
// "&Save": saves the configuration file with painting stopped; in the
// conversion mode of the predecessor's files Open Special follows.
int32_t filecmd_save(UINT id, int32_t* validate, int32_t* mayValidate);
// "&Close": closes the configuration (saving a change first) and shows the
// empty diagram, fitted.
int32_t filecmd_close(UINT id, int32_t* validate, int32_t* mayValidate);
// "Copy Co&nfiguration Files...": with painting stopped.
int32_t filecmd_copyFiles(UINT id, int32_t* validate, int32_t* mayValidate);
// "Page Se&tup...": the page setup dialog, then a rebuild when the pages
// changed.
int32_t filecmd_pageSetup(UINT id, int32_t* validate, int32_t* mayValidate);
// "Print Dia&gram...": the print dialog and the print job.
int32_t filecmd_printDiagram(UINT id, int32_t* validate, int32_t* mayValidate);
// "E&xit": asks the main window to close, which asks the user first.
int32_t filecmd_exit(UINT id, int32_t* validate, int32_t* mayValidate);
