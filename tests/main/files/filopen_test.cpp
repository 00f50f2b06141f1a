// Opening a configuration file through Open and Open Special: the
// standalone open of the pending file, the change and save after it, the
// refusals of a bad file, the open over a changed configuration, the upgrade
// confirmation of an older file, the mend of malformed data, the handler's
// steps, Undo, and the conversion mode's chain.
#include "filedlg_fixture.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/switch.h"
#include "main/cmdids.h"
#include "main/filecmds.h"
#include "main/filmain.h"
#include "main/filmain_files.h"
#include "main/filopen.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/host_model.h"
#include "support/imt_text.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// No menu item carries this number. It works because the fixture registers setTitleCommand for it,
// and it gives the tests a small, certain change to the configuration.
constexpr UINT kSetTitle = 49001;
constexpr char kUPKO[] = "USER1.UPKO01.WORK";
constexpr char kReadOnlyRefused[] = "QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.";

// The test-only command: sets the chart title in the command's unit of work.
int32_t setTitleCommand(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    uow_start(__FILE_NAME__, __LINE__);
    // The old title must be saved before it is overwritten, or Undo would have nothing to return
    // to. The length includes the terminating null, and the cast is needed because the function
    // takes a writable address.
    undo_saveData(const_cast<char*>(getChartTitle()), OBJS_CHART_TEXT_MAX + 1);
    setChartTitle("Changed plan");
    uow_end("title");
    return 1;
}

// Runs the open through the command dispatcher in standalone mode, with real files on disk, the
// commands' menu items in place and the status line in the call log.
class OpenTest : public maintest::FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        setKWBMode(KWBMODE_STANDALONE);
        // The items are added so that the dispatcher has something to enable or grey. GetMenuState
        // answers with all bits set for an item that doesn't exist, which greyed would take for a
        // grey one.
        HMENU file = GetSubMenu(GetMenu(window()), 0);
        for (UINT id : {IDM_FILE_OPEN, IDM_FILE_OPEN_SPECIAL, IDM_FILE_SAVE, IDM_FILE_CLOSE, IDM_EDIT_TITLES})
            AppendMenu(file, MF_STRING, id, "item");
        command_setTestHandler(kSetTitle, &setTitleCommand);
        statusLine_.emplace();
        fs::create_directories(root() + "/cfg");
    }
    void TearDown() override
    {
        statusLine_.reset();
        // Unregisters the test command, so the number means nothing to tests of other fixtures.
        command_setTestHandler(0, nullptr);
        setPimbrelConversion(0);
        setAutoValidate(0);
        FileTest::TearDown();
        // Empties what the test loaded or changed, so the next test doesn't inherit its records,
        // title or file name.
        main_initConfig();
        setKWBMode(0);
    }

    // A configuration file with a UPKO record and a chart title, saved as
    // the given format version.
    std::string writeConfig(const std::string& name, int32_t version = 185, int32_t minor = 4550,
                            void (*addRecords)() = nullptr)
    {
        const std::string path = root() + "/cfg/" + name;
        main_initConfig();
        // The writer needs a save header, and one is made if the reset configuration has none.
        if (savehdr_get() == nullptr)
            savehdr_initNew();
        uow_startNull(__FILE_NAME__, __LINE__);
        std::strcpy(objs_getHUPKOPtrWithCreate()->szUpkoName, kUPKO);
        setChartTitle("Plan A");
        // Extra records are made inside the same unit of work as the title, just before the save,
        // so that malformed ones go straight to disk.
        if (addRecords != nullptr)
            addRecords();
        uint32_t bytes = 0;
        // The writer marks the UPKO record.
        EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes));
        uow_end("");
        // Memory is emptied again before the test opens the file. A title or UPKO name seen later
        // has thus come from the file and isn't left over from writing it.
        main_initConfig();
        std::string image = readFile(path);
        // The version fields are patched in the finished image, so a file of any version can be
        // made with the current writer. With 184 the file counts as older and the open asks about
        // an upgrade; the defaults don't lead to that question.
        le_put32(reinterpret_cast<uint8_t*>(image.data()) + SAVEHDR_OFF_VERSION, static_cast<uint32_t>(version));
        le_put32(reinterpret_cast<uint8_t*>(image.data()) + SAVEHDR_OFF_MINOR, static_cast<uint32_t>(minor));
        writeFile(path, image);
        // Writing the file logged steps of its own; clearing them lets a test read the log as that
        // of its open alone.
        calllog_clear();
        return path;
    }

    // Open (or Open Special) of the pending file through the dispatcher.
    void openPending(const std::string& path, UINT id = IDM_FILE_OPEN)
    {
        // The waiting name takes the place of the file dialog, so the command runs through without
        // a question about which file to open.
        main_setConfigFileName(path.c_str());
        main_command(id);
    }

    Lines boxes() const { return user.log(PlatLogKind::MessageBox); }
    bool greyed(UINT id) const { return (GetMenuState(GetMenu(window()), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    static Lines entriesStartingWith(const std::string& prefix)
    {
        Lines found;
        for (const std::string& line : calllog_entries())
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
    static std::string trace() { return kwbtest::imtText(); }
    // The chart title that the file on disk holds.
    std::string titleOnDisk(const std::string& path)
    {
        // Copied into a string, because reading the file overwrites the title in memory. That
        // title is put back at the end, but the other records are not.
        const std::string current = getChartTitle();
        uow_startNull(__FILE_NAME__, __LINE__);
        // The pools are freed and made anew before the reader fills them, so the configuration in
        // memory is gone after this call. The tests therefore call it as their last step, when the
        // file is no longer held for update.
        op_freePools();
        op_allocPools();
        rdwrt_init();
        OFSTRUCT info;
        HFILE file = OpenFile(path.c_str(), &info, OF_READ);
        uint32_t bytes = 0;
        // The detail is fetched by a lambda in the failure message, which runs when the check has
        // failed and not otherwise.
        EXPECT_TRUE(rdwrt_readFile(file, path.c_str(), &bytes)) << [] {
            LPCSTR detail = "";
            rdwrt_getReadFailure(&detail);
            return std::string(detail);
        }();
        _lclose(file);
        uow_end("");
        const std::string title = getChartTitle();
        setChartTitle(current.c_str());
        return title;
    }

    // The reader's refusal of a file that is not a configuration.
    static std::string notValid()
    {
        return std::string("This file is not a valid configuration saved by ") + oglobals_getAppName() + ".";
    }

    std::optional<maintest::StatusLineInCallLog> statusLine_;
};

TEST_F(OpenTest, ThePendingFileOpensStandaloneWithoutDialogOrBoxForReadingOnly)
{
    const std::string path = writeConfig("plan.kwb");
    // Taken before the open, since the log isn't cleared in between and the number of dialogs has
    // to stay the same.
    const size_t dialogs = user.log(PlatLogKind::Dialog).size();
    openPending(path);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(user.log(PlatLogKind::Dialog).size(), dialogs);
    // Four texts, each followed by an empty one that clears it. The UPKO's text appears in
    // standalone mode too, where no host is asked.
    EXPECT_EQ(entriesStartingWith("status "),
              (Lines{"status Reading " + path + "...", "status ", "status Opening UPKO " + std::string(kUPKO) + "...",
                     "status ", "status Loading controller physical descriptions...", "status ",
                     "status Loading string physical descriptions...", "status "}));
    EXPECT_TRUE(fMgmt_CFGFileIsOpen());
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(count("filmain_writeCFGFile"), 0u) << "save-now is 0";
    EXPECT_STREQ(getChartTitle(), "Plan A");
    EXPECT_STREQ(fMgmt_getUPKOName(), kUPKO);
    // The refresh after the load builds and fits the diagram once.
    const Lines& log = calllog_entries();
    ASSERT_EQ(count("paint_ZoomFitWind"), 1u);
    const auto fit = std::find(log.begin(), log.end(), "paint_ZoomFitWind");
    // The step before the fit is looked at next, so the fit must not be the first entry of the
    // log.
    ASSERT_NE(fit, log.begin());
    EXPECT_EQ(*(fit - 1), "diagram_build");
    EXPECT_TRUE(greyed(IDM_FILE_OPEN));
    // Save is grey because nothing has changed, Open because a file is already open, while Close
    // and the title command have become available.
    EXPECT_TRUE(greyed(IDM_FILE_SAVE));
    EXPECT_FALSE(greyed(IDM_FILE_CLOSE));
    EXPECT_FALSE(greyed(IDM_EDIT_TITLES));
    // The value after the sign isn't checked, as the test has no need to know it.
    EXPECT_NE(trace().find("main_open: read " + path + " with PTOK = "), std::string::npos);
}

TEST_F(OpenTest, AChangeTakesWriteAccessAndSaveWritesIt)
{
    const std::string path = writeConfig("plan.kwb");
    openPending(path);
    main_command(kSetTitle);
    // The file was open for reading only; the first change is what makes the program ask for
    // exclusive access.
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(getChanged(), 1);
    main_command(IDM_FILE_SAVE);
    EXPECT_EQ(getChanged(), 0);
    EXPECT_TRUE(boxes().empty());
    // Closed before the check, so that the title is read through a fresh open of what was really
    // written.
    main_command(IDM_FILE_CLOSE);
    EXPECT_EQ(titleOnDisk(path), "Changed plan");
}

TEST_F(OpenTest, UndoReturnsTheTitle)
{
    const std::string path = writeConfig("plan.kwb");
    openPending(path);
    // Undo is grey until a change exists and grey again once that one change is taken back, so its
    // state follows the undo store in both directions.
    EXPECT_TRUE(greyed(IDM_EDIT_UNDO));
    main_command(kSetTitle);
    ASSERT_STREQ(getChartTitle(), "Changed plan");
    EXPECT_FALSE(greyed(IDM_EDIT_UNDO));
    main_command(IDM_EDIT_UNDO);
    EXPECT_STREQ(getChartTitle(), "Plan A");
    EXPECT_TRUE(greyed(IDM_EDIT_UNDO));
}

TEST_F(OpenTest, AFileTheReaderRefusesLeavesTheEmptyConfigurationAndOneBox)
{
    struct Case {
        const char* name;
        bool exists;
        const char* bytes;
    };
    // The missing file goes through the same refusal as the garbage: the open first creates it
    // empty, and the reader then can't accept an empty file.
    for (const Case& c : {Case{"missing.kwb", false, ""}, Case{"garbage.kwb", true, "not a configuration at all"}}) {
        SCOPED_TRACE(c.name);
        const std::string path = root() + "/cfg/" + c.name;
        if (c.exists)
            writeFile(path, c.bytes);
        // The reader's refusal: what was wrong, then that the file could
        // not be read.
        user.answerBox(IDOK).answerBox(IDOK,
                                       kwbtest::BoxMatch{"Error reading " + path + ".", std::nullopt, std::nullopt});
        openPending(path);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_FALSE(fMgmt_getFilesOpen());
        EXPECT_STREQ(fMgmt_getUPKOName(), "");
        EXPECT_EQ(getChanged(), 0);
        EXPECT_EQ(op_countObjs(TYPE_HUPKO), 0);
        // What the open made is removed, and what the user had is kept: missing.kwb is absent
        // again afterwards, garbage.kwb is still there.
        EXPECT_EQ(fs::exists(path), c.exists) << "the empty file the open created is deleted";
        EXPECT_FALSE(greyed(IDM_FILE_OPEN));
    }
}

TEST_F(OpenTest, AFileWhoseChainsSocketsOrCrossbarChoicesWouldEndTheProgramIsRefusedAsDamaged)
{
    // Each case writes one kind of damage that the writer lets through. Two act on a single
    // switch: a new one whose shown choice is set to 1, and one whose count is a step above
    // SWITCH_MAX_CONFIGS.
    struct Case {
        const char* name;
        void (*addRecords)();
    } cases[] = {
        {"cycle.kwb",
         [] {
             // Two patchports, each above and below the other. Following either pointer leads from
             // a to b and back to a, so a walk along the chain would never reach an end.
             tagCONNECTOR* a = connector_saveNew(CONNECTOR_PATCHPORT);
             tagCONNECTOR* b = connector_saveNew(CONNECTOR_PATCHPORT);
             a->lpUpper = a->lpLower = reinterpret_cast<tagHEADER*>(b);
             b->lpUpper = b->lpLower = reinterpret_cast<tagHEADER*>(a);
         }},
        {"unaddressed.kwb",
         [] {
             kwbtest::HostModel host;
             tagDIR* dir = dir_saveNew();
             // The director itself is properly joined to its switch; the damage is the socket made
             // with -1 in place of an address.
             HSwitch_joinToDir(host.hswitch(0x10), dir);
             tagDIRSOC* socket = dirSoc_create(-1, dir);
             // Cabled to a patchport above it.
             tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
             // The link is set from both ends, the patchport's lower pointer and the plug's upper
             // object, so that the missing address is the one thing wrong with it.
             patchport->lpLower = socket->lpDirPL;
             cmInt_setSuperObj(socket->lpDirPL, patchport);
         }},
        {"shown.kwb", [] { switch_saveNew(2, 2)->lShownConfig = 1; }},
        {"configs.kwb", [] { switch_saveNew(2, 2)->lConfigCount = SWITCH_MAX_CONFIGS + 1; }},
        {"choice.kwb",
         [] {
             // Both lists have one entry, so their lengths agree and the refusal is due to the
             // chosen index 1. In the next case the switch has no index beside it at all.
             tagMATRIXSET* set = matrixSet_saveNew("SET");
             vla_append(set->vlaSwitches, reinterpret_cast<intptr_t>(switch_saveNew(2, 2)));
             vla_append(set->vlaConfigIndexes, 1);
         }},
        {"uneven.kwb",
         [] {
             tagMATRIXSET* set = matrixSet_saveNew("SET");
             vla_append(set->vlaSwitches, reinterpret_cast<intptr_t>(switch_saveNew(2, 2)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeConfig(c.name, 185, 4550, c.addRecords);
        user.answerBox(IDOK, kwbtest::BoxMatch{notValid(), std::nullopt, std::nullopt})
            .answerBox(IDOK, kwbtest::BoxMatch{"Error reading " + path + ".", std::nullopt, std::nullopt});
        openPending(path);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_FALSE(fMgmt_getFilesOpen());
        EXPECT_EQ(op_countObjs(TYPE_HUPKO), 0);
        // Nothing of the refused file stays behind: the records read before the damage was noticed
        // are gone as well, and the title is empty.
        EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 0);
        EXPECT_EQ(op_countObjs(TYPE_DIRSOC), 0);
        EXPECT_EQ(op_countObjs(TYPE_SWITCH), 0);
        EXPECT_STREQ(getChartTitle(), "");
        EXPECT_FALSE(greyed(IDM_FILE_OPEN));
    }
}

TEST_F(OpenTest, OpeningOverAChangedConfigurationSavesItFirst)
{
    const std::string first = writeConfig("first.kwb");
    const std::string second = writeConfig("second.kwb");
    openPending(first);
    main_command(kSetTitle);
    // No answer is queued for a question about the unsaved title. The save happens by itself,
    // before the second file takes the configuration's place.
    openPending(second);
    EXPECT_STREQ(fMgmt_getCFGName(), second.c_str());
    // Both files were written with "Plan A", so this title shows that the changed one was
    // replaced, and the check after it that the change reached the first file.
    EXPECT_STREQ(getChartTitle(), "Plan A");
    EXPECT_EQ(titleOnDisk(first), "Changed plan");
}

TEST_F(OpenTest, AnOlderFileAsksAndEachAnswerEndsItsOwnWay)
{
    const std::string path = writeConfig("old.kwb", 184);
    std::string shown;
    bool focusOnReadOnly = false;
    auto answer = [&](int button) {
        // The handler runs later, when the dialog is up. The button is therefore captured by
        // value, as the parameter is gone by then, while the two results are captured by reference
        // to reach the test.
        user.answerDialog(FILOPEN_CONFIRM_UPGRADE, [&, button](kwbtest::Dialog& d) {
            shown = d.text(FILOPEN_IDC_UPGRADE_TEXT);
            focusOnReadOnly = GetFocus() == d.item(FILOPEN_IDC_READ_ONLY);
            d.click(button);
        });
    };

    answer(IDCANCEL);
    openPending(path);
    EXPECT_EQ(shown, RingString(4664));
    // The read-only choice has the focus, so pressing Enter without reading leaves the older file
    // as it is.
    EXPECT_TRUE(focusOnReadOnly);
    EXPECT_FALSE(fMgmt_getFilesOpen()) << "Cancel closes the file";

    answer(FILOPEN_IDC_READ_ONLY);
    openPending(path);
    EXPECT_TRUE(fMgmt_getFilesOpen());
    EXPECT_EQ(getTreatPWSAsReadOnly(), 1);
    EXPECT_FALSE(fMgmt_getCFGFileOpenForUpdate());
    EXPECT_EQ(count("filmain_writeCFGFile"), 0u);
    // The change command asks for write access and meets the read-only mode, which refuses it with
    // this box before the title is touched.
    user.answerBox(IDOK, kwbtest::BoxMatch{std::string(kReadOnlyRefused), std::nullopt, std::nullopt});
    main_command(kSetTitle);
    EXPECT_STREQ(getChartTitle(), "Plan A") << "the change was refused";
    main_command(IDM_FILE_CLOSE);

    answer(FILOPEN_IDC_UPGRADE);
    openPending(path);
    EXPECT_TRUE(fMgmt_getCFGFileOpenForUpdate());
    // The upgrade writes the file during the open, which the version 185 found on disk after the
    // close confirms.
    EXPECT_EQ(getChanged(), 0) << "saved at once";
    main_command(IDM_FILE_CLOSE);
    std::string image = readFile(path);
    EXPECT_EQ(le_get32(reinterpret_cast<const uint8_t*>(image.data()) + SAVEHDR_OFF_VERSION), 185u);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(OpenTest, UpgradeStaysOpenWhileAnotherProcessHoldsTheFile)
{
    const std::string path = writeConfig("held.kwb", 184);
    maintest::OtherProcess other(path, OF_READ);
    ASSERT_TRUE(other.held());
    int upgrades = 0;
    user.answerDialog(FILOPEN_CONFIRM_UPGRADE, [&](kwbtest::Dialog& d) {
        // Queued inside the handler, because the refusal box appears while the click on Upgrade is
        // still being handled.
        user.answerBox(IDOK);
        d.click(FILOPEN_IDC_UPGRADE);
        ++upgrades;
        EXPECT_TRUE(IsWindow(d.hwnd())) << "no write access: the dialog stays";
        // The dialog is still there after the refused upgrade, and Cancel ends it, which also
        // closes the file.
        d.click(IDCANCEL);
    });
    openPending(path);
    // The counter shows that the handler really ran, once; the checks inside it would otherwise be
    // skipped unnoticed.
    EXPECT_EQ(upgrades, 1);
    EXPECT_FALSE(fMgmt_getFilesOpen());
}

TEST_F(OpenTest, AMinorVersionPastSixteenBitsIsRefusedByTheReaderAndTheProgramGoesOn)
{
    // 70000 is above 65535, and cut to sixteen bits it would become 4464, which looks like an
    // ordinary number. The version is an older one too, yet no upgrade question is prepared: the
    // reader's refusal comes first.
    const std::string path = writeConfig("minor.kwb", 184, 70000);
    user.answerBox(IDOK, kwbtest::BoxMatch{notValid(), std::nullopt, std::nullopt});
    user.answerBox(IDOK, kwbtest::BoxMatch{"Error reading " + path + ".", std::nullopt, std::nullopt});
    openPending(path);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_FALSE(fMgmt_getFilesOpen());
    EXPECT_EQ(op_countObjs(TYPE_HUPKO), 0);
    EXPECT_EQ(getTreatPWSAsReadOnly(), 0);
}

TEST_F(OpenTest, TheHandlerClearsTheViewStateAndRunsItsStepsInOrder)
{
    const std::string path = writeConfig("plan.kwb");
    // All of this is view state left by an earlier diagram. It is set by hand so that the zeros
    // found after the open prove that the handler cleared it.
    command_crop().cropActive = 1;
    command_crop().cropNested = 1;
    setDiagramIsCropped(1);
    setShowHide(1);
    setSubCrtWiz(1);
    setGbPaintSelectedCablesOnly(1);
    WritePrivateProfileString("Linux", "Linux", "yes", getProfileName());
    // A position away from the corner, so that finding the cursor at 0, 0 shows that the open
    // moved it there.
    SetCursorPos(50, 60);
    openPending(path);
    EXPECT_EQ(command_crop().cropActive, 0);
    EXPECT_EQ(command_crop().cropNested, 0);
    EXPECT_EQ(getDiagramIsCropped(), 0);
    EXPECT_EQ(getSubCrtWiz(), 0);
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    // Three names are looked for and two are expected, in this order. The third, the offer of a
    // production configuration, must not have been called.
    Lines steps;
    for (const std::string& line : calllog_entries())
        if (line == "paint_ZoomFitWind" || line == "hiUpgradeHDevOSTemplates" ||
            line == "filmain_offerProductionConfig")
            steps.push_back(line);
    EXPECT_EQ(steps, (Lines{"paint_ZoomFitWind", "hiUpgradeHDevOSTemplates"}));
    // A null value removes the key, and the second open then has to leave the cursor where it was
    // put.
    WritePrivateProfileString("Linux", "Linux", nullptr, getProfileName());
    SetCursorPos(50, 60);
    main_command(IDM_FILE_CLOSE);
    openPending(path);
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 50) << "without the key the cursor stays";
}

TEST_F(OpenTest, ResyncIsNotAskedWithoutCauseAndAVolserSafeFileNeedsNoReconciliation)
{
    int32_t required = 0;
    // Starts at 9, a value the function has no reason to give, so the 0 found afterwards must have
    // been written by the call. closeAfter below works the same way.
    int32_t done = 9;
    setAutoValidate(1);
    EXPECT_EQ(filmain_resyncIfNeeded(window(), kUPKO, 'N', &required, 0, 1, &done), 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(boxes().empty()) << "no forced-resync prompt standalone";
    // A resynchronisation ends in the host unit's end or, failed, in its
    // backout.
    EXPECT_EQ(count("hiUOWEnd"), 0u);
    EXPECT_EQ(count("hiUOWBackout"), 0u);
    objs_setVOLSERSafe(1);
    int32_t closeAfter = 9;
    const size_t dialogs = user.log(PlatLogKind::Dialog).size();
    EXPECT_TRUE(filmain_reconcileVOLSERs(0, &closeAfter));
    EXPECT_EQ(closeAfter, 0);
    EXPECT_EQ(user.log(PlatLogKind::Dialog).size(), dialogs) << "a VOLSER-safe file needs no reconciliation";
}

TEST_F(OpenTest, OpenSpecialInTheConversionModeChainsItself)
{
    setPimbrelConversion(1);
    // Takes the waiting commands out of the queue and returns their numbers. Each check thus sees
    // what was posted since the last one, and none of the commands runs unless the test starts it.
    auto posted = [&]() {
        MSG message{};
        std::vector<UINT> ids;
        while (PeekMessage(&message, window(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back(LOWORD(message.wParam));
        return ids;
    };
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    // The cancelled dialog makes the open fail, and still the command posts itself again, so one
    // bad file doesn't end the chain.
    main_command(IDM_FILE_OPEN_SPECIAL);
    EXPECT_EQ(posted(), std::vector<UINT>{IDM_FILE_OPEN_SPECIAL}) << "a failed open tries the next";
    const std::string path = writeConfig("next.kwb");
    // The file and UPKO waiting in the logon record, as after an MCF's
    // download.
    main_setConfigFileName(path.c_str());
    main_setOpenUpkoName(kUPKO);
    main_command(IDM_FILE_OPEN_SPECIAL);
    EXPECT_TRUE(fMgmt_getFilesOpen());
    // Open Special took write access, so the handler saved at once, and
    // the save asks for the next file too.
    EXPECT_EQ(posted(), (std::vector<UINT>{IDM_FILE_SAVE, IDM_FILE_OPEN_SPECIAL}));
    // The posted save was removed from the queue by the check above, so it is started here by
    // hand. It posts the next Open Special in its turn.
    main_command(IDM_FILE_SAVE);
    EXPECT_EQ(posted(), std::vector<UINT>{IDM_FILE_OPEN_SPECIAL});
}

} // namespace
