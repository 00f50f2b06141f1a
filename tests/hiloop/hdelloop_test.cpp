// Deletes and a copy over the loopback host: a CHPID, a control unit and
// three devices deleted in one unit of work and committed into the
// stand-in's saved store, or refused and backed out whole; and a processor
// copied with its partitions and CHPIDs.
#include "hiloop_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "di/hostupd.h"
#include "di/resync.h"
#include "di/stringtp.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hhobj.h"
#include "hi/hicopy.h"
#include "hi/hidel.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "objs/lebytes.h"
#include "objs/undo.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::HiLoopback;
using kwbtest::UpkoBuilder;

constexpr uint32_t kCoiSize = 52;

class DeleteOverLoopback : public HiLoopback {
protected:
    void TearDown() override
    {
        endUpdate();
        // The device lookup names this test's devices, which the next
        // test's pools no longer hold.
        hifind_resetLookupTables();
        HiLoopback::TearDown();
    }
    // P1 with CHPID 0x40 and partition LP1 (the CHPID in its candidate
    // list), control unit 0x100 on the CHPID, devices 0x1000 to 0x1002; on
    // the host and in the model, a change open in a unit of work; with
    // `stray` device 0x1003 in the model only.
    void start(bool stray = false)
    {
        lh_initCaches();
        UpkoBuilder(store(), UPKO)
            .processor("P1")
            .partition("P1", 0, "LP1", 1)
            .chpid("P1", 0, 0x40)
            .chpidPartition("P1", 0, 0x40, "LP1")
            .controlUnit(0x100)
            .devices(0x1000, 3);
        HomRecord coi = UpkoBuilder::record("COI ", kCoiSize);
        UpkoBuilder::number(coi, 8, 0x40);
        UpkoBuilder::text(coi, 12, 8, "P1");
        UpkoBuilder::number(coi, 20, 0x100);
        std::string error;
        ASSERT_TRUE(HomStore::put(*store().find(UPKO), coi.data(), static_cast<uint32_t>(coi.size()), error)) << error;
        // The model is made in a unit of its own, which the test's unit
        // cannot back out.
        ASSERT_NO_FATAL_FAILURE(startUpdate());
        LHPRI pri{};
        std::strcpy(pri.szProcId, "P1");
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        LHPAI pai{};
        std::strcpy(pai.szName, "LP1");
        std::strcpy(pai.szProcId, "P1");
        pai.eImageNumPresent = 'Y';
        pai.ulImageNum = 1;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
        LHCPI cpi{};
        cpi.ulChpid = 0x40;
        cpi.ulNewChpid = 0x40;
        std::strcpy(cpi.szProcId, "P1");
        cpi.ulType = 0x11;
        cpi.ulAccessMode = 1;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        LHCHI chi{};
        chi.ulChpid = 0x40;
        std::strcpy(chi.szProcId, "P1");
        std::strcpy(chi.szPartName, "LP1");
        chi.ulLinkType = 1;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CHI, &chi), 0);
        LHCUI cui{};
        cui.ulCuNumber = 0x100;
        std::strcpy(cui.szCuUnit, "2107");
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CUI, &cui), 0);
        LHCOI link{};
        link.ulChpid = 0x40;
        std::strcpy(link.szProcId, "P1");
        link.ulCuNumber = 0x100;
        link.eDLAFlg = 'N';
        link.eDLA2ByteFlg = 'N';
        ASSERT_EQ(LHOBJ_loadRecord(LHT_COI, &link), 0);
        for (uint32_t n = 0x1000; n < (stray ? 0x1004u : 0x1003u); ++n)
            loadDevice(n);
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    }
    static void loadDevice(uint32_t number)
    {
        LHDVI dvi{};
        dvi.ulDevId = static_cast<int32_t>(number << 16);
        std::strcpy(dvi.szDevUnit, "3390");
        dvi.ulBaseDevId = dvi.ulDevId;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_DVI, &dvi), 0);
    }
    std::vector<void*> doomed()
    {
        return {hiHChpid_find("P1", 0, 0x40), hiHCu_find(0x100), hiHDev_find(0x1000u << 16), hiHDev_find(0x1001u << 16),
                hiHDev_find(0x1002u << 16)};
    }
    int32_t del(const std::vector<void*>& objects)
    {
        OCL list = ocl_new(8);
        for (void* o : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(o));
        const int32_t rc = hiDel(list, 1);
        ocl_del(list);
        return rc;
    }
    // What the data interface does with the implied deletes.
    static void cleanUp()
    {
        STA* deleted = sta_new(16, HI_UPDATES_GROWTH, 0);
        hiDeletedHObjSet(&deleted);
        for (uint32_t i = 0; i < sta_size(deleted); ++i)
            hiHObj_clearDeletePending(deleted->items[i]);
        sta_del(deleted);
        ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    }
    static int32_t live(OBJTYPEID type)
    {
        OCL all = ocl_new(8);
        const int32_t n = HObj_allSet(type, &all);
        ocl_del(all);
        return n;
    }
};

TEST_F(DeleteOverLoopback, ACHPIDAUnitAndThreeDevicesAreCommittedWithoutTheirLinks)
{
    start();
    const int32_t rc = del(doomed());
    ASSERT_FALSE(rh_failed(rc)) << host().homLog();
    EXPECT_EQ(rc, static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)) << "the unit's link and the partition access";
    cleanUp();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    const std::string log = host().homLog();
    size_t at = 0;
    for (const char* text : {"HRB_DELETE(CHPID)", "HRB_DELETE(PCU)", "  < IDI ", "HRB_DELETE(DEVID) RANGE", "  > CII ",
                             "  < IDI ", "  < IDI ", "  < IDI "}) {
        at = log.find(text, at);
        ASSERT_NE(at, std::string::npos) << text << "\n" << log;
    }
    EXPECT_EQ(live(TYPE_HCHPID) + live(TYPE_HCU) + live(TYPE_HDEV), 0);
    EXPECT_EQ(live(TYPE_HCUCHPID) + live(TYPE_HCHPIDPART), 0);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    logoff();
    HomStore kept = saved();
    HomUpko* upko = kept.find(UPKO);
    ASSERT_NE(upko, nullptr);
    for (const char* type : {"CPI ", "CHI ", "COI ", "CUI ", "DVI "})
        EXPECT_TRUE(upko->families[type].empty()) << type;
    EXPECT_EQ(upko->families["PAI "].size(), 1u) << "the partition stays";
}

TEST_F(DeleteOverLoopback, ARefusedDeleteIsBackedOutOfStoreAndModel)
{
    start(true);
    const std::string before = kwbtest::PlatformRoot::readFile(storeFile());
    // The fourth device is not on the host: the ranged delete is refused
    // after the CHPID and the unit went.
    std::vector<void*> objects = doomed();
    objects.push_back(hiHDev_find(0x1003u << 16));
    EXPECT_TRUE(rh_failed(del(objects)));
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    ASSERT_EQ(hiUOWBackout(), 0u);
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    hifind_resetLookupTables();
    EXPECT_NE(hiHChpid_find("P1", 0, 0x40), nullptr);
    EXPECT_NE(hiHCu_find(0x100), nullptr);
    EXPECT_EQ(live(TYPE_HDEV), 4);
    EXPECT_EQ(live(TYPE_HCUCHPID), 1);
    logoff();
    EXPECT_EQ(kwbtest::PlatformRoot::readFile(storeFile()), before);
}

TEST_F(DeleteOverLoopback, AProcessorCopyIsCommittedWithItsPartitionsAndCHPIDs)
{
    start();
    HHObj* handle = HHObj_create(TYPE_HPROC, sizeof(LHPRI));
    std::strcpy(static_cast<LHPRI*>(handle->lpLHObj)->szProcId, "P2");
    // The mapping record: CHPID 40 copied under its own number.
    HomRecord smi = UpkoBuilder::record("SMI ", 104 + 9);
    le_put32(smi.data() + 92, 1);
    const uint8_t entry[9] = {0x40, 0x40, 255, 255, 255, 255, 0, 'N', 0};
    std::memcpy(smi.data() + 104, entry, sizeof entry);
    tagHOBJ* made = nullptr;
    ASSERT_EQ(hiCopy(handle, &made, hiHProc_find("P1"), smi.data(), 0), 0) << host().homLog();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, reinterpret_cast<tagHOBJ*>(hiHProc_find("P2")));
    EXPECT_NE(hiHChpid_find("P2", 0, 0x40), nullptr);
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    HomStore kept = saved();
    HomUpko* upko = kept.find(UPKO);
    ASSERT_NE(upko, nullptr);
    EXPECT_EQ(upko->families["PRI "].size(), 2u);
    EXPECT_EQ(upko->families["PAI "].size(), 2u);
    EXPECT_EQ(upko->families["CPI "].size(), 2u);
}

// Through the data interface's copy: the mapping record made of the
// wizard's entries, one CHPID of two copied and the partition renamed,
// passes the host's conversion and the copy comes back.
TEST_F(DeleteOverLoopback, TheDataInterfacesCopySendsTheMappingRecordOfItsEntries)
{
    start();
    HHObj* handle = HHObj_create(TYPE_HPROC, sizeof(LHPRI));
    std::strcpy(static_cast<LHPRI*>(handle->lpLHObj)->szProcId, "P2");
    const ChpidMapEntry chpids[] = {{0, 0x40, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 'N', 0x80},
                                    {0, 0x41, -1, 0xFF, 0xFF, 0xFF, 0xFF, 'N', 0x80}};
    const PartitionMapEntry parts[] = {{"LP1", "LP1", 1}};
    tagHOBJ* made = nullptr;
    ASSERT_EQ(hu_copyHObj(handle, &made, hiHProc_find("P1"), 2, 1, chpids, 1, parts, 0), 0) << host().homLog();
    EXPECT_EQ(made, reinterpret_cast<tagHOBJ*>(hiHProc_find("P2")));
    EXPECT_EQ(HHObj_first(), nullptr) << "the copy frees the handle";
    EXPECT_EQ(made->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
}

// Through the data interface with a host session: the device's physical
// counterpart goes before the host interface destroys it, and the unit's
// link and attachment with the implied change.
TEST_F(DeleteOverLoopback, TheResynchronisationsDeleteUnbindsBeforeTheHostInterfaceDestroys)
{
    start();
    stringtp_createDefault();
    tagHDEV* device = hiHDev_find(0x1000u << 16);
    resync_createStringForHDev(device);
    ASSERT_NE(device->lpDevice, nullptr);
    const int32_t devices = op_countObjs(TYPE_DEVICE);
    OCL list = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(device));
    const int32_t rc = resync_deleteHObjs(nullptr, list, 1);
    ocl_del(list);
    ASSERT_FALSE(rh_failed(rc)) << host().homLog();
    EXPECT_EQ(hiHDev_find(0x1000u << 16), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_DEVICE), devices - 1);
    EXPECT_EQ(GstaHiUpdates, nullptr) << "the implied change is cleaned up";
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    OCL units = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(hiHCu_find(0x100)));
    EXPECT_FALSE(rh_failed(resync_deleteHObjs(nullptr, units, 1)));
    ocl_del(units);
    EXPECT_EQ(live(TYPE_HCU) + live(TYPE_HCUCHPID), 0);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
}

} // namespace
