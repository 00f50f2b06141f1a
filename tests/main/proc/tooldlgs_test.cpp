// The processor's hand-over dialogs against the HOM server stand-in
// in-process: what TOLVAR_LOADSAVE and WWPN_LOADSAVE show when they open,
// the deck exported and imported and the FCP data exported with their
// refusals and host errors, the host's listing of a deck it refused, and
// the tools started as separate programs (the tests' fake tool).
#include "main/procdlgs.h"

#include <gtest/gtest.h>

#include <plat/fault.h>
#include <plat/kernel.h>
#include <plat/registry.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "di/hprocupd.h"
#include "hi/hifind.h"
#include "hi/rhhrb.h"
#include "hostdlg_fixture.h"
#include "main/dlgaccess.h"
#include "main/macproc2.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/lebytes.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "tool_registry.h"

namespace maintest {
namespace tooldlgs {
namespace {

// Pads a line to a full card. The text must not be longer than the card, since the unsigned
// subtraction would wrap to a huge count.
std::string card(const std::string& text)
{
    return text + std::string(MACPROC_CARD_COLUMNS - text.size(), ' ');
}

// A host text record of 80-column lines.
HomRecord textRecord(const std::vector<std::string>& lines)
{
    // A 32-byte head with the card width at 12 and the number of lines at 16, then the padded
    // lines without line ends. Two lines make 32 + 160 = 192 bytes, stored at offset 4 once they
    // are in.
    HomRecord r = kwbtest::homRecord("TXTI", 32);
    r[8] = 'F';
    le_put32(r.data() + 12, MACPROC_CARD_COLUMNS);
    le_put32(r.data() + 16, static_cast<uint32_t>(lines.size()));
    for (const std::string& line : lines) {
        const std::string padded = card(line);
        r.insert(r.end(), padded.begin(), padded.end());
    }
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    return r;
}

// Gives each test three processors, of which P1 and P3 are XMP and P2 is not; several expected
// lists depend on that difference. The pointers are only borrowed, nothing in this class frees
// them.
class ToolDialogTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // Reset here and again in TearDown, so that access state left by a dialog does not reach
        // the next test.
        dlg_resetAccessState();
        fMgmt_setUPKOName(kUpko);
        p1_ = processor("P1", "M1", true);
        p2_ = processor("P2", "M2", false);
        p3_ = processor("P3", "M3", true);
        // Making the processors sent requests of its own; the log is emptied so the tests see only
        // what their dialogs ask.
        host().server().clearLog();
    }
    void TearDown() override
    {
        dlg_resetAccessState();
        HostDialogTest::TearDown();
    }

    // A processor made through the host, XMP when asked.
    tagHPROC* processor(const char* id, const char* machine, bool xmp)
    {
        // The add has to run inside a unit of work: started here, ended and then committed below,
        // whether or not the processor came back.
        uow_start(__FILE_NAME__, __LINE__);
        tagHPROC* proc =
            HProc_addToMachine(nullptr, id, machine, "", "SER", "6497", "E10", "L1", 2, 0, "", "", "", window());
        EXPECT_NE(proc, nullptr);
        EXPECT_TRUE(uow_end("setup"));
        uow_commitMenuUOW();
        // Set straight in the record after the unit is committed, so it is no part of that unit.
        // EXPECT does not stop on a null processor, hence the test for it.
        if (proc != nullptr && xmp)
            proc->eMultiCSS = 'Y';
        return proc;
    }
    static std::string setting(const char* key) { return util_getPrivateProfileString(key, ""); }
    // The host requests since the log was cleared, but for the question
    // whether the UPKO is open to several users.
    std::vector<HomLoggedRequest> sent()
    {
        std::vector<HomLoggedRequest> list;
        for (const HomLoggedRequest& r : host().server().requests())
            if (r.function != HRB_IVIEW)
                list.push_back(r);
        return list;
    }
    std::vector<uint32_t> functions()
    {
        std::vector<uint32_t> list;
        for (const HomLoggedRequest& r : sent())
            list.push_back(r.function);
        return list;
    }
    // The tool's log, once it wrote its last line (10 s at the most).
    static void waitForTheEndOf(const std::string& log)
    {
        // The log's existence is not enough, as it may be seen half written; its closing line
        // tells that it is complete. After 1000 rounds of 10 ms a failure is recorded, and the
        // caller still goes on.
        for (int i = 0; i < 1000; ++i) {
            if (std::filesystem::exists(log) && readFile(log).find("end\n") != std::string::npos)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the tool wrote no log";
    }
    static std::vector<std::string> namesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    tagHPROC* p1_ = nullptr;
    tagHPROC* p2_ = nullptr;
    tagHPROC* p3_ = nullptr;
};

// The refusal comes before the dialog opens, so only the message box is scripted, and 0 is
// returned as for a cancel.
TEST_F(ToolDialogTest, TolvarIsRefusedOnAMultiUserUpko)
{
    answerMultiUser('Y');
    user.answerBox(IDOK, box("QAV0216E Operation is not allowed for a MUA-enabled UPKO."));
    EXPECT_EQ(macproc_runTolvarSupport(window(), p1_), 0);
}

// The given processor wins over the last one used and locks the box; without one, the list holds
// the XMP processors and the profile picks among them, or the first is taken when it has no name.
// Deck names remembered in the profile win over names made from the processor, such as P3.rusk.
TEST_F(ToolDialogTest, TolvarOpensOnTheProcessorAndFileNamesItFinds)
{
    const struct {
        const char* what;
        bool given;
        const char* lastProc;
        // The profile keys are named from Tolvar's side: the load file is the deck exported here
        // and the save file the one imported.
        const char* load;
        const char* save;
        std::vector<std::string> listed;
        std::string shown, exportName, importName;
    } cases[] = {
        {"the processor given", true, "P3", "", "", {"P1"}, "P1", "P1.rusk", "P1.rusk"},
        {"the XMP processors, the last one used chosen", false, "P3", "", "", {"P1", "P3"}, "P3", "P3.rusk", "P3.rusk"},
        {"the names last used",
         false,
         "",
         "C:\\decks\\in.rusk",
         "C:\\decks\\out.rusk",
         {"P1", "P3"},
         "P1",
         "C:\\decks\\in.rusk",
         "C:\\decks\\out.rusk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        util_setPrivateProfileString("tolvarprocname", c.lastProc);
        util_setPrivateProfileString("tolvarloadfile", c.load);
        util_setPrivateProfileString("tolvarsavefile", c.save);
        user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Tolvar (Tolvar) Support");
            EXPECT_EQ(kwbtest::ScriptedUser::items(d.item(MACPROC_IDC_TOLVAR_PROC)), c.listed);
            EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_PROC), c.shown);
            EXPECT_EQ(d.enabled(MACPROC_IDC_TOLVAR_PROC), !c.given);
            EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_EXPORT_FILE), c.exportName);
            EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_INPUT), c.exportName);
            EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_IMPORT_FILE), c.importName);
            EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_OUTPUT), c.importName);
            EXPECT_TRUE(d.checked(MACPROC_IDC_TOLVAR_EXPORT));
            EXPECT_TRUE(d.enabled(MACPROC_IDC_TOLVAR_EXPORT_FILE));
            EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR_IMPORT_FILE));
            EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR_SHOW_LISTING));
            EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR_INPUT));
            EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR_LAUNCH)) << "Tolvar has no start-up values";
            d.click(MACPROC_IDC_TOLVAR_IMPORT);
            EXPECT_FALSE(d.checked(MACPROC_IDC_TOLVAR_EXPORT));
            EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR_EXPORT_FILE));
            EXPECT_TRUE(d.enabled(MACPROC_IDC_TOLVAR_IMPORT_FILE));
            EXPECT_FALSE(d.enabled(MACPROC_IDC_TOLVAR_SHOW_LISTING)) << "no listing yet";
            d.cancel();
        });
        EXPECT_EQ(macproc_runTolvarSupport(window(), c.given ? p1_ : nullptr), 0);
    }
    EXPECT_TRUE(functions().empty());
}

TEST_F(ToolDialogTest, WithoutAProcessorTheDefaultDeckNamesAreOffered)
{
    // With no XMP processor left, the list is empty, and the deck names cannot be built from a
    // processor.
    p1_->eMultiCSS = 0;
    p3_->eMultiCSS = 0;
    setToolValues(HKEY_CURRENT_USER, "Tolvar", {{"StartUp", "tolvar"}, {"StartIn", root()}});
    user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(kwbtest::ScriptedUser::items(d.item(MACPROC_IDC_TOLVAR_PROC)).empty());
        EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_EXPORT_FILE), "p6436_in.rusk");
        EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_IMPORT_FILE), "p6436_out.rusk");
        EXPECT_TRUE(d.enabled(MACPROC_IDC_TOLVAR_LAUNCH)) << "the user's start-up values";
        d.click(MACPROC_IDC_TOLVAR_LAUNCH);
        EXPECT_TRUE(d.enabled(MACPROC_IDC_TOLVAR_INPUT));
        EXPECT_TRUE(d.enabled(MACPROC_IDC_TOLVAR_OUTPUT_BROWSE));
        d.click(MACPROC_IDC_TOLVAR_HELP);
        d.cancel();
    });
    EXPECT_EQ(macproc_runTolvarSupport(window(), nullptr), 0);
    EXPECT_EQ(helpTopics(), std::vector<std::string>{"5955"});
}

// OK first sends the updates that max out the processors, then fetches the deck and writes it.
// Each 80-column card keeps its trailing blanks and gets CRLF, so two cards make 164 bytes.
TEST_F(ToolDialogTest, AnExportMaxesOutThenWritesTheHostsDeckWithCRLF)
{
    const std::string path = root() + "/p1 deck.rusk";
    host().can(HRB_GETTEXT, {textRecord({"ID    MSG1='P1'", "CHPID PATH=(CSS(0),10)"})});
    user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_TOLVAR_EXPORT_FILE, path);
        d.ok();
    });
    EXPECT_EQ(macproc_runTolvarSupport(window(), p1_), 1);
    EXPECT_EQ(readFile(path), card("ID    MSG1='P1'") + "\r\n" + card("CHPID PATH=(CSS(0),10)") + "\r\n");
    EXPECT_EQ(setting("tolvarloadfile"), path);
    EXPECT_EQ(setting("tolvarprocname"), "P1");
    const std::vector<uint32_t> asked = functions();
    // Finding one update is enough: as the deck request is the last one and occurs once, the
    // update came before it.
    const auto maxOut = std::find(asked.begin(), asked.end(), static_cast<uint32_t>(HRB_UPDATE));
    ASSERT_NE(maxOut, asked.end()) << "the processors are maxed out";
    EXPECT_EQ(asked.back(), static_cast<uint32_t>(HRB_GETTEXT)) << "the deck is fetched last";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), static_cast<uint32_t>(HRB_GETTEXT)), 1);
    const HomLoggedRequest& get = host().server().requests().back();
    EXPECT_EQ(get.object, static_cast<uint32_t>(HRB_RUSKDECK));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(get.hrb.data()) + HRB_OBJ_PATH + HRB_PATH_NAME, 2), "P1");
}

// One dialog goes through four OKs: an empty name, a file not to be replaced, an empty answer of
// the host and a host error. The name is remembered once the first two checks are passed, even if
// the host then fails.
TEST_F(ToolDialogTest, ExportRefusalsKeepTheDialogOpenAndChangeNothingTheyShouldNot)
{
    const std::string old = root() + "/decks/old.rusk";
    writeFile(old, "OLD DECK\r\n");
    const std::string fresh = root() + "/decks/fresh.rusk";
    user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, MACPROC_IDC_TOLVAR_EXPORT_FILE, "");
        d.ok();
        d.setText(MACPROC_IDC_TOLVAR_EXPORT_FILE, old);
        d.ok();
        EXPECT_EQ(readFile(old), "OLD DECK\r\n");
        EXPECT_EQ(setting("tolvarloadfile"), "") << "nothing remembered";
        EXPECT_TRUE(functions().empty()) << "nothing asked";
        d.setText(MACPROC_IDC_TOLVAR_EXPORT_FILE, fresh);
        d.ok();
        EXPECT_EQ(setting("tolvarloadfile"), fresh) << "remembered before the host is asked";
        // The empty answer was used by the OK before, so this one meets the error. No replace
        // question is scripted for it, as the failed export must not have created the file.
        failNext(HRB_GETTEXT);
        d.ok();
        EXPECT_EQ(d.text(MACPROC_IDC_TOLVAR_EXPORT_FILE), fresh) << "the input stays";
        d.cancel();
    });
    user.answerBox(IDOK, box("Please enter a valid file name."));
    user.answerBox(IDCANCEL, box(old + " already exists.\nDo you want to replace it? "));
    host().can(HRB_GETTEXT, {});
    user.answerBox(IDOK, box("No RUSK file was downloaded"));
    EXPECT_EQ(macproc_runTolvarSupport(window(), p1_), 0);
    EXPECT_EQ(namesIn(root() + "/decks"), std::vector<std::string>{"old.rusk"}) << "no deck written, no file made";
}

// The lines are padded to 80 columns before they are sent, and the closing line end makes no third
// card. After the host took the deck, the processor's CHPIDs are read anew, because the import may
// have changed them there.
TEST_F(ToolDialogTest, AnImportSendsTheDeckFileThenReloadsTheProcessorsChpids)
{
    // Tolvar on Linux writes LF line ends.
    const std::string path = root() + "/p1.out.rusk";
    writeFile(path, "ID    MSG1='P1'\nCHPID PATH=(CSS(0),10),PCHID=1C0\n");
    user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(MACPROC_IDC_TOLVAR_IMPORT);
        d.setText(MACPROC_IDC_TOLVAR_IMPORT_FILE, path);
        d.ok();
    });
    EXPECT_EQ(macproc_runTolvarSupport(window(), p1_), 1);
    EXPECT_EQ(setting("tolvarsavefile"), path);
    const std::vector<HomLoggedRequest> asked = sent();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0].function, static_cast<uint32_t>(HRB_SETTEXT));
    ASSERT_EQ(asked[0].records.size(), 1u);
    EXPECT_EQ(asked[0].records[0], textRecord({"ID    MSG1='P1'", "CHPID PATH=(CSS(0),10),PCHID=1C0"}))
        << "two cards, no loss";
    EXPECT_EQ(asked[1].function, static_cast<uint32_t>(HRB_GET)) << "the CHPIDs read again";
    EXPECT_EQ(asked[1].object, static_cast<uint32_t>(HRB_CHPID));
}

// A failed answer may still carry a text record, the listing. It enables the listing button and
// survives a switch to export and back; no CHPIDs are reloaded because nothing was imported.
TEST_F(ToolDialogTest, ARefusedDeckOffersTheHostsListingAndKeepsTheDialog)
{
    const std::string path = root() + "/p1.out.rusk";
    writeFile(path, "BAD CARD\r\n");
    host().can(HRB_SETTEXT, {textRecord({" IOCP ERROR IN CARD 1"})}, HOM_FAILED, {"THE DECK HAS ERRORS"});
    user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(MACPROC_IDC_TOLVAR_IMPORT);
        d.setText(MACPROC_IDC_TOLVAR_IMPORT_FILE, path);
        d.ok();
        EXPECT_TRUE(d.enabled(MACPROC_IDC_TOLVAR_SHOW_LISTING));
        d.click(MACPROC_IDC_TOLVAR_EXPORT);
        d.click(MACPROC_IDC_TOLVAR_IMPORT);
        EXPECT_TRUE(d.enabled(MACPROC_IDC_TOLVAR_SHOW_LISTING)) << "kept while the dialog is open";
        d.click(MACPROC_IDC_TOLVAR_SHOW_LISTING);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // Queued ahead, but used when the listing button is clicked in the script above. The leading
    // blank stays, and the padding to 80 columns is gone from the shown text.
    user.answerDialog(MACPROC_LISTING_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_IDC_LISTING_TEXT), " IOCP ERROR IN CARD 1");
        EndDialog(d.hwnd(), 1);
    });
    EXPECT_EQ(macproc_runTolvarSupport(window(), p1_), 0);
    const std::vector<uint32_t> asked = functions();
    EXPECT_EQ(asked.front(), static_cast<uint32_t>(HRB_SETTEXT));
    EXPECT_EQ(std::count(asked.begin(), asked.end(), static_cast<uint32_t>(HRB_GET)), 0) << "no CHPIDs reloaded";
}

// The folder and file names hold blanks and one holds quotes; each name must reach the tool as a
// single argument, unchanged.
TEST_F(ToolDialogTest, StartingTolvarRunsTheToolOnItsDecksWithoutWaitingForIt)
{
    const std::string folder = root() + "/tool folder";
    std::filesystem::create_directories(folder);
    // The machine's values are enough for Tolvar, where another test uses the user's; Porvane
    // reads only the latter. The options inside StartUp must arrive as arguments ahead of the
    // decks.
    setToolValues(HKEY_LOCAL_MACHINE, "Tolvar",
                  {{"StartUp", std::string(KWB_FAKETOOL) + " --mode tolvar"}, {"StartIn", folder}});
    const std::string input = root() + "/in \"q\" deck.rusk";
    const std::string output = root() + "/out deck.rusk";
    writeFile(input, "ID    MSG1='P1'\r\n");
    user.answerDialog(MACPROC_TOLVAR_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(MACPROC_IDC_TOLVAR_LAUNCH);
        put(d, MACPROC_IDC_TOLVAR_INPUT, "");
        d.ok();
        d.setText(MACPROC_IDC_TOLVAR_INPUT, root() + "/missing.rusk");
        d.ok();
        d.setText(MACPROC_IDC_TOLVAR_INPUT, input);
        d.setText(MACPROC_IDC_TOLVAR_OUTPUT, output);
        d.ok();
    });
    user.answerBox(IDOK, box("Please provide an input filename for the Tolvar"));
    user.answerBox(IDOK, box("can't open Input RUSK File for Tolvar: " + root() + "/missing.rusk"));
    EXPECT_EQ(macproc_runTolvarSupport(window(), p1_), 1);
    const std::string log = folder + "/kwbfaketool.log";
    // Looked at directly after the return, before the wait: a dialog that waited for the tool
    // would find the finished log here.
    EXPECT_FALSE(std::filesystem::exists(log)) << "the dialog did not wait for the tool";
    waitForTheEndOf(log);
    EXPECT_EQ(readFile(log), "cwd " + folder + "\narg " + KWB_FAKETOOL + "\narg --mode\narg tolvar\narg " + input +
                                 "\narg " + output + "\nend\n");
    EXPECT_EQ(readFile(output), "ID    MSG1='P1'\r\n") << "the tool wrote its output deck";
    EXPECT_EQ(setting("tolvarloadfile"), input);
    EXPECT_EQ(setting("tolvarsavefile"), output);
    EXPECT_TRUE(functions().empty());
}

// The first opening has only the machine's values and must keep the start disabled; the second
// adds the user's, and the start is then already checked. All three processors are listed, so the
// last one used may be P2, which is not XMP.
TEST_F(ToolDialogTest, PorvaneOpensWithItsLaunchOnlyWhenTheUsersValuesAreThere)
{
    setToolValues(HKEY_LOCAL_MACHINE, "Porvane", {{"StartUp", "porvane"}, {"StartIn", root()}});
    util_setPrivateProfileString("wwpnprocname", "P2");
    user.answerDialog(MACPROC_PORVANE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Porvane Support");
        EXPECT_EQ(kwbtest::ScriptedUser::items(d.item(MACPROC_IDC_PORVANE_PROC)),
                  (std::vector<std::string>{"P1", "P2", "P3"}))
            << "every processor";
        EXPECT_EQ(d.text(MACPROC_IDC_PORVANE_PROC), "P2");
        EXPECT_EQ(d.text(MACPROC_IDC_PORVANE_OUTPUT), "P2.csv");
        EXPECT_EQ(d.text(MACPROC_IDC_PORVANE_INPUT), "P2.csv");
        EXPECT_TRUE(d.checked(MACPROC_IDC_PORVANE_EXPORT));
        EXPECT_FALSE(d.checked(MACPROC_IDC_PORVANE_LAUNCH)) << "the machine's key is not read";
        EXPECT_FALSE(d.enabled(MACPROC_IDC_PORVANE_LAUNCH));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_PORVANE_INPUT));
        d.check(MACPROC_IDC_PORVANE_EXPORT, false);
        EXPECT_FALSE(d.enabled(MACPROC_IDC_PORVANE_OUTPUT));
        d.click(MACPROC_IDC_PORVANE_HELP);
        d.cancel();
    });
    EXPECT_EQ(macproc_runPorvaneSupport(window(), nullptr), 0);
    setToolValues(HKEY_CURRENT_USER, "Porvane", {{"StartUp", "porvane"}, {"StartIn", root()}});
    user.answerDialog(MACPROC_PORVANE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.checked(MACPROC_IDC_PORVANE_LAUNCH));
        EXPECT_TRUE(d.enabled(MACPROC_IDC_PORVANE_INPUT));
        d.cancel();
    });
    EXPECT_EQ(macproc_runPorvaneSupport(window(), nullptr), 0);
    EXPECT_EQ(helpTopics(), std::vector<std::string>{"5935"});
}

// The first OK exports and then stops because the tool's input name is empty; the second finds the
// export done and only starts the tool. If the export box were not cleared, the host would be
// asked twice.
TEST_F(ToolDialogTest, PorvaneExportsOnceIntoItsFolderAndASecondOkOnlyStartsTheTool)
{
    const std::string folder = root() + "/tool folder";
    std::filesystem::create_directories(folder);
    setToolValues(HKEY_CURRENT_USER, "Porvane",
                  {{"StartUp", std::string(KWB_FAKETOOL) + " --mode porvane"}, {"StartIn", folder}});
    std::filesystem::create_directories(root() + "/fcp");
    // FCPDIR and CONFGDIR name different folders, so the path of the written file shows that
    // FCPDIR wins and that a bare file name is put into it.
    util_setPrivateProfileString("FCPDIR", (root() + "/fcp").c_str());
    util_setPrivateProfileString("CONFGDIR", root().c_str());
    // The answer needs both records, the 176-byte VBI and the text; the next test sends the VBI
    // alone, and it is refused as bad data.
    host().can(HRB_GETTEXT, {kwbtest::homRecord("VBI ", 176), textRecord({"P1,10,5005076300C20000"})});
    const std::string data = root() + "/fcp/p1.csv";
    user.answerDialog(MACPROC_PORVANE_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_PORVANE_OUTPUT, "p1.csv");
        put(d, MACPROC_IDC_PORVANE_INPUT, "");
        d.ok();
        EXPECT_EQ(readFile(data), card("P1,10,5005076300C20000") + "\r\n");
        EXPECT_FALSE(d.checked(MACPROC_IDC_PORVANE_EXPORT));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_PORVANE_EXPORT));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_PORVANE_OUTPUT));
        d.setText(MACPROC_IDC_PORVANE_INPUT, data);
        d.ok();
    });
    user.answerBox(IDOK, box("Please provide an input filename for the WWPN"));
    EXPECT_EQ(macproc_runPorvaneSupport(window(), p1_), 1);
    const std::vector<uint32_t> asked = functions();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), static_cast<uint32_t>(HRB_GETTEXT)), 1) << "exported once";
    EXPECT_EQ(setting("wwpnloadfile"), data);
    EXPECT_EQ(setting("wwpnprocname"), "P1");
    const std::string log = folder + "/kwbfaketool.log";
    waitForTheEndOf(log);
    EXPECT_EQ(readFile(log),
              "cwd " + folder + "\narg " + KWB_FAKETOOL + "\narg --mode\narg porvane\narg " + data + "\nend\n");
}

// Three OKs fail in turn: on an empty name, on an answer without the text record and on an empty
// answer. The export box is still checked after the bad data, so the next OK tries again.
TEST_F(ToolDialogTest, PorvanesDataFolderAndRefusals)
{
    util_setPrivateProfileString("CONFGDIR", root().c_str());
    host().can(HRB_GETTEXT, {kwbtest::homRecord("VBI ", 176)});
    user.answerDialog(MACPROC_PORVANE_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, MACPROC_IDC_PORVANE_OUTPUT, "");
        d.ok();
        d.setText(MACPROC_IDC_PORVANE_OUTPUT, "p1.csv");
        d.ok();
        EXPECT_TRUE(d.checked(MACPROC_IDC_PORVANE_EXPORT)) << "still to be exported";
        // Given from inside the script, after the earlier answer has been used, so that the next
        // OK gets the empty one.
        host().can(HRB_GETTEXT, {});
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK, box("Please enter a valid file name."));
    user.answerBox(IDOK); // the host's bad data
    user.answerBox(IDOK, box("No WWPN data file was downloaded"));
    EXPECT_EQ(macproc_runPorvaneSupport(window(), p1_), 0);
    // The name is remembered with its folder although no export succeeded, and the folder comes
    // from CONFGDIR.
    EXPECT_EQ(setting("wwpnloadfile"), root() + "/p1.csv") << "the configuration folder without FCPDIR";
    EXPECT_FALSE(std::filesystem::exists(root() + "/p1.csv"));
}

} // namespace
} // namespace tooldlgs
} // namespace maintest
