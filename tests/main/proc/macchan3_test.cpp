// The channel paths of one processor or channel subsystem: the Change Path
// Interface Type dialog on a selection (with the paths of spanned CHPIDs'
// other instances) and its warnings, and the deletion of the CHPIDs on a set
// of paths, in a unit of its own or the caller's, with coupling connections
// broken first and host failures backed out.
#include "main/macchan.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "delete_fixture.h"
#include "di/bind.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/path.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hitable.h"
#include "hi/hproc.h"
#include "main/dlgaccess.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "support/imt_text.h"

namespace {

// The low 16 bits, 0x2711, are 10001 in decimal, the number the expected boxes show as "Local
// error 10001.". The cast is needed because the value lies above the largest int32_t, so it
// becomes negative.
constexpr int32_t kHostFailure = static_cast<int32_t>(0x80002711u);

// Each test builds its CHPIDs and paths first, then calls dropUnits(), and only then runs the code
// under test, so that the set-up does not mix with the units being checked.
class ChannelPathTest : public maintest::DeleteTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up first; the window, tables and error log below build on it and
        // are taken down before it in TearDown().
        DeleteTest::SetUp();
        owner_ = kwbtest::makeTestWindow("Owner");
        hitable_destroy();
        hifind_resetLookupTables();
        chpidTypeSet_createBuiltIn();
        // Two tests expect exactly one entry in this log after a host failure, so entries left by
        // an earlier test would break their counts.
        diClearHIErrorLog();
    }
    void TearDown() override
    {
        // An answer still queued means that a box or dialog the test expected never opened, so a
        // missing message fails here even if the test body passed.
        EXPECT_EQ(user.pending(), 0u);
        hitable_destroy();
        hifind_resetLookupTables();
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        // Takes the last machine each time and asks for the count again, so no index goes stale
        // while the list shrinks.
        while (getNMachines() > 0)
            removeLPMachine(getLPMachine(getNMachines() - 1));
        DestroyWindow(owner_);
        DeleteTest::TearDown();
    }

    // "P2", of two channel subsystems, each bound to a physical one.
    tagHPROC* proc()
    {
        // Built on first use and kept, so that hcp(), path() and spanned() all work on the same
        // processor however often and in whatever order a test calls them.
        if (proc_ == nullptr) {
            proc_ = model.proc("P2", true);
            for (uint32_t css : {0u, 1u})
                HCS_bindToNewPCS(model.cs(proc_, css));
            HProc_bindToMachine(proc_, machine_saveNew(MACHINE_STYLE_CORVELL, "M2"));
            setCurrentView(proc_);
        }
        return proc_;
    }
    tagHCP* hcp(uint32_t css) { return HProc_getHCP(proc(), css); }
    // The binding to the machine is what gives the CHPID its path here, so lpPath is read only
    // after the call.
    static tagPATH* pathOf(tagHCHPID* chpid)
    {
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
        return chpid->lpPath;
    }
    // The default type 17 and CSS 0 suit most tests. Type 1 is passed where the parallel interface
    // has to fit or the selection has to be mixed.
    tagPATH* path(uint32_t number, uint32_t type = 17, uint32_t css = 0)
    {
        return pathOf(model.chpid(proc(), number, css, type));
    }
    // A CHPID spanned into both channel subsystems: its CSS 0 instance.
    tagHCHPID* spanned(uint32_t number, uint32_t type = 17)
    {
        tagHCHPID* first = model.chpid(proc(), number, 0, type, CHPID_ACCESS_SPAN, 0xC0);
        tagHCHPID* second = model.chpid(proc(), number, 1, type, CHPID_ACCESS_SPAN, 0xC0);
        // Both instances carry the count 2, one for each channel subsystem. Both are then bound as
        // well, which otherInstancePath() relies on to find a path on the CSS 1 instance.
        first->ulSpannedCount = second->ulSpannedCount = 2;
        pathOf(second);
        pathOf(first);
        return first;
    }
    // Meant for a CHPID from spanned(): the CSS 1 instance is dereferenced directly, so it must
    // exist.
    static tagPATH* otherInstancePath(tagHCHPID* chpid) { return HChpid_instanceInCSS(chpid, 1)->lpPath; }
    // The list returned belongs to the fixture and lives until the test ends, so its getOcl() can
    // be passed straight into a call.
    OclTemplate<tagPATH>& list(std::initializer_list<tagPATH*> paths)
    {
        lists_.emplace_back(4);
        for (tagPATH* p : paths)
            lists_.back().add(p);
        return lists_.back();
    }
    std::string undoText() const
    {
        // The undo text is read from the menu item, so the menu is brought up to date first;
        // otherwise the text of an earlier state could come back.
        main_setMenuItems();
        return text(IDM_EDIT_UNDO);
    }

    kwbtest::HostModel model;
    HWND owner_ = nullptr;

private:
    tagHPROC* proc_ = nullptr;
    // A std::list leaves its elements in place as it grows, so references handed out by list()
    // stay valid when a test asks for another one.
    std::list<OclTemplate<tagPATH>> lists_;
};

// --- deletePaths ---

TEST_F(ChannelPathTest, ASpannedChpidGoesInEveryChannelSubsystemAndOneUndoBringsItBack)
{
    tagHCHPID* chpid = spanned(0x20);
    tagPATH* first = chpid->lpPath;
    tagPATH* other = otherInstancePath(chpid);
    tagPATH* plain = path(0x21);
    dropUnits();
    // Only the CSS 0 instance and the plain path are selected; the CSS 1 instance has to be found
    // by deletePaths itself. The last argument 0 asks for a unit of its own, 1 for the caller's.
    EXPECT_EQ(deletePaths(owner_, list({first, plain}).getOcl(), hcp(0), 0), 1);
    // A deleted object can still be read through its old pointer, its header then saying
    // TYPE_FREE. After the undo the same pointers show TYPE_PATH again.
    EXPECT_EQ(first->hdr.type, TYPE_FREE);
    EXPECT_EQ(other->hdr.type, TYPE_FREE) << "the instance in CSS 1 went too";
    EXPECT_EQ(plain->hdr.type, TYPE_FREE);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 0);
    EXPECT_EQ(undoText(), "Undo CHPID deletes\tAlt+Backspace");
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("deletePaths(0): "), std::string::npos);
    EXPECT_NE(trace.find("deletePaths(1): "), std::string::npos);
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    EXPECT_EQ(first->hdr.type, TYPE_PATH);
    EXPECT_EQ(other->hdr.type, TYPE_PATH);
    // Two instances of CHPID 20 and one of CHPID 21 make three objects.
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 3);
}

TEST_F(ChannelPathTest, InTheCallersUnitNothingIsEndedOrBackedOut)
{
    tagPATH* plain = path(0x30);
    tagPATH* failing = path(0x31);
    dropUnits();
    // Taken before the unit starts, to show at the end that a unit backed out leaves no trace in
    // the undo menu.
    const std::string before = undoText();
    ASSERT_TRUE(uow_start(__FILE_NAME__, __LINE__));
    EXPECT_EQ(deletePaths(owner_, list({plain}).getOcl(), hcp(0), 1), 1);
    EXPECT_EQ(plain->hdr.type, TYPE_FREE);
    EXPECT_FALSE(undo_inProgressIsEmpty()) << "the unit is still the caller's";
    // The second argument is the number of the call that fails, counted over all calls so far, so
    // calls + 1 hits the very next hiDel.
    host.script("hiDel", host.calls("hiDel") + 1, kHostFailure);
    user.answerBox(IDOK);
    // The failure is reported by the return value 0 and a box, but the unit stays open, still
    // holding the first, successful deletion.
    EXPECT_EQ(deletePaths(owner_, list({failing}).getOcl(), hcp(0), 1), 0);
    EXPECT_FALSE(undo_inProgressIsEmpty()) << "the caller backs out";
    // Brings back both paths: the one that failed and the one deleted by the earlier call in the
    // same unit.
    uow_backout();
    EXPECT_EQ(plain->hdr.type, TYPE_PATH);
    EXPECT_EQ(failing->hdr.type, TYPE_PATH);
    EXPECT_EQ(undoText(), before);
}

TEST_F(ChannelPathTest, AHostFailureIsShownAndItsOwnUnitBackedOut)
{
    tagPATH* first = path(0x40);
    tagPATH* second = path(0x41);
    dropUnits();
    const std::string before = undoText();
    // With n calls so far, call n + 1 deletes CHPID 40 and call n + 2, for CHPID 41, fails. One
    // deletion has thus succeeded and must be undone.
    host.script("hiDel", host.calls("hiDel") + 2, kHostFailure);
    user.answerBox(IDOK, {"\nLocal error 10001.", std::nullopt, std::nullopt, owner_});
    EXPECT_EQ(deletePaths(owner_, list({first, second}).getOcl(), hcp(0), 0), 0);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(first->hdr.type, TYPE_PATH) << "the first deletion was backed out";
    EXPECT_EQ(second->hdr.type, TYPE_PATH);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 2);
    // Unlike a call in the caller's unit, nothing may be left in progress when deletePaths
    // returns.
    EXPECT_TRUE(undo_inProgressIsEmpty());
    EXPECT_EQ(undoText(), before);
}

TEST_F(ChannelPathTest, ACouplingConnectionIsBrokenBeforeTheChpidGoes)
{
    tagHCHPID* sender = model.chpid(proc(), 0x50, 0, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = model.chpid(proc(), 0x51, 0, kwbtest::CHPID_CFR);
    // A coupling connection is a pair of pointers, one in each CHPID, so both ends are set. Only
    // the sender's path is selected for deletion later.
    sender->lpHChpidCF = receiver;
    receiver->lpHChpidCF = sender;
    tagPATH* senderPath = pathOf(sender);
    pathOf(receiver);
    dropUnits();
    // The host refuses the disconnect: nothing is deleted.
    host.script("hiCFDisconnect", 1, kHostFailure);
    host.clearLog();
    user.answerBox(IDOK, {"\nLocal error 10001.", std::nullopt, std::nullopt, owner_});
    EXPECT_EQ(deletePaths(owner_, list({senderPath}).getOcl(), hcp(0), 0), 0);
    // One entry for the two functions together and, on the next line, no hiDel: the single request
    // was the disconnect, and the deletion was not tried after it failed.
    EXPECT_EQ(host.logOf({"hiCFDisconnect", "hiDel"}).size(), 1u);
    EXPECT_EQ(host.calls("hiDel"), 0);
    EXPECT_EQ(senderPath->hdr.type, TYPE_PATH);
    // The connection must survive in the model too, since the host still has it.
    EXPECT_EQ(sender->lpHChpidCF, receiver);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
}

// A path without a CHPID of the processor or channel subsystem only loses
// its binding to it: another's CHPID moves to a floating path of its own.
TEST_F(ChannelPathTest, APathOfAnotherChannelSubsystemKeepsItsChpid)
{
    // The CHPID is in CSS 1 while the deletion below is asked for CSS 0, so it does not belong to
    // the subsystem being worked on.
    tagHCHPID* other = model.chpid(proc(), 0x58, 1);
    tagPATH* p = pathOf(other);
    dropUnits();
    host.clearLog();
    EXPECT_EQ(deletePaths(owner_, list({p}).getOcl(), hcp(0), 0), 1);
    EXPECT_EQ(p->hdr.type, TYPE_FREE);
    EXPECT_EQ(other->hdr.type, TYPE_HCHPID);
    // The old path is gone, yet the CHPID must not be left without one; the next line checks that
    // its new path is a floating one.
    ASSERT_NE(other->lpPath, nullptr);
    EXPECT_TRUE(path_isNAPath(other->lpPath));
    EXPECT_EQ(host.calls("hiDel"), 0) << "nothing of the host was deleted";
}

// The paths' tables are not bounded by one channel subsystem's 256 numbers.
TEST_F(ChannelPathTest, MoreThanTwoHundredFiftySixPathsAreDeleted)
{
    tagMACHINE* machine = HProc_machine(proc());
    OclTemplate<tagPATH> paths(300);
    // 300 is more than 256, so a table sized by CHPID numbers would overflow. The paths are added
    // to the machine directly and get no CHPIDs.
    for (int32_t i = 0; i < 300; ++i)
        paths.add(path_addToMachine(-1, 0, machine));
    dropUnits();
    EXPECT_EQ(deletePaths(owner_, paths.getOcl(), hcp(0), 0), 1);
    for (int32_t i = 0; i < paths.size(); ++i)
        ASSERT_EQ(paths.at(i)->hdr.type, TYPE_FREE) << i;
}

// --- the Change Path Interface Type dialog ---

TEST_F(ChannelPathTest, MixedTypesCheckNoButtonAndOkWithoutAChoiceIsRefused)
{
    tagPATH* serial = path(0x60);
    tagPATH* parallel = path(0x61, 1);
    serial->lInterfaceType = INTTYPE_SERIAL;
    parallel->lInterfaceType = INTTYPE_PARALLEL;
    dropUnits();
    const std::string before = undoText();
    user.answerDialog(MACCHAN_PATH_TYPE_DIALOG,
                      [](kwbtest::Dialog& d) {
                          for (int id : {MACCHAN_IDC_SERIAL, MACCHAN_IDC_PARALLEL, MACCHAN_IDC_IOC, MACCHAN_IDC_YNK})
                              EXPECT_FALSE(d.checked(id)) << id;
                          EXPECT_EQ(d.text(MACCHAN_IDC_AFFECTED), "Channels affected: 60 61 ");
                          // With no button checked, OK only shows the box and leaves the dialog
                          // open, which is why Help and Cancel can still be clicked after it.
                          d.click(IDOK);
                          d.click(IDC_DIALOG_HELP);
                          d.click(IDCANCEL);
                      })
        .answerBox(IDOK, {RingString(3372), std::nullopt, MB_OK | MB_ICONSTOP});
    EXPECT_EQ(main_runDlgPathType(hcp(0), list({serial, parallel}).getOcl(), owner_), 0);
    EXPECT_EQ(serial->lInterfaceType, INTTYPE_SERIAL);
    EXPECT_EQ(parallel->lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_EQ(undoText(), before);
    EXPECT_EQ(user.log(PlatLogKind::Help).size(), 1u);
}

TEST_F(ChannelPathTest, ElevenPathsNameTenChpidsAndTheirCommonTypeIsChecked)
{
    OclTemplate<tagPATH> paths(11);
    // The numbers run from 70 to 7A in hex. The text names the first ten, 70 to 79, and the
    // eleventh, 7A, appears only as "...".
    for (uint32_t n = 0; n < 11; ++n) {
        tagPATH* p = path(0x70 + n);
        p->lInterfaceType = INTTYPE_SERIAL;
        paths.add(p);
    }
    dropUnits();
    user.answerDialog(MACCHAN_PATH_TYPE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACCHAN_IDC_AFFECTED), "Channels affected: 70 71 72 73 74 75 76 77 78 79 ...");
        EXPECT_TRUE(d.checked(MACCHAN_IDC_SERIAL));
        EXPECT_FALSE(d.checked(MACCHAN_IDC_PARALLEL));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(main_runDlgPathType(hcp(0), paths.getOcl(), owner_), 0);
}

TEST_F(ChannelPathTest, ANewTypeReachesTheOtherInstancesAndAMisfitIsToldOnce)
{
    tagHCHPID* chpid = spanned(0x80);
    tagPATH* first = chpid->lpPath;
    tagPATH* other = otherInstancePath(chpid);
    tagPATH* plain = path(0x81);
    // All three start as serial, so finding parallel on every one of them later proves that each
    // was really changed.
    for (tagPATH* p : {first, other, plain})
        p->lInterfaceType = INTTYPE_SERIAL;
    dropUnits();
    user.answerDialog(MACCHAN_PATH_TYPE_DIALOG,
                      [](kwbtest::Dialog& d) {
                          d.check(MACCHAN_IDC_PARALLEL);
                          d.click(IDOK);
                      })
        .answerBox(IDOK, {RingString(3263), std::nullopt, std::nullopt});
    // The other instance's path is not in the selection, but it belongs to the same spanned CHPID
    // and has to follow its type.
    EXPECT_EQ(main_runDlgPathType(hcp(0), list({first, plain}).getOcl(), owner_), 1);
    for (tagPATH* p : {first, other, plain})
        EXPECT_EQ(p->lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_EQ(undoText(), "Undo changes to interface types\tAlt+Backspace");
    // Three paths of type 17 are set to parallel, which does not fit them, and still only one box
    // appears.
    EXPECT_EQ(user.log(PlatLogKind::MessageBox).size(), 1u) << "the other instance's misfit is told no more";
}

TEST_F(ChannelPathTest, AFittingTypeIsCommittedSilentlyAndARefusedOpenChangesNothing)
{
    // Type 1 takes the parallel interface without a warning, where type 17 in the test above
    // brings up a box.
    tagPATH* p = path(0x90, 1);
    p->lInterfaceType = INTTYPE_SERIAL;
    dropUnits();
    user.answerDialog(MACCHAN_PATH_TYPE_DIALOG, [](kwbtest::Dialog& d) {
        d.check(MACCHAN_IDC_PARALLEL);
        d.click(IDOK);
    });
    EXPECT_EQ(main_runDlgPathType(hcp(0), list({p}).getOcl(), owner_), 1);
    EXPECT_EQ(p->lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());

    dlg_setRefuseOpen(true);
    // No dialog answer is queued for this second run: the dialog does not open, and the result is
    // 0, as after a Cancel.
    EXPECT_EQ(main_runDlgPathType(hcp(0), list({p}).getOcl(), owner_), 0);
    // The refusal holds until it is switched off, so it would reach later tests if left on.
    dlg_setRefuseOpen(false);
}

} // namespace
