// The Compare KWB Files command: its dialogs, and the run that exports two
// configurations as table files into folders of its own, compares them and
// removes the folders again. The work area, the folders, the export of both
// sides and the clean-up also serve the comparison with the master
// configuration file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>
#include <plat/res.h>

class KComp_Report;
struct OBUGB;

constexpr char KWBCOMP_DIALOG[] = "KWBCOMP_DIALOG";
constexpr char KWBCOMP_OPTION_DIALOG[] = "KWBCOMP_OPTION_DIALOG";
constexpr char KWBCOMP_OUTPUT_DIALOG[] = "KWBCOMP_OUTPUT_DIALOG";

// The compare dialog.
constexpr int KWBCOMP_IDC_NEW_FILE = 4000;
constexpr int KWBCOMP_IDC_NEW_BROWSE = 4001;
constexpr int KWBCOMP_IDC_LOADED = 4002;
constexpr int KWBCOMP_IDC_OLD_FILE = 4003;
constexpr int KWBCOMP_IDC_OLD_BROWSE = 4004;
// The group check boxes; the report check boxes are 4006 to 4032 between them.
constexpr int KWBCOMP_IDC_PROCESSOR_GROUP = 4005;
constexpr int KWBCOMP_IDC_SWITCH_GROUP = 4009;
constexpr int KWBCOMP_IDC_CONTROLLER_GROUP = 4012;
constexpr int KWBCOMP_IDC_DEVICE_GROUP = 4015;
constexpr int KWBCOMP_IDC_CROSSBAR_GROUP = 4019;
constexpr int KWBCOMP_IDC_PATCHPORT_GROUP = 4022;
constexpr int KWBCOMP_IDC_GENERAL_BOX_GROUP = 4026;
constexpr int KWBCOMP_IDC_CONNECTION_GROUP = 4029;
constexpr int KWBCOMP_IDC_FIRST_REPORT = 4006;
constexpr int KWBCOMP_IDC_LAST_REPORT = 4032;
// The options dialog: options 0 to 5 in this order.
constexpr int KWBCOMP_IDC_ADDED = 4060;
constexpr int KWBCOMP_IDC_DELETED = 4061;
constexpr int KWBCOMP_IDC_UNCHANGED = 4062;
constexpr int KWBCOMP_IDC_UNCHANGED_ATTRIBUTES = 4063;
constexpr int KWBCOMP_IDC_MODIFIED = 4064;
constexpr int KWBCOMP_IDC_MODIFIED_ALL_ATTRIBUTES = 4065;
// The output window.
constexpr int KWBCOMP_IDC_OUTPUT = 4050;
constexpr int KWBCOMP_IDC_SAVE_AS = 4051;

constexpr int32_t KWBCOMP_HELP_DIALOG = 5980;
constexpr int32_t KWBCOMP_HELP_OPTIONS = 5981;
constexpr int32_t KWBCOMP_HELP_OUTPUT = 5982;
// The trace class of the run's lines.
constexpr int32_t KWBCOMP_TRACE = 30000;
constexpr char KWBCOMP_VIEW_NAME[] = "*compareKWB*";

// One run's files and folders. A side that is not exported names a folder
// of tables exported before, as its file and its folder.
struct CompareWorkArea {
    std::string tmpFolder; // empty when neither side is exported
    std::string newFolder;
    std::string oldFolder;
    std::string newFile; // after the export: the name it was opened under
    std::string oldFile;
    int32_t newIsCurrent = 0; // a configuration was open when the run began: the new side
    int32_t exportNew = 0;
    int32_t exportOld = 0;
    std::string viewName;
    std::string newUpko; // the data set name of the new side, when this run opened it
    std::string oldUpko;
};

// The tables a run exports: names in the export's table order, each with
// its flag (1 = export).
struct CompareTableFlag {
    std::string name;
    int32_t exportFlag = 0;
};
constexpr size_t KWBCOMP_TABLE_COUNT = 32;
using CompareTableList = std::array<CompareTableFlag, KWBCOMP_TABLE_COUNT>;

// Menu command 1305: the compare dialog with the comparison-running flag
// set; its result.
int32_t kwbcomp_command(HWND owner);
// 0 after OK (the context's six options set from the boxes), 1 after Cancel.
int32_t kwbcomp_optionDialog(HWND owner, KComp_Report* context);

// The work area cleared and the table list filled, every flag 0.
void kwbcomp_initWorkArea(CompareWorkArea& work, CompareTableList& tables);
// Which sides are exported, and the run's temporary folder with "new" and
// "old" in it for them (none when neither is). 0, or -1 after the box that
// says why, nothing left behind.
int32_t kwbcomp_prepareFolders(CompareWorkArea& work);
// Both sides exported in turn, the configuration open before open again
// afterwards, the operating mode standalone meanwhile. 1 when every needed
// configuration was opened and exported, 0 otherwise (shown, or cancelled
// by the user at the question about unsaved changes).
int32_t kwbcomp_exportBoth(HWND mainWindow, CompareWorkArea& work, const CompareTableList& tables);
// The open configuration's flagged tables into the folder; 1 when written,
// else 0 after "Export unsuccessful".
int32_t kwbcomp_exportSide(const std::string& folder, const CompareTableList& tables);
// The exported files and the run's folders removed; a folder that cannot
// be removed is traced.
void kwbcomp_cleanup(const CompareWorkArea& work, const CompareTableList& tables);
// Opens the file through the main window's Open (or, with a data set name,
// Open Special); a missing file is looked for under its compressed or
// uncompressed twin's name. 1 when a configuration file is open afterwards.
int32_t kwbcomp_cfgLoad(HWND mainWindow, const std::string& file, const char* upkoName);
// The main window's Close, which saves a changed configuration.
void kwbcomp_cfgClose(HWND mainWindow, const std::string& file);

// The output window over the report text (a growing buffer): 0 after
// Close, 1 after an OK command.
INT_PTR kwbcomp_showOutput(HWND owner, OBUGB* report);
// A window that shows a text as the output window does (its control 4050,
// font, Save As and messages): the template, the id of its Save As button
// (also the file dialog's purpose), its help topic, and what IDOK and
// IDCANCEL end it with.
struct CompareTextWindow {
    const char* templateName;
    int saveId;
    int32_t helpId;
    INT_PTR okResult;
    INT_PTR cancelResult;
};
INT_PTR kwbcomp_showTextWindow(HWND owner, OBUGB* report, const CompareTextWindow& kind);
// Such a window's template: the text control and the given buttons below.
PlatDialog kwbcomp_textWindowTemplate(const char* name, const char* caption, std::vector<PlatDialogItem> buttons);
// Its procedure; the creation parameter is the window's record (its report
// text and font), which kwbcomp_showOutput makes.
INT_PTR CALLBACK kwbcomp_outputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The compare dialog's procedure.
INT_PTR CALLBACK kwbcomp_dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void kwbcomp_registerDialogTemplate(HINSTANCE module);
void kwbcomp_registerOptionTemplate(HINSTANCE module);
void kwbcomp_registerOutputTemplate(HINSTANCE module);
