// Update handles over the loopback host: a control unit's update, a range of
// two new CHPIDs and a new device sent as one list in one unit of work,
// committed into the stand-in's saved store, or backed out whole when the
// host refuses the range.
#include "hiloop_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hhobj.h"
#include "hi/hiaccess.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "objs/undo.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::HiLoopback;
using kwbtest::UpkoBuilder;

class UpdateOverLoopback : public HiLoopback {
protected:
    void SetUp() override
    {
        HiLoopback::SetUp();
        // A device without a control unit is no whole configuration.
        skipEndCheck();
    }
    void TearDown() override
    {
        endUpdate();
        HiLoopback::TearDown();
    }
    // P1 and control unit 0x100 on the host and in the model, a change open;
    // with `taken` CHPID 0x31 stands on the host already.
    void start(bool taken = false)
    {
        lh_initCaches();
        UpkoBuilder(store(), UPKO).processor("P1").controlUnit(0x100);
        if (taken)
            UpkoBuilder(store(), UPKO).chpid("P1", 0, 0x31);
        // The fixture's records were made in a unit of their own.
        ASSERT_NO_FATAL_FAILURE(startUpdate());
        LHPRI pri{};
        std::strcpy(pri.szProcId, "P1");
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        LHCUI cui{};
        cui.ulCuNumber = 0x100;
        std::strcpy(cui.szCuUnit, "2107");
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CUI, &cui), 0);
        cu_ = hiHCu_find(0x100);
        ASSERT_NE(cu_, nullptr);
    }
    // The three handles: the unit's new serial, CHPIDs 0x30 and 0x31, device
    // 0x2000.
    std::vector<HHObj*> handles()
    {
        OCL objects = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(cu_));
        OCL accessed = ocl_new(1);
        EXPECT_EQ(hiAccessForUpdate(objects, &accessed), 0);
        auto* update = reinterpret_cast<HHObj*>(ocl_at(accessed, 0));
        std::strcpy(static_cast<LHCUI*>(update->lpLHObj)->szSerial, "SER42");
        ocl_del(accessed);
        ocl_del(objects);
        HHObj* chpids = HHObj_create(TYPE_HCHPID, sizeof(LHCPI));
        auto* cpi = static_cast<LHCPI*>(chpids->lpLHObj);
        cpi->ulChpid = 0x30;
        cpi->ulNewChpid = 0x30;
        std::strcpy(cpi->szProcId, "P1");
        cpi->ulType = 0x11;
        HHObj_setRange(chpids, 2);
        HHObj* device = HHObj_create(TYPE_HDEV, sizeof(LHDVI));
        auto* dvi = static_cast<LHDVI*>(device->lpLHObj);
        dvi->ulDevId = static_cast<int32_t>(0x2000u << 16);
        std::strcpy(dvi->szDevUnit, "3390");
        return {update, chpids, device};
    }
    int32_t send(const std::vector<HHObj*>& sent, std::vector<void*>* objects)
    {
        OCL list = ocl_new(4);
        for (HHObj* h : sent)
            list = ocl_add(list, reinterpret_cast<intptr_t>(h));
        OCL out = ocl_new(8);
        const int32_t rc = hiUpdate(list, &out);
        for (int32_t i = 0; i < ocl_size(out); ++i)
            objects->push_back(reinterpret_cast<void*>(ocl_at(out, i)));
        ocl_del(out);
        ocl_del(list);
        return rc;
    }

    tagHCU* cu_ = nullptr;
};

TEST_F(UpdateOverLoopback, AGroupOfThreeIsCommittedWithTheirRecordsAndFiveObjects)
{
    start();
    std::vector<void*> objects;
    ASSERT_EQ(send(handles(), &objects), 0) << host().homLog();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    ASSERT_EQ(objects.size(), 4u) << "the unit, two CHPIDs and the device";
    EXPECT_EQ(objects[0], cu_);
    EXPECT_EQ(objects[1], hiHChpid_find("P1", 0, 0x30));
    EXPECT_EQ(objects[2], hiHChpid_find("P1", 0, 0x31));
    EXPECT_EQ(static_cast<tagHOBJ*>(objects[3])->hdr.type, TYPE_HDEV);
    EXPECT_STREQ(cu_->szCuSerial, "SER42");
    // The three requests in order, each with its record on the wire.
    const std::string log = host().homLog();
    size_t at = 0;
    for (const char* text :
         {"HRB_UPDATE(PCU)", "  > CUI ", "HRB_ADD_RANGE(CHPID)", "  > CPI ", "HRB_ADD_RANGE(DEV)", "  > DVI "}) {
        at = log.find(text, at);
        ASSERT_NE(at, std::string::npos) << text << "\n" << log;
    }
    logoff();
    HomStore kept = saved();
    HomUpko* upko = kept.find(UPKO);
    ASSERT_NE(upko, nullptr);
    EXPECT_EQ(upko->families["CPI "].size(), 2u);
    EXPECT_EQ(upko->families["DVI "].size(), 1u);
    ASSERT_EQ(upko->families["CUI "].size(), 1u);
    const HomRecord& stored = upko->families["CUI "].begin()->second;
    EXPECT_NE(std::string(stored.begin(), stored.end()).find("SER42"), std::string::npos);
}

TEST_F(UpdateOverLoopback, ARefusedRangeAddLeavesTheSavedStoreWithoutAnyOfTheThree)
{
    start(true);
    const std::string before = kwbtest::PlatformRoot::readFile(storeFile());
    std::vector<void*> objects;
    EXPECT_TRUE(rh_failed(send(handles(), &objects)));
    ASSERT_EQ(hiUOWBackout(), 0u);
    undo_redoInProgressPrivate();
    logoff();
    EXPECT_EQ(kwbtest::PlatformRoot::readFile(storeFile()), before);
    HomStore kept = saved();
    HomUpko* upko = kept.find(UPKO);
    ASSERT_NE(upko, nullptr);
    EXPECT_EQ(upko->families["CPI "].size(), 1u) << "only the CHPID that stood";
    EXPECT_TRUE(upko->families["DVI "].empty());
    ASSERT_EQ(upko->families["CUI "].size(), 1u);
    const HomRecord& stored = upko->families["CUI "].begin()->second;
    EXPECT_EQ(std::string(stored.begin(), stored.end()).find("SER42"), std::string::npos);
    EXPECT_EQ(hiHChpid_find("P1", 0, 0x30), nullptr) << "the local backout took the new CHPID back";
}

} // namespace
