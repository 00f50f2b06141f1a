// The "Move Port Connections" wizard: the introduction, the target switch,
// the ports to move (portmoveports.cpp), their new ports (the shared
// target-port page) and the summary page, which performs the move in a
// unit of work to learn what it changes in the UPKO. Finish keeps the
// unit; Back or Cancel undoes it.
#include "main/connect/portmove.h"

#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dirpool.h"
#include "di/gen.h"
#include "di/msgsave.h"
#include "di/portmove.h"
#include "main/connect/conntexts.h"
#include "main/connect/pmreport.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/utilities/gettargs.h"
#include "main/wizard.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "portmoveports.h"

namespace {

// One for each addPage call in PortMoveWizard's constructor; change both together.
constexpr int PORTMOVE_PAGES = 5;
// The list's tab stops in dialog units: description, free and used ports.
constexpr int PORTMOVE_SWITCH_TABS[] = {72, 243, 293};

// Copies the switches out of the pool's list into a vector, so the list can be freed here and
// callers own nothing but the vector. The records themselves stay with the pool.
std::vector<tagDIR*> portmoveAllSwitches()
{
    OCL dirs = ocl_new(16);
    dir_allSet(&dirs);
    std::vector<tagDIR*> all = ocl_records<tagDIR>(dirs);
    ocl_del(dirs);
    return all;
}

// Posts the button press to the property sheet, the page's parent. Posting lets the handler that
// calls this finish first; a direct send would change the page while the handler is still at work
// on it.
void portmovePressButton(HWND page, int button)
{
    PostMessage(GetParent(page), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

// The introduction refuses Next when there are no switches, so the later pages can count on at
// least one.
class PortMoveDialog1 : public WizDialog {
public:
    PortMoveDialog1() : WizDialog(PORTMOVE_INTRO_HELP) {}

    LRESULT onWizNext(PSHNOTIFY*) override
    {
        if (portmove_countSwitches() == 0) {
            gen_messageError(RingString(MSGID_THIS_CONFIGURATION_CONTAINS_NO_SWITCHES));
            // A result of -1 to the Next notification keeps the wizard on this page, and 0 lets it
            // go on. The returned 1 says that the notification was handled and that the result set
            // here counts. The other pages use the same pair.
            setMessageResult(-1);
            return 1;
        }
        setMessageResult(0);
        return 1;
    }
};

// Writes the chosen switch through `target_`, the pointer that the later pages read. It is set on
// Next and cleared on Back, so those pages find it filled whenever they are reached.
class PortMoveDialog2 : public WizDialog {
public:
    explicit PortMoveDialog2(tagDIR** target) : WizDialog(PORTMOVE_SWITCH_HELP), target_(target) {}

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        // A double click stands for Next, but a click in an empty list area without a selection
        // must not press the button.
        if (id == PORTMOVE_IDC_SWITCHES && notificationCode == LBN_DBLCLK) {
            if (SendDlgItemMessage(hwnd, PORTMOVE_IDC_SWITCHES, LB_GETCURSEL, 0, 0) != LB_ERR)
                portmovePressButton(hwnd, PSBTN_NEXT);
            return 1;
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        const LRESULT result = WizDialog::onSetActive(notification);
        // The list is filled once and then kept, so returning from the ports page finds the
        // earlier selection. onWizBack resets the flag, and the next visit reads the switches
        // anew.
        if (!filled_) {
            const HWND list = GetDlgItem(hwnd, PORTMOVE_IDC_SWITCHES);
            SendMessage(list, LB_SETTABSTOPS, std::size(PORTMOVE_SWITCH_TABS),
                        reinterpret_cast<LPARAM>(PORTMOVE_SWITCH_TABS));
            const std::vector<tagDIR*> dirs = portmoveAllSwitches();
            SendMessage(list, WM_SETREDRAW, FALSE, 0);
            for (size_t i = 0; i < dirs.size(); ++i) {
                // Redrawing is switched on again just before the last row goes in, so the list
                // paints itself once with everything in it. This relies on there being at least
                // one switch, which the introduction page ensures.
                if (i + 1 == dirs.size())
                    SendMessage(list, WM_SETREDRAW, TRUE, 0);
                const std::string line = portmove_formatSwitchLine(dirs[i]);
                // The list is sorted, so a row lands where its text belongs and not at index i.
                // The record must be attached to the row LB_ADDSTRING returns: if "0A" is added
                // after "10", that is row 0.
                const auto row = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
                SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(dirs[i]));
            }
            SendMessage(list, LB_SETCURSEL, 0, 0);
            filled_ = true;
        }
        return result;
    }
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        // Without a selection the page stays, and `target_` keeps its value.
        const auto row = SendDlgItemMessage(hwnd, PORTMOVE_IDC_SWITCHES, LB_GETCURSEL, 0, 0);
        if (row == LB_ERR) {
            setMessageResult(-1);
            return 1;
        }
        *target_ = reinterpret_cast<tagDIR*>(
            SendDlgItemMessage(hwnd, PORTMOVE_IDC_SWITCHES, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
        setMessageResult(0);
        return 1;
    }
    LRESULT onWizBack(PSHNOTIFY*) override
    {
        SendDlgItemMessage(hwnd, PORTMOVE_IDC_SWITCHES, LB_RESETCONTENT, 0, 0);
        filled_ = false;
        *target_ = nullptr;
        setMessageResult(0);
        return 1;
    }

private:
    tagDIR** target_;
    bool filled_ = false;
};

// Carries the move out to learn its effects. onSetActive writes the plan and posts
// PORTMOVE_WM_MOVE; move() then runs the unit of work and adds the changes to the text. `applied_`
// is true while a finished unit stands. Back and Cancel undo it; Finish has no handler here, so
// the unit simply remains.
class PortMoveDialog5 : public WizDialog {
public:
    PortMoveDialog5(tagDIR** target, DirSocPairSet* pairs, bool* moveNames)
        : WizDialog(PORTMOVE_SUMMARY_HELP), target_(target), pairs_(pairs), moveNames_(moveNames)
    {
    }

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PORTMOVE_WM_MOVE) {
            move();
            return 0;
        }
        return WizDialog::handleMessage(message, wParam, lParam);
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == PORTMOVE_IDC_SAVE && notificationCode == BN_CLICKED) {
            // Saves what the edit control shows, which is the text last passed to it by show().
            SavedMessageListString saver;
            saver.saveText(hwnd, gen_GetDlgItemString(hwnd, PORTMOVE_IDC_REPORT).c_str());
            return 1;
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onReset(PSHNOTIFY* notification) override
    {
        // Cancel reaches the page as a reset. The move is undone before the base class does its
        // part of the closing.
        undo();
        return WizDialog::onReset(notification);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        // The text grows as it must: a long move is shown and saved whole.
        text_.clear();
        SendDlgItemMessage(hwnd, PORTMOVE_IDC_REPORT, WM_SETFONT,
                           reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
        pmrpt_writeMoveSummary(text_, *pairs_, *moveNames_);
        // Posted, not called, so that the page can be activated before the move begins. The move
        // may also press Back, which makes sense once this page is the current one.
        PostMessage(hwnd, PORTMOVE_WM_MOVE, 0, 0);
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizBack(PSHNOTIFY*) override
    {
        undo();
        setMessageResult(0);
        return 1;
    }

private:
    // UpdateWindow paints at once. move() shows the first status and then works on without
    // returning to the message loop, so the page would otherwise not be repainted in the meantime.
    void show(int32_t status)
    {
        SetDlgItemText(hwnd, PORTMOVE_IDC_REPORT, text_.c_str());
        SetDlgItemText(hwnd, PORTMOVE_IDC_STATUS, RingString(status));
        UpdateWindow(hwnd);
    }
    // Gives one side of the pairs in pair order: the ports moved from when `sources` is true, else
    // the ports moved to.
    std::vector<tagDIRSOC*> ports(bool sources) const
    {
        std::vector<tagDIRSOC*> sockets;
        for (int32_t i = 0; i < pairs_->size(); ++i)
            sockets.push_back(sources ? pairs_->getFromDirSoc(i) : pairs_->getToDirSoc(i));
        return sockets;
    }
    // The order matters: the state before is taken from the source ports ahead of uow_start, and
    // the state after from the new ports once the unit has ended. The report is made from both
    // snapshots.
    void move()
    {
        ChangeReportData report;
        show(MSGID_DETERMINING_UPKO_CHANGES_5346);
        pmrpt_snapshotBefore(report, ports(true));
        uow_start(__FILE_NAME__, __LINE__);
        if (!dir_movePortConnections(*target_, *pairs_, *moveNames_ ? TRUE : FALSE, hwnd)) {
            // A failed move is backed out at once and the wizard sent back a page. As `applied_`
            // is false by then, the undo() in onWizBack does nothing and no other unit of work is
            // lost.
            uow_backout();
            applied_ = false;
            portmovePressButton(hwnd, PSBTN_BACK);
            return;
        }
        uow_markForBuild();
        // A result of 0 is treated as a move that did not take place, so `applied_` stays false
        // and the wizard goes back. From here on a non-zero result means there is a unit that
        // undo() must take back.
        if (uow_end(RingString(MSGID_MOVE_PORT_CONNECTIONS)) == 0) {
            applied_ = false;
            portmovePressButton(hwnd, PSBTN_BACK);
            return;
        }
        applied_ = true;
        pmrpt_snapshotAfter(report, ports(false));
        // Remembers where the heading begins, so it can be exchanged. If the text is 200 long and
        // the heading 40, `sections` is 240; if it is still 240 after both report calls,
        // everything from 200 on is replaced by the message that no changes are needed.
        const size_t heading = text_.size();
        text_ += RingString(MSGID_UPKO_WILL_BE_UPDATED_AS_5348);
        const size_t sections = text_.size();
        pmrpt_reportLength(report, text_);
        pmrpt_switchConfigNote(report, text_);
        if (text_.size() == sections)
            text_.replace(heading, std::string::npos, RingString(MSGID_NO_UPKO_CHANGES_NEED_TO));
        show(MSGID_CLICK_FINISH_TO_ACCEPT_THESE_5350);
    }
    // Works at most once for each applied move, as the flag is cleared at the end; Cancel after
    // Back therefore takes nothing further back. Painting is held off during the backout and must
    // be allowed again afterwards.
    void undo()
    {
        if (!applied_)
            return;
        setOKToPaint(FALSE);
        uow_backoutMenuUOW();
        setOKToPaint(TRUE);
        applied_ = false;
    }

    tagDIR** target_;
    DirSocPairSet* pairs_;
    bool* moveNames_;
    bool applied_ = false;
    std::string text_;
};

// Owns the data the pages share: the target switch, the port pairs and the choice of moving names.
// The pages receive pointers to these members, so what one page stores the next one reads, and
// none of them may outlive the wizard.
class PortMoveWizard : public Wizard {
public:
    PortMoveWizard()
        : Wizard(PORTMOVE_CAPTION, PORTMOVE_PAGES), second_(&target_), third_(&target_, &pairs_),
          fourth_(PORTMOVE_TARGETS_HELP, &target_, &pairs_, &moveNames_), fifth_(&target_, &pairs_, &moveNames_)
    {
        // Pages are added in the order they are walked through. The target has to be known before
        // the ports are chosen, and the ports before their targets.
        addPage(PORTMOVE_INTRO_PAGE, &first_, true);
        addPage(PORTMOVE_SWITCH_PAGE, &second_, true);
        addPage(PORTMOVE_PORTS_PAGE, &third_, true);
        addPage(PORTMOVE_TARGETS_PAGE, &fourth_, true);
        addPage(PORTMOVE_SUMMARY_PAGE, &fifth_, true);
    }

private:
    tagDIR* target_ = nullptr;
    DirSocPairSet pairs_;
    // Names move along unless the target-port page, which gets a pointer to this, changes it.
    bool moveNames_ = true;
    PortMoveDialog1 first_;
    PortMoveDialog2 second_;
    PortMoveDialog3 third_;
    GetTargetPortsDialog fourth_;
    PortMoveDialog5 fifth_;
};

// All pages built here share one size, caption and font, so the items' coordinates must fit into
// 360 by 190 dialog units.
PlatDialog portmovePage(int id, std::vector<PlatDialogItem> items)
{
    return PlatDialog{nullptr, static_cast<UINT>(id), PORTMOVE_CAPTION, WS_CHILD | DS_SETFONT, 0, 0, 360,
                      190,     std::move(items),      DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void portmove_runWizard()
{
    // The wizard and all its shared data live in this stack frame, so run() has to last as long as
    // its pages do.
    PortMoveWizard wizard;
    wizard.run(main_getMainHwnd(), false);
}

int32_t portmove_command(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    portmove_runWizard();
    return 1;
}

// Builds the whole list just to count it, so the answer is current with each call.
int32_t portmove_countSwitches()
{
    return static_cast<int32_t>(portmoveAllSwitches().size());
}

// Builds the tab-separated row for the switch page: switch 0A at "Room 1" with 5 free and 12 used
// ports gives "0A", "Room 1", "  5" and " 12". A directory without a switch record shows number 00
// and an empty location. The number leads with two hexadecimal digits, so the sorted list comes
// out in order of the numbers up to FF.
std::string portmove_formatSwitchLine(const tagDIR* dir)
{
    int32_t freePorts = 0, used = 0, laser = 0;
    gettargs_countFreePorts(dir, &freePorts, &used, &laser);
    const tagHSWITCH* hswitch = dir->lpHSwitch;
    // Large enough for two tabs, two full 32-bit numbers of up to 11 characters and the end: 25
    // bytes.
    char counts[32] = {};
    wsprintf(counts, "\t%3d\t%3d", freePorts, used);
    return conntexts_hex("%02X", hswitch != nullptr ? hswitch->ulSwitchNum : 0) + "\t" +
           (hswitch != nullptr ? hswitch->ulSwitchLocation : "") + counts;
}

void portmove_registerTemplates(HINSTANCE module)
{
    // Shared by both lists of the ports page. They are owner-drawn without LBS_HASSTRINGS, so the
    // value given to LB_ADDSTRING is kept as item data and not copied as text. Extended selection
    // is what makes the LB_GETSELCOUNT and LB_SETSEL calls of PortMoveDialog3 work.
    constexpr DWORD list =
        LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(
        module,
        portmovePage(PORTMOVE_INTRO_PAGE,
                     {
                         DlgLText("This wizard moves the connections of switch ports to free ports of one target "
                                  "switch, in the physical configuration and in the UPKO at once.",
                                  -1, 7, 7, 346, 20),
                         DlgLText("The process has four steps:", -1, 7, 34, 346, 10),
                         DlgLText("1.  Choose the target switch.", -1, 14, 48, 339, 10),
                         DlgLText("2.  Choose the ports whose connections are to be moved.", -1, 14, 60, 339, 10),
                         DlgLText("3.  Accept or choose the new port for each connection.", -1, 14, 72, 339, 10),
                         DlgLText("4.  Examine a summary of the changes, and click \"Finish\" to keep them.", -1, 14,
                                  84, 339, 10),
                         DlgLText("Nothing is changed until the Finish button is clicked in the last step.", -1, 7, 104,
                                  346, 10),
                         DlgLText("Click Next to begin.", -1, 7, 120, 346, 10),
                     }));
    // The column labels follow the list's tab stops: the list starts at 7, so stops 72, 243 and
    // 293 put the labels at 79, 250 and 300. Without LBS_USETABSTOPS the tabs in the rows would
    // not be expanded.
    plat_registerDialog(
        module,
        portmovePage(PORTMOVE_SWITCH_PAGE,
                     {
                         DlgLText("Choose the switch to which the connections are to be moved.", -1, 7, 7, 346, 10),
                         DlgLText("&Switch ID", -1, 9, 24, 60, 16),
                         DlgLText("Description", -1, 79, 24, 160, 16),
                         DlgLText("Number of free ports", -1, 250, 24, 48, 16),
                         DlgLText("Number of used ports", -1, 300, 24, 50, 16),
                         DlgListBox(PORTMOVE_IDC_SWITCHES, 7, 42, 346, 140,
                                    LBS_SORT | LBS_USETABSTOPS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                                        WS_BORDER | WS_TABSTOP),
                     }));
    // The prompt's text is a format string; PortMoveDialog3 reads it from the control and puts the
    // switch number in. The chosen list adds LBS_SORT, which, for lack of strings, makes the list
    // ask onCompareItem for the order.
    plat_registerDialog(module,
                        portmovePage(PORTMOVE_PORTS_PAGE,
                                     {
                                         DlgLText("Choose the ports whose connections are to be moved to switch %02lX",
                                                  PORTMOVE_IDC_PROMPT, 7, 7, 346, 10),
                                         DlgLText("&Eligible ports", -1, 7, 22, 150, 10),
                                         DlgListBox(PORTMOVE_IDC_ELIGIBLE, 7, 33, 148, 112, list),
                                         DlgPushButton("&Add >", PORTMOVE_IDC_ADD, 159, 60, 41, 14, WS_TABSTOP),
                                         DlgPushButton("< &Remove", PORTMOVE_IDC_REMOVE, 159, 80, 41, 14, WS_TABSTOP),
                                         DlgLText("&Chosen ports", -1, 204, 22, 149, 10),
                                         DlgListBox(PORTMOVE_IDC_CHOSEN, 204, 33, 149, 112, list | LBS_SORT),
                                         DlgAutoCheckBox("Automatically select &implied ports", PORTMOVE_IDC_IMPLIED, 7,
                                                         152, 150, 10, WS_TABSTOP),
                                         DlgGroupBox("Ports chosen", -1, 203, 146, 150, 38),
                                         DlgLText("From target switch:", -1, 210, 157, 90, 10),
                                         DlgLText("0", PORTMOVE_IDC_FROM_TARGET, 305, 157, 40, 10),
                                         DlgLText("From other switches:", -1, 210, 169, 90, 10),
                                         DlgLText("0", PORTMOVE_IDC_FROM_OTHERS, 305, 169, 40, 10),
                                     }));
    // The report is read-only but can be scrolled both ways, so long lines stay unbroken. The
    // status line starts empty and is set by show().
    plat_registerDialog(
        module, portmovePage(PORTMOVE_SUMMARY_PAGE,
                             {
                                 DlgEditText(PORTMOVE_IDC_REPORT, 7, 7, 346, 150,
                                             ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                                                 WS_HSCROLL | WS_BORDER | WS_TABSTOP),
                                 DlgPushButton("&Save this list...", PORTMOVE_IDC_SAVE, 7, 163, 70, 14, WS_TABSTOP),
                                 DlgLText("", PORTMOVE_IDC_STATUS, 85, 166, 268, 10),
                             }));
    gettargs_registerTemplates(module);
}
