/*
 * Checks what a controller and its segments derive from the objects bound below them: class,
 * default interface type, integrated flag, lowest host control unit and adapter visibility. The
 * tests make a subsystem type by hand, create a controller in a new subsystem of it, and hang
 * segments, physical control units and host control units below. Host control units are described
 * by a unit type and flag indices, whose meaning is listed at hostCu in the fixture. Several tests
 * change one controller in steps, so the order of their calls matters.
 */
#include "di/pcu.h"

#include <gtest/gtest.h>

#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "phys_fixture.h"

namespace {

class ControllerAttributes : public kwbtest::PhysTest {
protected:
    // Saves a new subsystem on each call, so two controllers of one type share the type record but
    // not the subsystem.
    tagCONTROLLER* controllerOf(tagSUBSYSTYPE* type)
    {
        return controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
    }
};

// With the type named Default, flag index i gives class 1 << i and the highest index set wins: {0,
// 6} gives 1 << 6 = 64, not 1. No flag at all gives 128, the same as index 7.
TEST_F(ControllerAttributes, TheClassOfADefaultControllerIsTheLastFlagOfTheHostCu)
{
    struct Case {
        const char* typeUnit;
        std::initializer_list<int> flags;
        uint16_t expected;
    };
    const Case cases[] = {
        {"Default", {0, 6}, 64},  {"Default", {}, 128}, {"Default", {1}, 2},
        {"Default", {0, 7}, 128}, {"3990", {0, 6}, 1}, // another type keeps its class
    };
    for (const Case& c : cases) {
        tagSUBSYSTYPE* type = subsystemType(c.typeUnit);
        tagCONTROLLER* controller = controllerOf(type);
        // The 3990 row expects 1 because subsystemType stores 1 in wClass; flag 6 of the host CU
        // would give 64 if the type's name were not looked at.
        controller_setControllerClass(controller, type, hostCu("3990", c.flags));
        EXPECT_EQ(controller->wClass, c.expected) << c.typeUnit;
    }
}

TEST_F(ControllerAttributes, TheDefaultInterfaceTypeFollowsClassAndUnitType)
{
    EXPECT_EQ(pcu_HCu_getDefaultInterfaceType(nullptr), 2);
    // The DASD or tape flag decides before the unit type does: YNK gives 2 with either of them and
    // 5 with neither.
    EXPECT_EQ(pcu_HCu_getDefaultInterfaceType(hostCu("YNK", {0})), 2);
    EXPECT_EQ(pcu_HCu_getDefaultInterfaceType(hostCu("YNK", {1})), 2);
    EXPECT_EQ(pcu_HCu_getDefaultInterfaceType(hostCu("YNK")), 5);
    EXPECT_EQ(pcu_HCu_getDefaultInterfaceType(hostCu("OSD")), 1);
    // The unit type is the same in both calls, so the flag makes the difference: 7 (other) gives
    // 2, as DASD and tape do, while 2 gives 1.
    EXPECT_EQ(pcu_HCu_getDefaultInterfaceType(hostCu("3274", {7})), 2);
    EXPECT_EQ(pcu_HCu_getDefaultInterfaceType(hostCu("3274", {2})), 1);
}

TEST_F(ControllerAttributes, TheTypesIntegratedValueWinsElseDasdAndTapeAreNotIntegrated)
{
    tagSUBSYSTYPE* plain = subsystemType();
    tagCONTROLLER* controller = controllerOf(plain);
    controller_setIntegrated(controller, hostCu("3990", {0}));
    EXPECT_EQ(controller->wFlags & CONTROLLER_INTEGRATED, 0);
    // The call before left the flag clear, so this one must set it again and not just leave it
    // alone.
    controller_setIntegrated(controller, hostCu("3274", {2}));
    EXPECT_EQ(controller->wFlags & CONTROLLER_INTEGRATED, CONTROLLER_INTEGRATED);

    // Without a host CU given: that of the first physical control unit; none
    // at all counts as integrated.
    controller_setIntegrated(controller, hostCu("3990", {1}));
    // The tape CU has just cleared the flag, so finding it set shows that null with no control
    // unit sets it actively.
    controller_setIntegrated(controller, nullptr);
    EXPECT_EQ(controller->wFlags & CONTROLLER_INTEGRATED, CONTROLLER_INTEGRATED);
    // Segment A stays without a control unit; the search has to pass over it to reach the tape CU
    // in B.
    segment_createInController(controller, "A");
    tagSEGMENT* second = segment_createInController(controller, "B");
    ctrlunit_createInSegment(second)->lpHCu = hostCu("3480", {1});
    controller_setIntegrated(controller, nullptr);
    EXPECT_EQ(controller->wFlags & CONTROLLER_INTEGRATED, 0);

    tagSUBSYSTYPE* given = subsystemType();
    // The given value is set against what the host CU alone would yield: 1 with a DASD unit, then
    // 0 with a unit that has no flags.
    given->lIntegratedGiven = 1;
    given->lIntegrated = 1;
    tagCONTROLLER* fixed = controllerOf(given);
    controller_setIntegrated(fixed, hostCu("3990", {0}));
    EXPECT_EQ(fixed->wFlags & CONTROLLER_INTEGRATED, CONTROLLER_INTEGRATED);
    given->lIntegrated = 0;
    controller_setIntegrated(fixed, hostCu("3274"));
    EXPECT_EQ(fixed->wFlags & CONTROLLER_INTEGRATED, 0);
}

class FirstHostCu : public ControllerAttributes {
protected:
    // Adds one more physical control unit with its own host CU, so repeated calls give a segment
    // several numbers to choose from.
    tagHCU* numbered(tagSEGMENT* segment, uint32_t number)
    {
        tagHCU* cu = hostCu("3990");
        cu->ulCuNumber = number;
        ctrlunit_createInSegment(segment)->lpHCu = cu;
        return cu;
    }
};

TEST_F(FirstHostCu, TheCuNumberTextShowsTheLowestAndAPlusForMore)
{
    tagCONTROLLER* controller = controllerOf(subsystemType());
    tagSEGMENT* segment = segment_createInController(controller, "A");
    EXPECT_STREQ(segment_szCUNUM(segment), "");
    numbered(segment, 0x1234);
    EXPECT_STREQ(segment_szCUNUM(segment), "1234");
    // Added later but lower, it replaces 1234 in the text. The number keeps its leading zero, and
    // the plus stands for the other one.
    tagHCU* low = numbered(segment, 0x0FFF);
    EXPECT_STREQ(segment_szCUNUM(segment), "0FFF+");
    EXPECT_EQ(segment_firstHCu(segment), low);
}

TEST_F(FirstHostCu, TheControllersFirstIsTheLowestOfAllSegments)
{
    tagCONTROLLER* controller = controllerOf(subsystemType());
    EXPECT_EQ(controller_firstHCu(controller), nullptr);
    tagSEGMENT* first = segment_createInController(controller, "A");
    tagSEGMENT* second = segment_createInController(controller, "B");
    numbered(first, 0x0300);
    // The lowest number sits in the second segment, so looking only at the first segment that has
    // a control unit would wrongly give 0x0300.
    tagHCU* lowest = numbered(second, 0x0200);
    numbered(second, 0x0200); // a tie keeps the first found
    EXPECT_EQ(controller_firstHCu(controller), lowest);
}

TEST_F(FirstHostCu, AdaptersShowWhenOneHoldsMoreThanOneInterface)
{
    tagSUBSYSTYPE* type = subsystemType();
    tagCONTROLLER* controller = controllerOf(type);
    tagSEGMENT* segment = segment_createInController(controller, "A");
    tagCA* ca = CA_addToSegment(segment, "CA");
    cuInt_addToCA(ca, "0", 0, 2);
    tagDA* da = DA_addToSegment(segment, "DA");
    devInt_addToDA(da, "0");
    EXPECT_FALSE(controller_hasVisibleCAs(controller));
    EXPECT_FALSE(controller_hasVisibleDAs(controller));
    EXPECT_FALSE(segment_hasMultipleDevInts(segment));
    // The segment now has two device interfaces, but on two adapters with one each. That changes
    // the segment's answer and not the controller's, which needs two on a single adapter.
    devInt_addToDA(DA_addToSegment(segment, "DB"), "0");
    EXPECT_TRUE(segment_hasMultipleDevInts(segment));
    EXPECT_FALSE(controller_hasVisibleDAs(controller));
    cuInt_addToCA(ca, "1", 0, 2);
    devInt_addToDA(da, "1");
    EXPECT_TRUE(controller_hasVisibleCAs(controller));
    EXPECT_TRUE(controller_hasVisibleDAs(controller));

    EXPECT_FALSE(controller_canOrderAdaptersBySegment(controller));
    // The permission is read from the type at the time of the call, so a change there reaches a
    // controller that already exists.
    type->lCanGroupAdapters = 1;
    EXPECT_TRUE(controller_canOrderAdaptersBySegment(controller));
    EXPECT_EQ(segment_getDefaultCUINTType(segment), 2); // no host CU: serial
    numbered(segment, 1);                               // neither DASD nor tape nor other: parallel
    EXPECT_EQ(segment_getDefaultCUINTType(segment), 1);
}

} // namespace
