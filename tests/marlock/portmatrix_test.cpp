// The port matrix editor in the program on a copy of the bundled sample,
// which has no switch configuration: the test adds CFG1 of switch 61 in the
// UPKO as a refresh brings it and opens the editor on it: all 40 ports in
// the symmetrical view, the 30 logically connected ones under "&Connected",
// and the CHPID sockets across the top with the link sockets down the side
// under "CHPIDs on t&op".
#include "program_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/screen.h>

#include "di/cmatrix.h"
#include "di/dircfg.h"
#include "hi/hifind.h"
#include "hi/portconfig.h"
#include "hi/rhkey.h"
#include "main/connect/portcells.h"
#include "main/dir/portmatrixdlg.h"
#include "main/uow.h"
#include "objs/profile.h"
#include "support/host_model.h"

namespace {

using marlocktest::ProgramTest;

std::vector<int32_t> pmxPortRange(int32_t first, int32_t last)
{
    std::vector<int32_t> ports;
    for (int32_t p = first; p <= last; ++p)
        ports.push_back(p);
    return ports;
}

class PortMatrixProgram : public ProgramTest {
protected:
    kwbtest::HostModel model;

    // CFG1 of switch 61 in the UPKO, as a refresh brings it, with the
    // default state given.
    tagHSWITCHCONFIG* makeConfig(uint32_t defaultState)
    {
        RHKey key;
        RHKey_switch(key, 0x61);
        auto* sw61 = reinterpret_cast<tagHSWITCH*>(HFind(key));
        EXPECT_NE(sw61, nullptr);
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHSWITCHCONFIG* cfg1 = model.switchConfig(sw61, "CFG1", 'I');
        std::fill(std::begin(cfg1->portConfigSet.alPartners), std::end(cfg1->portConfigSet.alPartners), -1);
        portConfigSet_setDefConnectionState(&cfg1->portConfigSet, defaultState);
        std::strcpy(cfg1->szDescription, "Production");
        uow_end("");
        return cfg1;
    }

    // The ports down the side (the attribute grid's cells) and across the top.
    static std::vector<int32_t> ports(kwbtest::Dialog& d, bool columns)
    {
        auto* list =
            dynamic_cast<MatrixList*>(WinControl::fromHwnd(d.item(columns ? PMX_IDC_STRIP : PMX_IDC_ATTRIBUTES)));
        std::vector<int32_t> out;
        if (list == nullptr)
            return out;
        const int n = columns ? list->getColumnCount() : list->getRowCount();
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<int32_t>(columns ? list->getCellObject(0, i) : list->getCellObject(i, 0)));
        return out;
    }
};

TEST_F(PortMatrixProgram, OnSwitch61sConfigurationTheFiltersAndViewsChooseThePortsShown)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    bool saved = true;
    user.whenIdle([&] {
        // The attribute grid open, as a user who dragged it open left it.
        util_setPrivateProfileInt("PORTATTRWIDTH", 240);
        saved = main_editPortMatrix(state().mainWindow, makeConfig('A'));
    });
    user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Port Matrix (I) CFG1 for Switch 61");
        EXPECT_EQ(ports(d, false), pmxPortRange(0x00, 0x27));
        EXPECT_EQ(ports(d, true), pmxPortRange(0x00, 0x27));
        picture("EDIT_PORT_MATRIX");
        d.click(PMX_IDC_FILTER_CONNECTED);
        std::vector<int32_t> connected = pmxPortRange(0x00, 0x11);
        const std::vector<int32_t> links = pmxPortRange(0x18, 0x23);
        connected.insert(connected.end(), links.begin(), links.end());
        EXPECT_EQ(ports(d, false), connected);
        EXPECT_EQ(ports(d, true), connected);
        d.click(PMX_IDC_VIEW_CHANNEL);
        EXPECT_EQ(ports(d, true), pmxPortRange(0x00, 0x11)) << "the CHPID sockets across the top";
        EXPECT_EQ(ports(d, false), links) << "the link sockets down the side";
        picture("EDIT_PORT_MATRIX-channel");
        // By connection text the unconnected ports come last, in port order;
        // across the top "..." (a link to the other switch) after the
        // CHPIDs' short texts.
        d.click(PMX_IDC_VIEW_SYMMETRICAL);
        d.click(PMX_IDC_FILTER_ALL);
        d.click(PMX_IDC_SORT_CONNECTION);
        const std::vector<int32_t> rows = ports(d, false);
        ASSERT_EQ(rows.size(), 40u);
        std::vector<int32_t> unconnected = pmxPortRange(0x12, 0x17);
        const std::vector<int32_t> high = pmxPortRange(0x24, 0x27);
        unconnected.insert(unconnected.end(), high.begin(), high.end());
        EXPECT_EQ(std::vector<int32_t>(rows.end() - 10, rows.end()), unconnected);
        const std::vector<int32_t> columns = ports(d, true);
        ASSERT_EQ(columns.size(), 40u);
        EXPECT_EQ(std::vector<int32_t>(columns.begin() + 18, columns.begin() + 30), links);
        EXPECT_EQ(std::vector<int32_t>(columns.end() - 10, columns.end()), unconnected);
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_FALSE(saved);
}

TEST_F(PortMatrixProgram, AUsedPairThatIsNotPermittedIsAnExceptionWhereExplicitStatesAreNone)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] { main_editPortMatrix(state().mainWindow, makeConfig('N')); });
    user.answerDialog(PMX_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PMX_IDC_DEFAULT_STATE), "None");
        auto* matrix = dynamic_cast<PortMatrix*>(WinControl::fromHwnd(d.item(PMX_IDC_MATRIX)));
        ASSERT_NE(matrix, nullptr);
        ConnectionMatrix& routes = *matrix->getConnectionMatrix();
        ASSERT_TRUE(routes.isUsed(0x00, 0x18)) << "CHPID socket 00 reaches link 18";
        ASSERT_FALSE(routes.isUsed(0x12, 0x13));
        dircfg_setPortConnectionState(0x00, 0x18, 'P');
        routes.setDirty(0x00, 0x18);
        dircfg_setPortConnectionState(0x12, 0x13, 'A');
        d.click(PMX_IDC_FILTER_EXCEPTIONS);
        EXPECT_EQ(ports(d, false), (std::vector<int32_t>{0x00, 0x18}));
        d.click(PMX_IDC_VIEW_CHANNEL);
        EXPECT_EQ(ports(d, true), std::vector<int32_t>{0x00});
        EXPECT_EQ(ports(d, false), std::vector<int32_t>{0x18}) << "the exception crosswise";
        picture("EDIT_PORT_MATRIX-exceptions");
        d.cancel();
    });
    // The states set are changes: Cancel asks.
    user.answerBox(IDYES);
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
