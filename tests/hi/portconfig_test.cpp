#include "hi/portconfig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hi/hswitch.h"
#include "hi/lhrec.h"
#include "hi_fixture.h"
#include "objs/lebytes.h"
#include "support/assert_hook.h"

namespace {

constexpr uint32_t kConfigSwitch = 0x1A;

// A port's UPKO record: every partner at the default ('D') unless given.
LHPCI upkoRecord(int32_t port, char blocked = 'N', char dedicated = 'N', int32_t partner = 0)
{
    LHPCI r{};
    r.lField0 = port;
    r.lField4 = static_cast<int32_t>(kConfigSwitch);
    std::strcpy(r.szConfigId, "BASE");
    r.lField20 = blocked;
    r.lField24 = dedicated;
    r.lField28 = partner;
    for (int32_t& entry : r.alPorts)
        entry = 'D';
    return r;
}

// A port's switch record: every partner allowed unless prohibited below.
std::vector<uint8_t> switchRecord(int32_t port, uint32_t flags = 0, int32_t partner = 0)
{
    std::vector<uint8_t> r(ISCI_SIZE);
    std::memcpy(r.data(), "ISCI", 4);
    le_put32(&r[4], ISCI_SIZE);
    le_put32(&r[ISCI_PORT], static_cast<uint32_t>(port));
    le_put32(&r[ISCI_PARTNER], static_cast<uint32_t>(partner));
    le_put32(&r[ISCI_FLAGS], flags);
    std::memcpy(&r[ISCI_NAME], "OLD NAME                ", ISCI_NAME_SIZE);
    return r;
}

bool prohibited(const uint8_t* record, int32_t port)
{
    return (record[ISCI_PROHIBIT + port / 8] & (0x80 >> (port % 8))) != 0;
}

void prohibit(uint8_t* record, int32_t port)
{
    record[ISCI_PROHIBIT + port / 8] |= static_cast<uint8_t>(0x80 >> (port % 8));
}

class PortConfigRecords : public hitest::HiTest {
protected:
    uint32_t state(int32_t a, int32_t b) const { return portConfigSet_getPortConnectionState(set.get(), a, b); }
    OCL listOf(std::vector<LHPCI>& records)
    {
        lists_.push_back(ocl_new(static_cast<int32_t>(records.size())));
        for (LHPCI& r : records)
            lists_.back() = ocl_add(lists_.back(), reinterpret_cast<intptr_t>(&r));
        return lists_.back();
    }
    void TearDown() override
    {
        for (OCL l : lists_)
            ocl_del(l);
        HiTest::TearDown();
    }

    std::unique_ptr<tagPORTCONFIGSET> set = std::make_unique<tagPORTCONFIGSET>();

private:
    std::vector<OCL> lists_;
};

TEST_F(PortConfigRecords, LoadingUpkoRecordsWritesEachPortsRowBlockedBitAndPairs)
{
    // An old pair and rows of a port without a record.
    portConfigSet_setPortDedicated(set.get(), 40, true, 41);
    portConfigSet_setPortConnectionState(set.get(), 50, 51, 'P');
    portConfigSet_setPortBlocked(set.get(), 50, true);
    portConfigSet_setDefConnectionState(set.get(), 'A');
    std::vector<LHPCI> records = {upkoRecord(4, 'Y', 'Y', 9), upkoRecord(9, 'N', 'Y', 4), upkoRecord(5)};
    records[0].alPorts[5] = 'A';
    records[0].alPorts[6] = 'P';
    records[0].alPorts[7] = 0;
    records[2].alPorts[4] = 'P';
    EXPECT_TRUE(portConfigSet_loadLHPCIs(set.get(), listOf(records)));
    EXPECT_TRUE(portConfigSet_isPortBlocked(set.get(), 4));
    EXPECT_FALSE(portConfigSet_isPortBlocked(set.get(), 9));
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 4), 9);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 9), 4);
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 40), -1) << "every pair is reset first";
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 41), -1);
    EXPECT_EQ(state(4, 5), static_cast<uint32_t>('A'));
    EXPECT_EQ(state(4, 6), static_cast<uint32_t>('P'));
    EXPECT_EQ(state(4, 7), static_cast<uint32_t>('D')) << "an entry 0 clears both bits";
    EXPECT_EQ(state(5, 4), static_cast<uint32_t>('P')) << "each row is its own port's record";
    EXPECT_EQ(state(50, 51), static_cast<uint32_t>('P')) << "a port without a record keeps its row";
    EXPECT_TRUE(portConfigSet_isPortBlocked(set.get(), 50));
    EXPECT_EQ(portConfigSet_getDefConnectionState(set.get()), static_cast<uint32_t>('A'));
}

TEST_F(PortConfigRecords, RecordsNamingNoPortAreRefusedAndChangeNothing)
{
    for (LHPCI bad : {upkoRecord(256), upkoRecord(-1), upkoRecord(3, 'Y', 'Y', 300)}) {
        const auto before = std::make_unique<tagPORTCONFIGSET>(*set);
        EXPECT_FALSE(portConfigSet_applyLHPCI(set.get(), &bad)) << bad.lField0;
        EXPECT_EQ(std::memcmp(before.get(), set.get(), sizeof *set), 0);
    }
    std::vector<uint8_t> isci = switchRecord(3, ISCI_DEDICATED | ISCI_BLOCKED, 999);
    EXPECT_FALSE(portConfigSet_applyISCI(set.get(), isci.data()));
    EXPECT_FALSE(portConfigSet_isPortBlocked(set.get(), 3));
}

TEST_F(PortConfigRecords, WritingIntoUpkoRecordsCollectsOnlyTheRecordsThatChanged)
{
    auto* sw = hitest::bare<tagHSWITCH>(TYPE_HSWITCH);
    sw->ulSwitchNum = kConfigSwitch;
    std::strcpy(sw->ulSwitchUnit, "9032");
    std::vector<LHPCI> records = {upkoRecord(1, 'N', 'Y', 3), upkoRecord(2), upkoRecord(3, 'N', 'Y', 1)};
    records[1].alPorts[3] = 0; // left at the default by the UPKO
    records[0].alPorts[1] = 'X';
    EXPECT_TRUE(portConfigSet_loadLHPCIs(set.get(), listOf(records)));
    portConfigSet_setPortConnectionState(set.get(), 2, 3, 'D');

    OCL changed = ocl_new(4);
    portConfigSet_collectChangedLHPCIs(set.get(), listOf(records), &changed);
    EXPECT_EQ(ocl_size(changed), 0) << "a set equal to the records changes none; a 0 entry stays 0";
    EXPECT_EQ(records[1].alPorts[3], 0);
    EXPECT_EQ(records[0].alPorts[1], 'X') << "a port's own pair is the UPKO's";

    portConfigSet_setPortBlocked(set.get(), 2, true);
    portConfigSet_setPortDedicated(set.get(), 3, false, 0);
    portConfigSet_setPortConnectionState(set.get(), 2, 3, 'A');
    portConfigSet_collectChangedLHPCIs(set.get(), listOf(records), &changed);
    EXPECT_EQ(hitest::membersOf(changed),
              (std::vector<intptr_t>{reinterpret_cast<intptr_t>(&records[0]), reinterpret_cast<intptr_t>(&records[1]),
                                     reinterpret_cast<intptr_t>(&records[2])}));
    EXPECT_EQ(records[1].lField20, 'Y');
    EXPECT_EQ(records[1].alPorts[3], 'A');
    EXPECT_EQ(records[2].alPorts[2], 'A');
    EXPECT_EQ(records[2].lField24, 'N');
    EXPECT_EQ(records[2].lField28, 1) << "a broken pair keeps the record's partner";
    EXPECT_EQ(records[0].lField24, 'N');
    ocl_del(changed);

    // On a fibre-channel switch the port's own pair is written too.
    std::strcpy(sw->ulSwitchUnit, "FCS");
    portConfigSet_collectChangedLHPCIs(set.get(), listOf(records), nullptr);
    EXPECT_EQ(records[0].alPorts[1], 'D');
}

TEST_F(PortConfigRecords, ASwitchMatrixReadsAsAllowedOrProhibitedPerPairAndPort)
{
    std::vector<uint8_t> r = switchRecord(7, ISCI_BLOCKED | ISCI_DEDICATED, 12);
    prohibit(r.data(), 0);
    prohibit(r.data(), 200);
    portConfigSet_setPortConnectionState(set.get(), 8, 9, 'A');
    EXPECT_TRUE(portConfigSet_applyISCI(set.get(), r.data()));
    EXPECT_TRUE(portConfigSet_isPortBlocked(set.get(), 7));
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 12), 7);
    EXPECT_EQ(state(7, 0), static_cast<uint32_t>('P'));
    EXPECT_EQ(state(7, 200), static_cast<uint32_t>('P'));
    EXPECT_EQ(state(7, 1), static_cast<uint32_t>('A'));
    EXPECT_EQ(state(0, 7), static_cast<uint32_t>('D')) << "only the record's own row";
    EXPECT_EQ(state(8, 9), static_cast<uint32_t>('A'));
    EXPECT_TRUE(portConfigSet_applyISCI(set.get(), switchRecord(7).data()));
    EXPECT_FALSE(portConfigSet_isPortBlocked(set.get(), 7));
    EXPECT_EQ(portConfigSet_getPortDedicated(set.get(), 12), -1);
    EXPECT_EQ(state(7, 0), static_cast<uint32_t>('A'));
}

TEST_F(PortConfigRecords, WritingASwitchMatrixDecidesOnlyUsablePortsPairs)
{
    // Ports 0-3 in order; port 2 is not usable.
    std::vector<uint8_t> block;
    for (int32_t p = 0; p < 4; ++p) {
        std::vector<uint8_t> r = switchRecord(p, p == 2 ? 0x800000u : 0);
        block.insert(block.end(), r.begin(), r.end());
    }
    uint8_t* records = block.data();
    prohibit(records, 2);             // 0-2 as the switch sent it
    prohibit(records + ISCI_SIZE, 3); // 1-3 prohibited until the set allows it
    for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
        for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
            portConfigSet_setRowState(set.get(), a, b, 'A');
    portConfigSet_setPortConnectionState(set.get(), 0, 1, 'P');
    portConfigSet_setPortConnectionState(set.get(), 0, 2, 'A');
    portConfigSet_setPortBlocked(set.get(), 3, true);
    portConfigSet_setPortDedicated(set.get(), 1, true, 3);
    std::vector<std::string> names(PORTCONFIG_PORTS);
    names[1] = "TAPE";
    portConfigSet_toISCIs(records, 4, set.get(), names);
    EXPECT_TRUE(prohibited(records, 1));
    EXPECT_TRUE(prohibited(records, 2)) << "a pair with an unusable port stays as sent";
    EXPECT_FALSE(prohibited(records + ISCI_SIZE, 3));
    EXPECT_EQ(le_get32(records + 3 * ISCI_SIZE + ISCI_FLAGS), ISCI_BLOCKED | ISCI_DEDICATED);
    EXPECT_EQ(le_get32(records + 3 * ISCI_SIZE + ISCI_PARTNER), 1u);
    EXPECT_EQ(le_get32(records + ISCI_FLAGS), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(records + ISCI_SIZE + ISCI_NAME), ISCI_NAME_SIZE),
              "TAPE" + std::string(20, ' '));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(records + ISCI_NAME), ISCI_NAME_SIZE), std::string(24, ' '));

    // Without a set only the names change; a default state cannot go to a switch.
    portConfigSet_toISCIs(records, 4, nullptr, {});
    EXPECT_EQ(le_get32(records + 3 * ISCI_SIZE + ISCI_FLAGS), ISCI_BLOCKED | ISCI_DEDICATED);
    portConfigSet_setPortConnectionState(set.get(), 0, 3, 'D');
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(portConfigSet_toISCIs(records, 4, set.get(), {}), kwbtest::FatalEnd);
}

} // namespace
