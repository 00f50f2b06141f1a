// The multiple connection target dialog on the connection dialogs' small
// model: four host ports of director 1A as sources (06 and 07 free, 05
// cabled to P2's CHPID 50, 3F chained to 2B) and three CU interfaces of
// controller C1. Its guards, headings, source rows, which candidates are
// grey, the pairing commands, the button states, the Standard check, the
// candidate rows' texts, and the table left empty on every way out.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/find.h"
#include "di/path.h"
#include "di/view.h"
#include "main/windialog.h"
#include "multtarg_fixture.h"
#include "objs/comp.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

using kwbtest::ConnectionFixture;
using kwbtest::Dialog;
using kwbtest::DrawnRow;

std::string barText(const void* object, uint16_t flags)
{
    return multtargBarText(object, flags);
}

TEST_F(MultipleTargetTest, ASelectionOfNoneOrOfAnotherSizeIsAnInternalFailureAndMoreThan256AreRefused)
{
    OclTemplate<tagHEADER> two(4);
    two.add(cuSources[0]);
    two.add(cuSources[1]);
    uint8_t cancelled = 0;
    EXPECT_INTERNAL_FAILURE(dialog.run(window(), two.getOcl(), 0, &cancelled, CONNECT_MULTIPLE_CU_INTERFACES));
    EXPECT_INTERNAL_FAILURE(dialog.run(window(), two.getOcl(), 3, &cancelled, CONNECT_MULTIPLE_CU_INTERFACES));
    OclTemplate<tagHEADER> many(300);
    for (int i = 0; i < 257; ++i)
        many.add(cuSources[0]);
    user.answerBox(IDOK,
                   {"At most 256 interfaces can be connected at one time.", std::nullopt, MB_OK | MB_ICONWARNING});
    EXPECT_EQ(dialog.run(window(), many.getOcl(), 257, &cancelled, CONNECT_MULTIPLE_CU_INTERFACES), 0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(dialog.getTable().empty());
}

TEST_F(MultipleTargetTest, TheHeadingsNameTheSourcesControllerOrSwitchAndTheDefaultsAreSet)
{
    struct Case {
        const char* what;
        std::vector<tagHEADER*> sources;
        int32_t kind;
        const char* sourcesHeading;
        const char* targetsHeading;
        std::set<OBJTYPEID> shown;
    };
    const Case cases[] = {
        {"CU interfaces",
         cuSources,
         CONNECT_MULTIPLE_CU_INTERFACES,
         "Selected Controller Interfaces of Controller C1 to be connected",
         "Select the target interface(s) to be connected to Controller C1",
         {TYPE_PATH, TYPE_DIRSOC, TYPE_LINK, TYPE_CUINT}},
        {"switch ports",
         portSources,
         CONNECT_MULTIPLE_SWITCH_PORTS,
         "Selected Ports of Switch SWCH_1A to be connected",
         "Select the target interface(s) to be connected to Switch SWCH_1A",
         {TYPE_PATH, TYPE_DIRSOC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            EXPECT_EQ(d.caption(), "Select Multiple Connection Target(s)");
            EXPECT_EQ(d.text(SELMULT_IDC_SOURCE_HEADING), c.sourcesHeading);
            EXPECT_EQ(d.text(SELTARGETS_IDC_HEADING), c.targetsHeading);
            EXPECT_FALSE(d.visible(SELTARGETS_IDC_CONNECT_ALL));
            EXPECT_FALSE(d.checked(SELTARGETS_IDC_PERMANENT));
            EXPECT_TRUE(d.checked(SELTARGETS_IDC_ANONYMOUS_CABLE));
            for (OBJTYPEID type : {TYPE_PATH, TYPE_DIRSOC, TYPE_LINK, TYPE_CUINT})
                EXPECT_EQ(dialog.acceptsObjectType(type), c.shown.count(type) != 0) << type;
            // Containers only, collapsed, in the table's order.
            std::vector<std::string> expected;
            for (InterfaceContainer* container :
                 selectintf_listedContainers(c.shown, [](const ConnectionInterface&) { return true; }))
                expected.push_back("+\t" + container->getName());
            std::vector<std::string> shown;
            for (const DrawnRow& row : d.drawnRows(SELECTINTF_IDC_LIST)) {
                shown.push_back(row.text);
                EXPECT_FALSE(row.grey) << row.text;
            }
            EXPECT_EQ(shown, expected);
            d.click(IDC_DIALOG_HELP);
            d.cancel();
        });
        EXPECT_EQ(run(c.sources, c.kind), (std::pair<int32_t, uint8_t>{0, 1}));
        EXPECT_EQ(helpTopics().back(), "5327");
    }
}

TEST_F(MultipleTargetTest, ExistingConnectionsAreShownStarredAndTheNoteTellsOfThem)
{
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        EXPECT_EQ(d.items(SELMULT_IDC_SOURCES),
                  (std::vector<std::string>{
                      portText(0x06),
                      portText(0x07),
                      portText(0x05) + "  -  " + p2Path().getShortName() + "  *",
                      portText(0x3F) + "  -  " + socket(model.dir2B, 0x04).getShortName() + "  *",
                  }));
        EXPECT_EQ(d.itemData(SELMULT_IDC_SOURCES, 2), reinterpret_cast<LPARAM>(portSources[2]));
        EXPECT_TRUE(d.visible(SELMULT_IDC_NOTE));
        EXPECT_EQ(d.text(SELMULT_IDC_NOTE), "*The source interface is already connected. You can not connect it to "
                                            "another target interface using this dialog.");
        // An existing connection is no one's target.
        EXPECT_TRUE(drawn(d, rowOf(d, p2Path())).grey);
        for (int s : {0, 2})
            tryPair(d, s, p2Path());
        EXPECT_EQ(sourceRow(d, 0), portText(0x06));
        // A connected source takes no target.
        d.select(SELMULT_IDC_SOURCES, 2);
        d.select(SELECTINTF_IDC_LIST, rowOf(d, socket(model.dir2B, 0x05)));
        EXPECT_FALSE(d.enabled(SELMULT_IDC_ASSIGN));
        d.doubleClick(SELECTINTF_IDC_LIST, rowOf(d, socket(model.dir2B, 0x05)));
        EXPECT_EQ(sourceRow(d, 2), portText(0x05) + "  -  " + p2Path().getShortName() + "  *");
        d.cancel();
    });
    runPorts();
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        EXPECT_FALSE(d.visible(SELMULT_IDC_NOTE)) << "no CU interface of C1 is connected";
        EXPECT_EQ(d.items(SELMULT_IDC_SOURCES), (std::vector<std::string>{cuText(0), cuText(1), cuText(2)}));
        d.cancel();
    });
    runCuInterfaces();
}

TEST_F(MultipleTargetTest, ASpannedChpidIsOfferedThroughItsLowestChannelSubsystemAndTheFirstSourceNever)
{
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        for (size_t i = 0; i < model.spanned.size(); ++i) {
            SCOPED_TRACE("CSS " + std::to_string(model.spanned[i]->ulCssId));
            const int row = rowOf(d, spannedPath(i));
            EXPECT_EQ(drawn(d, row).grey, i != 0);
            d.select(SELMULT_IDC_SOURCES, 1);
            d.select(SELECTINTF_IDC_LIST, row);
            EXPECT_EQ(d.enabled(SELMULT_IDC_ASSIGN), i == 0);
        }
        EXPECT_TRUE(drawn(d, rowOf(d, cuInterface(0))).grey) << "the first source's own interface";
        EXPECT_FALSE(drawn(d, rowOf(d, cuInterface(1))).grey);
        // Each row once per paint, in the grey pass or the normal one; a
        // container never grey.
        for (const DrawnRow& row : d.drawnRows(SELECTINTF_IDC_LIST)) {
            const bool interfaceRow = row.text.rfind("\t\t", 0) == 0;
            EXPECT_EQ(row.text.find('\t', interfaceRow ? 2 : 2), std::string::npos) << row.text;
            if (!interfaceRow) {
                EXPECT_FALSE(row.grey) << row.text;
            }
        }
        d.cancel();
    });
    runCuInterfaces();
}

TEST_F(MultipleTargetTest, PairingMovesATargetBetweenSourcesAndRefusesAnInterfaceItself)
{
    const ConnectionInterface target = socket(model.dir1A, 0x06);
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        // No source selected: a double click on a target pairs nothing.
        d.doubleClick(SELECTINTF_IDC_LIST, rowOf(d, target));
        EXPECT_EQ(sourceRow(d, 0), cuText(0));
        pair(d, 0, target);
        EXPECT_EQ(sourceRow(d, 0), cuText(0) + "  -  " + target.getShortName());
        EXPECT_EQ(d.selection(SELMULT_IDC_SOURCES), 0);
        pair(d, 1, target);
        EXPECT_EQ(sourceRow(d, 0), cuText(0)) << "moved to source 1";
        EXPECT_EQ(sourceRow(d, 1), cuText(1) + "  -  " + target.getShortName());
        // Source 1's own interface: refused with a word.
        tryPair(d, 1, cuInterface(1));
        EXPECT_EQ(sourceRow(d, 1), cuText(1) + "  -  " + target.getShortName());
        // A double click on a source row, and Disconnect, unpair.
        d.doubleClick(SELMULT_IDC_SOURCES, 1);
        EXPECT_EQ(sourceRow(d, 1), cuText(1));
        pair(d, 2, target);
        d.select(SELMULT_IDC_SOURCES, 2);
        EXPECT_TRUE(d.enabled(SELMULT_IDC_UNASSIGN));
        d.click(SELMULT_IDC_UNASSIGN);
        EXPECT_EQ(sourceRow(d, 2), cuText(2));
        EXPECT_FALSE(d.enabled(SELMULT_IDC_UNASSIGN));
        d.cancel();
    });
    user.answerBox(
        IDOK, {"Controller interface " + barText(cuSources[1], OBJBAR_QUALIFIED) + " can not be connected with itself.",
               std::nullopt, MB_OK | MB_ICONINFORMATION});
    runCuInterfaces();
}

TEST_F(MultipleTargetTest, APortOfTheSourcesOwnSwitchIsNoTarget)
{
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        for (int32_t port : {0x07, 0x08}) {
            tryPair(d, 0, socket(model.dir1A, port));
            EXPECT_EQ(sourceRow(d, 0), portText(0x06)) << port;
        }
        const ConnectionInterface other = socket(model.dir2B, 0x05);
        pair(d, 0, other);
        EXPECT_EQ(sourceRow(d, 0), portText(0x06) + "  -  " + other.getShortName());
        EXPECT_FALSE(d.enabled(SELECTINTF_IDC_STANDARD)) << "never for switch ports";
        EXPECT_TRUE(d.enabled(SELECTINTF_IDC_CHOOSE));
        d.cancel();
    });
    runPorts();
}

TEST_F(MultipleTargetTest, TheButtonsFollowThePairsAndTheSelections)
{
    struct State {
        const char* what;
        bool physical;
        bool standard;
        bool assign;
        bool unassign;
        bool cable;
    };
    auto expect = [](Dialog& d, const State& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(d.enabled(SELECTINTF_IDC_CHOOSE), s.physical);
        EXPECT_EQ(d.enabled(SELECTINTF_IDC_STANDARD), s.standard);
        EXPECT_EQ(d.enabled(SELMULT_IDC_ASSIGN), s.assign);
        EXPECT_EQ(d.enabled(SELMULT_IDC_UNASSIGN), s.unassign);
        for (int id : {SELTARGETS_IDC_ANONYMOUS_CABLE, SELTARGETS_IDC_ANONYMOUS_TRUNK, SELTARGETS_IDC_LABELED_CABLE,
                       SELTARGETS_IDC_PERMANENT})
            EXPECT_EQ(d.enabled(id), s.cable) << id;
    };
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        expect(d, {"nothing selected", false, false, false, false, true});
        d.select(SELMULT_IDC_SOURCES, 1);
        d.select(SELECTINTF_IDC_LIST, rowOf(d, spannedPath(0)));
        expect(d, {"a free source and an eligible target", false, false, true, false, true});
        d.click(SELMULT_IDC_ASSIGN);
        expect(d, {"its pair made", true, true, true, true, true});
        d.select(SELMULT_IDC_SOURCES, 2);
        expect(d, {"another source", true, true, true, false, true});
        d.select(SELECTINTF_IDC_LIST, 0);
        expect(d, {"a container row", true, true, false, false, true});
        d.cancel();
    });
    runCuInterfaces();
    // 05 first: its own connection locks the cable kind.
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        d.select(SELMULT_IDC_SOURCES, 0);
        d.select(SELECTINTF_IDC_LIST, rowOf(d, socket(model.dir2B, 0x05)));
        expect(d, {"a connected source", false, false, false, false, true});
        d.select(SELECTINTF_IDC_LIST, rowOf(d, p2Path()));
        expect(d, {"the first source's own connection", false, false, false, false, false});
        d.cancel();
    });
    run({portSources[2], portSources[0]}, CONNECT_MULTIPLE_SWITCH_PORTS);
}

TEST_F(MultipleTargetTest, StandardIsRefusedForTheFirstPendingTargetThatNoProcessorReaches)
{
    // C1's fourth interface, on no cable.
    const ConnectionInterface unreached(fourthCuInt);
    const std::string warning = "No CHPIDs are accessible via the connection target " + unreached.getShortName() +
                                ", so no logical connection can be established.\r\n\r\nPlease use \"Physical "
                                "only...\" to connect interfaces that do not connect to a switch port or directly "
                                "to a CHPID. If you want to connect such interfaces, and if you also want to connect "
                                "interfaces that connect to either a switch port or to a CHPID, select two "
                                "different ranges of source interfaces and use \"Physical only...\" for the first "
                                "and \"Standard...\" for the second range.";
    expectStoreUnchanged([&] {
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
            pair(d, 0, spannedPath(0));
            pair(d, 1, unreached);
            d.click(SELECTINTF_IDC_STANDARD);
            EXPECT_EQ(sourceRow(d, 1), cuText(1) + "  -  " + unreached.getShortName());
            d.cancel();
        });
        user.answerBox(IDOK, {warning, std::nullopt, MB_OK | MB_ICONWARNING});
        runCuInterfaces();
    });
}

TEST_F(MultipleTargetTest, CandidateRowsNameThePairsTheyTakePartIn)
{
    // A path of P1 without a host CHPID.
    uow_startNull(__FILE_NAME__, __LINE__);
    tagPATH* bare = path_addToMachine(0x21, INTTYPE_SERIAL, HChpid_machine(model.spanned[0]));
    uow_end("");
    dropUnits();
    const ConnectionInterface target = socket(model.dir1A, 0x06);
    user.answerDialog(SELMULT_DIALOG, [&](Dialog& d) {
        auto own = [&](int s) { return drawn(d, rowOf(d, cuInterface(s))).text; };
        EXPECT_EQ(own(1), "\t\t" + cuInterface(1).getShortName() + " Not connected");
        pair(d, 1, target);
        EXPECT_EQ(own(1), "\t\t" + cuInterface(1).getShortName() + " from " +
                              barText(ConnectionFixture::socket(model.dir1A, 0x06)->lpDirPL, 3));
        EXPECT_EQ(drawn(d, rowOf(d, target)).text, "\t\t" + target.getShortName() + " to " + cuText(1));
        // The spanned CHPID through CSS 0: its other instances name it.
        pair(d, 2, spannedPath(0));
        EXPECT_EQ(drawn(d, rowOf(d, spannedPath(0))).text, "\t\t" + spannedPath(0).getShortName() + " to " + cuText(2));
        for (size_t i : {1u, 2u})
            EXPECT_EQ(drawn(d, rowOf(d, spannedPath(i))).text,
                      "\t\t" + barText(model.spanned[0], 67) + " to " + cuText(2));
        EXPECT_EQ(own(2), "\t\t" + cuInterface(2).getShortName() + " from " + barText(model.spanned[0], 3));
        // Source 1's target moved to a path without CHPID, by its kind.
        pair(d, 1, ConnectionInterface(bare));
        EXPECT_EQ(drawn(d, rowOf(d, target)).text, "\t\t" + target.getSpanName());
        for (auto [kind, letter] : {std::pair{INTTYPE_PARALLEL, 'P'}, std::pair{INTTYPE_SERIAL, 'S'},
                                    std::pair{INTTYPE_IOC, 'I'}, std::pair{INTTYPE_INTERNAL, 'O'}}) {
            bare->lInterfaceType = kind;
            EXPECT_EQ(own(1), "\t\t" + cuInterface(1).getShortName() + " from P1.0.21 " + letter + " (No CHPID)");
        }
        bare->lInterfaceType = INTTYPE_SERIAL;
        d.cancel();
    });
    runCuInterfaces();
}

// Its connect given up with an error the dialog cannot go on after.
class FailingDialog : public SelectMultRegularTargetDialog {
public:
    void connectPhysicalOnly() override { throw DialogException("Lost connection"); }
};

TEST_F(MultipleTargetTest, NoPairAndNoCopySurvivesTheDialog)
{
    struct Case {
        const char* what;
        bool connect;
        bool throws;
        std::pair<int32_t, uint8_t> result;
    };
    const Case cases[] = {
        {"Cancel", false, false, {0, 1}},
        {"a connect that ends the dialog", true, false, {1, 0}},
        {"a failure out of the connect", true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingDialog failing;
        SelectMultRegularTargetDialog& d = c.throws ? failing : dialog;
        user.answerDialog(SELMULT_DIALOG, [&](Dialog& shown) {
            EXPECT_EQ(d.getTable().size(), 4u);
            EXPECT_TRUE(d.getTable()[2].existing.has_value());
            pair(shown, 0, socket(model.dir2B, 0x05));
            if (c.connect)
                shown.click(SELECTINTF_IDC_CHOOSE);
            else
                shown.cancel();
        });
        if (c.throws) {
            EXPECT_THROW(runDialog(d, portSources, CONNECT_MULTIPLE_SWITCH_PORTS), DialogException);
        } else {
            EXPECT_EQ(runDialog(d, portSources, CONNECT_MULTIPLE_SWITCH_PORTS), c.result);
        }
        EXPECT_TRUE(d.getTable().empty());
        EXPECT_EQ(SelectMultInterfaceDialog::current(), nullptr);
        if (c.result.first == 1)
            uow_backoutMenuUOW();
    }
}

} // namespace
} // namespace maintest
