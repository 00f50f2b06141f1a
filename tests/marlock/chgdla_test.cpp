// The link address format wizard in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample: Utilities >
// Change CHPID Link Address Format sets 1054 at first, lists the sample's
// CHPIDs with two-byte link addresses for the way back to one byte (each
// spanned CHPID once), converts the chosen CHPID on the host with its
// report; Back backs the conversion out, Next converts again, the report
// is saved as shown and Finish keeps it in one undo entry; a run with
// nothing to convert leaves the report as it was. The wizard's
// other mode rewrites the control unit's links instead of the host's
// format change. A conversion the host refuses or whose reply is cut off
// is reported and the run goes on; a Finish whose unit cannot end keeps
// the wizard.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/prsht.h>

#include "di/dlaformat.h"
#include "di/msglist.h"
#include "di/objname.h"
#include "hi/hifind.h"
#include "hi/rhhrb.h"
#include "main/cmdids.h"
#include "main/connect/chgdla.h"
#include "main/filmain.h"
#include "main/headerlistview.h"
#include "main/wincontrol.h"
#include "objs/comp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "resync_program.h"

namespace chgdlaloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class LinkAddressWizardProgram : public marlocktest::ResyncProgramTest {
protected:
    static std::string hex(int value)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%02X", value);
        return text;
    }
    // The report's rows after its heading.
    static std::vector<std::string> rows(const std::string& report)
    {
        std::vector<std::string> out;
        size_t at = report.find("----------------\r\n");
        at = at == std::string::npos ? report.size() : at + 18;
        while (at < report.size()) {
            const size_t end = report.find("\r\n", at);
            out.push_back(report.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? report.size() : end + 2;
        }
        return out;
    }
    // The model's link addresses of a CHPID's control-unit connections.
    static std::vector<std::string> linkAddresses(const tagHCHPID* chpid)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i)
            out.push_back(HCuChpid_getDLAString(reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i))));
        return out;
    }
    size_t requests(const std::string& request) const
    {
        const std::vector<std::string> all = host_->homRequests();
        return static_cast<size_t>(std::count(all.begin(), all.end(), request));
    }
    static ObjectListView<tagPATH*>* list(kwbtest::Dialog& sheet)
    {
        return dynamic_cast<ObjectListView<tagPATH*>*>(WinControl::fromHwnd(sheet.item(CHGDLA_IDC_LIST)));
    }
};

TEST_F(LinkAddressWizardProgram, TheTwoByteChpidsAreListedAndTheChosenOneIsConvertedWithItsReport)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_UTIL_CHANGE_LINK_ADDRESS); });
    std::vector<std::string> names;
    std::string heading;
    std::string report;
    bool done = false;
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        EXPECT_TRUE(sheet.checked(CHGDLA_IDC_TO_TWO_BYTE)) << "no direction yet: 1054";
        sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
        sheet.click(ID_WIZNEXT);
        heading = sheet.text(CHGDLA_IDC_HEADING);
        ASSERT_NE(list(sheet), nullptr);
        for (tagPATH* path : list(sheet)->getAllObjects())
            names.emplace_back(nameObjectBarTextPtr(path));
        sheet.select(CHGDLA_IDC_LIST, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(CHGDLA_IDC_REPORT);
        done = IsWindowVisible(sheet.item(CHGDLA_IDC_DONE)) != FALSE;
        sheet.cancel();
    });
    finishOnline();
    EXPECT_EQ(heading, "The following Lurke CHPIDs use a 2-byte link address format to connect to control units.  "
                       "Select the CHPIDs that you want to convert to use the 1-byte link address format, then click "
                       "Next.");
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "PROCA.20"), names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), names.front()), 1) << "each CHPID once";
    EXPECT_EQ(report.rfind("CHPID          Control unit  Old link address  New link address\r\n"
                           "-----          ------------  ----------------  ----------------\r\n",
                           0),
              0u);
    EXPECT_NE(report.find(names.front()), std::string::npos) << report;
    EXPECT_TRUE(done) << "the conversion succeeded";
    bool changed = false;
    for (const std::string& request : host_->homRequests())
        changed = changed || request.rfind("function 18 object 8", 0) == 0;
    EXPECT_TRUE(changed) << "the host's format change was sent";
}

TEST_F(LinkAddressWizardProgram, TheWayBackListsEachTwoByteChpidOnceAndBackOrFinishDecideWhatTheConversionLeaves)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] {
        // The logon came from the test, not the menu: the menu follows.
        main_setMenuItems();
        plat_userMenuCommand(state().mainWindow, IDM_UTIL_CHANGE_LINK_ADDRESS);
    });
    const std::string saved = tempDir() + "/report.txt";
    std::vector<std::string> names;
    std::string report;
    std::string again;
    int32_t afterBack = -1;
    size_t backouts = 0;
    bool kept = false;
    std::vector<std::string> finished;
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
        sheet.click(ID_WIZNEXT);
        for (tagPATH* path : list(sheet)->getAllObjects())
            names.emplace_back(nameObjectBarTextPtr(path));
        StoreNote* note = comp_noteStore();
        sheet.select(CHGDLA_IDC_LIST, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(CHGDLA_IDC_REPORT);
        sheet.click(ID_WIZBACK);
        user.pump();
        afterBack = comp_compareWithNote(note);
        backouts = requests("function 15 object 2");
        // The direction kept: the list and its selection too.
        kept = list(sheet)->getSelectedObjects().size() == 1;
        sheet.click(ID_WIZNEXT);
        user.pump();
        again = sheet.text(CHGDLA_IDC_REPORT);
        sheet.click(CHGDLA_IDC_SAVE);
        sheet.click(ID_WIZFINISH);
    });
    user.answerFileDialog(kwbtest::FileAnswer::path(saved));
    // The unit's end: no resynchronisation (the sample's devices are not
    // the UPKO's).
    user.answerBox(IDNO);
    user.whenIdle([&] {
        EXPECT_EQ(undoText(), "Undo change link address format\tAlt+Backspace");
        if (const tagHCHPID* chpid = hiHChpid_find("PROCA", 0, 0x20))
            finished = linkAddresses(chpid);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    std::vector<std::string> expected;
    for (int k = 0x20; k <= 0x2F; ++k)
        expected.push_back("PROCA." + hex(k));
    for (int k = 0x30; k <= 0x37; ++k)
        expected.push_back("PROCB.0." + hex(k));
    for (int k = 0x40; k <= 0x47; ++k)
        expected.push_back("PROCB.1." + hex(k));
    for (int k = 0x60; k <= 0x63; ++k)
        expected.push_back("PROCB.0." + hex(k));
    EXPECT_EQ(names, expected) << "each spanned CHPID once, through its first instance";
    // Each link of the CHPID a row, its name on the first only.
    // Each link in its new form, as the host rewrote it.
    EXPECT_EQ(rows(report), (std::vector<std::string>{"PROCA.20       1000          6118              18  ",
                                                      "               1700          611F              1F  ",
                                                      "               1800          6120              20  "}))
        << report;
    EXPECT_EQ(finished, (std::vector<std::string>{"18", "1F", "20"})) << "Finish keeps the new link addresses";
    EXPECT_EQ(afterBack, 0) << "Back backs the conversion out";
    EXPECT_EQ(backouts, 1u);
    EXPECT_TRUE(kept);
    EXPECT_EQ(again, report) << "Next converts again in a new unit";
    EXPECT_EQ(readFile(saved), again) << "the list saved as shown";
}

// The chosen CHPID changed to the target's form behind the wizard's back
// (here in the model alone, while page 2 stands): the run converts
// nothing, sends nothing, leaves the report of the run before and offers
// only Back.
TEST_F(LinkAddressWizardProgram, NothingToConvertLeavesTheReportAsItWasAndOnlyBack)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] {
        main_setMenuItems();
        plat_userMenuCommand(state().mainWindow, IDM_UTIL_CHANGE_LINK_ADDRESS);
    });
    std::string first;
    std::string second;
    bool backOnly = false;
    int32_t compared = -1;
    StoreNote* note = nullptr;
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
        sheet.click(ID_WIZNEXT);
        note = comp_noteStore();
        sheet.select(CHGDLA_IDC_LIST, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        first = sheet.text(CHGDLA_IDC_REPORT);
        sheet.click(ID_WIZBACK);
        user.pump();
        tagHCHPID* chpid = hiHChpid_find("PROCA", 0, 0x20);
        ASSERT_NE(chpid, nullptr);
        const auto flip = [chpid] {
            for (int32_t i = 0; i < vla_size(chpid->vlaHCuChpids); ++i) {
                auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, i));
                link->eDLA2ByteFlg = link->eDLA2ByteFlg == 'Y' ? 'N' : 'Y';
            }
        };
        flip();
        sheet.click(ID_WIZNEXT);
        user.pump();
        second = sheet.text(CHGDLA_IDC_REPORT);
        backOnly = sheet.enabled(ID_WIZBACK) && !sheet.enabled(ID_WIZNEXT) && !sheet.enabled(ID_WIZFINISH) &&
                   IsWindowVisible(sheet.item(CHGDLA_IDC_DONE)) == FALSE;
        flip();
        sheet.cancel();
    });
    // The end of the wizard asks about a resynchronisation (the sample's
    // devices are not the UPKO's); the pages are gone then.
    user.answerBox(IDNO);
    user.whenIdle([&] { compared = comp_compareWithNote(note); });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(rows(first).size(), 3u) << first;
    EXPECT_EQ(second, first) << "the report as it was";
    EXPECT_TRUE(backOnly);
    EXPECT_EQ(requests("function 18 object 8"), 1u) << "the first run's conversion alone";
    EXPECT_EQ(compared, 0);
}

TEST_F(LinkAddressWizardProgram, TheOtherModeRewritesTheControlUnitsConnectionsInsteadOfTheHostsFormatChange)
{
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] {
        main_setMenuItems();
        // No menu item: the dispatcher's command as another part sends it.
        SendMessage(state().mainWindow, WM_COMMAND, IDM_UTIL_CHANGE_LINK_ADDRESS_ALT, 0);
    });
    std::string report;
    size_t before = 0;
    bool backOnly = false;
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
        sheet.click(ID_WIZNEXT);
        sheet.select(CHGDLA_IDC_LIST, 0);
        before = host_->homRequests().size();
        sheet.click(ID_WIZNEXT);
        user.pump();
        report = sheet.text(CHGDLA_IDC_REPORT);
        backOnly = sheet.enabled(ID_WIZBACK) && !sheet.enabled(ID_WIZNEXT) && !sheet.enabled(ID_WIZFINISH);
        sheet.cancel();
    });
    std::string message;
    user.answerDialog("ONE_MESSAGE", [&](kwbtest::Dialog& d) {
        message = d.text(IDC_MSG_ONE_TEXT);
        d.ok();
    });
    finishOnline();
    const std::vector<std::string> all = host_->homRequests();
    const std::vector<std::string> during(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // The control unit's links rewritten (a disconnect and a connect),
    // no format change; the host refuses the one-byte address beside the
    // switch port its other links take, and the run says so.
    EXPECT_NE(std::find(during.begin(), during.end(), "function 21 object 13"), during.end());
    EXPECT_NE(std::find(during.begin(), during.end(), "function 20 object 13"), during.end());
    EXPECT_EQ(std::find(during.begin(), during.end(), "function 18 object 8"), during.end());
    EXPECT_EQ(message, "control unit 1000 is connected to switch port 6118 already");
    EXPECT_EQ(rows(report), std::vector<std::string>{"PROCA.20       operation failed"}) << report;
    EXPECT_TRUE(backOnly) << "a failed last conversion leaves only Back";
}

// The host refusing the first, the middle or the last of three
// conversions, and the middle one's reply cut off: the refused CHPID's line
// says so and the run goes on; the run's last conversion decides between
// Finish and Back alone; Cancel leaves the model and the host as they were.
TEST_F(LinkAddressWizardProgram, AConversionTheHostRefusesOrCutsOffIsReportedAndTheRunGoesOn)
{
    struct Case {
        const char* faults;
        int failed;
    };
    // The session's conversions are its 9th, 11th and 13th requests: the
    // setup, the type queries, the open and two information views, the
    // start of the change, then a read and a change for each CHPID.
    const Case cases[] = {
        {"canFunction=18\ncanObject=8\ncanReturnCode=8\ncanSkip=0\ncanUses=1\n", 0},
        {"canFunction=18\ncanObject=8\ncanReturnCode=8\ncanSkip=1\ncanUses=1\n", 1},
        {"canFunction=18\ncanObject=8\ncanReturnCode=8\ncanSkip=2\ncanUses=1\n", 2},
        {"dropAfter=0\nfaultFrom=11\nfaultCount=1\n", 1},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults);
        if (!first) {
            startAsNewProcess();
            plat_useVirtualClock(0);
        }
        first = false;
        host_->config("store=" + storeFile() + "\n" + c.faults);
        openSampleOnline(ROAD_UPKO);
        const std::string upko = readFile(storeFile());
        std::vector<std::string> boxes;
        std::string report;
        bool done = false;
        bool backOnly = false;
        int32_t compared = -1;
        StoreNote* note = nullptr;
        user.whenIdle([&] {
            user.answerStrayBoxes(&boxes);
            main_setMenuItems();
            plat_userMenuCommand(state().mainWindow, IDM_UTIL_CHANGE_LINK_ADDRESS);
        });
        user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
            sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
            sheet.click(ID_WIZNEXT);
            note = comp_noteStore();
            sheet.select(CHGDLA_IDC_LIST, 0);
            sheet.ctrlSelect(CHGDLA_IDC_LIST, 1);
            sheet.ctrlSelect(CHGDLA_IDC_LIST, 2);
            sheet.click(ID_WIZNEXT);
            user.pump();
            report = sheet.text(CHGDLA_IDC_REPORT);
            done = IsWindowVisible(sheet.item(CHGDLA_IDC_DONE)) != FALSE;
            backOnly = sheet.enabled(ID_WIZBACK) && !sheet.enabled(ID_WIZNEXT) && !sheet.enabled(ID_WIZFINISH);
            sheet.cancel();
        });
        // The pages go, and page 3 backs its unit out, once the wizard ends.
        user.whenIdle([&] { compared = comp_compareWithNote(note); });
        closeAndConfirm();
        int exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        user.answerStrayBoxes(nullptr);
        EXPECT_EQ(exitCode, 0);
        const std::vector<std::string> lines = rows(report);
        for (int k = 0; k < 3; ++k) {
            const std::string name = "PROCA.2" + std::to_string(k);
            const std::string failedLine = name + "       operation failed";
            EXPECT_EQ(std::count(lines.begin(), lines.end(), failedLine), k == c.failed ? 1 : 0) << report;
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(name, 0) == 0; }),
                      1)
                << report;
        }
        EXPECT_EQ(done, c.failed != 2);
        EXPECT_EQ(backOnly, c.failed == 2);
        EXPECT_EQ(compared, 0) << "Cancel backs the run out";
        EXPECT_EQ(readFile(storeFile()), upko) << "nothing committed on the host";
        // The host's failure shown once, then the unit's end asks about a
        // resynchronisation (the sample's devices are not the UPKO's).
        EXPECT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    }
}

// A unit that cannot end (the configuration taken read-only while the
// wizard ran) is backed out and told, and the wizard stays open.
TEST_F(LinkAddressWizardProgram, AFinishWhoseUnitCannotEndKeepsTheWizardOpen)
{
    openSampleOnline(ROAD_UPKO);
    bool open = false;
    int32_t compared = -1;
    user.whenIdle([&] {
        main_setMenuItems();
        plat_userMenuCommand(state().mainWindow, IDM_UTIL_CHANGE_LINK_ADDRESS);
    });
    user.answerDialog(CHGDLA_DIRECTION_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.check(CHGDLA_IDC_TO_ONE_BYTE, true);
        sheet.click(ID_WIZNEXT);
        StoreNote* note = comp_noteStore();
        sheet.select(CHGDLA_IDC_LIST, 0);
        sheet.click(ID_WIZNEXT);
        user.pump();
        setTreatPWSAsReadOnly(1);
        sheet.click(ID_WIZFINISH);
        setTreatPWSAsReadOnly(0);
        open = IsWindowVisible(sheet.hwnd()) != FALSE;
        compared = comp_compareWithNote(note);
        if (open)
            sheet.cancel();
    });
    user.answerBox(IDOK,
                   {std::string("QAV0214E This configuration is open in Read-Only mode. Updates are not allowed."),
                    std::nullopt, std::nullopt});
    finishOnline();
    // Also when the script broke off before the Finish gave it back.
    setTreatPWSAsReadOnly(0);
    EXPECT_TRUE(open);
    EXPECT_EQ(compared, 0) << "backed out";
}

} // namespace
} // namespace chgdlaloop
