// The discovery wizard's options page on the bundled sample: the options
// as the settings file holds them, the CU number that every run starts
// without, the host's prompt list of control units, the policy dialog, and
// Next, which runs the discovery, and Back, which does not.
#include "main/nubo/nubowizardpageoption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "main/nubo/nubopolicy.h"
#include "nubowiz_fixture.h"

namespace maintest {
namespace {

// Adds the way to the options page: onOptions writes the scope and the full mode, then starts a
// run and steps to the page, so the page finds the settings in place when it is first shown. The
// configuration is passed through so that the standalone tests share these helpers.
class NuboOptionsTest : public NuboWizardFixture {
protected:
    explicit NuboOptionsTest(DialogConfig config = DialogConfig::online) : NuboWizardFixture(config) {}

    // The drop-down of the page's combo box opened.
    static void dropDownOnPage(kwbtest::Dialog& sheet, int id)
    {
        HWND combo = sheet.item(id);
        // Sends the page what a combo box sends its parent when its list opens: the control's id
        // in the low word, the notification in the high word and the combo's handle. SendMessage
        // returns only after the page has handled it, so any answer the page will need must be
        // queued before this call.
        SendMessage(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo));
    }

    // The options page of a run with the settings given.
    void onOptions(const char* discover, const char* fullMode, const std::function<void(kwbtest::Dialog&)>& act)
    {
        // A null value removes the key while "" stores an empty one, so the callers can test a
        // missing setting and an empty one separately.
        setSetting(NUBOWIZ_KEY_DISCOVER, discover);
        setSetting(NUBOWIZ_KEY_FULLMODE, fullMode);
        run([&](kwbtest::Dialog& sheet) {
            toOptions(sheet);
            act(sheet);
        });
    }
};

class NuboOptionsStandaloneTest : public NuboOptionsTest {
protected:
    NuboOptionsStandaloneTest() : NuboOptionsTest(DialogConfig::standalone) {}
};

TEST_F(NuboOptionsTest, ThePageShowsTheOptionsTheSettingsHold)
{
    // Covers each valid scope, both full modes and the fallbacks. A missing, empty or unknown
    // value, such as "7" with "9", gives the new controllers without full mode. Only "2" checks
    // the full mode box.
    struct Case {
        const char* discover;
        const char* fullMode;
        int checkedScope;
        bool fullModeChecked;
    } cases[] = {
        {nullptr, nullptr, NUBOOPT_IDC_NEW, false}, {"1", "2", NUBOOPT_IDC_NEW, true},
        {"2", "1", NUBOOPT_IDC_ALL, false},         {"3", "2", NUBOOPT_IDC_CONTAINING_CU, true},
        {"7", "9", NUBOOPT_IDC_NEW, false},         {"", "", NUBOOPT_IDC_NEW, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.discover ? c.discover : "(none)") + "/" + (c.fullMode ? c.fullMode : "(none)"));
        // Stands for a number left by an earlier run. It is written anew for each case, as every
        // run has to remove it both from the field and from the settings, even a run that is
        // cancelled.
        setSetting(NUBOWIZ_KEY_DISCOVER_CU, "0123");
        onOptions(c.discover, c.fullMode, [&](kwbtest::Dialog& sheet) {
            for (int id : {NUBOOPT_IDC_NEW, NUBOOPT_IDC_ALL, NUBOOPT_IDC_CONTAINING_CU})
                EXPECT_EQ(sheet.checked(id), id == c.checkedScope) << id;
            EXPECT_EQ(sheet.enabled(NUBOOPT_IDC_CU), c.checkedScope == NUBOOPT_IDC_CONTAINING_CU);
            EXPECT_EQ(sheet.text(NUBOOPT_IDC_CU), "") << "every run starts without a CU number";
            EXPECT_EQ(sheet.checked(NUBOOPT_IDC_FULLMODE), c.fullModeChecked);
        });
        EXPECT_STREQ(util_getPrivateProfileString(NUBOWIZ_KEY_DISCOVER_CU, ""), "");
    }
}

TEST_F(NuboOptionsTest, AnEmptyOrNonHexadecimalCuNumberKeepsThePageAndSavesNothing)
{
    // One value is empty. The other has the right length of four, but G is not a hexadecimal
    // digit.
    for (const char* typed : {"", "12G4"}) {
        SCOPED_TRACE(typed);
        onOptions("3", "1", [&](kwbtest::Dialog& sheet) {
            sheet.setText(NUBOOPT_IDC_CU, typed);
            sheet.check(NUBOOPT_IDC_FULLMODE, true);
            user.answerBox(IDOK);
            sheet.click(ID_WIZNEXT);
            EXPECT_EQ(sheet.caption(), "Autoconfiguration - Options");
        });
        // The box was checked, which would be saved as "2". The old "1" shows that the number is
        // checked before any option is written, and that the cancel afterwards saves nothing
        // either.
        EXPECT_EQ(setting(NUBOWIZ_KEY_FULLMODE), "1");
        EXPECT_TRUE(wizard_->controllers().empty());
    }
}

TEST_F(NuboOptionsTest, BackSavesTheOptionsWithoutDiscovering)
{
    onOptions("1", "1", [&](kwbtest::Dialog& sheet) {
        sheet.click(NUBOOPT_IDC_CONTAINING_CU);
        EXPECT_TRUE(sheet.enabled(NUBOOPT_IDC_CU));
        // Typed in lower case on purpose: the page saves it in capitals, as 4A10.
        sheet.setText(NUBOOPT_IDC_CU, "4a10");
        sheet.check(NUBOOPT_IDC_FULLMODE, true);
        sheet.click(ID_WIZBACK);
        EXPECT_EQ(sheet.caption(), "Autoconfiguration - Welcome");
    });
    EXPECT_EQ(setting(NUBOWIZ_KEY_DISCOVER), "3");
    EXPECT_EQ(setting(NUBOWIZ_KEY_DISCOVER_CU), "4A10");
    EXPECT_EQ(setting(NUBOWIZ_KEY_FULLMODE), "2");
    EXPECT_TRUE(wizard_->controllers().empty());
}

TEST_F(NuboOptionsTest, TheCuFieldTakesFourCharactersAndIsEnabledOnlyForItsScope)
{
    onOptions("3", "1", [&](kwbtest::Dialog& sheet) {
        // Typed and not set, because the text limit of such a field holds for keyboard input and
        // not for text set by the program. The fifth character is dropped.
        sheet.type(NUBOOPT_IDC_CU, "12345");
        EXPECT_EQ(sheet.text(NUBOOPT_IDC_CU), "1234");
        sheet.click(NUBOOPT_IDC_ALL);
        EXPECT_FALSE(sheet.enabled(NUBOOPT_IDC_CU));
        sheet.click(NUBOOPT_IDC_CONTAINING_CU);
        EXPECT_TRUE(sheet.enabled(NUBOOPT_IDC_CU));
    });
}

TEST_F(NuboOptionsTest, ThePromptListShowsTheHostsEntriesAndAChosenOneLeavesItsNumberAlone)
{
    // The host packs its columns without gaps: four characters of number, ten for the next column,
    // then the description. The list puts two blanks between columns, so "DASD001" with its three
    // padding blanks is followed by five. The second entry's own trailing blanks are cut, and the
    // two left are the separator.
    const std::vector<std::string> entries = {"0123DASD001   first control unit", "4A10TAPE7     "};
    answerPrompt(entries);
    onOptions("3", "1", [&](kwbtest::Dialog& sheet) {
        sheet.setText(NUBOOPT_IDC_CU, "0123");
        dropDownOnPage(sheet, NUBOOPT_IDC_CU);
        EXPECT_EQ(sheet.items(NUBOOPT_IDC_CU),
                  (std::vector<std::string>{"0123  DASD001     first control unit", "4A10  TAPE7  "}));
        // The choice drops the list down again.
        answerPrompt(entries);
        // Index 1 is the second entry. Its whole line is chosen, but only the four characters of
        // the number may reach the field.
        sheet.select(NUBOOPT_IDC_CU, 1);
        user.pump();
        EXPECT_EQ(sheet.text(NUBOOPT_IDC_CU), "4A10");
    });
    // The number already in the field goes to the host with the request for the list.
    EXPECT_TRUE(promptAsked("0123"));
}

TEST_F(NuboOptionsTest, AFailedPromptShowsTheHostsErrorAndLeavesTheList)
{
    failNext(HRB_PROMPT);
    onOptions("3", "1", [&](kwbtest::Dialog& sheet) {
        // Queued first, because the error comes up inside the drop-down call. The list must then
        // stay empty and the page usable.
        answerHostMessage();
        dropDownOnPage(sheet, NUBOOPT_IDC_CU);
        user.pump();
        EXPECT_TRUE(sheet.items(NUBOOPT_IDC_CU).empty());
    });
}

TEST_F(NuboOptionsStandaloneTest, NextSavesTheOptionsAndDiscoversWithThem)
{
    setSwitch("EnableNubo", true);
    onOptions("1", "1", [&](kwbtest::Dialog& sheet) {
        sheet.click(NUBOOPT_IDC_ALL);
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.caption(), "Autoconfiguration - Discovered Controller List");
    });
    // The scope changed by the click is saved as "2", while the untouched full mode is written
    // back as it was. Next saves before it moves on, so both hold although the run is cancelled on
    // the next page.
    EXPECT_EQ(setting(NUBOWIZ_KEY_DISCOVER), "2");
    EXPECT_EQ(setting(NUBOWIZ_KEY_FULLMODE), "1");
    EXPECT_FALSE(wizard_->controllers().empty()) << "the sample's controllers";
    EXPECT_EQ(wizard_->availability(), NUBO_AVAILABLE);
}

TEST_F(NuboOptionsStandaloneTest, PoliciesOpensThePolicyDialog)
{
    std::string opened;
    onOptions("1", "1", [&](kwbtest::Dialog& sheet) {
        // The dialog is modal within the click below, so its script is queued first. Its caption
        // is kept outside the lambda: if the dialog never opened, the string stays empty and the
        // last check fails.
        user.answerDialog(NUBO_POLICYTAB_POLICY, [&](kwbtest::Dialog& policies) {
            opened = policies.caption();
            policies.cancel();
        });
        sheet.click(NUBOOPT_IDC_POLICIES);
        EXPECT_EQ(sheet.caption(), "Autoconfiguration - Options");
    });
    EXPECT_EQ(opened, "Autoconfiguration Policies");
}

} // namespace
} // namespace maintest
