/*
 * Fills type lists with the records related to a controller, segment, device interface, string or
 * unit record, and compares count, order and uniqueness with what was built. The fixture notes
 * records in vectors in the order it creates them, so an expected result is a whole vector or a
 * slice of one. Each query returns the number of entries and delivers the records through the
 * handle passed to it, and each gets a list of its own here.
 */
#include "di/relsets.h"

#include <gtest/gtest.h>

#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "phys_fixture.h"
#include "type_list.h"

namespace {

// Two controllers; the first with two segments of adapters and interfaces,
// two strings attached to its device interfaces, one of them twice.
class RelSets : public kwbtest::PhysTest {
protected:
    void SetUp() override
    {
        PhysTest::SetUp();
        tagSUBSYSTEM* subsystem = subsystem_saveNew(subsystemType());
        controller = controller_createInSubsystem(subsystem, "C1", "");
        other = controller_createInSubsystem(subsystem, "C2", "");
        // Two segments with two adapters of two interfaces make 8 of each kind. An interface
        // stands at 4*s + 2*a + k, so devInts[2] is the first one of the second adapter in segment
        // 0, and entries 4 to 7 belong to segment 1.
        for (int s = 0; s < 2; ++s) {
            segments[s] = segment_createInController(controller, "S");
            for (int a = 0; a < 2; ++a) {
                tagCA* ca = CA_addToSegment(segments[s], "A");
                tagDA* da = DA_addToSegment(segments[s], "D");
                for (int k = 0; k < 2; ++k) {
                    cuInts.push_back(cuInt_addToCA(ca, "I", -1, 2));
                    devInts.push_back(devInt_addToDA(da, "J"));
                }
            }
        }
        auto* type = record<tagSTRINGTYPE>(TYPE_STRINGTYPE);
        // The reference lets the loop fill the member array. Devices 0 and 1 fall to string 0,
        // devices 2 and 3 to string 1.
        for (tagHOS*& hos : strings) {
            hos = hos_saveNew(type);
            tagUNIT* unit = unit_addToHos(hos, "U");
            devices.push_back(device_createInUnit(unit));
            devices.push_back(device_createInUnit(unit_addToHos(hos, "V")));
        }
        // Attached in this order: string 1 to the third device interface,
        // string 0 to the first and again to the third.
        hosInt_joinToDevInt(hosInt_addToHos(strings[1], "0"), devInts[2], nullptr);
        hosInt_joinToDevInt(hosInt_addToHos(strings[0], "0"), devInts[0], nullptr);
        hosInt_joinToDevInt(hosInt_addToHos(strings[0], "1"), devInts[2], nullptr);
        hosInt_addToHos(strings[0], "2"); // not attached
    }

    tagCONTROLLER* controller = nullptr;
    tagCONTROLLER* other = nullptr;
    tagSEGMENT* segments[2] = {};
    std::vector<tagCUINT*> cuInts;
    std::vector<tagDEVINT*> devInts;
    tagHOS* strings[2] = {};
    std::vector<tagDEVICE*> devices;
};

TEST_F(RelSets, InterfacesComeInSegmentAdapterAndInterfaceOrder)
{
    kwbtest::TypeList list;
    EXPECT_EQ(controller_cuIntSet(controller, list.handle()), 8);
    EXPECT_EQ(list.records<tagCUINT>(), cuInts);
    kwbtest::TypeList second;
    EXPECT_EQ(segment_devIntSet(segments[1], second.handle()), 4);
    EXPECT_EQ(second.records<tagDEVINT>(), std::vector<tagDEVINT*>(devInts.begin() + 4, devInts.end()));
    kwbtest::TypeList none;
    EXPECT_EQ(controller_cuIntSet(other, none.handle()), 0);
}

TEST_F(RelSets, StringsAndControllersEachOnceInFirstMetOrder)
{
    kwbtest::TypeList onDevInt;
    EXPECT_EQ(devInt_hosSet(devInts[2], onDevInt.handle()), 2);
    // String 1 leads because it was attached to this interface first, whatever its index.
    EXPECT_EQ(onDevInt.records<tagHOS>(), (std::vector<tagHOS*>{strings[1], strings[0]}));
    kwbtest::TypeList onController;
    EXPECT_EQ(controller_hosSet(controller, onController.handle()), 2);
    // Here the walk begins at devInts[0], which has string 0. At devInts[2] string 1 is new and
    // string 0 is met again, so three attachments give two entries.
    EXPECT_EQ(onController.records<tagHOS>(), (std::vector<tagHOS*>{strings[0], strings[1]}));
    kwbtest::TypeList controllers;
    // Both attached interfaces of string 0 lead to the same controller, which counts once; the
    // unattached one adds nothing.
    EXPECT_EQ(hos_controllerSet(strings[0], controllers.handle()), 1);
    EXPECT_EQ(controllers.records<tagCONTROLLER>(), (std::vector<tagCONTROLLER*>{controller}));
    kwbtest::TypeList devs;
    EXPECT_EQ(hos_deviceSet(strings[1], devs.handle()), 2);
    EXPECT_EQ(devs.records<tagDEVICE>(), (std::vector<tagDEVICE*>{devices[2], devices[3]}));
}

TEST_F(RelSets, TheControlUnitPortIsToldByItsFlag)
{
    tagDIRSOC* socket = dirSoc_create(0xFE, dir_saveNew());
    EXPECT_FALSE(dirSoc_isCUP(socket));
    // The address FE does not decide: the same socket answers false until this flag is set.
    socket->wFlags |= DIRSOC_CUP;
    EXPECT_TRUE(dirSoc_isCUP(socket));
    // A record of another type ends in FatalEnd instead of giving an answer.
    EXPECT_THROW(dirSoc_isCUP(reinterpret_cast<tagDIRSOC*>(controller)), kwbtest::FatalEnd);
}

} // namespace
