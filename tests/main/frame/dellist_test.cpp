// The object lists' Delete: the questions each kind raises, the refusals of
// CTC and coupling containers, and one unit for the whole list.
#include "delete_fixture.h"

#include "di/bind.h"
#include "di/find.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hitable.h"
#include "objs/msgcat.h"

namespace {

using maintest::kQuestion;
using maintest::StatusTexts;

// MB_DEFBUTTON2 makes No the default button, so pressing Enter on one of these questions does not
// confirm the delete.
constexpr UINT kYesNo = MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
constexpr UINT kError = MB_OK | MB_ICONSTOP;

class ListDeleteTest : public maintest::DeleteTest {
protected:
    // The base fixture is set up first and torn down last, so the owner window and the tables live
    // entirely inside its lifetime. Flag 28 is cleared here for all tests; the one that expects
    // the general "Are you sure" question sets it again itself.
    void SetUp() override
    {
        DeleteTest::SetUp();
        owner_ = kwbtest::makeTestWindow("List");
        hitable_destroy();
        hifind_resetLookupTables();
        chpidTypeSet_createBuiltIn();
        subsystp_createDefault();
        SCTC_init();
        // The kinds' own questions come regardless of the option.
        setGlobalFlag(28, 0);
    }
    void TearDown() override
    {
        SCTC_init();
        hitable_destroy();
        hifind_resetLookupTables();
        // The machine table outlives the pools.
        dropUnits();
        // A new unit is started after the drop, so the machine removals below have one of their
        // own to run in.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        // Removing from the end leaves the indexes of the remaining machines unchanged. The loop
        // ends only because each removal lowers getNMachines().
        while (getNMachines() > 0)
            removeLPMachine(getLPMachine(getNMachines() - 1));
        for (OCL list : lists_)
            ocl_del(list);
        DestroyWindow(owner_);
        DeleteTest::TearDown();
    }

    // Takes untyped pointers, so one list can mix kinds of objects. ocl_add returns the list to go
    // on with, so its result must replace the old handle, and only the final handle is recorded
    // for TearDown to release. Tests must not delete the list themselves.
    OCL list(std::initializer_list<const void*> objects)
    {
        OCL made = ocl_new(4);
        for (const void* object : objects)
            made = ocl_add(made, reinterpret_cast<intptr_t>(object));
        lists_.push_back(made);
        return made;
    }
    // Runs the code under test with owner_ as the parent window. The tests read 1 as a completed
    // delete and 0 as one that was declined or refused.
    int32_t deleteList(OCL objects) { return delete_deleteObjects(owner_, objects); }

    // The processor "P1" with its machine, the current view.
    tagHPROC* proc()
    {
        // Built on first use and then reused, so several helpers in one test put their CHPIDs on
        // the same processor. The current view is set only on that first call.
        if (proc_ == nullptr) {
            proc_ = host.proc("P1");
            HProc_bindToMachine(proc_, machine_saveNew(MACHINE_STYLE_CORVELL, "M1"));
            setCurrentView(proc_);
        }
        return proc_;
    }
    // "P2", of two channel subsystems, each bound to a physical one.
    tagHPROC* spanningProc()
    {
        // Also built once per test. Both channel subsystems are bound before the processor is
        // bound to its machine, and the current view is left alone, unlike in proc().
        if (spanning_ == nullptr) {
            spanning_ = host.proc("P2", true);
            for (uint32_t css : {0u, 1u})
                HCS_bindToNewPCS(host.cs(spanning_, css));
            HProc_bindToMachine(spanning_, machine_saveNew(MACHINE_STYLE_CORVELL, "M2"));
        }
        return spanning_;
    }
    static tagPATH* pathOf(tagHCHPID* chpid)
    {
        // The CHPID must be bound to its machine before lpPath is read, so callers that need a
        // path go through here first.
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
        return chpid->lpPath;
    }
    // A CHPID of P2 spanned into both its channel subsystems: the path of
    // its CSS 0 instance.
    tagPATH* spannedPath(uint32_t number)
    {
        tagHCHPID* first = host.chpid(spanningProc(), number, 0, 17, 4, 0xC0);
        tagHCHPID* second = host.chpid(spanningProc(), number, 1, 17, 4, 0xC0);
        // Both instances carry the full count of 2, not only the one whose path is returned. The
        // second instance is bound as well, so it has a path of its own that tests can reach
        // through HChpid_instanceInCSS.
        first->ulSpannedCount = second->ulSpannedCount = 2;
        pathOf(second);
        return pathOf(first);
    }
    // Two CHPIDs of P1 in a serial CTC connection, each addressing the
    // other through a CTC control unit: their paths.
    std::pair<tagPATH*, tagPATH*> ctcPaths(uint32_t number)
    {
        // Uses two consecutive numbers: ctcPaths(0x10) takes 0x10 and 0x11 on P1. Callers must
        // keep other CHPIDs of P1 off both.
        tagHCHPID* ctc = host.chpid(proc(), number, 0, 4);
        tagHCHPID* cnc = host.chpid(proc(), number + 1, 0, 3);
        // An ASSERT cannot be used in a function that returns a value, so a failed connection is
        // reported here but the helper still runs on.
        EXPECT_TRUE(path_connectSCTCPath(pathOf(ctc), pathOf(cnc)));
        for (tagHCHPID* side : {ctc, cnc}) {
            tagHCU* cu = host.cu(nextCu_++, "SCTC");
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segmentOf(controller())));
            host.cuProc(cu, proc(), 0)->ulCuAddr = 0;
            host.cuChpid(cu, side);
        }
        return {ctc->lpPath, cnc->lpPath};
    }
    // A coupling sender CHPID of P1 with its partner: the sender's path.
    tagPATH* couplingPath(uint32_t number)
    {
        tagHCHPID* sender = host.chpid(proc(), number, 0, kwbtest::CHPID_CFS);
        tagHCHPID* receiver = host.chpid(proc(), number + 1, 0, kwbtest::CHPID_CFR);
        // The partners point at each other. Only the sender is bound to the machine; the receiver,
        // which takes the next number, exists in the host model alone.
        sender->lpHChpidCF = receiver;
        receiver->lpHChpidCF = sender;
        return pathOf(sender);
    }
    // A host control unit on a controller of its own.
    tagHCU* hostCu(const char* unit)
    {
        tagHCU* cu = host.cu(nextCu_++, unit);
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segmentOf(controller())));
        return cu;
    }
    // A host control unit inside a switch: its controller's CU interface
    // hangs below the link of the director's CUP socket.
    tagHCU* internalCu()
    {
        // The result is an ordinary host control unit; only the cabling below makes it internal.
        // The socket gets its CUP flag and its link gender before lpDirPL is used to hang the
        // interface.
        tagHCU* cu = hostCu("9032");
        tagDIR* dir = director();
        tagDIRSOC* socket = dirSoc_create(0xFE, dir);
        socket->wFlags |= DIRSOC_CUP;
        dirSoc_setGender(socket, TYPE_DIRLINK);
        hang(socket->lpDirPL, cuIntOf(cu->lpCtrlunit->lpCtrlunitSegment->lpController));
        return cu;
    }
    // A host device in a string of its own.
    tagHDEV* hostDevice(uint32_t id, const char* unit, bool cf = false)
    {
        tagHDEV* device = host.dev(id, unit, cf);
        HDev_bindToDevice(device, device_createInUnit(reinterpret_cast<tagUNIT*>(vla_get(string(1)->vlaUnits, 0))));
        return device;
    }

    kwbtest::HostModel host;
    HWND owner_ = nullptr;

private:
    std::vector<OCL> lists_;
    tagHPROC* proc_ = nullptr;
    tagHPROC* spanning_ = nullptr;
    // Shared by ctcPaths and hostCu, so control unit numbers never repeat within a test: the first
    // is 0x4000, the next 0x4001.
    uint32_t nextCu_ = 0x4000;
};

TEST_F(ListDeleteTest, ChannelPathsAskEachOfTheirQuestionsOnce)
{
    auto [ctc, cnc] = ctcPaths(0x10);
    tagPATH* spanned = spannedPath(0x20);
    tagPATH* spannedToo = spannedPath(0x21);
    tagPATH* coupling = couplingPath(0x30);
    // Guards the premise that the second side counts as a CTC participant too; otherwise a single
    // CTC question would prove nothing about merging.
    ASSERT_TRUE(bChpidParticipatesInCTCConnection(path_findHChpid(cnc)));
    const int32_t paths = op_countObjs(TYPE_PATH);
    // Drops the units left by building the objects, so the final check for an empty unit in
    // progress concerns the delete alone.
    dropUnits();
    char spannedQuestion[512];
    std::snprintf(spannedQuestion, sizeof spannedQuestion, RingString(7394), "CHPID(s)");
    // Both sides of the CTC connection and both spanned CHPIDs raise their
    // question; each comes once, and No to the last deletes nothing.
    user.answerBox(IDYES, {RingString(3291), std::nullopt, kYesNo, owner_})
        .answerBox(IDYES, {spannedQuestion, std::nullopt, kYesNo, owner_})
        .answerBox(IDNO, {RingString(3292), std::nullopt, kYesNo, owner_});
    EXPECT_EQ(deleteList(list({ctc, spanned, cnc, spannedToo, coupling})), 0);
    EXPECT_EQ(op_countObjs(TYPE_PATH), paths);
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

// Only the CSS 0 path is in the list, while the coupling partner is set on the CSS 1 instance. The
// coupling question therefore shows that the delete looks at the other instances of a listed CHPID
// as well.
TEST_F(ListDeleteTest, AnInstanceOfASpannedChpidRaisesItsConnectionQuestion)
{
    tagPATH* spanned = spannedPath(0x20);
    tagHCHPID* instance = HChpid_instanceInCSS(path_findHChpid(spanned), 1);
    ASSERT_NE(instance, path_findHChpid(spanned));
    instance->lpHChpidCF = host.chpid(spanningProc(), 0x31, 1, kwbtest::CHPID_CFR);
    dropUnits();
    char spannedQuestion[512];
    std::snprintf(spannedQuestion, sizeof spannedQuestion, RingString(7394), "CHPID(s)");
    user.answerBox(IDYES, {spannedQuestion, std::nullopt, kYesNo})
        .answerBox(IDNO, {RingString(3292), std::nullopt, kYesNo});
    EXPECT_EQ(deleteList(list({spanned})), 0);
    EXPECT_EQ(spanned->hdr.type, TYPE_PATH);
}

// Without a CTC question the cables of every instance of a spanned CHPID
// are taken off in the model first; one Undo brings all of it back.
TEST_F(ListDeleteTest, ChannelPathsLeaveTheirCablesAndOneUndoBringsThemBack)
{
    tagPATH* plain = pathOf(host.chpid(proc(), 0x40, 0));
    tagPATH* spanned = spannedPath(0x41);
    tagPATH* otherInstance = HChpid_instanceInCSS(path_findHChpid(spanned), 1)->lpPath;
    ASSERT_NE(otherInstance, spanned);
    tagCUINT* cabled[] = {cuIntOf(controller()), cuIntOf(controller()), cuIntOf(controller())};
    hang(plain, cabled[0]);
    hang(spanned, cabled[1]);
    // This path is never put in the list, yet its cable must come off and return with the others.
    hang(otherInstance, cabled[2]);
    dropUnits();
    char spannedQuestion[512];
    std::snprintf(spannedQuestion, sizeof spannedQuestion, RingString(7394), "CHPID(s)");
    user.answerBox(IDYES, {spannedQuestion, std::nullopt, kYesNo, owner_});
    EXPECT_EQ(deleteList(list({plain, spanned})), 1);
    EXPECT_EQ(plain->hdr.type, TYPE_FREE);
    EXPECT_EQ(spanned->hdr.type, TYPE_FREE);
    for (tagCUINT* cuInt : cabled)
        EXPECT_EQ(cmInt_superObj(cuInt), nullptr);
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Delete\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    // The same pointers are compared after the records were TYPE_FREE, so Undo has to restore each
    // record at its old address, not create a replacement.
    EXPECT_EQ(cmInt_superObj(cabled[0]), &plain->hdr);
    EXPECT_EQ(cmInt_superObj(cabled[1]), &spanned->hdr);
    EXPECT_EQ(cmInt_superObj(cabled[2]), &otherInstance->hdr);
}

TEST_F(ListDeleteTest, ContainersOfCtcAndCouplingAreRefusedAndNoKeepsAnInternalCu)
{
    struct Case {
        const char* what;
        // A function rather than a ready list, so the objects are built inside the loop, in the
        // unit started for their own case, and not while the table is being initialised.
        std::function<OCL()> objects;
        std::vector<std::pair<std::string, UINT>> boxes; // the text and its style, each answered No or OK
    };
    const Case cases[] = {
        {"CTC control unit", [&] { return list({hostCu("SCTC")}); }, {{RingString(3412), kError}}},
        {"coupling control unit",
         [&] {
             // The list pairs a plain 3990 with one marked as coupling. The unchanged count then
             // shows that one refused member keeps the whole list.
             tagHCU* cu = hostCu("3990");
             cu->eCFFlag = 'Y';
             return list({hostCu("3990"), cu});
         },
         {{RingString(3413), kError}}},
        {"a control unit inside a switch, answered No",
         [&] { return list({internalCu()}); },
         {{RingString(3414), kQuestion}}},
        {"CTC device", [&] { return list({hostDevice(0x0A000000, "SCTC")}); }, {{RingString(3541), kError}}},
        {"coupling device", [&] { return list({hostDevice(0x0B000000, "3390", true)}); }, {{RingString(3542), kError}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropUnits();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        OCL objects = c.objects();
        dropUnits();
        // Counted anew for each case, because the objects of earlier cases were not deleted and
        // are still in the model.
        const int32_t cus = op_countObjs(TYPE_CTRLUNIT);
        const int32_t devices = op_countObjs(TYPE_DEVICE);
        // The style picks the button: an error box offers only OK, a question is answered No.
        for (const auto& [text, style] : c.boxes)
            user.answerBox(style == kError ? IDOK : IDNO, {text, std::nullopt, style, owner_});
        EXPECT_EQ(deleteList(objects), 0);
        EXPECT_EQ(op_countObjs(TYPE_CTRLUNIT), cus);
        EXPECT_EQ(op_countObjs(TYPE_DEVICE), devices);
        EXPECT_TRUE(undo_inProgressIsEmpty());
    }
}

// The device is not in the list; it is only linked to the first control unit and must go along
// with it. Two internal control units still raise a single question.
TEST_F(ListDeleteTest, ControlUnitsInsideASwitchAskOnceAndGoWithTheirDevices)
{
    tagHCU* first = internalCu();
    tagHCU* second = internalCu();
    tagHDEV* device = hostDevice(0x0C000000, "9032");
    HObjs_link(first, device);
    dropUnits();
    user.answerBox(IDYES, {RingString(3414), std::nullopt, kQuestion, owner_});
    EXPECT_EQ(deleteList(list({first, second})), 1);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    EXPECT_EQ(op_countObjs(TYPE_CTRLUNIT), 0);
    EXPECT_EQ(device->hdr.type, TYPE_FREE) << "the internal device went first";
}

// This question comes once per integrated controller, not once per list: the plain controller in
// the middle adds none, so three objects give two boxes. The Yes to the first has no effect once
// the second is answered No, and all three controllers remain.
TEST_F(ListDeleteTest, EachIntegratedControllerIsOfferedItsQuestion)
{
    OCL controllers = list({integratedController(), controller(), integratedController()});
    dropUnits();
    user.answerBox(IDYES, {RingString(3453), std::nullopt, kQuestion, owner_})
        .answerBox(IDNO, {RingString(3453), std::nullopt, kQuestion, owner_});
    EXPECT_EQ(deleteList(controllers), 0);
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), 3);
}

TEST_F(ListDeleteTest, TheResultIsOneOnlyWhenTheUnitEnded)
{
    setGlobalFlag(28, 1);
    StatusTexts status;
    OCL fine = list({cabinet(false), cabinet(false)});
    OCL refused = list({cabinet(false), cabinet(true)});
    dropUnits();
    user.answerBox(IDYES, {"Are you sure you want to delete these 2 items?", std::nullopt, kQuestion, owner_});
    EXPECT_EQ(deleteList(fine), 1);
    // Four cabinets were created for the two lists, so deleting the first list leaves 2.
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 2);
    EXPECT_EQ(progress("Deleting"), (std::vector<std::string>{"Deleting item 1 of 2.", "Deleting item 2 of 2."}));
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Delete\tAlt+Backspace");

    user.answerBox(IDYES, {"Are you sure you want to delete these 2 items?", std::nullopt, std::nullopt})
        .answerBox(IDOK, {"Cabinet has patchports in use. Remove patchports from Fiber links.", std::nullopt,
                          std::nullopt, display_});
    // The first cabinet of this list could be deleted by itself, but the refusal of the second
    // leaves both in place, so the count stays at 2. The refusal box belongs to display_, not to
    // owner_.
    EXPECT_EQ(deleteList(refused), 0);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 2);
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

} // namespace
