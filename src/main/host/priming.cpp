// The priming wizard: the introduction that refuses without sensed data or
// a host, the serial numbers (a control unit marked with every control unit
// of its controller, whose serial it is), the VOLSERs, and the summary whose
// Finish writes the chosen values in one unit of work.
#include "main/host/priming.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/msgsave.h"
#include "di/prime.h"
#include "hi/hsctc.h"
#include "main/headerlistview.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/wizard.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t PRIMING_INTRO_HELP = 5900;
constexpr int32_t PRIMING_SERIALS_HELP = 5901;
constexpr int32_t PRIMING_VOLSERS_HELP = 5902;
constexpr int32_t PRIMING_SUMMARY_HELP = 5903;
constexpr int32_t PRIMING_WAIT_CURSOR = 32514;
// The code a host request gets standalone.
constexpr uint32_t PRIMING_STANDALONE_CODE = 0x80002717;
// Posted by the summary page to itself: the text goes in once the page is up.
constexpr UINT PRIMING_WM_SHOW_SUMMARY = 1527;
constexpr char PRIMING_SN_LIST[] = "Priming utility - SN";
constexpr char PRIMING_VOLSER_LIST[] = "Priming utility - VOLSER";
constexpr int PRIMING_SN_CHECK_COLUMN = 6;
constexpr int PRIMING_VOLSER_CHECK_COLUMN = 5;

using Objects = std::vector<tagHOBJ*>;
using PrimingList = ObjectListView<tagHOBJ*>;

// The dynamic_cast gives null when the control is wrapped by another type, and the assertion stops
// on that. Callers dereference the result without a test, so the id must belong to a list control
// of this page.
PrimingList* primingListOf(HWND page, int id)
{
    auto* view = dynamic_cast<PrimingList*>(WinControl::fromHwnd(GetDlgItem(page, id)));
    if (view == nullptr)
        LocalAssertFail(__FILE__, __LINE__);
    return view;
}

// A control unit whose serial is its controller's: neither a CTC nor a
// coupling facility's.
bool primingSharesSerial(const tagHOBJ* object)
{
    // The type test must come first, because the cast below is unchecked and the CTC and coupling
    // facility tests read control unit fields.
    if (object->hdr.type != TYPE_HCU)
        return false;
    const auto* cu = reinterpret_cast<const tagHCU*>(object);
    return !HCu_isCTC(cu) && cu->eCFFlag != 'Y';
}

// Every control unit of the unit's controller; an unknown controller is an
// internal failure.
std::vector<tagHCU*> primingControllerUnits(const tagCONTROLLER* controller)
{
    OclTemplate<tagHCU> units(8);
    controller_HCuSet(controller, units.getOclRef());
    return units.toVector();
}

// The cast is unchecked, so call this only for an object that primingSharesSerial has accepted.
// The callers then use the pointer as a key, so that two units of one controller are recognised as
// belonging together.
const tagCONTROLLER* primingControllerOf(const tagHOBJ* object)
{
    const tagCONTROLLER* controller = HCu_findController(reinterpret_cast<const tagHCU*>(object));
    LOCALASSERT(controller != nullptr && controller->hdr.type == TYPE_CONTROLLER);
    return controller;
}

// Being in the primingSN set means the sensed serial number is taken; being absent means the old
// one stays. The set lives outside the page, and onWizNext later copies it into the choice.
void primingMarkSerial(tagHOBJ* object, bool on)
{
    if (on)
        primingSN_insert(object);
    else
        primingSN_erase(object);
}

// Gatekeeper page: Next goes through only when at least one object has sensed data and the program
// is not running standalone. Nothing is stored here, so both tests run again at each press of
// Next.
class PrimingDialog1 : public WizDialog {
public:
    PrimingDialog1() : WizDialog(PRIMING_INTRO_HELP) {}
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        // The inner block ends the wait cursor before a message box can appear, so the user does
        // not answer the box under an hourglass.
        bool sensed = false;
        {
            const ScopedCursor wait(PRIMING_WAIT_CURSOR);
            sensed = prime_anythingSensed();
        }
        if (!sensed) {
            gen_messageError(RingString(MSGID_PRIMING_IS_NOT_POSSIBLE_WHEN));
            // For a wizard's Next notification, -1 as the message result keeps the current page
            // and 0 lets the sheet move on. The return value of 1 only says that the notification
            // was handled.
            setMessageResult(-1);
            return 1;
        }
        if (getRunningStandalone()) {
            diDisplayHIError(hwnd, PRIMING_STANDALONE_CODE);
            setMessageResult(-1);
            return 1;
        }
        setMessageResult(0);
        return 1;
    }
};

// A page with nothing to show passes itself on in the direction of travel
// (the sheet keeps the previous page when one refuses its activation).
class PassingPage : public WizDialog {
public:
    using WizDialog::WizDialog;

protected:
    LRESULT showOrPass(PSHNOTIFY* notification, bool show)
    {
        // The flag tells which side the page is entered from. At first it is false, so the entry
        // counts as forward and the flag becomes true. If the user goes on with Next and later
        // returns, it is still true, so the entry counts as backward and an empty page presses
        // Back. onWizBack clears it, which makes the following entry forward again.
        const bool forward = !enteredForward_;
        enteredForward_ = true;
        if (show)
            return WizDialog::onSetActive(notification);
        // The button press is posted, not sent, so that the sheet finishes this activation before
        // it starts the next page change. The press then runs the page's own onWizNext or
        // onWizBack, which keeps the choice and the direction flag up to date on a skipped page
        // too.
        PostMessage(GetParent(hwnd), PSM_PRESSBUTTON, forward ? PSBTN_NEXT : PSBTN_BACK, 0);
        setMessageResult(0);
        return 1;
    }
    // An override in a derived page must still clear the flag, or the next entry from the left
    // would be taken for a return from the right.
    LRESULT onWizBack(PSHNOTIFY*) override
    {
        enteredForward_ = false;
        setMessageResult(0);
        return 1;
    }

private:
    bool enteredForward_ = false;
};

// Serial number page. Its state is in two shared sets outside the object: primingSN holds the
// objects that will take the sensed serial, and primingImplied holds the control units tied to the
// current selection through their controller. The candidates and the choice belong to
// prime_runWizard and must outlive the page.
class PrimingDialog2 : public PassingPage {
public:
    PrimingDialog2(Objects& candidates, Objects& choice)
        : PassingPage(PRIMING_SERIALS_HELP), candidates_(candidates), choice_(choice)
    {
        // The sets outlast a wizard run, so they are emptied before the page is shown, and marks
        // of an earlier run cannot leak into this one.
        primingSN_clear();
        primingImplied_clear();
    }
    BOOL onInitDialog(HWND focusControl) override
    {
        WizDialog::onInitDialog(focusControl);
        const ScopedCursor wait(PRIMING_WAIT_CURSOR);
        // The candidates are gathered when the page is created, not at every activation. This
        // happens before onSetActive, which depends on the list to decide whether the page is
        // shown or passed.
        candidates_ = prime_serialCandidates();
        PrimingList* view = primingListOf(hwnd, PRIMING_IDC_SN_LIST);
        view->init(PRIMING_SN_LIST, candidates_, true);
        view->setColumnCheck(PRIMING_SN_CHECK_COLUMN, true);
        // The list must be initialised with its objects before they can be selected, and
        // recomputeImplied reads the selection back from the list. At the start everything is
        // selected and marked as sensed.
        view->selectObjects(candidates_);
        recomputeImplied();
        mark(candidates_, Mark::sensed);
        return TRUE;
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == PRIMING_IDC_SN_LIST && notificationCode == HLVN_SELCHANGE) {
            recomputeImplied();
            return 1;
        }
        if (id == PRIMING_IDC_SN_LIST && notificationCode == HLVN_DBLCLK) {
            mark(selected(), Mark::invert);
            return 1;
        }
        if (notificationCode == BN_CLICKED) {
            switch (id) {
            case PRIMING_IDC_USE_SENSED_SN:
                mark(selected(), Mark::sensed);
                return 1;
            case PRIMING_IDC_USE_OLD_SN:
                mark(selected(), Mark::old);
                return 1;
            case PRIMING_IDC_SN_SELECT_ALL:
                primingListOf(hwnd, PRIMING_IDC_SN_LIST)->selectObjects(candidates_);
                // The implied set is recomputed directly, so it is right whether or not selecting
                // from code raises a selection change.
                recomputeImplied();
                return 1;
            default:
                break;
            }
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        // An empty page passes itself on, so a choice left in the vector is dropped here as well
        // as in onWizNext.
        if (candidates_.empty())
            choice_.clear();
        return showOrPass(notification, !candidates_.empty());
    }
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        // The choice is rebuilt from the marks at each Next, so going back, changing marks and
        // pressing Next again leaves no stale entries. It can hold more objects than the list
        // showed, because marking one control unit marks the other units of its controller.
        choice_.clear();
        primingSN_fill(choice_);
        setMessageResult(0);
        return 1;
    }

private:
    enum class Mark { old, sensed, invert };

    Objects selected() const { return primingListOf(hwnd, PRIMING_IDC_SN_LIST)->getSelectedObjects(); }

    // Each controller is marked once a click, with the mark its last
    // selected control unit gets as if every unit of it had been marked at
    // each of its selected units in turn.
    void mark(const Objects& objects, Mark how)
    {
        const ScopedCursor wait(PRIMING_WAIT_CURSOR);
        // The map holds the mark each controller will end with, and the vector keeps the
        // controllers in order of first appearance, since the map is ordered by pointer value.
        // Marks of controllers are written only after the loop, while other objects are marked at
        // once.
        std::vector<const tagCONTROLLER*> order;
        std::map<const tagCONTROLLER*, bool> marks;
        for (tagHOBJ* object : objects) {
            const tagCONTROLLER* controller = primingSharesSerial(object) ? primingControllerOf(object) : nullptr;
            const auto earlier = controller != nullptr ? marks.find(controller) : marks.end();
            // A controller met before uses its pending mark, not the set. Example for invert:
            // units A and B of one controller are both selected and unmarked. A finds no mark and
            // sets the controller to on; B sees the pending on and sets it to off, so both end
            // unmarked. With three such units the result is on.
            const bool present = earlier != marks.end() ? earlier->second : primingSN_find(object);
            const bool on = how == Mark::invert ? !present : how == Mark::sensed;
            if (controller == nullptr) {
                primingMarkSerial(object, on);
                continue;
            }
            // This test must precede the assignment to the map, as the assignment creates the
            // entry that marks the controller as seen.
            if (earlier == marks.end())
                order.push_back(controller);
            marks[controller] = on;
        }
        for (const tagCONTROLLER* controller : order)
            for (tagHCU* cu : primingControllerUnits(controller))
                primingMarkSerial(reinterpret_cast<tagHOBJ*>(cu), marks[controller]);
        // The check column is drawn from the shared set, so changing the set needs a repaint but
        // no refill of the list.
        InvalidateRect(GetDlgItem(hwnd, PRIMING_IDC_SN_LIST), nullptr, TRUE);
    }

    void recomputeImplied()
    {
        // The old content is kept for comparison, so that the list is repainted only if the
        // implied set really changed. Selection changes can come in quick succession, and most
        // need no redraw when the same controllers stay involved.
        Objects before;
        primingImplied_fill(before);
        primingImplied_clear();
        std::set<const tagCONTROLLER*> seen;
        for (tagHOBJ* object : selected()) {
            if (!primingSharesSerial(object))
                continue;
            const tagCONTROLLER* controller = primingControllerOf(object);
            // Several selected units of one controller lead to the same set of units, so the
            // controller is expanded once only.
            if (!seen.insert(controller).second)
                continue;
            const std::vector<tagHCU*> units = primingControllerUnits(controller);
            // A controller with a single unit ties no other row to the selection, so nothing is
            // implied. With two or more, all its units go in, the selected ones included.
            if (units.size() > 1)
                for (tagHCU* cu : units)
                    primingImplied_insert(cu);
        }
        Objects after;
        primingImplied_fill(after);
        if (after != before)
            InvalidateRect(GetDlgItem(hwnd, PRIMING_IDC_SN_LIST), nullptr, TRUE);
    }

    Objects& candidates_;
    Objects& choice_;
};

// VOLSER page. It works like the serial number page but without controllers: each device stands
// for itself, and the primingVOLSER set holds those that will take the sensed VOLSER.
class PrimingDialog3 : public PassingPage {
public:
    PrimingDialog3(Objects& candidates, Objects& choice)
        : PassingPage(PRIMING_VOLSERS_HELP), candidates_(candidates), choice_(choice)
    {
        primingVOLSER_clear();
    }
    BOOL onInitDialog(HWND focusControl) override
    {
        WizDialog::onInitDialog(focusControl);
        const ScopedCursor wait(PRIMING_WAIT_CURSOR);
        candidates_ = prime_volserCandidates();
        // The flag keeps the answer for onSetActive, so that whether the page is shown depends on
        // this one gathering. It starts as true, which means a page without gathered candidates is
        // passed.
        noCandidates_ = candidates_.empty();
        PrimingList* view = primingListOf(hwnd, PRIMING_IDC_VOLSER_LIST);
        view->init(PRIMING_VOLSER_LIST, candidates_, true);
        view->setColumnCheck(PRIMING_VOLSER_CHECK_COLUMN, true);
        view->selectObjects(candidates_);
        mark(candidates_, true);
        return TRUE;
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == PRIMING_IDC_VOLSER_LIST && notificationCode == HLVN_DBLCLK) {
            // A double click is routed through the toggle command, so that both ways of toggling
            // share one piece of code.
            SendMessage(hwnd, WM_COMMAND, PRIMING_CMD_TOGGLE_VOLSERS, 0);
            return 1;
        }
        // This test stands before the button switch because the command is sent with notification
        // code 0, which is also the value of BN_CLICKED.
        if (id == PRIMING_CMD_TOGGLE_VOLSERS) {
            const Objects chosen = selected();
            // The whole selection follows its first device instead of flipping row by row. If the
            // first is marked and the second is not, both end unmarked; toggling again marks both.
            if (!chosen.empty())
                mark(chosen, !primingVOLSER_find(chosen.front()));
            return 1;
        }
        if (notificationCode == BN_CLICKED) {
            switch (id) {
            case PRIMING_IDC_USE_SENSED_VOLSER:
                mark(selected(), true);
                return 1;
            case PRIMING_IDC_USE_OLD_VOLSER:
                mark(selected(), false);
                return 1;
            case PRIMING_IDC_VOLSER_SELECT_ALL:
                primingListOf(hwnd, PRIMING_IDC_VOLSER_LIST)->selectObjects(candidates_);
                return 1;
            default:
                break;
            }
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override { return showOrPass(notification, !noCandidates_); }
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        choice_.clear();
        primingVOLSER_fill(choice_);
        setMessageResult(0);
        return 1;
    }

private:
    Objects selected() const { return primingListOf(hwnd, PRIMING_IDC_VOLSER_LIST)->getSelectedObjects(); }

    void mark(const Objects& devices, bool sensed)
    {
        const ScopedCursor wait(PRIMING_WAIT_CURSOR);
        for (tagHOBJ* device : devices) {
            if (sensed)
                primingVOLSER_insert(device);
            else
                primingVOLSER_erase(device);
        }
        PrimingList* view = primingListOf(hwnd, PRIMING_IDC_VOLSER_LIST);
        // The selection is read before the list is refilled and put back after it, so that the
        // user can apply another button to the same rows.
        const Objects keep = view->getSelectedObjects();
        view->setObjects(candidates_);
        view->selectObjects(keep);
    }

    Objects& candidates_;
    Objects& choice_;
    bool noCandidates_ = true;
};

// Summary page. It reads the choices through references into prime_runWizard's vectors, which the
// two list pages fill on Next, so it sees the latest choice at each activation. The lines_ vector
// keeps the full report for saving, while the window may show a shortened one.
class PrimingDialog4 : public WizDialog {
public:
    PrimingDialog4(const Objects& serials, const Objects& volsers)
        : WizDialog(PRIMING_SUMMARY_HELP), serials_(serials), volsers_(volsers)
    {
    }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PRIMING_WM_SHOW_SUMMARY) {
            SetDlgItemText(hwnd, PRIMING_IDC_SUMMARY, prime_summaryText(lines_).c_str());
            status(MSGID_CLICK_FINISH_TO_UPDATE_UPKO);
            // A freshly shown summary has nothing of its own to undo; the flag is set again only
            // by a successful Finish.
            applied_ = false;
            return 1;
        }
        return WizDialog::handleMessage(message, wParam, lParam);
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == PRIMING_IDC_SAVE && notificationCode == BN_CLICKED) {
            SavedMessageListVector saved;
            // The lines are saved in full, including those that prime_summaryText leaves out of
            // the window.
            saved.saveLines(hwnd, lines_);
            return 1;
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        // The report is aligned with padded columns, which line up only in a fixed-width font. A
        // stock font is not owned by the page and needs no deletion.
        SendDlgItemMessage(hwnd, PRIMING_IDC_SUMMARY, WM_SETFONT,
                           reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        // The lines must be built before the message is posted, since its handler formats lines_.
        lines_ = prime_summaryLines(serials_, volsers_);
        PostMessage(hwnd, PRIMING_WM_SHOW_SUMMARY, 0, 0);
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizBack(PSHNOTIFY*) override
    {
        undoApplied();
        setMessageResult(0);
        return 1;
    }
    LRESULT onReset(PSHNOTIFY*) override
    {
        undoApplied();
        return 0;
    }
    LRESULT onWizFinish(PSHNOTIFY*) override
    {
        status(MSGID_UPDATING_UPKO);
        // The unit of work has to be open before prime_updateAll writes anything. It is marked for
        // build and ended only if all updates succeeded; if they fail, uow_backout drops what was
        // written so far.
        uow_start(__FILE_NAME__, __LINE__);
        if (prime_updateAll(serials_, volsers_, hwnd)) {
            uow_markForBuild();
            // Success counts only once uow_end has accepted the unit. If it returns zero, control
            // falls through to the refusal below and applied_ stays false.
            if (uow_end(RingString(MSGID_PRIME_UPKO_WITH_SENSED_DATA))) {
                applied_ = true;
                setMessageResult(0);
                return 1;
            }
        } else {
            uow_backout();
        }
        applied_ = false;
        status(MSGID_CLICK_FINISH_TO_UPDATE_UPKO);
        // For Finish, a nonzero message result keeps the wizard open, so the user stays on the
        // summary and can try again or leave.
        setMessageResult(1);
        return 1;
    }

private:
    void status(int32_t message)
    {
        SetDlgItemText(hwnd, PRIMING_IDC_STATUS, RingString(message));
        UpdateWindow(hwnd);
    }
    void undoApplied()
    {
        // Without this guard, Back or Cancel on a merely previewed summary would back out a unit
        // of work that this page never made.
        if (!applied_)
            return;
        // The two setOKToPaint calls enclose the backout and must stay paired. Clearing applied_
        // afterwards keeps a second notification from undoing twice.
        setOKToPaint(0);
        uow_backoutMenuUOW();
        setOKToPaint(1);
        applied_ = false;
    }

    const Objects& serials_;
    const Objects& volsers_;
    std::vector<std::string> lines_;
    bool applied_ = false;
};

} // namespace

void prime_runWizard()
{
    // The vectors are declared outside the block because the pages hold references to them; they
    // must be destroyed after the pages.
    Objects serialCandidates, serialChoice, volserCandidates, volserChoice;
    {
        Wizard wizard(RingString(MSGID_PRIME_UPKO_WITH_SENSED_DATA_5356), 5);
        PrimingDialog1 intro;
        PrimingDialog2 serials(serialCandidates, serialChoice);
        PrimingDialog3 volsers(volserCandidates, volserChoice);
        // The summary gets the same two choice vectors that the list pages write to. This sharing
        // is the only link between the pages' results and the update.
        PrimingDialog4 summary(serialChoice, volserChoice);
        wizard.addPage(PRIMING_INTRO_PAGE, &intro, true);
        wizard.addPage(PRIMING_SERIALS_PAGE, &serials, true);
        wizard.addPage(PRIMING_VOLSERS_PAGE, &volsers, true);
        wizard.addPage(PRIMING_SUMMARY_PAGE, &summary, true);
        // The window classes are registered before the wizard runs, since its pages create list
        // controls by class name.
        HeaderListView::registerWindowClasses();
        try {
            wizard.run(main_getMainHwnd(), false);
        } catch (...) {
            // The shared sets hold object pointers that must not remain after the run. The
            // exception path clears them before passing the exception on; the normal path does so
            // after the pages are gone.
            primingSN_clear();
            primingImplied_clear();
            primingVOLSER_clear();
            throw;
        }
    }
    primingSN_clear();
    primingImplied_clear();
    primingVOLSER_clear();
}
