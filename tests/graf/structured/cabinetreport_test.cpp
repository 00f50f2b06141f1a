// The cabinet report on the bundled sample's plant (CAB01 with its 2 x 8
// panel, eight CHPID cables patched through it) and on cabinets and general
// boxes the tests add, with its limiter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/objname.h"
#include "di/panel.h"
#include "elements_fixture.h"
#include "graf/cabinetreportgenerator.h"
#include "graf/cabinetreportlimiter.h"
#include "graf/rptpan.h"
#include "objs/undo.h"
#include "report_tree.h"

namespace kwbtest {
namespace {

// Runs the cabinet limiter and generator over the sample plant and finds its way through the
// resulting tree. The tests change objects directly and then call run(), as the tree shows the
// plant as it was at the time of the run.
class CabinetReportTest : public StructuredReportTest {
protected:
    void SetUp() override
    {
        StructuredReportTest::SetUp();
        panel_ = cabinet_getPanel(plant_.cabinet, 0);
    }
    const ReportNode& run() { return runReport<CabinetReportLimiter, CabinetReportGenerator>(); }
    // Looks only at the direct children of the root and takes both kinds of element, so a general
    // box is found by its id too. Null means the report left the cabinet out.
    static const ReportNode* cabinetNode(const ReportNode& root, const char* id)
    {
        for (const ReportNode* node : root.children)
            if ((node->name == "cabinet" || node->name == "general-box") && childValue(*node, "id") == id)
                return node;
        return nullptr;
    }
    // The sample panel's first patchport, which the first patched cable
    // runs through, and its patchport element.
    tagCONNECTOR* patched() const { return panel_getPatchportByIndex(panel_, 0); }
    // The cabinet must have a panel element, which is used without a check; an index past the last
    // patchport gives null.
    static const ReportNode* patchportNode(const ReportNode& cabinet, size_t index)
    {
        const std::vector<const ReportNode*> ports = childrenNamed(*childNamed(cabinet, "panel"), "patchport");
        return index < ports.size() ? ports[index] : nullptr;
    }
    // Makes a limiter from the current options on each call, so a limit changed between two calls
    // is seen.
    bool accepted(const tagCABINET* cabinet)
    {
        CabinetReportLimiter limiter(&options());
        return limiter.accepts(cabinet);
    }
    // Sets the flag alone. Cables and connections stay, which the limiter test relies on when it
    // uninstalls the whole sample panel.
    static void uninstallAll(tagPANEL* panel)
    {
        for (int32_t i = 0; i < panel_getPatchportCount(panel); ++i)
            panel_getPatchportByIndex(panel, i)->wFlags |= CONNECTOR_NOT_INSTALLED;
    }

    tagPANEL* panel_ = nullptr;
};

TEST_F(CabinetReportTest, TheSampleCabinetHasItsPanelWithEveryPatchportInRowOrder)
{
    const ReportNode& root = run();
    EXPECT_EQ(root.name, "cabinet-report");
    EXPECT_EQ(root.attributeValues,
              (std::vector<std::string>{"http://www.w3.org/2001/XMLSchema-instance", "./cabinet.xsd"}));
    ASSERT_EQ(count(), 1);
    const ReportNode* cabinet = cabinetNode(root, "CAB01");
    ASSERT_NE(cabinet, nullptr);
    // Checks presence and order together. Model and serial number are not in the list, since an
    // element without a value is left out.
    EXPECT_EQ(names(*cabinet), (std::vector<std::string>{"id", "description", "graphical-position", "panel"}));
    EXPECT_EQ(childValue(*cabinet, "graphical-position"), "CENTRAL");
    const ReportNode* panel = childNamed(*cabinet, "panel");
    EXPECT_EQ(childValue(*panel, "rows"), std::to_string(panel_getRowCount(panel_)));
    EXPECT_EQ(childValue(*panel, "columns"), std::to_string(panel_getColumnCount(panel_)));
    EXPECT_EQ(childValue(*panel, "port-sequence-by-row"), "true");
    const std::vector<const ReportNode*> ports = childrenNamed(*panel, "patchport");
    // Has to hold before the loop, which indexes ports by row and column. With 8 columns, row 1
    // column 0 is port 8.
    ASSERT_EQ(static_cast<int32_t>(ports.size()), panel_getPatchportCount(panel_));
    for (int32_t r = 0; r < panel_getRowCount(panel_); ++r)
        for (int32_t c = 0; c < panel_getColumnCount(panel_); ++c)
            EXPECT_EQ(childValue(*ports[static_cast<size_t>(r * panel_getColumnCount(panel_) + c)], "label"),
                      patchport_szLabel(panel_getPatchport(panel_, r, c)));
}

// The patched patchport: below it the jumper its CU interface holds, above
// it the cable it holds itself and the channel path; an unused one has its
// three own elements alone.
TEST_F(CabinetReportTest, APatchportWritesEachSideWithTheCableOfEachHop)
{
    // The two neighbours are reached in different ways: the lower one through the CU interface,
    // the upper one through the patchport's own pointer. The report must find the same two.
    tagCONNECTOR* patchport = patched();
    const tagHEADER* below = cmInt_logSub(patchport);
    ASSERT_NE(below, nullptr);
    const tagHEADER* above = patchport->lpUpper;
    ASSERT_NE(above, nullptr);
    // The cable of a hop belongs to the object at its lower end. The front cable is therefore
    // asked of the object below and the back cable of the patchport itself, while each
    // fiber-interface names the neighbour on that side.
    const std::string expected = "patchport\n"
                                 "  label \"" +
                                 std::string(patchport_szLabel(patchport)) +
                                 "\" @uses-default=true\n"
                                 "  installed \"true\"\n"
                                 "  graphical-position \"ABOVE_SWITCH\"\n"
                                 "  front\n"
                                 "    cable \"" +
                                 rpt_pan_cableName(below) + "\"\n    fiber-interface \"" + rpt_pan_objectName(below) +
                                 "\"\n  back\n    cable \"" + rpt_pan_cableName(patchport) +
                                 "\"\n    fiber-interface \"" + rpt_pan_objectName(above) + "\"\n";
    EXPECT_EQ(dump(*patchportNode(*cabinetNode(run(), "CAB01"), 0), true), expected);
    // If both cables had the same name, swapped sides would go unnoticed in the comparison above.
    EXPECT_NE(rpt_pan_cableName(below), rpt_pan_cableName(patchport));

    // The last patchport of the sample's panel has nothing connected, so neither front nor back
    // may be written.
    const int32_t unused = panel_getPatchportCount(panel_) - 1;
    EXPECT_EQ(names(*patchportNode(*cabinetNode(run(), "CAB01"), static_cast<size_t>(unused))),
              (std::vector<std::string>{"label", "installed", "graphical-position"}));
}

// The sides are named as the connect engine faces them, and the printed box
// puts the same side first as the back: back up when SUPER_IS_BACK is set or
// the patchport is not yet oriented, back down when SUB_IS_BACK is set.
TEST_F(CabinetReportTest, TheSideNamesFollowTheConnectEnginesFacing)
{
    tagCONNECTOR* patchport = patched();
    const tagHEADER* below = cmInt_logSub(patchport);
    ASSERT_NE(below, nullptr);
    struct Case {
        uint16_t orientation;
        const char* lower;
        const char* upper;
    };
    // The case of 0 is a patchport not yet oriented, which must come out like SUPER_IS_BACK.
    for (const Case& c :
         {Case{SUPER_IS_BACK, "front", "back"}, Case{SUB_IS_BACK, "back", "front"}, Case{0, "front", "back"}}) {
        // Replaces only the orientation bits; the other bits of the word keep their values.
        patchport->wOrientation =
            static_cast<uint16_t>((patchport->wOrientation & ~CONNECTOR_ORIENTATION) | c.orientation);
        const ReportNode* node = patchportNode(*cabinetNode(run(), "CAB01"), 0);
        ASSERT_NE(node, nullptr);
        const std::vector<std::string> all = names(*node);
        // The first three names are label, installed and graphical-position. Behind them the lower
        // side is written first, whichever name it has.
        EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.end()), (std::vector<std::string>{c.lower, c.upper}))
            << c.orientation;
        // Only the name of the side changes with the orientation: the object below is found under
        // the lower name in every case.
        EXPECT_EQ(childValue(*childNamed(*node, c.lower), "fiber-interface"), rpt_pan_objectName(below));
        // The printed box's first chain is the back side's.
        std::string box;
        rpt_pan_patchportText(patchport, box);
        std::string upperFirst;
        // Builds the text with the upper chain first, for comparison. The printed box must equal
        // it exactly when the upper side is the back, so the report and the box cannot disagree
        // about the sides.
        rpt_pan_buildPatchportText(patchport, true, upperFirst);
        EXPECT_EQ(box == upperFirst, std::string(c.upper) == "back") << c.orientation;
    }
}

TEST_F(CabinetReportTest, CabinetsAndGeneralBoxesWriteTheirOwnTextsAndPositions)
{
    generalBox_create("GB1", "Spare box", "Room 4, rack 2", 2, 1);
    tagCABINET* empty = cabinet_create("CAB02", "", "M1", "S1", 0);
    // Set by hand, as the cabinet would otherwise keep its default position and the test could not
    // tell a written value from it.
    empty->lGraphPos = 5;
    uninstallAll(cabinet_addPanel(empty, "P1", 2, 2, CABINET_BUILTIN_FORMATS[0], "", true));
    const ReportNode& root = run();
    // CAB01 of the sample, the general box and CAB02. A cabinet with no installed patchport still
    // counts.
    ASSERT_EQ(count(), 3);
    const ReportNode* general = cabinetNode(root, "GB1");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->name, "general-box");
    EXPECT_EQ(names(*general),
              (std::vector<std::string>{"id", "description", "long-description", "graphical-position"}));
    EXPECT_EQ(childValue(*general, "graphical-position"), "NEAR_DEVICE");
    // Its panels all uninstalled: no panel, the rest as ever.
    const ReportNode* cabinet = cabinetNode(root, "CAB02");
    ASSERT_NE(cabinet, nullptr);
    // The description was given as an empty text and has no element, whereas model and serial
    // number are now there.
    EXPECT_EQ(names(*cabinet), (std::vector<std::string>{"id", "model", "serial-number", "graphical-position"}));
    EXPECT_EQ(childValue(*cabinet, "graphical-position"), "NEAR_PROCESSOR");
}

TEST_F(CabinetReportTest, APanelOfTwoRowsAndThreeColumnsListsSixPatchportsRowByRow)
{
    tagCABINET* cabinet = cabinet_create("CAB03", "", "", "", 0);
    tagPANEL* panel = cabinet_addPanel(cabinet, "P1", 2, 3, CABINET_BUILTIN_FORMATS[1], "Six", false);
    // Positions are chosen out of order, so each element must take its name from its own
    // patchport. Index / 3 is the row and index % 3 the column: index 4 is row 1, column 1.
    const std::vector<std::pair<int32_t, int32_t>> lanes = {{0, 91}, {1, 0}, {2, 37}, {3, 53}, {4, 111}, {5, 17}};
    for (const auto& [index, lane] : lanes)
        panel_getPatchport(panel, index / 3, index % 3)->lLogicalPos = lane;
    const ReportNode* node = childNamed(*cabinetNode(run(), "CAB03"), "panel");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(childValue(*node, "rows"), "2");
    EXPECT_EQ(childValue(*node, "columns"), "3");
    EXPECT_EQ(childValue(*node, "description"), "Six");
    const std::vector<const ReportNode*> ports = childrenNamed(*node, "patchport");
    ASSERT_EQ(ports.size(), 6u);
    // In the order of the positions above: 91 and 111 both give NEAR_DEVICE, 0 and 17 both
    // NEAR_PROCESSOR, so a name covers a range and not a single value.
    const std::vector<std::string> positions = {"NEAR_DEVICE",  "NEAR_PROCESSOR", "ABOVE_SWITCH",
                                                "BELOW_SWITCH", "NEAR_DEVICE",    "NEAR_PROCESSOR"};
    for (size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(childValue(*ports[i], "label"),
                  patchport_szLabel(panel_getPatchport(panel, int32_t(i) / 3, int32_t(i) % 3)));
        EXPECT_EQ(childValue(*ports[i], "graphical-position"), positions[i]) << i;
    }
}

TEST_F(CabinetReportTest, UnlabelledCablesAreNamedByTheirKind)
{
    tagCONNECTOR* patchport = patched();
    struct Case {
        const char* label;
        int16_t type;
        const char* name;
    };
    // A label wins over the kind. Without one, both trunk types read "Trunk" and a jumper gets the
    // dashes, which also stand for no cable at all.
    for (const Case& c : {Case{"", CABLE_MM_TRUNK, "Trunk"}, Case{"", CABLE_SM_TRUNK, "Trunk"},
                          Case{"", CABLE_MM_JUMPER, "- - -"}, Case{"J9", CABLE_SM_TRUNK, "J9"}}) {
        patchport->cm.lpCable = cable_saveNew(c.label, c.type, "");
        EXPECT_EQ(rpt_pan_cableName(patchport), c.name) << c.type;
    }
    patchport->cm.lpCable = nullptr;
    EXPECT_EQ(rpt_pan_cableName(patchport), "- - -");
    // The report itself must write the dashes too: the side is still connected, so its cable
    // element is kept although there is no cable.
    EXPECT_EQ(childValue(*childNamed(*patchportNode(*cabinetNode(run(), "CAB01"), 0), "back"), "cable"), "- - -");
}

TEST_F(CabinetReportTest, LimitedByCabinetsTakesTheListedAndByControllersThoseConnectingOne)
{
    // Has a panel, but nothing runs through it, so only a limit by name can let it in.
    tagCABINET* other = cabinet_create("CAB09", "", "", "", 0);
    cabinet_addPanel(other, "P1", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    limitTo(LIMIT_CABINETS, {&other->hdr});
    EXPECT_TRUE(accepted(other));
    EXPECT_FALSE(accepted(plant_.cabinet));
    run();
    EXPECT_EQ(count(), 1);

    // Two spare patchports of the sample's panel between PROCB's path 50
    // and the direct controller's CU interface.
    tagCONTROLLER* reached = cuInt_getController(patchThroughTwoPatchports(path(1, 0x50)));
    // With both cabinets listed, a refusal from here on can come only from the limit on
    // controllers.
    limitTo(LIMIT_CABINETS, {&other->hdr, &plant_.cabinet->hdr});
    limitTo(LIMIT_CONTROLLERS, {&reached->hdr});
    EXPECT_TRUE(accepted(plant_.cabinet));
    EXPECT_FALSE(accepted(other));
    // Uninstalled patchports still count.
    uninstallAll(panel_);
    EXPECT_TRUE(accepted(plant_.cabinet));
    // A controller that no path through this cabinet reaches. The new list has to replace the
    // earlier one, or the cabinet would still be accepted for the controller reached before.
    tagCONTROLLER* tape = plant_.controllers[plant_.controllers.size() - 2];
    limitTo(LIMIT_CONTROLLERS, {&tape->hdr});
    EXPECT_FALSE(accepted(plant_.cabinet));
}

} // namespace
} // namespace kwbtest
