#include "di/hprocupd.h"

#include <gtest/gtest.h>

#include "di/bind.h"
#include "objs/oglobals.h"
#include "phys_model.h"

namespace {

class RebindChpids : public kwbtest::PhysModelTest {
protected:
    // P1 and P2 on one machine of the style, each with CHPID 10 on its path.
    tagMACHINE* twoProcessors(uint16_t style)
    {
        tagHPROC* p1 = host.proc("P1");
        tagHPROC* p2 = host.proc("P2");
        tagMACHINE* m = machine(style, {p1, p2});
        first = host.chpid(p1, 0x10, 0);
        second = host.chpid(p2, 0x10, 0);
        path(first);
        path(second);
        setSCTCChanged(0);
        return m;
    }
    tagHCHPID* first = nullptr;
    tagHCHPID* second = nullptr;
};

TEST_F(RebindChpids, EveryChpidOfAnOpppMachineFollowsItsViewsMap)
{
    tagMACHINE* m = twoProcessors(MACHINE_STYLE_MDF);
    tagPATH* before = second->lpPath;
    first->lpChpidProc->lpView->alChpidMap[0x10] = 0x30;
    backedOut([m] { machine_rebindAllHChpids(m); });
    machine_rebindAllHChpids(m);
    ASSERT_NE(first->lpPath, nullptr);
    EXPECT_EQ(first->lpPath->lNumber, 0x30);
    EXPECT_EQ(first->lpPath->lpMachine, m);
    EXPECT_EQ(second->lpPath, before) << "a CHPID whose channel stays finds its path again";
    EXPECT_EQ(getSCTCChanged(), 1);
}

TEST_F(RebindChpids, AMachineOfTheOtherStyleKeepsItsPathsButItsCtcDataIsJudgedAgain)
{
    tagMACHINE* m = twoProcessors(MACHINE_STYLE_CORVELL);
    tagPATH* before = first->lpPath;
    first->lpChpidProc->lpView->alChpidMap[0x10] = 0x30;
    machine_rebindAllHChpids(m);
    EXPECT_EQ(first->lpPath, before);
    EXPECT_EQ(getSCTCChanged(), 1);
}

} // namespace
