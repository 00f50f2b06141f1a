// The lines of the UPKO list: each begins with the UPKO's name, whose length
// is the line's item data, so that a name is cut out of its line whatever
// the host put in it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/upkosession.h"
#include "hi/hiupko.h"
#include "hi/rhver.h"
#include "main/upkocreate.h"
#include "main/upkolist.h"
#include "main/upkonames.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;
constexpr char MSG_RETRIEVING[] = "Retrieving UPKO information for qualifier %s...";
constexpr char LABEL_NAMES[] = "Data set name:";
constexpr char LABEL_UPDATED[] = "Updated:";
constexpr size_t NAME_SHOWN = 100;
// A line that the list adds itself: the name, a tab and the volume.
constexpr size_t ADDED_LINE_MAX = 54;
constexpr INT TAB_STOPS[] = {200, 242, 275, 335};
constexpr INT HOLLO_TAB_STOPS[] = {150, 176, 204, 250};

HWND listOf(HWND dialog)
{
    return GetDlgItem(dialog, UPKOLIST_IDC_LIST);
}

std::string lineAt(HWND list, int index)
{
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::vector<char> text(static_cast<size_t>(length) + 1, 0);
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return std::string(text.data(), static_cast<size_t>(length));
}

// The name part of a line: as long as its item data says, never past it.
std::string nameAt(HWND list, int index)
{
    const std::string line = lineAt(list, index);
    const auto length = static_cast<size_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    return line.substr(0, length < line.size() ? length : line.size());
}

int addLine(HWND list, const std::string& line, size_t nameLength)
{
    const auto index = static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())));
    if (index >= 0)
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(nameLength));
    return index;
}

std::string fieldText(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

// One listed UPKO: the manager (which has the Details button) shows its
// size and date as well.
std::string lineOf(const LHIOI& record, bool manager, bool hollo, size_t* nameLength)
{
    const std::string name = filedlg_listedUPKOName(record).substr(0, NAME_SHOWN);
    *nameLength = name.size();
    std::string line = name + "\t" + fieldText(record.szField141, sizeof record.szField141) + "\t";
    if (manager) {
        char size[16] = "      ";
        if (record.alField88[0] != 0)
            std::snprintf(size, sizeof size, "%6lu",
                          static_cast<unsigned long>(static_cast<uint32_t>(record.alField88[0])));
        const std::string date = hollo ? fieldText(record.szField45, sizeof record.szField45)
                                       : fieldText(record.szField76, sizeof record.szField76);
        line += std::string(size) + "\t" + date + "\t";
    } else {
        line += " ";
    }
    switch (record.chMUA) {
    case 'Y':
        return line + "Yes";
    case 'U':
        return line + "   ";
    default:
        return line + "No ";
    }
}

void copyCut(char* out, const std::string& text, size_t size)
{
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

} // namespace

BOOL filedlg_fillUPKOList(HWND dialog, LPCSTR qualifier)
{
    ScopedCursor wait(WAIT_CURSOR);
    StatusText status(MSG_RETRIEVING, qualifier);
    SetDlgItemText(dialog, UPKOLIST_IDC_CURRENT, ("(" + std::string(qualifier) + ")").c_str());
    HWND list = listOf(dialog);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    const bool hollo = rh_HostIsHollo() != 0;
    SendMessage(list, LB_SETTABSTOPS, std::size(TAB_STOPS),
                reinterpret_cast<LPARAM>(hollo ? HOLLO_TAB_STOPS : TAB_STOPS));
    if (hollo)
        SetDlgItemText(dialog, UPKOLIST_IDC_DATE_LABEL, LABEL_UPDATED);
    int32_t count = 0;
    if (!di_hiUPKODescripCount(qualifier, &count))
        return FALSE;
    const bool manager = GetDlgItem(dialog, UPKOLIST_IDC_DETAILS) != nullptr;
    for (int32_t i = 0; i < count; ++i) {
        LHIOI record = {};
        if (const int32_t rc = hiNextUPKODescrip(&record); rc != 0) {
            diDisplayHIError(dialog, static_cast<uint32_t>(rc));
            return FALSE;
        }
        size_t nameLength = 0;
        const std::string line = lineOf(record, manager, hollo, &nameLength);
        addLine(list, line, nameLength);
    }
    SetDlgItemText(dialog, UPKOLIST_IDC_LABEL, LABEL_NAMES);
    return TRUE;
}

void filedlg_addListEntry(HWND dialog, LPCSTR name, LPCSTR volume)
{
    filedlg_removeListEntry(dialog, name);
    const std::string line = (std::string(name) + "\t" + volume).substr(0, ADDED_LINE_MAX);
    const size_t nameLength = std::strlen(name) < line.size() ? std::strlen(name) : line.size();
    HWND list = listOf(dialog);
    const int index = addLine(list, line, nameLength);
    if (index >= 0)
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void filedlg_removeListEntry(HWND dialog, LPCSTR name)
{
    HWND list = listOf(dialog);
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (lstrcmpi(nameAt(list, i).c_str(), name) == 0) {
            SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
            return;
        }
}

BOOL filedlg_getSelectedUPKO(HWND dialog, LPSTR name, BOOL message)
{
    HWND list = listOf(dialog);
    const auto index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    name[0] = 0;
    if (index < 0) {
        if (message)
            util_appMessageBox(RingString(MSGID_NO_ITEM_IS_SELECTED), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    copyCut(name, nameAt(list, index), FMGMT_UPKO_MAX + 1);
    return TRUE;
}

void filedlg_getSelectedVolume(HWND dialog, LPSTR volume)
{
    HWND list = listOf(dialog);
    const auto index = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    volume[0] = 0;
    if (index < 0)
        return;
    const std::string line = lineAt(list, index);
    const size_t from = nameAt(list, index).size() + 1;
    if (from >= line.size())
        return;
    copyCut(volume, line.substr(from, line.find('\t', from) - from), UPKOCREATE_VOLUME_SIZE);
}

void filedlg_disableControl(HWND control)
{
    EnableWindow(control, FALSE);
    ShowWindow(control, SW_HIDE);
    SetWindowLong(control, GWL_STYLE, GetWindowLong(control, GWL_STYLE) & ~WS_TABSTOP);
}
