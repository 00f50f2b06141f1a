// The processor definitions of control unit 0100 (a "6639" controller
// made through the host) against the HOM server stand-in in-process:
// processors P1, P2 and P3, CU 0100 linked to CHPIDs 20 and 21 of P1 (21
// through dynamic switch 05 at link address 0C) and to 30 of P2, and
// defined to all three with CUADDs 1, 2 and none; each definition's record
// on the host and in the local cache, as a refresh leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "cudlg_fixture.h"
#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hcuproc.h"
#include "hi/homcall.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhtrans.h"
#include "main/ctrl/cuprocdefs.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "rh_builder_fixture.h"
#include "support/host_model.h"

namespace maintest {

// A definition's attributes as the test gives them.
struct CuProcValues {
    uint32_t cuAddr = 255;
    std::vector<std::pair<uint32_t, uint32_t>> ranges; // first, number of units
    uint32_t protocol = 0;
    uint32_t concurrency = 0;
    uint32_t managed = 0;
};

class CuProcTest : public CuDialogTest {
protected:
    static constexpr char kInvalidValue[] = "Invalid value. Reenter.";

    void SetUp() override
    {
        CuDialogTest::SetUp();
        cu = controller(0x100, "Box 6639", "6639", "6639 #1");
        uow_startNull(__FILE_NAME__, __LINE__);
        p1 = proc("P1");
        p2 = proc("P2");
        p3 = proc("P3");
        chpid20 = bound(model.chpid(p1, 0x20, 0));
        chpid21 = bound(model.chpid(p1, 0x21, 0, 17, 1, 0, false, 0x05));
        chpid30 = bound(model.chpid(p2, 0x30, 0));
        model.cuChpid(cu, chpid20);
        tagHCUCHPID* switched = model.cuChpid(cu, chpid21);
        switched->eDLAFlg = 'Y';
        switched->ulDLA = 0x0C;
        model.cuChpid(cu, chpid30);
        d1 = define(p1, {1, {{0x00, 16}, {0x40, 8}, {0x80, 4}}, 3, 2});
        d2 = define(p2, {2, {{0x10, 32}}, 1, 1, 1});
        d3 = define(p3, {255, {{0x20, 2}}, 2, 3});
        uow_end("");
        commitHost();
        ready();
        // The list keeps its view between openings: each case starts from
        // the CHPIDs.
        leaveInView(PCUPROC_IDC_VIEW_CHPIDS);
        ready();
    }
    void TearDown() override
    {
        objs_setCAIsNeedRefreshing(0);
        objs_setDCMNeedsRefreshing(0);
        CuDialogTest::TearDown();
    }

    // A processor on a machine of its own, in the view.
    tagHPROC* proc(const char* id, bool xmp = false)
    {
        tagHPROC* p = model.proc(id, xmp);
        HProc_bindToMachine(p, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        setCurrentView(p);
        return p;
    }
    // The CHPID with its channel path on its processor's machine.
    static tagHCHPID* bound(tagHCHPID* chpid)
    {
        HChpid_bindToMachine(chpid, HProc_machine(chpid->lpChpidProc), false);
        return chpid;
    }
    // The definition in the model, on the host and in the cache.
    tagHCUPROC* define(tagHPROC* proc, const CuProcValues& v)
    {
        tagHCUPROC* d = model.cuProc(cu, proc, 0);
        d->ulCuAddr = v.cuAddr;
        d->bCuAddrGiven = HCUPROC_GIVEN_NO;
        d->ulMngdChpidCount = v.managed;
        d->ulUnitAddrNum = static_cast<uint32_t>(v.ranges.size());
        for (size_t i = 0; i < v.ranges.size(); ++i) {
            d->ulUnitAddr[i] = v.ranges[i].first;
            d->ulUnitAddrRange[i] = v.ranges[i].second - 1;
        }
        LHCAI cai{};
        cai.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
        std::strcpy(cai.szProcId, proc->szProcId);
        cai.ulCuAddr = static_cast<int32_t>(v.cuAddr);
        cai.ulProtocol = static_cast<int32_t>(v.protocol);
        cai.ulRangeCount = static_cast<int32_t>(v.ranges.size());
        for (size_t i = 0; i < v.ranges.size(); ++i) {
            cai.alRanges[i][0] = static_cast<int32_t>(v.ranges[i].first);
            cai.alRanges[i][1] = static_cast<int32_t>(v.ranges[i].second - 1);
        }
        cai.ulConcurrency = static_cast<int32_t>(v.concurrency);
        cai.ulMngdChpidCount = static_cast<int32_t>(v.managed);
        cai.bCuAddrGiven = HCUPROC_GIVEN_NO;
        HomRecord r = kwbtest::builderRecord("CAI ", RH_CAI_SIZE);
        lh2rh_CAI(&cai, r.data());
        host().put(r);
        lh_addLHCAI(&cai);
        return d;
    }

    // What the host was given stands as committed, so that a backout of the
    // host's change brings it back; a new change stays open.
    static void commitHost()
    {
        HOMCall commit(HRB_COMMIT, HRB_UPKO, "HRB_COMMIT", 0);
        commit.getHRB()[HRB_COMMIT_INITCHANGE] = 'Y';
        EXPECT_EQ(commit.issueCall(0), 0);
    }
    // PROC_CNTLUNIT on the control unit as the other dialogs open it.
    int32_t show(int32_t* cancelled = nullptr, int32_t initialResult = 0, bool showOK = true)
    {
        return pcuhcu_showCuProcessorDefinitions(window(), cu, initialResult, showOK, cancelled);
    }
    // The rows of the list whose text starts with each processor id.
    static void selectRows(kwbtest::Dialog& d, const std::vector<std::string>& processors)
    {
        SendMessage(d.item(PCUPROC_IDC_LIST), LB_SETSEL, FALSE, -1);
        const std::vector<std::string> rows = d.items(PCUPROC_IDC_LIST);
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& p : processors)
                if (rows[i].rfind(p + "\t", 0) == 0)
                    SendMessage(d.item(PCUPROC_IDC_LIST), LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    }
    static std::vector<int> selected(kwbtest::Dialog& d)
    {
        HWND list = d.item(PCUPROC_IDC_LIST);
        std::vector<int> rows;
        for (int i = 0, n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); i < n; ++i)
            if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                rows.push_back(i);
        return rows;
    }
    // The view the next opening starts with, set through its button.
    void leaveInView(int button)
    {
        user.answerDialog(PCUHCU_PROC_CNTLUNIT_DIALOG, [&](kwbtest::Dialog& d) {
            d.click(button);
            d.cancel();
        });
        show();
    }
    static void expectNoUnitOpen() { EXPECT_EQ(undo_inProgressIsEmpty(), 1) << "no unit left open"; }
    // The attributes requests (putlinks of the CU's attachments) sent.
    size_t attributeUpdates() { return sent(HRB_PUTLINK); }

    kwbtest::HostModel model;
    tagHCU* cu = nullptr;
    tagHPROC* p1 = nullptr;
    tagHPROC* p2 = nullptr;
    tagHPROC* p3 = nullptr;
    tagHCHPID* chpid20 = nullptr;
    tagHCHPID* chpid21 = nullptr;
    tagHCHPID* chpid30 = nullptr;
    tagHCUPROC* d1 = nullptr;
    tagHCUPROC* d2 = nullptr;
    tagHCUPROC* d3 = nullptr;
};

} // namespace maintest
