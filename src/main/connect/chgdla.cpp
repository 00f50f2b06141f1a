// The "Change Link Address Format" wizard: the direction, the Lurke CHPIDs
// of the current view that use the form it converts from, and the run that
// converts every channel-subsystem instance of each chosen CHPID inside one
// unit of work, reporting each link address changed.
#include "main/connect/chgdla.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dlaformat.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/msgsave.h"
#include "di/objname.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hitable.h"
#include "main/cmdids.h"
#include "main/connect/rchpids.h"
#include "main/dlgtemplate.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/wizard.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace {

constexpr int32_t CHGDLA_DIRECTION_HELP = 5930;
constexpr int32_t CHGDLA_CHPIDS_HELP = 5931;
constexpr int32_t CHGDLA_REPORT_HELP = 5932;
constexpr int CHGDLA_PAGES = 3;
constexpr int CHGDLA_LIST_DOUBLE_CLICK = 3;
// Channel subsystems are numbered from 0, so a run tries 0 to 7.
constexpr uint32_t CHGDLA_CSS_COUNT = 8;
constexpr DWORD CHGDLA_SHOW_EVERY_MS = 100;
constexpr char CHGDLA_CAPTION[] = "Change Link Address Format";
// The columns start at 0, 15, 29 and 47, and the row format in convert() must keep to them.
constexpr char CHGDLA_REPORT_HEADING[] = "CHPID          Control unit  Old link address  New link address\r\n"
                                         "-----          ------------  ----------------  ----------------\r\n";

// Key tables for a run's lookups, unless something else holds them.
class RunLookups {
public:
    // Decided once, at construction: tables that were already on belong to someone else and are
    // left alone by both constructor and destructor.
    RunLookups() : owned_(!hitable_isOn())
    {
        if (owned_)
            hitable_createUntilChange();
    }
    ~RunLookups()
    {
        if (owned_)
            hitable_destroy();
    }
    // A copy would destroy the same tables a second time.
    RunLookups(const RunLookups&) = delete;
    RunLookups& operator=(const RunLookups&) = delete;

private:
    bool owned_;
};

// What the three pages share. Page one writes the direction, page two reads it and writes the
// CHPIDs, page three reads both.
struct ChangeLAFormatData {
    // The control id of the chosen radio button; 0 means that page one has not been shown yet.
    int direction = 0;
    std::vector<tagHCHPID*> chpids;
};

// True when the CHPID still has the format to be left behind: converting to two bytes looks for
// one-byte addresses, and the other way round. It picks the candidates for the list and is asked
// again before each conversion.
bool convertsFrom(const tagHCHPID* chpid, int direction)
{
    return direction == CHGDLA_IDC_TO_TWO_BYTE ? HChpid_uses1ByteDLAs(chpid) : HChpid_uses2ByteDLAs(chpid);
}

class ChangeLAFormatDlg1 : public WizDialog {
public:
    explicit ChangeLAFormatDlg1(ChangeLAFormatData* data) : WizDialog(CHGDLA_DIRECTION_HELP), data_(data) {}

    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        // Presets the button on the first showing only, so coming back with Back keeps the user's
        // choice.
        if (data_->direction == 0) {
            data_->direction = CHGDLA_IDC_TO_TWO_BYTE;
            CheckRadioButton(hwnd, CHGDLA_IDC_TO_TWO_BYTE, CHGDLA_IDC_TO_ONE_BYTE, CHGDLA_IDC_TO_TWO_BYTE);
        }
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        if (IsDlgButtonChecked(hwnd, CHGDLA_IDC_TO_TWO_BYTE) == BST_CHECKED)
            data_->direction = CHGDLA_IDC_TO_TWO_BYTE;
        else if (IsDlgButtonChecked(hwnd, CHGDLA_IDC_TO_ONE_BYTE) == BST_CHECKED)
            data_->direction = CHGDLA_IDC_TO_ONE_BYTE;
        else
            LocalAssertFail(__FILE__, __LINE__);
        // Zero lets the property sheet go on to the next page; -1 would hold it on this one.
        setMessageResult(0);
        return 1;
    }

private:
    ChangeLAFormatData* data_;
};

class ChangeLAFormatDlg2 : public WizDialog {
public:
    explicit ChangeLAFormatDlg2(ChangeLAFormatData* data) : WizDialog(CHGDLA_CHPIDS_HELP), data_(data) {}

    BOOL onInitDialog(HWND focusControl) override
    {
        WizDialog::onInitDialog(focusControl);
        char text[RINGSTRING_SIZE] = {};
        GetDlgItemText(hwnd, CHGDLA_IDC_HEADING, text, sizeof text);
        // Keeps the template's text with its two %d. The control's own text is overwritten when it
        // is filled in, so each change of direction has to start from this copy.
        heading_ = text;
        list()->init(CHGDLA_LIST_NAME, {}, true);
        return TRUE;
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == CHGDLA_IDC_LIST && notificationCode == CHGDLA_LIST_DOUBLE_CLICK) {
            // A double click acts as Next and so passes through onWizNext with its checks. It is
            // posted so that the page changes after the list's notification has been handled.
            PostMessage(GetParent(hwnd), PSM_PRESSBUTTON, PSBTN_NEXT, 0);
            return 1;
        }
        if (id == CHGDLA_IDC_COLUMNS && notificationCode == BN_CLICKED) {
            list()->chooseColumns();
            return 1;
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        // Fills the list only when the direction differs from the one it was filled for, so going
        // back and forth without a change keeps the selection. filledFor_ starts at 0, which page
        // one has replaced by now, so the first showing does fill it.
        if (data_->direction != filledFor_) {
            const bool toTwo = data_->direction == CHGDLA_IDC_TO_TWO_BYTE;
            char text[RINGSTRING_SIZE] = {};
            // The heading names the present format first and the new one second: converting to two
            // bytes fills in 1 and 2.
            wsprintf(text, heading_.c_str(), toTwo ? 1 : 2, toTwo ? 2 : 1);
            SetDlgItemText(hwnd, CHGDLA_IDC_HEADING, text);
            list()->setObjects(candidates());
            filledFor_ = data_->direction;
        }
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        const std::vector<tagPATH*> chosen = list()->getSelectedObjects();
        if (chosen.empty()) {
            gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
            setMessageResult(-1);
            return 1;
        }
        // Cleared first, or a second Next after a Back would add to the earlier choice.
        data_->chpids.clear();
        // The list works with paths and the run with CHPID records, so each path is translated;
        // one without a record is left out.
        for (tagPATH* path : chosen)
            if (tagHCHPID* chpid = path_findHChpid(path))
                data_->chpids.push_back(chpid);
        setMessageResult(0);
        return 1;
    }

private:
    // Looks the control up at each call and throws if it is missing or of another class, so
    // callers need no null check.
    ObjectListView<tagPATH*>* list() const
    {
        auto* view = dynamic_cast<ObjectListView<tagPATH*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, CHGDLA_IDC_LIST)));
        if (view == nullptr)
            throw DialogException("the CHPID list is not an object list view");
        return view;
    }
    // The paths of the Lurke CHPIDs of the view that use the form the
    // direction converts from, a spanned CHPID once through its first
    // instance.
    std::vector<tagPATH*> candidates() const
    {
        struct Walk {
            int direction;
            std::vector<tagPATH*> paths;
        } walk{data_->direction, {}};
        // The lambda captures nothing; direction and result reach it through the data pointer,
        // which is valid because the walk ends before this function returns.
        op_forAllObjects(
            TYPE_HCHPID,
            [](tagHEADER* record, void* data) {
                auto* w = static_cast<Walk*>(data);
                auto* chpid = reinterpret_cast<tagHCHPID*>(record);
                if (HChpid_inCurrentView(chpid) && HChpid_isLurke(chpid) && convertsFrom(chpid, w->direction) &&
                    rchpids_firstSpannedInstance(chpid) == chpid && chpid->lpPath != nullptr)
                    w->paths.push_back(chpid->lpPath);
                return 1;
            },
            &walk);
        return walk.paths;
    }

    ChangeLAFormatData* data_;
    std::string heading_;
    int filledFor_ = 0;
};

// Converts on arrival and holds the unit of work open while the user reads the report. Finish ends
// the unit; Back and the destruction of the page, as after Cancel, back it out.
class ChangeLAFormatDlg3 : public WizDialog {
public:
    explicit ChangeLAFormatDlg3(ChangeLAFormatData* data) : WizDialog(CHGDLA_REPORT_HELP), data_(data) {}

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CHGDLA_WM_START) {
            run();
            return 0;
        }
        return WizDialog::handleMessage(message, wParam, lParam);
    }
    LRESULT onDestroy() override
    {
        // Covers the ways out that do not pass through Back or Finish. After a Finish that ended
        // the unit there is nothing left to undo.
        backOut();
        return WizDialog::onDestroy();
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == CHGDLA_IDC_SAVE && notificationCode == BN_CLICKED) {
            SavedMessageListString saver;
            saver.saveText(hwnd, gen_GetDlgItemString(hwnd, CHGDLA_IDC_REPORT).c_str());
            return 1;
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        // The report lines its columns up with spaces, which works in a fixed-width font only. A
        // stock font needs no deleting.
        SendDlgItemMessage(hwnd, CHGDLA_IDC_REPORT, WM_SETFONT,
                           reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
        // Posted, so the run starts after the activation has been handled and not in the middle of
        // it.
        PostMessage(hwnd, CHGDLA_WM_START, 0, 0);
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizBack(PSHNOTIFY*) override
    {
        // The conversions must be undone before page two can be used again, since its choice is
        // made on the unconverted state.
        backOut();
        setMessageResult(0);
        return 1;
    }
    LRESULT onWizFinish(PSHNOTIFY*) override
    {
        // With no unit open there is nothing to keep, and the wizard may close at once.
        if (!unitOpen_) {
            setMessageResult(0);
            return 1;
        }
        uow_markForBuild();
        // Cleared before the unit is ended, so onDestroy does not try to back out a unit that is
        // already closed, whichever way uow_end goes.
        unitOpen_ = false;
        // A unit that cannot end was backed out and told: the wizard stays.
        setMessageResult(uow_end(CHGDLA_UNDO) ? 0 : 1);
        return 1;
    }

private:
    // May be called at any time: it acts only while a unit is open, and clears the flag first so
    // that the unit is backed out once.
    void backOut()
    {
        if (unitOpen_) {
            unitOpen_ = false;
            uow_backout();
        }
    }
    void show(const std::string& text)
    {
        SetDlgItemText(hwnd, CHGDLA_IDC_REPORT, text.c_str());
        // The run does not return to the message loop between conversions, so the control has to
        // be painted here for the progress to be seen.
        UpdateWindow(GetDlgItem(hwnd, CHGDLA_IDC_REPORT));
    }
    // While the run goes on the report is shown at its first conversion and
    // then at most every CHGDLA_SHOW_EVERY_MS: each showing lays the whole
    // text out again, so showing it at every conversion would cost the
    // square of the report's length. The run's end shows it whole.
    bool showDue()
    {
        const DWORD now = GetTickCount();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to
        // 0x00000010 it is 32 ms, still under 100, so nothing is shown.
        if (shownOnce_ && now - lastShown_ < CHGDLA_SHOW_EVERY_MS)
            return false;
        shownOnce_ = true;
        lastShown_ = now;
        return true;
    }
    // Converts one instance; false when the host refused.
    bool convert(tagHCHPID* instance, const std::string& name, std::string& report)
    {
        // The "(updating...)" line is shown but not added to the report, so the next showing
        // replaces it with the real rows.
        if (showDue())
            show(report + padded(name) + "(updating...)");
        // The old addresses are copied as text before the conversion, which changes them in the
        // records.
        std::vector<std::string> before;
        for (int32_t i = 0; i < vla_size(instance->vlaHCuChpids); ++i)
            before.push_back(
                HCuChpid_getDLAString(reinterpret_cast<const tagHCUCHPID*>(vla_get(instance->vlaHCuChpids, i))));
        if (!HChpid_convertDLAs(instance, hwnd)) {
            report += padded(name) + "operation failed\r\n";
            if (showDue())
                show(report);
            return false;
        }
        // The CHPID's name goes on the first row printed, not on the first link, as links with no
        // address now are skipped.
        bool first = true;
        for (int32_t i = 0; i < vla_size(instance->vlaHCuChpids); ++i) {
            const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(instance->vlaHCuChpids, i));
            const std::string now = HCuChpid_getDLAString(link);
            if (now.empty())
                continue;
            char row[RINGSTRING_SIZE] = {};
            // The widths follow the heading: 15 for the name, 4 + 10 up to column 29, 4 + 14 up to
            // column 47. The precisions cut longer texts so they cannot push later columns aside,
            // and control unit 0x12 prints as 0012. Old and new addresses are paired by index; a
            // link beyond the old count gets a blank old address.
            std::snprintf(row, sizeof row, "%-15.15s%4.4X          %-4.4s              %-4.4s\r\n",
                          first ? name.c_str() : "", static_cast<unsigned>(link->lpHCu->ulCuNumber),
                          i < static_cast<int32_t>(before.size()) ? before[static_cast<size_t>(i)].c_str() : "",
                          now.c_str());
            report += row;
            first = false;
        }
        if (showDue())
            show(report);
        return true;
    }
    // Pads or cuts the name to 15 characters, the width of the first report column, which fits the
    // 32-byte buffer.
    static std::string padded(const std::string& name)
    {
        char text[32] = {};
        std::snprintf(text, sizeof text, "%-15.15s", name.c_str());
        return text;
    }
    // Converts the chosen CHPIDs in one unit of work and leaves it open for Finish or Back to
    // settle. The report is built in full in memory and shown from there.
    void run()
    {
        // The completion text is visible in the template and may be left from an earlier run, so
        // it is hidden until this run has succeeded.
        ShowWindow(GetDlgItem(hwnd, CHGDLA_IDC_DONE), SW_HIDE);
        // The report grows as it must: every row of a change is kept.
        std::string report = CHGDLA_REPORT_HEADING;
        // Makes sure that a unit left open by an earlier run is closed before a new one starts.
        backOut();
        if (!uow_start(__FILE_NAME__, __LINE__))
            return;
        unitOpen_ = true;
        bool result = false;
        bool converted = false;
        // Lets the first conversion of this run show at once, however recent the last showing of
        // an earlier run was.
        shownOnce_ = false;
        // The host's answers name CHPIDs and links of the model, which key
        // tables find at once where each lookup would walk a pool.
        const RunLookups lookups;
        for (tagHCHPID* chpid : data_->chpids) {
            for (uint32_t css = 0; css < CHGDLA_CSS_COUNT; ++css) {
                // Visits the subsystems the CHPID is spanned in, and its own even if it is not
                // spanned. A CHPID in subsystem 2 alone is thus handled once, at css 2.
                if (!obuChpidIsSpannedInCSS(chpid, css) && css != chpid->ulCssId)
                    continue;
                tagHCHPID* instance = rchpids_chpidInCss(chpid, css);
                // An instance that no longer has the old format is passed over, so it is not
                // converted back or reported twice.
                if (instance == nullptr || !convertsFrom(instance, data_->direction))
                    continue;
                char name[RINGSTRING_SIZE] = {};
                nameObjectBarText(instance, name, sizeof name);
                converted = true;
                result = convert(instance, name, report);
                if (!result)
                    break;
            }
        }
        // With nothing to convert the report stays as it was.
        if (converted)
            show(report);
        if (result)
            ShowWindow(GetDlgItem(hwnd, CHGDLA_IDC_DONE), SW_SHOW);
        else
            PostMessage(GetParent(hwnd), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(PSWIZB_BACK));
    }

    ChangeLAFormatData* data_;
    bool unitOpen_ = false;
    bool shownOnce_ = false;
    DWORD lastShown_ = 0;
};

class ChangeLAFormatWizard : public Wizard {
public:
    // The pages receive the address of data, which is declared before them: it is constructed
    // first and destroyed last, so their pointers hold for the pages' whole life.
    ChangeLAFormatWizard() : Wizard(CHGDLA_CAPTION, CHGDLA_PAGES), first_(&data), second_(&data), third_(&data)
    {
        addPage(CHGDLA_DIRECTION_PAGE, &first_, true);
        addPage(CHGDLA_CHPIDS_PAGE, &second_, true);
        addPage(CHGDLA_REPORT_PAGE, &third_, true);
    }

    ChangeLAFormatData data;

private:
    ChangeLAFormatDlg1 first_;
    ChangeLAFormatDlg2 second_;
    ChangeLAFormatDlg3 third_;
};

// Builds a page as a child window without buttons of its own, as the property sheet supplies Back,
// Next, Finish and Cancel. The items are moved in.
PlatDialog pageTemplate(int id, const char* caption, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr, static_cast<UINT>(id), caption,          WS_CHILD | DS_SETFONT, 0, 0, 320,
                      180,     std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

} // namespace

int32_t chgdla_changeLinkAddressFormat(HWND parent)
{
    // Comes before the wizard runs, because a page cannot be created while the window class of one
    // of its controls is unknown.
    HeaderListView::registerWindowClasses();
    ChangeLAFormatWizard wizard;
    wizard.data.direction = 0;
    return static_cast<int32_t>(wizard.run(parent, false));
}

int32_t chgdla_command(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // Set on both paths, so a run started by the alternative command does not leave its mode on
    // for the next ordinary one.
    setConvertDLAMode(id == IDM_UTIL_CHANGE_LINK_ADDRESS_ALT ? 1 : 0);
    chgdla_changeLinkAddressFormat(main_getMainHwnd());
    return 1;
}

void chgdla_registerTemplates(HINSTANCE module)
{
    // Only the first radio button has WS_GROUP, which puts both into one group, so choosing one
    // clears the other.
    plat_registerDialog(
        module,
        pageTemplate(CHGDLA_DIRECTION_PAGE, CHGDLA_CAPTION,
                     {
                         DlgLText("This wizard allows you to change the link address format for a number of Lurke "
                                  "CHPIDs.  Early Lurke support used a one-byte link address (similar to Tambo).  More "
                                  "advanced support uses a two-byte link address that allows for cascading of Lurke "
                                  "switches.",
                                  -1, 7, 7, 306, 40),
                         DlgLText("Do you want to convert the CHPIDs from the 1-byte format to 2-byte (this requires "
                                  "switch addresses to be entered into all relevant Lurke switches), or do you want to "
                                  "revert from the 2-byte format back to 1-byte?",
                                  -1, 7, 52, 306, 40),
                         DlgAutoRadioButton("I want to convert 1-byte link addresses to &2-bytes.",
                                            CHGDLA_IDC_TO_TWO_BYTE, 14, 100, 290, 10, WS_GROUP | WS_TABSTOP),
                         DlgAutoRadioButton("I want to convert 2-byte link addresses to &1-byte.",
                                            CHGDLA_IDC_TO_ONE_BYTE, 14, 116, 290, 10),
                     }));
    // The heading must keep exactly two %d, present format first: page two reads this text from
    // the control and uses it as its format string.
    plat_registerDialog(
        module,
        pageTemplate(CHGDLA_CHPIDS_PAGE, CHGDLA_CAPTION,
                     {
                         DlgLText("The following Lurke CHPIDs use a %d-byte link address format to connect to control "
                                  "units.  Select the CHPIDs that you want to convert to use the %d-byte link address "
                                  "format, then click Next.",
                                  CHGDLA_IDC_HEADING, 7, 7, 306, 28),
                         DlgControl("", CHGDLA_IDC_LIST, "CHPIDFullListView", WS_BORDER | WS_TABSTOP, 7, 38, 306, 116),
                         DlgPushButton("&Columns...", CHGDLA_IDC_COLUMNS, 7, 160, 60, 14, WS_TABSTOP),
                     }));
    // The report control is multi-line, which the \r\n row ends need, and read-only. It scrolls
    // both ways, since rows are not wrapped.
    plat_registerDialog(
        module,
        pageTemplate(CHGDLA_REPORT_PAGE, CHGDLA_CAPTION,
                     {
                         DlgEditText(CHGDLA_IDC_REPORT, 7, 7, 306, 128,
                                     ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                                         WS_HSCROLL | WS_BORDER | WS_TABSTOP),
                         DlgPushButton("&Save this list...", CHGDLA_IDC_SAVE, 7, 140, 70, 14, WS_TABSTOP),
                         DlgLText("Operation is complete.  Click Finish to keep the changes, or Cancel to undo the "
                                  "changes.",
                                  CHGDLA_IDC_DONE, 7, 160, 306, 16),
                     }));
}
