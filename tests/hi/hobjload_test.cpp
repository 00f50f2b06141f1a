#include "hi/hobjload.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hi/hiframe.h"
#include "hi/lhrec.h"
#include "hi_fixture.h"
#include "objs/ocl.h"
#include "objs/op.h"

namespace {

using hitest::HiTest;

// A control-unit family as the loader sees it: the key field at creation,
// the number and the unit type on every load.
const HObjLoader kCuLoader = {
    TYPE_HCU,
    LHT_CUI,
    [](const void* record) -> tagHOBJ* {
        tagHOBJ* object = HObj_saveNew(TYPE_HCU);
        reinterpret_cast<tagHCU*>(object)->ulCuNumber =
            static_cast<uint32_t>(static_cast<const LHCUI*>(record)->ulCuNumber);
        return object;
    },
    [](tagHOBJ* object, const void* record) {
        auto* cu = reinterpret_cast<tagHCU*>(object);
        auto* r = static_cast<const LHCUI*>(record);
        cu->ulCuNumber = static_cast<uint32_t>(r->ulCuNumber);
        std::memcpy(cu->szCuUnit, r->szCuUnit, sizeof cu->szCuUnit);
    },
};

LHCUI cuRecord(uint32_t number, const char* unit)
{
    LHCUI r{};
    r.ulCuNumber = static_cast<int32_t>(number);
    std::strcpy(r.szCuUnit, unit);
    return r;
}

class Loading : public HiTest {
protected:
    tagHCU* load(const LHCUI& record, tagHCU* into = nullptr)
    {
        tagHOBJ* object = reinterpret_cast<tagHOBJ*>(into);
        EXPECT_EQ(HObj_updateFromLH(&object, kCuLoader, &record), 0);
        return reinterpret_cast<tagHCU*>(object);
    }
};

TEST_F(Loading, TheSameRecordTwiceGivesOneObjectUpdatedAndNoAddMarkTheSecondTime)
{
    hi_setHostState(HISTATE_REFRESH);
    tagHCU* first = load(cuRecord(0x100, "3990"));
    EXPECT_EQ(first->wStatus, 0x800C);
    first->wStatus = HOBJS_INIT;
    tagHCU* second = load(cuRecord(0x100, "2105"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 1);
    EXPECT_EQ(second->wStatus, HOBJS_INIT);
    EXPECT_STREQ(second->szCuUnit, "2105");
}

TEST_F(Loading, ANewObjectsFlagsFollowTheHostState)
{
    struct Case {
        HISTATE state;
        uint16_t flags;
    };
    const Case cases[] = {
        {HISTATE_IDLE, 0x8000}, {HISTATE_REFRESH, 0x800C}, {HISTATE_REFRESH_ABORT, 0x8000}, {HISTATE_IMPLIED, 0x800C}};
    uint32_t number = 1;
    for (const Case& c : cases) {
        hi_setHostState(c.state);
        EXPECT_EQ(load(cuRecord(number++, "3990"))->wStatus, c.flags) << c.state;
    }
}

TEST_F(Loading, ARefreshClearsStatusUnknownAndOtherStatesLeaveIt)
{
    tagHCU* c = cu(0x200);
    c->wStatus |= HOBJS_STATUS_UNKNOWN;
    hi_setHostState(HISTATE_IMPLIED);
    load(cuRecord(0x200, "3990"));
    EXPECT_EQ(c->wStatus, HOBJS_INIT | HOBJS_STATUS_UNKNOWN);
    hi_setHostState(HISTATE_REFRESH);
    load(cuRecord(0x200, "3990"));
    EXPECT_EQ(c->wStatus, HOBJS_INIT);
}

TEST_F(Loading, TheCallersObjectIsLoadedWithoutALookupAndMustHaveTheFamilysType)
{
    tagHCU* mine = cu(0x300);
    cu(0x301);
    // The record names the other CU; the caller's object is loaded anyway.
    EXPECT_EQ(load(cuRecord(0x301, "3990"), mine), mine);
    EXPECT_EQ(mine->ulCuNumber, 0x301u);
    tagHOBJ* wrong = reinterpret_cast<tagHOBJ*>(dev(0x00010000));
    LHCUI r = cuRecord(0x302, "3990");
    EXPECT_INTERNAL_FAILURE(HObj_updateFromLH(&wrong, kCuLoader, &r));
}

TEST_F(Loading, WithTheKeyTablesOnANewObjectIsEnteredInItsTable)
{
    hitable_create();
    tagHCU* created = load(cuRecord(0x400, "3990"));
    ASSERT_EQ(sta_size(hitable_tableOf(TYPE_HCU)), 1u);
    EXPECT_EQ(sta_at(hitable_tableOf(TYPE_HCU), 0), created);
    // Found through the table the second time.
    EXPECT_EQ(load(cuRecord(0x400, "3990")), created);
    EXPECT_EQ(sta_size(hitable_tableOf(TYPE_HCU)), 1u);
}

// The host sending one object twice in a whole reload under validation.
TEST_F(Loading, AWholeReloadMeetingAnObjectItMadeIsRefusedAndLoadsNothing)
{
    HObjLoader whole = kCuLoader;
    whole.reloadedWhole = true;
    const int32_t validating = getAutoValidate();
    setAutoValidate(1);
    hi_setHostState(HISTATE_REFRESH);
    tagHOBJ* first = nullptr;
    const LHCUI once = cuRecord(0x500, "3990");
    ASSERT_EQ(HObj_updateFromLH(&first, whole, &once), 0);
    tagHOBJ* second = nullptr;
    const LHCUI twice = cuRecord(0x500, "2105");
    EXPECT_EQ(HObj_updateFromLH(&second, whole, &twice), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 1);
    EXPECT_STREQ(reinterpret_cast<tagHCU*>(first)->szCuUnit, "3990");
    setAutoValidate(validating);
}

} // namespace
