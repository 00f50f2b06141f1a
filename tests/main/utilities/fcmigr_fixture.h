// The conversion wizard on the small connection model against the HOM
// server stand-in: director 1A with its ports on the host too, the target
// P1.60 on port 10 at the head of the group the host lists, further CHPIDs
// cabled to ports of the group or of the switch (P1.21 and P1.22 of the
// model, serving control units, are the ones to aggregate), the free ports
// of the switch cut to those a test names, and a run of the wizard whose
// sheet the scripted user acts on.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/prsht.h>

#include "chpaggr_fixture.h"
#include "hi/lhrec.h"
#include "hi/rhkey.h"
#include "hi/rhswitch.h"
#include "hi/rhtrans.h"
#include "homserver.h"
#include "main/utilities/fcmigr.h"
#include "main/utilities/gettargs.h"
#include "objs/records_dir.h"
#include "support/cable_hang.h"

namespace maintest {

class ConversionWizardTest : public AggregationWizardTest {
protected:
    static constexpr uint32_t kTargetChpid = 0x60;
    static constexpr int32_t kFirstPort = 0x10;

    void SetUp() override
    {
        AggregationWizardTest::SetUp();
        for (int32_t port = 0x04; port <= 0x3F; ++port)
            at(port)->lpHPort->eInstalled = 'Y';
        target = cabled(kTargetChpid, kFirstPort);
        host().server().settings().chpidNumbers["FCV"] = {kTargetChpid};
        // Every port of 1A takes CNC CHPIDs.
        host().server().settings().portRanges[{"CNC", 0x1A}] = {{0x04, 0x3C}};
    }

    tagDIRSOC* at(int32_t port) const { return kwbtest::ConnectionFixture::socket(model.dir1A, port); }
    // A CNC CHPID of P1's channel subsystem 0 cabled to the port of 1A and
    // connected there on the host.
    tagHCHPID* cabled(uint32_t number, int32_t port)
    {
        tagHCHPID* chpid = model.host.chpid(model.p1, number, 0, 3, 3);
        kwbtest::ConnectionFixture::bindToNewPath(chpid);
        EXPECT_EQ(HObjs_link(at(port)->lpHPort, chpid), 0);
        kwbtest::hangCableEnd(chpid->lpPath, kwbtest::ConnectionFixture::dirPort(model.dir1A, port));
        model.switched.push_back(chpid);
        return chpid;
    }
    // Of 1A's free ports only these stay installed.
    void onlyFree(const std::vector<int32_t>& kept)
    {
        for (int32_t port = 0x04; port <= 0x3F; ++port)
            if (!gettargs_isInUse(at(port)) && std::find(kept.begin(), kept.end(), port) == kept.end())
                at(port)->lpHPort->eInstalled = 'N';
    }
    // The host lets the ports from the first on become an FC port.
    void group(uint32_t first, uint32_t size)
    {
        host().server().settings().portRanges[{"FCV", 0x1A}].emplace_back(first, size);
    }
    // The model as built, its switch and ports on the host too.
    void readyAll()
    {
        storeSwitch(model.dir1A);
        storeSwitch(model.dir2B);
        ready();
        // The host knows each CHPID's port.
        auto& cpis = host().server().openUpko()->families["CPI "];
        for (const tagHCHPID* chpid : model.switched) {
            if (chpid->lpHPort == nullptr)
                continue;
            RHKey key;
            RHKey_chpid(key, chpid->lpChpidProc->szProcId, chpid->ulChpid, chpid->ulCssId);
            const auto found = cpis.find(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
            ASSERT_NE(found, cpis.end());
            homSetChpidPort(found->second, chpid->lpHPort->lpHSwitch->ulSwitchNum, chpid->lpHPort->ulPortNum);
        }
    }
    void storeSwitch(const tagDIR* dir)
    {
        const tagHSWITCH* sw = dir->lpHSwitch;
        LHSWI swi{};
        swi.ulSwitchNum = static_cast<int32_t>(sw->ulSwitchNum);
        std::strcpy(swi.szUnit, sw->ulSwitchUnit);
        HomRecord record = kwbtest::builderRecord("SWI ", RH_SWI_SIZE);
        lh2rh_SWI(&swi, record.data());
        host().put(record);
        for (int32_t i = 0; i < vla_size(sw->vlaHPorts); ++i) {
            const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(sw->vlaHPorts, i));
            LHPOI poi{};
            poi.ulPortNum = static_cast<int32_t>(port->ulPortNum);
            poi.ulSwitchNum = static_cast<int32_t>(sw->ulSwitchNum);
            poi.alField8[3] = static_cast<int32_t>(port->eInstalled);
            poi.alField8[4] = 'N';
            HomRecord r = kwbtest::builderRecord("POI ", RH_POI_SIZE);
            lh2rh_POI(&poi, r.data());
            host().put(r);
        }
    }

    void runConversion(const std::function<void(kwbtest::Dialog&)>& act)
    {
        user.answerDialog(FCMIGR_WELCOME_PAGE, [&](kwbtest::Dialog& sheet) { act(sheet); });
        fcmigr_runWizard(window());
    }
    // From the welcome page to the port-group page, the row of the group
    // chosen, Next.
    void toSources(kwbtest::Dialog& sheet, int row = 0)
    {
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.select(FCMIGR_IDC_GROUPS, row);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // On the source page: the CHPIDs added to the chosen list.
    void choose(kwbtest::Dialog& sheet, const std::vector<tagHCHPID*>& chpids)
    {
        for (tagHCHPID* chpid : chpids) {
            const std::vector<tagHCHPID*> candidates = listed(sheet, GETSCHPS_IDC_CANDIDATES);
            const auto at = std::find(candidates.begin(), candidates.end(), chpid);
            ASSERT_NE(at, candidates.end());
            sheet.select(GETSCHPS_IDC_CANDIDATES, static_cast<int>(at - candidates.begin()));
            sheet.click(GETSCHPS_IDC_ADD);
        }
    }
    void next(kwbtest::Dialog& sheet)
    {
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    void back(kwbtest::Dialog& sheet)
    {
        sheet.click(ID_WIZBACK);
        user.pump();
    }
};

} // namespace maintest
