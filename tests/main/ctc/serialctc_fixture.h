// The serial CTC dialogs' tests: the small connection model with its serial
// CTC pair (point to point unless a test asks for the switched form),
// standalone, the fake host at the call seam making the image control units
// it is asked for in the model; the connection record is the test's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>

#include "di/objbar.h"
#include "di/sctc.h"
#include "di/sctcimage.h"
#include "di/sctcinfo.h"
#include "di/subsystp.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hostdlg_fixture.h"
#include "main/ctc/sctcdlgs.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "support/connection_fixture.h"
#include "support/fake_host.h"
#include "support/host_effects.h"

namespace maintest {

class SerialCtcTest : public HostDialogTest {
protected:
    // A host refusal.
    static constexpr int32_t kHostSaysNo = static_cast<int32_t>(0x80001234u);

    explicit SerialCtcTest(bool switched = false, uint32_t partitions = 2, bool cabled = true)
        : HostDialogTest(DialogConfig::standalone), switched_(switched), partitions_(partitions), cabled_(cabled)
    {
    }
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        fake.imageHCusInModel = [this](const kwbtest::FakeHost::ImageHCuRequest& request, OCL* cus, OCL* devices) {
            return model.host.defineImageHCus(request, cus, devices);
        };
        kwbtest::applyUpdatesInModel(fake);
        fake.linkInModel = [](void* a, void* b, bool connect) {
            return connect ? HObjs_link(a, b) : HObjs_unlink(a, b);
        };
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        uow_startNull(__FILE_NAME__, __LINE__);
        subsystp_createDefault();
        model.build();
        model.ctcPair(switched_, partitions_, cabled_);
        SCTC_init();
    }
    void TearDown() override
    {
        if (connection != nullptr)
            SCTCCPInfo_destroy(connection);
        dropUnits();
        scope_.reset();
        chpidTypeSet_createBuiltIn();
        SCTC_init();
        hifind_resetLookupTables();
        HostDialogTest::TearDown();
    }
    // A host's CHPID type table, in which fibre-channel CHPIDs also talk to
    // each other (the built-in table has them take no part in CTC).
    void fibreChannelCtcTypes()
    {
        using kwbtest::FakeHost;
        fake.homReplies.push_back(
            {{FakeHost::ctqRecord("CNC", 3, CHPT_SCTC, {}, {4}), FakeHost::ctqRecord("CTC", 4, CHPT_SCTC, {}, {3, 15}),
              FakeHost::ctqRecord("FC", CHPID_TYPE_LURKE, CHPT_SCTC, {}, {CHPID_TYPE_LURKE}),
              FakeHost::ctqRecord("FCV", 15, CHPT_SCTC, {}, {4})},
             0});
        ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
    }
    // The model is built, outside the undo, and the record made with the
    // image control units the model has: the user's turn.
    void ready()
    {
        uow_end("");
        dropUnits();
        connection = SCTCCPInfo_new(model.ctc, model.cnc);
        SCTCCPInfo_recompute(connection);
        fake.clearLog();
        calllog_clear();
    }
    // The image control unit of the image on the CHPID's side with devices
    // from the first number, made as the dialogs make one (placed, its
    // devices at unit addresses from 00), while the model is built; in the
    // pair's connection unless another pair is given.
    tagHCU* imageUnit(tagHCHPID* chpid, const void* image, uint32_t number, uint32_t firstDevice, int32_t devices,
                      tagHCHPID* ctcSide = nullptr, tagHCHPID* cncSide = nullptr)
    {
        tagSCTCCPINFO* record =
            SCTCCPInfo_new(ctcSide != nullptr ? ctcSide : model.ctc, cncSide != nullptr ? cncSide : model.cnc);
        tagSCTCIMAGEHCU request;
        request.lpImage = static_cast<tagHEADER*>(const_cast<void*>(image));
        request.ulCuNumber = number;
        request.ulFirstDevNumber = firstDevice << 16;
        request.lDevCount = devices;
        EXPECT_EQ(SCTCCPInfo_createImageCUs(record, chpid, &request, 1, window()), 1);
        SCTCCPInfo_destroy(record);
        fake.imageHCuRequests.clear();
        return hiHCu_find(number);
    }
    // A CTC control unit on the CHPID with the link address and the CUADD
    // that reaches no partner: proposed, never an image control unit.
    tagHCU* proposedUnit(tagHCHPID* chpid, uint32_t number, uint32_t linkAddress, uint32_t cuAddr)
    {
        tagHCU* cu = model.host.cu(number, "SCTC");
        // Placed in C1, which no cable reaches.
        HCu_bindToCtrlUnit(cu,
                           ctrlunit_createInSegment(reinterpret_cast<tagSEGMENT*>(vla_get(model.c1->vlaSegments, 0))));
        model.host.cuProc(cu, chpid->lpChpidProc, chpid->ulCssId)->ulCuAddr = cuAddr;
        tagHCUCHPID* link = model.host.cuChpid(cu, chpid);
        link->eDLAFlg = 'Y';
        link->ulDLA = linkAddress;
        link->eDLA2ByteFlg = 'N';
        return cu;
    }
    static std::string barText(const void* object, uint16_t flags)
    {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(object, text, sizeof text, flags);
        return text;
    }
    static std::string imageText(const void* image, tagHCHPID* chpid)
    {
        char text[RINGSTRING_SIZE] = {};
        SCTC_imageText(image, chpid, text, sizeof text);
        return text;
    }
    // The images of the CHPID's side, in the record's order.
    std::vector<tagHEADER*> images(tagHCHPID* chpid) const
    {
        OclTemplate<tagHEADER> set(8);
        SCTCCPInfo_getImageSet(connection, chpid, set.getOclRef());
        return set.toVector();
    }
    // The height of an owner-drawn row of that many lines.
    static UINT rowHeight(int lines)
    {
        return static_cast<UINT>(HIWORD(GetMenuCheckMarkDimensions()) * (lines + 0.12));
    }
    // The selected rows of a list with several selections.
    static std::vector<int> selectedRows(kwbtest::Dialog& d, int id)
    {
        std::vector<int> rows;
        const auto n = static_cast<int>(SendMessage(d.item(id), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            if (SendMessage(d.item(id), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                rows.push_back(i);
        return rows;
    }
    // Edit > Undo's item for the unit that ended last.
    static std::string undoItem(const char* unit) { return std::string("Undo ") + unit + "\tAlt+Backspace"; }

    kwbtest::FakeHost fake;
    kwbtest::ConnectionFixture model;
    tagSCTCCPINFO* connection = nullptr;

private:
    bool switched_;
    uint32_t partitions_;
    bool cabled_;
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

} // namespace maintest
