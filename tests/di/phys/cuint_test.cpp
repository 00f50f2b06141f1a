/*
 * Checks CU interfaces and their links to control units: the text and fields of a link, finding a
 * link by its address, the partner interface in a linkage, and which links have lost their route.
 * The fixture builds a controller from a list of interface counts, one segment per count, and the
 * helpers reach segments and interfaces by index. Host CUs are bound to control units first where
 * a test looks up links or routes by CU.
 */
#include "di/cuint.h"

#include <gtest/gtest.h>

#include <vector>

#include "chain_fixture.h"
#include "di/bind.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "di/pcu.h"
#include "di/route.h"
#include "objs/oglobals.h"
#include "objs/set.h"

namespace {

class CuInterfaces : public kwbtest::ChainTest {
protected:
    void TearDown() override
    {
        // The in-house mode is global, so it is reset here, where it also happens after a failed
        // assertion, and does not leak into the next test.
        setInHouse(0);
        ChainTest::TearDown();
    }

    // A controller of one segment per entry, each with one adapter holding
    // that many CU interfaces.
    static tagCONTROLLER* controller(std::initializer_list<int> interfaces)
    {
        tagCONTROLLER* c = controller_createInSubsystem(subsystem_saveNew(subsystemType()), "C", "SERIAL1");
        for (int count : interfaces) {
            tagCA* ca = CA_addToSegment(segment_createInController(c, "S"), "A");
            for (int i = 0; i < count; ++i)
                cuInt_addToCA(ca, "I", 0x10 + i, INTTYPE_SERIAL);
        }
        return c;
    }
    static tagSEGMENT* segmentOf(const tagCONTROLLER* c, int index)
    {
        // The array stores pointers as integers, so an entry is cast back to its type; the caller
        // must know what the array holds.
        return reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, index));
    }
    static tagCUINT* cuIntOf(const tagCONTROLLER* c, int segment, int index = 0)
    {
        // Looking at adapter 0 is enough because controller() gives each segment exactly one.
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segmentOf(c, segment)->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, index));
    }
    // A host CU bound to a new control unit of the segment.
    static tagHCU* boundHostCu(tagSEGMENT* segment)
    {
        tagHCU* hcu = hostCu("3990", {0});
        hcu->lSSID = -1;
        // Binding also sets the host CU's lpCtrlunit, which the tests below use as the target when
        // they create links.
        HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(segment));
        return hcu;
    }
};

TEST_F(CuInterfaces, TheLinkTextHasSaidAddressAndCuadd)
{
    tagCONTROLLER* c = controller({1});
    tagCUINT* cu = cuIntOf(c, 0);
    tagCUINTCU* link = cuIntCu_create(cu, ctrlunit_createInSegment(segmentOf(c, 0)));
    cu->lSAID = -1;
    EXPECT_STREQ(cuIntCu_getLink(link), "????0000");
    EXPECT_STREQ(cuIntCu_getDEVN(link), "");
    EXPECT_STREQ(cuIntCu_getPrimarySSID(link), "") << "no source";
    cu->lSAID = 0x0010;
    cuIntCu_setDLA(link, 0x2C);
    cuIntCu_setCUADD(link, 1);
    cuIntCu_setDEVN(link, 0x1234);
    EXPECT_STREQ(cuIntCu_getLink(link), "00102C01");
    EXPECT_STREQ(cuIntCu_getDEVN(link), "1234");
    EXPECT_STREQ(cuIntCu_getPrimarySerial(link), "SERIAL1");
}

TEST_F(CuInterfaces, ALongDescriptionIsCutToEightyCharacters)
{
    tagCONTROLLER* c = controller({1});
    tagCUINTCU* link = cuIntCu_create(cuIntOf(c, 0), ctrlunit_createInSegment(segmentOf(c, 0)));
    const std::string text(100, 'x');
    cuIntCu_setDescription(link, text.c_str());
    // The input has 100 characters, so 20 are dropped and the field still ends in a zero after the
    // 80 kept.
    EXPECT_EQ(std::string(link->szDescription), std::string(80, 'x'));
}

TEST_F(CuInterfaces, InHouseASecondLinkWithTheSameAddressIsAFault)
{
    tagCONTROLLER* c = controller({1});
    tagCUINT* cu = cuIntOf(c, 0);
    tagCTRLUNIT* target = ctrlunit_createInSegment(segmentOf(c, 0));
    cuIntCu_setDLA(cuIntCu_create(cu, target), 0x2C);
    tagCUINTCU* second = cuIntCu_create(cu, target);
    cuIntCu_setDLA(second, 0x2C);
    EXPECT_EQ(second->lDLA, 0x2C) << "outside in-house mode nothing is checked";
    // The duplicate already exists at this point, since it was accepted while the mode was off.
    // Setting the same address again now fails because the first link from this interface to the
    // same control unit has it, while 0x2D is unused and passes.
    setInHouse(1);
    EXPECT_INTERNAL_FAILURE(cuIntCu_setDLA(second, 0x2C));
    cuIntCu_setDLA(second, 0x2D);
    EXPECT_EQ(second->lDLA, 0x2D);
}

// Found through the interface's own list, yet the first of two equal links
// in pool order, whatever order the list holds them in.
TEST_F(CuInterfaces, ALinkIsFoundByInterfaceControlUnitAndAddressTheFirstInPoolOrder)
{
    tagCONTROLLER* c = controller({2, 1});
    tagCUINT* cu = cuIntOf(c, 0);
    tagHCU* target = boundHostCu(segmentOf(c, 1));
    tagHCU* unplaced = hostCu("3990", {0});
    tagCUINTCU* first = cuIntCu_create(cu, target->lpCtrlunit);
    tagCUINTCU* second = cuIntCu_create(cu, target->lpCtrlunit);
    tagCUINTCU* other = cuIntCu_create(cuIntOf(c, 0, 1), target->lpCtrlunit);
    for (tagCUINTCU* link : {first, second, other})
        cuIntCu_setDLA(link, 0x2C);
    // Taking the first link out and joining it again moves it behind the second in the interface's
    // list, while the pool order stays as created. The assertion below confirms that the two
    // orders differ; without that, the test could not tell which one decides.
    cuIntCu_unjoinFromCuInt(first);
    cuIntCu_joinToCuInt(first, cu);
    ASSERT_EQ(vla_get(cu->vlaCuIntCuLinks, 0), reinterpret_cast<intptr_t>(second));
    EXPECT_EQ(cuIntCu_find(cu, target, 0x2C), first);
    EXPECT_EQ(cuIntCu_find(cuIntOf(c, 0, 1), target, 0x2C), other);
    EXPECT_EQ(cuIntCu_find(cu, target, 0x2D), nullptr);
    EXPECT_EQ(cuIntCu_find(cu, target, -1), nullptr);
    EXPECT_EQ(cuIntCu_find(cuIntOf(c, 1), target, 0x2C), nullptr) << "an interface without links";
    EXPECT_EQ(cuIntCu_find(cu, unplaced, 0x2C), nullptr) << "a CU in no control unit";
}

TEST_F(CuInterfaces, TheOtherLinkageInterfaceIsNeverTheOneGiven)
{
    tagCONTROLLER* c = controller({2, 1});
    c->wFlags |= CONTROLLER_LINKAGE;
    // Covers both interfaces of the first segment and the single one of the second. The partner
    // must be a different interface of the same controller.
    for (tagCUINT* cu : {cuIntOf(c, 0, 0), cuIntOf(c, 0, 1), cuIntOf(c, 1)}) {
        tagCUINT* other = cuInt_getOtherLinkageCuInt(cu);
        EXPECT_NE(other, cu);
        EXPECT_EQ(cuInt_getController(other), c);
    }
    EXPECT_INTERNAL_FAILURE(cuInt_getOtherLinkageCuInt(cuIntOf(controller({1}), 0))) << "one segment";
    EXPECT_EQ(cuInt_caInt(cuIntOf(c, 0, 1)), 1);
}

TEST_F(CuInterfaces, TheLowerEndOfALinkageOwnsTheCable)
{
    tagCUINT* upper = cuInt();
    tagCUINT* lower = cuInt();
    // The two interfaces name each other as upper object, so the pointers alone cannot tell the
    // ends apart. The tambo link marks the lower one, and asking from either end must lead to it.
    upper->lpSuper = hdr(lower);
    lower->lpSuper = hdr(upper);
    lower->cm.lpTamboLink = record<tagTAMBOLINK>(TYPE_TAMBOLINK);
    EXPECT_EQ(cuInt_getCableOwningCuInt(upper), lower);
    EXPECT_EQ(cuInt_getCableOwningCuInt(lower), lower);
    EXPECT_EQ(cuInt_getCableOwningCmInt(upper), hdr(lower));
}

TEST_F(CuInterfaces, NoLinkAddressesWithoutADirectorAbove)
{
    tagCONTROLLER* c = controller({1, 1});
    tagCUINT* cu = cuIntOf(c, 0);
    // A path sits directly above the interface with no director between, so there are no link
    // addresses to offer and the count is 0, even though the target CU is bound.
    addHead(path(), cu);
    std::vector<int32_t> addresses;
    EXPECT_EQ(cuIntCu_getValidDLAs(cu, boundHostCu(segmentOf(c, 1)), nullptr, nullptr, &addresses), 0);
}

TEST_F(CuInterfaces, LinksWithoutARouteAreToBeDisconnected)
{
    // The source interface is cabled straight to the interface of the
    // second segment: a link to a CU there has a route, one to a CU of the
    // source's own segment has none.
    tagCONTROLLER* c = controller({1, 1});
    tagCUINT* cu = cuIntOf(c, 0);
    tagCUINT* targetCu = cuIntOf(c, 1);
    // This direct connection is the one route out of the source interface, and it ends in the
    // second segment.
    cu->lpSuper = reinterpret_cast<tagHEADER*>(targetCu);
    tagCUINTCU* routed = cuIntCu_create(cu, boundHostCu(segmentOf(c, 1))->lpCtrlunit);
    tagCUINTCU* lost = cuIntCu_create(cu, boundHostCu(segmentOf(c, 0))->lpCtrlunit);
    std::vector<tagCUINTCU*> links;
    // Just the link to the CU in the source's own segment is returned. Having no target interface
    // is what sets it apart, as the two checks below show.
    EXPECT_EQ(cuInt_getCuIntCusToDisconnect(cu, &links), 1);
    EXPECT_EQ(links.front(), lost);
    EXPECT_EQ(cuIntCu_getTargetCuInt(routed), targetCu);
    EXPECT_EQ(cuIntCu_getTargetCuInt(lost), nullptr);
    OCL list = ocl_new(2);
    // This call counts both links, with or without a route. The list belongs to the test, which
    // deletes it afterwards.
    EXPECT_EQ(cuInt_getCuIntCus(cu, &list), 2);
    ocl_del(list);
}

} // namespace
