// The import files: chosen in a multiple-selection open dialog from the
// folder of the last import ("IMPORTDIR"), recorded in the table library,
// and the folder kept for the next import.
#include <plat/comdlg.h>
#include <plat/help.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "di/distart.h"
#include "di/iefiles.h"
#include "main/filedlg.h"
#include "main/iemain.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr char KEY_IMPORT_FOLDER[] = "IMPORTDIR";
constexpr char IMPORT_FOLDER_UNSET[] = "?";
constexpr char IMPORT_FILES_TITLE[] = "Choose Import Files";

// The folder of the last import in this run; read from the settings at the
// first choice.
std::string g_importFolder;
bool g_importFolderRead = false;

std::string importStartFolder()
{
    if (!g_importFolderRead) {
        g_importFolderRead = true;
        g_importFolder = util_getPrivateProfileString(KEY_IMPORT_FOLDER, IMPORT_FOLDER_UNSET);
        if (g_importFolder == IMPORT_FOLDER_UNSET) {
            char current[MAX_PATH] = {};
            const DWORD n = GetCurrentDirectory(sizeof current, current);
            g_importFolder = n > 0 && n < sizeof current ? current : "";
        }
    }
    std::string folder = g_importFolder;
    if (folder.size() > 1 && folder.back() == ':')
        folder += '\\';
    return folder;
}

// The catalogue's filter with each "|" made a terminator.
std::string importFilterOf(int32_t message)
{
    std::string filter = RingString(message);
    std::replace(filter.begin(), filter.end(), '|', '\0');
    return filter;
}

// The folder part of a selection: of a single name's path, or of the folder
// that heads several names.
std::string selectionFolder(const char* selection)
{
    const size_t first = std::strlen(selection);
    if (selection[first + 1] == 0)
        return extractPathParts(selection, EPP_DRIVE | EPP_DIR);
    return extractPathParts((std::string(selection, first) + '\\').c_str(), EPP_DRIVE | EPP_DIR);
}

UINT_PTR CALLBACK importFilesHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(CDN_HELP)) {
        kwbHelp(main_getMainHwnd(), getGszHelpFileName(), HH_HELP_CONTEXT, IEMAIN_IMPORT_FILES_HELP);
        setGbHelpCalled(1);
        return 0;
    }
    return filedlg_centreHook(dialog, message, wParam, lParam);
}

} // namespace

BOOL iemain_chooseImportFiles(HWND owner)
{
    const std::string folder = importStartFolder();
    const bool commas = iemain_rememberedDelimiterButton() == IEMAIN_IDC_COMMAS;
    const std::string filter = importFilterOf(commas ? MSGID_FILTER_CSV_FIRST : MSGID_FILTER_TXT_FIRST);
    const std::string extension = RingString(commas ? MSGID_EXT_CSV : MSGID_EXT_TXT);
    for (;;) {
        ieResetFileNames();
        char names[IEMAIN_IMPORT_FILES_SIZE] = {};
        OPENFILENAME ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = names;
        ofn.nMaxFile = sizeof names;
        ofn.lpstrInitialDir = folder.c_str();
        ofn.lpstrTitle = IMPORT_FILES_TITLE;
        ofn.lpstrDefExt = extension.c_str();
        ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_SHOWHELP | OFN_ENABLEHOOK |
                    OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
        ofn.lpfnHook = importFilesHook;
        if (!GetOpenFileName(&ofn)) {
            if (const DWORD code = CommDlgExtendedError()) {
                MessageBeep(MB_ICONEXCLAMATION);
                filedlg_showDialogError(code);
            }
            break;
        }
        // Too many files are refused (told): the user chooses again.
        if (IECaptureFileNames(names) != 1)
            continue;
        g_importFolder = selectionFolder(names);
        util_setPrivateProfileString(KEY_IMPORT_FOLDER, g_importFolder.c_str());
        break;
    }
    return ieCountFileNames() > 0 ? TRUE : FALSE;
}

void iemain_forgetImportFolder()
{
    g_importFolder.clear();
    g_importFolderRead = false;
}
