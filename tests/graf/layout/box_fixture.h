// Box tests: strings whose devices carry device numbers and VOLSERs,
// controllers of segments with given adapters, crossbar switches and
// cabinets, on the layout fixture's normal build parameters. Preferences
// 16 (DASD VOLSERs) and 20 (adapters grouped by segment) start off.
#pragma once

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "graf/compress.h"
#include "graf/dgmfield.h"
#include "graf/placer.h"
#include "layout_fixture.h"
#include "objs/globalflags.h"

// Boxes compare and print whole in the tests' expectations.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace kwbtest {

class BoxTest : public LayoutModel {
protected:
    static constexpr int32_t PREF_DASD_VOLSERS = 16;
    static constexpr int32_t PREF_ADAPTERS_BY_SEGMENT = 20;
    static constexpr uint32_t UNBOUND = 0xFFFFFFFF;

    // A device of a unit: its device number and VOLSER, or UNBOUND for a
    // device without a host device.
    struct Dev {
        uint32_t number;
        const char* volser = "";
    };

    void SetUp() override
    {
        LayoutModel::SetUp();
        setGlobalFlag(PREF_DASD_VOLSERS, 0);
        setGlobalFlag(PREF_ADAPTERS_BY_SEGMENT, 0);
        snk_setCompressed(FALSE);
        gnStringFloor = 0;
    }
    void TearDown() override
    {
        setGlobalFlag(PREF_DASD_VOLSERS, 0);
        setGlobalFlag(PREF_ADAPTERS_BY_SEGMENT, 0);
        snk_setCompressed(FALSE);
        gnStringFloor = 0;
        LayoutModel::TearDown();
    }
    static void compressed(bool on)
    {
        snk_setCompressed(on ? TRUE : FALSE);
        layparams_assign(on);
    }

    // A string type of `units` units of `devices` devices each, `columns`
    // units to a row, of the unit type.
    static tagSTRINGTYPE* stringType(int32_t columns = 1, int32_t units = 32, int32_t devices = 64,
                                     const char* unitType = "3390")
    {
        tagSTRINGTYPE* type = stringtp_saveNew();
        std::strcpy(type->szUnitType, unitType);
        type->lColumns = columns;
        type->lUnitCount = units;
        for (int32_t u = 0; u < units; ++u)
            type->aUnits[u].lDevices = devices;
        return type;
    }
    // A string of the type with `interfaces` string interfaces and no units.
    static tagHOS* stringOf(tagSTRINGTYPE* type, int32_t interfaces)
    {
        tagHOS* hos = hos_saveNew(type);
        for (int32_t i = 0; i < interfaces; ++i)
            hosInt_addToHos(hos, "H");
        return hos;
    }
    // A unit of DASD (device class 1) or tape (2) devices.
    static tagUNIT* unitOf(tagHOS* hos, const std::vector<Dev>& devices, uint32_t deviceClass = 1)
    {
        tagUNIT* unit = unit_addToHos(hos, "U");
        for (const Dev& d : devices) {
            tagDEVICE* device = device_createInUnit(unit);
            std::strcpy(device->szVOLSER, d.volser);
            if (d.number == UNBOUND)
                continue;
            tagHDEV* hdev = hostDevice("S");
            hdev->ulDevId = d.number << 16;
            hdev->ulCategoryGroup = deviceClass;
            HDev_bindToDevice(hdev, device);
        }
        return unit;
    }
    // A unit of `labels` devices of distinct numbers.
    static tagUNIT* unitWithLabels(tagHOS* hos, int32_t labels)
    {
        tagUNIT* unit = unitOf(hos, {});
        for (int32_t i = 0; i < labels; ++i) {
            tagHDEV* hdev = hostDevice("S");
            hdev->ulDevId = uint32_t(0x100 + i) << 16;
            hdev->ulCategoryGroup = 1;
            HDev_bindToDevice(hdev, device_createInUnit(unit));
        }
        return unit;
    }
    // A segment's channel adapters and device adapters by their interface
    // counts.
    struct Seg {
        std::vector<int32_t> cas;
        std::vector<int32_t> das;
    };
    // A controller of the segments in the subsystem, included in the diagram.
    static tagCONTROLLER* controllerOf(tagSUBSYSTEM* sub, const std::vector<Seg>& segments)
    {
        tagCONTROLLER* c = controller_createInSubsystem(sub, "C", "S");
        for (const Seg& s : segments) {
            tagSEGMENT* segment = segment_createInController(c, "SEG");
            for (int32_t k : s.cas) {
                tagCA* ca = CA_addToSegment(segment, "CA");
                for (int32_t i = 0; i < k; ++i)
                    cuInt_addToCA(ca, "A", 0, 2);
            }
            for (int32_t k : s.das) {
                tagDA* da = DA_addToSegment(segment, "DA");
                for (int32_t i = 0; i < k; ++i)
                    devInt_addToDA(da, "D");
            }
        }
        c->place.wMarks |= VIS_INCLUDED;
        return c;
    }
    static RECT box(const void* record) { return dgm_place(static_cast<const tagHEADER*>(record))->rc; }
    static std::pair<int32_t, int32_t> span(const void* record)
    {
        const RECT rc = box(record);
        return {rc.left, rc.right};
    }
    static int32_t pageBoundary() { return PageParams::getInstance().pageColumnToX(1, 0); }
};

} // namespace kwbtest
