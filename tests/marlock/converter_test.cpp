// The converter dialogs in the program on a copy of the bundled sample,
// standalone, over what the sample lacks and the test adds as an import
// would bring it: a converter above DASD07's first CU interface,
// shown by the object edit ("CVTR"), edited from its pop-up's Edit...
// ("CVTR_EDIT") and offered for replacement by Replace... ("CVTR_REPLACE",
// with one free converter of its kind); Edit > Converter... creates CV01,
// which the list then shows.
#include "program_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include <plat/menu.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "graf/select.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/convertr.h"
#include "main/objlistdlg.h"
#include "main/uow.h"
#include "support/sample_interfaces.h"

namespace {

using marlocktest::ProgramTest;

class ConverterProgram : public ProgramTest {
protected:
    void openCopy()
    {
        const std::string path = tempDir() + "/plan.kwb";
        writeFile(path, readFile(KWB_SAMPLE_FILE));
        path_ = path;
        startStandalone();
    }
    static tagCONNECTOR* converter(const char* label, uint16_t kind)
    {
        tagCONNECTOR* made = connector_saveNew(kind);
        std::strcpy(made->szName, label);
        return made;
    }
    // The converter selected in the diagram, the command given.
    void converterCommand(tagCONNECTOR* const& converter, UINT id)
    {
        user.whenIdle([this, &converter, id] {
            sel_clearSelections();
            sel_selectObj(&converter->cm.hdr);
            main_command(id);
            sel_clearSelections();
        });
    }

    std::string path_;
};

TEST_F(ConverterProgram, AConverterInUseIsShownEditedAndOfferedForReplacement)
{
    openCopy();
    tagCONNECTOR* inUse = nullptr;
    user.whenIdle([&] {
        uow_startNull(__FILE_NAME__, __LINE__);
        inUse = converter("CV01", CONNECTOR_PARALLEL_TO_SERIAL);
        converter_insertAbove(inUse, kwbtest::sampleCuInterface("DASD07", 0));
        converter("CV02", CONNECTOR_PARALLEL_TO_SERIAL);
        uow_markForBuild();
        uow_end("");
    });
    user.whenIdle([&] { convertr_runConverterDialog(state().mainWindow, inUse); });
    std::string label;
    user.answerDialog(CVTR_DIALOG, [&](kwbtest::Dialog& d) {
        picture("CVTR");
        d.cancel();
    });
    converterCommand(inUse, IDM_POPUP_CVTR_EDIT);
    user.answerDialog(CVTR_EDIT_DIALOG, [&](kwbtest::Dialog& d) {
        label = d.text(CVTR_IDC_LABEL);
        picture("CVTR_EDIT");
        d.cancel();
    });
    converterCommand(inUse, IDM_POPUP_CVTR_REPLACE);
    std::vector<std::string> free;
    bool okEnabled = false;
    user.answerDialog(CVTR_REPLACE_DIALOG, [&](kwbtest::Dialog& d) {
        free = d.items(CVTR_IDC_AVAILABLE);
        okEnabled = d.enabled(IDOK);
        picture("CVTR_REPLACE");
        d.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path_), 0);
    EXPECT_EQ(label, "CV01");
    ASSERT_EQ(free.size(), 1u) << "CV02, free and of the same kind";
    EXPECT_NE(free.front().find("CV02"), std::string::npos);
    EXPECT_TRUE(okEnabled);
}

TEST_F(ConverterProgram, TheConverterListCreatesAConverterAndShowsIt)
{
    openCopy();
    user.whenIdle([] { plat_userMenuCommand(state().mainWindow, IDM_EDIT_CONVERTER); });
    std::string before, after, cancel;
    user.answerDialog(CONVLIST_DIALOG, [&](kwbtest::Dialog& d) {
        before = d.text(OBJLIST_IDC_COUNT);
        d.click(CONVLIST_IDC_CREATE);
        after = d.text(OBJLIST_IDC_COUNT);
        cancel = d.text(IDCANCEL);
        d.cancel();
    });
    std::vector<std::string> kinds;
    user.answerDialog(CVTR_CREATE_DIALOG, [&](kwbtest::Dialog& c) {
        kinds = c.items(CVTR_IDC_KIND);
        c.select(CVTR_IDC_KIND, 1);
        c.setText(CVTR_IDC_LABEL, "CV01");
        c.ok();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path_), 0);
    EXPECT_EQ(before, "Number of objects listed: 0");
    EXPECT_EQ(after, "Number of objects listed: 1");
    EXPECT_EQ(cancel, "Close");
    EXPECT_EQ(kinds, (std::vector<std::string>{"Parallel -> Serial", "Serial -> Parallel"}));
}

} // namespace
