/*
 * Checks how switch configurations are loaded from host records, found again and destroyed. A
 * configuration is known by its switch, its exact id and its location, the UPKO or the switch
 * itself, and the loaders and the find call are tried against namesakes that differ in one of
 * these. Port records travel as lists of addresses into a test's own vector, so that vector must
 * stay unchanged while its list is in use. The fixture supplies one switch and frees the lists.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "lh_fixture.h"
#include "support/assert_hook.h"
#include "support/host_model.h"

namespace {

// Shared by the fixture's switch and portRecord, so that the records name the switch whose
// configurations the tests create.
constexpr uint32_t kSwitchNum = 0x1A;

// Builds the record of one port: lField0 is the port, lField4 the switch, lField24 the dedicated
// flag and lField28 the partner. portRecord(4, "BASE", 'Y', 5) says that port 4 of BASE is
// dedicated to port 5. Fields not set here stay zero.
LHPCI portRecord(int32_t port, const char* id, char dedicated = 'N', int32_t partner = 0)
{
    LHPCI r{};
    r.lField0 = port;
    r.lField4 = static_cast<int32_t>(kSwitchNum);
    std::strcpy(r.szConfigId, id);
    r.lField20 = 'N';
    r.lField24 = dedicated;
    r.lField28 = partner;
    return r;
}

class SwitchConfigs : public hitest::LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        sw = model.hswitch(kSwitchNum);
    }
    // The list holds addresses of the vector's elements, not copies. After a push_back, which may
    // move them, a new list has to be made, as the tests do.
    OCL listOf(std::vector<LHPCI>& records)
    {
        OCL list = ocl_new(4);
        for (LHPCI& r : records)
            list = ocl_add(list, reinterpret_cast<intptr_t>(&r));
        lists_.push_back(list);
        return list;
    }
    void TearDown() override
    {
        for (OCL l : lists_)
            ocl_del(l);
        LHTest::TearDown();
    }

    kwbtest::HostModel model;
    tagHSWITCH* sw = nullptr;

private:
    std::vector<OCL> lists_;
};

TEST_F(SwitchConfigs, AUpkoRecordLoadsTheConfigurationItsKeyFindsOrANewOne)
{
    tagHSWITCHCONFIG* base = model.switchConfig(sw, "BASE");
    LHSCI record{};
    std::strcpy(record.szId, "BASE");
    record.ulSwitchNum = static_cast<int32_t>(kSwitchNum);
    std::strcpy(record.szDescription, "Production matrix");
    record.ulDefaultState = 'P';
    // Null on entry leaves it to the loader to look the configuration up by the record's key; the
    // found or new one comes back through the same pointer.
    tagHSWITCHCONFIG* loaded = nullptr;
    ASSERT_EQ(HSwitchConfig_updateFromLHSCI(&loaded, &record), 0);
    EXPECT_EQ(loaded, base);
    EXPECT_STREQ(base->szDescription, "Production matrix");
    EXPECT_EQ(portConfigSet_getDefConnectionState(&base->portConfigSet), static_cast<uint32_t>('P'));
    EXPECT_EQ(base->ulLocation, static_cast<uint32_t>(HSWITCHCONFIG_IN_UPKO));

    // A switch-held matrix of the same name is not the UPKO's configuration.
    tagHSWITCHCONFIG* held = model.switchConfig(sw, "NEW", 'S');
    std::strcpy(record.szId, "NEW");
    loaded = nullptr;
    ASSERT_EQ(HSwitchConfig_updateFromLHSCI(&loaded, &record), 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, held);
    EXPECT_STREQ(loaded->szId, "NEW");
    EXPECT_EQ(loaded->lpHSwitch, nullptr) << "linking is the loader's caller's";
    // The new configuration hangs on no switch, so the test destroys it itself. The count below
    // then finds the two the model made.
    EXPECT_EQ(HSwitchConfig_destroy(loaded), 0);

    OCL all = ocl_new(4);
    EXPECT_EQ(HSwitchConfig_allSet(&all), 2);
    ocl_del(all);
}

TEST_F(SwitchConfigs, PortRecordsReloadTheSetOfTheConfigurationTheyName)
{
    tagHSWITCHCONFIG* base = model.switchConfig(sw, "BASE");
    tagPORTCONFIGSET* set = &base->portConfigSet;
    // A pair that the records do not mention. After the reload port 40 answers -1, which shows
    // that the set is replaced and not merged with what it held.
    portConfigSet_setPortDedicated(set, 40, true, 41);
    std::vector<LHPCI> records = {portRecord(4, "BASE", 'Y', 5), portRecord(5, "BASE", 'Y', 4)};
    // alPorts is indexed by the other port's number: entry 6 in the record of port 4 is the
    // connection state of 4 and 6, read back below.
    records[0].alPorts[6] = 'P';
    tagHSWITCHCONFIG* found = nullptr;
    std::vector<LHPCI> none;
    EXPECT_EQ(HSwitchConfig_updateFromLHPCIs(&found, listOf(none)), 0);
    EXPECT_EQ(found, nullptr) << "an empty list changes nothing";
    ASSERT_EQ(HSwitchConfig_updateFromLHPCIs(&found, listOf(records)), 0);
    EXPECT_EQ(found, base);
    EXPECT_EQ(portConfigSet_getPortDedicated(set, 4), 5);
    EXPECT_EQ(portConfigSet_getPortDedicated(set, 40), -1);
    EXPECT_EQ(portConfigSet_getPortConnectionState(set, 4, 6), static_cast<uint32_t>('P'));

    // Port 300 lies outside what a set can hold. Its record turns the return code to bad host
    // data, but the change of entry 6 to 'A' must still arrive, so the loader goes on past it.
    records.push_back(portRecord(300, "BASE"));
    records[0].alPorts[6] = 'A';
    EXPECT_EQ(HSwitchConfig_updateFromLHPCIs(&found, listOf(records)), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(portConfigSet_getPortConnectionState(set, 4, 6), static_cast<uint32_t>('A')) << "the others load";

    std::vector<LHPCI> stranger = {portRecord(4, "GONE")};
    found = nullptr;
    // A configuration the model lacks ends the program. For this scope the hook turns that end
    // into an exception the test can catch.
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(HSwitchConfig_updateFromLHPCIs(&found, listOf(stranger)), kwbtest::FatalEnd);
}

TEST_F(SwitchConfigs, FindingTakesTheLocationAndTheExactId)
{
    tagHSWITCHCONFIG* upko = model.switchConfig(sw, "BASE");
    tagHSWITCHCONFIG* held = model.switchConfig(sw, "BASE", 'S');
    tagHSWITCHCONFIG* active = model.switchConfig(sw, "*Active*", 'S');
    // Both ids now exist in both locations, so a search that ignored the location could hand back
    // the wrong one of a pair.
    tagHSWITCHCONFIG* named = model.switchConfig(sw, "*Active*");
    EXPECT_EQ(HSwitchConfig_find(sw, "BASE", HSWITCHCONFIG_IN_UPKO), upko);
    EXPECT_EQ(HSwitchConfig_find(sw, "BASE", HSWITCHCONFIG_IN_SWITCH), held);
    // Neither another case nor a mere beginning of the id is a match.
    EXPECT_EQ(HSwitchConfig_find(sw, "base", HSWITCHCONFIG_IN_UPKO), nullptr);
    EXPECT_EQ(HSwitchConfig_find(sw, "BAS", HSWITCHCONFIG_IN_UPKO), nullptr);
    EXPECT_TRUE(HSwitchConfig_isActive(active));
    EXPECT_FALSE(HSwitchConfig_isActive(named)) << "a UPKO configuration named *Active*";
    EXPECT_FALSE(HSwitchConfig_isActive(nullptr));
    EXPECT_EQ(HSwitchConfig_find(model.hswitch(0x2B), "BASE", HSWITCHCONFIG_IN_UPKO), nullptr);
}

TEST_F(SwitchConfigs, TheCacheWalkCollectsTheConfigurationsOwnCachedRecords)
{
    std::vector<LHPCI> records = {portRecord(1, "BASE"), portRecord(1, "ALT"), portRecord(2, "BASE")};
    records[1].lField4 = static_cast<int32_t>(kSwitchNum);
    // It has the right id but belongs to switch 0x2B, so the id alone must not be enough to
    // collect it.
    LHPCI other = portRecord(3, "BASE");
    other.lField4 = 0x2B;
    records.push_back(other);
    OCL found = ocl_new(4);
    for (LHPCI& r : records)
        EXPECT_EQ(addLHPCIToOcl_callback(&r, &found, reinterpret_cast<void*>(uintptr_t{kSwitchNum}),
                                         const_cast<char*>("BASE")),
                  1);
    // Of the four records, the second fails on its id and the fourth on its switch, which leaves
    // the first and the third, in the order they were visited.
    EXPECT_EQ(hitest::membersOf(found), (std::vector<intptr_t>{reinterpret_cast<intptr_t>(&records[0]),
                                                               reinterpret_cast<intptr_t>(&records[2])}));
    ocl_del(found);
}

} // namespace
