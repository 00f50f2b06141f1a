// The image control units of a CTC connection over loopback: defined on the
// host in one request and committed, the stand-in's saved store and the
// model then hold the units with their devices; refused, neither changes.
#include "hiloop_fixture.h"

#include <cstring>
#include <string>

#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hsctc.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhkey.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

constexpr uint32_t kSwitch = 0x61;
constexpr uint32_t kPort = 0x05;

// P1's CHPID 0x20 and P2's CHPID 0x30 behind port 0x05 of switch 0x61, in
// the store and in the model, with the host-object library's online
// backend and a change open.
class SCTCOverLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        UpkoBuilder(store(), UPKO)
            .processor("P1")
            .processor("P2")
            .chpid("P1", 0, 0x20)
            .chpid("P2", 0, 0x30)
            .partition("P2", 0, "LP01", 1);
        lh_initCaches();
        ASSERT_NO_FATAL_FAILURE(startUpdate());
        for (const char* proc : {"P1", "P2"}) {
            LHPRI pri{};
            std::strcpy(pri.szProcId, proc);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        }
        for (const auto& [proc, id] : {std::pair{"P1", 0x20}, std::pair{"P2", 0x30}}) {
            LHCPI cpi{};
            cpi.ulChpid = id;
            std::strcpy(cpi.szProcId, proc);
            cpi.ulType = 4;
            cpi.ulAccessMode = 1;
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        }
        LHPAI pai{};
        std::strcpy(pai.szName, "LP01");
        std::strcpy(pai.szProcId, "P2");
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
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
        first_ = hiHChpid_find("P1", 0, 0x20);
        partner_ = hiHChpid_find("P2", 0, 0x30);
        ASSERT_TRUE(port_ && first_ && partner_);
        ASSERT_EQ(HObjs_link(partner_, port_), 0);
        cus_ = ocl_new(2);
        devices_ = ocl_new(4);
        images_[0].lpImage = &hiHPart_find("P2", 0, "LP01", 0)->hdr;
        images_[0].ulCuNumber = 0x4000;
        images_[0].ulFirstDevNumber = 0x5000u << 16;
        images_[0].lDevCount = 2;
        std::strcpy(images_[0].szDevType, "SCTC");
        images_[1].lpImage = &hiHProc_find("P2")->hdr;
        images_[1].ulCuNumber = 0x4001;
        images_[1].ulFirstDevNumber = 0x5010u << 16;
        images_[1].lDevCount = 1;
        std::strcpy(images_[1].szDevType, "SCTC");
    }
    void TearDown() override
    {
        ocl_del(cus_);
        ocl_del(devices_);
        endUpdate();
        HiLoopback::TearDown();
    }
    int32_t define() { return hiSCTC_addImageHCus(first_, 0, 0, partner_, images_, 2, "SER01", &cus_, &devices_); }

    tagHCHPID* first_ = nullptr;
    tagHCHPID* partner_ = nullptr;
    tagHPORT* port_ = nullptr;
    tagSCTCIMAGEHCU images_[2];
    OCL cus_ = nullptr;
    OCL devices_ = nullptr;
};

TEST_F(SCTCOverLoopback, TwoImagesAreCommittedWithTheirDevicesAndLinked)
{
    skipEndCheck(); // the image devices come back attached but not linked to their control units
    ASSERT_EQ(define(), 0) << host().homLog();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    const std::string log = host().homLog();
    const size_t set = log.find("application \"HRB_SET(CTC)\" records 2:");
    ASSERT_NE(set, std::string::npos) << log;
    // Type and length, CHPID 0x20, processor P1, an empty text, then the
    // first image's control unit.
    EXPECT_EQ(log.compare(log.find('\n', set) + 1, 73,
                          "  > CTC  43544320FC000000200000005031202020202020202020202020202000400000"),
              0)
        << log;
    HomStore kept = saved();
    HomUpko* upko = kept.find(UPKO);
    ASSERT_NE(upko, nullptr);
    EXPECT_EQ(upko->families["CUI "].size(), 2u);
    EXPECT_EQ(upko->families["COI "].size(), 2u);
    EXPECT_EQ(upko->families["DVI "].size(), 3u);
    EXPECT_EQ(upko->families["DAI "].size(), 3u);
    ASSERT_EQ(ocl_size(cus_), 2);
    EXPECT_EQ(ocl_size(devices_), 3);
    for (uint32_t number : {0x4000u, 0x4001u}) {
        tagHCU* cu = hiHCu_find(number);
        ASSERT_NE(cu, nullptr);
        EXPECT_EQ(vla_size(cu->vlaHCuChpids), 1) << "on the first CHPID";
        ASSERT_EQ(vla_size(cu->vlaHPorts), 1);
        EXPECT_EQ(vla_get(cu->vlaHPorts, 0), reinterpret_cast<intptr_t>(port_));
    }
    for (uint32_t number : {0x5000u, 0x5001u, 0x5010u})
        EXPECT_NE(hiHDev_find(number << 16), nullptr);
}

TEST_F(SCTCOverLoopback, ARefusedDefinitionLeavesModelAndSavedStore)
{
    std::strcpy(images_[1].szDevType, "3390");
    const std::string before = PlatformRoot::readFile(storeFile());
    EXPECT_EQ(define(), static_cast<int32_t>(0xA000000Cu)) << host().homLog();
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
    EXPECT_EQ(ocl_size(cus_) + ocl_size(devices_), 0);
    ASSERT_EQ(hiUOWBackout(), 0u);
    dropUnits();
    logoff();
    EXPECT_EQ(PlatformRoot::readFile(storeFile()), before);
}

} // namespace
} // namespace kwbtest
