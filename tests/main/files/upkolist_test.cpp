// The UPKO list over the HOM server stand-in: its lines and tab stops as the
// host lists the qualifier's UPKOs, the qualifier asked first, the choice of
// the three commands (the manager's Load with its file, the copy's target
// that is neither the source's UPKO nor its file, the alternate's double
// click), the copy of a UPKO onto a new or an existing target, creation,
// deletion and the host dialogs of the buttons, and hostile list replies
// refused with the host error.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/driver.h>

#include "di/dierror.h"
#include "di/upkosession.h"
#include "hi/daimatch.h"
#include "hi/hihostcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "hi/rhver.h"
#include "main/dlgaccess.h"
#include "main/host/rusk.h"
#include "main/host/upkodetails.h"
#include "main/host/upkoexp.h"
#include "main/logon.h"
#include "main/upkocreate.h"
#include "main/upkoprod.h"
#include "mcf_fixture.h"
#include "objs/lebytes.h"
#include "upkolist_script.h"

namespace {

using maintest::kMcfUpko;
using Lines = std::vector<std::string>;

// Builds a match on the box's text alone; the caption and the button flags stay unset, for boxes
// where a test cares about the wording only.
kwbtest::BoxMatch textBox(const std::string& text)
{
    return kwbtest::BoxMatch{text, std::nullopt, std::nullopt};
}

// The host's record of a listed UPKO (local form).
HomRecord listed(const std::string& name, const std::string& volume = "", int32_t blocks = 0,
                 const std::string& created = "", char multiUser = 'N', char kind = 0)
{
    // The fields below are written by byte offset into the record, so the numbers here must agree
    // with the record layout the list code reads.
    HomRecord r = kwbtest::homRecord("IOI ", RH_IOI_SIZE);
    // Blanks the whole field first, then copies at most its width. An empty text therefore leaves
    // a blank field, a text as long as the field gets no blank or terminator behind it, and a
    // longer one is cut instead of running into the next field.
    auto put = [&r](uint32_t at, uint32_t width, const std::string& text) {
        std::memset(r.data() + at, ' ', width);
        std::memcpy(r.data() + at, text.data(), std::min<size_t>(text.size(), width));
    };
    // 0 is the plain case; 'P' is what makes the statements' import refuse the record as a
    // production UPKO further down.
    r[8] = static_cast<uint8_t>(kind);
    put(10, 10, created);
    // The name takes bytes 88 to 131 and the volume starts at 132. A name of 44 characters thus
    // touches the volume with nothing between them, which the first test relies on.
    put(88, 44, name);
    put(132, 8, volume);
    le_put32(r.data() + 36, static_cast<uint32_t>(blocks));
    // 'Y' is listed as "Yes", 'N' as "No "; another letter such as 'U' leaves the column blank.
    r[448] = static_cast<uint8_t>(multiUser);
    return r;
}

// Fixture for the list dialogs. A test queues canned host replies and answers to dialogs and boxes
// first, then calls select(), which runs the command's list against them. The queued lambdas run
// inside select(), so what they capture by reference must live until it returns.
class UpkoListTest : public maintest::McfTest {
protected:
    void SetUp() override
    {
        McfTest::SetUp();
        // The user's name is the qualifier.
        cancelledLogon("USER1");
        // A qualifier kept from an earlier test would change what the qualifier dialog proposes
        // and which UPKOs are listed.
        filedlg_forgetQualifier();
        // Two tests count the entries of this log and expect exactly one, so it has to start
        // empty.
        diClearHIErrorLog();
        // The dispatcher's attachment check after Copy Configuration Files
        // is not what these tests are about.
        daimatch_setStandInResult(IDNO);
        calllog_clear();
    }
    void TearDown() override
    {
        // Only hypervisorHost() sets hsi_. The session must get its own block back here, because
        // hollo_ belongs to this fixture and disappears with it, which would leave the session
        // with a dangling pointer.
        if (hsi_ != nullptr)
            rhSetSessionHSI(hsi_);
        filedlg_forgetQualifier();
        daimatch_setStandInResult(0);
        // The menu read the UPKO's access for the session these tests opened.
        dlg_resetAccessState();
        McfTest::TearDown();
    }

    // The next UPKO listing answered with these records.
    void answerList(std::vector<HomRecord> records)
    {
        // Used for a single listing, so the test controls the exact records and their order
        // instead of taking what the store defines.
        HomCanned canned;
        canned.match.function = HRB_IGET;
        canned.match.object = HRB_UPKO;
        canned.records = std::move(records);
        canned.uses = 1;
        host().server().can(canned);
    }
    // The information view after `skip` others answered with this record.
    void answerView(HomRecord record, int skip = 0)
    {
        // Matches on the view function alone, without naming an object. `skip` counts the views
        // that pass by first, for a command that asks about another UPKO before the one the test
        // wants to shape.
        HomCanned canned;
        canned.match.function = HRB_IVIEW;
        canned.records = {std::move(record)};
        canned.uses = 1;
        canned.skip = skip;
        host().server().can(canned);
    }
    void acceptQualifier()
    {
        // Takes the proposed qualifier as it stands. Queue it before a select() that is expected
        // to ask for one; if no question comes, the answer stays pending and the test's final
        // check fails.
        user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.ok(); });
    }
    // The list of the command; true when it ended with OK.
    bool select(UINT command, std::string* upko = nullptr, std::string* file = nullptr)
    {
        // The running command decides which of the list dialogs opens, so it must be set before
        // the list is called.
        runAs(command);
        // The filler text lets a test tell a name the list cleared from one it never wrote: the
        // cancelled qualifier question expects "" here, not "untouched".
        char name[FMGMT_UPKO_MAX + 1] = "untouched";
        char path[FILEDLG_NAME_SIZE] = "";
        const bool chosen = filedlg_selectUPKO(name, path) == TRUE;
        if (upko != nullptr)
            *upko = name;
        if (file != nullptr)
            *file = path;
        return chosen;
    }
    // Makes the session's host one that runs the hypervisor, until the end.
    void hypervisorHost()
    {
        // The session's block is read through a const pointer, so a copy is changed and installed
        // in its place. The original pointer is kept for TearDown, and the rest of the block stays
        // as the session had it.
        hsi_ = rhGetSessionHSI();
        std::memcpy(hollo_, hsi_, HSI_SIZE);
        le_put32(hollo_ + HSI_HOST_KIND, HSI_HOST_HOLLO);
        rhSetSessionHSI(hollo_);
    }
    static int lineCount(const kwbtest::Dialog& d, const std::string& upko)
    {
        // Counts the lines that begin with the name and a tab. The tab matters: without it
        // "USER1.UPKO05" would also count a line for "USER1.UPKO05.WORK".
        int n = 0;
        for (const std::string& line : d.items(UPKOLIST_IDC_LIST))
            n += line.rfind(upko + "\t", 0) == 0 ? 1 : 0;
        return n;
    }
    // Asks the host's store, not the dialog, so a test can tell a line that changed from a UPKO
    // that really exists.
    bool defined(const std::string& name) { return host().server().store().find(name) != nullptr; }

private:
    // Null as long as the test runs on the session's own host block.
    const uint8_t* hsi_ = nullptr;
    uint8_t hollo_[HSI_SIZE] = {};
};

TEST_F(UpkoListTest, TheUPKOsDialogListsEachUPKOWithItsColumnsWithinItsFields)
{
    const std::string full = "USER1." + std::string(38, 'N'); // 44 characters, no blank after them
    // One record for each form of the columns: a filled size with 'Y', a size of 0 with a letter
    // that is neither 'Y' nor 'N', and a name and a size that fill their fields completely.
    answerList({listed("USER1.UPKO01.WORK", "VOL001", 10, "2026-04-10", 'Y'),
                listed("USER1.UPKO02.WORK", "VOL002", 0, "2026-04-11", 'U'),
                listed(full, "VOL003", 123456, "2026-04-12", 'N')});
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(UPKOASK_IDC_QUALIFIER), "USER1");
        d.ok();
    });
    user.answerDialog(UPKOLIST_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "UPKOs");
        // The size is right-aligned in six places, so 10 gets four blanks before it, 0 becomes six
        // blanks and 123456 has none. The full name must end at its 44th character and not pick up
        // "VOL003" from the field behind it.
        EXPECT_EQ(d.items(UPKOLIST_IDC_LIST), (Lines{"USER1.UPKO01.WORK\tVOL001\t    10\t2026-04-10\tYes",
                                                     "USER1.UPKO02.WORK\tVOL002\t      \t2026-04-11\t   ",
                                                     full + "\tVOL003\t123456\t2026-04-12\tNo "}));
        // The third line's item data equals the length of its name, 44.
        EXPECT_EQ(d.itemData(UPKOLIST_IDC_LIST, 2), 44);
        // Four stops for the five columns; the hypervisor test below expects a smaller set.
        EXPECT_EQ(plat_listTabStops(d.item(UPKOLIST_IDC_LIST)), (std::vector<int>{200, 242, 275, 335}));
        EXPECT_EQ(d.text(UPKOLIST_IDC_LABEL), "Data set name:");
        EXPECT_EQ(d.text(UPKOLIST_IDC_CURRENT), "(USER1)");
        EXPECT_EQ(d.text(UPKOLIST_IDC_DATE_LABEL), "Created:");
        EXPECT_TRUE(d.enabled(UPKOLIST_IDC_EXPORT)) << "the host supports UPKO export and import";
        EXPECT_TRUE(d.enabled(UPKOLIST_IDC_STMT_IMPORT));
        d.cancel();
    });
    EXPECT_FALSE(select(IDM_FILE_UPKOS));
    // Nothing left pending means that each queued dialog and box really appeared. Without this
    // check a question that never came would go unnoticed.
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(UpkoListTest, OnAHypervisorHostNoQualifierIsAskedAndTheColumnsAreNarrower)
{
    // Must come before select(), since the host kind decides whether a qualifier is asked. No
    // qualifier answer is queued here on purpose.
    hypervisorHost();
    answerList({listed("UPKO01 WORK A", "VOL001", 10, "2026-04-10")});
    user.answerDialog(UPKOLIST_NEW_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(plat_listTabStops(d.item(UPKOLIST_IDC_LIST)), (std::vector<int>{150, 176, 204, 250}));
        EXPECT_EQ(d.text(UPKOLIST_IDC_DATE_LABEL), "Updated:");
        // With no qualifier in use, the control for it is hidden and the current one is disabled.
        EXPECT_FALSE(d.visible(UPKOLIST_IDC_QUALIFIER));
        EXPECT_FALSE(d.enabled(UPKOLIST_IDC_CURRENT));
        EXPECT_EQ(d.items(UPKOLIST_IDC_LIST).size(), 1u);
        d.cancel();
    });
    EXPECT_FALSE(select(IDM_FILE_UPKOS));
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(UpkoListTest, CancellingTheQualifierQuestionClosesTheUPKOsDialog)
{
    // No list dialog is queued: cancelling the question has to end the command before a list opens
    // or a request is sent.
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    std::string upko;
    EXPECT_FALSE(select(IDM_FILE_UPKOS, &upko));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(standIn().requestFunctions().empty()) << "nothing was listed";
    EXPECT_EQ(upko, "") << "the manager starts with no UPKO";
}

TEST_F(UpkoListTest, LoadTakesTheSelectedUPKOAndProposesItsNameMadeSafe)
{
    // A name as the host may send it: it must not lead the file outside the
    // folder the user chooses.
    const std::string hostile = "USER1.UPKO\\..\\..\\X.WORK";
    // The backslashes and dots are part of the UPKO's name at the host. The name must come back
    // unchanged, while the proposed file name must not carry them.
    host().server().store().define(hostile);
    const std::string path = root() + "/cfg/upko.kwb";
    acceptQualifier();
    // Three steps: Load without a selection brings the error box and keeps the list open, the
    // double click selects the line but does not end the dialog, and the second Load takes the
    // selected line and asks for the file.
    user.answerDialog(UPKOLIST_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(UPKOLIST_IDC_LOAD);
        d.doubleClick(UPKOLIST_IDC_LIST, maintest::upkoLine(d, hostile));
        d.click(UPKOLIST_IDC_LOAD);
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{"No Item is selected. Select an item from the list box first.", std::nullopt,
                                           MB_OK | MB_ICONSTOP});
    // Only "UPKO" from the second part of the name reaches the proposal; the backslash and all
    // that follows it are gone.
    user.answerFileDialog(kwbtest::FileAnswer::path(path),
                          [](const PlatWait& w) { EXPECT_EQ(w.initialFile, "UPKO.kwb"); });
    std::string upko;
    std::string file;
    EXPECT_TRUE(select(IDM_FILE_UPKOS, &upko, &file)) << "the double click did nothing, Load chose";
    EXPECT_EQ(user.pending(), 0u);
    // The caller gets the host's exact name, since a cleaned one would no longer find the UPKO.
    EXPECT_EQ(upko, hostile);
    EXPECT_EQ(file, path);
}

TEST_F(UpkoListTest, TheCopysTargetIsAnotherUPKOAndAnotherFile)
{
    host().server().store().define("USER1.UPKO02.WORK");
    const std::string plan = cfgFile("plan.kwb");
    // The open plan.kwb is the copy's source file and the name set next is its source UPKO; the
    // target is compared with both.
    ASSERT_TRUE(filmain_openCFGFile(plan.c_str()));
    fMgmt_setUPKOName(kMcfUpko);
    const std::string copy = root() + "/cfg/copy.kwb";
    const kwbtest::BoxMatch same{"Source and Target must be different.", std::nullopt, MB_OK | MB_ICONINFORMATION};
    acceptQualifier();
    // The first OK picks the source UPKO and is refused. The second picks UPKO02 but its file
    // dialog is cancelled, which returns to the list. The third goes through: plan.kwb is refused
    // as the source file, the file dialog comes again, and copy.kwb ends the list with OK.
    user.answerDialog(UPKOLIST_COPY_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select Target UPKO for Copy");
        EXPECT_EQ(d.items(UPKOLIST_IDC_LIST)[0], std::string(kMcfUpko) + "\tVOL001\t No ")
            << "no size and date outside the manager";
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, kMcfUpko));
        d.ok();
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, "USER1.UPKO02.WORK"));
        d.ok();
        d.ok();
    });
    user.answerBox(IDOK, same);
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    user.answerFileDialog(kwbtest::FileAnswer::path(plan),
                          [](const PlatWait& w) { EXPECT_EQ(w.initialFile, "UPKO02.kwb"); });
    // Agreeing to replace plan.kwb is not enough: the comparison with the source file still
    // follows and refuses it.
    user.answerBox(IDYES, kwbtest::BoxMatch{std::nullopt, "Copy File To", std::nullopt});
    user.answerBox(IDOK, same);
    user.answerFileDialog(kwbtest::FileAnswer::path(copy));
    // Queued last but used first. Nothing runs before select(), so only the order among answers of
    // the same kind matters.
    answerList({listed(kMcfUpko, "VOL001"), listed("USER1.UPKO02.WORK", "VOL002")});
    std::string upko;
    std::string file;
    EXPECT_TRUE(select(IDM_FILE_COPY_FILES, &upko, &file));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(upko, "USER1.UPKO02.WORK");
    EXPECT_EQ(file, copy);
}

TEST_F(UpkoListTest, TheAlternateUPKOIsChosenByADoubleClick)
{
    host().server().store().define("USER1.UPKO02.WORK");
    acceptQualifier();
    // There is no OK in this script: here the double click ends the dialog with the selected UPKO,
    // whereas in the manager it leaves the dialog open.
    user.answerDialog(UPKOLIST_ALTERNATE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select an Alternate UPKO");
        d.doubleClick(UPKOLIST_IDC_LIST, maintest::upkoLine(d, "USER1.UPKO02.WORK"));
    });
    std::string upko;
    EXPECT_TRUE(select(IDM_FILE_OPEN_SPECIAL, &upko));
    EXPECT_EQ(upko, "USER1.UPKO02.WORK");

    // The table import's choice, captioned by its flag.
    acceptQualifier();
    user.answerDialog(UPKOLIST_ALTERNATE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Select UPKO");
        d.cancel();
    });
    char name[FMGMT_UPKO_MAX + 1] = "";
    // FALSE gives the caption "Select UPKO" in place of the alternate's, and 0 is the result of
    // the cancelled list.
    EXPECT_EQ(filedlg_selectAlternateUPKO(window(), name, FALSE), 0);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(UpkoListTest, ACopyCreatesANewTargetAndAnExistingOneKeepsItsOneLine)
{
    // The source's information: 10 blocks allocated. The target's
    // existence is asked first.
    answerView(listed(kMcfUpko, "VOL001", 10), 1);
    acceptQualifier();
    // Starts at -1 so that a dialog that never ran cannot pass for a count of lines.
    int linesAfterOverwrite = -1;
    // The first Copy click uses up two target answers, because the source's own name is refused
    // and the target asked again, and then the creation dialog. The second click names the same
    // target, which now exists, and leads to the overwrite question.
    user.answerDialog(UPKOLIST_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, kMcfUpko));
        d.click(UPKOLIST_IDC_COPY);
        // The new line is selected and shows the volume typed in the creation dialog.
        EXPECT_EQ(d.items(UPKOLIST_IDC_LIST)[static_cast<size_t>(d.selection(UPKOLIST_IDC_LIST))],
                  "USER1.UPKO05\tVOL005");
        // The button changes from Cancel to Close once something was done that closing the list
        // cannot take back.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, kMcfUpko));
        d.click(UPKOLIST_IDC_COPY);
        linesAfterOverwrite = lineCount(d, "USER1.UPKO05");
        d.cancel();
    });
    // `typed` is captured by value because the answer runs later, in select(), when this helper
    // has long returned.
    auto target = [this](const char* typed) {
        user.answerDialog(UPKOASK_TARGET_DIALOG, [typed](kwbtest::Dialog& d) {
            d.setText(UPKOASK_IDC_TARGET, typed);
            d.ok();
        });
    };
    // Without quotes the name gets the qualifier in front, giving USER1.UPKO01.WORK, which is the
    // source itself.
    target("UPKO01.WORK");
    user.answerBox(IDOK, kwbtest::BoxMatch{"Source and Target must be different.", std::nullopt, std::nullopt});
    target("UPKO05");
    user.answerDialog(UPKOCREATE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(UPKOCREATE_IDC_BLOCKS), "16") << "the source's 10 blocks, at least 16";
        d.setText(UPKOCREATE_IDC_VOLUME, "VOL005");
        d.ok();
    });
    target("UPKO05");
    // The flags are matched as well: the second button, No, must be the default, so that a stray
    // Enter does not overwrite a UPKO.
    user.answerBox(IDYES, kwbtest::BoxMatch{"UPKO 'USER1.UPKO05' already exists!\r\nOverwrite it?", std::nullopt,
                                            MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
    EXPECT_FALSE(select(IDM_FILE_UPKOS));
    EXPECT_EQ(user.pending(), 0u);
    // Overwriting must not add a second line for a UPKO that is listed already.
    EXPECT_EQ(linesAfterOverwrite, 1);
    EXPECT_TRUE(defined("USER1.UPKO05"));
    int copies = 0;
    // The new target and the overwritten one each send one copy request. The refused name sends
    // none, so a third would mean that the check came too late.
    for (uint32_t function : standIn().requestFunctions())
        copies += function == HRB_COPY ? 1 : 0;
    EXPECT_EQ(copies, 2);
}

TEST_F(UpkoListTest, WorkAndProductionUPKOsMadeInTheManagerGetTheirLines)
{
    // The production build's operating-system request goes the product's way.
    RHHostCalls* previous = rh_installHostCalls(&hi_hostCalls());
    char volume[UPKOCREATE_VOLUME_SIZE] = "VOL001";
    uint8_t stamp[HI_TIMESTAMP_SIZE] = {};
    // Prepares a production UPKO at the host, the one from which the dialog below makes a work
    // UPKO.
    ASSERT_TRUE(di_hiMakeProdUPKO("USER1.UPKO07.PROD", kMcfUpko, volume, "", "", stamp));
    std::vector<std::string> lines;
    acceptQualifier();
    // Make Work starts from the production UPKO, Build Production from the work UPKO. The lines
    // are copied out before the dialog closes, to be checked once select() is done.
    user.answerDialog(UPKOLIST_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, "USER1.UPKO07.PROD"));
        d.click(UPKOLIST_IDC_MAKE_WORK);
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, kMcfUpko));
        d.click(UPKOLIST_IDC_BUILD_PROD);
        lines = d.items(UPKOLIST_IDC_LIST);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(UPKOCREATE_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(UPKOCREATE_IDC_NAME), "'USER1.UPKO07.WORK'") << "the production name's .PROD made .WORK";
        d.setText(UPKOCREATE_IDC_VOLUME, "VOL007");
        d.ok();
    });
    user.answerDialog(UPKOPROD_DIALOG, [](kwbtest::Dialog& d) {
        // The production name proposed is the work UPKO's name without its final .WORK, shown in
        // quotes as a complete name.
        EXPECT_EQ(d.text(UPKOPROD_IDC_NAME), "'USER1.UPKO01'");
        d.setText(UPKOPROD_IDC_VOLUME, "VOL008");
        d.ok();
    });
    EXPECT_FALSE(select(IDM_FILE_UPKOS));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(defined("USER1.UPKO07.WORK"));
    EXPECT_TRUE(defined("USER1.UPKO01"));
    // Looks for the complete line, volume included. The production line is checked by its
    // beginning only.
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("USER1.UPKO07.WORK\tVOL007")) << "the work UPKO's line, with its volume";
    // The stand-in's description record carries no volume: the line has
    // the one the host gave back.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("USER1.UPKO01\t", 0) == 0; }))
        << "the production UPKO's line: " << ::testing::PrintToString(lines);
    // Puts back the host calls that were in use before, for the tests that follow.
    rh_installHostCalls(previous);
}

TEST_F(UpkoListTest, CreateHasTheCopySourcesBlocksInTheCopyListAndNoneInTheManager)
{
    // Set for both cases below, though only the copy list may use it: the manager has to propose
    // 1024 blocks even while a UPKO is named here.
    fMgmt_setUPKOName(kMcfUpko);
    struct {
        UINT command;
        const char* dialog;
        const char* blocks;
    } const cases[] = {
        {IDM_FILE_UPKOS, UPKOLIST_NEW_DIALOG, "1024"},
        {IDM_FILE_COPY_FILES, UPKOLIST_COPY_DIALOG, "16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Only the copy list asks the host about its source. Its 10 blocks are raised to the
        // minimum of 16.
        if (c.command == IDM_FILE_COPY_FILES)
            answerView(listed(kMcfUpko, "VOL001", 10));
        acceptQualifier();
        user.answerDialog(c.dialog, [](kwbtest::Dialog& d) {
            d.click(UPKOLIST_IDC_CREATE);
            d.cancel();
        });
        // Capturing `c` by reference works because select() runs the answer within the same turn
        // of the loop.
        user.answerDialog(UPKOCREATE_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(UPKOCREATE_IDC_BLOCKS), c.blocks);
            d.cancel();
        });
        EXPECT_FALSE(select(c.command));
        EXPECT_EQ(user.pending(), 0u);
    }

    // A copy source the host does not know: nothing to create from.
    fMgmt_setUPKOName("USER1.GONE.WORK");
    acceptQualifier();
    user.answerDialog(UPKOLIST_COPY_DIALOG, [](kwbtest::Dialog& d) {
        d.click(UPKOLIST_IDC_CREATE);
        d.cancel();
    });
    // The first box names the UPKO; the second, matched without a text, is the host's own error.
    // No creation dialog is queued, as none may open.
    user.answerBox(IDOK, kwbtest::BoxMatch{"Error getting information for UPKO USER1.GONE.WORK", std::nullopt,
                                           MB_OK | MB_ICONEXCLAMATION});
    user.answerBox(IDOK);
    diClearHIErrorLog();
    EXPECT_FALSE(select(IDM_FILE_COPY_FILES));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host's error follows";
}

TEST_F(UpkoListTest, DeleteAsksFirstThenRemovesTheUPKOAndItsLine)
{
    host().server().store().define("USER1.UPKO09.WORK");
    const std::string question = "Do you really want to delete \r\n'USER1.UPKO09.WORK'?\r\n\r\n";
    acceptQualifier();
    // Delete is clicked twice. The first question is answered with Cancel, so the line stays and
    // the button still reads Cancel. The second is confirmed, so the line goes and the button
    // turns to Close.
    user.answerDialog(UPKOLIST_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, "USER1.UPKO09.WORK"));
        d.click(UPKOLIST_IDC_DELETE);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.click(UPKOLIST_IDC_DELETE);
        EXPECT_EQ(maintest::upkoLine(d, "USER1.UPKO09.WORK"), -1);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerBox(IDCANCEL, kwbtest::BoxMatch{question, std::nullopt, MB_OKCANCEL | MB_ICONEXCLAMATION});
    user.answerBox(IDOK, kwbtest::BoxMatch{question, std::nullopt, std::nullopt});
    EXPECT_FALSE(select(IDM_FILE_UPKOS));
    EXPECT_EQ(user.pending(), 0u);
    // The line's absence alone would not prove the deletion, so the host's store is asked too.
    EXPECT_FALSE(defined("USER1.UPKO09.WORK"));
}

TEST_F(UpkoListTest, TheHostDialogsOfTheButtonsGetTheSelectedUPKO)
{
    // The details read the UPKO first; the statements' import refuses a
    // production UPKO and one open to several users.
    answerView(listed(kMcfUpko, "", 0, "", 'N', 'P'), 2);
    answerView(listed(kMcfUpko, "", 0, "", 'Y'));
    acceptQualifier();
    const std::string upko = kMcfUpko;
    // A copy, not a reference: it holds the UPKO as it was before the buttons were used and is
    // compared with the imported one at the end.
    const HomUpko source = *host().server().store().find(upko);
    std::string exported;
    std::string migrated;
    // The export writes this file and the import reads it back, so the buttons must be clicked in
    // that order.
    const std::string file = root() + "/exported.expupko";
    std::string details;
    std::string selected;
    std::string current;
    user.answerDialog(UPKOLIST_NEW_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(UPKOLIST_IDC_LIST, maintest::upkoLine(d, kMcfUpko));
        // The statements' import is clicked three times: the first is refused for a production
        // UPKO, the second for one open to several users, and the third, with no shaped record
        // left, opens its dialog.
        for (int button : {UPKOLIST_IDC_DETAILS, UPKOLIST_IDC_EXPORT, UPKOLIST_IDC_STMT_EXPORT,
                           UPKOLIST_IDC_STMT_IMPORT, UPKOLIST_IDC_STMT_IMPORT, UPKOLIST_IDC_STMT_IMPORT})
            d.click(button);
        // The imported UPKO brings its own qualifier and is selected.
        d.click(UPKOLIST_IDC_IMPORT);
        // Read at once after the import, while its selection stands. A missing selection gives an
        // empty text rather than an index of -1.
        const int line = d.selection(UPKOLIST_IDC_LIST);
        selected = line >= 0 ? d.items(UPKOLIST_IDC_LIST)[static_cast<size_t>(line)] : "";
        current = d.text(UPKOLIST_IDC_CURRENT);
        d.cancel();
    });
    user.answerDialog(UPKODETAILS_DIALOG, [&](kwbtest::Dialog& d) {
        details = d.text(UPKODETAILS_IDC_NAME);
        d.cancel();
    });
    user.answerDialog(UPKOEXP_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(UPKOEXP_IDC_UPKO), "'" + upko + "'");
        d.setText(UPKOEXP_IDC_FILE, file);
        d.ok();
    });
    user.answerBox(IDOK, textBox("UPKO '" + upko + "' successfully exported to " + file));
    user.answerDialog(RUSK_EXPORT_DIALOG, [&](kwbtest::Dialog& d) {
        exported = d.text(RUSK_IDC_UPKO);
        d.cancel();
    });
    user.answerBox(IDOK,
                   kwbtest::BoxMatch{upko + " is production UPKO. The UPKO in access must not be a production UPKO ",
                                     std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    user.answerBox(IDOK, textBox("QAV0216E Operation is not allowed for a MUA-enabled UPKO."));
    user.answerDialog(MIGRATE_DIALOG, [&](kwbtest::Dialog& d) {
        migrated = d.caption();
        d.cancel();
    });
    // The typed name is quoted, so it is taken whole. Without the quotes the qualifier USER1 would
    // be put in front of it.
    user.answerDialog(UPKOEXP_IMPORT_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(UPKOEXP_IDC_UPKO), "'" + upko + "'") << "the selected UPKO is proposed";
        d.setText(UPKOEXP_IDC_FILE, file);
        d.setText(UPKOEXP_IDC_UPKO, "'SYSB.UPKO03.WORK'");
        d.ok();
    });
    user.answerBox(IDOK, textBox("UPKO 'SYSB.UPKO03.WORK' successfully imported from " + file));
    EXPECT_FALSE(select(IDM_FILE_UPKOS));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(details, upko);
    EXPECT_EQ(exported, upko);
    EXPECT_EQ(migrated, "Import I/O Configuration Statements");
    EXPECT_EQ(selected.rfind("SYSB.UPKO03.WORK\t", 0), 0u) << selected;
    // The list now shows the imported UPKO's qualifier, and the profile has kept it as well.
    EXPECT_EQ(current, "(SYSB)");
    EXPECT_STREQ(util_getPrivateProfileString("HLQUALIF", ""), "SYSB");
    ASSERT_TRUE(defined("SYSB.UPKO03.WORK"));
    EXPECT_EQ(*host().server().store().find("SYSB.UPKO03.WORK"), source) << "the import made the exported UPKO again";
}

TEST_F(UpkoListTest, HostileListRepliesAreRefusedWithTheHostError)
{
    // Turns a fatal end of the program into something fatalEndOf() can report, so that a bad reply
    // that brought the program down would fail the test instead of ending the run.
    kwbtest::ThrowingFatalEnd fatal;
    // Each case spoils one thing. The wire holds two records: the first claims three, the second
    // gives a count that is -1 when read as signed, the third also claims the size of three, and
    // the last cuts 300 bytes off the second record while still counting two.
    const struct {
        const char* what;
        uint32_t dataNr;
        std::optional<uint32_t> dataSize;
        size_t cut;
    } cases[] = {
        {"count times length beyond the reply", 3, std::nullopt, 0},
        {"a negative count", 0xFFFFFFFFu, std::nullopt, 0},
        {"a size beyond the bytes sent", 3, 3 * RH_IOI_SIZE, 0},
        {"a record cut short", 2, std::nullopt, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two good records put into host form, then the counts spoilt, as
        // the stand-in would not write them.
        std::vector<uint8_t> wire;
        // Taken by value because the conversion to host form changes the record in place.
        for (HomRecord r : {listed("USER1.A"), listed("USER1.B")}) {
            ASSERT_EQ(rhomServeRecords(r.data(), static_cast<uint32_t>(r.size()), RHOM_TO_HOST), 0u);
            wire.insert(wire.end(), r.begin(), r.end());
        }
        wire.resize(wire.size() - c.cut);
        HomCanned canned;
        canned.match.function = HRB_IGET;
        canned.uses = 1;
        canned.wire = wire;
        // These go out as they stand, even where they contradict the bytes in `wire`. An unset
        // size leaves the stated size alone, so the count or the cut is the only thing wrong.
        canned.dataNr = c.dataNr;
        canned.dataSize = c.dataSize;
        host().server().can(canned);
        acceptQualifier();
        user.answerBox(IDOK);
        diClearHIErrorLog();
        // Two checks in one: the list must return false, and it must do so by returning, with 0
        // for no fatal end.
        EXPECT_EQ(kwbtest::fatalEndOf([&] { EXPECT_FALSE(select(IDM_FILE_UPKOS)); }), 0);
        EXPECT_EQ(user.pending(), 0u) << "the host error is shown and the list never opens";
        EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
    }
}

} // namespace
