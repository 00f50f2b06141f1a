#include "stmtfiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include <plat/controls.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/upkosession.h"
#include "hi/rhcalls.h"
#include "hi/rhioi.h"
#include "hi/rhver.h"
#include "main/host/nltlisting.h"
#include "main/host/rusk.h"
#include "main/logon.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr size_t TYPED_MAX = 256;
constexpr int32_t STMT_WAIT_CURSOR = 32514;
constexpr int DATA_SET_MAX = 54;
constexpr size_t HOLLO_PART = 8;
constexpr uint32_t DSI_SIZE = 92;
// The host says at 76 whether the data set is catalogued, that is, exists.
constexpr uint32_t DSI_CATALOGUED = 76;
constexpr char KEY_FILE[] = "FileName";
constexpr char KEY_DATA_SET[] = "DatasetName";
constexpr char KEY_HOLLO[] = "HolloFilename";
constexpr char MSG_TOO_LONG[] = "Dataset name may be no more than %d characters in length";
constexpr char MSG_REPLACE_DATA_SET[] =
    "already exists. Do you want to overwrite it?\r\nPress 'OK' to replace dataset, "
    "or\r\nPress 'Cancel' to return to the dialog.";
constexpr char MSG_NOT_FOUND[] = "not found";
constexpr char MSG_REPLACE_FILE[] = " already exists. Do you want to overwrite it?\r\n";
constexpr char MSG_REPLACE_OK[] = "Press 'OK' to replace file, or\r\n";
constexpr char MSG_REPLACE_CANCEL[] = "Press 'Cancel' to return to the dialog.";
constexpr char MSG_LISTING_WRITE[] = "Error writing to file.";

std::string setting(const char* key)
{
    char value[TYPED_MAX + 1] = {};
    GetPrivateProfileString(RUSK_SETTINGS_SECTION, key, "", value, sizeof value, getProfileName());
    return value;
}

void remember(const char* key, const std::string& value)
{
    WritePrivateProfileString(RUSK_SETTINGS_SECTION, key, value.c_str(), getProfileName());
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The refusal: the box, then the field's text selected for typing over.
void refuse(HWND dialog, int field, const std::string& text)
{
    if (!text.empty())
        gen_messageWarning(text.c_str());
    HWND control = GetDlgItem(dialog, field);
    SetFocus(control);
    SendMessage(control, EM_SETSEL, 0, -1);
}

std::string tooLong()
{
    char text[96];
    std::snprintf(text, sizeof text, MSG_TOO_LONG, DATA_SET_MAX);
    return text;
}

int ask(HWND dialog, const std::string& text)
{
    return MessageBox(dialog, text.c_str(), oglobals_getAppName(), MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
}

} // namespace

// A hypervisor file's three parts, each in its column: file name and type
// of 8 and the mode.
std::string stmt_holloColumns(const std::string& name)
{
    char fileName[HOLLO_PART + 1] = {};
    char fileType[HOLLO_PART + 1] = {};
    char fileMode = 0;
    splitHolloUpkoName(name.c_str(), fileName, fileType, &fileMode);
    return std::string(fileName) + fileType + (fileMode != 0 ? std::string(1, fileMode) : "");
}

// The columns shown as "%s %s %s", each part without its blanks.
std::string stmt_holloShown(const std::string& columns)
{
    std::vector<std::string> parts;
    for (size_t at = 0; at < columns.size(); at += HOLLO_PART)
        parts.push_back(trimmed(columns.substr(at, HOLLO_PART)));
    while (parts.size() < 3)
        parts.emplace_back();
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %s", parts[0].c_str(), parts[1].c_str(), parts[2].c_str());
    return trimmed(text);
}

std::string stmt_fieldText(HWND dialog, int id)
{
    char text[TYPED_MAX + 1] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return trimmed(text);
}

std::optional<std::string> stmt_checkDataSet(HWND dialog, int field, bool output, bool* replace)
{
    std::string typed = stmt_fieldText(dialog, field);
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (typed.empty()) {
        refuse(dialog, field, RingString(MSGID_ENTER_DATA_SET_NAME));
        return std::nullopt;
    }
    std::string name;
    std::string shown;
    if (typed[0] == '\'') {
        const size_t end = typed.find('\'', 1);
        name = trimmed(typed.substr(1, end == std::string::npos ? end : end - 1));
        if (name.empty()) {
            refuse(dialog, field, RingString(MSGID_ENTER_DATA_SET_NAME));
            return std::nullopt;
        }
        if (name.size() > DATA_SET_MAX) {
            refuse(dialog, field, tooLong());
            return std::nullopt;
        }
        shown = name;
    } else if (rh_HostIsHollo()) {
        char error[OBU_HOLLO_ERROR_MAX] = {};
        if (ValidateHolloFilename(typed.c_str(), error) != 0) {
            refuse(dialog, field, error);
            return std::nullopt;
        }
        name = stmt_holloColumns(typed);
        shown = stmt_holloShown(name);
    } else {
        name = std::string(login_getUserName()) + "." + typed;
        if (name.size() > DATA_SET_MAX) {
            refuse(dialog, field, tooLong());
            return std::nullopt;
        }
        shown = name;
    }
    int32_t usable = 0;
    uint8_t record[DSI_SIZE] = {};
    // The host's refusal has been shown by the request.
    if (!di_hiDataSetExists(name.c_str(), &usable, record)) {
        refuse(dialog, field, "");
        return std::nullopt;
    }
    const bool exists = record[DSI_CATALOGUED] == 'Y';
    if (output && exists) {
        if (ask(dialog, shown + " " + MSG_REPLACE_DATA_SET) != IDOK) {
            refuse(dialog, field, "");
            return std::nullopt;
        }
        *replace = true;
    }
    if (!output && !exists) {
        refuse(dialog, field, shown + " " + MSG_NOT_FOUND);
        return std::nullopt;
    }
    return name;
}

std::string stmt_lastDataSet()
{
    if (rh_HostIsHollo())
        return stmt_holloShown(setting(KEY_HOLLO));
    const std::string name = setting(KEY_DATA_SET);
    if (name.empty() || name[0] == '\'')
        return name;
    return "'" + name + "'";
}

void stmt_rememberDataSet(const std::string& sent)
{
    remember(rh_HostIsHollo() ? KEY_HOLLO : KEY_DATA_SET, sent);
}

std::string stmt_lastFile()
{
    return setting(KEY_FILE);
}

void stmt_rememberFile(const std::string& path)
{
    remember(KEY_FILE, path);
}

std::unique_ptr<FileTarget> stmt_checkOutputFile(HWND dialog, int field)
{
    std::string path = stmt_fieldText(dialog, field);
    if (path.empty()) {
        refuse(dialog, field, RingString(MSGID_PLEASE_ENTER_VALID_FILE_NAME));
        return nullptr;
    }
    if (path.find_first_of("\\/:") == std::string::npos) {
        char current[MAX_PATH] = {};
        GetCurrentDirectory(sizeof current, current);
        path = util_addFileToDir(current, path.c_str());
    }
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ask(dialog, path + MSG_REPLACE_FILE + MSG_REPLACE_OK + MSG_REPLACE_CANCEL) != IDOK)
        return nullptr;
    // Proved writable by the temporary file it is written to, so that the
    // file under the name stays as it was until the listing is complete.
    auto target = std::make_unique<FileTarget>(path.c_str());
    if (!target->create())
        return nullptr;
    return target;
}

bool stmt_writeListing(FileTarget& target, const LHTXTI& listing)
{
    const uint32_t lines = nltlisting_lineCount(listing);
    const char* first = reinterpret_cast<const char*>(&listing) + TXTI_HEADER;
    bool written = true;
    for (uint32_t i = 0; i < lines && written; ++i) {
        const char* line = first + static_cast<size_t>(i) * listing.ulLineLen;
        written = _lwrite(target.file(), line, listing.ulLineLen) == listing.ulLineLen &&
                  _lwrite(target.file(), "\r\n", 2) == 2;
    }
    if (!written) {
        gen_messageError(MSG_LISTING_WRITE);
        return false;
    }
    if (!target.close())
        return false;
    if (target.place(target.path()))
        return true;
    gen_messageError(MSG_LISTING_WRITE);
    return false;
}

bool StmtLists::fetch()
{
    if (loaded_ || limits_)
        return true;
    rhReportLimitObjects* read = nullptr;
    uint32_t rc = 0;
    {
        ScopedCursor wait(STMT_WAIT_CURSOR);
        rc = rhIOI_getReportLimitObjects(upko_.c_str(), &read, 0);
    }
    limits_.reset(read);
    if (rh_failed(static_cast<int32_t>(rc)) || !limits_) {
        diDisplayHIError(dialog_, rc);
        return false;
    }
    return true;
}

std::vector<std::string> StmtLists::processors()
{
    if (loaded_)
        return nltmodel_processors();
    return fetch() ? nltlimits_processors(*limits_) : std::vector<std::string>{};
}

std::vector<std::string> StmtLists::osConfigs()
{
    if (loaded_)
        return nltmodel_osConfigs();
    return fetch() ? nltlimits_osConfigs(*limits_) : std::vector<std::string>{};
}

std::vector<std::string> StmtLists::switches()
{
    std::vector<std::string> ids = loaded_   ? nltmodel_switches()
                                   : fetch() ? nltlimits_switches(*limits_)
                                             : std::vector<std::string>{};
    for (std::string& id : ids)
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ids;
}

std::optional<std::vector<std::string>> StmtLists::partitions(const std::string& processor)
{
    if (loaded_)
        return nltmodel_partitions(processor);
    return fetch() ? nltlimits_partitions(*limits_, processor) : std::nullopt;
}

std::optional<std::vector<std::string>> StmtLists::channelSubsystems(const std::string& processor)
{
    if (loaded_)
        return nltmodel_channelSubsystems(processor);
    return fetch() ? nltlimits_channelSubsystems(*limits_, processor) : std::nullopt;
}

void StmtLists::release()
{
    if (!limits_)
        return;
    limits_.reset();
    // The dialog may be gone: the box goes to the main window's pop-up.
    if (const uint32_t rc = closeUPKO(upko_.c_str()); rh_failed(static_cast<int32_t>(rc)))
        diDisplayHIError(nullptr, rc);
}

void stmt_fillCombo(HWND dialog, int id, const std::vector<std::string>& entries, const char* allEntry)
{
    HWND combo = GetDlgItem(dialog, id);
    const std::string typed = stmt_fieldText(dialog, id);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    if (allEntry != nullptr)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(allEntry));
    LRESULT match = typed.empty() ? CB_ERR
                                  : SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(typed.c_str()));
    if (match == CB_ERR && allEntry != nullptr)
        match = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(allEntry));
    if (match != CB_ERR)
        SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(match), 0);
    else
        SetWindowText(combo, typed.c_str());
}
