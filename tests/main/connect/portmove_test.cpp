// The port move wizard on the bundled sample with the fake host making its
// changes in the model: the switch list, the choice of ports with the ports
// they imply, the refusals of Add and Next, and the summary page whose move
// Finish keeps and Back or Cancel undoes.
#include "main/connect/portmove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/dirsoc.h"
#include "di/hportlnk.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "main/connect/pmreport.h"
#include "main/utilities/gettargs.h"
#include "objs/calllog.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/host_effects.h"
#include "support/large_install.h"
#include "support/sample_interfaces.h"

namespace maintest {
namespace {

using kwbtest::Dialog;

// The number of the director that most tests move connections to. It sorts after kOther, so its
// line is the second in the switch list.
constexpr uint32_t kTarget = 0x62;
constexpr uint32_t kOther = 0x61;

// Finds the sample's two directors and offers steps that drive the wizard's sheet like a user:
// toPorts reaches the port page, choose adds ports there, and toSummary goes on until the move is
// done. Tests compare the model before and after.
class PortMoveWizardTest : public ProcConnTest {
protected:
    void SetUp() override
    {
        ProcConnTest::SetUp();
        target = kwbtest::sampleDirector(kTarget);
        other = kwbtest::sampleDirector(kOther);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(other, nullptr);
    }
    void TearDown() override
    {
        // The setting is kept for the whole program and most tests here turn it off, so it is put
        // back for whichever test runs next.
        portmove_setSelectsImpliedPorts(true);
        ProcConnTest::TearDown();
    }

    static std::vector<tagDIRSOC*> sockets(const tagDIR* dir)
    {
        std::vector<tagDIRSOC*> all;
        for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i)
            all.push_back(reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i)));
        return all;
    }
    static bool hostLinked(const tagHPORT* port)
    {
        // The host knows the port as used when a CHPID, a control unit or a partner port is
        // attached, whether or not the model has a cable on it.
        return vla_size(port->vlaHChpids) + vla_size(port->vlaHCus) > 0 || port->lpHPortPartner != nullptr;
    }
    static bool isFree(const tagDIRSOC* socket)
    {
        // The test's own idea of a port that can receive a connection: a numbered, installed port
        // that is not the CUP, not internal, and used neither in the model nor on the host. The
        // host port is tested for null before anything is read from it.
        return !dirSoc_isCUP(socket) && socket->lPortNum >= 0 && socket->lpHPort != nullptr &&
               socket->lpHPort->eInstalled == 'Y' && !dirSoc_isLogicallyConnected(socket) &&
               !hostLinked(socket->lpHPort) && (socket->wFlags & DIRSOC_INTERNAL) == 0;
    }
    // The first port of the switch that a connection reaches through a
    // cable whose host port carries a CHPID.
    static tagDIRSOC* connectedPort(const tagDIR* dir)
    {
        // Returns the first match in the director's own port order, or null when there is none,
        // which callers assert against. The CUP is passed over even when it is connected.
        for (tagDIRSOC* socket : sockets(dir))
            if (socket->lpHPort != nullptr && vla_size(socket->lpHPort->vlaHChpids) > 0 &&
                ConnectionInterface(socket).hasLogicalConnection() && !dirSoc_isCUP(socket))
                return socket;
        return nullptr;
    }
    static std::vector<tagDIRSOC*> freePorts(const tagDIR* dir)
    {
        // Keeps the director's port order. The summary test depends on that: it expects the wizard
        // to move a single connection to the first port in this list.
        std::vector<tagDIRSOC*> found;
        for (tagDIRSOC* socket : sockets(dir))
            if (isFree(socket))
                found.push_back(socket);
        return found;
    }
    static std::string boxText(int32_t id) { return RingString(id); }
    // Matches on the message text and leaves the two other fields of the match unset.
    static kwbtest::BoxMatch box(const std::string& text) { return {text, std::nullopt, std::nullopt}; }

    // Runs the wizard; act works on its sheet from page 1 on, and the boxes
    // it raises are answered as then scripts them.
    void run(const std::function<void(Dialog&)>& act, const std::function<void()>& then = {})
    {
        // The answers have to be queued before the wizard starts, because they are used while
        // portmove_runWizard is running. An act has to close the sheet itself, with cancel or
        // Finish.
        user.answerDialog(PORTMOVE_INTRO_PAGE, act);
        if (then)
            then();
        portmove_runWizard();
    }
    // A wizard page is recognised by a control that belongs to it, so the caller names one that
    // the other pages do not have.
    static bool onPage(Dialog& sheet, int control) { return plat_dialogItem(sheet.hwnd(), control) != nullptr; }
    // From page 1 to page 3 with the switch as the target.
    static void toPorts(Dialog& sheet, uint32_t number)
    {
        sheet.click(ID_WIZNEXT);
        const std::vector<std::string> lines = sheet.items(PORTMOVE_IDC_SWITCHES);
        // Looks for the line that starts with the two hex digits and a tab, for example "62" for
        // 0x62. The tab ends the number column, so digits elsewhere in a line do not match.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(conntexts_hexFor(number) + "\t", 0) == 0;
        });
        // A failed assertion in a helper like this ends the helper, not the test that called it;
        // the failure is still recorded.
        ASSERT_NE(line, lines.end());
        sheet.select(PORTMOVE_IDC_SWITCHES, static_cast<int>(line - lines.begin()));
        sheet.click(ID_WIZNEXT);
        ASSERT_TRUE(onPage(sheet, PORTMOVE_IDC_ELIGIBLE));
    }
    static std::string conntexts_hexFor(uint32_t number)
    {
        char text[8] = {};
        wsprintf(text, "%02lX", number);
        return text;
    }
    static HWND eligibleList(Dialog& sheet) { return sheet.item(PORTMOVE_IDC_ELIGIBLE); }
    // The list's rows as the page draws them.
    static std::vector<kwbtest::DrawnRow> drawn(Dialog& sheet, int list)
    {
        // The rows are asked of the list's parent, which is the page and not the sheet, since an
        // owner-drawn list sends its drawing messages to its parent.
        return Dialog(GetParent(sheet.item(list))).drawnRows(list);
    }
    // The eligible list's row of the object, -1 when it is not shown.
    static int rowOf(Dialog& sheet, const void* object)
    {
        // Searches the rows now in the list. A port under a collapsed switch has no row, so
        // callers expand its switch first.
        const HWND list = eligibleList(sheet);
        const auto rows = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row)
            if (explb_getItemObject(list, row) == reinterpret_cast<ExplbObject>(object))
                return row;
        return -1;
    }
    static void expand(Dialog& sheet, const tagDIR* dir)
    {
        const int row = rowOf(sheet, dir);
        ASSERT_GE(row, 0);
        // A double click toggles, so it is sent only to a collapsed switch; an open one would be
        // closed by it.
        if (explb_isExpanded(eligibleList(sheet), row) == 0)
            sheet.doubleClick(PORTMOVE_IDC_ELIGIBLE, row);
    }
    // Selects the ports (expanding their switches) and clicks Add.
    static void choose(Dialog& sheet, const std::vector<tagDIRSOC*>& ports)
    {
        for (size_t i = 0; i < ports.size(); ++i) {
            expand(sheet, ports[i]->lpDir);
            // Looked up after expanding, because opening a switch inserts rows and moves those
            // below it.
            const int row = rowOf(sheet, ports[i]);
            ASSERT_GE(row, 0) << "not eligible: port " << ports[i]->lPortNum;
            // The first port replaces whatever was selected before, and the others are added to it
            // with Ctrl held.
            if (i == 0)
                sheet.select(PORTMOVE_IDC_ELIGIBLE, row);
            else
                sheet.ctrlSelect(PORTMOVE_IDC_ELIGIBLE, row);
        }
        sheet.click(PORTMOVE_IDC_ADD);
    }
    static std::vector<tagDIRSOC*> chosen(Dialog& sheet)
    {
        std::vector<tagDIRSOC*> ports;
        // Reads the ports from the item data in list order, so a comparison with an expected
        // vector also checks the sorting.
        const HWND list = sheet.item(PORTMOVE_IDC_CHOSEN);
        const auto rows = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row)
            ports.push_back(reinterpret_cast<tagDIRSOC*>(SendMessage(list, LB_GETITEMDATA, row, 0)));
        return ports;
    }
    static std::string barText(const void* object)
    {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(object, text, sizeof text, OBJBAR_DEFAULTS);
        return text;
    }
    // From page 3 through the target page to the summary, its move done.
    void toSummary(Dialog& sheet)
    {
        sheet.click(ID_WIZNEXT);
        ASSERT_TRUE(onPage(sheet, GETTARGS_IDC_MOVE_NAMES));
        sheet.click(ID_WIZNEXT);
        // Messages still waiting after Next are handled before the page is examined. The move's
        // outcome is known only then: when the host refuses it, the wizard is back on the target
        // page at this point.
        user.pump();
        ASSERT_TRUE(onPage(sheet, PORTMOVE_IDC_REPORT));
    }

    tagDIR* target = nullptr;
    tagDIR* other = nullptr;
};

TEST_F(PortMoveWizardTest, TheSwitchPageListsEverySwitchSortedWithItsCountsAndRefillsAfterBack)
{
    // The pattern is the number, the name and two counts, separated by tabs. A count takes three
    // characters with leading blanks, such as "  7".
    const std::regex line("[0-9A-F]{2}\t[^\t]*\t[ 0-9]{2}[0-9]\t[ 0-9]{2}[0-9]");
    std::vector<std::string> expected = {portmove_formatSwitchLine(other), portmove_formatSwitchLine(target)};
    std::sort(expected.begin(), expected.end());
    std::string prompt;
    run([&](Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.items(PORTMOVE_IDC_SWITCHES), expected);
        for (const std::string& l : sheet.items(PORTMOVE_IDC_SWITCHES))
            EXPECT_TRUE(std::regex_match(l, line)) << l;
        EXPECT_EQ(sheet.selection(PORTMOVE_IDC_SWITCHES), 0);
        // Moves the selection off the first line so that the check after Back and Next shows the
        // page being filled and preset afresh.
        sheet.select(PORTMOVE_IDC_SWITCHES, 1);
        sheet.click(ID_WIZBACK);
        EXPECT_FALSE(onPage(sheet, PORTMOVE_IDC_SWITCHES));
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.items(PORTMOVE_IDC_SWITCHES), expected) << "filled once again, not twice";
        EXPECT_EQ(sheet.selection(PORTMOVE_IDC_SWITCHES), 0);
        // A double click on the second switch goes on with it.
        sheet.doubleClick(PORTMOVE_IDC_SWITCHES, 1);
        // Going on after a double click is completed by pending messages, so they are handled
        // before the next page is looked for.
        user.pump();
        ASSERT_TRUE(onPage(sheet, PORTMOVE_IDC_PROMPT));
        prompt = sheet.text(PORTMOVE_IDC_PROMPT);
        sheet.cancel();
    });
    // The line that was double-clicked had index 1, which is switch 62 because "61" sorts before
    // it.
    EXPECT_EQ(prompt, "Choose the ports whose connections are to be moved to switch 62");
    // Both directors' host ports are counted, so each line shows ports.
    EXPECT_NE(expected.front().substr(expected.front().size() - 7), "\t  0\t  0");
}

TEST_F(PortMoveWizardTest, APortChosenLeavesTheEligibleListAndComesBackSelectedWhenRemoved)
{
    // Without implied ports a choice of one port adds exactly that port, and the lists and
    // counters below can be checked exactly.
    portmove_setSelectsImpliedPorts(false);
    tagDIRSOC* port = connectedPort(other);
    ASSERT_NE(port, nullptr);
    run([&](Dialog& sheet) {
        toPorts(sheet, kTarget);
        EXPECT_FALSE(sheet.checked(PORTMOVE_IDC_IMPLIED));
        // The switches by number, collapsed, each with its description.
        const std::vector<kwbtest::DrawnRow> top = drawn(sheet, PORTMOVE_IDC_ELIGIBLE);
        ASSERT_EQ(top.size(), 2u);
        // The plus sign in the first column marks a collapsed switch; its number follows in the
        // next column.
        EXPECT_EQ(top[0].text.rfind("+\t61\t", 0), 0u) << top[0].text;
        EXPECT_EQ(top[1].text.rfind("+\t62\t", 0), 0u) << top[1].text;
        EXPECT_FALSE(sheet.enabled(PORTMOVE_IDC_ADD));
        // A double click on a switch opens it, a second closes it.
        sheet.doubleClick(PORTMOVE_IDC_ELIGIBLE, rowOf(sheet, other));
        const auto opened = static_cast<int>(SendMessage(eligibleList(sheet), LB_GETCOUNT, 0, 0));
        EXPECT_GT(opened, 2);
        sheet.doubleClick(PORTMOVE_IDC_ELIGIBLE, rowOf(sheet, other));
        // Only the two switches are left once the opened one is closed again.
        EXPECT_EQ(SendMessage(eligibleList(sheet), LB_GETCOUNT, 0, 0), 2);

        choose(sheet, {port});
        EXPECT_EQ(chosen(sheet), std::vector<tagDIRSOC*>{port});
        EXPECT_EQ(rowOf(sheet, port), -1) << "a chosen port is no longer eligible";
        // The two counters separate ports coming from other switches, which need a free port on
        // the target, from ports the target already owns.
        EXPECT_EQ(sheet.text(PORTMOVE_IDC_FROM_OTHERS), "1");
        EXPECT_EQ(sheet.text(PORTMOVE_IDC_FROM_TARGET), "0");
        const std::vector<kwbtest::DrawnRow> rows = drawn(sheet, PORTMOVE_IDC_CHOSEN);
        ASSERT_EQ(rows.size(), 1u);
        // In the chosen list a port stands without its switch above it, so the switch number is
        // put in front of its usual text.
        EXPECT_EQ(rows[0].text, "61." + barText(port));

        sheet.select(PORTMOVE_IDC_CHOSEN, 0);
        EXPECT_TRUE(sheet.enabled(PORTMOVE_IDC_REMOVE));
        sheet.click(PORTMOVE_IDC_REMOVE);
        EXPECT_TRUE(chosen(sheet).empty());
        // The row is searched anew since the list has changed. Nothing alters it between here and
        // the double click, which can therefore use the same index.
        const int back = rowOf(sheet, port);
        ASSERT_GE(back, 0);
        EXPECT_GT(SendMessage(eligibleList(sheet), LB_GETSEL, back, 0), 0) << "selected again";
        EXPECT_EQ(sheet.text(PORTMOVE_IDC_FROM_OTHERS), "0");
        // A double click on a port adds it.
        sheet.doubleClick(PORTMOVE_IDC_ELIGIBLE, back);
        EXPECT_EQ(chosen(sheet), std::vector<tagDIRSOC*>{port});
        sheet.cancel();
    });
}

// The sample's host ports carry no control unit: the ports a CHPID's port
// implies disagree with their cables until the host links what the cables
// reach, and Add refuses them so.
TEST_F(PortMoveWizardTest, ImpliedPortsComeWithAChoiceAndTheirMarksGoWhenTheCheckBoxIsOff)
{
    tagDIRSOC* port = connectedPort(other);
    ASSERT_NE(port, nullptr);
    std::vector<tagDIRSOC*> marked;
    // Collects the ports whose rows are drawn with the ">>" mark. The empty first column of the
    // pattern keeps switch rows out, as those have a sign there.
    const auto markedPorts = [&](Dialog& sheet) {
        std::vector<tagDIRSOC*> ports;
        const std::vector<kwbtest::DrawnRow> rows = drawn(sheet, PORTMOVE_IDC_ELIGIBLE);
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].text.rfind("\t>>\t", 0) == 0)
                ports.push_back(
                    reinterpret_cast<tagDIRSOC*>(explb_getItemObject(eligibleList(sheet), static_cast<int32_t>(row))));
        return ports;
    };
    run(
        [&](Dialog& sheet) {
            toPorts(sheet, kTarget);
            // No test step has set it in this run: the box shows the program-wide setting, which
            // TearDown leaves on.
            EXPECT_TRUE(sheet.checked(PORTMOVE_IDC_IMPLIED)) << "on for the run of the program";
            expand(sheet, other);
            sheet.select(PORTMOVE_IDC_ELIGIBLE, rowOf(sheet, port));
            // Kept outside the run because the second half of the test links these ports on the
            // host and then expects exactly them to be chosen.
            marked = markedPorts(sheet);
            sheet.check(PORTMOVE_IDC_IMPLIED, false);
            EXPECT_TRUE(markedPorts(sheet).empty()) << "no marks without implied ports";
            // Turned on again before Add, so that the refusal concerns the implied ports as well
            // as the selected one.
            sheet.check(PORTMOVE_IDC_IMPLIED, true);
            sheet.click(PORTMOVE_IDC_ADD);
            EXPECT_TRUE(chosen(sheet).empty());
            sheet.cancel();
        },
        [&] { user.answerBox(IDOK); });
    ASSERT_GE(marked.size(), 2u) << "the port and what its routes use on the same switch";
    EXPECT_NE(std::find(marked.begin(), marked.end(), port), marked.end());
    // The last message box of the run is the one Add raised, as the sheet is cancelled right after
    // it.
    const std::string box = user.log(PlatLogKind::MessageBox).back();
    EXPECT_NE(box.find("Please correct this before attempting to move the connections on the selected port(s)."),
              std::string::npos)
        << box;

    uow_startNull(__FILE_NAME__, __LINE__);
    // For each marked port, asks which host objects its cables call for and links the control
    // units among them. Model and host then agree, and the same choice that was refused above is
    // accepted.
    for (tagDIRSOC* implied : marked) {
        OCL desired = ocl_new(8);
        HPort_getDesiredHObjs(implied->lpHPort, &desired);
        for (int32_t i = 0; i < ocl_size(desired); ++i)
            if (reinterpret_cast<tagHEADER*>(ocl_at(desired, i))->type == TYPE_HCU)
                HObjs_link(implied->lpHPort, reinterpret_cast<void*>(ocl_at(desired, i)));
        // Each round makes its own list and deletes it here.
        ocl_del(desired);
    }
    uow_end("");
    dropUnits();
    run([&](Dialog& sheet) {
        toPorts(sheet, kTarget);
        expand(sheet, other);
        sheet.select(PORTMOVE_IDC_ELIGIBLE, rowOf(sheet, port));
        sheet.click(PORTMOVE_IDC_ADD);
        std::vector<tagDIRSOC*> ports = chosen(sheet);
        // The marks are read from top to bottom and the chosen list in row order, so equal vectors
        // mean the same ports in the same order.
        EXPECT_EQ(ports, marked) << "sorted by switch and port, as marked";
        for (const kwbtest::DrawnRow& row : drawn(sheet, PORTMOVE_IDC_CHOSEN))
            EXPECT_EQ(row.text.rfind("<<61.", 0), 0u) << row.text;
        for (tagDIRSOC* implied : marked)
            EXPECT_EQ(rowOf(sheet, implied), -1);
        EXPECT_EQ(sheet.text(PORTMOVE_IDC_FROM_OTHERS), std::to_string(marked.size()));
        // Remove takes the implied ones with the selection.
        sheet.select(PORTMOVE_IDC_CHOSEN, 0);
        sheet.click(PORTMOVE_IDC_REMOVE);
        EXPECT_TRUE(chosen(sheet).empty());
        sheet.cancel();
    });
}

TEST_F(PortMoveWizardTest, AddRefusesPortsThatCannotMoveAndLeavesOutUnconnectedOnes)
{
    portmove_setSelectsImpliedPorts(false);
    tagDIRSOC* port = connectedPort(other);
    ASSERT_NE(port, nullptr);
    // A free port that the host links to a control unit: used, but no cable.
    tagDIRSOC* loose = freePorts(other).front();
    uow_startNull(__FILE_NAME__, __LINE__);
    // From here on the host sees the port as used, so it can be listed as eligible although it has
    // no connection to move.
    ASSERT_EQ(HObjs_link(loose->lpHPort, reinterpret_cast<tagHCU*>(op_recordsOf(TYPE_HCU).front())), 0);
    uow_end("");
    dropUnits();
    char unconnected[RINGSTRING_SIZE] = {};
    // The middle part of the expected box: one line with the switch and port number of the port
    // that is left out. The heading and the closing sentence are joined to it below.
    wsprintf(unconnected, RingString(MSGID_AT_LEAST_ONE_SELECTED_SWITCH), kOther, loose->lpHPort->ulPortNum);
    run(
        [&](Dialog& sheet) {
            toPorts(sheet, kTarget);
            // The loose port is chosen first, so the test also shows that Add does not stop at a
            // port it leaves out.
            choose(sheet, {loose, port});
            EXPECT_EQ(chosen(sheet), std::vector<tagDIRSOC*>{port}) << "the connected port goes on";
            sheet.cancel();
        },
        [&] {
            user.answerBox(IDOK, box(boxText(MSGID_SWITCH_PORTS_WHICH_HAVE_NO) + unconnected +
                                     boxText(MSGID_KWB_CONTINUES_PROCESSING_WITH_ALL)));
        });

    // Every link of the connection permanent: nothing is added.
    const ConnectionInterface ci(port);
    // The places where this connection could be taken apart. Making each of them permanent leaves
    // none, which the assertion below confirms before the wizard is run.
    std::vector<ConnectionInterface> positions = getDisconnectPositions(ci);
    ASSERT_FALSE(positions.empty());
    uow_startNull(__FILE_NAME__, __LINE__);
    for (const ConnectionInterface& at : positions)
        cmInt_setConnectionPermanent(at.getConnectionCmInt(), true);
    uow_end("");
    dropUnits();
    ASSERT_TRUE(getDisconnectPositions(ci).empty());
    run(
        [&](Dialog& sheet) {
            toPorts(sheet, kTarget);
            choose(sheet, {port});
            EXPECT_TRUE(chosen(sheet).empty());
            // The refused port stays in the eligible list, so nothing was half moved from one list
            // to the other.
            EXPECT_GE(rowOf(sheet, port), 0);
            sheet.cancel();
        },
        [&] {
            user.answerBox(IDOK, box("The connection to " + ci.getShortName() +
                                     " may not be moved because all of its links are marked as permanent."));
        });
}

TEST_F(PortMoveWizardTest, NextRefusesTooFewFreePortsOfEachKindButNotForPortsOfTheTargetItself)
{
    portmove_setSelectsImpliedPorts(false);
    tagDIRSOC* port = connectedPort(other);
    ASSERT_NE(port, nullptr);
    // Collected before any case changes a flag; the later loops work on this fixed list even when
    // its ports no longer count as free.
    const std::vector<tagDIRSOC*> spare = freePorts(target);
    ASSERT_GE(spare.size(), 3u);
    // Brings the ports back to installed and LED. The spare ports were installed to begin with,
    // since isFree asks for that.
    const auto restore = [&] {
        for (tagDIRSOC* s : spare) {
            s->lpHPort->eInstalled = 'Y';
            s->wFlags = static_cast<uint16_t>(s->wFlags & ~DIRSOC_LASER);
        }
        port->wFlags = static_cast<uint16_t>(port->wFlags & ~DIRSOC_LASER);
    };
    struct Case {
        // What the case is called, how it spoils the supply of free ports, and the box that Next
        // has to raise for it.
        const char* what;
        std::function<void()> prepare;
        std::string text;
    };
    const std::string fewer = "\n\nChoose fewer ports to be moved, or cancel this operation and install more ";
    const std::vector<Case> cases = {
        {"no free port",
         [&] {
             for (tagDIRSOC* s : spare)
                 s->lpHPort->eInstalled = 'N';
         },
         "Switch 62 has only 0 free ports available.\n\nChoose fewer ports to be moved from other switches, or "
         "cancel this operation and install more ports on switch 62 before trying again."},
        {"only LASER ports free",
         [&] {
             for (tagDIRSOC* s : spare)
                 s->wFlags |= DIRSOC_LASER;
         },
         "Switch 62 has only 0 free LED ports available." + fewer + "LED ports on switch 62 before trying again."},
        {"a LASER port to move, LED ports free", [&] { port->wFlags |= DIRSOC_LASER; },
         "Switch 62 has only 0 free LASER ports available." + fewer + "LASER ports on switch 62 before trying again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same state; the ports uninstalled by the first would otherwise
        // hide the shortage of a kind in the second.
        restore();
        run(
            [&](Dialog& sheet) {
                toPorts(sheet, kTarget);
                choose(sheet, {port});
                // The supply is changed after the ports are chosen and just before Next, so the
                // refusal has to come from a count made when Next is clicked.
                c.prepare();
                sheet.click(ID_WIZNEXT);
                EXPECT_TRUE(onPage(sheet, PORTMOVE_IDC_ELIGIBLE));
                sheet.cancel();
            },
            [&] { user.answerBox(IDOK, box(c.text)); });
    }
    restore();

    // Nothing chosen; then a port of the target itself with no free port.
    tagDIRSOC* own = connectedPort(target);
    ASSERT_NE(own, nullptr);
    run(
        [&](Dialog& sheet) {
            toPorts(sheet, kTarget);
            // Next with an empty chosen list raises the one box scripted for this run and stays on
            // the page.
            sheet.click(ID_WIZNEXT);
            EXPECT_TRUE(onPage(sheet, PORTMOVE_IDC_ELIGIBLE));
            choose(sheet, {own});
            EXPECT_EQ(sheet.text(PORTMOVE_IDC_FROM_TARGET), "1");
            EXPECT_EQ(sheet.text(PORTMOVE_IDC_FROM_OTHERS), "0");
            // Leaves the target without a single free port. Its own port can still go on, as it
            // gives up the place it has.
            for (tagDIRSOC* s : spare)
                s->lpHPort->eInstalled = 'N';
            sheet.click(ID_WIZNEXT);
            EXPECT_TRUE(onPage(sheet, GETTARGS_IDC_MOVE_NAMES)) << "a re-arrangement needs no free port";
            restore();
            sheet.cancel();
        },
        [&] { user.answerBox(IDOK, box("Choose ports to move.")); });
}

TEST_F(PortMoveWizardTest, TheSummaryPageMovesInAUnitThatBackAndCancelUndoAndFinishKeeps)
{
    portmove_setSelectsImpliedPorts(false);
    tagDIRSOC* port = connectedPort(other);
    ASSERT_NE(port, nullptr);
    // The far end before the move. It is compared again after the move, after Cancel and after
    // Finish to tell where the connection is.
    const ConnectionInterface far = ConnectionInterface(port).getLogicalConnection();
    // A note of the whole store, so that undoing can be checked against everything in it and not
    // just against this port.
    StoreNote* note = comp_noteStore();
    std::string text;
    std::string status;
    std::string saved;
    const std::string file = root() + "/portmove.txt";
    run([&](Dialog& sheet) {
        toPorts(sheet, kTarget);
        choose(sheet, {port});
        toSummary(sheet);
        text = sheet.text(PORTMOVE_IDC_REPORT);
        status = sheet.text(PORTMOVE_IDC_STATUS);
        // The move is made in the model when the summary is shown, not at Finish, so the source
        // port has lost its far end already.
        EXPECT_NE(ConnectionInterface(port).getLogicalConnection(), far) << "moved while the page shows";
        // Back undoes the move, painting off meanwhile; Next does it again.
        sheet.click(ID_WIZBACK);
        EXPECT_TRUE(onPage(sheet, GETTARGS_IDC_MOVE_NAMES));
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        // Undoing concerns the host too: after Back no update may be left waiting to be committed
        // there.
        EXPECT_FALSE(hiHOMCommitIsPending());
        // A fresh note for the second round, which ends with Cancel instead of Back.
        note = comp_noteStore();
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.text(PORTMOVE_IDC_REPORT), text) << "the same move once more";
        // The answer to the file dialog is queued first, because the click on Save opens the
        // dialog.
        user.answerFileDialog(kwbtest::FileAnswer::path(file));
        sheet.click(PORTMOVE_IDC_SAVE);
        sheet.cancel();
    });
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "Cancel undid the move";
    EXPECT_EQ(ConnectionInterface(port).getLogicalConnection(), far);
    // Read in binary, so the line ends are compared as written, carriage returns included.
    std::ifstream in(file, std::ios::binary);
    saved.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(saved, text) << "the page's text exactly";

    // The summary first, then the UPKO's changes.
    DirSocPairSet pairs;
    // The pair the wizard is expected to have made by itself: the chosen port and the first free
    // port of the target. The move is undone by now, so that port is free again.
    pairs.add(port, freePorts(target).front());
    std::string summary;
    pmrpt_writeMoveSummary(summary, pairs, true);
    EXPECT_EQ(text.rfind(summary, 0), 0u) << text;
    // Searched from the end of the summary on, which proves the order of the two parts.
    EXPECT_NE(text.find("\r\nThe UPKO will be updated as follows:\r\n", summary.size()), std::string::npos) << text;
    EXPECT_EQ(status, "Click Finish to accept these changes.");

    note = comp_noteStore();
    run([&](Dialog& sheet) {
        toPorts(sheet, kTarget);
        choose(sheet, {port});
        toSummary(sheet);
        sheet.click(ID_WIZFINISH);
    });
    // Finish turns the move into one step of the Undo menu under this name.
    EXPECT_EQ(undoText(), "Undo move port connections\tAlt+Backspace");
    // The target port now reaches the end that the source port had before.
    EXPECT_EQ(ConnectionInterface(pairs.getToDirSoc(0)).getLogicalConnection(), far);
    // Taking back that one step must restore the store completely, not just the connection.
    uow_backoutMenuUOW();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

TEST_F(PortMoveWizardTest, AHostRefusalOfTheMoveBacksTheUnitOutAndReturnsToTheTargetPage)
{
    portmove_setSelectsImpliedPorts(false);
    tagDIRSOC* port = connectedPort(other);
    ASSERT_NE(port, nullptr);
    // Makes the fake host answer the move with a failure code; everything before that call works
    // as usual.
    fake.script("HPortSet_moveConnections", 1, static_cast<int32_t>(0x80002713u));
    StoreNote* note = comp_noteStore();
    run(
        [&](Dialog& sheet) {
            toPorts(sheet, kTarget);
            choose(sheet, {port});
            // Goes on by hand instead of through toSummary, which asserts that the summary page
            // stays.
            sheet.click(ID_WIZNEXT);
            sheet.click(ID_WIZNEXT);
            user.pump();
            EXPECT_TRUE(onPage(sheet, GETTARGS_IDC_MOVE_NAMES)) << "Back was pressed";
            sheet.cancel();
        },
        [&] { user.answerBox(IDOK); });
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    // The host was asked exactly once: landing on the target page again does not repeat the call.
    EXPECT_EQ(fake.logOf({"HPortSet_moveConnections"}).size(), 1u);
}

// The load line: 64 control-unit ports of the large installation's first
// director, the link address of each of their control units' CU-CHPID
// definitions with them, moved to a new director of 256 free ports: the summary page's text is whole however long, and
// Back leaves the host with no pending update.
class PortMoveLoadTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        chpidTypeSet_createBuiltIn();
        // The model is built inside a unit that is ended and dropped below, so it leaves nothing
        // for the test to undo.
        uow_startNull(__FILE_NAME__, __LINE__);
        model = kwbtest::buildLargeInstallation(host, 1);
        tagHSWITCH* sw = host.hswitch(0xFE);
        target = dir_saveNew();
        HSwitch_joinToDir(sw, target);
        // Binds host ports 0 to 255 of switch FE to the new director and marks them installed.
        // None has a cable or a host link, so there is ample room for the 64 ports.
        for (uint32_t p = 0; p < 256; ++p) {
            tagHPORT* port = host.port(sw, p);
            HPort_bindToDir(port, target);
            port->eInstalled = 'Y';
            dirSoc_setGender(port->lpDirSoc, TYPE_DIRPORT);
        }
        // The installation's host ports carry no control unit: those of
        // the first 64 control-unit ports are linked as their cables say.
        tagDIR* source = model.directors.front();
        for (int32_t i = 0; i < vla_size(source->vlaDirSocs) && cuPorts.size() < 64; ++i) {
            auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(source->vlaDirSocs, i));
            const ConnectionInterface far = ConnectionInterface(socket).getLogicalConnection();
            // Skips ports that are unconnected or whose connection ends at a path or another
            // director's port. What is left leads to control units.
            if (socket->lpHPort == nullptr || far.isNull() || far.getObjectType() == TYPE_PATH ||
                far.getObjectType() == TYPE_DIRSOC)
                continue;
            OCL desired = ocl_new(8);
            HPort_getDesiredHObjs(socket->lpHPort, &desired);
            for (int32_t d = 0; d < ocl_size(desired); ++d)
                if (reinterpret_cast<tagHEADER*>(ocl_at(desired, d))->type == TYPE_HCU)
                    HObjs_link(socket->lpHPort, reinterpret_cast<void*>(ocl_at(desired, d)));
            ocl_del(desired);
            // Added even if no control unit had to be linked for it, so the count of 64 is one of
            // ports, not of links.
            cuPorts.push_back(socket);
        }
        uow_end("");
        dropUnits();
        // The fake host is filled after the links are made, so it starts out agreeing with the
        // model. Filled earlier, it would lack the control units linked above.
        host.fillHost(fake);
        kwbtest::applyUpdatesInModel(fake);
        scope = std::make_unique<kwbtest::FakeHostScope>(fake);
        hiuow_clear();
        // Raises the limit on list entries for this installation; TearDown returns to the default,
        // since the limit applies beyond this test.
        explb_setMaxItems(20000);
    }
    void TearDown() override
    {
        // The fake host is detached first, before the base fixture takes the model down.
        scope.reset();
        portmove_setSelectsImpliedPorts(true);
        explb_setMaxItems(EXPLB_DEFAULT_CAPACITY);
        UowTest::TearDown();
    }

    kwbtest::HostModel host;
    kwbtest::LargeInstallation model;
    kwbtest::FakeHost fake;
    // Declared after the fake it refers to, so it would also be destroyed before it if TearDown
    // did not reset it.
    std::unique_ptr<kwbtest::FakeHostScope> scope;
    tagDIR* target = nullptr;
    // The ports linked in SetUp, and the exact set the test selects in the wizard.
    std::vector<tagDIRSOC*> cuPorts;
};

TEST_F(PortMoveLoadTest, SixtyFourControlUnitPortsAreReportedAndBackLeavesNothingPending)
{
    portmove_setSelectsImpliedPorts(false);
    tagDIR* source = model.directors.front();
    std::string text;
    size_t moved = 0;
    user.answerDialog(PORTMOVE_INTRO_PAGE, [&](Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        const HWND switches = sheet.item(PORTMOVE_IDC_SWITCHES);
        // Finds the target by the pointer stored with its line instead of by its text, as the new
        // director's number is not needed for that.
        for (int line = 0; line < static_cast<int>(SendMessage(switches, LB_GETCOUNT, 0, 0)); ++line)
            if (SendMessage(switches, LB_GETITEMDATA, line, 0) == reinterpret_cast<LPARAM>(target))
                sheet.select(PORTMOVE_IDC_SWITCHES, line);
        sheet.click(ID_WIZNEXT);
        const HWND list = sheet.item(PORTMOVE_IDC_ELIGIBLE);
        int row = 0;
        while (explb_getItemObject(list, row) != reinterpret_cast<ExplbObject>(source))
            ++row;
        // The source was collapsed, so toggling it opens its ports directly below its row.
        explb_toggle(list, row);
        bool first = true;
        // The ports of the opened switch follow at level 1; the first row of another level ends
        // them.
        for (++row; explb_getItemLevel(list, row) == 1; ++row) {
            auto* socket = reinterpret_cast<tagDIRSOC*>(explb_getItemObject(list, row));
            if (std::find(cuPorts.begin(), cuPorts.end(), socket) == cuPorts.end())
                continue;
            // The same selection pattern as in choose, but in one pass down the rows: with this
            // many ports a search from the top for each would be slow.
            if (first)
                sheet.select(PORTMOVE_IDC_ELIGIBLE, row);
            else
                sheet.ctrlSelect(PORTMOVE_IDC_ELIGIBLE, row);
            first = false;
            ++moved;
        }
        sheet.click(PORTMOVE_IDC_ADD);
        // Asserted before going on, because the counts below mean nothing if Add left out some of
        // the ports.
        ASSERT_EQ(SendMessage(sheet.item(PORTMOVE_IDC_CHOSEN), LB_GETCOUNT, 0, 0), 64);
        sheet.click(ID_WIZNEXT);
        sheet.click(ID_WIZNEXT);
        user.pump();
        text = sheet.text(PORTMOVE_IDC_REPORT);
        sheet.click(ID_WIZBACK);
        EXPECT_FALSE(hiHOMCommitIsPending()) << "the move backed out on the host";
        sheet.cancel();
    });
    portmove_runWizard();
    EXPECT_EQ(moved, 64u);
    size_t moves = 0;
    // Counts the lines that name a port of switch FE, moving on by one character after each find.
    // With 64 ports listed in both parts there must be at least 128.
    for (size_t at = text.find("   FE."); at != std::string::npos; at = text.find("   FE.", at + 1))
        ++moves;
    EXPECT_GE(moves, 2u * 64u) << "each port in the summary and in the changes";
    // A text cut off at some buffer's length would most likely end in the middle of a line, so the
    // final line end is checked.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line whole";
    EXPECT_NE(text.find("The UPKO will be updated as follows:"), std::string::npos);
    // Port 0 is the first free port of the target and would have taken a connection; after Back it
    // has none.
    EXPECT_EQ(ConnectionInterface(dir_findDirSoc(target, 0)).isConnected(), false) << "Back undid the move";
}

} // namespace
} // namespace maintest
