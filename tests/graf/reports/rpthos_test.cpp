// The printed string report on the sample's plant (the DASD strings with
// VOLSERs, the tape strings), with strings of its own where a case needs
// given device numbers; read back from the spool.
#include "graf/rpthos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "graf/select.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "plant_additions.h"
#include "report_lines.h"
#include "sample_report_fixture.h"

namespace kwbtest {
namespace hosprint {

using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

std::vector<std::string> textsOf(const SpoolPage& page)
{
    std::vector<std::string> texts;
    for (const SpoolText& text : page.texts)
        texts.push_back(text.text);
    return texts;
}

class StringPrintTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        rpt_settings().reports = RPT_BIT_STRING_REPORT;
        // A control unit of its own on PROCA's and PROCB's CHPIDs.
        added_ = kwbtest::addController("CTL0100", 0x0100, "3990", "");
        for (size_t m = 0; m < 2; ++m)
            kwbtest::attachToChpid(added_.cu, kwbtest::addChpid(plant_.machines[m], 0x70 + m));
    }
    template <typename Print> std::vector<SpoolPage> print(Print print, bool onFirstPage = false)
    {
        return printedPages(root(), print, onFirstPage);
    }
    std::vector<SpoolPage> printOne(tagHOS* string)
    {
        return print([string](HDC dc) { return rpt_hos_printString(dc, string); }, true);
    }
    // The device listing alone, at the left margin.
    std::vector<std::string> groupsOf(std::vector<tagHDEV*> devices)
    {
        const std::vector<SpoolPage> pages = print(
            [&devices](HDC dc) {
                OclTemplate<tagHDEV> list(8);
                for (tagHDEV* device : devices)
                    list.add(device);
                int32_t y = rpt_page().topMargin;
                return rpt_hos_printDeviceGroups(dc, list.getOcl(), rpt_page().leftMargin, y);
            },
            true);
        return pages.empty() ? std::vector<std::string>{} : textsOf(pages[0]);
    }
    std::vector<tagHDEV*> devices(tagHCU* cu, uint32_t from, uint32_t count, const char* type = "3390",
                                  const char* model = "9")
    {
        std::vector<tagHDEV*> made;
        for (uint32_t n = 0; n < count; ++n)
            made.push_back(kwbtest::addDevice(cu, from + n, type, model));
        return made;
    }
    // The names of the processors the added unit is defined to, as the
    // wrapped line prints them: word by word.
    std::vector<std::string> processorWords() const
    {
        std::vector<std::string> words;
        std::string word;
        for (char c : processorNames() + " ") {
            word += c;
            if (c == ' ') {
                words.push_back(word);
                word.clear();
            }
        }
        return words;
    }
    std::string processorNames() const
    {
        OclTemplate<tagHCP> reached(4);
        HCu_HCPSet(added_.cu, reached.getOclRef());
        std::vector<std::string> names;
        for (tagHCP* hcp : reached.toVector())
            names.push_back(nameObjectBarTextPtr(hcp));
        std::sort(names.begin(), names.end());
        return names.at(0) + ", " + names.at(1);
    }

    kwbtest::AddedController added_;
};

TEST_F(StringPrintTest, DevicesGroupByProcessorsAndControlUnitsInRunsOfOneKind)
{
    // Devices 0100-0107 behind the unit defined to two processors.
    const std::vector<std::string> procs = processorWords();
    ASSERT_EQ(procs.size(), 2u);
    auto listing = [&procs](std::vector<std::string> rest) {
        rest.insert(rest.begin(), procs.begin(), procs.end());
        return rest;
    };
    EXPECT_EQ(groupsOf(devices(added_.cu, 0x100, 8)), listing({"Control Units:   0100", "0100,8", "3390-9"}));
    // Two runs across a gap.
    std::vector<tagHDEV*> gapped = devices(added_.cu, 0x200, 2);
    for (tagHDEV* device : devices(added_.cu, 0x300, 2))
        gapped.push_back(device);
    EXPECT_EQ(groupsOf(gapped), listing({"Control Units:   0100", "0200,2", "3390-9", "0300,2", "3390-9"}));
    // A type change inside a number sequence starts a new run.
    std::vector<tagHDEV*> mixed = devices(added_.cu, 0x400, 2);
    mixed.push_back(kwbtest::addDevice(added_.cu, 0x402, "3380", ""));
    EXPECT_EQ(groupsOf(mixed), listing({"Control Units:   0100", "0400,2", "3390-9", "0402,1", "3380"}));
}

// A second unit of no processor and devices of no unit come after the
// processors' groups, each under its heading; none at all says so.
TEST_F(StringPrintTest, DevicesOfNoProcessorAndOfNoControlUnitComeLast)
{
    tagHCU* lone = kwbtest::addControlUnit(added_.segment, 0x0200, "3990", "");
    std::vector<tagHDEV*> list = devices(lone, 0x500, 2);
    list.push_back(kwbtest::addDevice(nullptr, 0x600, "3390", "9"));
    list.push_back(devices(added_.cu, 0x700, 1).front());
    std::vector<std::string> expected = processorWords();
    for (const char* text :
         {"Control Units:   0100", "0700,1", "3390-9", "Defined to no processor", "Control Units:   0200", "0500,2",
          "3390-9", "Defined to no processor", "Defined to no control unit", "0600,1", "3390-9"})
        expected.push_back(text);
    EXPECT_EQ(groupsOf(list), expected);
    EXPECT_EQ(groupsOf({}), (std::vector<std::string>{"None"}));
}

// A unit of 0A00-0A03 without VOLSER and 0A04 with PROD01: the run in the
// first column, the volume in the second; a sixth entry on the next line.
TEST_F(StringPrintTest, AUnitsDevicesStandInFiveColumnsWithVolumesAlone)
{
    std::vector<tagHDEV*> own = devices(added_.cu, 0xA00, 5);
    for (uint32_t n : {0xA10u, 0xA20u, 0xA30u, 0xA40u, 0xA50u})
        own.push_back(kwbtest::addDevice(added_.cu, n, "3390", "9"));
    tagHOS* string = kwbtest::addString("STR0A00", added_.deviceInterface, {own});
    const auto* unit = reinterpret_cast<const tagUNIT*>(vla_get(string->vlaUnits, 0));
    auto* volume = reinterpret_cast<tagDEVICE*>(vla_get(unit->vlaDevices, 4));
    kwbtest::putText(volume->szVOLSER, "PROD01");
    const std::vector<SpoolPage> pages = printOne(string);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolPage& page = pages[0];
    EXPECT_EQ(page.texts.front().text, barText(string, OBJBAR_SERIAL));
    // The unit's listing stands below its heading; the device groups above
    // hold runs of the same text.
    const SpoolText* units = page.find("Units:");
    ASSERT_NE(units, nullptr);
    auto below = [&page, units](const std::string& text) -> const SpoolText* {
        for (const SpoolText& t : page.texts)
            if (t.y > units->y && t.text == text)
                return &t;
        return nullptr;
    };
    const SpoolText* run = below("0A00,4");
    const SpoolText* single = below("0A04   PROD01");
    const SpoolText* sixth = below("0A40,1");
    ASSERT_NE(run, nullptr);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(sixth, nullptr);
    const int32_t a = rpt_page().indent;
    EXPECT_EQ(single->y, run->y);
    EXPECT_EQ(single->x - run->x, 3 * a);
    EXPECT_EQ(lineOf(page, "0A00,4"),
              (std::vector<std::string>{"0A00,4", "0A04   PROD01", "0A10,1", "0A20,1", "0A30,1"}));
    EXPECT_GT(sixth->y, run->y);
    EXPECT_EQ(sixth->x, run->x);
}

// An interface without a cable: "No connection"; one whose cable goes on
// nowhere: "In:" with where it comes from, then "Out:" and "Terminated".
TEST_F(StringPrintTest, StringInterfacesSayNoConnectionOrTerminated)
{
    tagHOS* string = kwbtest::addString("STR0B00", nullptr, {devices(added_.cu, 0xB00, 2)});
    tagHOSINT* interface = reinterpret_cast<tagHOSINT*>(vla_get(string->vlaHosInts, 0));
    const std::string label = barText(interface, OBJBAR_ATTRIBUTES);
    const std::vector<SpoolPage> uncabled = printOne(string);
    ASSERT_EQ(uncabled.size(), 1u);
    EXPECT_EQ(lineOf(uncabled[0], label), (std::vector<std::string>{label, "No connection"}));

    tagHOS* cabled = kwbtest::addString("STR0C00", added_.deviceInterface, {devices(added_.cu, 0xC00, 2)});
    interface = reinterpret_cast<tagHOSINT*>(vla_get(cabled->vlaHosInts, 0));
    cable_assign(cable_saveNew("S1", CABLE_MM_JUMPER, "2"), interface);
    ASSERT_NE(cable_cameFrom(interface), nullptr);
    ASSERT_EQ(cable_goesTo(interface), nullptr);
    const std::vector<SpoolPage> pages = printOne(cabled);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolPage& page = pages[0];
    std::vector<std::string> in = lineOf(page, label);
    ASSERT_GE(in.size(), 3u);
    EXPECT_EQ(in[1], "In:");
    EXPECT_EQ(in[2], nameObjectBarTextPtr(added_.deviceInterface));
    EXPECT_NE(std::find(in.begin(), in.end(), "S1"), in.end());
    EXPECT_EQ(lineOf(page, "Out:"), (std::vector<std::string>{"Out:", "Terminated"}));
}

// By first device number, strings without devices last; an integrated
// string only when selected.
TEST_F(StringPrintTest, StringsComeByFirstDeviceNumberAndIntegratedOnesOnlyWhenSelected)
{
    tagHOS* empty = kwbtest::addString("STR-NONE", nullptr, {{}});
    tagHOS* low = kwbtest::addString("STR0001", nullptr, {devices(added_.cu, 0x0001, 1)});
    kwbtest::AddedController inside = kwbtest::addController("CTLINT", 0x0002, "2105", "");
    inside.controller->wFlags |= 0x02;
    tagHOS* integrated = kwbtest::addString("STRINT", inside.deviceInterface, {devices(inside.cu, 0x0002, 1)});
    ASSERT_TRUE(hos_integrated(integrated));
    OclTemplate<tagHOS> all(32);
    hos_allSet(all.getOclRef());
    std::vector<std::string> known;
    for (tagHOS* each : all.toVector())
        known.push_back(barText(each, OBJBAR_SERIAL));
    std::vector<std::string> titles;
    for (const SpoolPage& page : print(rpt_hos_printStringReport))
        if (!page.texts.empty() && std::count(known.begin(), known.end(), page.texts.front().text) > 0)
            titles.push_back(page.texts.front().text);
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles.front(), barText(low, OBJBAR_SERIAL));
    EXPECT_EQ(titles.back(), barText(empty, OBJBAR_SERIAL));
    EXPECT_EQ(std::count(titles.begin(), titles.end(), barText(integrated, OBJBAR_SERIAL)), 0);
    EXPECT_EQ(rpt_hos_countStrings(REPORT_SCOPE_ALL), static_cast<int32_t>(titles.size()));

    sel_clearSelections();
    sel_selectObj(&integrated->hdr);
    rpt_settings().collectorScope = REPORT_SCOPE_SELECTED;
    rpt_settings().reports = RPT_BIT_STRING_REPORT;
    const std::vector<SpoolPage> selected = print(rpt_hos_printStringReport);
    sel_clearSelections();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front().texts.front().text, barText(integrated, OBJBAR_SERIAL));
}

} // namespace hosprint
} // namespace kwbtest
