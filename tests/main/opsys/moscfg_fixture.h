// The OS configurations dialog on the bundled sample online, with two
// configurations on the HOM server stand-in and in the model: OSROAD of
// type KRQ with EDT 00 (esoterics TAPE and SYSDA) and EDT 01 (SYSALLDA),
// and HOLROAD of type Hollo without EDTs, each made out of the order the
// tree sorts them in.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "devfltr_fixture.h"
#include "hi/lhrec.h"
#include "hi/rhopsys.h"
#include "hi/rhtrans.h"
#include "main/explb.h"
#include "main/opsys/moscfg.h"
#include "objs/calllog.h"
#include "objs/records_host.h"
#include "support/upko_builder.h"
#include "support/virtual_clock.h"

namespace maintest {

class MoscfgTest : public DevFilterTest {
protected:
    MoscfgTest() : DevFilterTest(DialogConfig::online) {}
    void SetUp() override
    {
        DevFilterTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            osroad = opsys(m, "OSROAD", MOSCFG_TYPE_KRQ, "Road system", 'Y', "OSDR");
            holroad = opsys(m, "HOLROAD", MOSCFG_TYPE_HOLLO, "Hollo 100%s", 'N', "");
            edt01 = edt(m, osroad, "01", "Second");
            edt00 = edt(m, osroad, "00", "Road EDT");
            tape = esoteric(m, edt00, "TAPE", true, -3, 'N', 2);
            sysda = esoteric(m, edt00, "SYSDA", false, 0, 'Y', 1);
            sysallda = esoteric(m, edt01, "SYSALLDA", true, 12, 'N', 3);
        });
        host().server().clearLog();
        calllog_clear();
    }

    tagHOPSYS* opsys(kwbtest::HostModel& m, const char* id, uint32_t type, const char* description, char generated,
                     const char* drSite)
    {
        tagHOPSYS* o = m.opsys(id);
        o->ulType = type;
        fill(o->szDescription, description);
        LHOSI r{};
        fill(r.szId, id);
        fill(r.szDescription, description);
        r.ulType = static_cast<int32_t>(type);
        fill(r.szDRSite, drSite);
        r.szGenerated[0] = generated;
        keep("OSI ", RH_OSI_SIZE, [&](uint8_t* h) { lh2rh_OSI(&r, h); });
        return o;
    }
    tagHEDT* edt(kwbtest::HostModel& m, tagHOPSYS* o, const char* id, const char* description)
    {
        tagHEDT* e = m.edt(o, id);
        fill(e->szDescription, description);
        LHEDI r{};
        fill(r.szId, id);
        fill(r.szOpsysId, o->szId);
        fill(r.szDescription, description);
        fill(r.szUserId, "ZAQ");
        fill(r.szLastUpdate, "2026-12-01");
        keep("EDI ", RH_EDI_SIZE, [&](uint8_t* h) { lh2rh_EDI(&r, h); });
        return e;
    }
    tagHESOTERIC* esoteric(kwbtest::HostModel& m, tagHEDT* e, const char* name, bool token, int32_t value, char vio,
                           int32_t state)
    {
        tagHESOTERIC* g = m.esoteric(e, name);
        LHEGI r{};
        fill(r.szName, name);
        fill(r.szOpsysId, e->lpHOpsys->szId);
        fill(r.szEDTId, e->szId);
        r.eVIO = vio;
        r.eTokenPresent = token ? 'Y' : 'N';
        r.ulToken = value;
        r.lState = state;
        keep("EGI ", RH_EGI_SIZE, [&](uint8_t* h) { lh2rh_EGI(&r, h); });
        return g;
    }
    template <class Fill> void keep(const char* type, uint32_t size, Fill fillHost)
    {
        HomRecord r = kwbtest::UpkoBuilder::record(type, size);
        fillHost(r.data());
        std::string error;
        ASSERT_TRUE(
            HomStore::put(*host().server().store().find(kUpko), r.data(), static_cast<uint32_t>(r.size()), error))
            << error;
    }
    // The host record as the stand-in keeps it, translated back.
    LHEGI hostEsoteric(const char* edtId, const char* name)
    {
        LHEGI found{};
        for (const auto& [key, r] : host().server().store().find(kUpko)->families["EGI "]) {
            LHEGI candidate{};
            rh2lh_EGI(r.data(), &candidate);
            if (std::strcmp(candidate.szName, name) == 0 && std::strcmp(candidate.szEDTId, edtId) == 0)
                found = candidate;
        }
        return found;
    }

    // The tree's rows as the dialog draws them.
    static std::vector<std::string> rows(kwbtest::Dialog& d)
    {
        std::vector<std::string> texts;
        for (const kwbtest::DrawnRow& row : d.drawnRows(MOSCFG_IDC_LIST))
            texts.push_back(row.text);
        return texts;
    }
    static std::vector<std::string> details(kwbtest::Dialog& d)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < MOSCFG_DETAIL_ROWS; ++i)
            texts.push_back(d.text(MOSCFG_IDC_LABEL_FIRST + i) + " " + d.text(MOSCFG_IDC_VALUE_FIRST + i));
        return texts;
    }
    // The row of the object in the tree, -1 where it shows none.
    static int rowOf(kwbtest::Dialog& d, const void* object)
    {
        const auto n = static_cast<int>(SendMessage(d.item(MOSCFG_IDC_LIST), LB_GETCOUNT, 0, 0));
        for (int row = 0; row < n; ++row)
            if (explb_getItemObject(d.item(MOSCFG_IDC_LIST), row) == reinterpret_cast<ExplbObject>(object))
                return row;
        return -1;
    }
    static void select(kwbtest::Dialog& d, const void* object) { d.select(MOSCFG_IDC_LIST, rowOf(d, object)); }
    // OSROAD and its EDT 00 expanded.
    static void expandRoad(kwbtest::Dialog& d, const tagHOPSYS* road, const tagHEDT* edt)
    {
        d.doubleClick(MOSCFG_IDC_LIST, rowOf(d, road));
        d.doubleClick(MOSCFG_IDC_LIST, rowOf(d, edt));
    }
    // A command of a button that may be disabled, as the dialog gets it.
    static void command(kwbtest::Dialog& d, int id)
    {
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(d.item(id)));
    }
    // The dialog run over the test's window, `act` answering it.
    bool run(const std::function<void(kwbtest::Dialog&)>& act)
    {
        user.answerDialog(MOSCFG_DIALOG, act);
        return moscfg_showOsConfigurations(window());
    }

public:
    // Read by the tests' tables of cases.
    tagHOPSYS* osroad = nullptr;
    tagHOPSYS* holroad = nullptr;
    tagHEDT* edt00 = nullptr;
    tagHEDT* edt01 = nullptr;
    tagHESOTERIC* tape = nullptr;
    tagHESOTERIC* sysda = nullptr;
    tagHESOTERIC* sysallda = nullptr;
};

} // namespace maintest
