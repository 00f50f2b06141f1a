// The discovery wizard's frame on the bundled sample: its pages, the check
// boxes every page carries, whether autoconfiguration is possible, a
// controller's unit of work, the question before leaving a page and the
// end of the run.
#include "main/nubo/nubowizard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "hi/hiuow.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "nubowiz_fixture.h"
#include "objs/oglobals.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;

// Runs its tests online, the fixture's default. A test either goes through run(), which makes the
// wizard, scripts the sheet and cancels it, or makes wizard_ itself and calls it with no sheet on
// show. Either way wizard_ stays alive afterwards, so its state can still be checked until
// endRun() or TearDown destroys it.
class NuboWizardTest : public NuboWizardFixture {};

class NuboWizardStandaloneTest : public NuboWizardFixture {
protected:
    NuboWizardStandaloneTest() : NuboWizardFixture(DialogConfig::standalone) {}
};

TEST_F(NuboWizardTest, TheSheetOpensOnItsWelcomeAndEachPageHasItsCaptionAndHelp)
{
    run([&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(wizard_->getPageCount(), NUBOWIZ_PAGES);
        EXPECT_EQ(sheet.caption(), "Autoconfiguration - Welcome");
        EXPECT_FALSE(sheet.enabled(ID_WIZBACK)) << "the welcome page is the first";
        sheet.click(IDC_SHEET_HELP);
        EXPECT_EQ(helpTopics().back(), "6060");
        toOptions(sheet);
        EXPECT_EQ(sheet.caption(), "Autoconfiguration - Options");
        sheet.click(IDC_SHEET_HELP);
        EXPECT_EQ(helpTopics().back(), "6061");
        EXPECT_TRUE(sheet.enabled(ID_WIZBACK));
        EXPECT_TRUE(sheet.enabled(ID_WIZNEXT));
        sheet.click(ID_WIZBACK);
        EXPECT_EQ(sheet.caption(), "Autoconfiguration - Welcome");
    });
    // The wizard outlives its cancelled sheet, so its pages can still be asked for their titles
    // here. The entries stand in the order of nubowiz_pageForm, and the loop runs to
    // NUBOWIZ_PAGES: a page added to the wizard needs its title at the same place in this array.
    const char* titles[] = {
        "Welcome", "Options", "Discovered Controller List", "Proposed Control Unit List", "Proposed Device List",
        "Summary"};
    for (int i = 0; i < NUBOWIZ_PAGES; ++i)
        EXPECT_STREQ(wizard_->page(nubowiz_pageForm(i).templateId)->title(), titles[i]);
}

TEST_F(NuboWizardTest, TheTraceAndResyncBoxesShowOnlyWithTheirSwitchesAndSetWhatTheyName)
{
    struct Case {
        bool traceSwitch, resyncSwitch;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.traceSwitch) + std::to_string(c.resyncSwitch));
        // Switches are written before run() makes its wizard. A false one is not written as "0":
        // setSwitch passes null, which removes the key, so the off cases test a missing key.
        setSwitch("NuboShowTraceButton", c.traceSwitch);
        setSwitch("NuboshowResyncOnExitButton", c.resyncSwitch);
        run([&](kwbtest::Dialog& sheet) {
            toOptions(sheet);
            EXPECT_EQ(sheet.visible(NUBOWIZ_IDC_HOST_TRACE), c.traceSwitch);
            EXPECT_EQ(sheet.visible(NUBOWIZ_IDC_RESYNC_ON_EXIT), c.resyncSwitch);
        });
    }
    // This run sets no switch itself. It takes both over from the last case, {true, true}, so that
    // case has to stay last.
    run([&](kwbtest::Dialog& sheet) {
        toOptions(sheet);
        sheet.check(NUBOWIZ_IDC_HOST_TRACE, true);
        sheet.check(NUBOWIZ_IDC_RESYNC_ON_EXIT, true);
        EXPECT_TRUE(wizard_->hostTrace());
        EXPECT_TRUE(wizard_->resyncOnExit());
        sheet.click(ID_WIZBACK);
        toOptions(sheet);
        EXPECT_TRUE(sheet.checked(NUBOWIZ_IDC_HOST_TRACE)) << "shown as the wizard stands";
        sheet.check(NUBOWIZ_IDC_HOST_TRACE, false);
        EXPECT_FALSE(wizard_->hostTrace());
        EXPECT_EQ(rhGetNLTTrace(), 0);
    });
}

TEST_F(NuboWizardTest, AvailabilityNamesTheFirstReasonAgainstAutoconfiguration)
{
    // The middle rows are cumulative: each reason also sets the ones ranked after it, which proves
    // the order of the checks and not only the checks. The production UPKO row, for example, is
    // read-only and multi-user as well, and must still give NUBO_PRODUCTION_UPKO. The last row
    // sets every reason and shows that EnableNubo overrules them.
    struct Case {
        const char* name;
        bool production, productionUpko, readOnly, multiUser, enable;
        int expected;
    } cases[] = {
        {"a work file", false, false, false, false, false, NUBO_AVAILABLE},
        {"a production file", true, true, true, true, false, NUBO_PRODUCTION_FILE},
        {"a production UPKO", false, true, true, true, false, NUBO_PRODUCTION_UPKO},
        {"read-only", false, false, true, true, false, NUBO_READ_ONLY},
        {"multi-user access", false, false, false, true, false, NUBO_MULTI_USER},
        {"EnableNubo", true, true, true, true, true, NUBO_AVAILABLE},
    };
    wizard_ = std::make_unique<NuboWizard>();
    tagHUPKO* upko = objs_getHUPKOPtr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One wizard serves all cases and these states carry over from one to the next, so each
        // case sets all five, the false ones too.
        setConfigIsProd(c.production);
        upko->chType = c.productionUpko ? 'P' : 'W';
        setTreatPWSAsReadOnly(c.readOnly);
        answerMultiUser(c.multiUser ? 'Y' : 'N');
        setSwitch("EnableNubo", c.enable);
        wizard_->updateAvailability();
        EXPECT_EQ(wizard_->availability(), c.expected);
    }
    // The reason also goes to the log. The line from the third case is looked for after the loop,
    // so the later cases must not clear the log.
    EXPECT_NE(kwbtest::imtText().find("autoconfiguration disabled: production UPKO"), std::string::npos);
    // The last case left 'P' in the store's own UPKO record, which the loop wrote directly and
    // outside any unit of work, so no undo would put it right.
    upko->chType = 'W';
}

TEST_F(NuboWizardStandaloneTest, StandaloneAutoconfigurationIsPossibleWhateverTheFile)
{
    // Online, either of these would refuse with NUBO_PRODUCTION_FILE or NUBO_READ_ONLY, as the
    // test above shows. EnableNubo is left off, so the answer here can come only from running
    // standalone.
    setConfigIsProd(1);
    setTreatPWSAsReadOnly(1);
    wizard_ = std::make_unique<NuboWizard>();
    wizard_->updateAvailability();
    EXPECT_EQ(wizard_->availability(), NUBO_AVAILABLE);
}

TEST_F(NuboWizardTest, AControllersUnitOfWorkEndsWithItsTextOrIsBackedOut)
{
    wizard_ = std::make_unique<NuboWizard>();
    // The cable is created inside the open unit, so the store matches its earlier state only if
    // backoutWork really removes the record and does more than mark the unit closed.
    expectStoreUnchanged([&] {
        wizard_->startWork();
        EXPECT_TRUE(wizard_->workOpen());
        undo_saveNew(TYPE_CABLE);
        wizard_->backoutWork();
        EXPECT_FALSE(wizard_->workOpen());
    });
    EXPECT_TRUE(wizard_->endWork(NUBOWIZ_UNDO_TEXT)) << "none open: nothing to end";
    wizard_->startWork();
    // A second start while a unit is open must not nest: the single endWork below has to leave no
    // unit open.
    wizard_->startWork();
    undo_saveNew(TYPE_CABLE);
    EXPECT_TRUE(wizard_->endWork(NUBOWIZ_UNDO_TEXT));
    EXPECT_FALSE(wizard_->workOpen());
    EXPECT_EQ(undoText(), "Undo autoconfigure selected controller(s)\tAlt+Backspace");
    wizard_->startWork();
    // The file turns read-only after the unit was opened, so the start succeeds and the refusal
    // falls on the work done in it. endWork then returns false but still closes the unit, so a
    // caller must not back out or end it a second time.
    setTreatPWSAsReadOnly(1);
    user.answerBox(IDOK, box("QAV0214E This configuration is open in Read-Only mode. Updates are not allowed."));
    undo_saveNew(TYPE_CABLE);
    EXPECT_FALSE(wizard_->endWork(NUBOWIZ_UNDO_TEXT)) << "the end refused";
    EXPECT_FALSE(wizard_->workOpen());
}

TEST_F(NuboWizardStandaloneTest, WithoutAConfigurationNoUnitOfWorkIsOpened)
{
    // SetUp opened the sample as plan.kwb, and this drops it again. startWork then does nothing
    // and endWork reports success, so a caller can use the pair without asking hasConfiguration()
    // first.
    fMgmt_reset();
    wizard_ = std::make_unique<NuboWizard>();
    EXPECT_FALSE(wizard_->hasConfiguration());
    wizard_->startWork();
    EXPECT_FALSE(wizard_->workOpen());
    EXPECT_TRUE(undo_inProgressIsEmpty());
    EXPECT_TRUE(wizard_->endWork(NUBOWIZ_UNDO_TEXT));
}

TEST_F(NuboWizardTest, LeavingAPageAsksItsQuestionWithNoAsTheDefault)
{
    wizard_ = std::make_unique<NuboWizard>();
    s_NuboController* controller = addController("28824", "N");
    struct Case {
        int page;
        const char* question;
    } cases[] = {
        {NUBOWIZ_SUMMARY_PAGE, "Reject and return to controller list?"},
        {NUBOWIZ_CONTROLLER_LIST_PAGE, "Leave autoconfiguration wizard?"},
        {NUBOWIZ_CU_LIST_PAGE, "Stop configuration of controller 28824 and return to controller list?"},
        {NUBOWIZ_DEVICE_LIST_PAGE, "Stop configuration of controller 28824 and return to controller list?"},
    };
    wizard_->setCurrentController(controller);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        for (int answer : {IDYES, IDNO}) {
            // In a Yes/No box MB_DEFBUTTON2 makes No the default, so pressing Enter keeps the
            // page. The answer is queued before the call, because confirmLeave returns only once
            // its box is closed.
            user.answerBox(answer, {c.question, std::nullopt, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2});
            EXPECT_EQ(wizard_->confirmLeave(c.page), answer == IDYES);
        }
    }
    wizard_->setCurrentController(nullptr);
    EXPECT_TRUE(wizard_->confirmLeave(NUBOWIZ_CU_LIST_PAGE)) << "nothing in progress: nothing asked";
}

TEST_F(NuboWizardTest, TheEndCommitsAndRebuildsOnlyWhenAControllerWasConfigured)
{
    hiuow_clear();
    wizard_ = std::make_unique<NuboWizard>();
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWCommitMenuUOW(1)"}) << "the run starts committed";
    addController("28824", "F");
    // Making the wizard has already recorded one commit. The log is cleared again so that what is
    // compared below comes from the end of the run alone.
    hiuow_clear();
    endRun();
    EXPECT_EQ(hiuow_calls(), Lines{});
    EXPECT_FALSE(getPositionDirty());

    // The first run held only a failed controller, state "F", and committed nothing. Here an
    // untouched "N" stands before a configured "Y": one configured controller is enough, wherever
    // it is in the list.
    wizard_ = std::make_unique<NuboWizard>();
    addController("28824", "N");
    addController("43560", "Y");
    hiuow_clear();
    endRun();
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWCommitMenuUOW(1)"});
    EXPECT_TRUE(getPositionDirty());
}

TEST_F(NuboWizardTest, AControllerHalfConfiguredWhenTheSheetClosesIsBackedOut)
{
    // The comparison spans the whole life of the wizard. No one calls backoutWork here, so
    // destroying the wizard with a unit open has to take the cable back.
    expectStoreUnchanged([&] {
        wizard_ = std::make_unique<NuboWizard>();
        wizard_->startWork();
        undo_saveNew(TYPE_CABLE);
        endRun();
    });
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

TEST_F(NuboWizardTest, ResyncOnExitAppliesNothingAndResynchronisesOnceAtTheEnd)
{
    wizard_ = std::make_unique<NuboWizard>();
    s_NuboController* controller = addController("43560", "Y");
    wizard_->setResyncOnExit(true);
    wizard_->setHostTrace(true);
    EXPECT_EQ(wizard_->applyController(controller), 0);
    // The question comes up while the wizard is being destroyed, so its answer has to be queued
    // before endRun().
    user.answerBox(IDOK, box("UPKO may be changed, press OK to resynchronize now..."));
    // Clearing the server's log here leaves only the requests made at the end of the run for the
    // check below.
    host().server().clearLog();
    endRun();
    EXPECT_FALSE(requestedFunctions().empty()) << "the host's objects read again";
    EXPECT_TRUE(getPositionDirty());
    EXPECT_TRUE(getOKToPaint());
    // The trace outlives the wizard that turned it on, which is why the fixture's TearDown sets it
    // back to 0.
    EXPECT_NE(rhGetNLTTrace(), 0) << "the trace switch as before";
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

TEST_F(NuboWizardTest, TheMenuCommandRunsTheWizardMarkedAsAutoconfiguration)
{
    // Neither value of the flag, so the check for 1 also fails if the sheet never opened.
    int marked = -1;
    user.answerDialog(NUBOWIZ_WELCOME_PAGE, [&](kwbtest::Dialog& sheet) {
        marked = getInAutoconfig();
        sheet.cancel();
    });
    // The command makes its own wizard, so wizard_ stays empty and run() is not used. The flag is
    // read while the sheet is up, since it is 0 again once the command returns.
    main_command(IDM_UTIL_AUTOCONFIGURATION);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(getInAutoconfig(), 0);
}

TEST_F(NuboWizardTest, AProposalTheHostsSupervisorFailedNeedsANewDiscovery)
{
    wizard_ = std::make_unique<NuboWizard>();
    // Marked open by hand, because this test goes straight to a proposal with no discovery before
    // it.
    wizard_->context().setSessionOpen(true);
    s_NuboController* controller = addController("28824", "N");
    controller->index = 1;
    HomCanned failure;
    failure.match.function = HRB_PROPOSE;
    failure.returnCode = 8;
    failure.reasonCode = 58;
    failure.messages = {"the I/O supervisor failed"};
    failure.uses = 1;
    host().server().can(failure);
    answerHostMessage();
    EXPECT_EQ(wizard_->proposeController(controller), -2);
    EXPECT_TRUE(wizard_->vhxFailure());
    EXPECT_EQ(wizard_->availability(), NUBO_VHX_FAILURE);
    wizard_->updateAvailability();
    EXPECT_EQ(wizard_->availability(), NUBO_VHX_FAILURE) << "until a new discovery";
    // The stand-in host has no fabric for this UPKO: it says so.
    answerHostMessage();
    // The discovery clears the failure although the host answers it with a message as well: a new
    // attempt is enough, it need not find anything.
    wizard_->discover();
    EXPECT_FALSE(wizard_->vhxFailure());
    EXPECT_EQ(wizard_->availability(), NUBO_AVAILABLE);
}

} // namespace
} // namespace maintest
