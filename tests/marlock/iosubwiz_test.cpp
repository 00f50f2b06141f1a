// The I/O subsystem wizard in the program, logged on to the host on
// loopback with the road's UPKO over the bundled sample: Create > I/O
// Subsystem... makes a 3990 of one controller with 2 control units and 4
// strings, Finish puts it on the diagram with its strings, Undo takes it
// away; a Copy of it with a control-unit offset makes a second controller
// that a refresh from the UPKO keeps; DASD01's Copy fails its validation
// (the sample's subsystem type describes no segment) and changes nothing.
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "graf/laydump.h"
#include "main/cmdids.h"
#include "main/filesync.h"
#include "main/filmain.h"
#include "main/iosub/subsystempages.h"
#include "main/iosub/subsystemwizard.h"
#include "main/uow.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "resync_program.h"

namespace iosubwizloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr char kFailed[] = "Verification failed: NLT validation FAILED. Pressing <FINISH> will ignore Subsystem "
                           "definitions.";

class SubsystemWizardProgram : public marlocktest::ResyncProgramTest {
protected:
    static std::set<tagCONTROLLER*> controllers()
    {
        std::set<tagCONTROLLER*> out;
        for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
            out.insert(reinterpret_cast<tagCONTROLLER*>(r));
        return out;
    }
    static tagCONTROLLER* named(const char* name)
    {
        for (tagCONTROLLER* c : controllers())
            if (std::strcmp(c->szName, name) == 0)
                return c;
        return nullptr;
    }
    // The layout dump's lines of the created controller and its strings.
    static std::vector<std::string> newRecordLines()
    {
        std::vector<std::string> out;
        std::istringstream text(laydump_text());
        for (std::string line; std::getline(text, line);)
            if (line.find("\"3990-6 #1") != std::string::npos || line.find("\"String 80") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // The control units numbered 3000 to 4FFF, in order.
    static std::vector<uint32_t> units()
    {
        std::vector<uint32_t> out;
        for (tagHEADER* r : op_recordsOf(TYPE_HCU)) {
            const uint32_t number = reinterpret_cast<tagHCU*>(r)->ulCuNumber;
            if (number >= 0x3000 && number < 0x5000)
                out.push_back(number);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The devices numbered 5000 to 5FFF and 8000 to 8FFF.
    static size_t devices()
    {
        size_t n = 0;
        for (tagHEADER* r : op_recordsOf(TYPE_HDEV)) {
            const uint32_t number = reinterpret_cast<tagHDEV*>(r)->ulDevId >> 16;
            n += (number >= 0x5000 && number < 0x6000) || (number >= 0x8000 && number < 0x9000) ? 1 : 0;
        }
        return n;
    }
    void next(kwbtest::Dialog& sheet)
    {
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The strings' interfaces A to D to the device interfaces 0 to 3, one
    // letter to each: the first segment holds every device interface of
    // the type when one controller is chosen, five for four strings, which
    // gives no even distribution.
    static void connectByInterface(kwbtest::Dialog& sheet)
    {
        for (int k = 0; k < 4; ++k) {
            const std::vector<std::string> left = sheet.items(SWDISI_IDC_DEVICE_INTERFACES);
            const std::string name = "Device Interface (" + std::to_string(k) + ")";
            const auto row = std::find_if(left.begin(), left.end(), [&](const std::string& text) {
                return text.size() >= name.size() && text.compare(text.size() - name.size(), name.size(), name) == 0;
            });
            ASSERT_NE(row, left.end()) << name;
            sheet.select(SWDISI_IDC_DEVICE_INTERFACES, static_cast<int>(row - left.begin()));
            // What is left of each string: its letters from the k-th on.
            const int left_per_string = 4 - k;
            for (int s = 0; s < 4; ++s) {
                if (s == 0)
                    sheet.select(SWDISI_IDC_CONNECTABLE, 0);
                else
                    sheet.ctrlSelect(SWDISI_IDC_CONNECTABLE, s * left_per_string);
            }
            sheet.click(SWDISI_IDC_CONNECT);
        }
        EXPECT_TRUE(sheet.items(SWDISI_IDC_CONNECTABLE).empty());
    }
    // Create > I/O Subsystem... from the sample's 3990 type: one controller,
    // control units 4000 and 4001, four strings of 16 devices from 8000 on
    // (numbers the sample leaves free), Finish; the Finish page's summary.
    void createSubsystem(std::string* summary)
    {
        createRun({}, [summary](kwbtest::Dialog& sheet) {
            *summary = sheet.text(SWFIN_IDC_TEXT);
            sheet.click(ID_WIZFINISH);
        });
        verification();
        // The sample's devices are not the UPKO's: no resynchronisation.
        user.answerBox(IDNO);
    }
    // That Create's pages to the control-unit to string page; `beforeSave`
    // runs before the Next that shows the Finish page, `onFinishPage` acts
    // on it.
    void createRun(const std::function<void()>& beforeSave, const std::function<void(kwbtest::Dialog&)>& onFinishPage)
    {
        user.whenIdle([this] {
            // The logon came from the test, not the menu: the menu follows.
            main_setMenuItems();
            plat_userMenuCommand(state().mainWindow, IDM_CREATE_IO_SUBSYSTEM);
        });
        user.answerDialog(SUBSYSWIZ_OVERVIEW_PAGE, [=, this](kwbtest::Dialog& sheet) {
            user.pump();
            next(sheet);
            sheet.select(SWATTR_IDC_LIST, "Storage Controller 3990");
            sheet.select(SWATTR_IDC_COUNT, "1");
            next(sheet);
            sheet.select(SWCU_IDC_TYPE, "3990");
            sheet.setText(SWCU_IDC_START, "4000");
            sheet.setText(SWCU_IDC_REPEAT, "2");
            sheet.click(SWCU_IDC_ADD);
            next(sheet);
            next(sheet);
            sheet.select(SWSTR_IDC_TYPE, "3390");
            sheet.select(SWSTR_IDC_STRING_TYPES, "DASD String 3390");
            sheet.setText(SWSTR_IDC_START, "8000");
            sheet.setText(SWSTR_IDC_DEVICES, "16");
            sheet.setText(SWSTR_IDC_OFFSET, "10");
            sheet.setText(SWSTR_IDC_REPEAT, "4");
            sheet.click(SWSTR_IDC_ADD);
            next(sheet);
            connectByInterface(sheet);
            next(sheet);
            if (beforeSave)
                beforeSave();
            next(sheet);
            onFinishPage(sheet);
        });
    }
    // The context menu of the controller > Copy I/O Subsystem..., the
    // first control unit and device numbers given, Next to the Finish
    // page, whose summary is kept, and Finish.
    void copySubsystem(const char* controller, const char* firstUnit, const char* firstDevice, std::string* summary,
                       const char* outcome)
    {
        user.whenIdle([this, controller] {
            const std::optional<POINT> at = diagramPoint(named(controller));
            ASSERT_TRUE(at.has_value()) << controller;
            user.mouse(state().display, WM_RBUTTONDOWN, at->x, at->y, MK_RBUTTON);
            user.mouse(state().display, WM_RBUTTONUP, at->x, at->y);
        });
        user.choosePopup(IDM_POPUP_PCU_COPY_SUB);
        user.answerDialog(SUBSYSWIZ_ATTRIBUTES_PAGE, [=, this](kwbtest::Dialog& sheet) {
            user.pump();
            sheet.setText(SWATTR_IDC_CU_START, firstUnit);
            sheet.setText(SWATTR_IDC_DEVICE_START, firstDevice);
            for (int page = 1; page <= 6; ++page)
                next(sheet);
            *summary = sheet.text(SWFIN_IDC_TEXT);
            sheet.click(ID_WIZFINISH);
        });
        // The new control-unit numbers are checked with the host first.
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        verification(outcome);
        // A unit that ends asks for a resynchronisation: the sample's
        // devices are not the UPKO's. A failed validation ends none.
        if (std::strcmp(outcome, "Verification successful") == 0)
            user.answerBox(IDNO);
    }
    // The boxes of the Next on the control-unit to string page: the
    // Verification box, then the validation's outcome.
    void verification(const char* outcome = "Verification successful")
    {
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        user.answerBox(IDOK, {std::nullopt, std::string(outcome), std::nullopt});
    }
};

TEST_F(SubsystemWizardProgram, ACreatedStorageSubsystemIsDrawnWithItsStringsAndUndoTakesItAway)
{
    openSampleOnline(ROAD_UPKO);
    std::set<tagCONTROLLER*> before;
    user.whenIdle([&] { before = controllers(); });
    std::string summary;
    createSubsystem(&summary);
    tagCONTROLLER* made = nullptr;
    user.whenIdle([&] {
        for (tagCONTROLLER* c : controllers())
            if (before.count(c) == 0)
                made = c;
        ASSERT_NE(made, nullptr) << summary;
        EXPECT_STREQ(made->szName, "3990-6 #1");
        EXPECT_NE(summary.find("NLT validation SUCCESSFUL."), std::string::npos) << summary;
        EXPECT_EQ(
            newRecordLines(),
            std::vector<std::string>(
                {"2 CA #0 \"3990-6 #1.SP0.CA\" rect 754 0 766 0 line-x 760 extent 0 0 flags 0x0000 warn 0x0000",
                 "2 CA #0 \"3990-6 #1.SP0.CA\" rect 778 0 790 0 line-x 784 extent 0 0 flags 0x0000 warn 0x0000",
                 "2 CA #0 \"3990-6 #1.SP1.CA\" rect 766 0 778 0 line-x 772 extent 0 0 flags 0x0000 warn 0x0000",
                 "2 CA #0 \"3990-6 #1.SP1.CA\" rect 790 0 802 0 line-x 796 extent 0 0 flags 0x0000 warn 0x0000",
                 "5 Controller #0 \"3990-6 #1\" rect 754 0 802 0 line-x 778 extent 0 0 flags 0x2005 warn 0x0000",
                 "7 CuInt #0 \"3990-6 #1.SP0.A[0A00]\" rect 754 0 766 0 line-x 760 extent 754 766 flags 0x0002 warn "
                 "0x0000",
                 "7 CuInt #0 \"3990-6 #1.SP0.B[0A01]\" rect 778 0 790 0 line-x 784 extent 778 790 flags 0x0002 warn "
                 "0x0000",
                 "7 CuInt #0 \"3990-6 #1.SP1.E[0B00]\" rect 766 0 778 0 line-x 772 extent 766 778 flags 0x0002 warn "
                 "0x0000",
                 "7 CuInt #0 \"3990-6 #1.SP1.F[0B01]\" rect 790 0 802 0 line-x 796 extent 790 802 flags 0x0002 warn "
                 "0x0000",
                 "8 DA #0 \"3990-6 #1.SP0.DA\" rect 754 0 778 0 line-x 766 extent 0 0 flags 0x0000 warn 0x0000",
                 "8 DA #0 \"3990-6 #1.SP1.DA\" rect 778 0 802 0 line-x 790 extent 0 0 flags 0x0000 warn 0x0000",
                 "10 DevInt #0 \"3990-6 #1.SP0.0\" rect 754 0 778 0 line-x 766 extent 754 778 flags 0x0000 warn 0x0000",
                 "10 DevInt #0 \"3990-6 #1.SP1.2\" rect 778 0 802 0 line-x 790 extent 778 802 flags 0x0000 warn 0x0000",
                 "32 Hos #0 \"String 8000-800F\" rect 754 0 802 0 line-x 778 extent 0 0 flags 0x0004 warn 0x0000",
                 "32 Hos #0 \"String 8010-801F\" rect 826 0 874 0 line-x 850 extent 0 0 flags 0x0004 warn 0x0000",
                 "32 Hos #0 \"String 8020-802F\" rect 898 0 946 0 line-x 922 extent 0 0 flags 0x0004 warn 0x0000",
                 "32 Hos #0 \"String 8030-803F\" rect 970 0 1018 0 line-x 994 extent 0 0 flags 0x0004 warn 0x0000",
                 "33 HosInt #0 \"String 8000-800F.A\" rect 754 0 766 0 line-x 0 extent 754 766 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8000-800F.B\" rect 766 0 778 0 line-x 0 extent 766 790 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8000-800F.C\" rect 778 0 790 0 line-x 0 extent 774 790 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8000-800F.D\" rect 790 0 802 0 line-x 0 extent 786 802 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8010-801F.A\" rect 826 0 838 0 line-x 0 extent 762 838 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8010-801F.B\" rect 838 0 850 0 line-x 0 extent 798 850 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8010-801F.C\" rect 850 0 862 0 line-x 0 extent 846 862 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8010-801F.D\" rect 862 0 874 0 line-x 0 extent 858 874 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8020-802F.A\" rect 898 0 910 0 line-x 0 extent 834 910 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8020-802F.B\" rect 910 0 922 0 line-x 0 extent 870 922 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8020-802F.C\" rect 922 0 934 0 line-x 0 extent 918 934 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8020-802F.D\" rect 934 0 946 0 line-x 0 extent 930 946 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8030-803F.A\" rect 970 0 982 0 line-x 0 extent 906 982 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8030-803F.B\" rect 982 0 994 0 line-x 0 extent 942 994 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8030-803F.C\" rect 994 0 1006 0 line-x 0 extent 990 1006 flags 0x0002 warn "
                 "0x0000",
                 "33 HosInt #0 \"String 8030-803F.D\" rect 1006 0 1018 0 line-x 0 extent 1002 1018 flags 0x0002 warn "
                 "0x0000",
                 "69 Unit #0 \"String 8000-800F.Unit 8000-800F\" rect 754 0 778 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000",
                 "69 Unit #0 \"String 8000-800F.Unit No Devices\" rect 778 0 802 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000",
                 "69 Unit #0 \"String 8010-801F.Unit 8010-801F\" rect 826 0 850 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000",
                 "69 Unit #0 \"String 8010-801F.Unit No Devices\" rect 850 0 874 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000",
                 "69 Unit #0 \"String 8020-802F.Unit 8020-802F\" rect 898 0 922 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000",
                 "69 Unit #0 \"String 8020-802F.Unit No Devices\" rect 922 0 946 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000",
                 "69 Unit #0 \"String 8030-803F.Unit 8030-803F\" rect 970 0 994 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000",
                 "69 Unit #0 \"String 8030-803F.Unit No Devices\" rect 994 0 1018 56 line-x 0 extent 0 0 flags 0x0000 "
                 "warn 0x0000"}));
        EXPECT_TRUE(diagramPoint(made).has_value());
        EXPECT_EQ(undoText(), "Undo creation of I/O Subsystem\tAlt+Backspace");
        user.command(state().mainWindow, IDM_EDIT_UNDO);
    });
    user.answerBox(IDNO);
    user.whenIdle([&] {
        EXPECT_EQ(controllers(), before);
        EXPECT_TRUE(newRecordLines().empty());
        for (tagHEADER* r : op_recordsOf(TYPE_HOS))
            EXPECT_NE(std::strncmp(reinterpret_cast<tagHOS*>(r)->szName, "String 80", 9), 0) << "the strings went";
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(SubsystemWizardProgram, ACopyWithAControlUnitOffsetMakesASecondControllerThatTheHostHoldsAfterARefresh)
{
    openSampleOnline(ROAD_UPKO);
    std::set<tagCONTROLLER*> before;
    user.whenIdle([&] { before = controllers(); });
    std::string created;
    createSubsystem(&created);
    std::string copySummary;
    copySubsystem("3990-6 #1", "3000", "5000", &copySummary, "Verification successful");
    std::vector<std::string> boxes;
    bool refreshed = false;
    user.whenIdle([&] {
        std::vector<tagCONTROLLER*> made;
        for (tagCONTROLLER* c : controllers())
            if (before.count(c) == 0)
                made.push_back(c);
        ASSERT_EQ(made.size(), 2u) << copySummary;
        EXPECT_EQ(units(), (std::vector<uint32_t>{0x3000, 0x3001, 0x4000, 0x4001}));
        EXPECT_EQ(devices(), 128u);
        EXPECT_EQ(undoText(), "Undo creation of I/O Subsystem\tAlt+Backspace");
        // A refresh from the UPKO: the host holds what the runs made.
        user.answerStrayBoxes(&boxes);
        uow_start(__FILE_NAME__, __LINE__);
        refreshed = filesync_resync();
        if (refreshed)
            uow_end("");
        else
            uow_backout();
        user.answerStrayBoxes(nullptr);
        EXPECT_TRUE(refreshed) << ::testing::PrintToString(boxes);
        EXPECT_EQ(units(), (std::vector<uint32_t>{0x3000, 0x3001, 0x4000, 0x4001}));
        EXPECT_EQ(devices(), 128u);
    });
    // The whole diagram again: the runs zoomed to what they made.
    user.whenIdle([&] { user.command(state().mainWindow, IDM_VIEW_FIT); });
    // DASD01's subsystem type (the sample's own) describes no segment, so
    // no controller can be made of it: the validation fails and Finish
    // leaves the configuration as it was.
    std::set<tagCONTROLLER*> afterCopy;
    user.whenIdle([&] { afterCopy = controllers(); });
    std::string summary;
    copySubsystem("DASD01", "3100", "5100", &summary, "Verification failed");
    user.whenIdle([&] {
        EXPECT_NE(summary.find("NLT validation FAILED."), std::string::npos) << summary;
        EXPECT_NE(summary.find("3990\t\t3100\t0000"), std::string::npos) << "the offset applied: " << summary;
        EXPECT_EQ(controllers(), afterCopy);
        EXPECT_EQ(units(), (std::vector<uint32_t>{0x3000, 0x3001, 0x4000, 0x4001}));
        EXPECT_EQ(devices(), 128u);
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
}

// The host's reply cut off at each request of the Create's save in turn
// (the stand-in's fault injection over loopback), a new program run for
// each: every run ends with the configuration and the host's UPKO as they
// were, a failed validation that Finish ignores, or a save the fault did
// not touch that Cancel backs out.
TEST_F(SubsystemWizardProgram, AReplyCutOffAtEachRequestOfTheSaveEndsWithTheConfigurationAndTheHostAsTheyWere)
{
    // The requests of a run without a fault: those of the session before
    // the save, then the save's. The log's first line of a session is the
    // dispatcher's, which the stand-in's count of requests leaves out.
    size_t first = 0;
    size_t last = 0;
    const auto count = [&](size_t* at) { return [this, at] { *at = host_->homRequests().size(); }; };
    std::vector<std::string> boxes;
    const auto cancel = [&](kwbtest::Dialog& sheet) {
        last = host_->homRequests().size();
        sheet.click(IDCANCEL);
    };
    openSampleOnline(ROAD_UPKO);
    user.whenIdle([&] { user.answerStrayBoxes(&boxes); });
    createRun(count(&first), cancel);
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    user.answerStrayBoxes(nullptr);
    ASSERT_GT(last, first + 8) << host_->homLog();
    for (size_t k = first + 1; k <= last; ++k) {
        SCOPED_TRACE("the reply of request " + std::to_string(k) + " cut off");
        startAsNewProcess();
        // The splash is closed on the scripted user's clock again.
        plat_useVirtualClock(0);
        host_->config("store=" + storeFile() + "\nfaultFrom=" + std::to_string(k - 1) +
                      "\ndropAfter=0\nfaultCount=1\n");
        openSampleOnline(ROAD_UPKO);
        const std::string upko = readFile(storeFile());
        boxes.clear();
        std::set<tagCONTROLLER*> before;
        bool validated = false;
        user.whenIdle([&] {
            user.answerStrayBoxes(&boxes);
            before = controllers();
        });
        createRun({}, [&](kwbtest::Dialog& sheet) {
            validated = sheet.text(SWFIN_IDC_STATUS).find("SUCCESSFUL") != std::string::npos;
            sheet.click(validated ? IDCANCEL : ID_WIZFINISH);
        });
        user.whenIdle([&] {
            EXPECT_EQ(controllers(), before);
            EXPECT_TRUE(units().empty());
            EXPECT_EQ(devices(), 0u);
        });
        closeAndConfirm();
        exitCode = -1;
        EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
        user.answerStrayBoxes(nullptr);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(readFile(storeFile()), upko) << "the host's change backed out";
        // The first, the UPKO's information view, only tells whether
        // another user shares it; every later one fails the save.
        EXPECT_EQ(validated, k == first + 1) << ::testing::PrintToString(boxes);
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), kFailed), validated ? 0 : 1)
            << ::testing::PrintToString(boxes);
    }
}

} // namespace
} // namespace iosubwizloop
