// Creating a UPKO over loopback with the HOM server stand-in: the blocks
// proposed with and without a source, the name completed and the fields
// refused with their warnings, an existing UPKO made anew only when the
// user agrees, and the volume list filled from the host at its first
// drop-down.
#include "hi/rhhrb.h"
#include "main/upkoask.h"
#include "main/upkocreate.h"
#include "main/upkonames.h"
#include "mcf_fixture.h"
#include "objs/profile.h"

namespace {

using maintest::boxText;

// Plays the user in the create dialog against a loopback host and checks both the returned fields
// and what reached the host. Each test queues its dialog script and message box answers, then
// calls create(), which runs the dialog to its end. Afterwards the pending count shows whether all
// answers were used, and the server's request log and store show what was asked and defined. The
// logon in SetUp gives the qualifier USER1 that completes unquoted names.
class UpkoCreateTest : public maintest::McfTest {
protected:
    void SetUp() override
    {
        McfTest::SetUp();
        // The logon keeps the user name of the settings.
        util_setPrivateProfileString("USERNAME", "USER1");
        // Static, so it outlives SetUp; the assignment below clears what the test before left in
        // it.
        static LogonData logon;
        logon = LogonData{};
        user.answerDialog("LOGIN", [](kwbtest::Dialog& d) { d.click(IDCANCEL); });
        login(window(), &logon);
    }

    struct Created {
        bool done = false;
        std::string name;
        std::string volume;
    };
    // Both buffers start as "stale", so a name or volume that a test compares must have been
    // written by the call. After a cancelled dialog only `done` is of use.
    Created create(const char* source = nullptr, int32_t allocated = 0, int32_t used = 0,
                   const char* proposal = nullptr)
    {
        Created c;
        char name[UPKOASK_NAME_SIZE] = "stale";
        char volume[UPKOCREATE_VOLUME_SIZE] = "stale";
        c.done = filedlg_createUPKO(source, allocated, used, proposal, name, volume, TRUE, window());
        c.name = name;
        c.volume = volume;
        return c;
    }
    // Queues OK for one warning. Calls must be in the order in which the dialog raises the boxes.
    void warned(const std::string& text) { user.answerBox(IDOK, {text, std::nullopt, MB_OK | MB_ICONEXCLAMATION}); }
    // The prompt list the host answers next.
    void volumes(const std::vector<std::string>& texts) { host().canPrompt(texts); }
};

TEST_F(UpkoCreateTest, TheBlocksProposedFollowTheSource)
{
    const struct {
        const char* what;
        const char* source;
        int32_t allocated, used;
        const char* blocks;
        const char* sourceText;
    } cases[] = {
        {"a small source", "USER1.UPKO01.WORK", 10, 4, "16", "Source UPKO has 10 blocks allocated, 4 blocks used."},
        {"a large source", "USER1.UPKO01.WORK", 2000, 1500, "2000",
         "Source UPKO has 2000 blocks allocated, 1500 blocks used."},
        {"no source", nullptr, 0, 0, "1024", ""},
    };
    // 10 allocated blocks are raised to a proposal of 16, 2000 are proposed unchanged, and without
    // a source it is 1024. The used blocks appear only in the source text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.answerDialog(UPKOCREATE_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Create UPKO");
            EXPECT_EQ(d.text(UPKOCREATE_IDC_BLOCKS), c.blocks);
            EXPECT_EQ(d.text(UPKOCREATE_IDC_SOURCE), c.sourceText);
            // The proposed name is shown in quotes, so it counts as complete and gets no second
            // qualifier.
            EXPECT_EQ(d.text(UPKOCREATE_IDC_NAME), c.source ? "'USER1.UPKO02.WORK'" : "");
            EXPECT_TRUE(d.checked(UPKOCREATE_IDC_ACTLOG));
            d.cancel();
        });
        EXPECT_FALSE(create(c.source, c.allocated, c.used, c.source ? "USER1.UPKO02.WORK" : nullptr).done);
        EXPECT_EQ(user.pending(), 0u);
    }
    EXPECT_TRUE(host().server().requests().empty()) << "cancelled: nothing asked of the host";
}

TEST_F(UpkoCreateTest, OKCompletesTheNameRefusesBadFieldsAndDefinesTheUPKO)
{
    // 40 letters under the limit of 45: short enough for the field, but 46 characters once
    // completed.
    const std::string tooLong(UPKO_NAME_MAX - 5, 'A'); // with "USER1." one too many
    user.answerDialog(UPKOCREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(SendMessage(d.item(UPKOCREATE_IDC_NAME), EM_GETLIMITTEXT, 0, 0), 47);
        // Completed to USER1.UPKO01.WORK, which is the source given to create() below, so the
        // comparison has to use the completed name.
        d.setText(UPKOCREATE_IDC_NAME, "UPKO01.WORK");
        d.ok();
        SetWindowText(d.item(UPKOCREATE_IDC_NAME), "");
        d.ok();
        d.setText(UPKOCREATE_IDC_NAME, tooLong);
        d.ok();
        // A valid name from here on, so that the next two refusals can only be about the blocks.
        d.setText(UPKOCREATE_IDC_NAME, "UPKO05");
        d.setText(UPKOCREATE_IDC_BLOCKS, "12x");
        d.ok();
        // Digits only, but more than a 32-bit integer can hold (2147483647), so it gets the same
        // warning as "12x".
        d.setText(UPKOCREATE_IDC_BLOCKS, "99999999999");
        d.ok();
        d.setText(UPKOCREATE_IDC_BLOCKS, "32");
        // Typed in lower case and returned as VOL001.
        d.setText(UPKOCREATE_IDC_VOLUME, "vol001");
        d.ok();
    });
    // One warning for each of the first five OKs, in script order; the sixth OK is accepted.
    warned("Source and target UPKO names cannot be identical.");
    warned("Enter data set name.");
    warned("Dataset name including qualifier may be no more than 45 characters in length.");
    warned("Number of blocks must be a valid integer");
    warned("Number of blocks must be a valid integer");
    const Created c = create("USER1.UPKO01.WORK", 10, 4);
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_TRUE(c.done);
    EXPECT_EQ(c.name, "USER1.UPKO05");
    EXPECT_EQ(c.volume, "VOL001");
    EXPECT_NE(host().server().store().find("USER1.UPKO05"), nullptr);
    // Six OKs but one define request: refused fields are stopped in the dialog, before the host is
    // asked.
    size_t defines = 0;
    for (const HomLoggedRequest& r : host().server().requests())
        defines += r.function == HRB_DEFINE ? 1 : 0;
    EXPECT_EQ(defines, 1u) << "only the accepted fields reach the host";
}

TEST_F(UpkoCreateTest, AnExistingUPKOIsMadeAnewOnlyWhenTheUserAgrees)
{
    // The record makes the two outcomes distinguishable: it survives a refusal and is gone once
    // the UPKO has been recreated.
    host().server().store().define("USER1.UPKO05").families["PRI "]["P1"] = kwbtest::homRecord("PRI ", 8);
    const std::string question = "UPKO 'USER1.UPKO05' already exists!\r\nIt will be deleted and recreated.";
    user.answerDialog(UPKOCREATE_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(UPKOCREATE_IDC_NAME, "'USER1.UPKO05'");
        d.ok();
        // Runs between the two OKs, after the question was answered with Cancel. The dialog is
        // still open and nothing has been deleted.
        EXPECT_NE(host().server().store().find("USER1.UPKO05")->families.count("PRI "), 0u) << "kept";
        d.ok();
    });
    // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter by reflex does not delete
    // the UPKO.
    user.answerBox(IDCANCEL, {question, std::nullopt, MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2});
    user.answerBox(IDOK, boxText(question));
    const Created c = create();
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_TRUE(c.done);
    ASSERT_NE(host().server().store().find("USER1.UPKO05"), nullptr);
    EXPECT_TRUE(host().server().store().find("USER1.UPKO05")->families.empty()) << "made anew, empty";
}

TEST_F(UpkoCreateTest, TheVolumeListIsFilledAtItsFirstDropDownAndAnEntryGivesItsSerial)
{
    // The host sends serial and catalog name without a gap; the list shows a blank after the six
    // characters of the serial. An entry with a serial alone stays as it is.
    volumes({"VOL001USER.CATALOG", "VOL002"});
    user.answerDialog(UPKOCREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.items(UPKOCREATE_IDC_VOLUME).empty()) << "not asked before it drops down";
        SendMessage(d.item(UPKOCREATE_IDC_VOLUME), CB_SHOWDROPDOWN, TRUE, 0);
        // Closed and dropped down again, so that a second request or doubled entries would show in
        // the checks that follow.
        SendMessage(d.item(UPKOCREATE_IDC_VOLUME), CB_SHOWDROPDOWN, FALSE, 0);
        SendMessage(d.item(UPKOCREATE_IDC_VOLUME), CB_SHOWDROPDOWN, TRUE, 0);
        EXPECT_EQ(d.items(UPKOCREATE_IDC_VOLUME), (std::vector<std::string>{"VOL001 USER.CATALOG", "VOL002"}));
        // The chosen line reads "VOL001 USER.CATALOG", but only its serial, VOL001, may come back
        // as the volume.
        d.select(UPKOCREATE_IDC_VOLUME, 0);
        d.setText(UPKOCREATE_IDC_NAME, "UPKO06");
        d.ok();
    });
    const Created c = create();
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_TRUE(c.done);
    EXPECT_EQ(c.volume, "VOL001");
    // Counts prompt requests alone, since the OK also sends requests to the host.
    size_t prompts = 0;
    for (const HomLoggedRequest& r : host().server().requests())
        prompts += r.function == HRB_PROMPT ? 1 : 0;
    EXPECT_EQ(prompts, 1u) << "asked once";
}

} // namespace
