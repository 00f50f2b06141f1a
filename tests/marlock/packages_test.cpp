// The configuration packages in the program, logged on to the host on
// loopback with the road's UPKO (kwbupko: ROADPKG1 with OSROAD and the
// first processor, ROADPKG2 with the second) over the bundled sample, whose
// OS configurations come in with the resynchronisation: Edit >
// Configuration Packages... lists both; the members of the first, HOLROAD
// added to it, Edit > Undo naming the change; the second deleted after the
// question; PKG01 created through Add... and reopened by Edit... with its
// values; the host's store holding what the dialogs did. In the production
// UPKO's list, Transmit... sends ROADPKG1 attended and opens the import job
// of an unattended transmit.
#include <functional>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/listrows.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filesync.h"
#include "main/headerlistview.h"
#include "main/host/packageedit.h"
#include "main/host/packagelist.h"
#include "main/host/packagexmit.h"
#include "main/listview.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "resync_program.h"

namespace packagesprogram {
namespace {

using Strings = std::vector<std::string>;

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

class PackagesProgram : public marlocktest::ResyncProgramTest {
protected:
    // Opens the sample online on the road's UPKO with the file's UPKO record
    // of this kind, as a work or production file would record it.
    void openAs(char kind)
    {
        openSampleOnline(ROAD_UPKO);
        user.whenIdle([kind] {
            uow_start(__FILE_NAME__, __LINE__);
            // As the open does: the UPKO's details, its kind among them, from
            // the host.
            if (filesync_resync())
                uow_end("");
            else
                uow_backout();
            uow_startNull(__FILE_NAME__, __LINE__);
            tagHUPKO* upko = objs_getHUPKOPtr();
            undo_save(&upko->hdr);
            upko->chType = kind;
            uow_end("");
            command_betweenCommands();
        });
    }
    static Strings packages(kwbtest::Dialog& d)
    {
        Strings names;
        auto* view = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(OBJLIST_IDC_LIST)));
        for (int row = 0; view != nullptr && row < view->getItemCount(); ++row) {
            const char* name = reinterpret_cast<const tagDPIRECORD*>(view->getItemData(row))->szName;
            names.emplace_back(name, strnlen(name, 8));
        }
        return names;
    }
    // The ID column of a member list's rows.
    static Strings members(kwbtest::Dialog& d)
    {
        Strings ids;
        auto* view = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(d.item(PACKAGEOBJECTS_IDC_LIST)));
        for (const void* object : view != nullptr ? view->getAllListed() : HeaderListView::Objects{})
            ids.emplace_back(objlist_cellText(view->getFilterContext(), object, 0));
        return ids;
    }
};

TEST_F(PackagesProgram, TheRoadsPackagesAreListedAMemberIsAddedAndOneIsDeleted)
{
    openAs('W');
    Strings listed, before, candidates, after, left;
    std::string undo, undoAdd, reopened;
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_CONFIG_PACKAGES); });
    user.answerDialog(PACKAGELIST_DIALOG, [&](kwbtest::Dialog& d) {
        listed = packages(d);
        d.select(OBJLIST_IDC_LIST, 0);
        d.click(PACKAGELIST_IDC_OBJECTS);
        d.select(OBJLIST_IDC_LIST, 1);
        d.click(PACKAGELIST_IDC_DELETE);
        d.click(PACKAGELIST_IDC_ADD);
        left = packages(d);
        undoAdd = undoText();
        d.select(OBJLIST_IDC_LIST, 0);
        d.click(PACKAGELIST_IDC_EDIT);
        d.cancel();
    });
    user.answerDialog(PACKAGEOBJECTS_DIALOG, [&](kwbtest::Dialog& m) {
        before = members(m);
        m.click(PACKAGEOBJECTS_IDC_ADD_OS);
        after = members(m);
        undo = undoText();
        m.cancel();
    });
    user.answerDialog(PACKAGEADD_DIALOG, [&](kwbtest::Dialog& a) {
        candidates = members(a);
        a.select(PACKAGEOBJECTS_IDC_LIST, 0);
        a.ok();
    });
    user.answerBox(IDYES, {"Delete Configuration Package(s)?", std::nullopt, std::nullopt});
    user.answerDialog(PACKAGEDIT_DIALOG, [](kwbtest::Dialog& e) {
        e.setText(PACKAGEDIT_IDC_NAME, "PKG01");
        e.setText(PACKAGEDIT_IDC_USER, "ZAQ");
        e.setText(PACKAGEDIT_IDC_UPKO, "'ZAQ.UPKO07'");
        e.ok();
    });
    user.answerDialog(PACKAGEDIT_DIALOG, [&](kwbtest::Dialog& e) {
        reopened =
            e.text(PACKAGEDIT_IDC_NAME_TEXT) + " " + e.text(PACKAGEDIT_IDC_USER) + " " + e.text(PACKAGEDIT_IDC_UPKO);
        e.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(listed, (Strings{"ROADPKG1", "ROADPKG2"}));
    EXPECT_EQ(before.size(), 2u) << "OSROAD and the first processor";
    EXPECT_EQ(candidates, (Strings{"HOLROAD"}));
    EXPECT_EQ(after.size(), 3u);
    EXPECT_EQ(undo, "Undo connect Object(s) to Configuration Package\tAlt+Backspace");
    EXPECT_EQ(left, (Strings{"PKG01", "ROADPKG1"}));
    EXPECT_EQ(undoAdd, "Undo add Configuration Package\tAlt+Backspace");
    EXPECT_EQ(reopened, "PKG01 ZAQ 'ZAQ.UPKO07'");
    HomStore store;
    std::string error;
    ASSERT_TRUE(store.load(storeFile(), error)) << error;
    HomUpko* upko = store.find(ROAD_UPKO);
    ASSERT_NE(upko, nullptr);
    EXPECT_EQ(upko->families["DPI "].size(), 2u);
    EXPECT_EQ(upko->families["DOI "].size(), 2u) << "OSROAD and HOLROAD";
}

TEST_F(PackagesProgram, AProductionPackageIsTransmittedAttendedAndOpensTheImportJobUnattended)
{
    openAs('P');
    std::string space, node, descriptor1, descriptor2, job;
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_CONFIG_PACKAGES); });
    user.answerDialog(PACKAGELIST_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(OBJLIST_IDC_LIST, 0);
        d.click(PACKAGELIST_IDC_TRANSMIT);
        d.select(OBJLIST_IDC_LIST, 0);
        d.click(PACKAGELIST_IDC_TRANSMIT);
        d.cancel();
    });
    user.answerDialog(PACKAGETRANSMIT_DIALOG, [&](kwbtest::Dialog& t) {
        space = t.text(PACKAGETRANSMIT_IDC_SPACE);
        node = t.text(PACKAGETRANSMIT_IDC_NODE);
        descriptor1 = t.text(PACKAGETRANSMIT_IDC_DESCRIPTOR1);
        descriptor2 = t.text(PACKAGETRANSMIT_IDC_DESCRIPTOR2);
        // The session's logon names no user here: the qualifier is typed.
        t.setText(PACKAGETRANSMIT_IDC_QUALIFIER, "ZAQ");
        picture("PACKAGE_TRANSMIT");
        t.click(PACKAGETRANSMIT_IDC_ATTENDED);
        t.ok();
    });
    user.answerDialog(PACKAGETRANSMIT_DIALOG, [&](kwbtest::Dialog& t) {
        t.setText(PACKAGETRANSMIT_IDC_QUALIFIER, "ZAQ");
        t.click(PACKAGETRANSMIT_IDC_UNATTENDED);
        t.ok();
        t.cancel();
    });
    user.answerDialog(PACKAGETRANSMIT_EXPORT_DIALOG, [&](kwbtest::Dialog& i) {
        job = i.text(PACKAGETRANSMIT_IDC_EXPORT_NODE) + " " + i.text(PACKAGETRANSMIT_IDC_TARGET);
        picture("PACKAGE_TRANSMIT_EXPORT");
        i.cancel();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(space, "20") << "the host's size of two members";
    EXPECT_EQ(node, "NODEB");
    EXPECT_EQ(descriptor1, "ZAQ");
    EXPECT_EQ(descriptor2, "UPKO05");
    EXPECT_EQ(job, "NODEB 'ZAQ.UPKO05'");
    HomStore store;
    std::string error;
    ASSERT_TRUE(store.load(storeFile(), error)) << error;
    HomUpko* upko = store.find(ROAD_UPKO);
    ASSERT_NE(upko, nullptr);
    ASSERT_EQ(upko->families["PXI "].size(), 1u) << "one transmit, attended";
    const HomRecord& pxi = upko->families["PXI "].begin()->second;
    EXPECT_EQ(std::string(pxi.begin() + 32, pxi.begin() + 40), "ROADPKG1");
    EXPECT_EQ(pxi[780], '1');
    EXPECT_EQ(std::string(pxi.begin() + 781, pxi.begin() + 793), "'ZAQ.UPKO05'");
}

} // namespace
} // namespace packagesprogram
