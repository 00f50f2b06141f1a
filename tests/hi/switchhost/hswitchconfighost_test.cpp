// A switch's configurations in the UPKO through the online backend: the
// refresh that follows the host, the requests that change the UPKO without
// touching the model, the reads of descriptions and records, and the
// control units and devices of the switch's internal port.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hswitchhost.h"
#include "hi/lhobj.h"
#include "hi/rhfamily.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "switch_standin.h"

namespace {

using hitest::lowCode;
using hitest::REFUSED;

using SwitchConfigHost = hitest::SwitchStandInTest;

TEST_F(SwitchConfigHost, ARefreshFollowsTheUpkoAndLeavesTheSwitchsOwnConfigurations)
{
    // Both start in the model, but only the one marked as held in the UPKO is subject to this
    // refresh. With no configuration on the host it goes, and the other stays.
    config("OLD", HSWITCHCONFIG_IN_UPKO);
    config("MATRIX", HSWITCHCONFIG_IN_SWITCH);
    ASSERT_EQ(HSwitch_refreshSwitchConfigs(sw), 0);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"MATRIX"})) << "a UPKO without configurations";
    EXPECT_EQ(msgstack_top(), nullptr);

    host().put(sci(SWITCH, "NEW", "NEW ONE"));
    HomRecord p = pci(SWITCH, "NEW", 0x04);
    // The connection states of a port configuration record start at byte 32, one byte for each
    // port address, so this is the state towards address 00.
    p[32] = 'B';
    host().put(p);
    ASSERT_EQ(HSwitch_refreshSwitchConfigs(sw), 0);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"MATRIX", "NEW"}));
    const tagHSWITCHCONFIG* made = HSwitchConfig_find(sw, "NEW", HSWITCHCONFIG_IN_UPKO);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szDescription, "NEW ONE");
    EXPECT_EQ(made->lpHSwitch, sw);
}

TEST_F(SwitchConfigHost, AFailingPortConfigurationReloadRemovesNothing)
{
    config("OLD", HSWITCHCONFIG_IN_UPKO);
    host().put(sci(SWITCH, "NEW", ""));
    answer(HRB_GET, HRB_PORTCON, {}, REFUSED);
    EXPECT_EQ(lowCode(HSwitch_refreshSwitchConfigs(sw)), REFUSED);
    const std::vector<std::string> ids = configIds();
    // Only the presence of "OLD" is required. Whether "NEW" was already added when the port
    // configurations were refused is left open by this test.
    EXPECT_NE(std::find(ids.begin(), ids.end(), "OLD"), ids.end()) << "no configuration removed";
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(SwitchConfigHost, AProductionFileRefreshesFromItsCacheOnlyWhenAskedTo)
{
    config("OLD", HSWITCHCONFIG_IN_UPKO);
    LHSCI cached{};
    std::strcpy(cached.szId, "CACHED");
    cached.ulSwitchNum = static_cast<int32_t>(SWITCH);
    cached.ulDefaultState = 'A';
    lh_addLHSCI(&cached);
    setConfigIsProd(1);
    // Being a production file is not enough: without the refresh flag the call is an internal
    // failure. Its messages are cleared before the flag is set and the call repeated.
    EXPECT_INTERNAL_FAILURE(HSwitch_refreshSwitchConfigs(sw)) << "the file's refresh flag unset";
    msgstack_clearMessages();
    objs_setDircfgsNeedRefreshing(1);
    server().clearLog();
    ASSERT_EQ(HSwitch_refreshSwitchConfigs(sw), 0);
    EXPECT_EQ(configIds(), (std::vector<std::string>{"CACHED"}));
    // The log was cleared just before the refresh, so any switch configuration request found here
    // was sent by it. Each one is reported with its application text.
    for (const HomLoggedRequest& r : requestsOn(HRB_SWITCHCON))
        ADD_FAILURE() << "a configuration read from the host: " << r.application;
}

TEST_F(SwitchConfigHost, DescriptionsAndRecordsAreReadFromTheHostOrTheProductionCache)
{
    host().put(sci(SWITCH, "A1", "FIRST"));
    host().put(sci(SWITCH, "B2", "SECOND"));
    OCL texts = ocl_new(4);
    ASSERT_EQ(hiHSwitch_getConfigDescrips(sw, &texts), 0);
    std::vector<std::string> got;
    for (int32_t i = 0; i < ocl_size(texts); ++i) {
        // Each entry is a text allocated for the caller, the id and the description joined by a
        // tab. The caller frees the texts one by one and then the list, as deleting the list comes
        // after they are gone.
        got.emplace_back(reinterpret_cast<const char*>(ocl_at(texts, i)));
        op_freeMem(reinterpret_cast<void*>(ocl_at(texts, i)));
    }
    ocl_del(texts);
    EXPECT_EQ(got, (std::vector<std::string>{"A1\tFIRST", "B2\tSECOND"}));

    LHSCI record{};
    ASSERT_EQ(hiGetLHSCI(SWITCH, "B2", &record), 0);
    EXPECT_STREQ(record.szDescription, "SECOND");
    EXPECT_INTERNAL_FAILURE(hiGetLHSCI(SWITCH, "", &record));

    // A production file's saved caches hold no switch configurations: the
    // user is told the operation is not for production files.
    setConfigIsProd(1);
    // "B2" exists on the host, yet a production file does not ask there, and the cache has no such
    // record so far.
    EXPECT_EQ(hiGetLHSCI(SWITCH, "B2", &record), RH_RC_PROD_FILE);
    // Only the id is changed. The description is still the one read for "B2", which is why "C3"
    // later answers with "SECOND".
    std::strcpy(record.szId, "C3");
    lh_addLHSCI(&record);
    LHSCI fromCache{};
    ASSERT_EQ(hiGetLHSCI(SWITCH, "C3", &fromCache), 0);
    EXPECT_STREQ(fromCache.szDescription, "SECOND");

    // A cached record read from a file with its texts unterminated gives a
    // text of the fields' widths.
    LHSCI unterminated{};
    std::memset(unterminated.szId, 'I', sizeof unterminated.szId);
    std::memset(unterminated.szDescription, 'D', sizeof unterminated.szDescription + 1);
    unterminated.ulSwitchNum = static_cast<int32_t>(SWITCH);
    lh_addLHSCI(&unterminated);
    OCL cachedTexts = ocl_new(4);
    ASSERT_EQ(hiHSwitch_getConfigDescrips(sw, &cachedTexts), 0);
    std::vector<std::string> cachedGot;
    for (int32_t i = 0; i < ocl_size(cachedTexts); ++i) {
        cachedGot.emplace_back(reinterpret_cast<const char*>(ocl_at(cachedTexts, i)));
        op_freeMem(reinterpret_cast<void*>(ocl_at(cachedTexts, i)));
    }
    // Sorted so that the check does not depend on the order in which the cache hands out its
    // records.
    std::sort(cachedGot.begin(), cachedGot.end());
    EXPECT_EQ(cachedGot, (std::vector<std::string>{"C3\tSECOND", std::string(8, 'I') + "\t" + std::string(32, 'D')}));
    ocl_del(cachedTexts);
}

// Built on the plain model fixture: the test makes its own switch, units and device, and the
// results come from the links between them and the loaded switch types.
class SwitchInternalUnits : public hitest::HiTest {};

TEST_F(SwitchInternalUnits, TheLastPortOfTheInternalAddressGivesTheUnitsAndTheirDevices)
{
    tagHSWITCH* sw = HSwitch_saveNew(0x1A);
    std::strcpy(sw->ulSwitchUnit, "ABCD");
    tagHCU* outer = HCu_saveNew(0x100);
    tagHCU* inner = HCu_saveNew(0x200);
    tagHDEV* dev = HDev_saveNew(0x20000000);
    ASSERT_EQ(HObjs_link(inner, dev), 0);
    // Both units are linked to a port with the same switch number and the same address FE. The
    // address alone cannot decide between them, so the order of linking does.
    tagHCU* units[] = {outer, inner};
    for (tagHCU* unit : units) {
        tagHPORT* port = HPort_saveNew(0x1A, 0xFE);
        ASSERT_EQ(HObjs_link(sw, port), 0);
        ASSERT_EQ(HObjs_link(unit, port), 0);
    }
    OCL list = ocl_new(4);
    // A first entry that is no object. The calls return the size of the whole list, so 1 means
    // nothing was added, and whatever is found is appended from index 1 on.
    list = ocl_add(list, 1);
    EXPECT_EQ(HSwitch_internalHCuSet(sw, &list), 1) << "no type information";
    // The entry's type matches the text stored in the switch above, and its last value, FE, is the
    // address both ports have. With it loaded the same call finds a unit.
    ASSERT_EQ(kwbtest::loadSwitchTypes({{"ABCD", "", 0xFE}}), 0);
    EXPECT_EQ(HSwitch_internalHCuSet(sw, &list), 2);
    EXPECT_EQ(ocl_at(list, 1), reinterpret_cast<intptr_t>(inner)) << "the last port found counts";
    // The device hangs on the inner unit only, so it can be found only by way of the unit chosen
    // for the last port.
    EXPECT_EQ(HSwitch_internalHDevSet(sw, &list), 3);
    EXPECT_EQ(ocl_at(list, 2), reinterpret_cast<intptr_t>(dev));
    // The mode is global and outlives the test, so it is kept here and put back after the
    // standalone checks.
    const int32_t mode = getKWBMode();
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_EQ(HSwitch_internalHCuSet(sw, &list), 3) << "standalone: as without type information";
    EXPECT_EQ(HSwitch_internalHDevSet(sw, &list), 3);
    setKWBMode(mode);
    // The object's type is checked, not just its pointer: a control unit passed as a switch is an
    // internal failure.
    EXPECT_INTERNAL_FAILURE(HSwitch_internalHCuSet(reinterpret_cast<tagHSWITCH*>(inner), &list));
    ocl_del(list);
    // The type table is shared too. It is emptied so that later tests start without type
    // information.
    kwbtest::loadSwitchTypes({});
}

} // namespace
