/*
 * Checks the order that three sorts leave in an object list, and the table from device position to
 * unit that a string type upgrade fills. Each list is filled out of order, sorted in place and
 * compared by record pointer.
 */
#include "di/sort.h"

#include <gtest/gtest.h>

#include "di/diupgrade.h"
#include "objs/oglobals.h"
#include "phys_fixture.h"
#include "type_list.h"

namespace {

using Sorts = kwbtest::PhysTest;

TEST_F(Sorts, HostDevicesByUnsignedIdentifierWithNullsLast)
{
    kwbtest::TypeList list;
    std::vector<tagHDEV*> devices;
    // 0x80000000 is negative when read as signed and would then come first. Compared unsigned, the
    // order is 7, 0x1234, 0x80000000.
    for (uint32_t id : {0x80000000u, 7u, 0x1234u}) {
        devices.push_back(hostDevice("1"));
        devices.back()->ulDevId = id;
    }
    *list.handle() = ocl_add(*list.handle(), 0);
    for (tagHDEV* d : devices)
        *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(d));
    // The null was added first, so it has to move past all the devices.
    sort_HDevSetById(*list.handle());
    EXPECT_EQ(list.records<tagHDEV>(), (std::vector<tagHDEV*>{devices[1], devices[2], devices[0], nullptr}));
}

TEST_F(Sorts, SocketsByPortNumberWithoutNumberLastAndCablesNewestFirst)
{
    kwbtest::TypeList sockets;
    std::vector<tagDIRSOC*> made;
    // The -1 stands for no port number. A plain ascending sort would put it first, but the order
    // wanted is 2, 9, -1.
    for (int32_t port : {-1, 9, 2}) {
        made.push_back(record<tagDIRSOC>(TYPE_DIRSOC));
        made.back()->lPortNum = port;
        *sockets.handle() = ocl_add(*sockets.handle(), reinterpret_cast<intptr_t>(made.back()));
    }
    sort_dirSocsByNumber(*sockets.handle());
    EXPECT_EQ(sockets.records<tagDIRSOC>(), (std::vector<tagDIRSOC*>{made[2], made[1], made[0]}));

    kwbtest::TypeList cables;
    std::vector<tagCABLE*> cableList;
    // A larger stamp is newer, so the order is 30, 12, 5.
    for (int32_t stamp : {5, 30, 12}) {
        cableList.push_back(record<tagCABLE>(TYPE_CABLE));
        cableList.back()->lTimeStamp = stamp;
        *cables.handle() = ocl_add(*cables.handle(), reinterpret_cast<intptr_t>(cableList.back()));
    }
    sort_cableLIFOSet(*cables.handle());
    EXPECT_EQ(cables.records<tagCABLE>(), (std::vector<tagCABLE*>{cableList[1], cableList[2], cableList[0]}));
}

TEST_F(Sorts, UnitIndexUpgradeGivesPositionsInUnitOrder)
{
    auto* type = record<tagSTRINGTYPE>(TYPE_STRINGTYPE);
    type->lUnitCount = 3;
    type->aUnits[0].lDevices = 2;
    type->aUnits[1].lDevices = 0;
    type->aUnits[2].lDevices = 3;
    EXPECT_EQ(diUpgradeOneStringTypeUnitIndex(type), 3);
    // Unit 0 owns positions 0 and 1, the empty unit 1 owns none, and unit 2 owns positions 2 to 4.
    // Positions past the last device hold -1.
    EXPECT_EQ(std::vector<int32_t>(type->alDevUnit, type->alDevUnit + 6), (std::vector<int32_t>{0, 0, 2, 2, 2, -1}));
    EXPECT_EQ(type->alDevUnit[255], -1);
    EXPECT_EQ(type->lColumns, 1);
    // Counts beyond the tables stop at their ends.
    type->lUnitCount = 1000;
    for (STRTYPEUNIT& unit : type->aUnits)
        unit.lDevices = 100;
    // The 1000 units are cut to 32. At 100 devices each, unit 0 fills positions 0 to 99, unit 1
    // fills 100 to 199, and unit 2 reaches the last position, 255.
    EXPECT_EQ(diUpgradeOneStringTypeUnitIndex(type), 32);
    EXPECT_EQ(type->alDevUnit[255], 2);
}

} // namespace
