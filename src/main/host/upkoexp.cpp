// The UPKO export and import dialogs: a whole UPKO downloaded in the host's
// exported form into a PC file, and such a file sent back to create or
// replace a UPKO. The export is written beside its file and put in place
// only once complete; the import's size is checked before anything is sent.
#include "main/host/upkoexp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include <plat/clock.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/hiprompt.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhtxti.h"
#include "hi/rhver.h"
#include "main/dlgtemplate.h"
#include "main/filedlg.h"
#include "main/filetarget.h"
#include "main/logon.h"
#include "main/upkocreate.h"
#include "main/windialog.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/status.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t HELP_EXPORT = 5975;
constexpr int32_t HELP_IMPORT = 5978;
constexpr int32_t WAIT_CURSOR = 32514;
constexpr int UPKO_FIELD_LIMIT = 47;
constexpr int UPKO_TYPED_MAX = 45;
constexpr uint32_t DATA_SET_MAX = 44;
constexpr int FILE_NAME_MAX = 259;
constexpr uint32_t DEFAULT_NAME_MAX = 511;
constexpr int VOLUME_MAX = 6;
constexpr size_t HOLLO_PART = 8;
constexpr char SCHEME_KEY[] = "FNSchemeExportedUPKO";
constexpr char SCHEME_DEFAULT[] = "[i].expupko";
constexpr char FOLDER_KEY[] = "CONFGDIR";

constexpr char MSG_NO_NAME[] = "please provide a valid data set name for the target UPKO";
constexpr char MSG_HOLLO_SYNTAX[] = "valid UPKO name syntax: NNNNNNNN TTTTTTTT M (filename filetype filemod)";
constexpr char MSG_NO_FILE[] = "please provide an Exported UPKO file";
constexpr char MSG_UPKOEXP_REPLACE[] = "%s already exists.\nDo you want to replace it? ";
constexpr char MSG_CANT_OPEN[] = "can't open file %s";
constexpr char MSG_WRITE[] = "error writing to file %s";
constexpr char MSG_READ[] = "error reading from file %s";
constexpr char MSG_CANT_CLOSE[] = "can't close file %s";
constexpr char MSG_NOT_MULTIPLE[] = "size of file %s is not a multiple of %lu";
constexpr char MSG_NOTHING_DOWNLOADED[] = "No exported UPKO file was downloaded";
constexpr char MSG_WRITING[] = "writing exported UPKO file";
constexpr char MSG_READING[] = "reading exported UPKO";
constexpr char MSG_PERCENT[] = "%d%% written...";
constexpr char MSG_EXPORTED[] = "UPKO %s successfully exported to %s";
constexpr char MSG_IMPORTED[] = "UPKO %s successfully imported from %s";
constexpr char MSG_IMPORT_FAILED[] = "import UPKO %s from %s failed";
constexpr char MSG_RATE[] = "%s, %.0f kBit/sec";

// The import's request area: the host session's frame and request block,
// then the "ITI " record and the "TXTI" record with the file's bytes.
constexpr uint32_t ITI_SIZE = 972;
constexpr uint32_t ITI_REPLACE = 788;
constexpr uint32_t ITI_NAME = 792;
constexpr uint32_t ITI_FILE_TYPE = 800;
constexpr uint32_t ITI_FILE_MODE = 808;
constexpr uint32_t ITI_VOLUME = 836;
constexpr uint32_t TXTI_AT = IOBUF_RECORDS_OFFSET + ITI_SIZE;
constexpr uint32_t DATA_AT = TXTI_AT + TXTI_HEADER;
constexpr uint32_t AREA_OVERHEAD = IOBUF_OVERHEAD + ITI_SIZE + TXTI_HEADER;
// The most a request may carry: the transport sends at most this much in
// one call, and the records' lengths are 32-bit.
constexpr uint64_t REQUEST_MAX = 0x7FFFFFFF;

// The running export or import dialog, which obuMainNotify writes to.
HWND g_target = nullptr;

std::string formatted(const char* format, const std::string& a, const std::string& b = "")
{
    std::vector<char> text(std::strlen(format) + a.size() + b.size() + 1);
    std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str());
    return text.data();
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> parts;
    for (std::string word; in >> word;)
        parts.push_back(word);
    return parts;
}

// "'%s %s %s'" on a hypervisor host (its parts without blanks), else the
// data set name in apostrophes.
std::string displayForm(const std::string& name)
{
    if (!rh_HostIsHollo())
        return "'" + name + "'";
    std::string shown;
    for (const std::string& part : words(name))
        shown += (shown.empty() ? "" : " ") + part;
    return "'" + shown + "'";
}

std::string fieldText(HWND dialog, int id, int limit)
{
    std::vector<char> text(static_cast<size_t>(limit) + 1);
    GetDlgItemText(dialog, id, text.data(), limit + 1);
    return text.data();
}

void complain(HWND dialog, int field, const std::string& text)
{
    gen_messageError(text.c_str());
    SetFocus(GetDlgItem(dialog, field));
}

int ask(HWND owner, const std::string& text)
{
    return MessageBox(owner, text.c_str(), oglobals_getAppName(), MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
}

void tellDone(HWND owner, const std::string& text)
{
    MessageBox(owner, text.c_str(), oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
}

// The dialog's status bar, made at the first transfer, and the dialog as
// the notification target while a request runs.
class Notified {
public:
    explicit Notified(HWND dialog)
    {
        if (GetDlgItem(dialog, UPKOEXP_IDC_STATUS) == nullptr)
            CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", dialog, UPKOEXP_IDC_STATUS);
        g_target = dialog;
    }
    ~Notified()
    {
        if (g_target != nullptr)
            SendDlgItemMessage(g_target, UPKOEXP_IDC_STATUS, SB_SETTEXT, SBT_NOBORDERS, reinterpret_cast<LPARAM>(""));
        g_target = nullptr;
    }
    Notified(const Notified&) = delete;
    Notified& operator=(const Notified&) = delete;
};

class StatusLine {
public:
    explicit StatusLine(LPCSTR text) { msgstack_pushMessage(text); }
    ~StatusLine() { msgstack_popMessage(); }
    StatusLine(const StatusLine&) = delete;
    StatusLine& operator=(const StatusLine&) = delete;
};

struct ReplyDeleter {
    void operator()(uint8_t* reply) const { op_freeMem(reply); }
};
using Reply = std::unique_ptr<uint8_t, ReplyDeleter>;

// A bare file name lands in the CONFGDIR folder, or the current one.
std::string placedPath(const std::string& fileName)
{
    if (fileName.find_first_of("\\/:") != std::string::npos)
        return fileName;
    std::string folder = util_getPrivateProfileString(FOLDER_KEY, "");
    if (folder.empty()) {
        char current[MAX_PATH] = {};
        GetCurrentDirectory(sizeof current, current);
        folder = current;
    }
    return util_addFileToDir(folder.c_str(), fileName.c_str());
}

bool exists(const std::string& path)
{
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The exported bytes into the target in pieces, each followed by its share
// written so far.
bool writePieces(FileTarget& target, const uint8_t* data, uint32_t size)
{
    ScopedCursor wait(WAIT_CURSOR);
    StatusLine status(MSG_WRITING);
    for (uint32_t done = 0; done < size;) {
        const UINT piece = std::min(size - done, UPKOEXP_WRITE_PIECE);
        if (_lwrite(target.file(), reinterpret_cast<LPCSTR>(data + done), piece) != piece) {
            filetarget_error(MSG_WRITE, target.path());
            return false;
        }
        done += piece;
        char text[32];
        std::snprintf(text, sizeof text, MSG_PERCENT, static_cast<int>(uint64_t{done} * 100 / size));
        obuMainNotify(nullptr, 0, text);
    }
    return true;
}

void putBlankPadded(uint8_t* at, const std::string& text, size_t width)
{
    std::memset(at, ' ', width);
    std::memcpy(at, text.data(), std::min(text.size(), width));
}

// The "ITI " and "TXTI" records in front of the file's bytes; the rest of
// both is zero.
void fillImportArea(uint8_t* area, const std::string& upko, const std::string& volume, bool replace, uint32_t size)
{
    uint8_t* iti = area + IOBUF_RECORDS_OFFSET;
    std::memcpy(iti, "ITI ", 4);
    le_put32(iti + 4, ITI_SIZE);
    iti[ITI_REPLACE] = replace ? 'Y' : 'N';
    if (rh_HostIsHollo()) {
        const std::vector<std::string> parts = words(upko);
        putBlankPadded(iti + ITI_NAME, parts.size() > 0 ? parts[0] : "", HOLLO_PART);
        putBlankPadded(iti + ITI_FILE_TYPE, parts.size() > 1 ? parts[1] : "", HOLLO_PART);
        putBlankPadded(iti + ITI_FILE_MODE, parts.size() > 2 ? parts[2] : "", 2);
    } else
        putBlankPadded(iti + ITI_NAME, upko, DATA_SET_MAX);
    putBlankPadded(iti + ITI_VOLUME, volume, VOLUME_MAX);
    uint8_t* txti = area + TXTI_AT;
    std::memcpy(txti, "TXTI", 4);
    le_put32(txti + 4, TXTI_HEADER + size);
    txti[TXTI_RECF] = 'F';
    txti[TXTI_BIN] = 'Y';
    le_put32(txti + TXTI_RECL, UPKOEXP_RECORD);
    le_put32(txti + TXTI_NORECS, size / UPKOEXP_RECORD);
}

bool readAll(HANDLE file, uint8_t* into, uint32_t size)
{
    for (uint32_t done = 0; done < size;) {
        DWORD got = 0;
        if (!ReadFile(file, into + done, size - done, &got, nullptr) || got == 0)
            return false;
        done += got;
    }
    return true;
}

class HandleCloser {
public:
    explicit HandleCloser(HANDLE file) : file_(file) {}
    ~HandleCloser()
    {
        if (file_ != INVALID_HANDLE_VALUE)
            CloseHandle(file_);
    }
    HandleCloser(const HandleCloser&) = delete;
    HandleCloser& operator=(const HandleCloser&) = delete;
    bool close()
    {
        const bool closed = CloseHandle(file_) != FALSE;
        file_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE file_;
};

// The file's bytes in a request area ready for the import; none after the
// file's error box.
Reply readImportArea(const std::string& path, const std::string& upko, const std::string& volume, bool replace)
{
    HANDLE file =
        CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        filetarget_error(MSG_CANT_OPEN, path.c_str());
        return nullptr;
    }
    HandleCloser closer(file);
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    const uint64_t size = (uint64_t{high} << 32) | low;
    if (size % UPKOEXP_RECORD != 0) {
        char text[WSPRINTF_MAX];
        std::snprintf(text, sizeof text, MSG_NOT_MULTIPLE, path.c_str(), static_cast<unsigned long>(UPKOEXP_RECORD));
        util_appMessageBox(text, MB_OK | MB_ICONSTOP);
        return nullptr;
    }
    // Refused before anything is read or sent: the records' lengths and the
    // transport hold no more.
    if (low == INVALID_FILE_SIZE || size + AREA_OVERHEAD > REQUEST_MAX) {
        filetarget_error(MSG_READ, path.c_str());
        return nullptr;
    }
    const auto bytes = static_cast<uint32_t>(size);
    Reply area(static_cast<uint8_t*>(op_allocMem(AREA_OVERHEAD + bytes)));
    fillImportArea(area.get(), upko, volume, replace, bytes);
    {
        ScopedCursor wait(WAIT_CURSOR);
        StatusLine status(MSG_READING);
        if (!readAll(file, area.get() + DATA_AT, bytes)) {
            filetarget_error(MSG_READ, path.c_str());
            return nullptr;
        }
    }
    if (!closer.close()) {
        filetarget_error(MSG_CANT_CLOSE, path.c_str());
        return nullptr;
    }
    return area;
}

// The file dialog of the purpose, starting from the file field's text,
// which receives the choice.
void browseFile(HWND dialog, int purpose)
{
    char name[FILEDLG_NAME_SIZE] = {};
    GetDlgItemText(dialog, UPKOEXP_IDC_FILE, name, sizeof name);
    if (filedlg_chooseFile(name, static_cast<uint32_t>(purpose), 0))
        SetDlgItemText(dialog, UPKOEXP_IDC_FILE, name);
}

class ExportDialog : public WinDialog {
public:
    explicit ExportDialog(LPCSTR upko) : WinDialog(HELP_EXPORT, 0), upko_(upko) {}
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND control, int code) override;
    LRESULT onOK() override;

private:
    std::string upko_;
};

BOOL ExportDialog::onInitDialog(HWND focusControl)
{
    SendDlgItemMessage(hwnd, UPKOEXP_IDC_UPKO, EM_LIMITTEXT, UPKO_FIELD_LIMIT, 0);
    SendDlgItemMessage(hwnd, UPKOEXP_IDC_FILE, EM_LIMITTEXT, FILE_NAME_MAX, 0);
    SetDlgItemText(hwnd, UPKOEXP_IDC_UPKO, displayForm(upko_).c_str());
    char scheme[DEFAULT_NAME_MAX + 1] = {};
    GetPrivateProfileString(PROFILE_TRACE_SECTION, SCHEME_KEY, SCHEME_DEFAULT, scheme, sizeof scheme, getProfileName());
    char name[DEFAULT_NAME_MAX + 1] = {};
    obuBFI_BuildFilenameFromUpkoName(name, sizeof name, upko_.c_str(), scheme, login_getUserName());
    SetDlgItemText(hwnd, UPKOEXP_IDC_FILE, name);
    util_centerWindow(hwnd);
    return WinDialog::onInitDialog(focusControl);
}

LRESULT ExportDialog::onCommand(int id, HWND control, int code)
{
    if (id != UPKOEXP_IDC_EXPORT_BROWSE)
        return WinDialog::onCommand(id, control, code);
    browseFile(hwnd, UPKOEXP_IDC_EXPORT_BROWSE);
    return 0;
}

LRESULT ExportDialog::onOK()
{
    const std::optional<std::string> upko = upkoexp_parseUpkoName(hwnd);
    if (!upko)
        return 0;
    const std::string file = trimmed(fieldText(hwnd, UPKOEXP_IDC_FILE, FILE_NAME_MAX));
    if (file.empty()) {
        complain(hwnd, UPKOEXP_IDC_FILE, RingString(MSGID_PLEASE_ENTER_VALID_FILE_NAME));
        return 0;
    }
    if (upkoexp_exportToFile(hwnd, upko->c_str(), file.c_str()))
        EndDialog(hwnd, 1);
    return 0;
}

class ImportDialog : public WinDialog {
public:
    explicit ImportDialog(LPSTR name) : WinDialog(HELP_IMPORT, 0), name_(name) {}
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND control, int code) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    // Posted after a volume was chosen from the list, once the field shows it.
    static constexpr UINT WM_VOLUME_CHOSEN = WM_APP + 1;
    LPSTR name_;
    bool volumesFilled_ = false;
};

BOOL ImportDialog::onInitDialog(HWND focusControl)
{
    SendDlgItemMessage(hwnd, UPKOEXP_IDC_FILE, EM_LIMITTEXT, FILE_NAME_MAX, 0);
    SendDlgItemMessage(hwnd, UPKOEXP_IDC_UPKO, EM_LIMITTEXT, UPKO_FIELD_LIMIT, 0);
    SendDlgItemMessage(hwnd, UPKOEXP_IDC_VOLUME, CB_LIMITTEXT, VOLUME_MAX, 0);
    SendDlgItemMessage(hwnd, UPKOEXP_IDC_VOLUME, WM_SETFONT,
                       reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
    if (name_[0] != 0)
        SetDlgItemText(hwnd, UPKOEXP_IDC_UPKO, displayForm(name_).c_str());
    CheckDlgButton(hwnd, UPKOEXP_IDC_REPLACE, BST_UNCHECKED);
    if (rh_HostIsHollo())
        for (int id : {UPKOEXP_IDC_VOLUME, UPKOEXP_IDC_VOLUME_LABEL}) {
            EnableWindow(GetDlgItem(hwnd, id), FALSE);
            ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
        }
    util_centerWindow(hwnd);
    return WinDialog::onInitDialog(focusControl);
}

LRESULT ImportDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_VOLUME_CHOSEN)
        return WinDialog::handleMessage(message, wParam, lParam);
    const std::string chosen = fieldText(hwnd, UPKOEXP_IDC_VOLUME, static_cast<int>(HI_VOLSER_WIDTH));
    SetDlgItemText(hwnd, UPKOEXP_IDC_VOLUME, chosen.substr(0, VOLUME_MAX).c_str());
    return 1;
}

LRESULT ImportDialog::onCommand(int id, HWND control, int code)
{
    if (id == UPKOEXP_IDC_VOLUME) {
        if (code == CBN_DROPDOWN)
            filedlg_fillVolumeCombo(control, &volumesFilled_);
        else if (code == CBN_SELCHANGE)
            PostMessage(hwnd, WM_VOLUME_CHOSEN, 0, 0);
        return 0;
    }
    if (id != UPKOEXP_IDC_IMPORT_BROWSE)
        return WinDialog::onCommand(id, control, code);
    browseFile(hwnd, UPKOEXP_IDC_IMPORT_BROWSE);
    return 0;
}

LRESULT ImportDialog::onOK()
{
    const std::string file = trimmed(fieldText(hwnd, UPKOEXP_IDC_FILE, FILE_NAME_MAX));
    if (file.empty()) {
        complain(hwnd, UPKOEXP_IDC_FILE, MSG_NO_FILE);
        return 0;
    }
    const std::optional<std::string> upko = upkoexp_parseUpkoName(hwnd);
    if (!upko)
        return 0;
    std::string volume = trimmed(fieldText(hwnd, UPKOEXP_IDC_VOLUME, VOLUME_MAX));
    volume = volume.substr(0, volume.find(' '));
    std::transform(volume.begin(), volume.end(), volume.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!upkoexp_importFromFile(hwnd, upko->c_str(), file.c_str(), volume.c_str(),
                                IsDlgButtonChecked(hwnd, UPKOEXP_IDC_REPLACE) == BST_CHECKED))
        return 0;
    lstrcpyn(name_, upko->c_str(), FMGMT_UPKO_MAX + 1);
    EndDialog(hwnd, 1);
    return 0;
}

LRESULT ImportDialog::onCancel()
{
    name_[0] = 0;
    return WinDialog::onCancel();
}

PlatDialog exportTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("&UPKO", -1, 8, 10, 70, 8),
        DlgEditText(UPKOEXP_IDC_UPKO, 80, 8, 200, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
        DlgLText("E&xported UPKO file", -1, 8, 28, 70, 8),
        DlgEditText(UPKOEXP_IDC_FILE, 80, 26, 180, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("...", UPKOEXP_IDC_EXPORT_BROWSE, 264, 26, 16, 12, WS_TABSTOP),
    };
    return dlgtemplate_standard(UPKOEXP_EXPORT_DIALOG, "Export UPKO", 288, 82, std::move(items),
                                DlgButtonRow{62, 48, 60, true});
}

PlatDialog importTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("E&xported UPKO file", -1, 8, 10, 70, 8),
        DlgEditText(UPKOEXP_IDC_FILE, 80, 8, 180, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("...", UPKOEXP_IDC_IMPORT_BROWSE, 264, 8, 16, 12, WS_TABSTOP),
        DlgLText("&UPKO", -1, 8, 28, 70, 8),
        DlgEditText(UPKOEXP_IDC_UPKO, 80, 26, 200, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
        DlgLText("&Volume name", UPKOEXP_IDC_VOLUME_LABEL, 8, 46, 70, 8),
        DlgComboBox(UPKOEXP_IDC_VOLUME, 80, 44, 90, 80, CBS_DROPDOWN | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP),
        DlgAutoCheckBox("&Replace existing UPKO", UPKOEXP_IDC_REPLACE, 80, 62, 150, 10, WS_TABSTOP),
    };
    return dlgtemplate_standard(UPKOEXP_IMPORT_DIALOG, "Import UPKO", 288, 114, std::move(items),
                                DlgButtonRow{62, 80, 60, true});
}

} // namespace

int32_t obuMainNotify(ObuXferProgress* progress, int32_t /*ignored*/, LPCSTR text)
{
    if (g_target == nullptr || text == nullptr || (progress != nullptr && progress->size < UPKOEXP_RECORD))
        return 0;
    std::string shown = text;
    if (progress != nullptr && getShowXferRate()) {
        if (!progress->started) {
            progress->started = TRUE;
            progress->startTime = GetTickCount();
        } else {
            const DWORD elapsed = std::max<DWORD>(GetTickCount() - progress->startTime, 1);
            char rate[WSPRINTF_MAX];
            std::snprintf(rate, sizeof rate, MSG_RATE, text,
                          static_cast<double>(progress->transferred) / elapsed * 7.8125);
            shown = rate;
        }
    }
    SendDlgItemMessage(g_target, UPKOEXP_IDC_STATUS, SB_SETTEXT, SBT_NOBORDERS,
                       reinterpret_cast<LPARAM>(shown.c_str()));
    InvalidateRect(g_target, nullptr, TRUE);
    UpdateWindow(g_target);
    return 0;
}

std::optional<std::string> upkoexp_parseUpkoName(HWND dialog)
{
    std::string typed = trimmed(fieldText(dialog, UPKOEXP_IDC_UPKO, UPKO_TYPED_MAX));
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (typed.empty() || typed == "'" || typed == "''") {
        complain(dialog, UPKOEXP_IDC_UPKO, MSG_NO_NAME);
        return std::nullopt;
    }
    if (rh_HostIsHollo()) {
        std::string unquoted = typed;
        unquoted.erase(std::remove(unquoted.begin(), unquoted.end(), '\''), unquoted.end());
        const std::vector<std::string> parts = words(unquoted);
        if (parts.size() != 3 || parts[0].size() > HOLLO_PART || parts[1].size() > HOLLO_PART || parts[2].size() > 2) {
            complain(dialog, UPKOEXP_IDC_UPKO, MSG_HOLLO_SYNTAX);
            return std::nullopt;
        }
        return parts[0] + " " + parts[1] + " " + parts[2];
    }
    if (typed[0] == '\'') {
        const size_t end = typed.find('\'', 1);
        const std::string name = trimmed(typed.substr(1, end == std::string::npos ? end : end - 1));
        if (name.empty())
            complain(dialog, UPKOEXP_IDC_UPKO, MSG_NO_NAME);
        return name.empty() ? std::nullopt : std::optional<std::string>(name);
    }
    const std::string qualified = std::string(login_getUserName()) + "." + typed;
    if (qualified.size() >= UPKO_TYPED_MAX) {
        char text[WSPRINTF_MAX];
        std::snprintf(text, sizeof text, RingString(MSGID_DATASET_NAME_INCLUDING_QUALIFIER_MAY),
                      static_cast<int>(DATA_SET_MAX));
        complain(dialog, UPKOEXP_IDC_UPKO, text);
        return std::nullopt;
    }
    return qualified;
}

bool upkoexp_exportToFile(HWND dialog, LPCSTR upkoName, LPCSTR fileName)
{
    const std::string path = placedPath(fileName);
    if (exists(path) && ask(dialog, formatted(MSG_UPKOEXP_REPLACE, path)) != IDOK)
        return false;
    // Written beside the file and put in its place only when complete: a
    // failed request or write leaves what stood there.
    FileTarget target(path.c_str());
    if (!target.create())
        return false;
    char padded[DATA_SET_MAX + 1];
    std::snprintf(padded, sizeof padded, "%-44.44s", upkoName);
    uint8_t* received = nullptr;
    uint32_t rc = 0;
    {
        Notified notified(dialog);
        rc = rhIOI_ExportUPKO(padded, &received);
    }
    const Reply reply(received);
    if (rh_failed(static_cast<int32_t>(rc))) {
        diDisplayHIError(dialog, rc);
        return false;
    }
    if (!reply) {
        util_appMessageBox(MSG_NOTHING_DOWNLOADED, MB_OK | MB_ICONSTOP);
        return false;
    }
    // The host layer has checked that the record lies inside the reply.
    const uint8_t* txti = reply.get() + IOBUF_RECORDS_OFFSET;
    bool written = false;
    {
        Notified notified(dialog);
        written = writePieces(target, txti + TXTI_HEADER, rhHOMRecLength(txti) - TXTI_HEADER);
    }
    if (!written || !target.close())
        return false;
    if (!target.place(path.c_str())) {
        filetarget_error(MSG_WRITE, path.c_str());
        return false;
    }
    tellDone(dialog, formatted(MSG_EXPORTED, displayForm(upkoName), path));
    return true;
}

bool upkoexp_importFromFile(HWND dialog, LPCSTR upkoName, LPCSTR fileName, LPCSTR volume, bool replace)
{
    const Reply area = readImportArea(fileName, upkoName, std::string(volume).substr(0, VOLUME_MAX), replace);
    if (!area)
        return false;
    uint32_t rc = 0;
    {
        Notified notified(dialog);
        rc = rhIOI_ImportUPKO(area.get());
    }
    if (rh_failed(static_cast<int32_t>(rc))) {
        diDisplayHIError(dialog, rc);
        gen_messageWarning(formatted(MSG_IMPORT_FAILED, displayForm(upkoName), fileName).c_str());
        return false;
    }
    tellDone(dialog, formatted(MSG_IMPORTED, displayForm(upkoName), fileName));
    return true;
}

INT_PTR upkoexp_runExportDialog(HWND parent, LPCSTR upkoName)
{
    ExportDialog dialog(upkoName);
    return dialog.doModal(parent, UPKOEXP_EXPORT_DIALOG) ? 1 : 0;
}

INT_PTR upkoexp_runImportDialog(HWND parent, LPSTR name)
{
    ImportDialog dialog(name);
    if (dialog.doModal(parent, UPKOEXP_IMPORT_DIALOG))
        return 1;
    name[0] = 0;
    return 0;
}

void upkoexp_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, exportTemplate());
    plat_registerDialog(module, importTemplate());
}
