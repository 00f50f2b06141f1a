// The priming wizard on the bundled sample over the HOM server stand-in: the
// introduction's refusals, the pages skipped when nothing differs, the
// candidates with their default marks, the summary with its empty values
// and its cap, Finish in one unit of work, and the priming sets empty after
// every run.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/bind.h"
#include "di/connect.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hitext.h"
#include "di/join2.h"
#include "di/msglist.h"
#include "di/prime.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hostdlg_fixture.h"
#include "main/cmdids.h"
#include "main/headerlistview.h"
#include "main/host/priming.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "support/upko_builder.h"

namespace {

using maintest::HostDialogTest;

// A valid node element of its tag: letters for the identifier.
void sense(uint8_t (&descriptor)[32], uint32_t tag)
{
    // Zeros first, so the bytes not set below do not keep parts of an earlier descriptor.
    std::memset(descriptor, 0, sizeof descriptor);
    descriptor[0] = 0xC0;
    // Bytes 4 to 29 take 26 letters in a row, starting at a place given by the tag: tag 1 begins
    // with F, since 1 + 4 = 5. Tags 26 apart get the same letters and differ in the last byte.
    for (size_t k = 4; k < 30; ++k)
        descriptor[k] = static_cast<uint8_t>('A' + (tag + k) % 26);
    descriptor[31] = static_cast<uint8_t>(tag);
}

// The first object of the type that `fits` accepts, or the very first when no test is given; null
// when there is none. The cast is unchecked, so T must be the record type that belongs to `type`.
template <class T> T* first(OBJTYPEID type, std::function<bool(T*)> fits = {})
{
    std::vector<tagHEADER*> all;
    getAllObjectsOfType(type, all);
    for (tagHEADER* h : all)
        if (!fits || fits(reinterpret_cast<T*>(h)))
            return reinterpret_cast<T*>(h);
    return nullptr;
}

class PrimingTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        // An ASSERT leaves SetUp at once, so the searches below do not run without an open file.
        ASSERT_TRUE(openSample());
        proc_ = first<tagHPROC>(TYPE_HPROC);
        // The VOLSER tests write through lpDevice, so the device has to have one.
        device_ = first<tagHDEV>(TYPE_HDEV, [](tagHDEV* d) { return d->lpDevice != nullptr && d->eCFFlag != 'Y'; });
        ASSERT_NE(proc_, nullptr);
        ASSERT_NE(device_, nullptr);
        // The host holds them too, so that their updates are taken.
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .processor(proc_->szProcId)
            .devices(device_->ulDevId >> 16, 1, device_->szDevUnit);
    }
    void TearDown() override
    {
        // One test switches to standalone; the mode is global and would carry over into the next
        // test.
        setKWBMode(KWBMODE_NORMAL);
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // Makes a change as a unit of work. The three records are saved before `how` touches them; a
    // callback that alters other records has to save those itself, inside the same unit.
    void change(std::function<void()> how)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        undo_save(&proc_->hdr);
        undo_save(&device_->hdr);
        undo_save(&device_->lpDevice->hdr);
        how();
        uow_end("");
    }
    // The processor sensed with a serial of its own; the device sensed with
    // its serial as the UPKO has it and, when `volser`, no sensed VOLSER
    // while its file holds one.
    void senseBoth(bool serialDiffers, bool volserDiffers)
    {
        // Sets up all four states with two flags. Both sides are written each time, so a second
        // call leaves nothing of the first.
        change([&] {
            // The descriptor goes first, because the sensed serial on the next line is formatted
            // from it.
            sense(proc_->abNodeDescriptor, 1);
            lstrcpyn(proc_->szSerial, serialDiffers ? "OLD001" : HObj_getFormattedTextSensedSN(proc_),
                     sizeof proc_->szSerial);
            sense(device_->abNodeDescriptor, 2);
            // Equal to the sensed serial, so the device is no serial candidate and the serials
            // page depends on the processor alone.
            lstrcpyn(device_->szSerial, HObj_getFormattedTextSensedSN(device_), sizeof device_->szSerial);
            std::strcpy(device_->lpDevice->szVOLSER, "PWS001");
            // Equal texts leave nothing to change; an empty one against PWS001 makes the device a
            // VOLSER candidate.
            std::strcpy(device_->szVOLSER, volserDiffers ? "" : "PWS001");
        });
    }
    // The device sensed with the serial the UPKO has and no sensed VOLSER,
    // while its file holds `held`: a VOLSER candidate only.
    static void senseVolser(tagHDEV* device, uint32_t tag, const char* held)
    {
        // Opens no unit of work of its own, so it must be called from within change(). Both
        // records are saved here, which lets it take devices other than device_.
        undo_save(&device->hdr);
        undo_save(&device->lpDevice->hdr);
        sense(device->abNodeDescriptor, tag);
        lstrcpyn(device->szSerial, HObj_getFormattedTextSensedSN(device), sizeof device->szSerial);
        std::strcpy(device->lpDevice->szVOLSER, held);
        device->szVOLSER[0] = '\0';
    }
    void next(kwbtest::Dialog& d) { d.click(ID_WIZNEXT); }
    // The selection as the user makes it in a page's list, told to the page
    // (the list's parent, inside the sheet).
    static void choose(kwbtest::Dialog& d, int list, const std::vector<tagHOBJ*>& objects)
    {
        // Selecting from code is followed by the notification that a user's click would bring, so
        // that the page acts on the new selection.
        view(d, list)->selectObjects(objects);
        notify(d, list, HLVN_SELCHANGE);
    }
    static void doubleClick(kwbtest::Dialog& d, int list) { notify(d, list, HLVN_DBLCLK); }
    static void notify(kwbtest::Dialog& d, int list, int code)
    {
        const HWND control = d.item(list);
        // SendMessage returns after the page has dealt with the notification, so a test can look
        // at the marks right away.
        SendMessage(GetParent(control), WM_COMMAND, MAKEWPARAM(list, code), reinterpret_cast<LPARAM>(control));
    }
    static ObjectListView<tagHOBJ*>* view(kwbtest::Dialog& d, int list)
    {
        auto* v = dynamic_cast<ObjectListView<tagHOBJ*>*>(WinControl::fromHwnd(d.item(list)));
        EXPECT_NE(v, nullptr);
        return v;
    }
    // The object's text in the list's column of that title.
    static std::string cell(kwbtest::Dialog& d, int list, const tagHOBJ* object, const std::string& title)
    {
        // Finds the column by its title, so the test does not depend on the order of the columns.
        HeaderListView* v = view(d, list);
        for (int column = 0; column < v->getColumnCount(); ++column)
            if (v->getColumnTitle(column) == title)
                return objlist_cellText(v->getFilterContext(), object, column);
        // A missing title is recorded as a failure, so the empty text returned is not taken for an
        // empty cell.
        ADD_FAILURE() << "no column " << title;
        return {};
    }
    static bool setsEmpty()
    {
        // The sets are global and outlive the wizard. Each fill reports how many objects its set
        // holds, and all three must report none.
        std::vector<tagHOBJ*> sn, implied, volsers;
        return primingSN_fill(sn) == 0 && primingImplied_fill(implied) == 0 && primingVOLSER_fill(volsers) == 0;
    }
    // Matches on the message text alone and leaves the other two conditions open.
    static kwbtest::BoxMatch box(int32_t message) { return {RingString(message), std::nullopt, std::nullopt}; }

    tagHPROC* proc_ = nullptr;
    tagHDEV* device_ = nullptr;
};

TEST_F(PrimingTest, TheIntroductionRefusesWithoutSensedDataOrAHost)
{
    // The first pass has a host but no sensed data; the second is standalone. Both meet the same
    // message.
    for (bool standalone : {false, true}) {
        SCOPED_TRACE(standalone);
        setKWBMode(standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) {
            user.answerBox(IDOK, box(MSGID_PRIMING_IS_NOT_POSSIBLE_WHEN));
            next(d);
            d.cancel();
        });
        prime_runWizard();
    }
    // The mode is still standalone from the loop's last pass. With sensed data present the wizard
    // now gets as far as the host and fails there.
    senseBoth(true, true);
    // Cleared so that the single entry expected below comes from this run.
    diClearHIErrorLog();
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) {
        user.answerBox(IDOK);
        next(d);
        d.cancel();
    });
    prime_runWizard();
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, 0x80002717u);
    EXPECT_TRUE(setsEmpty());
}

TEST_F(PrimingTest, PagesWithNothingToChangeArePassedOverBothWays)
{
    const struct {
        const char* name;
        bool serial;
        bool volser;
        std::vector<int> pages; // after the introduction, forward then back
    } cases[] = {
        {"both", true, true, {PRIMING_SERIALS_PAGE, PRIMING_VOLSERS_PAGE, PRIMING_SUMMARY_PAGE}},
        {"no serial", false, true, {PRIMING_VOLSERS_PAGE, PRIMING_SUMMARY_PAGE}},
        {"no VOLSER", true, false, {PRIMING_SERIALS_PAGE, PRIMING_SUMMARY_PAGE}},
        {"neither", false, false, {PRIMING_SUMMARY_PAGE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sample stays open through the loop, so each case writes both states anew.
        senseBoth(c.serial, c.volser);
        std::vector<int> forward, backward;
        std::string summary;
        user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
        // Answers for every page but the last; the summary has its own below. `k` is captured by
        // value because the answers run after this loop has ended.
        for (size_t k = 0; k + 1 < c.pages.size(); ++k)
            user.answerDialog(c.pages[k], [&, k](kwbtest::Dialog& d) {
                forward.push_back(c.pages[k]);
                next(d);
            });
        user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
            forward.push_back(PRIMING_SUMMARY_PAGE);
            summary = d.text(PRIMING_IDC_SUMMARY);
            d.click(ID_WIZBACK);
        });
        // The way back starts at the page before the summary. Decrementing inside the test keeps
        // the unsigned index from passing below 0, and with the summary as the only page the loop
        // does not run.
        for (size_t k = c.pages.size() - 1; k-- > 0;)
            user.answerDialog(c.pages[k], [&, k](kwbtest::Dialog& d) {
                backward.push_back(c.pages[k]);
                d.click(ID_WIZBACK);
            });
        user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) {
            backward.push_back(PRIMING_INTRO_PAGE);
            d.cancel();
        });
        // Everything is queued before the wizard starts, and the order of the queue is the path
        // expected of it.
        prime_runWizard();
        EXPECT_EQ(forward, c.pages);
        EXPECT_EQ(backward.back(), PRIMING_INTRO_PAGE);
        // The summary is missing on the way back and the introduction is added, so the counts
        // agree. For "both" that is VOLSERs, serials, introduction: three.
        EXPECT_EQ(backward.size(), c.pages.size()) << "every page with candidates again, then the introduction";
        if (!c.serial && !c.volser) {
            EXPECT_EQ(summary, "\r\nNo UPKO changes need to be made.");
        }
        EXPECT_TRUE(setsEmpty());
    }
}

TEST_F(PrimingTest, FinishWritesTheChosenValuesInOneUnitAndTheSummaryShowsThem)
{
    senseBoth(true, true);
    // Both texts are taken before Finish, to be compared with the summary and the record
    // afterwards.
    const std::string sensedSerial = HObj_getFormattedTextSensedSN(proc_);
    const std::string procText = HObj_getText(proc_);
    std::string summary;
    std::vector<std::string> checks;
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) {
        checks.push_back(primingSN_find(proc_) ? "processor primed" : "processor not primed");
        // Nothing was chosen by the test, and the button works on the selection alone; so the page
        // opens with the processor selected.
        d.click(PRIMING_IDC_USE_OLD_SN);
        checks.push_back(primingSN_find(proc_) ? "kept" : "old");
        // Marks the processor again, or Finish would have no serial to write.
        d.click(PRIMING_IDC_SN_SELECT_ALL);
        d.click(PRIMING_IDC_USE_SENSED_SN);
        next(d);
    });
    user.answerDialog(PRIMING_VOLSERS_PAGE, [&](kwbtest::Dialog& d) {
        checks.push_back(primingVOLSER_find(device_) ? "device primed" : "device not primed");
        next(d);
    });
    user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        // Read while the page is open; after Finish the dialog is gone.
        summary = d.text(PRIMING_IDC_SUMMARY);
        EXPECT_EQ(d.text(PRIMING_IDC_STATUS), RingString(MSGID_CLICK_FINISH_TO_UPDATE_UPKO));
        // Cleared just before Finish, so the updates counted below are those that Finish caused.
        host().server().clearLog();
        d.click(ID_WIZFINISH);
    });
    prime_runWizard();
    EXPECT_EQ(checks, (std::vector<std::string>{"processor primed", "old", "device primed"}));
    EXPECT_NE(summary.find("\r\nThe serial numbers in the UPKO will be updated as follows:\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(summary.find(sensedSerial), std::string::npos);
    EXPECT_NE(summary.find(procText), std::string::npos);
    char volserLine[80];
    // The old VOLSER stands before the new one. An empty value is shown as dashes, so the user can
    // see that Finish would clear PWS001.
    std::snprintf(volserLine, sizeof volserLine, "%-16s  %-6s   %-6s\r\n", HObj_getText(device_), "PWS001", "-----");
    EXPECT_NE(summary.find(volserLine), std::string::npos) << summary;
    // The undo entry carries the wizard's own text, which ties the whole of Finish to one undo
    // step.
    EXPECT_EQ(undoText(), std::string("Undo ") + RingString(MSGID_PRIME_UPKO_WITH_SENSED_DATA) + "\tAlt+Backspace");
    EXPECT_STREQ(proc_->szSerial, sensedSerial.c_str());
    EXPECT_GT(sent(HRB_UPDATE), 0u) << "the serials and VOLSERs went to the host";
    EXPECT_TRUE(setsEmpty());
}

TEST_F(PrimingTest, AFailedFinishStaysWithTheUnitBackedOut)
{
    // A serial alone to change, so the VOLSER page is passed over and gets no answer here.
    senseBoth(true, false);
    const std::string before = proc_->szSerial;
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        // Makes the host refuse the update that Finish is about to send.
        failNext(HRB_UPDATE);
        d.click(ID_WIZFINISH);
        EXPECT_EQ(d.text(PRIMING_IDC_STATUS), RingString(MSGID_CLICK_FINISH_TO_UPDATE_UPKO));
        // Checked while the page is still open: the old serial is back before the user does
        // anything else.
        EXPECT_STREQ(proc_->szSerial, before.c_str());
        d.click(ID_WIZBACK);
    });
    // The host's refusal, shown once the page's message is done.
    std::string refusal;
    // Queued between the summary and the serials page, since that is where the host's message
    // appears.
    user.answerDialog("ONE_MESSAGE", [&](kwbtest::Dialog& m) {
        refusal = m.text(IDC_MSG_ONE_TEXT);
        m.ok();
    });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) { d.cancel(); });
    prime_runWizard();
    EXPECT_EQ(refusal, "the host says no");
    // Still the old serial after Back and Cancel: leaving the wizard does not write what Finish
    // could not.
    EXPECT_STREQ(proc_->szSerial, before.c_str());
    EXPECT_TRUE(setsEmpty());
}

// DASD07, cabled straight to its CHPIDs, reports the serial its CHPIDs
// sense for each of its control units: with three units a mark on one marks
// all three and each shows the marker of the implied set; with one unit
// (the other unbound) there is no marker.
TEST_F(PrimingTest, AControlUnitIsMarkedWithEveryUnitOfItsController)
{
    struct Case {
        const char* name;
        bool three; // else one
        const char* sensedText;
    };
    const Case cases[] = {{"three units", true, "99999 <"}, {"one unit", false, "99999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, which drops the units added or unbound in the last one. The
        // records found before belong to the old file, so the processor and the device are looked
        // up again.
        ASSERT_TRUE(openSample());
        proc_ = first<tagHPROC>(TYPE_HPROC);
        device_ = first<tagHDEV>(TYPE_HDEV, [](tagHDEV* d) { return d->lpDevice != nullptr && d->eCFFlag != 'Y'; });
        // Neither the processor nor the device is a candidate, which leaves the list to the
        // control units.
        senseBoth(false, false);
        tagHCU* cu2000 = first<tagHCU>(TYPE_HCU, [](tagHCU* u) { return u->ulCuNumber == 0x2000; });
        tagHCU* cu2100 = first<tagHCU>(TYPE_HCU, [](tagHCU* u) { return u->ulCuNumber == 0x2100; });
        ASSERT_NE(cu2000, nullptr);
        ASSERT_NE(cu2100, nullptr);
        std::vector<tagHOBJ*> units = {reinterpret_cast<tagHOBJ*>(cu2000)};
        change([&] {
            // Only the CHPIDs cabled straight to a controller report it.
            for (tagHEADER* h : op_recordsOf(TYPE_HCHPID)) {
                auto* chpid = reinterpret_cast<tagHCHPID*>(h);
                // change() saves just its own three records, so each CHPID is saved here before it
                // is altered.
                undo_save(&chpid->hdr);
                std::memset(chpid->abNodeDescriptor, 0, sizeof chpid->abNodeDescriptor);
                // Fills bytes 4 to 29 with exactly 26 characters and no final zero. The text ends
                // in the 99999 that the list is expected to show.
                std::memcpy(chpid->abNodeDescriptor + 4, "002105800IBM13000000099999", 26);
            }
            if (c.three) {
                // The third unit is new and joins the segment of 0x2000; together with 0x2100 the
                // controller then has three.
                tagHCU* added = HCu_saveNew(0x2200);
                lstrcpy(added->szCuUnit, "2105");
                HCu_joinToSegment(added, HCu_findSegment(cu2000));
                units.push_back(reinterpret_cast<tagHOBJ*>(cu2100));
                units.push_back(reinterpret_cast<tagHOBJ*>(added));
            } else {
                // Without 0x2100 the controller is left with one unit, so a mark has no other unit
                // to imply.
                HCu_unbindFromCtrlUnit(cu2100);
            }
        });
        // Asks the priming set and not the list, in the order of `units`, so the result can be
        // compared as a whole.
        const auto marked = [&] {
            std::vector<bool> m;
            for (tagHOBJ* u : units)
                m.push_back(primingSN_find(u));
            return m;
        };
        const std::vector<bool> all(units.size(), true), none(units.size(), false);
        std::vector<std::string> sensed;
        user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
        user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) {
            std::vector<tagHOBJ*> listed = view(d, PRIMING_IDC_SN_LIST)->getAllObjects();
            // Both sides are sorted by address, because the order of the list is not what is
            // tested.
            std::sort(listed.begin(), listed.end());
            std::vector<tagHOBJ*> expected = units;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(listed, expected) << "the controller's units, and nothing else";
            EXPECT_EQ(marked(), all) << "every candidate starts marked";
            // One unit chosen: each button and the double click act on
            // the whole controller.
            choose(d, PRIMING_IDC_SN_LIST, {units.front()});
            // Read after the choice, since the marker depends on which unit is selected; with
            // three units even the chosen one shows it.
            for (tagHOBJ* u : units)
                sensed.push_back(cell(d, PRIMING_IDC_SN_LIST, u, "Sensed S/N"));
            d.click(PRIMING_IDC_USE_OLD_SN);
            EXPECT_EQ(marked(), none);
            d.click(PRIMING_IDC_USE_SENSED_SN);
            EXPECT_EQ(marked(), all);
            doubleClick(d, PRIMING_IDC_SN_LIST);
            EXPECT_EQ(marked(), none);
            doubleClick(d, PRIMING_IDC_SN_LIST);
            EXPECT_EQ(marked(), all);
            // Nothing chosen: no unit implied, and Select All acts on all.
            choose(d, PRIMING_IDC_SN_LIST, {});
            // The marker goes with the selection, so with three units too the plain serial is
            // back.
            EXPECT_EQ(cell(d, PRIMING_IDC_SN_LIST, units.front(), "Sensed S/N"), "99999");
            d.click(PRIMING_IDC_USE_OLD_SN);
            EXPECT_EQ(marked(), all) << "no selection, no change";
            d.click(PRIMING_IDC_SN_SELECT_ALL);
            d.click(PRIMING_IDC_USE_OLD_SN);
            EXPECT_EQ(marked(), none);
            d.cancel();
        });
        prime_runWizard();
        // The same text is expected of every unit, not just of the one that was chosen.
        EXPECT_EQ(sensed, std::vector<std::string>(units.size(), c.sensedText));
        EXPECT_TRUE(setsEmpty());
    }
}

// The VOLSER page: a double click turns the chosen devices' marks over, the
// buttons act on the chosen devices, Select All chooses every candidate.
TEST_F(PrimingTest, TheVolserPageMarksTheChosenDevices)
{
    // A second placed device, so that a mark on one can be told from a mark on both.
    tagHDEV* other = first<tagHDEV>(
        TYPE_HDEV, [this](tagHDEV* d) { return d != device_ && d->lpDevice != nullptr && d->eCFFlag != 'Y'; });
    ASSERT_NE(other, nullptr);
    change([&] {
        sense(proc_->abNodeDescriptor, 1);
        // The processor keeps its serial, as do the two devices; with no serial candidate the
        // serials page is passed over and needs no answer.
        lstrcpyn(proc_->szSerial, HObj_getFormattedTextSensedSN(proc_), sizeof proc_->szSerial);
        senseVolser(device_, 2, "PWS001");
        senseVolser(other, 3, "PWS002");
    });
    auto* d1 = reinterpret_cast<tagHOBJ*>(device_);
    auto* d2 = reinterpret_cast<tagHOBJ*>(other);
    // Read from the priming set in a fixed order, the first device and then the other.
    const auto marks = [&] { return std::vector<bool>{primingVOLSER_find(d1), primingVOLSER_find(d2)}; };
    std::vector<std::vector<bool>> seen;
    std::string summary;
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_VOLSERS_PAGE, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(view(d, PRIMING_IDC_VOLSER_LIST)->getAllObjects().size(), 2u);
        seen.push_back(marks());
        choose(d, PRIMING_IDC_VOLSER_LIST, {d1});
        doubleClick(d, PRIMING_IDC_VOLSER_LIST);
        seen.push_back(marks());
        doubleClick(d, PRIMING_IDC_VOLSER_LIST);
        seen.push_back(marks());
        d.click(PRIMING_IDC_USE_OLD_VOLSER);
        seen.push_back(marks());
        choose(d, PRIMING_IDC_VOLSER_LIST, {d2});
        d.click(PRIMING_IDC_USE_OLD_VOLSER);
        seen.push_back(marks());
        // Changing a mark must not lose what the user has selected, or a second button would act
        // on nothing.
        EXPECT_EQ(view(d, PRIMING_IDC_VOLSER_LIST)->getSelectedObjects(), std::vector<tagHOBJ*>{d2})
            << "a mark keeps the selection";
        d.click(PRIMING_IDC_VOLSER_SELECT_ALL);
        EXPECT_EQ(view(d, PRIMING_IDC_VOLSER_LIST)->getSelectedObjects().size(), 2u);
        d.click(PRIMING_IDC_USE_SENSED_VOLSER);
        seen.push_back(marks());
        // Ends with the first device alone marked, which the summary has to reflect.
        choose(d, PRIMING_IDC_VOLSER_LIST, {d2});
        d.click(PRIMING_IDC_USE_OLD_VOLSER);
        next(d);
    });
    user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        summary = d.text(PRIMING_IDC_SUMMARY);
        d.cancel();
    });
    prime_runWizard();
    using Marks = std::vector<bool>;
    // In order: at the start, after a double click on the first device, after another, after its
    // old value button, after the same for the second device, and after Select All with the sensed
    // value.
    EXPECT_EQ(seen, (std::vector<Marks>{
                        {true, true}, {false, true}, {true, true}, {false, true}, {false, false}, {true, true}}));
    EXPECT_NE(summary.find(HObj_getText(device_)), std::string::npos) << summary;
    // A device that was not marked must not appear in the summary at all.
    EXPECT_EQ(summary.find(HObj_getText(other)), std::string::npos) << "its VOLSER kept";
    EXPECT_TRUE(setsEmpty());
}

// Every device sensed with another serial and no VOLSER, and 64 sensed
// devices the file has not placed: the page shows the summary cut with its
// notice, and Save this list... writes every line.
TEST_F(PrimingTest, SaveThisListWritesTheWholeSummary)
{
    std::vector<tagHDEV*> devices;
    change([&] {
        sense(proc_->abNodeDescriptor, 1);
        lstrcpyn(proc_->szSerial, HObj_getFormattedTextSensedSN(proc_), sizeof proc_->szSerial);
        uint32_t tag = 2;
        for (tagHEADER* h : op_recordsOf(TYPE_HDEV)) {
            auto* d = reinterpret_cast<tagHDEV*>(h);
            // Passes over devices with no VOLSER to compare, so `devices` holds just those that
            // can be VOLSER candidates.
            if (d->lpDevice == nullptr || d->eCFFlag == 'Y')
                continue;
            senseVolser(d, tag++, "PWS001");
            // After senseVolser(), which made the serials equal; the other text makes the device a
            // serial candidate as well.
            lstrcpy(d->szSerial, "OLD");
            devices.push_back(d);
        }
        // Devices the file has not placed yet: serial candidates only.
        for (uint32_t n = 0; n < 64; ++n) {
            // The device number goes in the upper half of the id, hence the shift. The tags run on
            // from the placed devices, to keep the descriptors apart.
            tagHDEV* unbound = HDev_saveNew((0x9000 + n) << 16);
            lstrcpy(unbound->szDevUnit, "3390");
            sense(unbound->abNodeDescriptor, tag++);
            lstrcpy(unbound->szSerial, "OLD");
        }
    });
    // The unplaced devices have no VOLSER of the file: serial candidates
    // only, and no failure.
    EXPECT_EQ(prime_volserCandidates().size(), devices.size());
    EXPECT_EQ(prime_serialCandidates().size(), devices.size() + 64);
    // Worked out before the wizard runs, from all candidates. These are also the wizard's default
    // marks, so the pages below are passed without touching any.
    const std::vector<std::string> lines = prime_summaryLines(prime_serialCandidates(), prime_volserCandidates());
    std::string whole;
    for (const std::string& line : lines)
        whole += line;
    // The test needs a summary too long for the page; otherwise nothing would be cut and the
    // checks on the shown text would mean nothing.
    ASSERT_GT(whole.size(), PRIMING_SUMMARY_MAX) << devices.size() << " devices";
    const std::string saved = root() + "/summary.txt";
    std::string shown;
    user.answerDialog(PRIMING_INTRO_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_VOLSERS_PAGE, [&](kwbtest::Dialog& d) { next(d); });
    user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        shown = d.text(PRIMING_IDC_SUMMARY);
        user.answerFileDialog(kwbtest::FileAnswer::path(saved));
        d.click(PRIMING_IDC_SAVE);
        // Saving the list does not need Finish; the wizard is left without writing to the UPKO.
        d.cancel();
    });
    // The save dialog makes the file's folder the current one, as the
    // system's does: the test's folder goes with the test.
    const std::filesystem::path folder = std::filesystem::current_path();
    prime_runWizard();
    // Put back before the test ends, so that its folder is not the current one when it is removed.
    std::filesystem::current_path(folder);
    EXPECT_EQ(shown, prime_summaryText(lines));
    // Shorter than the whole text even with the notice added.
    EXPECT_LT(shown.size(), whole.size());
    // The file has every line and no notice.
    EXPECT_EQ(readFile(saved), whole);
    EXPECT_TRUE(setsEmpty());
}

TEST_F(PrimingTest, ALongSummaryIsCutWithANoticeAndSavedWhole)
{
    // Each line has 42 characters, 40 and the line end, 84000 in all.
    std::vector<std::string> lines(2000, std::string(40, 'x') + "\r\n");
    const std::string text = prime_summaryText(lines);
    const std::string notice = "\r\n\r\n...no more objects can be viewed in this window. You can view the rest of the "
                               "report by using the Save this list... button to save the full report to a file.";
    // An ASSERT, because the subtraction below is unsigned and would wrap for a shorter text.
    ASSERT_GE(text.size(), notice.size());
    EXPECT_EQ(text.substr(text.size() - notice.size()), notice);
    // The limit is for the lines alone; the notice comes on top of it.
    EXPECT_LE(text.size() - notice.size(), PRIMING_SUMMARY_MAX);
    // One more line of 42 would pass the limit, so the cut falls at the last whole line that fits.
    EXPECT_GT(text.size() - notice.size() + 42, PRIMING_SUMMARY_MAX) << "as many lines as fit";
    // Lines within the limit are simply joined, with no notice and nothing added to a last line
    // that has no line end.
    EXPECT_EQ(prime_summaryText({"a\r\n", "b"}), "a\r\nb");
}

} // namespace
