// The image control units of a channel-to-channel connection defined on the
// host, against the HOM server stand-in in-process: the "CTC " record bytes
// the host receives, what the reply makes of the model, the partner's port
// the new units are linked to, and what the caller's lists get.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "homwire.h"
#include "implied_reply.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/obuhcp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"

// Named inside: the test files are compiled together.
namespace {
namespace sctchost {

using kwbtest::UpkoBuilder;

constexpr char UPKO[] = "USER1.UPKO01.WORK";
constexpr uint32_t kSwitch = 0x61;
constexpr uint32_t kPort = 0x05;
constexpr uint32_t kLinkAddress = 0x0A;
constexpr uint32_t kFirstDevice = 0x5000;

// The "CTC " record as the host reads it (host layout, local form).
constexpr uint32_t CTC_CHPID = 8;
constexpr uint32_t CTC_PROC = 12;
constexpr uint32_t CTC_CU = 28;
constexpr uint32_t CTC_CSS = 32;
constexpr uint32_t CTC_FURTHER = 36;
constexpr uint32_t CTC_SERIAL = 40;
constexpr uint32_t CTC_PARTNER_CHPID = 104;
constexpr uint32_t CTC_PARTNER_PROC = 108;
constexpr uint32_t CTC_IMAGE_NAME = 116;
constexpr uint32_t CTC_IMAGE_CSS = 128;
constexpr uint32_t CTC_LINK_ADDRESS = 200;
constexpr uint32_t CTC_SWITCH = 204;
constexpr uint32_t CTC_COUNT = 208;
constexpr uint32_t CTC_DEVICE_TYPE = 212;
constexpr uint32_t CTC_DEVICE_COUNT = 224;
constexpr uint32_t CTC_TWO_BYTE = 228;

std::string textAt(const HomRecord& r, uint32_t offset, uint32_t width)
{
    return homwire::trimmedText(r.data() + offset, width);
}

class SCTCHost : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(UPKO);
        UpkoBuilder(server().store(), UPKO)
            .processor("P1")
            .processor("P2")
            .chpid("P1", 0, 0x20)
            .chpid("P2", 0, 0x30)
            .chpid("P2", 1, 0x30)
            .partition("P2", 1, "LP11", 1);
        for (const char* proc : {"P1", "P2"}) {
            LHPRI pri{};
            std::strcpy(pri.szProcId, proc);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        }
        first_ = loadChpid("P1", 0x20, 0);
        partner_ = loadChpid("P2", 0x30, 0);
        LHPAI pai{};
        std::strcpy(pai.szName, "LP11");
        std::strcpy(pai.szProcId, "P2");
        pai.ulCssId = 1;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
        partition_ = hiHPart_find("P2", 1, "LP11", 0);
        ASSERT_NE(partition_, nullptr);
        LHSWI swi{};
        swi.ulSwitchNum = kSwitch;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_SWI, &swi), 0);
        LHPOI poi{};
        poi.ulSwitchNum = kSwitch;
        poi.ulPortNum = kPort;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_POI, &poi), 0);
        RHKey key;
        RHKey_port(key, kSwitch, kPort);
        port_ = reinterpret_cast<tagHPORT*>(HFind(key));
        ASSERT_NE(port_, nullptr);
        ASSERT_EQ(HObjs_link(partner_, port_), 0);
        cus_ = ocl_new(4);
        devices_ = ocl_new(4);
        previous_ = rh_installHostCalls(&hi_hostCalls());
        server().clearLog();
    }
    void TearDown() override
    {
        ocl_del(cus_);
        ocl_del(devices_);
        rh_installHostCalls(previous_);
        lh_termCaches();
        StandInTest::TearDown();
    }

    static tagHCHPID* loadChpid(const char* proc, uint32_t id, uint32_t css, uint32_t mode = 1)
    {
        LHCPI cpi{};
        cpi.ulChpid = static_cast<int32_t>(id);
        std::strcpy(cpi.szProcId, proc);
        cpi.ulCssId = static_cast<int32_t>(css);
        cpi.ulType = 4;
        cpi.ulAccessMode = static_cast<int32_t>(mode);
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        return hiHChpid_find(proc, css, id);
    }
    // A partition image's unit with its devices, a processor image's with
    // unit addresses only.
    tagSCTCIMAGEHCU partitionImage(uint32_t cu, int32_t devices)
    {
        tagSCTCIMAGEHCU image;
        image.lpImage = &partition_->hdr;
        image.ulCuNumber = cu;
        image.ulFirstDevNumber = kFirstDevice << 16;
        image.lDevCount = devices;
        std::strcpy(image.szDevType, "SCTC");
        image.lUnitAddrCount = 4;
        return image;
    }
    tagSCTCIMAGEHCU processorImage(uint32_t cu)
    {
        tagSCTCIMAGEHCU image;
        image.lpImage = &hiHProc_find("P2")->hdr;
        image.ulCuNumber = cu;
        image.ulFirstDevNumber = 0x12345678;
        image.lUnitAddrCount = 8;
        return image;
    }
    int32_t define(const std::vector<tagSCTCIMAGEHCU>& images, uint32_t twoByte = 0)
    {
        return hiSCTC_addImageHCus(first_, kLinkAddress, static_cast<int32_t>(twoByte), partner_, images.data(),
                                   static_cast<int32_t>(images.size()), "SER01", &cus_, &devices_);
    }
    std::vector<HomRecord> sentRecords()
    {
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == HRB_SET && r.object == HRB_CHPID)
                return r.records;
        return {};
    }
    HomUpko& upko() { return *server().store().find(UPKO); }
    size_t stored(const char* type) { return upko().families[type].size(); }

    tagHCHPID* first_ = nullptr;
    tagHCHPID* partner_ = nullptr;
    tagHPART* partition_ = nullptr;
    tagHPORT* port_ = nullptr;
    OCL cus_ = nullptr;
    OCL devices_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

TEST_F(SCTCHost, EachImageTravelsAsOneCTCRecordOfItsOwnFields)
{
    ASSERT_FALSE(rh_failed(define({partitionImage(0x4000, 0), processorImage(0x4001)})));
    const std::vector<HomRecord> sent = sentRecords();
    ASSERT_EQ(sent.size(), 2u);
    for (const HomRecord& r : sent) {
        ASSERT_EQ(r.size(), 252u);
        EXPECT_EQ(le_get32(r.data() + CTC_CHPID), 0x20u);
        EXPECT_EQ(textAt(r, CTC_PROC, 8), "P1");
        EXPECT_EQ(le_get32(r.data() + CTC_CSS), 0u);
        EXPECT_EQ(textAt(r, CTC_SERIAL, 10), "SER01");
        EXPECT_EQ(le_get32(r.data() + CTC_PARTNER_CHPID), 0x30u);
        EXPECT_EQ(textAt(r, CTC_PARTNER_PROC, 8), "P2");
        // Without a dynamic switch on the first CHPID nothing of the link.
        EXPECT_EQ(le_get32(r.data() + CTC_LINK_ADDRESS), 0u);
        EXPECT_EQ(le_get32(r.data() + CTC_SWITCH), 0u);
        EXPECT_EQ(r[CTC_TWO_BYTE], 0);
        // No devices: the unit-address count, and no device fields.
        EXPECT_EQ(textAt(r, CTC_DEVICE_TYPE, 12), "");
        EXPECT_EQ(le_get32(r.data() + CTC_DEVICE_COUNT), 0u);
    }
    EXPECT_EQ(le_get32(sent[0].data() + CTC_CU), 0x4000u);
    EXPECT_EQ(textAt(sent[0], CTC_IMAGE_NAME, 8), "LP11");
    EXPECT_EQ(le_get32(sent[0].data() + CTC_IMAGE_CSS), 1u) << "the partition's CSS";
    EXPECT_EQ(le_get32(sent[0].data() + CTC_COUNT), 4u);
    EXPECT_EQ(le_get32(sent[1].data() + CTC_CU), 0x4001u);
    EXPECT_EQ(le_get32(sent[1].data() + CTC_FURTHER), 0x12345678u) << "sent unchanged";
    EXPECT_EQ(textAt(sent[1], CTC_IMAGE_NAME, 8), "");
    EXPECT_EQ(le_get32(sent[1].data() + CTC_IMAGE_CSS), 0u) << "the second CHPID's CSS";
    EXPECT_EQ(le_get32(sent[1].data() + CTC_COUNT), 8u);
}

TEST_F(SCTCHost, BehindADynamicSwitchTheLinkAddressAndDevicesTravelToo)
{
    first_->eDynamicSwIdPresent = 'Y';
    partner_->ulDynamicSwId = 0x62;
    ASSERT_FALSE(rh_failed(define({partitionImage(0x4000, 2)}, 1)));
    const std::vector<HomRecord> sent = sentRecords();
    ASSERT_EQ(sent.size(), 1u);
    const HomRecord& r = sent[0];
    EXPECT_EQ(le_get32(r.data() + CTC_LINK_ADDRESS), kLinkAddress);
    EXPECT_EQ(r[CTC_TWO_BYTE], 'Y');
    EXPECT_EQ(le_get32(r.data() + CTC_SWITCH), 0x62u) << "the second CHPID's switch";
    EXPECT_EQ(le_get32(r.data() + CTC_COUNT), 2u) << "the devices, not the unit addresses";
    EXPECT_EQ(textAt(r, CTC_DEVICE_TYPE, 8), "SCTC");
    EXPECT_EQ(le_get32(r.data() + CTC_DEVICE_COUNT), 2u);
}

TEST_F(SCTCHost, TheNewUnitsAndDevicesAreLinkedToThePartnersPortAndHandedBack)
{
    ASSERT_EQ(define({partitionImage(0x4000, 2), processorImage(0x4001)}), 0);
    EXPECT_EQ(stored("CUI "), 2u);
    EXPECT_EQ(stored("DVI "), 2u);
    ASSERT_EQ(ocl_size(cus_), 2);
    ASSERT_EQ(ocl_size(devices_), 2);
    for (uint32_t number : {0x4000u, 0x4001u}) {
        tagHCU* cu = hiHCu_find(number);
        ASSERT_NE(cu, nullptr);
        EXPECT_GE(ocl_getIndex(cus_, reinterpret_cast<intptr_t>(cu)), 0);
        OCL units = ocl_new(2);
        HChpid_HCuSet(first_, &units);
        EXPECT_GE(ocl_getIndex(units, reinterpret_cast<intptr_t>(cu)), 0) << "on the first CHPID";
        ocl_del(units);
        EXPECT_EQ(vla_size(cu->vlaHPorts), 1);
        EXPECT_EQ(vla_get(cu->vlaHPorts, 0), reinterpret_cast<intptr_t>(port_));
    }
    for (uint32_t k = 0; k < 2; ++k) {
        tagHDEV* device = hiHDev_find((kFirstDevice + k) << 16);
        ASSERT_NE(device, nullptr);
        EXPECT_STREQ(device->szDevUnit, "SCTC");
        EXPECT_EQ(ocl_at(devices_, static_cast<int32_t>(k)), reinterpret_cast<intptr_t>(device));
    }
}

TEST_F(SCTCHost, WhatAPhysicalObjectBindsIsLinkedButNotReportedAndKnownDevicesLoseTheirPartitions)
{
    UpkoBuilder(server().store(), UPKO).controlUnit(0x4000, "SCTC").devices(kFirstDevice, 1, "SCTC");
    tagHCU* bound = HCu_saveNew(0x4000);
    std::strcpy(bound->szCuUnit, "SCTC");
    bound->lpCtrlunit = reinterpret_cast<tagCTRLUNIT*>(undo_saveNew(TYPE_CTRLUNIT));
    tagHDEV* known = HDev_saveNew(kFirstDevice << 16);
    std::strcpy(known->szDevUnit, "SCTC");
    ASSERT_EQ(HObjs_link(known, partition_), 0);
    ASSERT_EQ(define({partitionImage(0x4000, 2)}), 0);
    EXPECT_EQ(ocl_size(cus_), 0) << "bound to a physical control unit";
    EXPECT_EQ(vla_size(bound->vlaHPorts), 1) << "linked all the same";
    EXPECT_EQ(vla_size(known->vlaHParts), 0) << "the reply brings none";
    ASSERT_EQ(ocl_size(devices_), 2) << "neither device is bound";
    EXPECT_EQ(ocl_at(devices_, 0), reinterpret_cast<intptr_t>(known));
}

TEST_F(SCTCHost, TheUnitsGoToTheFirstSpannedInstancesPortOrToNone)
{
    // The partner is the CSS 1 instance of a CHPID spanned over CSS 0 and 1;
    // only the CSS 0 instance has the port.
    ASSERT_EQ(HObjs_unlink(partner_, port_), 0);
    tagHCHPID* instance0 = partner_;
    tagHCHPID* instance1 = loadChpid("P2", 0x30, 1, 3);
    ASSERT_NE(instance1, nullptr);
    for (tagHCHPID* c : {instance0, instance1}) {
        c->ulAccessMode = 3;
        obuSetChpidSpannedIn(c, 0, true);
        obuSetChpidSpannedIn(c, 1, true);
        ASSERT_EQ(c->ulAccessMode, CHPID_ACCESS_SPAN);
    }
    partner_ = instance1;
    ASSERT_EQ(HObjs_link(instance0, port_), 0);
    ASSERT_EQ(define({processorImage(0x4000)}), 0);
    EXPECT_EQ(vla_size(hiHCu_find(0x4000)->vlaHPorts), 1) << "the first spanned instance's port";
    ASSERT_EQ(HObjs_unlink(instance0, port_), 0);
    ASSERT_EQ(define({processorImage(0x4001)}), 0);
    EXPECT_EQ(vla_size(hiHCu_find(0x4001)->vlaHPorts), 0) << "neither instance has a port";
}

TEST_F(SCTCHost, ARefusalChangesNothingAndImpliedChangesComeBackWhole)
{
    // A known device that would lose its partitions.
    tagHDEV* known = HDev_saveNew(kFirstDevice << 16);
    std::strcpy(known->szDevUnit, "SCTC");
    ASSERT_EQ(HObjs_link(known, partition_), 0);
    // The unit's host change stands already: the fault is the request's own.
    ASSERT_EQ(hiUOWBeginHOMUpdate(), 0u);
    HomFaults refused;
    refused.count = 1;
    refused.returnCode = HOM_FAILED;
    server().setFaults(refused);
    int32_t outstanding = ocl_countOutstanding(nullptr);
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(define({partitionImage(0x4000, 2)}), static_cast<int32_t>(0xA0000008u));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "no new object, no link gone";
    EXPECT_EQ(ocl_size(cus_) + ocl_size(devices_), 0);
    EXPECT_EQ(ocl_countOutstanding(nullptr), outstanding) << "every list freed";

    HomRecord cui = UpkoBuilder::record("CUI ", 124);
    UpkoBuilder::number(cui, 8, 0x4000);
    UpkoBuilder::text(cui, 12, 8, "SCTC");
    // The host deleted control unit 4100 along with it: marked.
    tagHCU* gone = HCu_saveNew(0x4100);
    answer(HRB_SET, HRB_CHPID, {cui, homwire::impliedDelete(HRB_PCU, 0x4100)});
    const int32_t rc = define({partitionImage(0x4000, 0)});
    EXPECT_EQ(static_cast<uint32_t>(rc), HI_RC_IMPLIED_CHANGES);
    EXPECT_EQ(ocl_size(cus_), 1);
    EXPECT_EQ(hitest::impliedDeletes(), std::vector<void*>{gone});
    EXPECT_TRUE(hitest::markedDeleted(gone));
    EXPECT_EQ(hitest::closeImpliedChange(), 0);
    EXPECT_EQ(hiHCu_find(0x4100), nullptr);
    EXPECT_NE(hiHCu_find(0x4000), nullptr);
}

TEST_F(SCTCHost, TheStandInChecksEveryImageBeforeKeepingAny)
{
    tagSCTCIMAGEHCU noCTC = partitionImage(0x4001, 2);
    std::strcpy(noCTC.szDevType, "3390");
    EXPECT_TRUE(rh_failed(define({partitionImage(0x4000, 2), noCTC})));
    EXPECT_EQ(stored("CUI "), 0u);
    EXPECT_EQ(stored("DVI "), 0u);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
}

} // namespace sctchost
} // namespace
