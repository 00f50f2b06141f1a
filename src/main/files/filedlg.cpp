/*
 * Asks the user for a file through the common open and save dialogs, driven by a table that gives
 * a purpose its title, filter, default extension and remembered folder. Callers pass a purpose to
 * filedlg_chooseFile, or go through filedlg_proposeFileName, which first builds a proposal from
 * the open file or a UPKO name and skips the dialog when a name is already waiting. The chosen
 * path returns in the caller's buffer, and its folder is stored for the next dialog with the same
 * key. A single static dialog state serves the calls, so two of them must not overlap.
 */
#include "main/filedlg.h"

#include <cstring>
#include <iterator>
#include <string>

#include <plat/comdlg.h>
#include <plat/ini.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/shell.h>
#include <plat/text.h>

#include "di/pdfparse.h"
#include "hi/rhver.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filecmds.h"
#include "main/logon.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obufile.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr uint32_t PURPOSE_CONTROLLER_DESCRIPTION = 3188;
constexpr char KEY_CONFIG_FOLDER[] = "CONFGDIR";
// Stands for a missing profile entry. A question mark cannot occur in a Windows path, so it cannot
// be mistaken for a stored folder.
constexpr char NOT_REMEMBERED[] = "?";
constexpr char UPKO_PART[] = "UPKO";
constexpr char NAMING_SCHEME_KEY[] = "FNSchemeLoadUPKO";
// Must hold the longest filter with both closing zeros, since lstrcpyn would silently cut a longer
// one and lose its last part.
constexpr size_t FILTER_SIZE = 512;
constexpr size_t EXTENSION_SIZE = 16;

// Filters, with "|" between their parts.
constexpr char kAllConfigurations[] =
    "KWB Files (*.kwb; *.kwbz; *.kwr; *.kwrz)|*.kwb;*.kwbz;*.kwr;*.kwrz|Work Files (*.kwb; *.kwbz)|*.kwb;*.kwbz|Prod "
    "Files (*.kwr; *.kwrz)|*.kwr;*.kwrz|All files (*.*)|*.*|";
constexpr char kWork[] = "Work Files (*.kwb; *.kwbz)|*.kwb;*.kwbz|All files (*.*)|*.*|";
constexpr char kProduction[] = "Prod files (*.kwr; *.kwrz)|*.kwr;*.kwrz|All files (*.*)|*.*|";
constexpr char kMCF[] = "Master Configuration File (*.mcf)|*.mcf|All files (*.*)|*.*|";
constexpr char kCompressedWork[] = "Work Configuration File (*.kwbz)|*.kwbz|All files (*.*)|*.*|";
constexpr char kPlainWork[] = "Work Configuration File (*.kwb)|*.kwb|All files (*.*)|*.*|";
constexpr char kDeck[] = "RUSK Deck Files (*.rusk)|*.rusk|All files (*.*)|*.*|";
constexpr char kListing[] = "Assembler Listing (*.txt)|*.txt|All files (*.*)|*.*|";
constexpr char kExportedUPKO[] = "Exported UPKOs (*.expupko)|*.expupko|All files (*.*)|*.*|";
constexpr char kText[] = "Text Files|*.txt|";
constexpr char kFCP[] = "FCP Data Files (*.csv)|*.csv|All files (*.*)|*.*|";
constexpr char kStatements[] = "I/O Configuration Statements files (*.iocfg)|*.iocfg|All files (*.*)|*.*|";
constexpr char kStatementsOrDeck[] =
    "I/O Configuration Statements files (*.iocfg; *.rusk)|*.iocfg;*.rusk|All files (*.*)|*.*|";
constexpr char kControllerDescription[] = "Controller Definition File (*.txt)|*.txt|";

// Open demands an existing file. Save asks before an existing file is replaced, while
// SaveWithoutPrompt returns the name without that question.
enum class DialogKind { Open, Save, SaveWithoutPrompt };
// The default extension: the configuration-file extension of a work or a
// production file, that of the open file's kind (its filter too), or a
// fixed one.
enum class DefaultExt { Work, Production, OpenFileKind, Fixed };

// What one dialog looks like. fixedExt is read just for DefaultExt::Fixed and may be null with the
// other kinds.
struct Form {
    DialogKind kind;
    const char* title; // null: the row has no such variant
    const char* filter;
    DefaultExt ext;
    const char* fixedExt;
};

// One table row. The key names the profile entry that remembers the folder, and rows with the same
// key share it: a deck exported under 3018 sets the folder where 3019 starts.
struct Purpose {
    uint16_t id;
    uint16_t sameAs; // a second id served by the row, 0 when none
    const char* key;
    Form form;
    Form variant1; // the form of variant 1, where the row has one
};

// Its null title is the mark that filedlg_chooseFile tests, so asking for variant 1 of such a row
// falls back to the row's normal form.
constexpr Form NO_VARIANT = {DialogKind::Open, nullptr, nullptr, DefaultExt::Fixed, nullptr};

// By purpose: the command that asks for the file, else the number of the
// button or step that does.
constexpr Purpose kPurposes[] = {
    {IDM_FILE_OPEN,
     IDM_FILE_OPEN_SPECIAL,
     "CONFGDIR",
     {DialogKind::Open, "File Open", kAllConfigurations, DefaultExt::Work, nullptr},
     NO_VARIANT},
    {IDM_FILE_COPY_FILES,
     0,
     "CONFGDIR",
     {DialogKind::Save, "Copy File To", kWork, DefaultExt::OpenFileKind, nullptr},
     NO_VARIANT},
    {IDM_FILE_BUILD_PRODUCTION,
     0,
     "CONFGDIR",
     {DialogKind::Save, "Save Production File", kProduction, DefaultExt::Production, nullptr},
     NO_VARIANT},
    {IDM_FILE_MAKE_WORK,
     0,
     "CONFGDIR",
     {DialogKind::Save, "Save Work File", kWork, DefaultExt::Work, nullptr},
     NO_VARIANT},
    {IDM_MCF_EXPORT, 0, "CONFGDIR", {DialogKind::Save, "Export MCF", kMCF, DefaultExt::Fixed, "mcf"}, NO_VARIANT},
    {IDM_MCF_IMPORT, 0, "CONFGDIR", {DialogKind::Open, "Import MCF", kMCF, DefaultExt::Fixed, "mcf"}, NO_VARIANT},
    {1214,
     0,
     "CONFGDIR",
     {DialogKind::Save, "Save Configuration File", kCompressedWork, DefaultExt::Fixed, "kwbz"},
     NO_VARIANT},
    {1215,
     0,
     "CONFGDIR",
     {DialogKind::Save, "Save Configuration File", kPlainWork, DefaultExt::Fixed, "kwb"},
     NO_VARIANT},
    {IDM_FILE_UPKOS,
     0,
     "CONFGDIR",
     {DialogKind::Save, "Choose Local File", kAllConfigurations, DefaultExt::Work, nullptr},
     NO_VARIANT},
    {IDM_FILE_IMPORT_DATA,
     0,
     "CONFGDIR",
     {DialogKind::Save, "New", kWork, DefaultExt::Work, nullptr},
     {DialogKind::Open, "File Open", kWork, DefaultExt::Work, nullptr}},
    {3018,
     0,
     "RUSKDIR",
     {DialogKind::SaveWithoutPrompt, "Export RUSK File for Tolvar", kDeck, DefaultExt::Fixed, "rusk"},
     NO_VARIANT},
    {3019,
     0,
     "RUSKDIR",
     {DialogKind::Open, "Import RUSK File from Tolvar", kDeck, DefaultExt::Fixed, "rusk"},
     NO_VARIANT},
    {3023, 0, "LISTDIR", {DialogKind::Save, "Save Assembler Listing", kListing, DefaultExt::Fixed, "txt"}, NO_VARIANT},
    {3027,
     0,
     "RUSKDIR",
     {DialogKind::Open, "Input RUSK File for Tolvar", kDeck, DefaultExt::Fixed, "rusk"},
     NO_VARIANT},
    {3028,
     0,
     "RUSKDIR",
     {DialogKind::SaveWithoutPrompt, "Output RUSK File for Tolvar", kDeck, DefaultExt::Fixed, "rusk"},
     NO_VARIANT},
    {3032,
     0,
     "CONFGDIR",
     {DialogKind::SaveWithoutPrompt, "Save Exported UPKO", kExportedUPKO, DefaultExt::Fixed, "txt"},
     NO_VARIANT},
    {3033,
     0,
     "CONFGDIR",
     {DialogKind::Open, "Load Exported UPKO", kExportedUPKO, DefaultExt::Fixed, "txt"},
     NO_VARIANT},
    {3035, 0, "LISTDIR", {DialogKind::Save, "Save CCF output", kText, DefaultExt::Fixed, "txt"}, NO_VARIANT},
    {3074, 0, "REPORTDIR", {DialogKind::Save, "Save UPKO Reports", kText, DefaultExt::Fixed, "txt"}, NO_VARIANT},
    {3084,
     0,
     "FCPDIR",
     {DialogKind::SaveWithoutPrompt, "Export FCP data for Porvane", kFCP, DefaultExt::Fixed, "csv"},
     NO_VARIANT},
    {3089, 0, "FCPDIR", {DialogKind::Open, "Input FCP data for Porvane", kFCP, DefaultExt::Fixed, "csv"}, NO_VARIANT},
    {3096,
     0,
     "RUSKDIR",
     {DialogKind::SaveWithoutPrompt, "Save I/O Configuration Statements", kStatements, DefaultExt::Fixed, "iocfg"},
     {DialogKind::SaveWithoutPrompt, "Save RUSK Statements", kDeck, DefaultExt::Fixed, "rusk"}},
    {3132,
     0,
     "RUSKDIR",
     {DialogKind::Open, "Load I/O Configuration Statements File", kStatementsOrDeck, DefaultExt::Fixed, "iocfg"},
     NO_VARIANT},
    {3188,
     0,
     "PDFSAVEDIR",
     {DialogKind::Save, "Save Controller Physical Description File As", kControllerDescription, DefaultExt::Fixed,
      "txt"},
     NO_VARIANT},
    // The compare loads these files, but through the save form, without
    // its prompt: the caller opens the chosen file.
    {4000,
     4003,
     "CONFGDIR",
     {DialogKind::SaveWithoutPrompt, "Load Configuration File", kAllConfigurations, DefaultExt::Work, nullptr},
     NO_VARIANT},
    {4051, 0, "REPORTDIR", {DialogKind::Save, "Save KWB Compare Reports", kText, DefaultExt::Fixed, "txt"}, NO_VARIANT},
    {4070,
     0,
     "LISTDIR",
     {DialogKind::Save, "Save Mismatch Resolution Summary", kText, DefaultExt::Fixed, "txt"},
     NO_VARIANT},
};
// A row added or removed must be matched here, so the table cannot change its length unnoticed.
static_assert(std::size(kPurposes) == 27);

// Finds the row by either of its ids, so 4003 yields the row of 4000. Because 0 means "no second
// id", the test for it keeps a purpose of 0 from matching the first row without one. An unknown
// purpose is a programming error and ends in the assertion.
const Purpose& purposeOf(uint32_t purpose)
{
    for (const Purpose& p : kPurposes)
        if (p.id == purpose || (p.sameAs != 0 && p.sameAs == purpose))
            return p;
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

// Asks for the compression setting at the time of the call, so proposals and default extensions
// follow a change of that setting.
LPCSTR configExtension(BOOL production, BOOL withDot)
{
    return fMgmt_getFileExtension(file_isCompressionOn(), production, withDot);
}

// The dialog's structure and buffers live in static storage, as the hook
// and the dialog hold their addresses for as long as it runs.
struct DialogState {
    // Its pointers lead into the buffers below, so the whole structure has to stay in place while
    // a dialog runs.
    OPENFILENAME ofn;
    char file[FILEDLG_NAME_SIZE];
    // Filled with at most MAX_PATH characters including the zero. The two extra places leave room
    // for the backslash added to a bare drive.
    char folder[MAX_PATH + 2];
    char filter[FILTER_SIZE];
    char ext[EXTENSION_SIZE];
};
DialogState g_dialog;

// Only the first paint after the dialog's start centres it.
bool g_centred = false;

// Turns the readable form into the zero-separated list that the dialog expects. "Text
// Files|*.txt|" becomes "Text Files", zero, "*.txt", zero, and the string's own terminator
// supplies the second zero that ends the list. A filter without the final bar would lack that
// double zero.
void setFilter(const char* filter)
{
    lstrcpyn(g_dialog.filter, filter, sizeof g_dialog.filter);
    for (char& c : g_dialog.filter)
        if (c == '|')
            c = 0;
}

// The extension goes in without its period, as lpstrDefExt requires. The dialog appends it when
// the user types a name without one.
void setExtension(const Form& form)
{
    switch (form.ext) {
    case DefaultExt::Work:
        lstrcpyn(g_dialog.ext, configExtension(FALSE, FALSE), sizeof g_dialog.ext);
        break;
    case DefaultExt::Production:
        lstrcpyn(g_dialog.ext, configExtension(TRUE, FALSE), sizeof g_dialog.ext);
        break;
    case DefaultExt::OpenFileKind:
        lstrcpyn(g_dialog.ext, configExtension(getConfigIsProd() ? TRUE : FALSE, FALSE), sizeof g_dialog.ext);
        break;
    case DefaultExt::Fixed:
        lstrcpyn(g_dialog.ext, form.fixedExt, sizeof g_dialog.ext);
        break;
    }
}

// The remembered folder of the key, else the default one; a bare drive
// gets its root.
void setInitialFolder(const char* key, uint32_t purpose)
{
    lstrcpyn(g_dialog.folder, util_getPrivateProfileString(key, NOT_REMEMBERED), MAX_PATH);
    if (lstrcmp(g_dialog.folder, NOT_REMEMBERED) == 0)
        filedlg_defaultFolder(g_dialog.folder, purpose);
    // "D:" alone means the current directory of that drive, so it becomes "D:\". The length test
    // keeps a lone colon or an empty folder out of the index and the append.
    const size_t n = std::strlen(g_dialog.folder);
    if (n >= 2 && g_dialog.folder[n - 1] == ':')
        lstrcat(g_dialog.folder, "\\");
}

// The text from the first `from` to the first of `ends` behind it.
std::string partFrom(const std::string& text, size_t from, const char* ends)
{
    // With no end character behind the start, the rest of the text is taken. From
    // "SYS1.UPKO01.WORK", start 5 and end "." give "UPKO01".
    const size_t end = text.find_first_of(ends, from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The open configuration's file name without folder and without anything
// from its first period.
std::string openFileBaseName()
{
    // "plant.v2.kwb" gives "plant". A name without a period is kept whole, because find then
    // returns npos and substr takes everything.
    const std::string name = extractPathParts(fMgmt_getCFGName(), EPP_FNAME | EPP_EXT);
    return name.substr(0, name.find('.'));
}

} // namespace

// The box has no owner window, so MB_TASKMODAL is what blocks the program's other top-level
// windows of this thread until it is answered.
void filedlg_showDialogError(DWORD code)
{
    char text[RINGSTRING_SIZE];
    wsprintf(text, RingString(MSGID_COMMON_DIALOG_ERROR_SELECTING_FILE), code);
    MessageBox(nullptr, text, main_getCaption(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Returns 1 with the full path in name, or 0 with name unchanged after a cancel or a dialog
// failure. On entry name supplies the proposal, of which the file part is used, and it must have
// room for FILEDLG_NAME_SIZE characters.
int32_t filedlg_chooseFile(LPSTR name, uint32_t purpose, int32_t variant)
{
    // Table ids are 16 bits wide, so the upper half of the purpose is dropped before the search.
    purpose &= 0xFFFF;
    const Purpose& row = purposeOf(purpose);
    // Purpose 3096 with variant 1 offers RUSK statements, with any other variant the I/O
    // configuration statements.
    const Form& form = variant == 1 && row.variant1.title ? row.variant1 : row.form;

    // Clears what an earlier dialog left. Without this, its flags or hook could carry over into
    // this one, as the hook is set for a single command below.
    std::memset(&g_dialog, 0, sizeof g_dialog);
    std::string proposal = extractPathParts(name, EPP_FNAME | EPP_EXT);
    // A proposal of "unit.txt" becomes "Myunit.txt".
    if (purpose == PURPOSE_CONTROLLER_DESCRIPTION)
        proposal = "My" + proposal;
    lstrcpyn(g_dialog.file, proposal.c_str(), sizeof g_dialog.file);
    // A production file being copied gets the production filter in place of the row's work filter,
    // matching the extension that setExtension picks from the same state.
    setFilter(form.ext == DefaultExt::OpenFileKind && getConfigIsProd() ? kProduction : form.filter);
    setExtension(form);
    setInitialFolder(row.key, purpose);

    OPENFILENAME& ofn = g_dialog.ofn;
    ofn.lStructSize = sizeof ofn;
    // Takes the popup that was last active, so that the dialog belongs to a dialog already open
    // above the main window and not to the window beneath it.
    ofn.hwndOwner = GetLastActivePopup(main_getMainHwnd());
    ofn.lpstrFilter = g_dialog.filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = g_dialog.file;
    ofn.nMaxFile = sizeof g_dialog.file;
    ofn.lpstrInitialDir = g_dialog.folder;
    ofn.lpstrTitle = form.title;
    ofn.lpstrDefExt = g_dialog.ext;
    const bool open = form.kind == DialogKind::Open;
    if (open)
        ofn.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    else
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                    (form.kind == DialogKind::Save ? OFN_OVERWRITEPROMPT : 0);
    // The hook is tied to the running command and not to the purpose, so it applies to a file
    // dialog shown under another purpose during the import too.
    if (command_getCurrentCommand() == IDM_FILE_IMPORT_DATA) {
        ofn.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        ofn.lpfnHook = filedlg_centreHook;
    }

    const BOOL chosen = open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
    if (!chosen) {
        // A cancel also makes the dialog function return FALSE, but leaves the extended error at
        // 0. Just a real failure is reported.
        if (DWORD code = CommDlgExtendedError())
            filedlg_showDialogError(code);
        return 0;
    }
    // The folder is remembered after a successful choice, so a cancelled dialog does not move the
    // starting point.
    util_setPrivateProfileString(row.key, extractPathParts(g_dialog.file, EPP_DRIVE | EPP_DIR));
    lstrcpyn(name, g_dialog.file, FILEDLG_NAME_SIZE);
    return 1;
}

// Returns 1 with a file name, or 0 when the dialog gave none. upkoName is an input for the copy
// and UPKO purposes, but an output for IDM_FILE_OPEN_SPECIAL when a name is waiting. Other
// purposes than those listed end in the assertion.
int32_t filedlg_proposeFileName(LPSTR upkoName, LPSTR fileName, uint32_t purpose)
{
    fileName[0] = 0;
    switch (purpose) {
    case IDM_FILE_OPEN:
    case IDM_FILE_OPEN_SPECIAL:
        if (main_hasConfigFileName()) {
            lstrcpyn(fileName, main_getConfigFileName(), FILEDLG_NAME_SIZE);
            if (purpose == IDM_FILE_OPEN_SPECIAL)
                lstrcpyn(upkoName, main_getOpenUpkoName(), FMGMT_UPKO_MAX + 1);
            // The waiting names serve one open. Clearing them makes the next one show the dialog
            // again.
            main_clearConfigFileNames();
            return 1;
        }
        break;
    case IDM_FILE_COPY_FILES:
    case IDM_FILE_UPKOS:
        filedlg_fileNameFromUPKO(fileName, upkoName);
        break;
    case IDM_FILE_BUILD_PRODUCTION:
    case IDM_FILE_MAKE_WORK: {
        // The running command outranks the purpose: under IDM_FILE_MAKE_WORK even the production
        // purpose proposes a work file. The work purpose under a command that is neither of the
        // two is a programming error.
        const UINT command = command_getCurrentCommand();
        BOOL production = FALSE;
        if (command == IDM_FILE_MAKE_WORK)
            production = FALSE;
        else if (command == IDM_FILE_BUILD_PRODUCTION || purpose == IDM_FILE_BUILD_PRODUCTION)
            production = TRUE;
        else
            LocalAssertFail(__FILE_NAME__, __LINE__);
        const std::string proposal = openFileBaseName() + configExtension(production, TRUE);
        lstrcpyn(fileName, proposal.c_str(), FILEDLG_NAME_SIZE);
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return filedlg_chooseFile(fileName, purpose, 0);
}

// Tries the user's naming scheme first, for IDM_FILE_UPKOS alone, and otherwise cuts a base name
// out of the UPKO name and adds the configuration extension. fileName needs room for
// FILEDLG_NAME_SIZE characters, and a null upkoName counts as empty.
void filedlg_fileNameFromUPKO(LPSTR fileName, LPCSTR upkoName)
{
    const UINT command = command_getCurrentCommand();
    if (command == IDM_FILE_UPKOS) {
        char scheme[FILEDLG_NAME_SIZE] = {};
        GetPrivateProfileString(PROFILE_TRACE_SECTION, NAMING_SCHEME_KEY, "", scheme, sizeof scheme, getProfileName());
        if (scheme[0]) {
            obuBFI_BuildFilenameFromUpkoName(fileName, FILEDLG_NAME_SIZE, upkoName, scheme, login_getUserName());
            lstrcpyn(fileName, fMgmt_adaptCFGFileExtension(fileName, file_isCompressionOn()), FILEDLG_NAME_SIZE);
            return;
        }
    }
    // The name comes from the host: only a safe base name may reach the
    // save dialog's proposal.
    const std::string name = upkoName ? upkoName : "";
    // "SYS1.UPKO01.WORK" gives "UPKO01" where a period ends the part, and "UPKO01.WORK" on a Hollo
    // host, where a blank does. Without UPKO in the name the last qualifier is used, so "A.B.C"
    // gives "C".
    const size_t at = name.find(UPKO_PART);
    std::string part;
    if (at != std::string::npos)
        part = partFrom(name, at, rh_HostIsHollo() ? " " : ".");
    else
        part = name.substr(name.find_last_of('.') == std::string::npos ? 0 : name.find_last_of('.') + 1);
    // Cleaning comes before the extension is added, so that it works on the host's text alone. If
    // nothing is left, the fixed word keeps the proposal from being a bare extension.
    part = obuSafeFileNamePart(part);
    if (part.empty())
        part = UPKO_PART;
    const BOOL production =
        (command == IDM_FILE_COPY_FILES && getConfigIsProd()) || command == IDM_FILE_BUILD_PRODUCTION ? TRUE : FALSE;
    part += configExtension(production, TRUE);
    lstrcpyn(fileName, part.c_str(), FILEDLG_NAME_SIZE);
}

// Tries the configuration folder, then the user's documents folder, then the current directory,
// and leaves an empty string if all fail. The buffer must hold MAX_PATH characters, which
// SHGetFolderPath takes for granted.
void filedlg_defaultFolder(LPSTR folder, uint32_t purpose)
{
    if (purpose == PURPOSE_CONTROLLER_DESCRIPTION) {
        lstrcpyn(folder, pdfparse_controllerSaveFolder().c_str(), MAX_PATH);
        return;
    }
    lstrcpyn(folder, util_getPrivateProfileString(KEY_CONFIG_FOLDER, NOT_REMEMBERED), MAX_PATH);
    if (lstrcmp(folder, NOT_REMEMBERED) != 0)
        return;
    if (SUCCEEDED(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return;
    if (GetCurrentDirectory(MAX_PATH, folder) == 0)
        folder[0] = 0;
}

// Centring waits for the first paint after WM_INITDIALOG, and the flag stops later paints from
// pulling back a dialog that the user has moved. Returning 0 leaves the messages to the default
// dialog handling.
UINT_PTR CALLBACK filedlg_centreHook(HWND dialog, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        g_centred = false;
    } else if (message == WM_PAINT && !g_centred) {
        util_centerWindow(dialog);
        g_centred = true;
    }
    return 0;
}
