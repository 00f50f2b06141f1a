// The qualifier and target-name questions of the UPKO dialogs: the target's
// name completed as typed (its field takes 47 characters, a name over 45
// is refused with the warning), and the qualifier kept in the settings.
#include <string>

#include "filedlg_fixture.h"
#include "main/logon.h"
#include "main/upkoask.h"
#include "main/upkonames.h"
#include "objs/profile.h"

namespace {

// Drives the two question dialogs with scripted answers and checks what their callers get back.
// Answers are queued before the call that opens the dialog and are used up by it, so a pending
// count of 0 shows that each expected dialog and message box appeared. The qualifier is remembered
// between calls, so it is forgotten before and after each test, and the logon as USER1 supplies
// the name used when no other is given.
class UpkoAskTest : public maintest::FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        cancelledLogon("USER1");
        filedlg_forgetQualifier();
    }
    void TearDown() override
    {
        filedlg_forgetQualifier();
        FileTest::TearDown();
    }
    std::vector<std::string> boxes() const { return user.log(PlatLogKind::MessageBox); }
};

TEST_F(UpkoAskTest, TheTargetIsCompletedAndALongOneRefused)
{
    // With the limit of 45 this is 40 letters. It fits the field, and only the completed name, 6 +
    // 40 = 46 characters, is too long.
    const std::string over45(UPKO_NAME_MAX - 5, 'A'); // with "USER1." one too many
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"'SYS1.UPKO05'", "SYS1.UPKO05"},
        {"UPKO05", "USER1.UPKO05"},
    };
    // A name in quotes is taken as it stands, without the quotes; one without quotes gets the
    // qualifier in front.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        user.answerDialog(UPKOASK_TARGET_DIALOG, [&](kwbtest::Dialog& d) {
            // Also holds in the second round, so the name given before is not proposed again.
            EXPECT_EQ(d.text(UPKOASK_IDC_TARGET), "");
            d.setText(UPKOASK_IDC_TARGET, c.typed);
            d.ok();
        });
        char name[UPKOASK_NAME_SIZE] = {};
        ASSERT_TRUE(filedlg_askTargetName(window(), name));
        EXPECT_STREQ(name, c.expected);
    }

    std::string kept;
    user.answerDialog(UPKOASK_TARGET_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(UPKOASK_IDC_TARGET, std::string(50, 'B'));
        kept = d.text(UPKOASK_IDC_TARGET);
        // A refused OK leaves the dialog open, so this one script goes through both warnings, in
        // the order the boxes are queued below, and ends with Cancel.
        d.setText(UPKOASK_IDC_TARGET, over45);
        d.ok();
        SetWindowText(d.item(UPKOASK_IDC_TARGET), "");
        d.ok();
        d.cancel();
    });
    user.answerBox(IDOK, kwbtest::BoxMatch{"Dataset name may be no more than 45 characters in length", std::nullopt,
                                           MB_OK | MB_ICONEXCLAMATION});
    user.answerBox(IDOK, kwbtest::BoxMatch{"Enter data set name", std::nullopt, std::nullopt});
    // Cancel must leave the caller's buffer as it was.
    char name[UPKOASK_NAME_SIZE] = "untouched";
    EXPECT_FALSE(filedlg_askTargetName(window(), name));
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(kept.size(), 47u) << "the field takes 47 characters";
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(UpkoAskTest, TheQualifierIsTheUsersUntilAnotherIsGivenAndKept)
{
    EXPECT_STREQ(filedlg_qualifier(), "USER1");
    // Starts as TRUE so that the FALSE checked below must have been written by the call.
    BOOL changed = TRUE;
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(UPKOASK_IDC_QUALIFIER), "USER1");
        d.ok();
    });
    EXPECT_TRUE(filedlg_askQualifier(window(), &changed));
    EXPECT_FALSE(changed);

    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_FALSE(filedlg_askQualifier(window(), &changed));

    // A blank one asks; Cancel keeps the dialog open, OK takes the user's.
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) {
        d.setText(UPKOASK_IDC_QUALIFIER, "SYSA");
        d.ok();
    });
    EXPECT_TRUE(filedlg_askQualifier(window(), &changed));
    EXPECT_TRUE(changed);
    EXPECT_STREQ(util_getPrivateProfileString("HLQUALIF", ""), "SYSA");
    // Drops the remembered value; without this the next check would pass even if nothing had been
    // stored under HLQUALIF.
    filedlg_forgetQualifier();
    EXPECT_STREQ(filedlg_qualifier(), "SYSA") << "read back from the settings";

    const std::string question = "Qualifier must not be blank--using 'USER1' instead.";
    user.answerDialog(UPKOASK_QUALIFIER_DIALOG, [](kwbtest::Dialog& d) {
        SetWindowText(d.item(UPKOASK_IDC_QUALIFIER), "  ");
        // The first OK meets the box answered with Cancel and the dialog stays; the second is
        // answered with OK and closes it. USER1 then replaces SYSA, so `changed` is TRUE.
        d.ok();
        d.ok();
    });
    user.answerBox(IDCANCEL, kwbtest::BoxMatch{question, std::nullopt, std::nullopt});
    user.answerBox(IDOK, kwbtest::BoxMatch{question, std::nullopt, std::nullopt});
    EXPECT_TRUE(filedlg_askQualifier(window(), &changed));
    EXPECT_TRUE(changed);
    EXPECT_STREQ(filedlg_qualifier(), "USER1");
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
