// Set Access Mode: the dialog starts from the current mode, a choice that is
// cancelled or leaves the mode as it was changes nothing, switching sharing
// on takes the UPKO's token, switching off an MCF never created asks
// nothing and deletes nothing on the host, and a file open read-only keeps
// its mode.
#include "mcf_fixture.h"

#include "main/mcfmode.h"
#include "objs/fmgmt.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "support/assert_hook.h"

namespace {

using maintest::Token;

class McfModeTest : public maintest::McfTest {
protected:
    // The store with the token, its file named as an open one's.
    void load(const Token& mcfToken)
    {
        loadStore(mcfToken);
        fMgmt_setCFGFileData((root() + "/cfg/plan.kwb").c_str(), HFILE_ERROR, FALSE);
    }
    // The dialog answered by `act`, then the boxes of `after` with OK (any
    // box for an empty text); the radio buttons' marks as it opened in
    // *marks.
    void runDialog(std::function<void(kwbtest::Dialog&)> act, std::vector<std::string> after = {},
                   std::pair<bool, bool>* marks = nullptr)
    {
        user.answerDialog(MCFMODE_DIALOG, [=](kwbtest::Dialog& d) {
            if (marks != nullptr)
                *marks = {d.checked(MCFMODE_IDC_SINGLE_USER), d.checked(MCFMODE_IDC_MCF)};
            act(d);
        });
        for (const std::string& text : after)
            user.answerBox(IDOK, text.empty() ? kwbtest::BoxMatch{} : maintest::boxText(text));
        EXPECT_EQ(filedlg_setAccessMode(), 1);
        EXPECT_EQ(user.pending(), 0u);
    }
    static Token current() { return Token(rh_getPTOK(), rh_getPTOK() + 18); }
};

TEST_F(McfModeTest, TheDialogStartsAtTheCurrentMode)
{
    load(token(1));
    for (int32_t state : {1, 2, 0}) {
        SCOPED_TRACE(state);
        rh_setMCFenabled(state);
        std::pair<bool, bool> marks;
        runDialog([](kwbtest::Dialog& d) { d.cancel(); }, {}, &marks);
        EXPECT_EQ(marks, std::make_pair(state == 0, state != 0));
    }
}

TEST_F(McfModeTest, ACancelledChoiceAndAnUnchangedOneChangeNothing)
{
    load(token(-1));
    runDialog([](kwbtest::Dialog& d) {
        d.click(MCFMODE_IDC_MCF);
        d.cancel();
    });
    std::pair<bool, bool> marks;
    runDialog([](kwbtest::Dialog& d) { d.ok(); }, {}, &marks);
    EXPECT_EQ(marks, std::make_pair(true, false)) << "the cancelled choice is not remembered";
    EXPECT_EQ(rh_getMCFenabled(), 0);
    EXPECT_EQ(current(), token(-1));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(getChanged(), 0);
}

TEST_F(McfModeTest, SwitchingOnTakesTheUPKOsTokenAndIsCreatedAtClose)
{
    load(token(-1));
    runDialog(
        [](kwbtest::Dialog& d) {
            d.click(MCFMODE_IDC_MCF);
            d.ok();
        },
        {"KWB configuration enabled for MCF sharing. Master Configuration File will be uploaded on close."});
    EXPECT_EQ(rh_getMCFenabled(), 2);
    EXPECT_EQ(current(), token(0));
    EXPECT_EQ(Token(rh_getOldPTOK(), rh_getOldPTOK() + 18), Token(18, 0xFF));
    EXPECT_EQ(getChanged(), 1);
}

TEST_F(McfModeTest, SwitchingOffBeforeTheMCFWasCreatedAsksNothingAndDeletesNothing)
{
    load(token(0));
    rh_setMCFenabled(2);
    runDialog(
        [](kwbtest::Dialog& d) {
            d.click(MCFMODE_IDC_SINGLE_USER);
            d.ok();
        },
        {"KWB configuration disabled for MCF sharing."});
    EXPECT_EQ(boxes().size(), 1u) << "no question before";
    EXPECT_TRUE(sent().empty()) << "nothing asked of the host";
    EXPECT_EQ(rh_getMCFenabled(), 0);
    EXPECT_EQ(current(), token(-1));
}

TEST_F(McfModeTest, SwitchingOffAnExistingMCFDeletesItAfterAsking)
{
    const std::string plan = writeConfig("plan.kwb", token(1));
    putMCF(plan, token(1));
    load(token(1));
    rh_setMCFenabled(1);
    const auto chooseSingleUser = [](kwbtest::Dialog& d) {
        d.click(MCFMODE_IDC_SINGLE_USER);
        d.ok();
    };
    const std::string sure = "This will delete the Master Configuration File on the host - are you sure?";
    runDialog(chooseSingleUser, {sure, "KWB configuration disabled for MCF sharing."});
    EXPECT_EQ(sent(), (std::vector<std::pair<uint32_t, uint32_t>>{{HRB_IDELETE, HRB_MCF}}));
    EXPECT_EQ(rh_getMCFenabled(), 0);
    // A second delete finds none: the host's error is shown and sharing
    // stays on.
    rh_setMCFenabled(1);
    runDialog(chooseSingleUser, {sure, "",
                                 "Deleting the Master Configuration File failed.\nYour configuration therefore "
                                 "remains enabled for MCF sharing.\n"});
    EXPECT_EQ(rh_getMCFenabled(), 1);
}

TEST_F(McfModeTest, AFileOpenReadOnlyKeepsItsModeAndTheHostItsMCF)
{
    kwbtest::ThrowingFatalEnd throwing;
    const std::string plan = writeConfig("plan.kwb", token(1));
    putMCF(plan, token(1));
    struct Case {
        int32_t state;
        int chosen;
    };
    for (const Case c :
         {Case{0, MCFMODE_IDC_MCF}, Case{2, MCFMODE_IDC_SINGLE_USER}, Case{1, MCFMODE_IDC_SINGLE_USER}}) {
        SCOPED_TRACE(c.state);
        load(c.state == 0 ? token(-1) : token(1));
        rh_setMCFenabled(c.state);
        setTreatPWSAsReadOnly(1);
        const Token before = current();
        const int chosen = c.chosen;
        const int fatal = kwbtest::fatalEndOf([&] {
            runDialog(
                [chosen](kwbtest::Dialog& d) {
                    d.click(chosen);
                    d.ok();
                },
                {"The configuration is open read-only: its access mode cannot be changed."});
        });
        setTreatPWSAsReadOnly(0);
        EXPECT_EQ(fatal, 0);
        EXPECT_EQ(boxes().size(), 1u) << "nothing asked";
        EXPECT_TRUE(sent().empty()) << "the host's MCF is kept";
        EXPECT_EQ(rh_getMCFenabled(), c.state);
        EXPECT_EQ(current(), before);
        EXPECT_EQ(getChanged(), 0);
        plat_clearUserLog();
    }
}

} // namespace
