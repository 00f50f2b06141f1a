// File dialogs by purpose: the purpose table, remembered folders, the
// centring hook, dialog failures and the proposed names.
#include "filedlg_fixture.h"

#include <filesystem>

#include <plat/msgbox.h>
#include <plat/shell.h>

#include "di/pdfparse.h"
#include "hi/rhver.h"
#include "main/logon.h"
#include "objs/lebytes.h"
#include "objs/obufile.h"
#include "objs/utilwin.h"

namespace {

using maintest::FileTest;

// The expected filters are written in the form joined() yields: name, bar, pattern, bar for each
// pair, so every string ends in a bar. The last pair but one reads "Prod Files" here, while
// kProduction spells it "Prod files"; the comparison is exact, so the two must not be merged.
constexpr char kAllConfigurations[] =
    "KWB Files (*.kwb; *.kwbz; *.kwr; *.kwrz)|*.kwb;*.kwbz;*.kwr;*.kwrz|Work Files (*.kwb; *.kwbz)|*.kwb;*.kwbz|Prod "
    "Files (*.kwr; *.kwrz)|*.kwr;*.kwrz|All files (*.*)|*.*|";
constexpr char kWork[] = "Work Files (*.kwb; *.kwbz)|*.kwb;*.kwbz|All files (*.*)|*.*|";
constexpr char kProduction[] = "Prod files (*.kwr; *.kwrz)|*.kwr;*.kwrz|All files (*.*)|*.*|";
constexpr char kMCF[] = "Master Configuration File (*.mcf)|*.mcf|All files (*.*)|*.*|";
constexpr char kDeck[] = "RUSK Deck Files (*.rusk)|*.rusk|All files (*.*)|*.*|";
// Unlike its neighbours this filter has no "All files" pair, so a dialog that added one would fail
// the comparison.
constexpr char kText[] = "Text Files|*.txt|";
constexpr char kFCP[] = "FCP Data Files (*.csv)|*.csv|All files (*.*)|*.*|";
constexpr char kExportedUPKO[] = "Exported UPKOs (*.expupko)|*.expupko|All files (*.*)|*.*|";

// Flattens the filter pairs in their order, so that names, patterns and order are compared at
// once: the one pair "Text Files" and "*.txt" becomes "Text Files|*.txt|". Without filters the
// result is empty.
std::string joined(const PlatWait& wait)
{
    std::string text;
    for (const auto& [name, pattern] : wait.filters)
        text += name + "|" + pattern + "|";
    return text;
}

struct PurposeCase {
    uint32_t id;
    // Passed on as the third argument of filedlg_chooseFile. It can change the kind of dialog:
    // 1501 with 0 is a save dialog titled "New", with 1 an open dialog titled "File Open".
    int32_t variant;
    bool save;
    const char* title;
    const char* filter; // null: not checked here
    const char* ext;
    const char* key;
    // Does not follow from save: 3018 and 4000 are save dialogs that ask nothing before an
    // existing file is taken.
    bool prompt;
};

// Every id of the table once; the variants of 1501 and 3096 twice.
const PurposeCase kPurposes[] = {
    {1101, 0, false, "File Open", kAllConfigurations, "kwb", "CONFGDIR", false},
    {1102, 0, false, "File Open", kAllConfigurations, "kwb", "CONFGDIR", false},
    {1202, 0, true, "Copy File To", kWork, "kwb", "CONFGDIR", true},
    {1203, 0, true, "Save Production File", kProduction, "kwr", "CONFGDIR", true},
    {1204, 0, true, "Save Work File", kWork, "kwb", "CONFGDIR", true},
    {1212, 0, true, "Export MCF", kMCF, "mcf", "CONFGDIR", true},
    {1213, 0, false, "Import MCF", kMCF, "mcf", "CONFGDIR", false},
    {1214, 0, true, "Save Configuration File", "Work Configuration File (*.kwbz)|*.kwbz|All files (*.*)|*.*|", "kwbz",
     "CONFGDIR", true},
    {1215, 0, true, "Save Configuration File", "Work Configuration File (*.kwb)|*.kwb|All files (*.*)|*.*|", "kwb",
     "CONFGDIR", true},
    {1301, 0, true, "Choose Local File", kAllConfigurations, "kwb", "CONFGDIR", true},
    {1501, 0, true, "New", kWork, "kwb", "CONFGDIR", true},
    {1501, 1, false, "File Open", kWork, "kwb", "CONFGDIR", false},
    {3018, 0, true, "Export RUSK File for Tolvar", kDeck, "rusk", "RUSKDIR", false},
    {3019, 0, false, "Import RUSK File from Tolvar", kDeck, "rusk", "RUSKDIR", false},
    {3023, 0, true, "Save Assembler Listing", "Assembler Listing (*.txt)|*.txt|All files (*.*)|*.*|", "txt", "LISTDIR",
     true},
    {3027, 0, false, "Input RUSK File for Tolvar", kDeck, "rusk", "RUSKDIR", false},
    {3028, 0, true, "Output RUSK File for Tolvar", kDeck, "rusk", "RUSKDIR", false},
    {3032, 0, true, "Save Exported UPKO", kExportedUPKO, "txt", "CONFGDIR", false},
    {3033, 0, false, "Load Exported UPKO", kExportedUPKO, "txt", "CONFGDIR", false},
    {3035, 0, true, "Save CCF output", kText, "txt", "LISTDIR", true},
    {3074, 0, true, "Save UPKO Reports", kText, "txt", "REPORTDIR", true},
    {3084, 0, true, "Export FCP data for Porvane", kFCP, "csv", "FCPDIR", false},
    {3089, 0, false, "Input FCP data for Porvane", kFCP, "csv", "FCPDIR", false},
    {3096, 0, true, "Save I/O Configuration Statements",
     "I/O Configuration Statements files (*.iocfg)|*.iocfg|All files (*.*)|*.*|", "iocfg", "RUSKDIR", false},
    {3096, 1, true, "Save RUSK Statements", kDeck, "rusk", "RUSKDIR", false},
    {3132, 0, false, "Load I/O Configuration Statements File",
     "I/O Configuration Statements files (*.iocfg; *.rusk)|*.iocfg;*.rusk|All files (*.*)|*.*|", "iocfg", "RUSKDIR",
     false},
    {3188, 0, true, "Save Controller Physical Description File As", "Controller Definition File (*.txt)|*.txt|", "txt",
     "PDFSAVEDIR", true},
    {4000, 0, true, "Load Configuration File", kAllConfigurations, "kwb", "CONFGDIR", false},
    {4003, 0, true, "Load Configuration File", kAllConfigurations, "kwb", "CONFGDIR", false},
    {4051, 0, true, "Save KWB Compare Reports", kText, "txt", "REPORTDIR", true},
    {4070, 0, true, "Save Mismatch Resolution Summary", kText, "txt", "LISTDIR", true},
};

// The command being run stays 1101 for the whole table, so whatever differs between the rows comes
// from the id and variant passed to filedlg_chooseFile. Each row queues an answer, calls the
// function and then reads back the folder stored under the row's key.
TEST_F(FileTest, EachPurposeSetsUpItsDialogAndRemembersTheChosenFolderUnderItsKey)
{
    runAs(1101);
    const std::string folder = root() + "/pick";
    // Open dialogs are expected to demand an existing file, so one is put in place. It shares the
    // folder with the new names given to save dialogs, so each row expects the same folder to be
    // remembered.
    writeFile(folder + "/in.x", "");
    for (const PurposeCase& c : kPurposes) {
        SCOPED_TRACE(testing::Message() << c.id << " variant " << c.variant);
        // An open dialog takes an existing file, a save dialog a new one.
        const std::string chosen = c.save ? folder + "/new" + std::to_string(c.id) + ".x" : folder + "/in.x";
        // The answer must be queued before the call, because the dialog is asked for and answered
        // inside filedlg_chooseFile. The lambda sees the dialog's settings at that moment.
        user.answerFileDialog(kwbtest::FileAnswer::path(chosen), [&](const PlatWait& w) {
            EXPECT_EQ(w.save, c.save);
            EXPECT_EQ(w.caption, c.title);
            EXPECT_EQ(joined(w), c.filter);
            EXPECT_EQ(w.defaultExt, c.ext);
            EXPECT_EQ((w.flags & OFN_OVERWRITEPROMPT) != 0, c.prompt);
            EXPECT_EQ(w.flags & (OFN_NOCHANGEDIR | OFN_HIDEREADONLY), OFN_NOCHANGEDIR | OFN_HIDEREADONLY);
            // The mask holds both flags but one is expected, so a dialog that sets both fails: an
            // open dialog asks for an existing file, a save dialog just for an existing folder.
            EXPECT_EQ(w.flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST),
                      c.save ? OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
            // Holds for the rows of 1501 too, since the explorer style depends on the command
            // being run, which is 1101 here.
            EXPECT_EQ(w.flags & (OFN_EXPLORER | OFN_ENABLEHOOK), 0u);
        });
        // Rows share keys, and each picks from the same folder. Without this reset a folder stored
        // by an earlier row would satisfy the last check even if this row stored nothing.
        util_setPrivateProfileString(c.key, "?");
        char name[FILEDLG_NAME_SIZE] = "";
        ASSERT_EQ(filedlg_chooseFile(name, c.id, c.variant), 1);
        // A name that has an extension comes back as chosen: 1212 returns "new1212.x" and not a
        // name ending in .mcf.
        EXPECT_EQ(std::string(name), chosen);
        EXPECT_EQ(setting(c.key), folder);
    }
}

// Compression adds a "z" to the default extension: kwb becomes kwbz, kwr becomes kwrz. The open
// file's kind matters to 1202, which turns to kwr and the production filter when production is
// set; 1203 uses the production filter with production off as well. The filter of 1101 stays the
// same with and without compression.
TEST_F(FileTest, ConfigurationExtensionsFollowTheCompressionSettingAndTheOpenFilesKind)
{
    struct Case {
        uint32_t id;
        BOOL compressed, production;
        const char* ext;
        const char* filter;
    };
    const Case cases[] = {
        {1101, FALSE, FALSE, "kwb", kAllConfigurations}, {1101, TRUE, FALSE, "kwbz", kAllConfigurations},
        {1202, FALSE, TRUE, "kwr", kProduction},         {1202, TRUE, FALSE, "kwbz", kWork},
        {1203, TRUE, FALSE, "kwrz", kProduction},
    };
    runAs(1101);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " compressed " << c.compressed << " production " << c.production);
        file_setCompression(c.compressed);
        setConfigIsProd(c.production);
        // A cancelled dialog has still been set up completely, so its settings can be checked
        // without choosing a file; the call then returns 0.
        user.answerFileDialog(kwbtest::FileAnswer::cancel(), [&](const PlatWait& w) {
            EXPECT_EQ(w.defaultExt, c.ext);
            EXPECT_EQ(joined(w), c.filter);
        });
        char name[FILEDLG_NAME_SIZE] = "";
        EXPECT_EQ(filedlg_chooseFile(name, c.id, 0), 0);
    }
    // The fixture's own TearDown forgets the compression setting but does not touch the production
    // flag, so the flag is put back here.
    setConfigIsProd(0);
}

// The counterpart of the names ending in ".x" above: here the typed name has no extension at all,
// and "plan" comes back as "plan.mcf" in the caller's buffer.
TEST_F(FileTest, AMasterConfigurationFileTypedWithoutExtensionGetsMcf)
{
    runAs(1212);
    user.answerFileDialog(kwbtest::FileAnswer::path(root() + "/plan"));
    char name[FILEDLG_NAME_SIZE] = "";
    ASSERT_EQ(filedlg_chooseFile(name, 1212, 0), 1);
    EXPECT_EQ(std::string(name), root() + "/plan.mcf");
}

TEST_F(FileTest, AnIdOutsideTheTableIsAnInternalFailure)
{
    char name[FILEDLG_NAME_SIZE] = "";
    EXPECT_INTERNAL_FAILURE(filedlg_chooseFile(name, 1103, 0));
    // 1213 has a row in kPurposes, so filedlg_chooseFile takes it. filedlg_proposeFileName refuses
    // it nevertheless, here without a command having been set by the test.
    EXPECT_INTERNAL_FAILURE(filedlg_proposeFileName(name, name, 1213));
}

// Each key gets a folder of its own, so a purpose that read the wrong key would offer a visibly
// wrong folder. CONFGDIR is not written directly but filled by choosing a file through 1101, which
// shows that one purpose's choice reaches the others that share the key.
TEST_F(FileTest, TheConfigurationFolderIsOfferedToEveryConfigurationPurposeButNotToThoseWithTheirOwnKey)
{
    runAs(1101);
    util_setPrivateProfileString("LISTDIR", "C:\\lists");
    util_setPrivateProfileString("REPORTDIR", "C:\\reports");
    util_setPrivateProfileString("RUSKDIR", "C:\\decks");
    const std::string plan = cfgFile("plan.kwb");
    user.answerFileDialog(kwbtest::FileAnswer::path(plan));
    char name[FILEDLG_NAME_SIZE] = "";
    ASSERT_EQ(filedlg_chooseFile(name, 1101, 0), 1);
    ASSERT_EQ(setting("CONFGDIR"), root() + "/cfg");

    const struct {
        uint32_t id;
        std::string folder;
    } offered[] = {
        {1213, root() + "/cfg"}, {1301, root() + "/cfg"}, {3033, root() + "/cfg"}, {4000, root() + "/cfg"},
        {3023, "C:\\lists"},     {3074, "C:\\reports"},   {3018, "C:\\decks"},
    };
    // The name buffer still holds the plan's path from the first choice. 3018 is nevertheless
    // offered "C:\decks", so the folder comes from the setting and not from the name passed in.
    for (const auto& o : offered) {
        SCOPED_TRACE(o.id);
        user.answerFileDialog(kwbtest::FileAnswer::cancel(),
                              [&](const PlatWait& w) { EXPECT_EQ(w.initialDir, o.folder); });
        EXPECT_EQ(filedlg_chooseFile(name, o.id, 0), 0);
    }
    EXPECT_EQ(setting("LISTDIR"), "C:\\lists") << "a cancelled dialog writes nothing";
}

// On Windows "C:" alone means the current folder of that drive, not its root, so a backslash is
// added: "C:" is offered as "C:\", while "D:\plans" stays as it is. "?" counts as nothing
// remembered and leads to the documents folder.
TEST_F(FileTest, ABareDriveGetsItsRootAndWithNothingRememberedTheDocumentsFolderIsOffered)
{
    runAs(1101);
    char documents[MAX_PATH] = "";
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
    const struct {
        const char* remembered;
        std::string folder;
    } cases[] = {{"C:", "C:\\"}, {"D:\\plans", "D:\\plans"}, {"?", documents}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        util_setPrivateProfileString("CONFGDIR", c.remembered);
        user.answerFileDialog(kwbtest::FileAnswer::cancel(),
                              [&](const PlatWait& w) { EXPECT_EQ(w.initialDir, c.folder); });
        char name[FILEDLG_NAME_SIZE] = "";
        EXPECT_EQ(filedlg_chooseFile(name, 1204, 0), 0);
        // The added backslash is for the dialog alone: after a cancel the setting still reads
        // "C:".
        EXPECT_EQ(setting("CONFGDIR"), c.remembered);
    }
}

// For 3188 the name buffer is input as well as output. Of "C:\elsewhere\3990.txt" the folder is
// dropped and "My" is put before the rest, giving "My3990.txt", and the dialog starts in the
// program's own folder instead of the one in the name.
TEST_F(FileTest, ControllerDescriptionsAreProposedWithMyInTheProgramsDescriptionFolder)
{
    runAs(1101);
    // The loader's folder beside the library, which the build lets it write.
    const std::string folder = pdfparse_controllerSaveFolder();
    EXPECT_EQ(std::filesystem::path(folder).filename(), "CPDFA");
    char defaultFolder[MAX_PATH] = "";
    filedlg_defaultFolder(defaultFolder, 3188);
    EXPECT_EQ(std::string(defaultFolder), folder);
    user.answerFileDialog(kwbtest::FileAnswer::cancel(), [&](const PlatWait& w) {
        EXPECT_EQ(w.initialFile, "My3990.txt");
        EXPECT_EQ(w.initialDir, folder);
    });
    char name[FILEDLG_NAME_SIZE] = "C:\\elsewhere\\3990.txt";
    EXPECT_EQ(filedlg_chooseFile(name, 3188, 0), 0);
}

// Both rounds ask for the same purpose and variant, 1501 with 1, and differ in the command being
// run. So the style and the hook must follow the command, not the id passed to filedlg_chooseFile.
TEST_F(FileTest, OnlyImportDataGetsTheExplorerStyleAndTheCentringHook)
{
    for (UINT command : {1501u, 1101u}) {
        SCOPED_TRACE(command);
        runAs(command);
        user.answerFileDialog(kwbtest::FileAnswer::cancel(), [&](const PlatWait& w) {
            const DWORD explorer = OFN_EXPLORER | OFN_ENABLEHOOK;
            EXPECT_EQ(w.flags & explorer, command == 1501 ? explorer : 0u);
            EXPECT_EQ(w.hook, command == 1501);
        });
        char name[FILEDLG_NAME_SIZE] = "";
        EXPECT_EQ(filedlg_chooseFile(name, 1501, 1), 0);
    }
}

// The hook is called directly with the messages a dialog would get, so no file dialog is opened.
// WM_INITDIALOG arms the centring, and the next WM_PAINT carries it out and disarms it.
TEST_F(FileTest, TheHookCentresTheDialogOnItsFirstPaintOnly)
{
    HWND dialog =
        CreateWindowEx(0, "#32770", "File Open", WS_POPUP, 3, 4, 200, 100, window(), nullptr, nullptr, nullptr);
    auto position = [dialog] {
        RECT r;
        GetWindowRect(dialog, &r);
        return std::make_pair(r.left, r.top);
    };
    // A second window of the same size and starting place is centred by util_centerWindow, and its
    // position is the expected one. The size must match the dialog's, as a centred position
    // depends on it; no screen size has to be known.
    HWND reference = CreateWindowEx(0, "#32770", "", WS_POPUP, 3, 4, 200, 100, nullptr, nullptr, nullptr, nullptr);
    util_centerWindow(reference);
    RECT centred;
    GetWindowRect(reference, &centred);

    // Nothing is expected of this early paint. Whatever it does, the WM_INITDIALOG that follows
    // must arm the centring anew.
    filedlg_centreHook(dialog, WM_PAINT, 0, 0);
    filedlg_centreHook(dialog, WM_INITDIALOG, 0, 0);
    filedlg_centreHook(dialog, WM_PAINT, 0, 0);
    EXPECT_EQ(position(), std::make_pair(centred.left, centred.top));
    // Moves the window off the centre and keeps its size, so that a repeated centring would show
    // in the position.
    SetWindowPos(dialog, nullptr, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    filedlg_centreHook(dialog, WM_PAINT, 0, 0);
    EXPECT_EQ(position(), std::make_pair(LONG{7}, LONG{8})) << "the second paint leaves it";
    // The window is the same one as before, so it is the message that marks a new dialog, not a
    // new handle.
    filedlg_centreHook(dialog, WM_INITDIALOG, 0, 0);
    filedlg_centreHook(dialog, WM_PAINT, 0, 0);
    EXPECT_EQ(position(), std::make_pair(centred.left, centred.top)) << "a new dialog is centred again";
    DestroyWindow(reference);
    DestroyWindow(dialog);
}

// The failure code is shown as four hexadecimal digits, 2 as 0x0002. The box has no owner, so
// MB_TASKMODAL is what keeps the thread's other top-level windows from taking input meanwhile. To
// the caller a failure and a cancel look alike: both return 0.
TEST_F(FileTest, AFailingDialogWarnsTaskModallyWithoutOwnerAndACancelShowsNothing)
{
    runAs(1101);
    user.answerFileDialog(kwbtest::FileAnswer::failure(2));
    user.answerBox(IDOK, {"Common Dialog error selecting file (0x0002)", std::string(main_getCaption()),
                          MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, nullptr});
    char name[FILEDLG_NAME_SIZE] = "";
    EXPECT_EQ(filedlg_chooseFile(name, 1101, 0), 0);
    // No box answer is queued for this call, as a cancel is expected to show none.
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    EXPECT_EQ(filedlg_chooseFile(name, 1101, 0), 0);
    EXPECT_EQ(setting("CONFGDIR"), "(none)");
}

// The base name is what stands between the folder and the first dot: "D:\cfg\plan.v2.kwb" gives
// "plan", not "plan.v2". The new extension follows the purpose, kwr for 1203 and kwb for 1204,
// whatever the open file's own extension is.
TEST_F(FileTest, BuildProductionAndMakeWorkProposeTheOpenFilesBaseName)
{
    const struct {
        UINT command;
        uint32_t purpose;
        const char* open;
        const char* proposal;
    } cases[] = {
        {1203, 1203, "D:\\cfg\\plan.v2.kwb", "plan.kwr"},
        {1204, 1204, "D:\\cfg\\plan.kwr", "plan.kwb"},
        {1101, 1203, "plan", "plan.kwr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        runAs(c.command);
        // The name is recorded with HFILE_ERROR in place of a handle, so the files named in the
        // table need not exist.
        fMgmt_setCFGFileData(c.open, HFILE_ERROR, FALSE);
        user.answerFileDialog(kwbtest::FileAnswer::cancel(),
                              [&](const PlatWait& w) { EXPECT_EQ(w.initialFile, c.proposal); });
        char upko[FMGMT_UPKO_MAX + 1] = "";
        char name[FILEDLG_NAME_SIZE] = "";
        EXPECT_EQ(filedlg_proposeFileName(upko, name, c.purpose), 0);
    }
    runAs(1101);
    char upko[FMGMT_UPKO_MAX + 1] = "";
    char name[FILEDLG_NAME_SIZE] = "";
    // Purpose and command are checked together: under command 1101 the purpose 1203 was accepted
    // in the last row above, but 1204 is refused.
    EXPECT_INTERNAL_FAILURE(filedlg_proposeFileName(upko, name, 1204));
}

// No dialog answer is queued inside the loop: a pending name is returned at once with 1. Purpose
// 1102 also hands over the pending UPKO name, while 1101 leaves the caller's buffer empty. Both
// pending names are cleared in either case, so a later open cannot pick up an old one.
TEST_F(FileTest, APendingFileNameIsTakenWithoutADialogAndCleared)
{
    for (uint32_t purpose : {1101u, 1102u}) {
        SCOPED_TRACE(purpose);
        main_setConfigFileName("C:\\plans\\plan.kwb");
        main_setOpenUpkoName("USER1.UPKO01.WORK");
        char upko[FMGMT_UPKO_MAX + 1] = "";
        char name[FILEDLG_NAME_SIZE] = "";
        EXPECT_EQ(filedlg_proposeFileName(upko, name, purpose), 1);
        EXPECT_STREQ(name, "C:\\plans\\plan.kwb");
        EXPECT_STREQ(upko, purpose == 1102 ? "USER1.UPKO01.WORK" : "");
        EXPECT_FALSE(main_hasConfigFileName());
        EXPECT_STREQ(main_getOpenUpkoName(), "");
    }
    runAs(1101);
    // With nothing pending any more the same call does open a dialog, with an empty name, and its
    // cancel returns 0.
    user.answerFileDialog(kwbtest::FileAnswer::cancel(), [](const PlatWait& w) { EXPECT_EQ(w.initialFile, ""); });
    char upko[FMGMT_UPKO_MAX + 1] = "";
    char name[FILEDLG_NAME_SIZE] = "";
    EXPECT_EQ(filedlg_proposeFileName(upko, name, 1101), 0);
}

class UpkoFileNameTest : public FileTest {
protected:
    void TearDown() override
    {
        // hostKind() passes the session an address inside this fixture, so the session is told to
        // drop it before the fixture is destroyed.
        rhSetSessionHSI(nullptr);
        rhSetSessionValid(0);
        setConfigIsProd(0);
        FileTest::TearDown();
    }
    void hostKind(uint32_t kind)
    {
        // Builds the least the tests need: a zeroed record with its four-character mark and the
        // host kind. Kind 0 passes no record at all.
        std::memset(hsi_, 0, sizeof hsi_);
        std::memcpy(hsi_, "HSI ", 4);
        le_put32(hsi_ + HSI_HOST_KIND, kind);
        rhSetSessionHSI(kind ? hsi_ : nullptr);
    }

private:
    uint8_t hsi_[HSI_SIZE] = {};
};

// The name starts at "UPKO" and ends at the next dot with host kind 1, at the next blank with kind
// 2; hence "UPKO01 X" keeps its blank under kind 1. Separators, colons, control characters and
// remaining dots are then dropped: "UPKO..\..\WIN A B" is cut to "UPKO..\..\WIN" and becomes
// "UPKOWIN". If nothing is left, as with "SYS1.\..", the name is "UPKO".
TEST_F(UpkoFileNameTest, TheUPKOPartOfTheNameMadeSafeWithTheCommandsExtension)
{
    const struct {
        UINT command;
        const char* upko;
        uint32_t hostKind;
        BOOL production;
        const char* expected;
    } cases[] = {
        {1301, "USER1.UPKO01.WORK", 1, FALSE, "UPKO01.kwb"},
        {1301, "UPKO01 WORK A", 2, FALSE, "UPKO01.kwb"},
        {1301, "USER1.UPKO01 X.WORK", 1, FALSE, "UPKO01 X.kwb"},
        {1202, "USER1.UPKO01.WORK", 1, TRUE, "UPKO01.kwr"},
        {1202, "USER1.UPKO01.WORK", 1, FALSE, "UPKO01.kwb"},
        {1203, "USER1.UPKO01.WORK", 1, FALSE, "UPKO01.kwr"},
        // Without "UPKO": the last qualifier.
        {1301, "SYS1.IODF.PLANA", 1, FALSE, "PLANA.kwb"},
        {1301, "PLANB", 1, FALSE, "PLANB.kwb"},
        // Host data cannot point outside the chosen folder.
        {1301, "USER1.UPKO\\..\\..\\X.WORK", 1, FALSE, "UPKO.kwb"},
        {1301, "USER1.UPKO/X:\\Y.WORK", 1, FALSE, "UPKOXY.kwb"},
        {1301, "A.UPKO/C:\x01Z", 1, FALSE, "UPKOCZ.kwb"},
        {1301, "UPKO..\\..\\WIN A B", 2, FALSE, "UPKOWIN.kwb"},
        {1301, "SYS1.\\..", 1, FALSE, "UPKO.kwb"},
        {1301, "", 1, FALSE, "UPKO.kwb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upko);
        // filedlg_fileNameFromUPKO is given no id; it takes the extension from the command being
        // run, so this must come before the call.
        runAs(c.command);
        hostKind(c.hostKind);
        setConfigIsProd(c.production);
        char name[FILEDLG_NAME_SIZE] = "";
        filedlg_fileNameFromUPKO(name, c.upko);
        EXPECT_STREQ(name, c.expected);
    }
}

// Under 1301 the scheme replaces the whole name, and just the extension follows the compression
// setting: "plan.kwb" becomes "plan.kwbz". Under 1202 the scheme, though still in the profile, is
// ignored and the name comes from the UPKO.
TEST_F(UpkoFileNameTest, TheNamingSchemeOfLoadUPKOBuildsTheWholeNameForUPKOsOnly)
{
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "FNSchemeLoadUPKO", "plan.kwb", getProfileName());
    file_setCompression(TRUE);
    char name[FILEDLG_NAME_SIZE] = "";
    runAs(1301);
    filedlg_fileNameFromUPKO(name, "USER1.UPKO01.WORK");
    EXPECT_STREQ(name, "plan.kwbz");
    runAs(1202);
    filedlg_fileNameFromUPKO(name, "USER1.UPKO01.WORK");
    EXPECT_STREQ(name, "UPKO01.kwbz");
}

TEST_F(UpkoFileNameTest, CopyAndUPKOsProposeTheUPKOsFileName)
{
    hostKind(1);
    for (UINT command : {1202u, 1301u}) {
        runAs(command);
        user.answerFileDialog(kwbtest::FileAnswer::cancel(),
                              [](const PlatWait& w) { EXPECT_EQ(w.initialFile, "UPKO07.kwb"); });
        // Here the UPKO name is input and the proposal is made from it; for a pending file the
        // same buffer is output.
        char upko[FMGMT_UPKO_MAX + 1] = "USER1.UPKO07.WORK";
        char name[FILEDLG_NAME_SIZE] = "";
        EXPECT_EQ(filedlg_proposeFileName(upko, name, command), 0);
    }
}

} // namespace
