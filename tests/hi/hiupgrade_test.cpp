// The configuration upgrade's steps on host objects, the reading ones
// against the HOM server stand-in in-process: attachments and port links
// gone, the time stamp zeroed under undo, the VOLSER fetch with key tables
// only beyond 500 devices, and the candidate-list reload that breaks the
// devices' links only once the host answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hitable.h"
#include "hi/hiupgrade.h"
#include "hisend_fixture.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/status.h"
#include "support/assert_hook.h"
#include "support/status_line.h"

namespace {

class HiUpgrade : public hitest::HiSendTest {
protected:
    static int32_t live(OBJTYPEID type)
    {
        OCL all = ocl_new(8);
        const int32_t n = HObj_allSet(type, &all);
        ocl_del(all);
        return n;
    }
    static bool shown(const std::string& text)
    {
        const auto& log = calllog_entries();
        return std::find(log.begin(), log.end(), "status " + text) != log.end();
    }
    std::vector<tagHDEV*> devices(uint32_t first, uint32_t count)
    {
        store().devices(first, count);
        std::vector<tagHDEV*> made;
        for (uint32_t n = first; n < first + count; ++n)
            made.push_back(dev(n << 16));
        return made;
    }
    static size_t devicesAsked(const HomServer& server)
    {
        size_t n = 0;
        for (const HomLoggedRequest& r : server.requests())
            n += r.function == HRB_GET && r.object == HRB_DEV ? 1 : 0;
        return n;
    }
};

TEST_F(HiUpgrade, TheBreakStepsLeaveNoAttachmentAndNoPortToPortLink)
{
    tagHPROC* p = proc("P1");
    tagHDEV* d = dev(0x1000u << 16);
    auto* devProc = make<tagHDEVPROC>(TYPE_HDEVPROC);
    ASSERT_EQ(HObjs_link(devProc, d), 0);
    ASSERT_EQ(HObjs_link(devProc, p), 0);
    tagHCU* c = cu(0x100);
    auto* cuProc = make<tagHCUPROC>(TYPE_HCUPROC);
    ASSERT_EQ(HObjs_link(cuProc, c), 0);
    ASSERT_EQ(HObjs_link(cuProc, p), 0);
    auto* a = make<tagHPORT>(TYPE_HPORT);
    auto* b = make<tagHPORT>(TYPE_HPORT);
    ASSERT_EQ(HObjs_link(a, b), 0);
    hiUpgradeBreakAllHDevProcLinks();
    hiUpgradeBreakAllHCuProcLinks();
    hiUpgradeBreakAllHPortHPortLinks();
    EXPECT_EQ(live(TYPE_HDEVPROC) + live(TYPE_HCUPROC), 0);
    EXPECT_EQ(vla_size(d->vlaHDevProcs), 0);
    EXPECT_EQ(vla_size(c->vlaHCuProcs), 0);
    EXPECT_EQ(a->lpHPortPartner, nullptr);
    EXPECT_EQ(b->lpHPortPartner, nullptr);
    EXPECT_EQ(live(TYPE_HPORT), 2) << "the ports themselves stay";
}

TEST_F(HiUpgrade, TheTimeStampIsZeroedUnderUndo)
{
    hiUpgradeZeroTimestamp();
    EXPECT_EQ(op_countObjs(TYPE_HUPKO), 0) << "without a UPKO record nothing to zero";
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    std::memset(upko->abUpkoToken, 0x5A, sizeof upko->abUpkoToken);
    startUnit();
    hiUpgradeZeroTimestamp();
    EXPECT_TRUE(
        std::all_of(std::begin(upko->abUpkoToken), std::end(upko->abUpkoToken), [](uint8_t b) { return b == 0; }));
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    upko = objs_getHUPKOPtr();
    EXPECT_TRUE(std::all_of(std::begin(upko->abUpkoToken), std::end(upko->abUpkoToken), [](uint8_t b) {
        return b == 0x5A;
    })) << "the backout brings the stamp back";
}

TEST_F(HiUpgrade, KeyTablesAreBuiltForTheVOLSERFetchOnlyBeyondFiveHundredDevices)
{
    for (const uint32_t count : {500u, 501u}) {
        SCOPED_TRACE(count);
        const std::vector<tagHDEV*> made = devices(0x1000, count);
        for (tagHDEV* d : made)
            d->wHDevFlags |= HDEV_VOLSER_VALID;
        hiUpgrade_ClearVOLSERVALID();
        const kwbtest::StatusLineInCallLog status;
        calllog_clear();
        server().clearLog();
        objs_setVOLSERPropagationSuppressed(1);
        EXPECT_EQ(hiUpgrade_refreshNeededVOLSERs(), 0);
        objs_setVOLSERPropagationSuppressed(0);
        EXPECT_TRUE(shown("Checking PWS/host VOLSER consistency..."));
        EXPECT_TRUE(shown("Fetching required device VOLSERs from UPKO..."));
        EXPECT_EQ(shown("Building lookup table for use during VOLSER fetching..."), count > 500);
        EXPECT_FALSE(hitable_isOn()) << "the tables are freed";
        EXPECT_EQ(devicesAsked(server()), 1u) << "every device in one read";
        for (tagHDEV* d : made)
            EXPECT_NE(d->wHDevFlags & HDEV_VOLSER_VALID, 0) << "read again with its VOLSER";
        EXPECT_EQ(msgstack_top(), nullptr);
        for (tagHDEV* d : made)
            HObj_destroy(d);
        server().openUpko()->families.clear();
    }
}

TEST_F(HiUpgrade, TheVOLSERFetchInHouseWantsThePhysicalCopySuppressed)
{
    devices(0x1000, 1);
    const kwbtest::ThrowingFatalEnd throwing;
    setInHouse(1);
    objs_setVOLSERPropagationSuppressed(0);
    EXPECT_EQ(kwbtest::fatalEndOf([] { hiUpgrade_refreshNeededVOLSERs(); }), FATALEND_ASSERT);
    setInHouse(0);
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(HiUpgrade, TheCandidateListReloadBreaksTheLinksOnlyOnceTheHostAnswered)
{
    const std::vector<tagHDEV*> made = devices(0x2000, 2);
    tagHCU* c = cu(0x200);
    for (tagHDEV* d : made)
        ASSERT_EQ(HObjs_link(d, c), 0);
    const kwbtest::StatusLineInCallLog status;
    // Refused: the links stay.
    host().can(HRB_GET, {}, HOM_FAILED);
    calllog_clear();
    EXPECT_TRUE(rh_failed(hiUpgrade_reloadECLs("Reloading explicit candidate lists")));
    EXPECT_TRUE(shown("Building lookup table for refreshing of device explicit candidate lists"));
    EXPECT_TRUE(shown("Reloading explicit candidate lists"));
    EXPECT_EQ(vla_size(c->vlaHDevs), 2) << "a failed reload keeps the links";
    EXPECT_FALSE(hitable_isOn());
    // Answered: the host names no control unit for them any more.
    EXPECT_EQ(hiUpgrade_reloadECLs("Reloading explicit candidate lists"), 0);
    EXPECT_EQ(vla_size(c->vlaHDevs), 0);
    EXPECT_FALSE(hitable_isOn());
    EXPECT_EQ(msgstack_top(), nullptr);
}

} // namespace
