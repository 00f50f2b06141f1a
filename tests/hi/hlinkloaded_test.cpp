#include "hi/hlinkloaded.h"

#include <cstring>

#include <gtest/gtest.h>

#include "hi/hdev.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "lh_fixture.h"
#include "support/host_model.h"

namespace {

using hitest::bare;

bool holds(const tagVLA* array, const void* object)
{
    return vla_findObjIndex(array, reinterpret_cast<intptr_t>(object)) >= 0;
}

class LinkLoadedTest : public hitest::LHTest {
protected:
    kwbtest::HostModel model;
};

TEST_F(LinkLoadedTest, EachLoadedObjectIsLinkedToThePartnersItsRecordNames)
{
    tagHPROC* p = model.proc("PROC1");
    tagHCHPID* c = model.chpid(p, 0x40, 0);
    tagHPART* part = model.part(p, "LP1", 0, 1);
    tagHSWITCH* sw = model.hswitch(0x21);
    tagHCU* cu = model.cu(0x100);
    tagHDEV* d = model.dev(0x0A000000);
    tagHOPSYS* o = model.opsys("OS1");
    tagHEDT* edt = model.edt(o, "E1");

    LHCHI chi{};
    chi.ulChpid = 0x40;
    std::strcpy(chi.szProcId, "PROC1");
    std::strcpy(chi.szPartName, "LP1");
    auto* access = bare<tagHCHPIDPART>(TYPE_HCHPIDPART);
    EXPECT_EQ(HChpidPart_linkLoaded(access, &chi), 0);
    EXPECT_EQ(access->lpHChpid, c);
    EXPECT_EQ(access->lpHPart, part);

    LHCPI cpi{};
    std::strcpy(cpi.szProcId, "PROC1");
    auto* chpid = bare<tagHCHPID>(TYPE_HCHPID);
    EXPECT_EQ(HChpid_linkLoaded(chpid, &cpi), 0);
    EXPECT_EQ(chpid->lpChpidProc, p);

    LHSCI sci{};
    sci.ulSwitchNum = 0x21;
    auto* config = bare<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    EXPECT_EQ(HSwitchConfig_linkLoaded(config, &sci), 0);
    EXPECT_EQ(config->lpHSwitch, sw);

    LHPOI poi{};
    poi.ulSwitchNum = 0x21;
    auto* port = bare<tagHPORT>(TYPE_HPORT);
    EXPECT_EQ(HPort_linkLoaded(port, &poi), 0);
    EXPECT_EQ(port->lpHSwitch, sw);

    LHPAI pai{};
    std::strcpy(pai.szProcId, "PROC1");
    auto* loadedPart = bare<tagHPART>(TYPE_HPART);
    EXPECT_EQ(HPart_linkLoaded(loadedPart, &pai), 0);
    EXPECT_EQ(loadedPart->lpHProc, p);

    LHEDI edi{};
    std::strcpy(edi.szOpsysId, "OS1");
    auto* loadedEdt = bare<tagHEDT>(TYPE_HEDT);
    EXPECT_EQ(HEDT_linkLoaded(loadedEdt, &edi), 0);
    EXPECT_EQ(loadedEdt->lpHOpsys, o);

    LHEGI egi{};
    std::strcpy(egi.szOpsysId, "OS1");
    std::strcpy(egi.szEDTId, "E1");
    auto* eso = bare<tagHESOTERIC>(TYPE_HESOTERIC);
    EXPECT_EQ(HEsoteric_linkLoaded(eso, &egi), 0);
    EXPECT_EQ(eso->lpHEDT, edt);

    LHCAI cai{};
    std::strcpy(cai.szProcId, "PROC1");
    cai.ulCuNumber = 0x100;
    auto* cuProc = bare<tagHCUPROC>(TYPE_HCUPROC);
    EXPECT_EQ(HCuProc_linkLoaded(cuProc, &cai), 0);
    EXPECT_EQ(cuProc->lpHProc, p);
    EXPECT_EQ(cuProc->lpHCu, cu);

    LHCOI coi{};
    std::strcpy(coi.szProcId, "PROC1");
    coi.ulChpid = 0x40;
    coi.ulCuNumber = 0x100;
    auto* cuChpid = bare<tagHCUCHPID>(TYPE_HCUCHPID);
    EXPECT_EQ(HCuChpid_linkLoaded(cuChpid, &coi), 0);
    EXPECT_EQ(cuChpid->lpHChpid, c);
    EXPECT_EQ(cuChpid->lpHCu, cu);

    LHDAI dai{};
    std::strcpy(dai.szProcId, "PROC1");
    dai.ulDevId = 0x0A000000;
    auto* devProc = bare<tagHDEVPROC>(TYPE_HDEVPROC);
    EXPECT_EQ(HDevProc_linkLoaded(devProc, &dai), 0);
    EXPECT_EQ(devProc->lpHProc, p);
    EXPECT_EQ(devProc->lpHDev, d);

    LHCSSI cssi{};
    std::strcpy(cssi.szProcId, "PROC1");
    cssi.ulCssId = 1;
    auto* css = bare<tagHCS>(TYPE_HCS);
    css->ulCssId = 1;
    EXPECT_EQ(HCS_linkLoaded(css, &cssi), 0);
    EXPECT_EQ(css->lpHProc, p);
    EXPECT_TRUE(holds(p->vlaHCSs, css));
}

TEST_F(LinkLoadedTest, ADeviceOSLinkFindsItsTemplateByItsAttributes)
{
    tagHDEV* d1 = model.dev(0x0A000000);
    tagHDEV* d2 = model.dev(0x0B000000);
    tagHOPSYS* o = model.opsys("OS1");
    const HDevOSAttrs attrs = kwbtest::HostModel::attrs("3390", "9", {{"OFFLINE", "No"}}, 1);
    tagHDEVOS* existing = model.devOS(d1, o, attrs);
    model.devOS(model.dev(0x0C000000), o, kwbtest::HostModel::attrs("3390", "9", {{"OFFLINE", "Yes"}}, 1));
    model.fillHost(host);

    LHODI record = host.devOSs[0];
    record.ulDevId = 0x0B000000;
    auto* loaded = bare<tagHDEVOS>(TYPE_HDEVOS);
    EXPECT_EQ(HDevOS_linkLoaded(loaded, &record), 0);
    EXPECT_EQ(loaded->lpHOpsys, o);
    EXPECT_EQ(loaded->lpHDev, d2);
    EXPECT_EQ(loaded->lpHDevOSTemp, existing->lpHDevOSTemp);
    EXPECT_EQ(existing->lpHDevOSTemp->ulRefCount, 2u);

    // No template has these attributes.
    std::strcpy(record.aEntries[0].szParmValue, "Maybe");
    EXPECT_INTERNAL_FAILURE(HDevOS_linkLoaded(bare<tagHDEVOS>(TYPE_HDEVOS), &record));
}

TEST_F(LinkLoadedTest, APartnerTheModelLacksIsBadHostDataAndNothingIsLinked)
{
    tagHCU* cu = model.cu(0x100);
    LHCOI coi{};
    std::strcpy(coi.szProcId, "PROC1");
    coi.ulCuNumber = 0x100;
    auto* cuChpid = bare<tagHCUCHPID>(TYPE_HCUCHPID);
    EXPECT_EQ(HCuChpid_linkLoaded(cuChpid, &coi), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(cuChpid->lpHCu, nullptr);
    EXPECT_EQ(vla_size(cu->vlaHCuChpids), 0);

    LHODI odi{};
    std::strcpy(odi.szOpsysId, "NOSUCH");
    EXPECT_EQ(HDevOS_linkLoaded(bare<tagHDEVOS>(TYPE_HDEVOS), &odi), RH_RC_BAD_HOST_DATA);
}

// The processor comes first: when its link is refused (a CSS the processor
// lacks), the CU is not linked.
TEST_F(LinkLoadedTest, AnAttachmentLinksItsProcessorBeforeItsControlUnit)
{
    tagHPROC* p = model.proc("PROC1", true);
    model.cs(p, 0);
    tagHCU* cu = model.cu(0x100);
    LHCAI cai{};
    std::strcpy(cai.szProcId, "PROC1");
    cai.ulCuNumber = 0x100;
    auto* attachment = bare<tagHCUPROC>(TYPE_HCUPROC);
    attachment->ulCssId = 5; // no such CSS
    EXPECT_EQ(HCuProc_linkLoaded(attachment, &cai), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(attachment->lpHProc, nullptr);
    EXPECT_EQ(vla_size(cu->vlaHCuProcs), 0);
}

// The fake host filled from the model answers every object's record.
TEST_F(LinkLoadedTest, AModelAndTheHostFilledFromItAgree)
{
    tagHPROC* p = model.proc("PROC1", true);
    model.cs(p, 0);
    model.cs(p, 1);
    tagHPART* reserved = model.part(p, "*", 1, 0);
    model.part(p, "LP1", 0, 3);
    tagHCHPID* spanned = model.chpid(p, 0x40, 0, 17, 4, 0xC0);
    model.chpid(p, 0x41, 1, 17, 3, 0, true, 0x21);
    tagHSWITCH* sw = model.hswitch(0x21);
    model.port(sw, 0x80);
    model.switchConfig(sw, "C1");
    tagHCU* cu = model.cu(0x100);
    model.cuProc(cu, p, 0);
    model.cuChpid(cu, spanned);
    tagHDEV* d = model.dev(0x0A000000);
    model.devProc(d, p, 0);
    tagHOPSYS* o = model.opsys("OS1");
    model.esoteric(model.edt(o, "E1"), "SYSDA");
    model.devOS(d, o, kwbtest::HostModel::attrs("3390", "9", {{"OFFLINE", "No"}}));
    model.fillHost(host);

    for (OBJTYPEID type :
         {TYPE_HPROC, TYPE_HCS, TYPE_HPART, TYPE_HCHPID, TYPE_HSWITCH, TYPE_HPORT, TYPE_HSWITCHCONFIG, TYPE_HCU,
          TYPE_HCUPROC, TYPE_HCUCHPID, TYPE_HDEV, TYPE_HDEVPROC, TYPE_HOPSYS, TYPE_HEDT, TYPE_HESOTERIC, TYPE_HDEVOS}) {
        for (tagHEADER* object : op_recordsOf(type)) {
            void* record = nullptr;
            EXPECT_EQ(HObj_getLHObj(object, &record, lh_cacheOfHObjType(type)), 0) << HObj_typeName(type);
        }
    }
    EXPECT_STREQ(reserved->szName, "*");
}

class RangeTest : public LinkLoadedTest {
protected:
    static LHDVI record(uint32_t devId, uint32_t baseId, bool multiple)
    {
        LHDVI r{};
        r.ulDevId = static_cast<int32_t>(devId);
        r.ulBaseDevId = static_cast<int32_t>(baseId);
        r.eMultExpFlag = multiple ? 'Y' : 'N';
        r.eGroupDevFlag = 'N';
        std::strcpy(r.szDevUnit, "3390");
        return r;
    }

    tagHDEV* loadBase(uint32_t devId)
    {
        const LHDVI r = record(devId, devId, true);
        tagHDEV* d = nullptr;
        EXPECT_EQ(HDev_updateFromLHDVI(&d, &r), 0);
        return d;
    }

    static std::vector<intptr_t> exposures(const tagHDEV* d)
    {
        std::vector<intptr_t> ids;
        for (int32_t i = 0; i < vla_size(d->vlaExposures); ++i)
            ids.push_back(vla_get(d->vlaExposures, i));
        return ids;
    }
};

TEST_F(RangeTest, ExposuresGoUnderTheirBasesAndABaseRecordMakesADevice)
{
    tagHDEV* first = loadBase(0x0A000000);
    host.devices = {record(0x0A010000, 0x0A000000, true), record(0x0B000000, 0x0B000000, true),
                    record(0x0B010000, 0x0B000000, true)};
    const int32_t devicesBefore = op_countObjs(TYPE_HDEV);
    EXPECT_EQ(hiHDevs_applyRangeRecords(3), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEV), devicesBefore + 1);
    tagHDEV* second = hiHDev_find(0x0B000000);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(exposures(first), std::vector<intptr_t>{0x0A010000});
    EXPECT_EQ(exposures(second), std::vector<intptr_t>{0x0B010000});
    EXPECT_EQ(second->wStatus & HOBJS_ACCESSED_FOR_UPDATE, 0);
    EXPECT_EQ(host.calls("rhDVI_release"), 1);
}

TEST_F(RangeTest, AFailingReadReleasesTheRecordsAndGivesItsCode)
{
    loadBase(0x0A000000);
    host.devices = {record(0x0A010000, 0x0A000000, true), record(0x0A020000, 0x0A000000, true)};
    host.script("rhDVI_next", 2, static_cast<int32_t>(0x80001234));
    EXPECT_EQ(hiHDevs_applyRangeRecords(2), static_cast<int32_t>(0x80001234));
    EXPECT_EQ(host.calls("rhDVI_release"), 1);
    EXPECT_EQ(ll_countUsed(&lhDVICache), 1);
}

TEST_F(RangeTest, AnExposureOfAnUnknownOrPlainBaseIsBadHostData)
{
    host.devices = {record(0x0C010000, 0x0C000000, true)};
    EXPECT_EQ(hiHDevs_applyRangeRecords(1), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(host.calls("rhDVI_release"), 1);

    model.dev(0x0C000000); // a device without exposures
    EXPECT_EQ(hiHDevs_applyRangeRecords(1), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(host.calls("rhDVI_release"), 2);
}

TEST_F(RangeTest, TheExposureArrayExistsWhileAnExposureFlagIsSet)
{
    tagHDEV* d = loadBase(0x0A000000);
    ASSERT_NE(d->vlaExposures, nullptr);
    EXPECT_STREQ(d->szDevUnit, "3390");
    LHDVI plain = record(0x0A000000, 0, false);
    std::strcpy(plain.szDevUnit, "3380");
    plain.eCFFlag = 'Y';
    tagHDEV* again = nullptr;
    EXPECT_EQ(HDev_updateFromLHDVI(&again, &plain), 0);
    EXPECT_EQ(again, d);
    EXPECT_EQ(d->vlaExposures, nullptr);
    EXPECT_STREQ(d->szDevUnit, "3380");
    EXPECT_EQ(d->eCFFlag, static_cast<uint32_t>('Y'));
    plain.eGroupDevFlag = 'Y';
    EXPECT_EQ(HDev_updateFromLHDVI(&again, &plain), 0);
    EXPECT_NE(d->vlaExposures, nullptr);
}

} // namespace
