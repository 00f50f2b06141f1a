/*
 * Drives import_physical as a whole over a small model and checks the order of its steps, its
 * percentages, its messages and the objects it leaves behind. A case files its records first,
 * calls loaded() to end loading and fill the key index, and then runs the import, directly or
 * through statusOf, which reads the step texts back from the call log. The flag passed to
 * import_physical decides whether host objects marked as new are placed on machines and bound;
 * that placing comes before the first table step, and its failure ends the import.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/machine.h"
#include "di/relsets.h"
#include "di/view.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "import_fixture.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"
#include "support/status_line.h"

namespace {

using Strings = std::vector<std::string>;

// Adds to the table fixture a host update list and the implied host state, both set after the base
// SetUp and dropped before the base TearDown.
class ImportPhysical : public kwbtest::ImportTablesTest {
protected:
    void SetUp() override
    {
        ImportTablesTest::SetUp();
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hi_setHostState(HISTATE_IMPLIED);
    }
    void TearDown() override
    {
        hiImpUpdate_drop();
        ImportTablesTest::TearDown();
    }
    // The status-line texts of one whole import, without its percentages.
    static Strings statusOf(bool afterHostAdditions, int32_t* unplaced, Strings* percentages = nullptr)
    {
        kwbtest::StatusLineInCallLog status;
        // Cleared just before the import, so that texts from loading or from an earlier run are
        // not taken for steps.
        calllog_clear();
        import_physical(afterHostAdditions, unplaced);
        Strings starts;
        for (const std::string& line : calllog_entries()) {
            if (line.rfind("status Processing ", 0) != 0)
                continue;
            // The connection engine's own texts, each shown over its step's
            // progress text, show that again when they go.
            const std::string text = line.substr(std::strlen("status "));
            // Only the CONNECT text is dropped when it repeats the last start. CABINET also comes
            // twice in a row, but there each text is a step of its own and both must stay in the
            // list.
            const bool again = !starts.empty() && starts.back() == text && text == "Processing CONNECT records...";
            if (line.find("% complete)") == std::string::npos && !again)
                starts.push_back(text);
            else if (line.find("% complete)") != std::string::npos && percentages != nullptr)
                percentages->push_back(text);
        }
        return starts;
    }
    // Marks the processor as new to the host and hands it back, so that the call can wrap its
    // creation.
    static tagHPROC* added(tagHPROC* proc)
    {
        HObj_markAsNew(proc);
        return proc;
    }
};

// The expected start texts, one for each step. CABINET stands twice because its two passes are
// separate steps, while CHPID stands once, its two passes sharing one step.
Strings fixedOrder()
{
    Strings order;
    for (const char* table : {"PROC",    "PART",   "CHPID",    "DIR",      "PORT",   "CONTRLLR", "CCI",     "CDI",
                              "CU",      "STRING", "SI",       "UNIT",     "DEVICE", "XBAR",     "XBARCFG", "CABINET",
                              "CABINET", "PANEL",  "PATCHPRT", "CONVERTR", "CABLE",  "CONNECT",  "LOGLINK", "TWILLINK"})
        order.push_back(std::string("Processing ") + table + " records...");
    return order;
}

TEST_F(ImportPhysical, AnImportOfNoRecordsStartsEveryStepInTheFixedOrderAndChangesNothing)
{
    loaded();
    // Starts at -1, so that the 0 expected below shows that the import wrote it.
    int32_t unplaced = -1;
    Strings starts;
    expectUnchanged([&] { starts = statusOf(false, &unplaced); });
    EXPECT_EQ(starts, fixedOrder());
    EXPECT_EQ(unplaced, 0);
    EXPECT_EQ(ieErrMgr_count(), 0);
}

TEST_F(ImportPhysical, EachStepCountsItsRecordsByItsWeight)
{
    // A PROC record steps a quarter of its weight of 4, a CHPID record half
    // of its weight of 2 in each of its two passes.
    add(IETABLE_PROCESSOR, "P9", 2);
    add(IETABLE_CHPID, "P9.10", 3);
    add(IETABLE_CABINET, "CAB1", 4);
    loaded();
    int32_t unplaced = 0;
    Strings percentages;
    const Strings starts = statusOf(false, &unplaced, &percentages);
    EXPECT_EQ(starts, fixedOrder());
    // The two CHPID passes add up within one step, 50 and then 100 percent, whereas each CABINET
    // pass is a step that runs to 100 by itself.
    EXPECT_EQ(percentages,
              (Strings{"Processing PROC records (25% complete)", "Processing CHPID records (50% complete)",
                       "Processing CHPID records (100% complete)", "Processing CABINET records (100% complete)",
                       "Processing CABINET records (100% complete)"}));
}

// One object and no message show that the second pass finds the cabinet the first one made instead
// of adding another.
TEST_F(ImportPhysical, ACabinetAloneIsCreatedInTheFirstCabinetPassAndUpdatedAgainInTheSecond)
{
    add(IETABLE_CABINET, "CAB1", 2, {{"Description", "first"}});
    loaded();
    int32_t unplaced = 0;
    import_physical(false, &unplaced);
    EXPECT_EQ(messages(), Strings{});
    OCL cabinets = ocl_new(4);
    obj_allSet(&cabinets, TYPE_CABINET);
    ASSERT_EQ(ocl_size(cabinets), 1);
    EXPECT_STREQ(reinterpret_cast<tagCABINET*>(ocl_at(cabinets, 0))->szDescription, "first");
    ocl_del(cabinets);
}

TEST_F(ImportPhysical, WithoutTheOutParameterTheImportIsAnInternalFailure)
{
    loaded();
    EXPECT_INTERNAL_FAILURE(import_physical(false, nullptr));
    EXPECT_INTERNAL_FAILURE(import_physical(true, nullptr));
}

// Partitions and CHPIDs of the current view are bound before those of the
// grouped processor's second view, which is not current; each added switch
// gets a director with its ports.
TEST_F(ImportPhysical, AfterHostAdditionsTheAddedHostObjectsAreBoundAndTheGroupedProcessorIsNotCounted)
{
    tagHPROC* p1 = added(host.proc("P1"));
    tagHPROC* p2 = added(host.proc("P2"));
    tagHPART* lp1 = host.part(p1, "LP1", 0, 1);
    tagHPART* lp2 = host.part(p2, "LP2", 0, 1);
    tagHCHPID* c1 = host.chpid(p1, 0x10, 0);
    tagHCHPID* c2 = host.chpid(p2, 0x20, 0);
    tagHSWITCH* sw = host.hswitch(0x31);
    tagHPORT* port = host.port(sw, 0x04);
    // The processors were marked when made; the partitions, CHPIDs, switch and port are marked
    // here, before the import looks for new objects.
    for (void* object : std::vector<void*>{lp1, lp2, c1, c2, sw, port})
        HObj_markAsNew(object);
    add(IETABLE_PROCESSOR, "P1", 2);
    add(IETABLE_PROCESSOR, "P2", 3, {{"Grouped with", "P1"}});
    loaded();
    int32_t unplaced = -1;
    import_physical(true, &unplaced);
    EXPECT_EQ(messages(), Strings{});
    // Two processors are new, but P2's record groups it with P1, so only P1 counts: 1, not 2.
    EXPECT_EQ(unplaced, 1);
    ASSERT_NE(p1->lpView, nullptr);
    ASSERT_NE(p2->lpView, nullptr);
    EXPECT_EQ(view_machine(p1->lpView), view_machine(p2->lpView));
    EXPECT_NE(HPart_findCurrentView(lp1), nullptr);
    // P2 shares P1's machine in a view that is not current, so lp2 has no current view although it
    // is bound to an lpar, which leads back to P2 below.
    EXPECT_EQ(HPart_findCurrentView(lp2), nullptr);
    ASSERT_NE(lp1->lpLpar, nullptr);
    ASSERT_NE(lp2->lpLpar, nullptr);
    EXPECT_EQ(lpar_findHProc(lp2->lpLpar), p2);
    ASSERT_NE(c1->lpPath, nullptr);
    ASSERT_NE(c2->lpPath, nullptr);
    EXPECT_EQ(c1->lpPath->lpMachine, view_machine(p1->lpView));
    ASSERT_NE(sw->lpDir, nullptr);
    ASSERT_NE(port->lpDirSoc, nullptr);
    EXPECT_EQ(port->lpDirSoc->lpDir, sw->lpDir);
}

// The processor and partition are marked as new just as in the case above; the false flag alone
// leaves them without view and lpar, and the count at 0.
TEST_F(ImportPhysical, WithoutHostAdditionsNothingIsPlacedOrBound)
{
    tagHPROC* p1 = added(host.proc("P1"));
    tagHPART* lp1 = host.part(p1, "LP1", 0, 1);
    HObj_markAsNew(lp1);
    loaded();
    int32_t unplaced = -1;
    import_physical(false, &unplaced);
    EXPECT_EQ(unplaced, 0);
    EXPECT_EQ(p1->lpView, nullptr);
    EXPECT_EQ(lp1->lpLpar, nullptr);
}

TEST_F(ImportPhysical, AFailingPlacingTerminatesTheImportWithNothingApplied)
{
    // Every slot from 1 up points at the one filler machine and the count is set to the maximum,
    // so placing P1 needs a machine beyond the limit.
    tagMACHINE* filler = machine_saveNew(MACHINE_STYLE_CORVELL, "FILL");
    for (int32_t i = 1; i < OBJS_MAX_MACHINES; ++i)
        setLPMachine(filler, i);
    setNMachines(OBJS_MAX_MACHINES);
    added(host.proc("P1"));
    add(IETABLE_CABINET, "CAB1", 2);
    loaded();
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"Attempt to create more than " + std::to_string(OBJS_MAX_MACHINES) +
                              " machines.\r\nCannot complete request.",
                          oglobals_getAppName(), MB_OK | MB_ICONERROR});
    int32_t unplaced = 0;
    const Strings starts = statusOf(true, &unplaced);
    // Takes the repeated filler entries out of the count again before the checks and the teardown.
    setNMachines(0);
    // No step text at all: the import stopped before PROC, so the CAB1 record was not applied
    // either.
    EXPECT_EQ(starts, Strings{});
    EXPECT_EQ(messages(), Strings{"Import terminated. The processors added by the host could not be placed on "
                                  "machines."});
    EXPECT_FALSE(ieErrMgr_canContinue());
    OCL cabinets = ocl_new(4);
    obj_allSet(&cabinets, TYPE_CABINET);
    EXPECT_EQ(ocl_size(cabinets), 0);
    ocl_del(cabinets);
}

} // namespace
