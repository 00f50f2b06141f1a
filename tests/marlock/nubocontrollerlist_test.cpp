// The discovered controller list in the program, standalone with the
// discovery switched on ([qavtrace] EnableNubo) over the bundled sample:
// Utilities > Autoconfiguration..., Next twice lists the twelve sample
// controllers new ones first; Include and Exclude change every selected
// row; attended Next proposes the first included controller and shows the
// proposed control units; unattended Next configures every included one,
// in NLT's order with NLTControllerSort, and shows the summary, after which
// Cancel reads "Close".
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpagecontrollerlist.h"
#include "nubo_program.h"
#include "objs/profile.h"
#include "support/imt_text.h"

namespace nubocontrollerlist {
namespace {

using Serials = std::vector<std::string>;

class ControllerListProgram : public marlocktest::NuboProgram<marlocktest::ProgramTest> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        setTraceSetting("EnableNubo", "yes");
    }
    static Serials serials(const std::vector<s_NuboController*>& controllers)
    {
        Serials out;
        for (const s_NuboController* c : controllers)
            out.emplace_back(c->serial);
        return out;
    }
    static s_NuboController* row(kwbtest::Dialog& sheet, const char* serial)
    {
        for (s_NuboController* c : list(sheet)->getAllObjects())
            if (std::strcmp(c->serial, serial) == 0)
                return c;
        ADD_FAILURE() << serial << " is not listed";
        return nullptr;
    }
    // The rows of the serials selected, the first alone, the others added.
    static void selectRows(kwbtest::Dialog& sheet, const Serials& chosen)
    {
        for (size_t i = 0; i < chosen.size(); ++i) {
            const int at = rowOf(sheet, chosen[i].c_str());
            ASSERT_GE(at, 0) << chosen[i];
            if (i == 0)
                sheet.select(NUBOCTL_IDC_LIST, at);
            else
                sheet.ctrlSelect(NUBOCTL_IDC_LIST, at);
        }
    }
    // Utilities > Autoconfiguration..., Next on the welcome page and on the
    // options page: the controller list; `act` works on it, and `within`
    // scripts what it waits for meanwhile.
    void onControllerList(std::function<void(kwbtest::Dialog&)> act, const std::function<void()>& within = {})
    {
        startStandalone();
        openControllerList(act);
        if (within)
            within();
        closeAndConfirm();
        const std::string path = tempDir() + "/plan.kwb";
        writeFile(path, readFile(KWB_SAMPLE_FILE));
        EXPECT_EQ(run(path), 0);
        EXPECT_EQ(user.pending(), 0u);
    }
};

TEST_F(ControllerListProgram, TheSampleListsNewControllersFirstAndNextWaitsForAnIncludedOne)
{
    onControllerList([&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.text(NUBOCTL_IDC_SCOPE), "New controllers only");
        EXPECT_EQ(sheet.text(NUBOCTL_IDC_FULLMODE), "No");
        EXPECT_TRUE(sheet.checked(NUBOCTL_IDC_ATTENDED));
        EXPECT_FALSE(sheet.checked(NUBOCTL_IDC_UNATTENDED));
        EXPECT_EQ(sheet.text(NUBOCTL_IDC_COUNT), "Number of objects listed: 12");
        EXPECT_EQ(sheet.text(NUBOCTL_IDC_HINT), "To enable button Next, include at least one controller\n");
        // New descending first, then type, model and the rest; Include last.
        EXPECT_EQ(serials(list(sheet)->getAllObjects()),
                  (Serials{"28824", "43560", "98765", "15663", "17791", "28251", "12353", "34211", "56134", "67884",
                           "14564", "18321"}));
        EXPECT_FALSE(sheet.enabled(ID_WIZNEXT));
        EXPECT_TRUE(sheet.enabled(ID_WIZBACK));
        EXPECT_FALSE(sheet.enabled(NUBOCTL_IDC_INCLUDE));
        EXPECT_FALSE(sheet.enabled(NUBOCTL_IDC_EXCLUDE));
        // No proposal yet: Cancel leaves without a question.
        sheet.cancel();
    });
}

TEST_F(ControllerListProgram, IncludeAndExcludeChangeEverySelectedRowAndDecideNext)
{
    onControllerList([&](kwbtest::Dialog& sheet) {
        selectRows(sheet, {"28251", "67884", "18321"});
        user.pump();
        EXPECT_TRUE(sheet.enabled(NUBOCTL_IDC_INCLUDE));
        click(sheet, NUBOCTL_IDC_INCLUDE);
        for (const char* serial : {"28251", "67884", "18321"})
            EXPECT_STREQ(row(sheet, serial)->selected, "Y") << serial;
        EXPECT_STREQ(row(sheet, "28824")->selected, "N");
        EXPECT_EQ(sheet.text(NUBOCTL_IDC_HINT), "");
        EXPECT_TRUE(sheet.enabled(ID_WIZNEXT));
        selectRows(sheet, {"28251", "67884", "18321"});
        click(sheet, NUBOCTL_IDC_EXCLUDE);
        for (const char* serial : {"28251", "67884", "18321"})
            EXPECT_STREQ(row(sheet, serial)->selected, "N") << serial;
        EXPECT_FALSE(sheet.enabled(ID_WIZNEXT));
        sheet.cancel();
    });
}

TEST_F(ControllerListProgram, AttendedNextProposesTheFirstIncludedInListOrderAndKeepsItsState)
{
    onControllerList(
        [&](kwbtest::Dialog& sheet) {
            selectRows(sheet, {"28251", "43560"});
            click(sheet, NUBOCTL_IDC_INCLUDE);
            // 43560, new, is listed before 28251.
            s_NuboController* first = row(sheet, "43560");
            s_NuboController* second = row(sheet, "28251");
            ASSERT_TRUE(first && second);
            click(sheet, ID_WIZNEXT);
            EXPECT_EQ(pageCaption(sheet), "Autoconfiguration - Proposed Control Unit List");
            EXPECT_STREQ(first->state, "Y");
            EXPECT_EQ(first->savedState, 'F') << "the state a rejection restores";
            EXPECT_EQ(first->cus.size(), 5u);
            EXPECT_STREQ(second->state, "N") << "waits for the next run";
            EXPECT_TRUE(second->cus.empty());
            // The proposal page stops the run back to the controller list,
            // whose Cancel ends the wizard.
            sheet.cancel();
            user.pump();
            EXPECT_EQ(pageCaption(sheet), "Autoconfiguration - Discovered Controller List");
            sheet.cancel();
        },
        [this] {
            user.answerBox(IDYES, {std::string("Stop configuration of controller 43560 and return to controller list?"),
                                   std::nullopt, std::nullopt});
        });
}

TEST_F(ControllerListProgram, UnattendedNextConfiguresTheIncludedInNltOrderAndCancelThenReadsClose)
{
    setTraceSetting("NLTControllerSort", "yes");
    const Serials included{"67884", "28251", "12353", "28824"};
    onControllerList([&](kwbtest::Dialog& sheet) {
        selectRows(sheet, included);
        click(sheet, NUBOCTL_IDC_INCLUDE);
        std::vector<s_NuboController*> chosen;
        for (const std::string& serial : included)
            chosen.push_back(row(sheet, serial.c_str()));
        s_NuboController* other = row(sheet, "34211");
        sheet.check(NUBOCTL_IDC_UNATTENDED);
        click(sheet, ID_WIZNEXT);
        EXPECT_EQ(pageCaption(sheet), "Autoconfiguration - Summary");
        for (const s_NuboController* c : chosen)
            EXPECT_STREQ(c->state, "Y") << c->serial;
        EXPECT_STREQ(other->state, "N");
        char mode[8] = "";
        GetPrivateProfileString(getINISectionName(), NUBOWIZ_KEY_PROPOSE, "", mode, sizeof mode, getProfileName());
        EXPECT_STREQ(mode, "2");
        // New first, then by type and serial.
        const std::string trace = kwbtest::imtText();
        size_t at = trace.find("included controllers sorted in NLT-order:");
        for (const char* line : {"  0: 28824", "  1: 12353", "  2: 28251", "  3: 67884"}) {
            at = trace.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << "\n" << trace;
        }
        click(sheet, ID_WIZNEXT);
        ASSERT_EQ(pageCaption(sheet), "Autoconfiguration - Discovered Controller List");
        EXPECT_EQ(sheet.text(IDCANCEL), "Close");
        // The sample's proposals ask no host: a new discovery stays
        // possible, and Close leaves at once.
        EXPECT_TRUE(sheet.enabled(ID_WIZBACK));
        EXPECT_FALSE(sheet.enabled(ID_WIZNEXT)) << "the configured ones are excluded again";
        sheet.cancel();
    });
}

} // namespace
} // namespace nubocontrollerlist
