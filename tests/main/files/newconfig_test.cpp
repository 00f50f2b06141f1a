// The empty configuration and the refresh after a load: what they leave,
// the order of their steps, and painting meanwhile.
#include "menu_fixture.h"

#include "di/diagstat.h"
#include "di/matrixset.h"
#include "hi/himsg.h"
#include "main/cmdids.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "support/host_model.h"

namespace {

using Lines = std::vector<std::string>;

// Runs main_initConfig and filmain_refreshAfterLoad directly and judges them by the getters and
// the call log.
class NewConfig : public maintest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // main_initConfig opens its own unit of work.
        dropUnits();
    }

    // The lines of the log that are among the given ones, in log order.
    static Lines only(const Lines& wanted)
    {
        // Repeats are kept, so a list of expected lines checks both the order and how often a call
        // came.
        Lines seen;
        for (const std::string& line : calllog_entries())
            if (std::find(wanted.begin(), wanted.end(), line) != wanted.end())
                seen.push_back(line);
        return seen;
    }
};

TEST_F(NewConfig, ASecondCallFreesTheConfigurationAndLeavesTheSameEmptyState)
{
    // The first call gives the second one a configuration to free; the state set next is mostly
    // the opposite of what the second call must leave.
    main_initConfig();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagMATRIXSET* set = matrixSet_saveNew("SET1");
    addOCLSelected(&set->hdr);
    setCurSelection(&set->hdr);
    dropUnits();
    openFile();
    setChanged(1);
    setConfigIsProd(1);
    setTreatPWSAsReadOnly(1);
    rh_setMCFenabled(1);
    setOKToPaint(1);
    setSCTCChanged(0);
    // Neither 0 nor 1, so the check below fails if the hook never sees its call.
    int32_t paintingDuringMenu = -1;
    host.onCall = [&](const std::string& call) {
        if (call == "rhGetNLTTrace()")
            paintingDuringMenu = getOKToPaint();
    };
    // Drops the lines of the first main_initConfig, which would otherwise show up in the ordered
    // list at the end.
    calllog_clear();
    status_setFieldText(2, "PLEX1");
    status_setFieldText(4, "10:15:02");

    main_initConfig();

    EXPECT_STREQ(status_getFieldText(2), "") << "no clowder named";
    EXPECT_STREQ(status_getFieldText(4), "") << "no status time";
    EXPECT_EQ(op_countObjs(TYPE_MATRIXSET), 0) << "the pools were freed and made anew";
    EXPECT_FALSE(filmain_filesOpen());
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(getSaved(), 0);
    EXPECT_EQ(getConfigIsProd(), 0);
    EXPECT_EQ(getTreatPWSAsReadOnly(), 0);
    EXPECT_EQ(objs_getVOLSERSafe(), 1);
    EXPECT_EQ(rh_getMCFenabled(), 0);
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_EQ(ocl_size(getOCLSelected()), 0);
    EXPECT_FALSE(exists(IDM_FILE_REFRESH_CONFIGURATION)) << "the menu was recomputed";
    EXPECT_TRUE(grey(IDM_FILE_CLOSE)) << "no file to close";
    EXPECT_EQ(paintingDuringMenu, 0) << "painting is forbidden during the reset";
    EXPECT_EQ(getOKToPaint(), 1) << "and allowed again after it";
    EXPECT_EQ(getSCTCChanged(), 1) << "the serial CTC list is to be rebuilt";
    // snake_clearCmInts is asked for once but expected twice: once in the reset itself and once
    // when its unit of work ends.
    EXPECT_EQ(
        only({"snake_clearCmInts", "connector_clearAllConnectorLists", "rh_setMCFenabled(0)"}),
        (Lines{"snake_clearCmInts", "connector_clearAllConnectorLists", "rh_setMCFenabled(0)", "snake_clearCmInts"}))
        << "the last from the end of its null unit of work";
}

TEST_F(NewConfig, PaintingStaysForbiddenAfterwardsWhenItWasBefore)
{
    // With the test above, which starts from 1, this shows that the earlier value is put back
    // rather than painting simply being switched on.
    setOKToPaint(0);
    main_initConfig();
    EXPECT_EQ(getOKToPaint(), 0);
}

TEST_F(NewConfig, StandaloneTheRefreshAfterALoadAsksNoHost)
{
    setKWBMode(KWBMODE_STANDALONE);
    openFile();
    fMgmt_setUPKOName("UPKO1");
    // Unlike main_initConfig, the refresh must end with painting allowed even if it was forbidden
    // before.
    setOKToPaint(0);
    calllog_clear();
    diagramStatus_newToken();
    filmain_refreshAfterLoad();
    EXPECT_EQ(diagramStatus_getToken(), 1);
    // The whole log is compared, so one call more than these two fails the test, such as the
    // message switch of the online case.
    EXPECT_EQ(calllog_entries(), (Lines{"diagram_build", "paint_ZoomFitWind"}));
    EXPECT_EQ(getOKToPaint(), 1);
}

TEST_F(NewConfig, OnlineTheRefreshAfterALoadFetchesTheSensedDataQuietly)
{
    setKWBMode(KWBMODE_NORMAL);
    openFile();
    fMgmt_setUPKOName("UPKO1");
    calllog_clear();
    filmain_refreshAfterLoad();
    // Messages are hidden for the fetch alone: the switch is back at 0 before the diagram is
    // built.
    EXPECT_EQ(calllog_entries(),
              (Lines{"setHideInternalHOMMsg(1)", "setHideInternalHOMMsg(0)", "diagram_build", "paint_ZoomFitWind"}));
}

TEST_F(NewConfig, OnlyAMultiChannelSubsystemProcessorCounts)
{
    // SetUp dropped the units of work, and the model's objects are created under this one.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    kwbtest::HostModel model;
    EXPECT_FALSE(filmain_anyXMPProcessor());
    model.proc("P1");
    EXPECT_FALSE(filmain_anyXMPProcessor());
    // P1 is still there, so one such processor among others is enough.
    model.proc("P2", true);
    EXPECT_TRUE(filmain_anyXMPProcessor());
}

} // namespace
