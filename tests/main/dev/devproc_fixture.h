// Device attachments against the HOM server stand-in in-process: processor
// P1, processor P2 with channel subsystems 0 and 2, and P3 on a machine
// out of the current view; control unit 0100 on CHPIDs 20 of P1,
// 30 of P2.0 and 40 of P2.2, and devices 0103, 0100 and 0101 (in that
// order) on it, each attached to P1, P2.0, P2.2 and P3. Partitions: LP1,
// LP2 and the reserved "*" of P1, A0 of P2.0, C2 of P2.2. Each
// attachment's record is on the host and in the local cache, as a refresh
// leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/find.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hilink.h"
#include "hi/hproc.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "hi/rhdvi.h"
#include "hi/rhtrans.h"
#include "hostdlg_fixture.h"
#include "main/devcre5.h"
#include "main/uow.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "rh_builder_fixture.h"
#include "support/host_model.h"

namespace maintest {

// An attachment's host record as a test gives it.
struct DaiValues {
    uint32_t unitAddr = 0;
    char timeout = 'Y';
    char status = 'Y';
    char prefGiven = 'N';
    uint32_t prefChpid = 0;
    uint32_t kind = 0;
    uint32_t schs = 0;
};

class DevProcTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        uow_startNull(__FILE_NAME__, __LINE__);
        p1 = proc("P1");
        p2 = proc("P2", true);
        p2css0 = HProc_getHCP(p2, 0);
        p2css2 = HProc_getHCP(p2, 2);
        p3 = proc("P3");
        HProc_domain(p3)->lCurrentView = -1;
        lp1 = model.part(p1, "LP1", 0, 1);
        lp2 = model.part(p1, "LP2", 0, 2);
        reserved = model.part(p1, "*", 0, 0);
        a0 = model.part(p2, "A0", 0, 1);
        c2 = model.part(p2, "C2", 2, 1);
        cu = model.cu(0x100);
        chpid20 = model.chpid(p1, 0x20, 0, 17, 3);
        chpid30 = model.chpid(p2, 0x30, 0, 17, 3);
        chpid40 = model.chpid(p2, 0x40, 2, 17, 3);
        for (tagHPART* part : {lp1, lp2, reserved})
            model.chpidPart(chpid20, part);
        model.chpidPart(chpid30, a0);
        model.chpidPart(chpid40, c2);
        for (tagHCHPID* chpid : {chpid20, chpid30, chpid40})
            model.cuChpid(cu, chpid);
        for (uint32_t number : {0x0103u, 0x0100u, 0x0101u}) {
            tagHDEV* d = device(number);
            attach(d, p1, 0, {number & 0xFF});
            attach(d, p2, 0, {number & 0xFF});
            attach(d, p2, 2, {number & 0xFF});
            attach(d, p3, 0, {number & 0xFF});
            devices.add(d);
        }
        uow_end("");
        ready();
    }
    void TearDown() override
    {
        dropUnits();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    void ready()
    {
        dropUnits();
        hifind_resetLookupTables();
        host().server().clearLog();
        calllog_clear();
    }

    // A processor on a machine of its own, in the view; one of several
    // channel subsystems has 0 and 2.
    tagHPROC* proc(const char* id, bool xmp = false)
    {
        tagHPROC* p = model.proc(id, xmp);
        if (xmp) {
            model.cs(p, 0);
            model.cs(p, 2);
        }
        HProc_bindToMachine(p, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        setCurrentView(p);
        return p;
    }
    tagHDEV* device(uint32_t number, const char* type = "3390")
    {
        tagHDEV* d = model.dev(number << 16, type);
        EXPECT_EQ(HObjs_link(d, cu), 0);
        return d;
    }
    // The attachment in the model, its record on the host and in the cache.
    tagHDEVPROC* attach(tagHDEV* d, tagHPROC* p, uint32_t css, const DaiValues& v)
    {
        tagHDEVPROC* a = model.devProc(d, p, css);
        a->ulUnitAddr = v.unitAddr;
        putRecord(d, p, css, v);
        return a;
    }
    void putRecord(tagHDEV* d, tagHPROC* p, uint32_t css, const DaiValues& v)
    {
        LHDAI dai{};
        dai.ulDevId = static_cast<int32_t>(d->ulDevId);
        std::strcpy(dai.szProcId, p->szProcId);
        dai.alField16[0] = static_cast<int32_t>(v.unitAddr);
        dai.alField16[1] = v.prefGiven;
        dai.alField16[2] = v.status;
        dai.alField16[3] = v.timeout;
        dai.alField16[4] = 'Y';
        dai.alField16[5] = 'N';
        dai.lField40 = static_cast<int32_t>(v.prefChpid);
        dai.lField44 = static_cast<int32_t>(v.kind);
        dai.ulCssId = static_cast<int32_t>(css);
        dai.ulSCHS = static_cast<int32_t>(v.schs);
        HomRecord r = kwbtest::builderRecord("DAI ", RH_DAI_SIZE);
        lh2rh_DAI(&dai, r.data());
        host().put(r);
        lh_addLHDAI(&dai);
    }
    // The processor's support level lets its devices have null device
    // candidate lists.
    void allowNullLists(tagHPROC* p)
    {
        std::strcpy(p->szProcUnit, "2964");
        std::strcpy(p->szProcModel, "N30");
        std::strcpy(p->szSupportLevel, "NULLS");
        HomRecord r = kwbtest::processorTypeRecord("2964", "N30");
        kwbtest::builderText(r, 24, "NULLS", 64);
        r[125] = 'Y';
        host().server().openUpko()->families["PRQ "]["2964N30NULLS"] = r;
        hiProcSupport_discard();
    }

    // DEVICE_PROCESSOR on the devices as a device list opens it.
    int32_t show(OCL list = nullptr, int32_t alreadyChanged = 0)
    {
        return devcre5_runDeviceProcessorDialog(window(), list != nullptr ? list : devices.getOcl(), alreadyChanged);
    }
    static std::vector<int> selected(kwbtest::Dialog& d, int id)
    {
        HWND list = d.item(id);
        std::vector<int> rows;
        for (int i = 0, n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); i < n; ++i)
            if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                rows.push_back(i);
        return rows;
    }
    static void selectRows(kwbtest::Dialog& d, const std::vector<int>& rows)
    {
        SendMessage(d.item(DEVPROC_IDC_LIST), LB_SETSEL, FALSE, -1);
        for (int row : rows)
            SendMessage(d.item(DEVPROC_IDC_LIST), LB_SETSEL, TRUE, row);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVPROC_IDC_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(DEVPROC_IDC_LIST)));
    }
    // The device numbers the processor-attachment requests were sent for,
    // each request's first device.
    size_t attachmentUpdates() { return sent(HRB_PUTLINK); }

    kwbtest::HostModel model;
    tagHPROC* p1 = nullptr;
    tagHPROC* p2 = nullptr;
    tagHPROC* p3 = nullptr;
    tagHCP* p2css0 = nullptr;
    tagHCP* p2css2 = nullptr;
    tagHPART* lp1 = nullptr;
    tagHPART* lp2 = nullptr;
    tagHPART* reserved = nullptr;
    tagHPART* a0 = nullptr;
    tagHPART* c2 = nullptr;
    tagHCU* cu = nullptr;
    tagHCHPID* chpid20 = nullptr;
    tagHCHPID* chpid30 = nullptr;
    tagHCHPID* chpid40 = nullptr;
    OclTemplate<tagHDEV> devices{4};
};

} // namespace maintest
