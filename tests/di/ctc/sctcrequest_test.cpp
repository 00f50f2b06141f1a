/*
 * Checks what is asked of the host when image control units and devices are added to a connection,
 * and what becomes of the answer. A test fills specifications or names an existing unit, the code
 * under test completes and sends them, and the fake records the request and makes the objects in
 * the model. The test then reads both ends: the recorded request, and the model with its
 * connection record. Failing answers are followed into the error log, the message box and the host
 * state, which must be idle again for the next command.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/sctcimage.h"
#include "di_fixture.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "sctc_fixture.h"
#include "sent_updates.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"
#include "support/scripted_user.h"

namespace {

// A point-to-point connection between dedicated CHPIDs 10 (CTC) and 11
// (CNC) on the fake host, which makes what it is asked for in the model.
class SctcRequest : public kwbtest::SctcFixture {
protected:
    void SetUp() override
    {
        SctcFixture::SetUp();
        kwbtest::linkPortsInModel(fake);
        // The request reaches the host model through this function. It captures the fixture, which
        // is sound because the fake that holds it is a member of the same object.
        fake.imageHCusInModel = [this](const kwbtest::FakeHost::ImageHCuRequest& request, OCL* cus, OCL* devices) {
            return host.defineImageHCus(request, cus, devices);
        };
        previous_ = rh_installHostCalls(&fake);
        diClearHIErrorLog();
        // The call log and the error log outlive a test, so both start empty here; later checks
        // count entries from zero.
        calllog_clear();
        auto [a, b] = linkedPair(0x10, 4, 3);
        ctc = a;
        cnc = b;
        connection = SCTCCPInfo_new(ctc, cnc);
    }
    void TearDown() override
    {
        // The record refers to CHPIDs of the model, so it goes before the base fixture takes the
        // model down.
        SCTCCPInfo_destroy(connection);
        rh_installHostCalls(previous_);
        SctcFixture::TearDown();
    }
    static tagSCTCIMAGEHCU imageCu(tagHEADER* image, uint32_t cuNumber, uint32_t firstDevice = 0, int32_t devices = 0)
    {
        tagSCTCIMAGEHCU s;
        s.lpImage = image;
        s.ulCuNumber = cuNumber;
        // Device numbers sit in the upper half of the word: 0x4000 becomes 0x40000000. The device
        // type and the unit address count are not set here, as the code under test fills them in.
        s.ulFirstDevNumber = firstDevice << 16;
        s.lDevCount = devices;
        return s;
    }
    // The processor serves as the image and is passed by its header.
    tagHEADER* image() { return reinterpret_cast<tagHEADER*>(proc()); }

    kwbtest::FakeHost fake;
    tagHCHPID* ctc = nullptr;
    tagHCHPID* cnc = nullptr;
    tagSCTCCPINFO* connection = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SctcRequest, NewImageUnitsAreRequestedPointToPointAndPlacedWithTheirDevices)
{
    tagSCTCIMAGEHCU requested[] = {imageCu(image(), 0x4100, 0x4000, 4)};
    ASSERT_EQ(SCTCCPInfo_createImageCUs(connection, ctc, requested, 1, window()), 1);
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    const kwbtest::FakeHost::ImageHCuRequest& sent = fake.imageHCuRequests[0];
    EXPECT_EQ(sent.chpid, ctc);
    EXPECT_EQ(sent.partner, cnc);
    EXPECT_EQ(sent.linkAddress, -1) << "point to point";
    EXPECT_EQ(sent.twoByte, 0);
    char serial[SCTC_CU_SERIAL_SIZE];
    // The expected serial comes from the same function on the same connection, so the test ties
    // the request to the connection without fixing the text itself. The check for an empty string
    // keeps two empty results from passing as equal.
    SCTCCPInfo_makeCuSerial(connection, serial);
    EXPECT_EQ(sent.serial, serial);
    EXPECT_NE(sent.serial, "");
    EXPECT_STREQ(sent.images[0].szDevType, "SCTC");
    // Four devices were asked for, and the count follows them; a unit without devices gets four as
    // well, as the next test shows.
    EXPECT_EQ(sent.images[0].lUnitAddrCount, 4);

    tagHCU* made = HCu_find(0x4100);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->lpCtrlunit, nullptr) << "placed in a controller of its own";
    ASSERT_EQ(vla_size(made->vlaHDevs), 4);
    // The first device's unit is the reference, so the loop really tests devices 1 to 3.
    const tagUNIT* unit = reinterpret_cast<tagHDEV*>(vla_get(made->vlaHDevs, 0))->lpDevice->lpUnit;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(reinterpret_cast<tagHDEV*>(vla_get(made->vlaHDevs, i))->lpDevice->lpUnit, unit)
            << "the first device makes the CTC string; the others join it";
    // The flag picks the side: true for units on the CTC CHPID, false, as in the next test, for
    // those on the CNC CHPID.
    EXPECT_EQ(imageCus(connection, true), std::vector<tagHCU*>{made}) << "the record is recomputed";
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
}

TEST_F(SctcRequest, AnExistingUnitIsJoinedWithoutDevicesAndFourUnitAddresses)
{
    tagHCU* existing = host.cu(0x4200, "SCTC");
    HCu_bindToCtrlUnit(existing, ctrlunit_createInSegment(segment(controller(subsystem()), 0)));
    // Counted after the existing unit has been placed, so that a controller made for the test
    // itself is not taken for one made by the join.
    const int32_t controllers = op_countObjs(TYPE_CONTROLLER);
    ASSERT_EQ(SCTCCPInfo_connectImageCu(connection, cnc, image(), existing, window()), 1);
    ASSERT_EQ(fake.imageHCuRequests.size(), 1u);
    const tagSCTCIMAGEHCU& sent = fake.imageHCuRequests[0].images[0];
    EXPECT_EQ(sent.ulCuNumber, 0x4200u);
    EXPECT_EQ(sent.lDevCount, 0);
    EXPECT_EQ(sent.lUnitAddrCount, 4) << "no processor definition before the request";
    EXPECT_STREQ(sent.szDevType, "SCTC");
    EXPECT_EQ(op_countObjs(TYPE_CONTROLLER), controllers) << "a joined unit keeps its place";
    EXPECT_EQ(imageCus(connection, false), std::vector<tagHCU*>{existing});
}

TEST_F(SctcRequest, DevicesThatExistAreNamedAndNothingIsReportedMade)
{
    // Creates unit 4100 with device 4000 first, because SCTCCPInfo_createHDevs adds devices to a
    // unit that is already there.
    tagSCTCIMAGEHCU requested[] = {imageCu(image(), 0x4100, 0x4000, 1)};
    ASSERT_EQ(SCTCCPInfo_createImageCUs(connection, ctc, requested, 1, window()), 1);
    tagHCU* unit = HCu_find(0x4100);
    // The request below covers 4010 to 4013. With 4011 and 4013 taken, only 4010 and 4012 can be
    // made: the box names the first two, the list receives the other two, and the result is 0
    // although something was made.
    host.dev(0x4011u << 16, "SCTC");
    host.dev(0x4013u << 16, "SCTC");
    OCL devices = ocl_new(4);
    {
        kwbtest::ScriptedUser user;
        user.answerBox(IDOK, {std::string(RingString(2910)) + "4011, 4013" + RingString(2911), di_caption(),
                              MB_OK | MB_ICONERROR});
        EXPECT_EQ(SCTCCPInfo_createHDevs(connection, unit, 0x4010u << 16, 4, "SCTC", "", &devices, window()), 0);
        // Without this check a box that never appeared would go unnoticed.
        EXPECT_EQ(user.pending(), 0u);
    }
    EXPECT_EQ(ocl_size(devices), 2) << "the two the host made";
    ocl_del(devices);

    // The description goes to both new devices in one ranged update.
    lh_initCaches();
    // The fake needs records of both devices before the description can be changed. Their numbers
    // follow each other, which lets one block with range 2 cover 4020 and 4021.
    for (uint32_t n : {0x4020u, 0x4021u}) {
        LHDVI record{};
        record.ulDevId = static_cast<int32_t>(n << 16);
        std::strcpy(record.szDevUnit, "SCTC");
        fake.devices.push_back(record);
    }
    std::vector<kwbtest::SentBlock> sent;
    fake.effects = std::make_shared<kwbtest::SentUpdates>(&sent);
    devices = ocl_new(4);
    EXPECT_EQ(SCTCCPInfo_createHDevs(connection, unit, 0x4020u << 16, 2, "SCTC", "LINK TO P2", &devices, window()), 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].range, 2u);
    EXPECT_STREQ(sent[0].as<LHDVI>().szDescription, "LINK TO P2");
    ocl_del(devices);
    // The description leaves updates open. They are dropped before the caches go, so that none
    // carries over into another test.
    hiAbortUpdates();
    lh_termCaches();
}

TEST_F(SctcRequest, TheListOfDevicesThatExistIsCutAtTheBufferAndKeepsItsClosingSentence)
{
    // An empty list of devices made means that every number of the range is reported.
    OCL none = ocl_new(1);
    char wide[RINGSTRING_SIZE];
    SCTC_missingDevicesText(0x4000u << 16, 3, none, wide, sizeof wide);
    EXPECT_EQ(std::string(wide), std::string(RingString(2910)) + "4000, 4001, 4002" + RingString(2911));
    const std::string closing = RingString(2911);
    char narrow[160];
    // The range runs from 1000 to 1FFF. At six characters for a number and its separator that is
    // about 24,000 characters for a buffer of 160, so the cut is certain.
    SCTC_missingDevicesText(0x1000u << 16, 4096, none, narrow, sizeof narrow);
    const std::string text = narrow;
    EXPECT_LT(text.size(), sizeof narrow);
    ASSERT_GE(text.size(), closing.size());
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
    EXPECT_NE(text.find("1000, 1001"), std::string::npos);
    // A separator right before the closing sentence would mean that the list stopped after
    // announcing a further number.
    EXPECT_EQ(text.find(", " + closing), std::string::npos) << "no number cut in half";
    ocl_del(none);
}

TEST_F(SctcRequest, HostErrorsAndImpliedDeletionsAreShownAndNothingIsPlaced)
{
    // One plain host error and one code that leaves an update open; both have to end in the same
    // state.
    for (const int32_t code : {static_cast<int32_t>(0x80000033u), HI_RC_IMPLIED_DELETIONS}) {
        SCOPED_TRACE(code);
        diClearHIErrorLog();
        // Calls are counted across both rounds, so the next one is always the number so far plus
        // one.
        fake.script("hiSCTC_addImageHCus", fake.calls("hiSCTC_addImageHCus") + 1, code);
        // The implied change the host's records open, as the host interface
        // leaves it with that code.
        if (code == HI_RC_IMPLIED_DELETIONS) {
            GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
            hi_setHostState(HISTATE_IMPLIED);
        }
        tagSCTCIMAGEHCU requested[] = {imageCu(image(), 0x4100, 0x4000, 2)};
        // A value no successful call would give, so that the check below shows the count was left
        // untouched.
        int32_t made = -1;
        EXPECT_EQ(SCTCCPInfo_addImageCus(connection, ctc, requested, 1, nullptr, &made, window()), 0);
        ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
        EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(code));
        EXPECT_EQ(made, -1);
        EXPECT_EQ(GstaHiUpdates, nullptr) << "dropped, not left open for the next command";
        EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    }
    // Neither failure may leave an entry in the call log, which SetUp cleared.
    EXPECT_TRUE(calllog_entries().empty());
}

TEST_F(SctcRequest, AListHandedOutOrMoreThanFifteenSpecificationsFailBeforeAnyRequest)
{
    kwbtest::ThrowingFatalEnd throwing;
    // One more than the limit, all of them real elements, so the call fails on the count and not
    // on the memory behind it.
    std::vector<tagSCTCIMAGEHCU> requested(SCTC_MAX_IMAGE_HCU_SPECS + 1, imageCu(image(), 0x4100, 0x4000, 1));
    int32_t made = 0;
    EXPECT_INTERNAL_FAILURE(SCTCCPInfo_addImageCus(connection, ctc, requested.data(), SCTC_MAX_IMAGE_HCU_SPECS + 1,
                                                   nullptr, &made, nullptr));
    // Stands for a list still handed out. The specification count is 1 here, which leaves the use
    // count as the only reason to fail. It is set back by hand since no list exists that could be
    // released.
    setSCTCUseCount(1);
    EXPECT_INTERNAL_FAILURE(SCTCCPInfo_addImageCus(connection, ctc, requested.data(), 1, nullptr, &made, nullptr));
    setSCTCUseCount(0);
    EXPECT_EQ(fake.calls("hiSCTC_addImageHCus"), 0);
}

} // namespace
