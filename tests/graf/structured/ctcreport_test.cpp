// The serial CTC report's pieces on the sample's plant: route texts and
// route elements of connection records made by the test on the first
// director's host switch, the unit-address pairing of CTC devices, the
// detail rows and elements, the limiter and the report of a configuration
// without serial CTC connections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/join.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "elements_fixture.h"
#include "graf/ctcreportgenerator.h"
#include "graf/ctcreportlimiter.h"
#include "graf/reports.h"
#include "graf/rptsctc.h"
#include "hi/hchpid.h"
#include "hi/hilink.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/host_model.h"

namespace kwbtest {
namespace {

// Compares the two forms in which a serial CTC connection is reported: the texts from the rptSCTC
// functions and the elements from CtcReportGenerator. Most tests make two CHPIDs, join them with
// connection, add ports, dynamic switch data or image control units to the record, and then read
// it back through route, routeElement, detailRows or detailsElement. The whole-report tests use no
// such records but run over what SCTC_init collects from the model, so pairs cabled by a test need
// another SCTC_init before the run. The fixture keeps the records made by hand and destroys them
// before the base class takes the plant down.
class CtcReportTest : public ReportElementsTest {
protected:
    void SetUp() override
    {
        ReportElementsTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        SCTC_init();
    }
    void TearDown() override
    {
        for (tagSCTCCPINFO* made : made_)
            SCTCCPInfo_destroy(made);
        SCTC_init();
        ReportElementsTest::TearDown();
    }

    tagHPROC* procA() const { return machine_firstCurrentHProc(plant_.machines[0]); }
    tagHPROC* procB() const { return machine_firstCurrentHProc(plant_.machines[1]); }
    // Dedicated CHPIDs of their own, so that each side has one image: its
    // processor.
    tagHCHPID* newChpid(tagHPROC* proc, uint32_t number) { return model_.chpid(proc, number, 0, 17, 1); }
    // A connection between the two without ports: point to point.
    tagSCTCCPINFO* connection(tagHCHPID* ctc, tagHCHPID* cnc)
    {
        tagSCTCCPINFO* made = SCTCCPInfo_new(ctc, cnc);
        // Clears both ports whatever the constructor put there, so that a route contains only what
        // the test sets afterwards. The record goes into made_, from which TearDown destroys it.
        made->lpEntryPort = made->lpExitPort = nullptr;
        made_.push_back(made);
        return made;
    }
    tagHSWITCH* sw() const { return plant_.directors[0]->lpHSwitch; }
    tagHPORT* port(uint32_t number)
    {
        // Looks the port up first, so that a number the switch already has is not created a second
        // time.
        tagHPORT* found = HPort_find(sw(), number);
        return found != nullptr ? found : model_.port(sw(), number);
    }
    // Both CHPIDs on the first director's switch as their dynamic switch,
    // with the link addresses each side's control units address.
    void makeDynamic(tagSCTCCPINFO* made, int32_t toCtc, int32_t toCnc)
    {
        // Both sides must name the same switch for the connection to count as dynamic. The link
        // addresses are port numbers on it: toCtc 0xC4 and toCnc 0xD2 come out as "(C4..D2)".
        for (tagHCHPID* side : {made->lpCTCChpid, made->lpCNCChpid}) {
            side->eDynamicSwIdPresent = 'Y';
            side->ulDynamicSwId = sw()->ulSwitchNum;
        }
        made->lDLAToCTC = toCtc;
        made->lDLAToCNC = toCnc;
    }
    static std::string route(const tagSCTCCPINFO* made)
    {
        char text[128];
        const int32_t length = rptSCTC_route(made, text, sizeof text);
        // The returned length leaves out the terminator, and this is checked on every route a test
        // asks for.
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(text)));
        return text;
    }
    std::string routeElement(const tagSCTCCPINFO* made)
    {
        ReportLimiter limiter(&options());
        CtcReportGenerator ctc(&limiter);
        ReportNode node("route", "");
        ctc.addRoute(made, &node);
        // The route is added to the local node, not to the generator's own result tree, which
        // nobody takes over here and which is therefore deleted by hand.
        delete ctc.result;
        return dump(node, true);
    }
    std::string detailsElement(const tagSCTCCPINFO* made)
    {
        ReportLimiter limiter(&options());
        CtcReportGenerator ctc(&limiter);
        ReportNode node("details", "");
        ctc.addDetails(made, &node);
        delete ctc.result;
        return dump(node, true);
    }
    std::vector<std::string> detailRows(const tagSCTCCPINFO* made)
    {
        OCL rows = ocl_new(4);
        EXPECT_TRUE(rptSCTC_details(made, &rows));
        std::vector<std::string> texts;
        // Copies the texts, because the list owns its strings and the deep delete below frees them
        // together with it.
        for (int32_t i = 0; i < ocl_size(rows); ++i)
            texts.emplace_back(reinterpret_cast<const char*>(ocl_at(rows, i)));
        EXPECT_EQ(ocl_deepDelete(rows), nullptr);
        return texts;
    }
    // A CTC control unit of the processor with devices of the type from
    // `first` at unit addresses from `address` (-1 leaves one out).
    tagHCU* ctcUnit(tagHPROC* proc, uint32_t number, uint32_t first, std::vector<int32_t> addresses,
                    const char* type = "SCTC")
    {
        tagHCU* cu = model_.cu(number, "SCTC");
        tagHCUPROC* definition = model_.cuProc(cu, proc, 0);
        // Callers fetch this definition with definitions_.back() for addImageCu, so they must do
        // so before making the next unit.
        definitions_.push_back(definition);
        for (size_t i = 0; i < addresses.size(); ++i) {
            // A left-out device still uses up its number: {0, 1, -1, 3} from 5000 makes 5000, 5001
            // and 5003, so here number and unit address stay in step.
            if (addresses[i] < 0)
                continue;
            // The device number sits in the upper half of the id: 0x4000 becomes 0x40000000.
            tagHDEV* device = model_.dev((first + static_cast<uint32_t>(i)) << 16, type);
            HObjs_link(cu, device);
            // The unit address belongs to the device's definition for this processor, not to the
            // device itself.
            model_.devProc(device, proc, 0)->ulUnitAddr = static_cast<uint32_t>(addresses[i]);
        }
        return cu;
    }
    // The control unit as the image control unit of the side.
    static void addImageCu(tagSCTCCPINFO* made, bool ctcSide, tagHCUPROC* definition)
    {
        // Taking the count by reference lets the next line store at the old count and raise it in
        // one step, so array and count stay in agreement.
        int32_t& count = ctcSide ? made->nCTCImageCus : made->nCNCImageCus;
        (ctcSide ? made->lpCTCImageCuProcs : made->lpCNCImageCuProcs)[count++] = definition;
    }

    // A point-to-point connection as the connection list collects it: a CTC
    // and a CNC CHPID of PROCA cabled to each other, each with a CTC control
    // unit of its own.
    void cabledPair(uint32_t number)
    {
        // The linkage controller between them is of the default type.
        subsystp_createDefault();
        tagHCHPID* cnc = model_.chpid(procA(), number, 0, 3, 1);
        tagHCHPID* ctc = model_.chpid(procA(), number + 1, 0, 4, 1);
        for (tagHCHPID* side : {cnc, ctc}) {
            HChpid_bindToMachine(side, plant_.machines[0], false);
            // number still names the pair's first CHPID here and is raised once per side.
            // cabledPair(0x70) thus makes CHPIDs 70 and 71 with control units 7870 and 7871, and
            // the next pair has to start at 0x72.
            tagHCU* cu = model_.cu(0x7800 + number++, "SCTC");
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(first<tagSEGMENT>(plant_.controllers[0]->vlaSegments)));
            model_.cuProc(cu, procA(), 0);
            model_.cuChpid(cu, side);
        }
        // ASSERT_TRUE returns from this helper only, which is why the helper is void. After a
        // failure here the test itself goes on.
        ASSERT_TRUE(path_connectSCTCPath(cnc->lpPath, ctc->lpPath));
    }
    template <typename T> static T* first(const tagVLA* list) { return reinterpret_cast<T*>(vla_get(list, 0)); }

    HostModel model_;
    std::vector<tagSCTCCPINFO*> made_;
    std::vector<tagHCUPROC*> definitions_;
};

TEST_F(CtcReportTest, RouteTextsAndElementsNameTheDirectorsPortsAndTheUnknownOnes)
{
    const std::string name = rpt_sctc_switchName(sw());
    ASSERT_FALSE(name.empty());
    tagSCTCCPINFO* made = connection(newChpid(procA(), 0x70), newChpid(procB(), 0x71));
    // With neither ports nor a dynamic switch, the connection is reported as a direct cable.
    EXPECT_EQ(route(made), "Point-to-Point");
    EXPECT_EQ(routeElement(made), "route @is-point-to-point=true\n");

    made->lpEntryPort = port(0xC4);
    made->lpExitPort = port(0xD2);
    // Each port of a static route reads as switch name, dot, port number and hyphen, and ".."
    // joins the two.
    EXPECT_EQ(route(made), name + ".C4-.." + name + ".D2-");
    EXPECT_EQ(routeElement(made), "route\n  entry-port\n    switch-id \"" + name +
                                      "\"\n    port-id \"C4\"\n"
                                      "  exit-port\n    switch-id \"" +
                                      name + "\"\n    port-id \"D2\"\n");
    made->lpExitPort = nullptr;
    EXPECT_EQ(route(made), name + ".C4-..SWCH_??.??");
    EXPECT_EQ(routeElement(made), "route\n  entry-port\n    switch-id \"" + name + "\"\n    port-id \"C4\"\n")
        << "the port the records lack is left out";

    made->lpExitPort = port(0xD2);
    // The link addresses equal the numbers of the entry and exit port, so both ends fold into a
    // single "(C4..D2)" behind one switch name.
    makeDynamic(made, 0xC4, 0xD2);
    ASSERT_EQ(SCTCCPInfo_getDynSwitch(made), sw());
    EXPECT_EQ(route(made), name + "(C4..D2) ");
    // The dynamic element carries the switch's short name, unlike the static ports, which carry
    // the name used in the route text.
    const std::string dynamic = "  dynamic-switch-port\n    switch-id \"" + rpt_sctc_shortName(sw()) +
                                "\"\n    dynamic-to-ctc-port-id \"C4\"\n    dynamic-to-cnc-port-id \"D2\"\n";
    EXPECT_EQ(routeElement(made), "route\n" + dynamic);

    // The host's records lack the entry port: the route goes on.
    made->lpEntryPort = nullptr;
    // Only the text shows that the entry port is unknown; the element stays the same as with both
    // ports present.
    EXPECT_EQ(route(made), "SWCH_??.?? " + name + "(C4..D2) ");
    EXPECT_EQ(routeElement(made), "route\n" + dynamic);
    made->lpEntryPort = port(0xC4);
    made->lpExitPort = nullptr;
    // Called for its effect alone: it makes sure that the switch has the port which the new link
    // address names.
    port(0xD3);
    made->lDLAToCNC = 0xD3;
    EXPECT_EQ(route(made), name + "(C4..D3) SWCH_??.??");
    // Cutting the last three characters, the 2, the quote and the line end, and adding them back
    // with a 3 turns port "D2" into "D3".
    EXPECT_EQ(routeElement(made), "route\n" + dynamic.substr(0, dynamic.size() - 3) + "3\"\n");
}

TEST_F(CtcReportTest, TheRouteTextIsCutToTheCallersBuffer)
{
    tagSCTCCPINFO* made = connection(newChpid(procA(), 0x70), newChpid(procB(), 0x71));
    // Six bytes hold five characters and the terminator, so the 14 characters of "Point-to-Point"
    // are cut to "Point". The result is the length written, 5, not the length needed.
    char text[6] = "xxxxx";
    EXPECT_EQ(rptSCTC_route(made, text, sizeof text), 5);
    EXPECT_STREQ(text, "Point");
    EXPECT_EQ(rptSCTC_route(made, text, 0), 0);
    EXPECT_STREQ(text, "Point") << "nothing written into no room";
}

// Unit addresses are given in device order, and -1 leaves a device out. The expected rows hold
// only the four middle fields of each detail row.
struct RunCase {
    const char* name;
    std::vector<int32_t> left;  // unit addresses of devices 4000 on
    std::vector<int32_t> right; // of devices 5000 on
    std::vector<std::string> rows;
};

TEST_F(CtcReportTest, UnitAddressesPairIntoRunsOfBothSides)
{
    // A run lasts as long as the unit addresses follow each other and the same sides have a
    // device. In the second case 00 and 01 pair up, 02 exists only on the left and gets a row with
    // an empty right field, and 03 starts anew. In the third, 4000 to 4002 are consecutive
    // numbers, but the jump from 01 to 05 still splits them.
    const std::vector<RunCase> cases = {
        {"whole", {0, 1, 2, 3}, {0, 1, 2, 3}, {"4000,4\t\t00\t5000,4"}},
        {"right lacks 02",
         {0, 1, 2, 3},
         {0, 1, -1, 3},
         {"4000,2\t\t00\t5000,2", "4002,1\t\t02\t", "4003,1\t\t03\t5003,1"}},
        {"a gap on both", {0, 1, 5}, {0, 1, 5}, {"4000,2\t\t00\t5000,2", "4002,1\t\t05\t5002,1"}},
    };
    uint32_t cuNumber = 0x7000;
    for (const RunCase& c : cases) {
        // cuNumber grows by 2 per case, so the CHPIDs are 70 and 80, then 72 and 82, then 74 and
        // 84, and no case reuses those of another.
        tagSCTCCPINFO* made =
            connection(newChpid(procA(), 0x70 + cuNumber % 16), newChpid(procB(), 0x80 + cuNumber % 16));
        ctcUnit(procA(), cuNumber, 0x4000, c.left);
        addImageCu(made, true, definitions_.back());
        ctcUnit(procB(), cuNumber + 1, 0x5000, c.right);
        addImageCu(made, false, definitions_.back());
        cuNumber += 2;
        std::vector<std::string> middles;
        for (const std::string& row : detailRows(made)) {
            // Fields 3 to 6: left devices, OS, unit address, right devices.
            size_t from = 0;
            // Steps over the first two tabs, those after the image and the control unit.
            for (int skip = 0; skip < 2; ++skip)
                from = row.find('\t', from) + 1;
            size_t to = from;
            for (int keep = 0; keep < 4; ++keep)
                to = row.find('\t', to) + 1;
            // to stands one past the tab that ends the fourth field, hence the -1: "PROCA",
            // "7000", "4000,4", "", "00", "5000,4" and so on gives "4000,4\t\t00\t5000,4".
            middles.push_back(row.substr(from, to - from - 1));
        }
        EXPECT_EQ(middles, c.rows) << c.name;
    }
}

TEST_F(CtcReportTest, ARowNamesImagesAndUnitsAndMarksBctcDevices)
{
    tagSCTCCPINFO* made = connection(newChpid(procA(), 0x70), newChpid(procB(), 0x71));
    // Only the left device is of type BCTC, so the "(B)" in the text and is-bctc in the element
    // must appear on that side alone.
    tagHCU* left = ctcUnit(procA(), 0x7000, 0x4000, {0}, "BCTC");
    addImageCu(made, true, definitions_.back());
    tagHCU* right = ctcUnit(procB(), 0x7001, 0x5000, {0});
    addImageCu(made, false, definitions_.back());
    // PROCB has channel subsystems: its image is the one of the CHPID.
    const std::string leftImage = rpt_sctc_imageText(&procA()->hdr, made->lpCTCChpid);
    const std::string rightImage =
        rpt_sctc_imageText(reinterpret_cast<tagHEADER*>(HChpid_getHCP(made->lpCNCChpid)), made->lpCNCChpid);
    EXPECT_EQ(leftImage, "PROCA");
    // The right half mirrors the left, with the unit address in the middle. A single device has
    // the count 1 in the text, while the element gives its number without a range.
    EXPECT_EQ(detailRows(made),
              std::vector<std::string>{leftImage + "\t7000\t4000,1 (B)\t\t00\t5000,1\t\t7001\t" + rightImage});
    EXPECT_EQ(detailsElement(made), "details\n  detail\n    left\n      image \"" + leftImage +
                                        "\"\n      control-unit \"7000\"\n      devices @os-defined=false "
                                        "@is-bctc=true\n        number \"4000\"\n    right\n      image \"" +
                                        rightImage +
                                        "\"\n      control-unit \"7001\"\n      devices @os-defined=false\n"
                                        "        number \"5000\"\n    unit-address \"00\"\n");

    // Without devices: one row of the images and units alone.
    vla_remove(left->vlaHDevs, 0);
    vla_remove(right->vlaHDevs, 0);
    // The row keeps all its tabs when the device fields are empty, so the columns do not shift.
    // The element drops both the devices and the unit address.
    EXPECT_EQ(detailRows(made), std::vector<std::string>{leftImage + "\t7000\t\t\t\t\t\t7001\t" + rightImage});
    EXPECT_EQ(detailsElement(made), "details\n  detail\n    left\n      image \"" + leftImage +
                                        "\"\n      control-unit \"7000\"\n    right\n      image \"" + rightImage +
                                        "\"\n      control-unit \"7001\"\n");
}

TEST_F(CtcReportTest, TwoDevicesAtOneUnitAddressKeepTheFirstAndAreTraced)
{
    // Devices 4001 and 4002 both claim address 01. The table is indexed by unit address, so 4001
    // stays in entry 1, 4002 is passed over, 4003 lands in entry 2 and entry 3 remains null.
    tagHCU* cu = ctcUnit(procA(), 0x7000, 0x4000, {0, 1, 1, 2});
    RptSctcUnitTable table{};
    EXPECT_TRUE(rpt_sctc_devicesByUnitAddress(&procA()->hdr, cu, table));
    ASSERT_NE(table[1], nullptr);
    EXPECT_EQ(table[1]->ulDevId >> 16, 0x4001u) << "the first at the address";
    EXPECT_EQ(table[2]->ulDevId >> 16, 0x4003u);
    EXPECT_EQ(table[3], nullptr);

    // With the in-house switch on, the same duplicate ends in an internal failure instead of a
    // successful return. The switch is global and is turned off again at the end.
    setInHouse(1);
    ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(rpt_sctc_devicesByUnitAddress(&procA()->hdr, cu, table)) << "in-house keeps the check";
    setInHouse(0);
}

TEST_F(CtcReportTest, TheLimiterTakesAConnectionOfAListedProcessor)
{
    tagSCTCCPINFO* ab = connection(newChpid(procA(), 0x70), newChpid(procB(), 0x71));
    tagSCTCCPINFO* bb = connection(newChpid(procB(), 0x72), newChpid(procB(), 0x73));
    options().scope = REPORT_SCOPE_LIMITED;
    // Turns off every "not limited" flag first, so that the object lists alone decide.
    for (bool& notLimited : options().notLimited)
        notLimited = false;
    // Entry 0 is the processors' list. With only PROCA in it, one side on PROCA is enough for ab,
    // while bb has both sides on PROCB and is turned down.
    options().limitObjects[0] = {&procA()->hdr};
    CtcReportLimiter limited(&options());
    EXPECT_TRUE(limited.accepts(ab));
    EXPECT_FALSE(limited.accepts(bb));
    options().notLimited[0] = true;
    // Made anew after the change, so the result does not depend on whether a limiter reads the
    // options when it is built or when it is asked.
    CtcReportLimiter unlimited(&options());
    EXPECT_TRUE(unlimited.accepts(bb));
}

TEST_F(CtcReportTest, WithoutSerialCtcConnectionsTheReportHasItsHeaderAlone)
{
    // The extra parentheses keep the macro from taking the comma between the template arguments
    // for one between its own.
    EXPECT_EQ((runReport<CtcReportLimiter, CtcReportGenerator>()), 0);
    GeneratedReport* report = reports_pending();
    ASSERT_NE(report, nullptr);
    EXPECT_STREQ(report->reportName, "ctc");
    const std::string tree = dump(*report->root, true);
    // rfind from position 0 tests for a prefix: the dump must begin with the root element.
    EXPECT_EQ(tree.rfind("ctc-connection-report", 0), 0u) << tree;
    EXPECT_NE(tree.find("./ctc.xsd"), std::string::npos);
    EXPECT_NE(tree.find("scope \""), std::string::npos) << "the header: " << tree;
    // The line end in the pattern matters, because "ctc-connection" alone would also match the
    // root, "ctc-connection-report".
    EXPECT_EQ(tree.find("ctc-connection\n"), std::string::npos);
    EXPECT_EQ(rpt_sctc_countConnections(REPORT_SCOPE_ALL), 0);
    // Releases the pending report, so neither report nor its nodes may be used after this.
    freeReportBatch();
}

TEST_F(CtcReportTest, TheFileHoldsEachCollectedConnectionOnceWithItsChpidsRouteAndDetails)
{
    cabledPair(0x70);
    cabledPair(0x72);
    PlacedModel::closeUnit();
    // The SCTC_init of SetUp ran before the pairs existed, so the connections are collected again,
    // once the unit of work is closed.
    SCTC_init();
    ASSERT_EQ(rpt_sctc_countConnections(REPORT_SCOPE_ALL), 2);
    options().scope = REPORT_SCOPE_ALL;
    EXPECT_EQ((runReport<CtcReportLimiter, CtcReportGenerator>()), 2);
    GeneratedReport* report = reports_pending();
    ASSERT_NE(report, nullptr);
    int32_t connections = 0;
    for (const ReportNode* child : report->root->children) {
        // The root also holds the header's elements, which are skipped here.
        if (child->name != "ctc-connection")
            continue;
        ++connections;
        // Has to stop the test on a wrong count, since the lines below index all four children.
        ASSERT_EQ(child->children.size(), 4u);
        EXPECT_EQ(child->children[0]->name, "left-chpid");
        EXPECT_EQ(child->children[1]->name, "right-chpid");
        EXPECT_EQ(dump(*child->children[2], true), "route @is-point-to-point=true\n");
        EXPECT_EQ(child->children[3]->name, "details");
    }
    EXPECT_EQ(connections, 2);
    freeReportBatch();
}

} // namespace
} // namespace kwbtest
