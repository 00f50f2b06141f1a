// DEVICE_OSCONFIG and LIST_DEVICE_OSCONFIGS on 16 of the bundled sample's
// volumes online, with an OS configuration "OS1" that a test adds here and
// on the HOM server stand-in, the volumes defined to it (or not) with the
// parameters the test gives, in the model and on the host alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>

#include "devfltr_fixture.h"
#include "hi/hopsyshost.h"
#include "hi/rhdvi.h"
#include "hi/rhopsys.h"
#include "hi/rhtrans.h"
#include "main/devos.h"
#include "objs/lebytes.h"
#include "objs/oclcpp.h"
#include "support/upko_builder.h"

namespace maintest {

// One parameter as the host's definition describes it. The flags hold 'Y' or 'N' and go into the
// record unchanged. Tests fill them by position, so the field order matters: {"UNITNAME", "DISK",
// 'Y'} is promptable, and {"SHARED", "No", 'N', 'N', 'Y'} is a feature.
struct Parm {
    std::string name;
    std::string value;
    char promptable = 'N';
    char required = 'N';
    char feature = 'N';
    std::string description = "a parameter";
};
using Parms = std::vector<Parm>;

// n plain parameters P00, P01, ... with the value V.
inline Parms plainParms(int n, const char* value = "V")
{
    // The names are padded to two digits, so 40 parameters run from P00 to P39, and the index in
    // the name equals the grid row. A count of zero gives an empty list.
    Parms parms;
    for (int i = 0; i < n; ++i) {
        char name[12] = {};
        std::snprintf(name, sizeof name, "P%02d", i);
        parms.push_back({name, value});
    }
    return parms;
}

// The kinds used by the tests: 0 is the name label, 1 the value control, 2 the required mark, 3
// the description and 5 the Update box.
inline int gridId(int row, int kind)
{
    return devos_gridId(row, kind);
}

class DeviceOsTest : public DevFilterTest {
protected:
    DeviceOsTest() : DevFilterTest(DialogConfig::online) {}
    void SetUp() override
    {
        // The base class goes first, since the sample's devices and the host used below come from
        // it.
        DevFilterTest::SetUp();
        volumes = sampleDevices("3390");
        // Checked before the resize, which would otherwise pad a shorter list with null pointers.
        ASSERT_GE(volumes.size(), 16u);
        volumes.resize(16);
        opsys = addOpsys("OS1", DEVFLTR_KIND_KRQ, "First system");
        for (const tagHDEV* d : volumes) {
            HomRecord dvi = kwbtest::UpkoBuilder::record("DVI ", RH_DVI_SIZE);
            // Each volume gets a DVI record with the device identifier at offset 8 and the unit
            // name in the 8 bytes at offset 20.
            kwbtest::UpkoBuilder::number(dvi, 8, d->ulDevId);
            kwbtest::UpkoBuilder::text(dvi, 20, 8, d->szDevUnit);
            putOnHost(dvi);
        }
    }
    // An OS configuration here and on the host.
    tagHOPSYS* addOpsys(const char* id, int32_t kind, const char* description)
    {
        tagHOPSYS* made = nullptr;
        // The lambda sets made, which is read again after build returns. Type and description are
        // set in the model; the host's store is given the identifier.
        build([&](kwbtest::HostModel& m) {
            made = m.opsys(id);
            made->ulType = static_cast<uint32_t>(kind);
            fill(made->szDescription, description);
        });
        kwbtest::UpkoBuilder(host().server().store(), kUpko).opsys(id);
        return made;
    }
    void TearDown() override
    {
        // The check comes before the cleanup, which would hide a connection left open. The
        // connection is then ended regardless, so one failing test does not hand it to the next.
        EXPECT_FALSE(HOpsys_hDevConnectionOpen()) << "the dialog ends its host connection";
        HOpsys_endHDevConnection();
        DevFilterTest::TearDown();
    }

    // The host's definition record of the device with the parameters.
    static HomRecord definition(const tagHDEV* device, const Parms& parms, uint32_t schs, const char* opsysId = "OS1")
    {
        auto odi = std::make_unique<LHODI>();
        // The zeroes are needed by the copies below: strncpy stops one byte short of each field,
        // and the terminator is the zero left here.
        std::memset(odi.get(), 0, sizeof *odi);
        odi->ulDevId = static_cast<int32_t>(device->ulDevId);
        std::strncpy(odi->szOpsysId, opsysId, sizeof odi->szOpsysId - 1);
        std::strncpy(odi->szDevUnit, device->szDevUnit, sizeof odi->szDevUnit - 1);
        std::strncpy(odi->szDevModel, device->szDevModel, sizeof odi->szDevModel - 1);
        odi->eMultExpFlag = odi->eBaseFlag = odi->eGroupDevFlag = 'N';
        odi->eConsole = 'N';
        odi->eSCHSUnchanged = 'Y';
        odi->ulSCHS = static_cast<int32_t>(schs);
        // The entry count must equal the number of entries filled by the loop, and the record
        // length further down is worked out from the same number.
        odi->ulEntryCount = static_cast<int32_t>(parms.size());
        for (size_t i = 0; i < parms.size(); ++i) {
            LHODIENTRY& e = odi->aEntries[i];
            std::strncpy(e.szParmName, parms[i].name.c_str(), sizeof e.szParmName - 1);
            std::strncpy(e.szParmValue, parms[i].value.c_str(), sizeof e.szParmValue - 1);
            e.eValueList = parms[i].promptable;
            e.eRequired = parms[i].required;
            e.eFeature = parms[i].feature;
            e.eYesNo = 'N';
            e.eUnchanged = 'Y';
            std::strncpy(e.szParmDescription, parms[i].description.c_str(), sizeof e.szParmDescription - 1);
            std::strcpy(e.szHelpPanelId, "HLPPARM");
        }
        // The record is made at full size for the conversion, then cut to the length for this many
        // parameters. The length field at offset 4 is written after the cut, so that it agrees
        // with the real size.
        HomRecord r = kwbtest::UpkoBuilder::record("ODI ", RH_ODI_SIZE);
        lh2rh_ODI(odi.get(), r.data());
        const uint32_t size = rhODILength(static_cast<uint32_t>(parms.size()));
        r.resize(size);
        le_put32(r.data() + 4, size);
        return r;
    }
    void putOnHost(const HomRecord& r)
    {
        // A failed assertion returns from this helper only; the test is marked as failed, with the
        // store's error text, but goes on.
        std::string error;
        ASSERT_TRUE(
            HomStore::put(*host().server().store().find(kUpko), r.data(), static_cast<uint32_t>(r.size()), error))
            << error;
    }
    // The devices defined to the configuration (OS1) here and on the host.
    void define(const std::vector<tagHDEV*>& devices, const Parms& parms, uint32_t schs = 0, tagHOPSYS* to = nullptr)
    {
        // Without an explicit configuration the devices go to OS1.
        if (to == nullptr)
            to = opsys;
        // attrs takes plain character pointers, so the strings behind them are held here, where
        // they outlive the values list built for each device.
        std::vector<std::pair<std::string, std::string>> kept;
        for (const Parm& p : parms)
            kept.emplace_back(p.name, p.value);
        build([&](kwbtest::HostModel& m) {
            for (tagHDEV* d : devices) {
                std::vector<std::pair<const char*, const char*>> values;
                for (const auto& [name, value] : kept)
                    values.emplace_back(name.c_str(), value.c_str());
                m.devOS(d, to, kwbtest::HostModel::attrs(d->szDevUnit, d->szDevModel, values, schs));
            }
        });
        // The same parameters and subchannel set go to the host, one record per device.
        for (const tagHDEV* d : devices)
            putOnHost(definition(d, parms, schs, to->szId));
    }
    // What the host proposes for a volume not yet defined.
    void proposeForNew(const Parms& parms, uint32_t schs = 0)
    {
        // The defaults are stored for the unit type 3390 and not per device, so the first volume
        // serves as the model for the record.
        host().server().settings().definitionDefaults["3390"] = definition(volumes[0], parms, schs);
    }
    // n must not exceed the 16 volumes, or the end iterator would pass the end of the list.
    std::vector<tagHDEV*> first(size_t n) const
    {
        return std::vector<tagHDEV*>(volumes.begin(), volumes.begin() + static_cast<long>(n));
    }
    // The dialog on the devices and OS1; its result, the changed flag in
    // *changed (starting at 7 to show it is only ever set to 1).
    int32_t run(const std::vector<tagHDEV*>& devices, int32_t* changed = nullptr)
    {
        // Both collections must live until the call returns, as the dialog is given their
        // underlying lists. The tests see 1 after an OK that was carried through and 0 after
        // Cancel or an error.
        OclTemplate<tagHDEV> set(static_cast<int32_t>(devices.size()));
        for (tagHDEV* d : devices)
            set.add(d);
        OclTemplate<tagHOPSYS> opsyss(1);
        opsyss.add(opsys);
        int32_t flag = 7;
        const int32_t result = devos_editDeviceOsDefinitions(window(), set.getOcl(), opsyss.getOcl(),
                                                             changed != nullptr ? changed : &flag);
        return result;
    }
    // Setting a value this way makes the dialog mark the row's Update box when the value is new;
    // typeInto, used by other tests on combo boxes, does not.
    static void typeValue(kwbtest::Dialog& d, int row, const std::string& text) { d.setText(gridId(row, 1), text); }
    static bool update(kwbtest::Dialog& d, int row) { return d.checked(gridId(row, 5)); }
    static bool rowShown(kwbtest::Dialog& d, int row) { return d.visible(gridId(row, 1)); }
    // The code goes to the dialog's separate scroll bar control, hence SB_CTL.
    static void scroll(kwbtest::Dialog& d, UINT code) { plat_userScroll(d.item(DEVOS_IDC_SCROLL), SB_CTL, code); }

    std::vector<tagHDEV*> volumes;
    tagHOPSYS* opsys = nullptr;
};

} // namespace maintest
