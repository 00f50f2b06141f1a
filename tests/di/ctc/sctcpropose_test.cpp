/*
 * Checks how existing CTC control units are found for the sides of a connection, proposed to the
 * user's side of the program, and sent to the host on acceptance. The search goes by unit type,
 * CUADD and, on a switched connection, link address. A fake host records the requests and carries
 * them out on the test model through a callback, so a test can look at both the request and the
 * connection afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "di/sctcpropose.h"
#include "di_fixture.h"
#include "hi/hilink.h"
#include "hi/rhcalls.h"
#include "sctc_fixture.h"
#include "support/fake_host.h"

namespace {

// A switched connection of dedicated CHPIDs 20 (CTC) and 21 (CNC) on
// dynamic switch 30, entering at ports 0B and 0A: each side addresses the
// other's port, and so the processor as its one image.
class SctcPropose : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        SctcFixture::SetUp();
        fake.imageHCusInModel = [this](const kwbtest::FakeHost::ImageHCuRequest& request, OCL* cus, OCL* devices) {
            return host.defineImageHCus(request, cus, devices);
        };
        previous_ = rh_installHostCalls(&fake);
        tagHSWITCH* sw = host.hswitch(0x30);
        ctc = host.chpid(proc(), 0x20, 0, 4, 1, 0, false, 0x30);
        cnc = host.chpid(proc(), 0x21, 0, 3, 1, 0, false, 0x30);
        EXPECT_EQ(HObjs_link(host.port(sw, 0x0B), ctc), 0);
        EXPECT_EQ(HObjs_link(host.port(sw, 0x0A), cnc), 0);
        PhysModelTest::path(ctc);
        PhysModelTest::path(cnc);
        connection = SCTCCPInfo_new(ctc, cnc);
    }
    void TearDown() override
    {
        // The connection goes first, while the model it was made from still exists. The fake is a
        // member of this fixture, so the earlier host calls have to be back in place before it is
        // destroyed.
        SCTCCPInfo_destroy(connection);
        rh_installHostCalls(previous_);
        SctcFixture::TearDown();
    }
    // A unit of the type on the CHPID with the link address, defined for its
    // processor with the CUADD.
    tagHCU* unitOn(tagHCHPID* chpid, uint32_t number, const char* type, uint32_t linkAddress, uint32_t cuAddr)
    {
        tagHCU* cu = host.cu(number, type);
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment(controller(subsystem()), 0)));
        // The CUADD sits on the processor definition and the link address on the CHPID link, so a
        // unit can match on one and fail on the other.
        host.cuProc(cu, proc(), 0)->ulCuAddr = cuAddr;
        tagHCUCHPID* link = host.cuChpid(cu, chpid);
        link->eDLAFlg = 'Y';
        link->ulDLA = linkAddress;
        link->eDLA2ByteFlg = 'N';
        return cu;
    }
    // The cast presents the processor as a tagHEADER pointer, the form in which the lookups take
    // an image.
    tagHEADER* image() { return reinterpret_cast<tagHEADER*>(proc()); }

    kwbtest::FakeHost fake;
    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    tagSCTCCPINFO* connection = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SctcPropose, AUnitAlreadyOnTheChpidWithTheLinkAddressAndCuaddIsProposedAndAccepted)
{
    // Made before the fitting unit and unlike it only in number and CUADD, 7 against 255, so
    // taking the first CTC unit found would fail the test.
    unitOn(ctc, 0x4302, "SCTC", 0x0A, 7);
    tagHCU* fits = unitOn(ctc, 0x4300, "SCTC", 0x0A, 255);
    unitOn(ctc, 0x4303, "SCTC", 0x0C, 255);
    unitOn(cnc, 0x4301, "3990", 0x0B, 255);
    EXPECT_TRUE(SCTCCPInfo_hasProposedHCus(connection));
    EXPECT_EQ(SCTCCPInfo_getProposedImageHCu(connection, ctc, image()), fits)
        << "another CUADD and another link address are passed over";
    EXPECT_EQ(SCTCCPInfo_getProposedImageHCu(connection, cnc, image()), nullptr) << "no CTC unit";

    tagSCTCIMAGEHCU images[SCTC_MAX_IMAGE_HCU_SPECS];
    OCL cus = ocl_new(2);
    int32_t linkAddress = 0;
    EXPECT_EQ(SCTCCPInfo_collectProposedHCus(connection, ctc, images, &cus, &linkAddress), 1);
    EXPECT_EQ(linkAddress, 0x0A);
    EXPECT_EQ(images[0].lpImage, image());
    EXPECT_EQ(images[0].lDevCount, 0);
    ocl_del(cus);

    ASSERT_EQ(SCTCCPInfo_acceptProposedHCus(connection, nullptr), 1);
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u) << "the CNC side had none";
    EXPECT_EQ(fake.imageHCuRequests[0].chpid, ctc);
    EXPECT_EQ(fake.imageHCuRequests[0].linkAddress, 0x0A);
    EXPECT_EQ(fake.imageHCuRequests[0].images[0].ulCuNumber, 0x4300u);
    EXPECT_EQ(connection->lDLAToCNC, 0x0A);
}

TEST_F(SctcPropose, NothingIsProposedWithoutFittingUnitsAndAcceptingSendsNothing)
{
    unitOn(ctc, 0x4300, "3990", 0x0A, 255);
    EXPECT_FALSE(SCTCCPInfo_hasProposedHCus(connection));
    // The result is 1 here as well, so it does not tell whether anything was sent; the call count
    // does.
    EXPECT_EQ(SCTCCPInfo_acceptProposedHCus(connection, nullptr), 1);
    EXPECT_EQ(fake.calls("hiSCTC_addImageHCus"), 0);
}

TEST_F(SctcPropose, PointToPointAnInstanceOfASpannedChpidOffersItsUnitWithoutLinkAddress)
{
    tagHPROC* multi = host.proc("P2", true);
    host.cs(multi, 0);
    host.cs(multi, 1);
    machine(MACHINE_STYLE_CORVELL, {multi});
    tagHCHPID* spanned = host.chpid(multi, 0x30, 0, 4, 4, 0xC0);
    tagHCHPID* instance = host.chpid(multi, 0x30, 1, 4, 4, 0xC0);
    tagHCHPID* partner = host.chpid(proc(), 0x31, 0, 3);
    tagHCU* unit = host.cu(0x4400, "SCTC");
    // The unit is defined and linked for index 1 only, yet the search below is given the CHPID at
    // index 0, so it has to look at the other instance too.
    host.cuProc(unit, multi, 1)->ulCuAddr = 255;
    host.cuChpid(unit, instance)->eDLAFlg = 'N';
    tagSCTCCPINFO* pointToPoint = SCTCCPInfo_new(spanned, partner);
    ASSERT_TRUE(SCTCCPInfo_isPointToPoint(pointToPoint));
    EXPECT_EQ(SCTCCPInfo_getProposedImageHCu(pointToPoint, spanned, image()), unit);
    EXPECT_EQ(SCTC_findCuWithoutLinkAddress(partner, 255), nullptr) << "only a spanned CHPID";
    // The same unit now has CUADD 4 for index 0 and 255 for index 1, so a search for 4 has to use
    // the definition that belongs to the first instance.
    host.cuProc(unit, multi, 0)->ulCuAddr = 4;
    host.cuChpid(unit, spanned)->eDLAFlg = 'N';
    EXPECT_EQ(SCTC_findCuWithoutLinkAddress(spanned, 4), unit) << "the first instance's own link";
    SCTCCPInfo_destroy(pointToPoint);
}

} // namespace
