// The printed controller report on the sample's plant (nine controllers,
// DASD07 of two segments cabled straight to PROCB, the tape controllers
// behind the crossbar), with a controller of its own where a case needs
// given numbers; read back from the spool.
#include "graf/rptpcu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../structured/elements_fixture.h"
#include "di/cable.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "graf/select.h"
#include "hi/hcuproc.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "plant_additions.h"
#include "report_lines.h"
#include "sample_report_fixture.h"

namespace kwbtest {
namespace pcuprint {

using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// The first channel interface of the controller's first segment.
tagCUINT* channelInterfaceOf(const tagCONTROLLER* controller)
{
    const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    OclTemplate<tagCUINT> interfaces(4);
    segment_cuIntSet(segment, interfaces.getOclRef());
    return interfaces.at(0);
}

class ControllerPrintTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        rpt_settings().reports = RPT_BIT_CONTROLLER_REPORT;
    }
    // The pages the call printed after the job's first one.
    template <typename Print> std::vector<SpoolPage> print(Print print, bool onFirstPage = false)
    {
        return printedPages(root(), print, onFirstPage);
    }
    std::vector<SpoolPage> printOne(tagCONTROLLER* controller)
    {
        return print([controller](HDC dc) { return rpt_pcu_printController(dc, controller); }, true);
    }
    // The controllers whose text pages the report began, in order.
    std::vector<std::string> titles(const std::vector<SpoolPage>& pages) const
    {
        OclTemplate<tagCONTROLLER> all(16);
        controller_allSet(all.getOclRef());
        std::vector<std::string> known;
        for (tagCONTROLLER* controller : all.toVector())
            known.push_back(barText(controller, OBJBAR_SERIAL));
        std::vector<std::string> out;
        for (const SpoolPage& page : pages)
            if (!page.texts.empty() && holds(known, page.texts.front().text))
                out.push_back(page.texts.front().text);
        return out;
    }
    static const SpoolText* below(const SpoolPage& page, const SpoolText& text)
    {
        const SpoolText* next = nullptr;
        for (const SpoolText& t : page.texts)
            if (t.y > text.y && (next == nullptr || t.y < next->y))
                next = &t;
        return next;
    }
};

// Control unit 0A00 of type 6681 model 3 with devices 0A00-0A3F, defined
// to PROC1 on CHPIDs 40, 41 and 42; its attachment's placeholder paths and
// logical address as each case has them.
TEST_F(ControllerPrintTest, AControlUnitPrintsItsLineDevicesAndProcessorWithChpids)
{
    kwbtest::AddedController added = kwbtest::addController("CTL0A00", 0x0A00, "6681", "3");
    for (uint32_t number = 0x0A00; number < 0x0A40; ++number)
        kwbtest::addDevice(added.cu, number, "3390");
    tagHPROC* proc = machine_firstCurrentHProc(plant_.machines[0]);
    kwbtest::putText(proc->szProcId, "PROC1");
    tagHCUPROC* attachment = nullptr;
    for (uint32_t chpid : {0x42u, 0x40u, 0x41u})
        attachment = kwbtest::attachToChpid(added.cu, kwbtest::addChpid(plant_.machines[0], chpid));
    // The id of the processor's channel subsystem, "PROC1.0".
    const std::string processor = std::string(HCP_getId(HCuProc_getHCP(attachment))) + ":";
    ASSERT_EQ(processor.rfind("PROC1", 0), 0u) << processor;
    // PROCB reaches the unit too, through a CHPID of its own.
    tagHCUPROC* other = kwbtest::attachToChpid(added.cu, kwbtest::addChpid(plant_.machines[1], 0x44));
    const std::string otherProcessor = std::string(HCP_getId(HCuProc_getHCP(other))) + ":";

    struct Case {
        const char* name;
        bool standalone;
        uint32_t placeholders;
        uint32_t logicalAddress;
        std::vector<std::string> processorLine;
    };
    std::string capped = "CHPIDs: 40,41,42";
    for (uint32_t i = 0; i < RPT_PCU_MAX_PATHS; ++i)
        capped += ",*";
    const std::vector<Case> cases = {
        {"standalone", true, 0, 0x05, {processor, "CHPIDs: 40,41,42", "Logical Address: -not available-"}},
        {"two placeholders", true, 2, 0xFF, {processor, "CHPIDs: 40,41,42,*,*", "Logical Address: -not available-"}},
        {"online without address", false, 0, 0xFF, {processor, "CHPIDs: 40,41,42"}},
        {"online with address", false, 0, 0x0A, {processor, "CHPIDs: 40,41,42", "Logical Address: A"}},
        {"a count no channel subsystem has",
         true,
         0xFFFFFFF0u,
         0xFF,
         {processor, capped, "Logical Address: -not available-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attachment->ulMngdChpidCount = c.placeholders;
        attachment->ulCuAddr = c.logicalAddress;
        setKWBMode(c.standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        const std::vector<SpoolPage> pages = printOne(added.controller);
        setKWBMode(KWBMODE_STANDALONE);
        ASSERT_EQ(pages.size(), 1u);
        const SpoolPage& page = pages[0];
        EXPECT_EQ(page.texts.front().text, barText(added.controller, OBJBAR_SERIAL));
        EXPECT_EQ(lineOf(page, "0A00"), (std::vector<std::string>{"0A00", "6681-3"}));
        EXPECT_EQ(lineOf(page, "Devices:"), (std::vector<std::string>{"Devices:", "0A00,64"}));
        EXPECT_EQ(lineOf(page, processor), c.processorLine);
        const std::vector<std::string> otherLine = lineOf(page, otherProcessor);
        ASSERT_GE(otherLine.size(), 2u);
        EXPECT_EQ(otherLine[1], "CHPIDs: 44");
        EXPECT_EQ(holds(otherLine, "Logical Address: -not available-"), c.standalone);
        // One segment: no segment heading before its control units.
        const SpoolText* heading = page.find("Control Units:");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(page.find(nameObjectBarTextPtr(added.segment)), nullptr);
        EXPECT_EQ(below(page, *heading)->text, "0A00");
    }
}

// Runs break at a gap; a unit defined to no processor says so; a segment
// without control units says "None".
TEST_F(ControllerPrintTest, DeviceRunsBreakAtGapsAndUnitsWithoutProcessorsOrUnitsSaySo)
{
    kwbtest::AddedController added = kwbtest::addController("CTL0B00", 0x0B00, "3990", "");
    for (uint32_t number : {0x0B00u, 0x0B01u, 0x0B05u, 0x0B02u})
        kwbtest::addDevice(added.cu, number, "3390");
    const std::vector<SpoolPage> pages = printOne(added.controller);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(lineOf(pages[0], "0B00"), (std::vector<std::string>{"0B00", "3990"}));
    EXPECT_EQ(lineOf(pages[0], "Devices:"), (std::vector<std::string>{"Devices:", "0B00,3"}));
    EXPECT_NE(pages[0].find("0B05,1"), nullptr);
    EXPECT_NE(pages[0].find("Defined to no processor"), nullptr);
    // The device interface has no string: "No connection" beside it.
    EXPECT_EQ(lineOf(pages[0], barText(added.deviceInterface, OBJBAR_ATTRIBUTES)),
              (std::vector<std::string>{barText(added.deviceInterface, OBJBAR_ATTRIBUTES), "No connection"}));

    kwbtest::AddedController empty = kwbtest::addController("CTL0C00", 0, nullptr, "");
    const std::vector<SpoolPage> none = printOne(empty.controller);
    const SpoolText* heading = none[0].find("Control Units:");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(below(none[0], *heading)->text, "None");
}

// DASD07 has two segments: each one's name stands before its "Control
// Units:". Its channel interfaces hang straight below PROCB's paths, one of
// them through two patchports after the patching.
TEST_F(ControllerPrintTest, TwoSegmentsAreNamedAndAPatchedRouteListsEachPatchportWithItsCable)
{
    tagCONTROLLER* dasd07 = plant_.controllers.back();
    ASSERT_EQ(std::string(dasd07->szName), "DASD07");
    tagCUINT* patched =
        kwbtest::patchThroughTwoPatchports(reinterpret_cast<tagPATH*>(cable_cameFrom(channelInterfaceOf(dasd07))));
    const std::vector<SpoolPage> pages = printOne(dasd07);
    ASSERT_FALSE(pages.empty());
    std::vector<SpoolText> texts;
    for (const SpoolPage& page : pages)
        texts.insert(texts.end(), page.texts.begin(), page.texts.end());
    for (int32_t s = 0; s < 2; ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(dasd07->vlaSegments, s));
        const auto name = std::find_if(texts.begin(), texts.end(), [segment](const SpoolText& t) {
            return t.text == nameObjectBarTextPtr(segment);
        });
        ASSERT_NE(name, texts.end()) << s;
        ASSERT_NE(name + 1, texts.end());
        EXPECT_EQ((name + 1)->text, "Control Units:");
    }

    // The patched interface: its label, what it connects to, then "In:"
    // with its own cable and "via" the first patchport; the patchports'
    // cables on the lines below them, and the path in bold at the end.
    const SpoolPage& first = pages[0];
    const std::string label = barText(patched, OBJBAR_ATTRIBUTES);
    const SpoolText* interfaceText = first.find(label);
    ASSERT_NE(interfaceText, nullptr);
    std::vector<std::vector<std::string>> route;
    int y = below(first, *interfaceText)->y;
    for (int line = 0; line < 4; ++line) {
        std::vector<std::string> texts;
        int next = 0;
        for (const SpoolText& t : first.texts) {
            if (t.y == y)
                texts.push_back(t.text);
            if (t.y > y && (next == 0 || t.y < next))
                next = t.y;
        }
        route.push_back(texts);
        y = next;
    }
    const auto* upper = reinterpret_cast<const tagCONNECTOR*>(cable_cameFrom(patched));
    const auto* lower = reinterpret_cast<const tagCONNECTOR*>(upper->lpUpper);
    const tagHEADER* path = lower->lpUpper;
    ASSERT_EQ(path->type, TYPE_PATH);
    auto cableOf = [](const void* end) {
        std::vector<std::string> columns;
        for (uint32_t flag : {CABLE_TEXT_LABEL, CABLE_TEXT_LENGTH, CABLE_TEXT_TYPE}) {
            char text[RINGSTRING_SIZE] = {};
            cable_show(end, text, sizeof text, flag);
            columns.push_back(text);
        }
        return columns;
    };
    auto line = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    EXPECT_EQ(route[0], line({"In:"}, line(cableOf(patched), {std::string("via ") + nameObjectBarTextPtr(upper)})));
    EXPECT_EQ(route[1], line(cableOf(upper), {std::string("via ") + nameObjectBarTextPtr(lower)}));
    EXPECT_EQ(route[2], line(cableOf(lower), {std::string("on ") + nameObjectBarTextPtr(path)}));
    const auto weightOf = [&first](const std::string& text) {
        const SpoolText* found = first.find(text);
        return found != nullptr ? found->weight : -1;
    };
    EXPECT_LT(weightOf(std::string("via ") + nameObjectBarTextPtr(upper)), 600);
    EXPECT_GE(weightOf(std::string("on ") + nameObjectBarTextPtr(path)), 600);
}

// A parallel channel interface whose cable goes on nowhere: "Out:" and
// "Terminated"; one without any cable: "No connection".
TEST_F(ControllerPrintTest, AParallelInterfaceEndingHereIsTerminatedAndAnUncabledOneHasNoConnection)
{
    kwbtest::AddedController added = kwbtest::addController("CTL0D00", 0x0D00, "3490", "", INTTYPE_PARALLEL);
    const std::vector<SpoolPage> uncabled = printOne(added.controller);
    const std::string label = barText(added.interface, OBJBAR_ATTRIBUTES);
    EXPECT_EQ(lineOf(uncabled[0], label), (std::vector<std::string>{label, "No connection"}));

    kwbplant::hangBelow(plant_.crossbar->lpLinks[3], added.interface);
    cable_assign(cable_saveNew("X9", CABLE_MM_JUMPER, "15"), added.interface);
    ASSERT_EQ(cable_goesTo(added.interface), nullptr);
    const std::vector<SpoolPage> pages = printOne(added.controller);
    EXPECT_EQ(lineOf(pages[0], "Out:"), (std::vector<std::string>{"Out:", "Terminated"}));
    // Below the crossbar link after TAPE02's interface: the cable comes
    // from that interface, in the daisy chain of the link.
    const tagHEADER* from = cable_cameFrom(added.interface);
    ASSERT_EQ(from->type, TYPE_CUINT);
    EXPECT_EQ(lineOf(pages[0], "In:"), (std::vector<std::string>{"In:", "X9", "15", "MM Jumper",
                                                                 std::string("from ") + nameObjectBarTextPtr(from)}));
}

// Each scope prints its controllers in label order, each on its own page
// after the contents line, and the report is the table's entry.
TEST_F(ControllerPrintTest, EveryScopePrintsItsControllersInLabelOrder)
{
    std::vector<std::string> byLabel;
    for (tagCONTROLLER* controller : plant_.controllers)
        byLabel.push_back(barText(controller, OBJBAR_SERIAL));
    std::sort(byLabel.begin(), byLabel.end());
    EXPECT_EQ(titles(print(rpt_pcu_printControllerReport)), byLabel);
    EXPECT_EQ(rpt_pcu_countControllers(REPORT_SCOPE_ALL), static_cast<int32_t>(plant_.controllers.size()));

    // Selected: two controllers picked in reverse label order, one through
    // a control-unit interface.
    sel_clearSelections();
    sel_selectObj(&plant_.controllers.back()->hdr);
    sel_selectObj(reinterpret_cast<tagHEADER*>(channelInterfaceOf(plant_.controllers.front())));
    rpt_settings().collectorScope = REPORT_SCOPE_SELECTED;
    const std::vector<std::string> selected = titles(print(rpt_pcu_printControllerReport));
    sel_clearSelections();
    EXPECT_EQ(selected, (std::vector<std::string>{barText(plant_.controllers.front(), OBJBAR_SERIAL),
                                                  barText(plant_.controllers.back(), OBJBAR_SERIAL)}));
    EXPECT_TRUE(std::is_sorted(selected.begin(), selected.end()));

    // Visible: the two the diagram would show, the same order.
    for (tagCONTROLLER* controller : {plant_.controllers.back(), plant_.controllers.front()})
        controller->place.rc.right = 100;
    rpt_settings().collectorScope = REPORT_SCOPE_VISIBLE;
    EXPECT_EQ(titles(print(rpt_pcu_printControllerReport)), selected);
}

} // namespace pcuprint
} // namespace kwbtest
