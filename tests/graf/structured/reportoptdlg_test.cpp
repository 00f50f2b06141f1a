// The report options and GENERATECD under a scripted user: the limitation
// lists filled from the model, their selections kept in the profile and in
// option files, the warnings of a broken file and of a limited kind without
// a selection. A stand-in of the dialog's driver calls the options as the
// driver does.
#include "graf/reportoptions.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/ini.h>

#include "di/cabinet.h"
#include "di/objname.h"
#include "graf/generatecd.h"
#include "hi/chpidtype.h"
#include "objs/profile.h"
#include "objs/undo.h"
#include "paint_fixture.h"
#include "sampleplant.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::Dialog;
using kwbtest::ScriptedUser;

struct DriverFiles {
    std::string profile;
    std::string optionFile;
};
DriverFiles g_files;

// What the driver does with the options, and the scope rules it applies.
INT_PTR CALLBACK generateStandInProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // The profile keeps its options in the section "Report", the option file in "Reports". The
        // tests read each key from its own section, so the two names must not be mixed.
        reportOptions_openDialog(dialog, "Report", g_files.profile.c_str());
        return TRUE;
    }
    // Only button clicks count. A change of selection in a list box arrives as WM_COMMAND too, but
    // with another notification code, and is left to the default handling.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    const int id = LOWORD(wParam);
    if (id == IDOK) {
        // When the check fails, nothing is saved and EndDialog is not reached, so the user can
        // correct the selection. Saving to an option file below makes no such check.
        if (reportOptions_checkLimitations(dialog)) {
            reportOptions_saveDialog(dialog, "Report", g_files.profile.c_str());
            EndDialog(dialog, IDOK);
        }
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else if (id == RPT_IDC_LOAD_OPTIONS) {
        reportOptions_loadFile(dialog, "Reports", g_files.optionFile.c_str());
    } else if (id == RPT_IDC_SAVE_OPTIONS) {
        reportOptions_saveFile(dialog, "Reports", g_files.optionFile.c_str());
    } else if (id == RPT_IDC_XML || id == RPT_IDC_CSV) {
        rpt_enableDiagramReports(dialog, TRUE);
        for (int off : {RPT_IDC_TITLE_PAGE, RPT_IDC_INDEX, RPT_IDC_INDEX_OPTIONS})
            EnableWindow(GetDlgItem(dialog, off), FALSE);
    } else if (id == RPT_IDC_SCOPE_ALL || id == RPT_IDC_SCOPE_VISIBLE || id == RPT_IDC_SCOPE_SELECTED) {
        // In both rpt_enable functions TRUE turns the controls off and FALSE turns them on:
        // limitation controls are off in every scope but Limited, and diagram switches are on only
        // for printed output outside scope Limited.
        rpt_enableLimitControls(dialog, TRUE);
        rpt_enableDiagramReports(dialog, IsDlgButtonChecked(dialog, RPT_IDC_PRINTER) != BST_CHECKED);
    } else if (id == RPT_IDC_SCOPE_LIMITED) {
        rpt_enableLimitControls(dialog, FALSE);
        // This comes after the limitation controls are turned on, so that what it turns off stays
        // off.
        rpt_disableEmptyLimitLists(dialog);
        rpt_enableDiagramReports(dialog, TRUE);
    } else {
        // The first element spells out std::pair so that the type of the braced ones after it is
        // known.
        for (auto [limited, list] : {std::pair{RPT_IDC_PROC_LIMITED, RPT_IDC_PROC_LIST},
                                     {RPT_IDC_SWITCH_LIMITED, RPT_IDC_SWITCH_LIST},
                                     {RPT_IDC_CTRL_LIMITED, RPT_IDC_CTRL_LIST},
                                     {RPT_IDC_CAB_LIMITED, RPT_IDC_CAB_LIST},
                                     {RPT_IDC_XBAR_LIMITED, RPT_IDC_XBAR_LIST}})
            if (id == limited)
                EnableWindow(GetDlgItem(dialog, list), TRUE);
        return FALSE;
    }
    return TRUE;
}

// dialogState asks just these controls for items and a selection, because list box messages mean
// nothing to the others.
constexpr int kListBoxes[] = {RPT_IDC_PROC_LIST, RPT_IDC_SWITCH_LIST, RPT_IDC_CTRL_LIST, RPT_IDC_CAB_LIST,
                              RPT_IDC_XBAR_LIST};

std::vector<int> selectedItems(const Dialog& d, int id)
{
    std::vector<int> selected;
    const int count = static_cast<int>(SendMessage(d.item(id), LB_GETCOUNT, 0, 0));
    // LB_GETSEL gives a positive number for a selected item, 0 for an unselected one and a
    // negative number on error, hence the comparison with 0. If LB_GETCOUNT fails, its negative
    // result lets the loop end at once with an empty selection.
    for (int i = 0; i < count; ++i)
        if (SendMessage(d.item(id), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            selected.push_back(i);
    return selected;
}

// Every control's text, check and enabled state, and every list's items and
// selection, one line each.
std::string dialogState(const Dialog& d)
{
    // A line holds the id, the text in quotes, x or - for the check and e or d for enabled. A list
    // adds its items and the selected indexes, so two items with the second selected end in " [A]
    // [B] #1". Two states compare equal only if the controls also come in the same window order.
    std::string state;
    for (HWND child = GetWindow(d.hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        // The checks below look a control up by its id, so children without a usable one are left
        // out.
        if (id <= 0)
            continue;
        state += std::to_string(id) + " '" + ScriptedUser::text(child) + "' " + (d.checked(id) ? "x" : "-") +
                 (d.enabled(id) ? "e" : "d");
        if (std::find(std::begin(kListBoxes), std::end(kListBoxes), id) != std::end(kListBoxes)) {
            for (const std::string& item : d.items(id))
                state += " [" + item + "]";
            for (int i : selectedItems(d, id))
                state += " #" + std::to_string(i);
        }
        state += "\n";
    }
    return state;
}

class ReportOptionsDialogTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        reportOptions_resetForTest();
        setGnReportSet(0);
        g_files = {getProfileName(), root() + "/ReportOptions.ini"};
        // A null key deletes the whole section, so a test starts without options in the profile.
        WritePrivateProfileString("Report", nullptr, nullptr, g_files.profile.c_str());
    }
    void TearDown() override
    {
        // The options hold pointers to model objects in limitObjects, so they are forgotten before
        // the base fixture takes its own part down.
        reportOptions_resetForTest();
        PaintTest::TearDown();
    }

    // Has to run before the dialog opens, because the limitation lists are filled from the model
    // at that moment.
    void buildSample()
    {
        chpidTypeSet_createBuiltIn();
        plant_ = kwbplant::buildSamplePlant();
        kwbtest::PlacedModel::closeUnit();
    }
    void setProfile(const std::string& lines) const { writeFile(g_files.profile, "[Report]\r\n" + lines); }
    INT_PTR run(std::function<void(Dialog&)> act)
    {
        // The answer is queued first because DialogBoxParam returns only after EndDialog. The
        // script must therefore end in ok() or cancel(), whose id becomes the result.
        user_.answerDialog(GENERATECD_TEMPLATE, std::move(act));
        return DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, generateStandInProc, 0);
    }
    static std::string optionValue(const char* key)
    {
        // The default "(missing)" tells an absent key from an empty one. The read drops one pair
        // of quotes around the value, so a test that cares about them looks at the file's bytes
        // instead.
        char value[4096];
        GetPrivateProfileString("Reports", key, "(missing)", value, sizeof value, g_files.optionFile.c_str());
        return value;
    }
    // Adds the outer quotes only, so it fits names that hold no quote themselves.
    static std::string quoted(const void* object) { return std::string("\"") + nameObjectBarTextPtr(object) + "\""; }

    kwbplant::SamplePlant plant_;
    ScriptedUser user_;
};

TEST_F(ReportOptionsDialogTest, CabinetItemsShowTheirKindAndTheFileStoresTheBareName)
{
    buildSample();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagCABINET* box = generalBox_create("BOX7", "Spare box", "", 2, 1);
    kwbtest::PlacedModel::closeUnit();
    const std::string cabinet = nameObjectBarTextPtr(plant_.cabinet);
    const std::string general = nameObjectBarTextPtr(box);
    EXPECT_EQ(run([&](Dialog& d) {
                  EXPECT_EQ(d.items(RPT_IDC_CAB_LIST), (std::vector<std::string>{"CA: " + cabinet, "GB: " + general}));
                  // Not limited in scope Visible: the limitation controls are off.
                  EXPECT_FALSE(d.enabled(RPT_IDC_CAB_LIMITED));
                  // Each click enables the control used next: the scope turns on the limitation
                  // buttons, and the cabinet button turns on its list.
                  d.click(RPT_IDC_SCOPE_LIMITED);
                  d.click(RPT_IDC_CAB_LIMITED);
                  d.select(RPT_IDC_CAB_LIST, 1);
                  d.click(RPT_IDC_SAVE_OPTIONS);
                  d.ok();
              }),
              IDOK);
    EXPECT_EQ(optionValue("LimitCabinet"), general);
    // The profile's copy of the list keeps its quotes on disk.
    EXPECT_NE(readFile(g_files.profile).find("LimitCabinet=\"" + general + "\"\r\n"), std::string::npos);
    ASSERT_NE(reportOptions_generationOptions(), nullptr);
    // The selection is kept as a pointer to the box's own header, so the entry can be compared by
    // address.
    EXPECT_EQ(reportOptions_generationOptions()->limitObjects[LIMIT_CABINETS], std::vector<tagHEADER*>{&box->hdr});
}

TEST_F(ReportOptionsDialogTest, AllDirectorsStayAStarWhileAllAreSelected)
{
    buildSample();
    ASSERT_EQ(plant_.directors.size(), 2u);
    // Scope Limited in the profile turns the limitation controls on without a click, and the star
    // selects both directors.
    setProfile("Scope=Limited\r\nLimitSwitch=*\r\n");
    run([&](Dialog& d) {
        EXPECT_EQ(selectedItems(d, RPT_IDC_SWITCH_LIST), (std::vector<int>{0, 1}));
        EXPECT_TRUE(d.checked(RPT_IDC_SWITCH_LIMITED));
        EXPECT_TRUE(d.enabled(RPT_IDC_SWITCH_LIST));
        // Another kind's list without a value is not limited, its list off.
        EXPECT_TRUE(d.checked(RPT_IDC_CTRL_NOT_LIMITED));
        EXPECT_FALSE(d.enabled(RPT_IDC_CTRL_LIST));
        d.click(RPT_IDC_SAVE_OPTIONS);
        EXPECT_EQ(optionValue("LimitSwitch"), "*");
        EXPECT_EQ(optionValue("LimitController"), "-");
        // Selecting an item that is already selected takes it out, so only the second director
        // remains and the star gives way to its name.
        d.select(RPT_IDC_SWITCH_LIST, 0);
        d.click(RPT_IDC_SAVE_OPTIONS);
        d.cancel();
    });
    // The profile reader takes the one pair of quotes off.
    EXPECT_EQ(optionValue("LimitSwitch"), nameObjectBarTextPtr(plant_.directors[1]));
    EXPECT_NE(readFile(g_files.optionFile).find("LimitSwitch=" + quoted(plant_.directors[1]) + "\r\n"),
              std::string::npos);
}

TEST_F(ReportOptionsDialogTest, ALimitedKindWithoutSelectionKeepsTheDialogOpenButSavesAsNotLimited)
{
    buildSample();
    // The name matches no object of the plant, so the kind stays limited while its list has no
    // selection.
    setProfile("Scope=Limited\r\nLimitController=\"NO SUCH CONTROLLER\"\r\n");
    user_.answerDialog(GENERATECD_TEMPLATE, [&](Dialog& d) {
        EXPECT_TRUE(d.checked(RPT_IDC_CTRL_LIMITED));
        EXPECT_TRUE(selectedItems(d, RPT_IDC_CTRL_LIST).empty());
        d.ok();
        EXPECT_TRUE(IsWindowVisible(d.hwnd()));
        d.click(RPT_IDC_SAVE_OPTIONS);
        EXPECT_EQ(optionValue("LimitController"), "-");
        d.select(RPT_IDC_CTRL_LIST, 2);
        d.ok();
    });
    // The box is queued before the dialog opens, because it appears inside the first ok(). The
    // second ok() finds controller 2 selected and brings no box.
    user_.answerBox(IDOK, {.text = "The report settings specify to limit the report for controllers, but no object "
                                   "of limitations list 'Controllers' was selected.\r\nPlease select one or more "
                                   "objects of list 'Controllers', or specify 'Not Limited'.",
                           .caption = std::nullopt,
                           .style = MB_OK | MB_ICONWARNING});
    EXPECT_EQ(DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, generateStandInProc, 0), IDOK);
    char value[256];
    GetPrivateProfileString("Report", "LimitController", "", value, sizeof value, g_files.profile.c_str());
    EXPECT_EQ(std::string(value),
              nameObjectBarTextPtr(reportOptions_dialogOptions()->limitObjects[LIMIT_CONTROLLERS].at(0)));
}

TEST_F(ReportOptionsDialogTest, SyntaxProblemsOfTheFileAreWarnedOnceTheControlsAreSet)
{
    buildSample();
    // One broken list is warned of by its kind, two or more by a common text. The title in both
    // cases shows that the other keys are still taken.
    const struct {
        const char* lines;
        const char* warning;
    } cases[] = {
        {"Title=Kept\r\nLimitController=\"C\"x\r\n",
         "The selection of the Controller limitation list was not initialized due to a syntax problem of the report "
         "option file. Please check the selection of the limitation listbox."},
        {"Title=Kept\r\nLimitController=\"C\"x\r\nLimitCabinet=\"open\r\n",
         "The selection of some limitation lists were not initialized due to syntax problems of the report option "
         "file. Please check the selections of the limitation listboxes."},
    };
    for (const auto& c : cases) {
        // Without this the second case would keep the record of the first, since the profile is
        // read at the first opening only.
        reportOptions_resetForTest();
        setProfile(c.lines);
        // The box comes while the dialog opens, before the user acts on it.
        user_.answerBox(IDOK, {.text = c.warning, .caption = std::nullopt, .style = MB_OK | MB_ICONWARNING});
        user_.answerDialog(GENERATECD_TEMPLATE, [](Dialog& d) {
            EXPECT_EQ(d.text(RPT_IDC_TITLE), "Kept");
            EXPECT_TRUE(d.checked(RPT_IDC_CTRL_NOT_LIMITED));
            d.cancel();
        });
        DialogBoxParam(graf_resourceModule(), GENERATECD_TEMPLATE, main_, generateStandInProc, 0);
    }
}

TEST_F(ReportOptionsDialogTest, TheProfileIsReadOnlyAtTheFirstOpeningButTheUserFieldsEveryTime)
{
    buildSample();
    setProfile("Title=First\r\nUserFields=1\r\n");
    run([](Dialog& d) {
        EXPECT_EQ(d.text(RPT_IDC_TITLE), "First");
        d.setText(RPT_IDC_TITLE, "Edited but cancelled");
        d.cancel();
    });
    // Field n stands for bit n - 1, so field 1 gives 0x1, and field 3 at the second opening gives
    // 0x4.
    EXPECT_EQ(getGnReportSet(), 0x1);
    setProfile("Title=Second\r\nUserFields=3\r\n");
    run([](Dialog& d) {
        // Neither the cancelled edit nor the profile's new title is seen here: the record from the
        // first opening stays in use. The ok() below then writes it over "Second".
        EXPECT_EQ(d.text(RPT_IDC_TITLE), "First");
        d.ok();
    });
    EXPECT_EQ(getGnReportSet(), 0x4);
    char title[80];
    GetPrivateProfileString("Report", "Title", "", title, sizeof title, g_files.profile.c_str());
    EXPECT_STREQ(title, "First");
}

// The sample's plant is what the bundled sample file holds, byte for byte.
TEST_F(ReportOptionsDialogTest, AnOptionFileWrittenForTheSampleReadsBackIntoTheSameDialog)
{
    buildSample();
    std::string saved;
    run([&](Dialog& d) {
        EXPECT_EQ(d.items(RPT_IDC_SWITCH_LIST).size(), 2u);
        EXPECT_EQ(d.items(RPT_IDC_CTRL_LIST).size(), 9u);
        EXPECT_EQ(d.items(RPT_IDC_PROC_LIST).size(), 2u);
        d.setText(RPT_IDC_TITLE, "Sample, limited");
        d.setText(RPT_IDC_NOTE1, "say \"x\"");
        // Diagram boxes unchecked while they can be: a file without their
        // keys reads them as off.
        for (int id :
             {RPT_IDC_SWITCH_DIAGRAM, RPT_IDC_CONTROLLER_DIAGRAM, RPT_IDC_STRING_DIAGRAM, RPT_IDC_CROSSBAR_DIAGRAM})
            d.check(id, false);
        // From this click on the diagram boxes are disabled, so they had to be unchecked before
        // it.
        d.click(RPT_IDC_XML);
        d.click(RPT_IDC_SCOPE_LIMITED);
        d.check(RPT_IDC_CTC, false);
        d.click(RPT_IDC_SWITCH_LIMITED);
        d.select(RPT_IDC_SWITCH_LIST, 1);
        d.click(RPT_IDC_CTRL_LIMITED);
        for (int i : {0, 3, 8})
            d.select(RPT_IDC_CTRL_LIST, i);
        d.click(RPT_IDC_PROC_LIMITED);
        d.select(RPT_IDC_PROC_LIST, 0);
        d.select(RPT_IDC_PROC_LIST, 1);
        d.click(RPT_IDC_SAVE_OPTIONS);
        // Taken after the save and before cancel(), so it shows exactly the state the file was
        // written from.
        saved = dialogState(d);
        d.cancel();
    });
    EXPECT_EQ(optionValue("Output"), "XML");
    EXPECT_EQ(optionValue("Scope"), "Limited");
    EXPECT_EQ(optionValue("LimitProcessor"), "*");
    EXPECT_EQ(optionValue("CTC"), "N");
    // Output XML and scope Limited each rule the diagram keys out, so the file does not hold them
    // at all.
    EXPECT_EQ(optionValue("SwitchDiagram"), "(missing)");
    const std::string controllers = optionValue("LimitController");
    // Three selected controllers are joined by two commas.
    EXPECT_EQ(std::count(controllers.begin(), controllers.end(), ','), 2) << controllers;

    // A later run: the profile knows nothing of it, the file brings it back.
    reportOptions_resetForTest();
    run([&](Dialog& d) {
        // A fresh dialog must differ from the saved one, or the comparison after the load would
        // prove nothing.
        EXPECT_NE(dialogState(d), saved);
        d.click(RPT_IDC_LOAD_OPTIONS);
        EXPECT_EQ(dialogState(d), saved);
        d.cancel();
    });
}

} // namespace
