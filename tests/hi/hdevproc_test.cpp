/*
 * Checks that a lite data record makes a device's processor attachment or updates the one already
 * there, and that a device can drop its partition links alone. Loading sets the attachment's own
 * fields but no relations, so the first test links the attachment to its device and processor
 * itself before it loads the same key again.
 */
#include "hi/hdevproc.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hi/hdev.h"
#include "hi/hilink.h"
#include "hi_fixture.h"
#include "objs/op.h"

namespace {

using hitest::HiTest;

constexpr uint32_t kLiteDevId = 0x0E200000;

// Starts from a zeroed record, so fields not set here are 0. The first element of alField16
// carries the unit address that later shows up in ulUnitAddr.
LHDAI daiRecord(uint32_t css, uint32_t unitAddr)
{
    LHDAI r{};
    r.ulDevId = static_cast<int32_t>(kLiteDevId);
    std::strcpy(r.szProcId, "P1");
    r.ulCssId = static_cast<int32_t>(css);
    r.alField16[0] = static_cast<int32_t>(unitAddr);
    return r;
}

class DevProcLoading : public HiTest {};

// The record's attachment is found through its device, so a second load of
// the same key updates it; a new one is marked new during a refresh.
TEST_F(DevProcLoading, ALiteDataRecordMakesOrUpdatesTheDevicesAttachment)
{
    tagHPROC* p = proc("P1");
    tagHDEV* d = dev(kLiteDevId);
    hi_setHostState(HISTATE_REFRESH);
    tagHDEVPROC* made = nullptr;
    LHDAI first = daiRecord(1, 0x20);
    ASSERT_EQ(HDevProc_updateFromLHDAI(&made, &first), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->wStatus, HOBJS_INIT | HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK);
    EXPECT_EQ(made->ulCssId, 1u);
    EXPECT_EQ(made->ulUnitAddr, 0x20u);
    EXPECT_EQ(made->ulLiteData, 1u);
    EXPECT_EQ(made->lpHDev, nullptr) << "relations are the linker's";

    // Makes the attachment look like one known from before the refresh, with its lite flag
    // cleared, so the second load has to remove the unknown mark and set the flag again.
    made->wStatus = HOBJS_INIT | HOBJS_STATUS_UNKNOWN;
    made->ulLiteData = 0;
    ASSERT_EQ(HObjs_link(d, made), 0);
    ASSERT_EQ(HObjs_link(p, made), 0);
    tagHDEVPROC* again = nullptr;
    LHDAI second = daiRecord(1, 0x21);
    ASSERT_EQ(HDevProc_updateFromLHDAI(&again, &second), 0);
    EXPECT_EQ(again, made);
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 1);
    EXPECT_EQ(again->ulUnitAddr, 0x21u);
    EXPECT_EQ(again->ulLiteData, 1u);
    EXPECT_EQ(again->wStatus, HOBJS_INIT) << "the refresh has seen it";

    tagHDEVPROC* other = nullptr;
    // The CSS id belongs to the key: 2 instead of 1 gives a second attachment, even with the same
    // device and processor.
    LHDAI otherCss = daiRecord(2, 0x20);
    ASSERT_EQ(HDevProc_updateFromLHDAI(&other, &otherCss), 0);
    EXPECT_NE(other, made);
}

TEST_F(DevProcLoading, ADeviceLosesEveryPartitionLinkAndKeepsItsOtherLinks)
{
    tagHPROC* p = proc("P1");
    tagHDEV* d = dev(kLiteDevId);
    tagHPART* a = part(p, "A", 0, 1);
    tagHPART* b = part(p, "B", 0, 2);
    tagHCU* c = cu(0x100);
    ASSERT_EQ(HObjs_link(a, d), 0);
    ASSERT_EQ(HObjs_link(b, d), 0);
    ASSERT_EQ(HObjs_link(c, d), 0);
    ASSERT_EQ(vla_size(d->vlaHParts), 2);
    HDev_disconnectAllHParts(d);
    EXPECT_EQ(vla_size(d->vlaHParts), 0);
    EXPECT_EQ(vla_size(a->vlaHDevs), 0);
    EXPECT_EQ(vla_size(b->vlaHDevs), 0);
    EXPECT_EQ(vla_size(d->vlaHCus), 1);
    HDev_disconnectAllHParts(d); // nothing left to take
    // A control unit passed off as a device must be refused, not walked.
    EXPECT_INTERNAL_FAILURE(HDev_disconnectAllHParts(reinterpret_cast<tagHDEV*>(c)));
}

} // namespace
