// The contract of the host calls on switch configurations, over the fake
// host of the tests above the seam (the loopback host joins when its switch
// requests come), and what the product's own standalone backend answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "lh_fixture.h"
#include "objs/vla.h"
#include "support/host_effects.h"
#include "support/host_model.h"

namespace {

constexpr int32_t kRefused = static_cast<int32_t>(0x80000043u);
constexpr uint32_t kCup = 0x0E000000;

class SwitchConfigContract : public hitest::LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        kwbtest::applyUpdatesInModel(host);
        sw = model.hswitch(0x1A);
        base = model.switchConfig(sw, "BASE");
        held = model.switchConfig(sw, "HELD", 'S');
        model.fillHost(host);
    }
    static tagHSWITCHCONFIG* configNamed(const tagHSWITCH* s, const char* id, uint32_t location)
    {
        for (int32_t i = 0; i < vla_size(s->vlaHSwitchConfigs); ++i) {
            auto* c = reinterpret_cast<tagHSWITCHCONFIG*>(vla_get(s->vlaHSwitchConfigs, i));
            if (c->ulLocation == location && std::strcmp(c->szId, id) == 0)
                return c;
        }
        return nullptr;
    }
    void failNext(const char* call, int32_t code) { host.script(call, host.calls(call) + 1, code); }
    static int32_t send(HHObj* handle, OCL* objects)
    {
        OCL handles = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(handle));
        const int32_t rc = hiUpdate(handles, objects);
        ocl_del(handles);
        // A successful sending frees the handle; a refused one leaves it.
        if (rh_failed(rc))
            HHObj_destroy(handle);
        else
            EXPECT_EQ(HHObj_first(), nullptr);
        return rc;
    }

    kwbtest::HostModel model;
    tagHSWITCH* sw = nullptr;
    tagHSWITCHCONFIG* base = nullptr;
    tagHSWITCHCONFIG* held = nullptr;
};

TEST_F(SwitchConfigContract, AnAddedConfigurationComesBackJoinedToItsSwitchAndARefusalAddsNone)
{
    HHObj* handle = nullptr;
    ASSERT_EQ(HSwitchConfig_accessAsNew(0x1A, "NEWCONFIGX", &handle), 0);
    auto* record = static_cast<LHSCI*>(handle->lpLHObj);
    EXPECT_STREQ(record->szId, "NEWCONFI") << "8 characters";
    std::strcpy(record->szDescription, "made");
    record->cDefaultState = 'P';
    failNext("hiUpdate", kRefused);
    OCL objects = ocl_new(1);
    ASSERT_EQ(send(handle, &objects), kRefused);
    EXPECT_EQ(ocl_size(objects), 0);
    EXPECT_EQ(configNamed(sw, "NEWCONFI", 'I'), nullptr);

    ASSERT_EQ(HSwitchConfig_accessAsNew(0x1A, "NEWCONFI", &handle), 0);
    std::strcpy(static_cast<LHSCI*>(handle->lpLHObj)->szDescription, "made");
    static_cast<LHSCI*>(handle->lpLHObj)->cDefaultState = 'P';
    ASSERT_EQ(send(handle, &objects), 0);
    ASSERT_EQ(ocl_size(objects), 1);
    auto* made = reinterpret_cast<tagHSWITCHCONFIG*>(ocl_at(objects, 0));
    EXPECT_EQ(made, configNamed(sw, "NEWCONFI", 'I'));
    EXPECT_EQ(made->lpHSwitch, sw);
    EXPECT_STREQ(made->szDescription, "made");
    EXPECT_EQ(portConfigSet_getDefConnectionState(&made->portConfigSet), static_cast<uint32_t>('P'));
    ocl_del(objects);
}

TEST_F(SwitchConfigContract, AnUpdatedConfigurationIsTheSameObjectAndNoLongerMarked)
{
    OCL objects = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(base));
    OCL handles = ocl_new(1);
    ASSERT_EQ(hiAccessForUpdate(objects, &handles), 0);
    auto* handle = reinterpret_cast<HHObj*>(ocl_at(handles, 0));
    std::strcpy(static_cast<LHSCI*>(handle->lpLHObj)->szDescription, "now");
    static_cast<LHSCI*>(handle->lpLHObj)->cDefaultState = 'A';
    OCL updated = ocl_new(1);
    ASSERT_EQ(send(handle, &updated), 0);
    ASSERT_EQ(ocl_size(updated), 1);
    EXPECT_EQ(ocl_at(updated, 0), reinterpret_cast<intptr_t>(base));
    EXPECT_STREQ(base->szDescription, "now");
    EXPECT_EQ(base->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
    ocl_del(updated);
    ocl_del(handles);
    ocl_del(objects);
}

TEST_F(SwitchConfigContract, AGeneratedDefaultMatrixIsANewUPKOConfigurationAllowingByDefault)
{
    OCL configs = ocl_new(1);
    failNext("HSwitchConfig_setToDefault", kRefused);
    EXPECT_EQ(HSwitchConfig_setToDefault(sw, "GEN", "g", configs), kRefused);
    EXPECT_EQ(configNamed(sw, "GEN", 'I'), nullptr);
    ASSERT_EQ(HSwitchConfig_setToDefault(sw, "GEN", "g", configs), 0);
    const tagHSWITCHCONFIG* made = configNamed(sw, "GEN", 'I');
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(portConfigSet_getDefConnectionState(&made->portConfigSet), static_cast<uint32_t>('A'));
    ocl_del(configs);
}

TEST_F(SwitchConfigContract, UPKOPortConfigurationsTakeTheSetAndARefusalKeepsTheOld)
{
    tagPORTCONFIGSET set = base->portConfigSet;
    portConfigSet_setPortBlocked(&set, 0x06, true);
    failNext("HSwitchConfig_updatePortConfigs", kRefused);
    EXPECT_EQ(HSwitchConfig_updatePortConfigs(base, &set), kRefused);
    EXPECT_FALSE(portConfigSet_isPortBlocked(&base->portConfigSet, 0x06));
    EXPECT_EQ(HSwitchConfig_updatePortConfigs(base, &set), 0);
    EXPECT_TRUE(portConfigSet_isPortBlocked(&base->portConfigSet, 0x06));
}

TEST_F(SwitchConfigContract, AConfigurationWrittenToTheSwitchReadsBackExplicitWithItsNames)
{
    tagPORTCONFIGSET set{};
    portConfigSet_setPortConnectionState(&set, 0x05, 0x06, 'P');
    std::vector<std::string> names(256);
    names[0x05] = "FIVE";
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, kCup, "HELD", "d", &set, names), 0);
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, kCup, "HELD", "d", nullptr, {}), 0)
        << "no set, no names: both stay";
    std::vector<std::string> read;
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(held, kCup, &read), 0);
    EXPECT_EQ(portConfigSet_getDefConnectionState(&held->portConfigSet), static_cast<uint32_t>('N'));
    EXPECT_EQ(portConfigSet_getPortConnectionState(&held->portConfigSet, 0x06, 0x05), static_cast<uint32_t>('P'));
    ASSERT_EQ(read.size(), 256u);
    EXPECT_EQ(read[0x05], "FIVE");

    ASSERT_EQ(HSwitchConfig_deleteRemote(held, kCup), 0);
    EXPECT_TRUE(rh_failed(HSwitchConfig_refreshPortConfigsRemote(held, kCup, nullptr))) << "gone from the switch";
}

TEST_F(SwitchConfigContract, TheSwitchsListBringsTheActiveMatrixAndItsHeldConfigurations)
{
    tagPORTCONFIGSET set{};
    ASSERT_EQ(HSwitch_createOrUpdateConfigRemote(sw, kCup, "NEWHELD", "", &set, {}), 0);
    failNext("HSwitch_refreshSwitchConfigsRemote", kRefused);
    EXPECT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, kCup), kRefused);
    EXPECT_EQ(configNamed(sw, "NEWHELD", 'S'), nullptr);
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, kCup), 0);
    ASSERT_NE(configNamed(sw, "NEWHELD", 'S'), nullptr);
    const tagHSWITCHCONFIG* active = configNamed(sw, "*Active*", 'S');
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(HSwitchConfig_isActive(active));
}

TEST_F(SwitchConfigContract, AnActivationMakesTheMatrixTheActiveOne)
{
    ASSERT_EQ(HSwitch_refreshSwitchConfigsRemote(sw, kCup), 0);
    tagHSWITCHCONFIG* active = configNamed(sw, "*Active*", 'S');
    tagPORTCONFIGSET set{};
    portConfigSet_setPortConnectionState(&set, 0x05, 0x06, 'A');
    ASSERT_EQ(HSwitch_activateMatrix(sw, kCup, &set, {}), 0);
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(active, kCup, nullptr), 0);
    EXPECT_EQ(portConfigSet_getPortConnectionState(&active->portConfigSet, 0x05, 0x06), static_cast<uint32_t>('A'));

    portConfigSet_setPortBlocked(&base->portConfigSet, 0x05, true);
    failNext("HSwitchConfig_activateFromUPKO", kRefused);
    EXPECT_EQ(HSwitchConfig_activateFromUPKO(base, kCup), kRefused);
    ASSERT_EQ(HSwitchConfig_activateFromUPKO(base, kCup), 0);
    ASSERT_EQ(HSwitchConfig_refreshPortConfigsRemote(active, kCup, nullptr), 0);
    EXPECT_TRUE(portConfigSet_isPortBlocked(&active->portConfigSet, 0x05));
}

// Without a host neither the UPKO nor a switch is reached: every call
// answers standalone and nothing changes.
class SwitchConfigStandalone : public SwitchConfigContract {
protected:
    void SetUp() override
    {
        SwitchConfigContract::SetUp();
        previous_ = rh_installHostCalls(nullptr);
    }
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        SwitchConfigContract::TearDown();
    }

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SwitchConfigStandalone, EveryCallAnswersStandaloneAndNothingChanges)
{
    HHObj* handle = nullptr;
    HSwitchConfig_accessAsNew(0x1A, "NEW", &handle);
    OCL objects = ocl_new(1);
    EXPECT_EQ(send(handle, &objects), RH_RC_STANDALONE);
    tagPORTCONFIGSET set{};
    portConfigSet_setPortBlocked(&set, 1, true);
    std::vector<std::string> read;
    const std::vector<int32_t> codes = {
        HSwitchConfig_setToDefault(sw, "GEN", "", objects),
        HSwitchConfig_updatePortConfigs(base, &set),
        HSwitch_refreshSwitchConfigsRemote(sw, kCup),
        HSwitch_createOrUpdateConfigRemote(sw, kCup, "X", "", &set, {}),
        HSwitchConfig_deleteRemote(held, kCup),
        HSwitchConfig_refreshPortConfigsRemote(held, kCup, &read),
        HSwitchConfig_activateFromUPKO(base, kCup),
        HSwitch_activateMatrix(sw, kCup, &set, {}),
    };
    for (int32_t code : codes)
        EXPECT_EQ(code, RH_RC_STANDALONE);
    EXPECT_EQ(vla_size(sw->vlaHSwitchConfigs), 2);
    EXPECT_FALSE(portConfigSet_isPortBlocked(&base->portConfigSet, 1));
    EXPECT_TRUE(read.empty());
    ocl_del(objects);
}

} // namespace
