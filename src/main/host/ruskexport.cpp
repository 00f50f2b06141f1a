// "Export RUSK or I/O Configuration Statements": the host builds the RUSK
// input deck of one processor (a production UPKO only) or the I/O
// configuration statements of processors, OS configurations or switches,
// into a host data set or, as a listing, into a PC file.
#include "main/host/rusk.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hiwrap.h"
#include "di/upkosession.h"
#include "hi/hiupko.h"
#include "hi/rhiocp.h"
#include "main/dlgtemplate.h"
#include "main/filedlg.h"
#include "objs/op.h"
#include "objs/utilwin.h"
#include "stmtfiles.h"

namespace {

constexpr int32_t HELP_EXPORT = 6024;
constexpr int32_t WAIT_CURSOR = 32514;
constexpr int TITLE_MAX = 64;
constexpr int DATA_SET_FIELD_MAX = 56;
constexpr size_t PROCESSOR_MAX = 9;
// These three captions are both shown in the lists and compared with the field's text in
// exportStatements, where a match means the whole scope is wanted.
constexpr char ALL_PROCESSORS[] = "All processors";
constexpr char ALL_OS[] = "All OS configurations";
constexpr char ALL_SWITCHES[] = "All switches";
constexpr char MSG_NO_OS[] = "No operating systems defined.";
constexpr char MSG_NO_SWITCHES[] = "No switches defined.";
constexpr char MSG_NO_PROCESSOR_IN[] = "UPKO %s does not contain any processor.";
constexpr char MSG_NOTHING_IN[] = "UPKO %s does not contain any %s.";
constexpr char MSG_ENTER_PROCESSOR[] = "Please enter Processor ID.";
constexpr char MSG_NO_DECK[] = "No RUSK file was created";

// Usable only in RUSK mode; enableByMode switches them against the scope controls.
const std::vector<int> RUSK_CONTROLS = {RUSK_IDC_RUSK_PROCESSOR, RUSK_IDC_TITLE, RUSK_IDC_STAND_ALONE, RUSK_IDC_BATCH};
const std::vector<int> SCOPE_CONTROLS = {RUSK_IDC_SCOPE_PROCESSOR, RUSK_IDC_SCOPE_OS, RUSK_IDC_SCOPE_SWITCH};
// The position in this list is the number scope() returns: 0 processor, 1 operating system, 2
// switch. The arrays in exportStatements follow the same order, and the number itself goes to the
// host request, so none of them can be reordered alone.
const std::vector<int> SCOPE_LISTS = {RUSK_IDC_PROCESSOR, RUSK_IDC_OS, RUSK_IDC_SWITCH};

// Frees the listing buffer a host request hands back, on every path out of finish.
struct ListingDeleter {
    void operator()(uint8_t* listing) const { op_freeMem(listing); }
};
using Listing = std::unique_ptr<uint8_t, ListingDeleter>;

std::string formatted(const char* format, const std::string& a, const std::string& b = "")
{
    // A message longer than 255 characters is cut, not overrun. A format with a single %s simply
    // leaves b unused, but one with more than two would read arguments that are not there.
    char text[256];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
    return text;
}

class CreateRuskDialog : public NltRequestDialog {
public:
    // No window exists yet, so the lists start with a null handle and are built again in
    // onInitDialog. The name is copied and must not be null.
    CreateRuskDialog(LPCSTR upko, bool loaded)
        : NltRequestDialog(HELP_EXPORT, 0), upko_(upko), lists_(nullptr, upko, loaded)
    {
    }
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND control, int code) override;
    LRESULT onOK() override;
    // Lets runCreateRuskDialog release the lists once the dialog has ended, however it ended.
    StmtLists& lists() { return lists_; }

private:
    bool ruskMode() const { return checked(RUSK_IDC_MODE_RUSK); }
    int scope() const;
    void enableByMode();
    void enableOutput();
    // With `complaints` an empty list is told (a drop-down opened).
    void fill(int id, bool complaints = true);
    // The output chosen: the data set's name (empty for a PC file) and the
    // PC file's target; false after a complaint.
    bool output(std::string* dataSet, std::unique_ptr<FileTarget>* file, bool* replace);
    // The request's listing taken care of; true when the dialog may end.
    bool finish(bool succeeded, Listing listing, const std::string& dataSet, FileTarget* file, const char* noListing);
    bool exportRusk();
    bool exportStatements();

    std::string upko_;
    StmtLists lists_;
};

int CreateRuskDialog::scope() const
{
    // Processor is the fallback: 0 also results when none of the scope buttons is checked.
    return checked(RUSK_IDC_SCOPE_OS) ? 1 : checked(RUSK_IDC_SCOPE_SWITCH) ? 2 : 0;
}

BOOL CreateRuskDialog::onInitDialog(HWND focusControl)
{
    // Built anew now that hwnd is valid, with the loaded flag carried over from the first object.
    lists_ = StmtLists(hwnd, upko_, lists_.loaded());
    ScopedCursor wait(WAIT_CURSOR);
    SetDlgItemText(hwnd, RUSK_IDC_UPKO, upko_.c_str());
    HIUPKOINFO info = {};
    // The lists are fetched only when the UPKO's information could be read. If either step fails
    // the dialog ends with 0 instead of IDOK, and no control is filled.
    if (!di_hiUPKOGetInfo(upko_.c_str(), &info, TRUE) || !lists_.fetch()) {
        EndDialog(hwnd, 0);
        return TRUE;
    }
    SendDlgItemMessage(hwnd, RUSK_IDC_TITLE, EM_LIMITTEXT, TITLE_MAX, 0);
    SendDlgItemMessage(hwnd, RUSK_IDC_DATA_SET, EM_LIMITTEXT, DATA_SET_FIELD_MAX, 0);
    // RUSK input is offered only for a production UPKO.
    const bool production = info.chType == 'P';
    // CheckRadioButton clears every button in the number range before it checks one, so the
    // control numbers of such a group must be consecutive.
    CheckRadioButton(hwnd, RUSK_IDC_MODE_RUSK, RUSK_IDC_MODE_STATEMENTS,
                     production ? RUSK_IDC_MODE_RUSK : RUSK_IDC_MODE_STATEMENTS);
    enable({RUSK_IDC_MODE_RUSK}, production);
    // For other UPKOs the RUSK button is disabled and unchecked, so that mode cannot be entered
    // and its processor list is left unfilled.
    if (production)
        fill(RUSK_IDC_RUSK_PROCESSOR, false);
    CheckRadioButton(hwnd, RUSK_IDC_SCOPE_PROCESSOR, RUSK_IDC_SCOPE_SWITCH, RUSK_IDC_SCOPE_PROCESSOR);
    CheckRadioButton(hwnd, RUSK_IDC_STAND_ALONE, RUSK_IDC_BATCH, RUSK_IDC_STAND_ALONE);
    // Filled without complaints, so a configuration that has no operating systems or switches does
    // not greet the user with warnings.
    for (int id : SCOPE_LISTS)
        fill(id, false);
    CheckRadioButton(hwnd, RUSK_IDC_TO_DATA_SET, RUSK_IDC_TO_FILE, RUSK_IDC_TO_FILE);
    SetDlgItemText(hwnd, RUSK_IDC_FILE, stmt_lastFile().c_str());
    SetDlgItemText(hwnd, RUSK_IDC_DATA_SET, stmt_lastDataSet().c_str());
    // Both calls read the radio buttons, so they have to come after all the CheckRadioButton calls
    // above.
    enableByMode();
    enableOutput();
    util_centerWindow(hwnd);
    return NltRequestDialog::onInitDialog(focusControl);
}

// The single place that derives the enabled state from the mode and scope buttons, run at the
// start and after each click on one of them.
void CreateRuskDialog::enableByMode()
{
    const bool rusk = ruskMode();
    enable(RUSK_CONTROLS, rusk);
    enable(SCOPE_CONTROLS, !rusk);
    // At most one scope list is usable: in statement mode with scope 1 only the OS list is
    // enabled, and in RUSK mode none is.
    for (size_t s = 0; s < SCOPE_LISTS.size(); ++s)
        enable({SCOPE_LISTS[s]}, !rusk && scope() == static_cast<int>(s));
}

// The data set field and the PC file field with its Browse button exclude each other, as only the
// chosen one is read by output().
void CreateRuskDialog::enableOutput()
{
    const bool host = checked(RUSK_IDC_TO_DATA_SET);
    enable({RUSK_IDC_DATA_SET}, host);
    enable({RUSK_IDC_FILE, RUSK_IDC_BROWSE}, !host);
}

void CreateRuskDialog::fill(int id, bool complaints)
{
    switch (id) {
    case RUSK_IDC_RUSK_PROCESSOR:
        // No entry for all processors is passed here, because an input deck is built for a single
        // one.
        stmt_fillCombo(hwnd, id, lists_.processors(), nullptr);
        break;
    case RUSK_IDC_PROCESSOR:
        stmt_fillCombo(hwnd, id, lists_.processors(), ALL_PROCESSORS);
        break;
    case RUSK_IDC_OS: {
        const std::vector<std::string> os = lists_.osConfigs();
        // The warning does not stop the filling; the empty list and its caption for everything are
        // still passed on.
        if (os.empty() && complaints)
            warn(MSG_NO_OS);
        stmt_fillCombo(hwnd, id, os, ALL_OS);
        break;
    }
    // Any number not handled above ends up here as the switch list, so callers must pass one of
    // the four list controls.
    default: {
        const std::vector<std::string> switches = lists_.switches();
        if (switches.empty() && complaints)
            warn(MSG_NO_SWITCHES);
        stmt_fillCombo(hwnd, id, switches, ALL_SWITCHES);
        break;
    }
    }
}

LRESULT CreateRuskDialog::onCommand(int id, HWND control, int code)
{
    switch (id) {
    // Automatic radio buttons have already changed when their command arrives, so enableByMode
    // sees the new choice.
    case RUSK_IDC_MODE_RUSK:
    case RUSK_IDC_MODE_STATEMENTS:
    case RUSK_IDC_SCOPE_PROCESSOR:
    case RUSK_IDC_SCOPE_OS:
    case RUSK_IDC_SCOPE_SWITCH:
        enableByMode();
        return 0;
    case RUSK_IDC_TO_DATA_SET:
    case RUSK_IDC_TO_FILE:
        enableOutput();
        return 0;
    // The field's present text is the starting name for the chooser. The field is written back
    // only when the chooser reports success, so backing out leaves it as it was.
    case RUSK_IDC_BROWSE: {
        char name[FILEDLG_NAME_SIZE] = {};
        GetDlgItemText(hwnd, RUSK_IDC_FILE, name, sizeof name);
        if (filedlg_chooseFile(name, RUSK_IDC_BROWSE, ruskMode() ? 1 : 0))
            SetDlgItemText(hwnd, RUSK_IDC_FILE, name);
        return 0;
    }
    case RUSK_IDC_RUSK_PROCESSOR:
    case RUSK_IDC_PROCESSOR:
    case RUSK_IDC_OS:
    case RUSK_IDC_SWITCH:
        // The open configuration's lists were filled at the start.
        if (code == CBN_DROPDOWN && !lists_.loaded())
            fill(id);
        return 0;
    // Everything else, the standard buttons included, is left to the base class.
    default:
        return NltRequestDialog::onCommand(id, control, code);
    }
}

// On success exactly one target is set: the data set's name, with file still null, or the file,
// with the name still empty. The callers pass file != nullptr on to the host request and to
// finish, so a null file stands for the host data set.
bool CreateRuskDialog::output(std::string* dataSet, std::unique_ptr<FileTarget>* file, bool* replace)
{
    if (checked(RUSK_IDC_TO_DATA_SET)) {
        // Only the data set check can change replace; for a PC file the caller's false stands.
        const std::optional<std::string> name = stmt_checkDataSet(hwnd, RUSK_IDC_DATA_SET, true, replace);
        if (!name)
            return false;
        *dataSet = *name;
        return true;
    }
    *file = stmt_checkOutputFile(hwnd, RUSK_IDC_FILE);
    // A null target means that the check of the file failed, and the export stops before any host
    // request is made.
    return *file != nullptr;
}

// Takes over the listing, which is freed when the call ends, whether it was written or not. A
// false result keeps the dialog open for another try.
bool CreateRuskDialog::finish(bool succeeded, Listing listing, const std::string& dataSet, FileTarget* file,
                              const char* noListing)
{
    if (!succeeded) {
        SetFocus(GetDlgItem(hwnd, RUSK_IDC_DATA_SET));
        SendDlgItemMessage(hwnd, RUSK_IDC_DATA_SET, EM_SETSEL, 0, -1);
        return false;
    }
    // With a host data set the result is already on the host, so the listing is not looked at and
    // only the name is kept for the next time.
    if (file == nullptr) {
        stmt_rememberDataSet(dataSet);
        return true;
    }
    // The path is remembered before the listing is checked, so the next opening offers it even if
    // nothing gets written.
    stmt_rememberFile(file->path());
    if (!listing) {
        gen_messageError(noListing);
        return false;
    }
    // The received bytes are read as an LHTXTI. The buffer is still owned by the parameter here
    // and is freed only after the write has finished.
    return stmt_writeListing(*file, *reinterpret_cast<const LHTXTI*>(listing.get()));
}

bool CreateRuskDialog::exportRusk()
{
    // Checked first, since without any processor no entry in the dialog could lead to a deck.
    if (lists_.processors().empty()) {
        gen_messageError(formatted(MSG_NO_PROCESSOR_IN, upko_).c_str());
        return false;
    }
    // The field accepts typed text, so its length is limited here: of twelve characters the first
    // nine are used, and shorter names pass unchanged.
    const std::string processor = fieldText(RUSK_IDC_RUSK_PROCESSOR).substr(0, PROCESSOR_MAX);
    if (processor.empty()) {
        gen_messageWarning(MSG_ENTER_PROCESSOR);
        SetFocus(GetDlgItem(hwnd, RUSK_IDC_RUSK_PROCESSOR));
        return false;
    }
    const std::string title = fieldText(RUSK_IDC_TITLE);
    std::string dataSet;
    std::unique_ptr<FileTarget> file;
    bool replace = false;
    // The target is checked after the processor, so questions about the output come only once the
    // request is otherwise complete.
    if (!output(&dataSet, &file, &replace))
        return false;
    // Stays null when the request returns no listing. Whatever it does return is wrapped in a
    // Listing at once, even after a failure, so that it gets freed.
    uint8_t* received = nullptr;
    const bool succeeded = di_hiCreate_RUSK(processor.c_str(), dataSet.c_str(), title.c_str(), replace,
                                            checked(RUSK_IDC_STAND_ALONE), file != nullptr, &received) != FALSE;
    return finish(succeeded, Listing(received), dataSet, file.get(), MSG_NO_DECK);
}

bool CreateRuskDialog::exportStatements()
{
    const int s = scope();
    const char* kinds[] = {"processor", "operating system", "switch"};
    // Only the chosen scope's list is asked for. For scope 2 with no switches, the message below
    // ends in "does not contain any switch."
    const std::vector<std::string> present = s == 0   ? lists_.processors()
                                             : s == 1 ? lists_.osConfigs()
                                                      : lists_.switches();
    if (present.empty()) {
        gen_messageError(formatted(MSG_NOTHING_IN, upko_, kinds[s]).c_str());
        return false;
    }
    const char* alls[] = {ALL_PROCESSORS, ALL_OS, ALL_SWITCHES};
    std::string name = fieldText(SCOPE_LISTS[static_cast<size_t>(s)]);
    // The comparison ignores case, so the caption typed by hand as "all switches" counts as well.
    const bool all = lstrcmpi(name.c_str(), alls[s]) == 0;
    // For everything the name is emptied and the all flag carries the meaning. A one-character
    // switch name gets a leading zero, so "5" is sent as "05"; names in the other scopes are sent
    // as entered.
    if (all)
        name.clear();
    else if (s == 2 && name.size() == 1)
        name = "0" + name;
    std::string dataSet;
    std::unique_ptr<FileTarget> file;
    bool replace = false;
    if (!output(&dataSet, &file, &replace))
        return false;
    uint8_t* received = nullptr;
    const bool succeeded = di_hiCreate_io_statements(name.c_str(), dataSet.c_str(), replace, all, file != nullptr,
                                                     static_cast<uint16_t>(s), &received) != FALSE;
    return finish(succeeded, Listing(received), dataSet, file.get(), MSG_NO_DECK);
}

// The dialog closes only after a successful export. A failed one has already shown its reason or
// moved the focus, and the entries stay for correction.
LRESULT CreateRuskDialog::onOK()
{
    if (ruskMode() ? exportRusk() : exportStatements()) {
        // runCreateRuskDialog releases the lists once more after the dialog, so release must stand
        // being called twice.
        lists_.release();
        EndDialog(hwnd, IDOK);
    }
    return 0;
}

PlatDialog exportTemplate()
{
    // The order of the items is also the tab order, and WS_GROUP marks where a new group begins.
    // The lists use CBS_DROPDOWN, which allows typing, and this is why the exports read the
    // field's text instead of a selected entry.
    std::vector<PlatDialogItem> items = {
        DlgLText("UPKO:", -1, 8, 8, 30, 8),
        DlgLText("", RUSK_IDC_UPKO, 40, 8, 240, 8),
        DlgAutoRadioButton("Export to &RUSK input data", RUSK_IDC_MODE_RUSK, 8, 24, 140, 10, WS_GROUP | WS_TABSTOP),
        DlgLText("Processor:", -1, 20, 40, 50, 8),
        DlgComboBox(RUSK_IDC_RUSK_PROCESSOR, 74, 38, 70, 80,
                    CBS_DROPDOWN | CBS_SORT | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP),
        DlgLText("Title:", -1, 20, 56, 50, 8),
        DlgEditText(RUSK_IDC_TITLE, 74, 54, 206, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("Stan&d-alone RUSK", RUSK_IDC_STAND_ALONE, 74, 70, 90, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("&Batch RUSK", RUSK_IDC_BATCH, 170, 70, 90, 10),
        DlgAutoRadioButton("Export to I/O &configuration statements", RUSK_IDC_MODE_STATEMENTS, 8, 88, 180, 10),
        DlgAutoRadioButton("P&rocessor:", RUSK_IDC_SCOPE_PROCESSOR, 20, 104, 90, 10, WS_GROUP | WS_TABSTOP),
        DlgComboBox(RUSK_IDC_PROCESSOR, 120, 102, 110, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("&Operating system:", RUSK_IDC_SCOPE_OS, 20, 120, 90, 10),
        DlgComboBox(RUSK_IDC_OS, 120, 118, 110, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("S&witch:", RUSK_IDC_SCOPE_SWITCH, 20, 136, 90, 10),
        DlgComboBox(RUSK_IDC_SWITCH, 120, 134, 110, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        DlgGroupBox("Output", -1, 8, 154, 276, 50),
        DlgAutoRadioButton("&Host data set", RUSK_IDC_TO_DATA_SET, 14, 168, 70, 10, WS_GROUP | WS_TABSTOP),
        DlgEditText(RUSK_IDC_DATA_SET, 90, 166, 186, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
        DlgAutoRadioButton("&PC file", RUSK_IDC_TO_FILE, 14, 186, 70, 10),
        DlgEditText(RUSK_IDC_FILE, 90, 184, 166, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("...", RUSK_IDC_BROWSE, 260, 184, 16, 12, WS_TABSTOP),
    };
    PlatDialog t = dlgtemplate_standard(nullptr, "Export RUSK or I/O Configuration Statements", 292, 232,
                                        std::move(items), DlgButtonRow{64, 212, 60, true});
    // The template is built without a name and gets its number here, the same one
    // runCreateRuskDialog opens it with.
    t.id = RUSK_EXPORT_DIALOG;
    return t;
}

} // namespace

// Returns 1 only after an export that ended the dialog with success, otherwise 0. The template
// must have been registered by rusk_registerExportTemplate before.
INT_PTR runCreateRuskDialog(HWND parent, LPCSTR upkoName, BOOL loaded)
{
    CreateRuskDialog dialog(upkoName, loaded != FALSE);
    const bool exported = dialog.doModal(parent, RUSK_EXPORT_DIALOG);
    // Needed for the ways out that do not pass through a successful onOK, such as Cancel or a
    // failed start.
    dialog.lists().release();
    return exported ? 1 : 0;
}

void rusk_registerExportTemplate(HINSTANCE module)
{
    plat_registerDialog(module, exportTemplate());
}
