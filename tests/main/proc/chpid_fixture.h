// The CHPID dialogs' tests against the HOM server stand-in in-process:
// processors in LPAR mode whose support levels the host answers, CHPIDs
// made in the model and stored on the host as a refresh would have read
// them, and the host's type table with an IQD type.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hproc.h"
#include "hi/lhrec.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "rh_builder_fixture.h"
#include "support/fake_host.h"
#include "support/host_model.h"

namespace maintest {

constexpr uint32_t kChpidOSD = 21;
constexpr uint32_t kChpidIQD = 24;

class ChpidDialogTest : public HostDialogTest {
protected:
    // Host offsets of a support-level record's PCHID and OSD priority
    // queuing flags.
    static constexpr uint32_t PRQ_PCHID = 165;
    static constexpr uint32_t PRQ_OSDPRIO = 107;

    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        chpidTypeSet_createBuiltIn();
        HostDialogTest::TearDown();
    }
    // The model built and on the host: the user's turn.
    void ready()
    {
        if (!chpidTypeSet_isFromHost()) {
            ASSERT_TRUE(chpidTypeSet_populatePool());
        }
        for (tagHCHPID* c : chpids_)
            store(c);
        uow_end("");
        dropUnits();
        uow_start(__FILE_NAME__, __LINE__);
        uow_markForBuild();
        uow_end("layout");
        dropUnits();
        hifind_resetLookupTables();
        host().server().clearLog();
        calllog_clear();
        diClearHIErrorLog();
    }
    // A processor in LPAR mode, XMP with CSS 0 and 1 or not; its support
    // level has PCHIDs and OSD priority queuing as asked.
    tagHPROC* proc(const char* id, bool xmp, bool pchid = true, bool osdPrio = true)
    {
        tagHPROC* p = model.proc(id, xmp);
        std::strcpy(p->szProcUnit, "2964");
        std::strcpy(p->szProcModel, pchid ? "N30" : "N20");
        std::strcpy(p->szSupportLevel, osdPrio ? "L1" : "L2");
        p->ulConfigMode = 2;
        for (uint32_t css = 0; css < (xmp ? 2u : 0u); ++css)
            HCS_bindToNewPCS(model.cs(p, css));
        model.part(p, "PROD", 0, 1);
        model.part(p, "TEST", 0, 2);
        HProc_bindToMachine(p, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        setCurrentView(p);
        HomRecord r = kwbtest::builderRecord("PRQ ", RH_PRQ_SIZE);
        kwbtest::builderText(r, 8, p->szProcUnit);
        kwbtest::builderText(r, 16, p->szProcModel);
        kwbtest::builderText(r, 24, p->szSupportLevel, 64);
        r[PRQ_PCHID] = pchid ? 'Y' : 'N';
        r[PRQ_OSDPRIO] = osdPrio ? 'Y' : 'N';
        host().server().openUpko()->families["PRQ "][std::string(p->szProcUnit) + p->szProcModel + p->szSupportLevel] =
            r;
        return p;
    }
    tagHCHPID* chpid(tagHPROC* p, uint32_t number, uint32_t type = CHPID_TYPE_LURKE, uint32_t mode = 3,
                     uint32_t css = 0, uint8_t mask = 0, bool managed = false)
    {
        tagHCHPID* c = model.chpid(p, number, css, type, mode, mask, managed);
        c->ePCHIDPresent = 'N';
        c->eOSDPrio = 'N';
        c->eOccupied = 'N';
        c->eHCAPresent = 'N';
        HChpid_bindToMachine(c, HProc_machine(p), false);
        chpids_.push_back(c);
        return c;
    }
    // The CHPID's record in the open UPKO, as a refresh would have read it.
    void store(const tagHCHPID* c)
    {
        LHCPI cpi{};
        HChpid_toLHCPI(&cpi, c);
        std::strcpy(cpi.szProcId, c->lpChpidProc->szProcId);
        cpi.eIOClusterPresent = 'N';
        HomRecord r = kwbtest::builderRecord("CPI ", RH_CPI_SIZE);
        lh2rh_CPI(&cpi, r.data());
        host().put(r);
    }
    // A channel subsystem's record on the host, as a refresh read it.
    void store(tagHCS* cs)
    {
        LHCSSI record{};
        HCS_toLHCSS(&record, cs);
        HomRecord r = kwbtest::builderRecord("CSSI", RH_CSSI_SIZE);
        lh2rh_CSSI(&record, r.data());
        host().put(r);
    }
    static void dropDown(kwbtest::Dialog& d, int id)
    {
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_DROPDOWN), reinterpret_cast<LPARAM>(d.item(id)));
    }
    // The IQD type of the host's table, default frame size 16.
    void hostTypesWithIqd()
    {
        auto& family = host().server().openUpko()->families["CTQ "];
        for (uint32_t i = 0; i < chpidTypeSet_count(); ++i) {
            const LHCTQ& t = chpidTypeSet_at(i);
            family[t.szName] = kwbtest::FakeHost::ctqRecord(t.szName, t.ulCode, t.ulFlags, {}, {});
        }
        family["IQD"] = kwbtest::FakeHost::ctqRecord("IQD", kChpidIQD, CHPT_MFS, {}, {});
        ASSERT_EQ(chpidTypeSet_createFromHOST(), 0);
        ASSERT_TRUE(chpidTypeSet_populatePool());
        HChpidType_find(kChpidIQD)->ulDefaultMFS = 16;
    }
    static std::string text(int32_t id) { return RingString(id); }

    kwbtest::HostModel model;
    std::vector<tagHCHPID*> chpids_;
};

} // namespace maintest
