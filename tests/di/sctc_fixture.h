// Serial CTC connections on real records: two CHPIDs of one processor
// joined point to point by a serial CTC linkage controller, and the CTC
// control units by which each side addresses the images of the other.
#pragma once

#include "connect_fixture.h"
#include "di/find.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"

namespace kwbtest {

class SctcFixture : public ConnectFixture {
protected:
    void SetUp() override
    {
        ConnectFixture::SetUp();
        subsystp_createDefault();
        SCTC_init();
    }
    void TearDown() override
    {
        SCTC_init();
        ConnectFixture::TearDown();
    }

    // Two CHPIDs of the types (access mode as given) joined physically.
    std::pair<tagHCHPID*, tagHCHPID*> linkedPair(uint32_t number, uint32_t typeA, uint32_t typeB, uint32_t modeB = 1)
    {
        tagHCHPID* a = path_findHChpid(chpidPath(number, typeA));
        tagHCHPID* b = host.chpid(proc(), number + 1, 0, typeB, modeB);
        PhysModelTest::path(b);
        EXPECT_TRUE(path_connectSCTCPath(a->lpPath, b->lpPath));
        return {a, b};
    }
    // A CTC control unit placed in a controller of its own, defined for the
    // chpid's processor with the CUADD, attached with the link address (-1:
    // none).
    tagHCUCHPID* ctcCu(tagHCHPID* chpid, uint32_t cuAddr = 0, int32_t linkAddress = -1, const char* unit = "SCTC")
    {
        tagHCU* cu = host.cu(nextCu_++, unit);
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment(controller(subsystem()), 0)));
        host.cuProc(cu, chpid->lpChpidProc, chpid->ulCssId)->ulCuAddr = cuAddr;
        tagHCUCHPID* attachment = host.cuChpid(cu, chpid);
        if (linkAddress >= 0) {
            attachment->eDLAFlg = 'Y';
            attachment->ulDLA = static_cast<uint32_t>(linkAddress);
        }
        return attachment;
    }
    // The current-view list, given back at once: the records stay valid
    // until the next rebuild.
    static std::vector<tagSCTCCPINFO*> connections()
    {
        OCL list = nullptr;
        SCTC_getAllConnections(&list);
        std::vector<tagSCTCCPINFO*> records;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            records.push_back(reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list, i)));
        SCTC_releaseAll(&list);
        return records;
    }
    static std::vector<tagHCU*> imageCus(const tagSCTCCPINFO* record, bool ctcSide)
    {
        std::vector<tagHCU*> cus;
        const int32_t n = ctcSide ? record->nCTCImageCus : record->nCNCImageCus;
        for (int32_t i = 0; i < n; ++i)
            cus.push_back((ctcSide ? record->lpCTCImageCuProcs : record->lpCNCImageCuProcs)[i]->lpHCu);
        std::sort(cus.begin(), cus.end());
        return cus;
    }

private:
    uint32_t nextCu_ = 0x4000;
};

} // namespace kwbtest
