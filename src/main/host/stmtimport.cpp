// "Import I/O Configuration Statements": statements from a PC file (read
// as 80-column cards) or a host data set sent to the host, which validates
// them or saves them into the UPKO; the host's listing is kept for "Show
// &Listing".
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/kernel.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hiwrap.h"
#include "hi/rhtxti.h"
#include "main/dlgtemplate.h"
#include "main/filedlg.h"
#include "main/host/rusk.h"
#include "main/macproc2.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/op.h"
#include "objs/utilwin.h"
#include "stmtfiles.h"

namespace {

constexpr int32_t HELP_IMPORT = 6023;
constexpr int DATA_SET_FIELD_MAX = 56;
constexpr size_t CARD = 80;
constexpr uint32_t READ_PIECE = 65536;
constexpr char ALL_PROCESSORS[] = "All processors";
constexpr char ALL_OS[] = "All OS configurations";
constexpr char ALL_PROC_TYPED[] = "All proc";
constexpr char MSG_SPECIFY_PROCESSOR[] = "Please specify Processor ID.";
constexpr char MSG_PROCESSOR_NOT_FOUND[] = "Processor %s not found in UPKO %s.";
constexpr char MSG_NO_PARTITIONS[] = "Processor %s has no partitions defined.";
constexpr char MSG_NO_CSS[] = "Processor %s has no channel subsystems defined.";
constexpr char MSG_NO_OS[] = "No operating systems defined.";
constexpr char MSG_ENTER_PROCESSOR[] = "Enter Processor ID.";
constexpr char MSG_ENTER_OS[] = "Enter Operating System name.";
constexpr char MSG_CANT_OPEN[] = "can't open file %s";
constexpr char MSG_READ[] = "error (%d) reading from file %s";
constexpr char MSG_CLOSE[] = "error closing file %s";

struct BlockDeleter {
    void operator()(uint8_t* block) const { op_freeMem(block); }
};
using Block = std::unique_ptr<uint8_t, BlockDeleter>;

std::string formatted(const char* format, const std::string& a, const std::string& b = "")
{
    char text[256];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
    return text;
}

void fileError(const char* format, const std::string& path)
{
    gen_messageError(formatted(format, path).c_str());
}

// One card from a line: its first 80 characters, padded with blanks.
void addCard(std::vector<uint8_t>& record, const std::string& line)
{
    const size_t at = record.size();
    record.resize(at + CARD, ' ');
    std::copy_n(line.begin(), std::min(line.size(), CARD), record.begin() + static_cast<std::ptrdiff_t>(at));
}

class MigrateIoStmtsDialog : public NltRequestDialog {
public:
    explicit MigrateIoStmtsDialog(LPCSTR upko)
        : NltRequestDialog(HELP_IMPORT, 0), upko_(upko), lists_(nullptr, upko, false)
    {
    }
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND control, int code) override;
    LRESULT onOK() override;
    StmtLists& lists() { return lists_; }

private:
    static constexpr UINT WM_PROCESSOR_CHANGED = WM_APP + 2;
    int scope() const { return checked(MIGRATE_IDC_SCOPE_OS) ? 1 : checked(MIGRATE_IDC_SCOPE_SWITCH) ? 2 : 0; }
    void enableByScope();
    bool processorHasCss();
    void fillProcessorPart(int id, int processorId, bool partitions);
    bool migrate();

    std::string upko_;
    StmtLists lists_;
    Block listing_;
};

BOOL MigrateIoStmtsDialog::onInitDialog(HWND focusControl)
{
    lists_ = StmtLists(hwnd, upko_, false);
    ScopedCursor wait(32514);
    if (!lists_.fetch()) {
        EndDialog(hwnd, 0);
        return TRUE;
    }
    SendDlgItemMessage(hwnd, MIGRATE_IDC_DATA_SET, EM_LIMITTEXT, DATA_SET_FIELD_MAX, 0);
    CheckRadioButton(hwnd, MIGRATE_IDC_SCOPE_PROCESSOR, MIGRATE_IDC_SCOPE_SWITCH, MIGRATE_IDC_SCOPE_PROCESSOR);
    CheckRadioButton(hwnd, MIGRATE_IDC_VALIDATE, MIGRATE_IDC_SAVE, MIGRATE_IDC_SAVE);
    CheckDlgButton(hwnd, MIGRATE_IDC_COMPLETE, BST_CHECKED);
    CheckDlgButton(hwnd, MIGRATE_IDC_INCREMENTAL, BST_UNCHECKED);
    CheckDlgButton(hwnd, MIGRATE_IDC_FROM_FILE, BST_CHECKED);
    CheckDlgButton(hwnd, MIGRATE_IDC_FROM_DATA_SET, BST_UNCHECKED);
    enable({MIGRATE_IDC_DATA_SET, MIGRATE_IDC_SHOW_LISTING}, false);
    SetDlgItemText(hwnd, MIGRATE_IDC_FILE, stmt_lastFile().c_str());
    SetDlgItemText(hwnd, MIGRATE_IDC_DATA_SET, stmt_lastDataSet().c_str());
    enableByScope();
    util_centerWindow(hwnd);
    return NltRequestDialog::onInitDialog(focusControl);
}

LRESULT MigrateIoStmtsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PROCESSOR_CHANGED)
        return NltRequestDialog::handleMessage(message, wParam, lParam);
    SendDlgItemMessage(hwnd, MIGRATE_IDC_CSS, CB_RESETCONTENT, 0, 0);
    SetDlgItemText(hwnd, MIGRATE_IDC_CSS, "");
    enableByScope();
    return 1;
}

bool MigrateIoStmtsDialog::processorHasCss()
{
    const std::string processor = fieldText(MIGRATE_IDC_PROCESSOR);
    if (processor.empty() || lstrcmpi(processor.c_str(), ALL_PROC_TYPED) == 0 ||
        lstrcmpi(processor.c_str(), ALL_PROCESSORS) == 0)
        return false;
    const auto ids = lists_.channelSubsystems(processor);
    return ids && !ids->empty();
}

void MigrateIoStmtsDialog::enableByScope()
{
    const int s = scope();
    enable({MIGRATE_IDC_PROCESSOR}, s == 0);
    enable({MIGRATE_IDC_CSS}, s == 0 && processorHasCss());
    enable({MIGRATE_IDC_OS, MIGRATE_IDC_OS_PROCESSOR, MIGRATE_IDC_PARTITION}, s == 1);
}

// The partitions or channel subsystems of the processor typed in
// `processorId`, with the complaints of each way it can fail.
void MigrateIoStmtsDialog::fillProcessorPart(int id, int processorId, bool partitions)
{
    const std::string processor = fieldText(processorId);
    if (processor.empty()) {
        warn(MSG_SPECIFY_PROCESSOR);
        return;
    }
    const auto entries = partitions ? lists_.partitions(processor) : lists_.channelSubsystems(processor);
    if (!entries) {
        warn(formatted(MSG_PROCESSOR_NOT_FOUND, processor, upko_));
        return;
    }
    if (entries->empty())
        warn(formatted(partitions ? MSG_NO_PARTITIONS : MSG_NO_CSS, processor));
    stmt_fillCombo(hwnd, id, *entries, nullptr);
}

LRESULT MigrateIoStmtsDialog::onCommand(int id, HWND control, int code)
{
    switch (id) {
    case MIGRATE_IDC_SCOPE_PROCESSOR:
    case MIGRATE_IDC_SCOPE_OS:
    case MIGRATE_IDC_SCOPE_SWITCH:
        enableByScope();
        return 0;
    case MIGRATE_IDC_FROM_DATA_SET:
    case MIGRATE_IDC_FROM_FILE: {
        const bool host = id == MIGRATE_IDC_FROM_DATA_SET;
        CheckDlgButton(hwnd, MIGRATE_IDC_FROM_DATA_SET, host ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hwnd, MIGRATE_IDC_FROM_FILE, host ? BST_UNCHECKED : BST_CHECKED);
        enable({MIGRATE_IDC_DATA_SET}, host);
        enable({MIGRATE_IDC_FILE, MIGRATE_IDC_BROWSE}, !host);
        return 0;
    }
    case MIGRATE_IDC_COMPLETE:
    case MIGRATE_IDC_INCREMENTAL:
        CheckDlgButton(hwnd, MIGRATE_IDC_COMPLETE, id == MIGRATE_IDC_COMPLETE ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hwnd, MIGRATE_IDC_INCREMENTAL, id == MIGRATE_IDC_COMPLETE ? BST_UNCHECKED : BST_CHECKED);
        return 0;
    case MIGRATE_IDC_BROWSE: {
        char name[FILEDLG_NAME_SIZE] = {};
        GetDlgItemText(hwnd, MIGRATE_IDC_FILE, name, sizeof name);
        if (filedlg_chooseFile(name, MIGRATE_IDC_BROWSE, 0))
            SetDlgItemText(hwnd, MIGRATE_IDC_FILE, name);
        return 0;
    }
    case MIGRATE_IDC_SHOW_LISTING:
        if (listing_ && macproc_showListing(hwnd, listing_.get()) != 0)
            SetDlgItemText(hwnd, IDCANCEL, "Close");
        return 0;
    case MIGRATE_IDC_PROCESSOR:
        if (code == CBN_DROPDOWN)
            stmt_fillCombo(hwnd, id, lists_.processors(), ALL_PROCESSORS);
        else if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
            // The choice stands in the field only once the change is handled.
            PostMessage(hwnd, WM_PROCESSOR_CHANGED, 0, 0);
        return 0;
    case MIGRATE_IDC_CSS:
        if (code == CBN_DROPDOWN)
            fillProcessorPart(id, MIGRATE_IDC_PROCESSOR, false);
        return 0;
    case MIGRATE_IDC_OS:
        if (code == CBN_DROPDOWN) {
            const std::vector<std::string> os = lists_.osConfigs();
            if (os.empty())
                warn(MSG_NO_OS);
            stmt_fillCombo(hwnd, id, os, ALL_OS);
        }
        return 0;
    case MIGRATE_IDC_OS_PROCESSOR:
        if (code == CBN_DROPDOWN)
            stmt_fillCombo(hwnd, id, lists_.processors(), nullptr);
        else if (code == CBN_SELCHANGE)
            SendDlgItemMessage(hwnd, MIGRATE_IDC_PARTITION, CB_RESETCONTENT, 0, 0);
        return 0;
    case MIGRATE_IDC_PARTITION:
        if (code == CBN_DROPDOWN)
            fillProcessorPart(id, MIGRATE_IDC_OS_PROCESSOR, true);
        return 0;
    default:
        return NltRequestDialog::onCommand(id, control, code);
    }
}

// The request; true when the dialog may end.
bool MigrateIoStmtsDialog::migrate()
{
    const int s = scope();
    std::string name = "*";
    std::string css;
    std::string processor;
    std::string partition;
    if (s == 0) {
        name = fieldText(MIGRATE_IDC_PROCESSOR);
        if (name.empty()) {
            gen_messageWarning(MSG_ENTER_PROCESSOR);
            SetFocus(GetDlgItem(hwnd, MIGRATE_IDC_PROCESSOR));
            return false;
        }
        if (lstrcmpi(name.c_str(), ALL_PROCESSORS) == 0)
            name = "*";
        css = fieldText(MIGRATE_IDC_CSS).substr(0, 1);
    } else if (s == 1) {
        name = fieldText(MIGRATE_IDC_OS);
        if (name.empty()) {
            gen_messageWarning(MSG_ENTER_OS);
            SetFocus(GetDlgItem(hwnd, MIGRATE_IDC_OS));
            return false;
        }
        if (lstrcmpi(name.c_str(), ALL_OS) == 0)
            name = "*";
        processor = fieldText(MIGRATE_IDC_OS_PROCESSOR);
        partition = fieldText(MIGRATE_IDC_PARTITION);
    }
    const bool save = !checked(MIGRATE_IDC_VALIDATE);
    const bool incremental = !checked(MIGRATE_IDC_COMPLETE);
    const bool fromFile = checked(MIGRATE_IDC_FROM_FILE);
    std::vector<uint8_t> cards;
    std::string dataSet;
    std::string path;
    if (fromFile) {
        path = stmt_fieldText(hwnd, MIGRATE_IDC_FILE);
        if (path.empty()) {
            gen_messageWarning(RingString(MSGID_PLEASE_ENTER_VALID_FILE_NAME));
            SetFocus(GetDlgItem(hwnd, MIGRATE_IDC_FILE));
            return false;
        }
        cards = rusk_readCards(path);
        if (cards.empty())
            return false;
    } else {
        bool unused = false;
        const std::optional<std::string> checkedName = stmt_checkDataSet(hwnd, MIGRATE_IDC_DATA_SET, false, &unused);
        if (!checkedName)
            return false;
        dataSet = *checkedName;
    }
    listing_.reset();
    uint8_t* received = nullptr;
    const bool succeeded = di_hiMigrate_io_statements(dataSet.c_str(), name.c_str(), css.c_str(), processor.c_str(),
                                                      partition.c_str(), save, incremental, static_cast<uint16_t>(s),
                                                      fromFile ? cards.data() : nullptr, &received) != FALSE;
    listing_.reset(received);
    enable({MIGRATE_IDC_SHOW_LISTING}, listing_ != nullptr);
    if (!succeeded)
        return false;
    if (fromFile)
        stmt_rememberFile(path);
    else
        stmt_rememberDataSet(dataSet);
    if (listing_) {
        SetDlgItemText(hwnd, IDCANCEL, "Close");
        return false;
    }
    return save;
}

LRESULT MigrateIoStmtsDialog::onOK()
{
    if (migrate()) {
        lists_.release();
        EndDialog(hwnd, IDOK);
    }
    return 0;
}

PlatDialog migrateTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgGroupBox("Statements of", -1, 8, 4, 276, 88),
        DlgAutoRadioButton("&Processor:", MIGRATE_IDC_SCOPE_PROCESSOR, 14, 18, 80, 10, WS_GROUP | WS_TABSTOP),
        DlgComboBox(MIGRATE_IDC_PROCESSOR, 100, 16, 90, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgLText("CSS:", -1, 198, 18, 20, 8),
        DlgComboBox(MIGRATE_IDC_CSS, 222, 16, 54, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("&Operating System:", MIGRATE_IDC_SCOPE_OS, 14, 36, 80, 10),
        DlgComboBox(MIGRATE_IDC_OS, 100, 34, 90, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgLText("Processor:", -1, 26, 54, 60, 8),
        DlgComboBox(MIGRATE_IDC_OS_PROCESSOR, 100, 52, 90, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgLText("Partition:", -1, 198, 54, 34, 8),
        DlgComboBox(MIGRATE_IDC_PARTITION, 232, 52, 44, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("S&witch", MIGRATE_IDC_SCOPE_SWITCH, 14, 72, 80, 10),
        DlgGroupBox("Processing", -1, 8, 96, 134, 44),
        DlgAutoRadioButton("&Validate", MIGRATE_IDC_VALIDATE, 14, 110, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("&Save", MIGRATE_IDC_SAVE, 14, 124, 60, 10),
        DlgGroupBox("Migrate", -1, 150, 96, 134, 44),
        DlgAutoRadioButton("Co&mplete", MIGRATE_IDC_COMPLETE, 156, 110, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("&Incremental", MIGRATE_IDC_INCREMENTAL, 156, 124, 60, 10),
        DlgGroupBox("Input", -1, 8, 144, 276, 50),
        DlgAutoRadioButton("PC &file:", MIGRATE_IDC_FROM_FILE, 14, 158, 70, 10, WS_GROUP | WS_TABSTOP),
        DlgEditText(MIGRATE_IDC_FILE, 90, 156, 166, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("...", MIGRATE_IDC_BROWSE, 260, 156, 16, 12, WS_TABSTOP),
        DlgAutoRadioButton("Host &data set:", MIGRATE_IDC_FROM_DATA_SET, 14, 176, 70, 10),
        DlgEditText(MIGRATE_IDC_DATA_SET, 90, 174, 186, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
        DlgPushButton("Show &Listing", MIGRATE_IDC_SHOW_LISTING, 210, 202, 60, 14, WS_TABSTOP),
    };
    PlatDialog t = dlgtemplate_standard(nullptr, "Import I/O Configuration Statements", 292, 222, std::move(items),
                                        DlgButtonRow{14, 202, 60, true});
    t.id = MIGRATE_DIALOG;
    for (PlatDialogItem& item : t.items)
        if (item.id == IDOK)
            item.text = "&Import";
    return t;
}

} // namespace

std::vector<uint8_t> rusk_readCards(const std::string& path)
{
    HANDLE file =
        CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fileError(MSG_CANT_OPEN, path);
        return {};
    }
    std::vector<uint8_t> record(TXTI_HEADER, 0);
    std::string line;
    bool pending = false;
    bool afterCr = false;
    std::vector<char> piece(READ_PIECE);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, piece.data(), READ_PIECE, &got, nullptr)) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            char text[512];
            std::snprintf(text, sizeof text, MSG_READ, static_cast<int>(error), path.c_str());
            gen_messageError(text);
            return {};
        }
        if (got == 0)
            break;
        // A line ends at CR LF, LF or CR alone.
        for (DWORD i = 0; i < got; ++i) {
            const char c = piece[i];
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\n' || c == '\r') {
                addCard(record, line);
                line.clear();
                pending = false;
                continue;
            }
            if (line.size() < CARD)
                line += c;
            pending = true;
        }
    }
    if (pending)
        addCard(record, line);
    if (!CloseHandle(file)) {
        fileError(MSG_CLOSE, path);
        return {};
    }
    const auto cards = static_cast<uint32_t>((record.size() - TXTI_HEADER) / CARD);
    std::copy_n("TXTI", 4, record.begin());
    le_put32(record.data() + 4, static_cast<uint32_t>(record.size()));
    record[TXTI_RECF] = 'F';
    le_put32(record.data() + TXTI_RECL, static_cast<uint32_t>(CARD));
    le_put32(record.data() + TXTI_NORECS, cards);
    return record;
}

INT_PTR runMigrateIoStmtsDialog(HWND parent, LPCSTR upkoName)
{
    MigrateIoStmtsDialog dialog(upkoName);
    const bool migrated = dialog.doModal(parent, MIGRATE_DIALOG);
    dialog.lists().release();
    return migrated ? 1 : 0;
}

void rusk_registerTemplates(HINSTANCE module)
{
    rusk_registerExportTemplate(module);
    plat_registerDialog(module, migrateTemplate());
}
