#include "upkofields.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "hi/rhver.h"
#include "main/logon.h"
#include "main/upkonames.h"
#include "objs/oglobals.h"

namespace {
constexpr char FIELDS_NAME_TOO_LONG[] = "Dataset name including qualifier may be no more than %d characters in length.";
constexpr char FIELDS_SAME_AS_SOURCE[] = "Source and target UPKO names cannot be identical.";
constexpr char FIELDS_ENTER_NAME[] = "Enter data set name.";
constexpr LPARAM FIELDS_VOLUME_LIMIT = UPKOCREATE_VOLUME_SIZE - 1;
} // namespace

void upkofields_initNameAndVolume(HWND dialog, int nameId, int volumeId)
{
    SendDlgItemMessage(dialog, nameId, EM_LIMITTEXT, UPKO_NAME_EDIT_LIMIT, 0);
    SendDlgItemMessage(dialog, volumeId, CB_LIMITTEXT, FIELDS_VOLUME_LIMIT, 0);
    SetDlgItemText(dialog, nameId, "");
    SetDlgItemText(dialog, volumeId, "");
    SendDlgItemMessage(dialog, volumeId, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)),
                       FALSE);
}

void upkofields_showProposal(HWND dialog, int nameId, const char* proposal)
{
    if (proposal == nullptr || proposal[0] == 0)
        return;
    if (rh_HostIsHollo()) {
        SetDlgItemText(dialog, nameId, proposal);
        return;
    }
    const std::string quoted = std::string("'") + proposal + "'";
    SetDlgItemText(dialog, nameId, quoted.c_str());
}

bool upkofields_readName(HWND dialog, int nameId, const char* source, std::string* name)
{
    char typed[UPKO_NAME_EDIT_LIMIT + 1] = {};
    GetDlgItemText(dialog, nameId, typed, sizeof typed);
    const char* user = login_getUserName();
    switch (filedlg_completeName(typed, user != nullptr ? user : "", rh_HostIsHollo() != 0, name)) {
    case UpkoNameCompletion::tooLong: {
        char text[96];
        std::snprintf(text, sizeof text, FIELDS_NAME_TOO_LONG, static_cast<int>(UPKO_NAME_MAX));
        upkofields_warn(dialog, text);
        return false;
    }
    case UpkoNameCompletion::empty:
        upkofields_warn(dialog, FIELDS_ENTER_NAME);
        return false;
    case UpkoNameCompletion::partTooLong: {
        const std::string complaint = *name;
        name->clear();
        upkofields_warn(dialog, complaint.c_str());
        return false;
    }
    case UpkoNameCompletion::ok:
        break;
    }
    if (source != nullptr && *name == source) {
        upkofields_warn(dialog, FIELDS_SAME_AS_SOURCE);
        return false;
    }
    return true;
}

void upkofields_readVolume(HWND dialog, int volumeId, char* volume)
{
    char text[UPKOCREATE_VOLUME_SIZE] = {};
    GetDlgItemText(dialog, volumeId, text, sizeof text);
    size_t n = 0;
    for (const char* c = text; *c != 0 && *c != ' '; ++c)
        volume[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    volume[n] = 0;
}

void upkofields_warn(HWND dialog, const char* text)
{
    MessageBox(dialog, text, oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
}

std::string upkofields_holloSibling(const char* name, const char* middle)
{
    std::vector<std::string> parts;
    const std::string text = name;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        const size_t end = text.find(' ', at);
        parts.push_back(text.substr(at, end - at));
        at = end;
    }
    std::string sibling = (parts.empty() ? std::string() : parts[0]) + middle + (parts.size() > 2 ? parts[2] : "");
    // Without a file mode the name would end in the middle's blank.
    sibling.erase(sibling.find_last_not_of(' ') + 1);
    return sibling;
}
