// The UPKO's export and import and the I/O configuration statements in the
// program, logged on to the host on loopback with the road's UPKO over the
// bundled sample: File > UPKOs... exports ROAD.UPKO01 to a file of the run's
// folder and imports that file as ROAD.UPKO02, which the list then shows;
// Utilities > Export RUSK or I/O Configuration statements... writes the
// statements of the open configuration's UPKO to a PC file, and the UPKOs
// dialog's statement import validates that file with the listing shown.
#include <algorithm>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "main/cmdids.h"
#include "main/command.h"
#include "main/host/rusk.h"
#include "main/host/upkoexp.h"
#include "main/macproc2.h"

#include "main/files/upkolist_script.h"
#include "main/upkoask.h"
#include "main/upkolist.h"
#include "objs/fmgmt.h"
#include "resync_program.h"

namespace upkoexportprogram {
namespace {

using Strings = std::vector<std::string>;

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr char COPY_UPKO[] = "ROAD.UPKO02";

class UpkoExportProgram : public marlocktest::ResyncProgramTest {
protected:
    // The lines of the UPKOs list that are the UPKO's.
    static long linesOf(const Strings& lines, const std::string& name)
    {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(name + "\t", 0) == 0; });
    }
    static kwbtest::BoxMatch box(const std::string& text) { return {text, std::nullopt, std::nullopt}; }
};

TEST_F(UpkoExportProgram, TheRoadsUPKOIsExportedImportedAgainAndItsStatementsValidatedFromAFile)
{
    const std::string exported = tempDir() + "/road.expupko";
    const std::string statements = tempDir() + "/road.iocfg";
    // A host of data sets, whose UPKOs the list shows by their qualifier.
    host_->config("store=" + storeFile() + "\nhostKind=1\n");
    openSampleOnline(ROAD_UPKO);
    // The configuration is the road's UPKO's (as after its resynchronisation),
    // and the menu's state follows the logon that the fixture made behind it.
    user.whenIdle([] {
        fMgmt_setUPKOName(ROAD_UPKO);
        command_betweenCommands();
    });

    // The statements of the open configuration's UPKO to a PC file.
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_UTIL_EXPORT_STATEMENTS); });
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& r) {
        EXPECT_EQ(r.text(RUSK_IDC_UPKO), ROAD_UPKO);
        r.click(RUSK_IDC_TO_FILE);
        r.setText(RUSK_IDC_FILE, statements);
        r.ok();
    });
    // The sample's devices are not the UPKO's: no resynchronisation.
    user.answerBox(IDNO);

    // File > Close: the UPKOs are listed without a configuration open.
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_CLOSE); });

    Strings before, after;
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_UPKOS); });
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(UPKOASK_IDC_QUALIFIER, "ROAD");
        d.ok();
    });
    user.answerDialog(UPKOLIST_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        before = d.items(UPKOLIST_IDC_LIST);
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, ROAD_UPKO));
        d.click(UPKOLIST_IDC_EXPORT);
        d.click(UPKOLIST_IDC_IMPORT);
        after = d.items(UPKOLIST_IDC_LIST);
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, ROAD_UPKO));
        d.click(UPKOLIST_IDC_STMT_IMPORT);
        d.cancel();
    });
    user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& e) {
        EXPECT_EQ(e.text(UPKOEXP_IDC_UPKO), std::string("'") + ROAD_UPKO + "'");
        e.setText(UPKOEXP_IDC_FILE, exported);
        e.ok();
    });
    user.answerBox(IDOK, box(std::string("UPKO '") + ROAD_UPKO + "' successfully exported to " + exported));
    user.answerDialog(UPKOEXP_IMPORT_DIALOG, [&](kwbtest::Dialog& i) {
        i.setText(UPKOEXP_IDC_FILE, exported);
        i.setText(UPKOEXP_IDC_UPKO, std::string("'") + COPY_UPKO + "'");
        i.setText(UPKOEXP_IDC_VOLUME, "VOL002");
        i.ok();
    });
    user.answerBox(IDOK, box(std::string("UPKO '") + COPY_UPKO + "' successfully imported from " + exported));

    // And read back in a validate run, its listing shown.
    std::string listing;
    Strings processors;
    bool stayedOpen = false;
    user.answerDialog(MIGRATE_DIALOG, [&](kwbtest::Dialog& m) {
        m.click(MIGRATE_IDC_SCOPE_PROCESSOR);
        // The host's processors, asked for when the list drops.
        SendMessage(m.hwnd(), WM_COMMAND, MAKEWPARAM(MIGRATE_IDC_PROCESSOR, CBN_DROPDOWN),
                    reinterpret_cast<LPARAM>(m.item(MIGRATE_IDC_PROCESSOR)));
        processors = m.items(MIGRATE_IDC_PROCESSOR);
        m.select(MIGRATE_IDC_PROCESSOR, "PROCA");
        m.click(MIGRATE_IDC_VALIDATE);
        m.click(MIGRATE_IDC_FROM_FILE);
        m.setText(MIGRATE_IDC_FILE, statements);
        m.ok();
        stayedOpen = IsWindowVisible(m.hwnd()) && m.enabled(MIGRATE_IDC_SHOW_LISTING);
        m.click(MIGRATE_IDC_SHOW_LISTING);
        m.cancel();
    });
    user.answerDialog(MACPROC_LISTING_DIALOG, [&](kwbtest::Dialog& l) {
        listing = l.text(MACPROC_IDC_LISTING_TEXT);
        l.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);

    EXPECT_EQ(linesOf(before, COPY_UPKO), 0);
    EXPECT_EQ(linesOf(after, COPY_UPKO), 1) << "the list shows the imported UPKO";
    const std::string bytes = readFile(exported);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size() % UPKOEXP_RECORD, 0u);
    HomStore store;
    std::string error;
    ASSERT_TRUE(store.load(storeFile(), error)) << error;
    ASSERT_NE(store.find(COPY_UPKO), nullptr);
    EXPECT_EQ(*store.find(COPY_UPKO), *store.find(ROAD_UPKO)) << "the import made the exported UPKO again";
    EXPECT_FALSE(readFile(statements).empty());
    EXPECT_EQ(processors, (Strings{"All processors", "PROCA", "PROCB"}));
    EXPECT_TRUE(stayedOpen) << "a validate run keeps the dialog open with its listing";
    EXPECT_FALSE(listing.empty());
}

} // namespace
} // namespace upkoexportprogram
