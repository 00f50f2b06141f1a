// Deleting and disconnecting: what each kind allows, the questions asked,
// and that one command is one unit of work that one Undo takes back.
#include "menu_fixture.h"

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objbar.h"
#include "main/command.h"
#include "main/delstandins.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/globalflags.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/test_window.h"

namespace {

using maintest::MenuTest;

// The status line's texts, in order, while it lives.
class StatusTexts {
public:
    StatusTexts() : previous_(objs_setHwndStatus(kwbtest::makeTestWindow("Status", &record))) { texts().clear(); }
    ~StatusTexts() { DestroyWindow(objs_setHwndStatus(previous_)); }
    StatusTexts(const StatusTexts&) = delete;
    StatusTexts& operator=(const StatusTexts&) = delete;
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> seen;
        return seen;
    }

private:
    static LRESULT CALLBACK record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == SB_SETTEXT && lParam != 0)
            texts().emplace_back(reinterpret_cast<const char*>(lParam));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    HWND previous_;
};

constexpr UINT kQuestion = MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2;

class DeleteTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        fMgmt_setCFGFileOpenForUpdate(TRUE);
        display_ = kwbtest::makeTestWindow("Display");
        previousDisplay_ = main_setHWndDisplay(display_);
        setGlobalFlag(28, 1);
    }
    void TearDown() override
    {
        dircred_confirmDeletePortsAnswer() = 0;
        setGlobalFlag(28, 1);
        main_setHWndDisplay(previousDisplay_);
        DestroyWindow(display_);
        MenuTest::TearDown();
    }

    static void select(std::initializer_list<tagHEADER*> objects)
    {
        for (tagHEADER* object : objects) {
            addOCLSelected(object);
            if (!getCurSelection())
                setCurSelection(object);
        }
    }
    // A controller with one segment, and in it `adapters` device adapters
    // of one interface each; the first interface cabled when asked.
    static tagCONTROLLER* controllerChain(int adapters, bool cabled)
    {
        tagCONTROLLER* controller = controller_saveNew();
        tagSEGMENT* segment = segment_saveNew();
        segment_joinToController(segment, controller);
        for (int i = 0; i < adapters; ++i) {
            tagDA* da = DA_saveNew();
            DA_joinToSegment(da, segment);
            tagDEVINT* devInt = devInt_saveNew();
            devInt_joinToDA(devInt, da);
            if (cabled && i == 0)
                hosInt_joinToDevInt(hosInt_saveNew(), devInt, nullptr);
        }
        return controller;
    }
    static std::string fullText(const tagHEADER* object)
    {
        char text[1536];
        fullObjectBarText(object, text, sizeof text);
        return text;
    }
    // Through the command table, as the menu reaches it.
    static void run(UINT id)
    {
        int32_t validate = 0;
        int32_t mayValidate = 1;
        command_doMenuItem(id, &validate, &mayValidate);
        EXPECT_EQ(mayValidate, 0) << "the command validates by itself";
    }

    HWND display_ = nullptr;

private:
    HWND previousDisplay_ = nullptr;
};

TEST_F(DeleteTest, EachKindAllowsWhatItsRulesSay)
{
    tagPATH* path = path_saveNew(1, 1);
    tagCUINT* connected = cuInt_saveNew();
    cmInt_setSuperObj(connected, path);
    tagPATH* cabledPath = path_saveNew(2, 1);
    cabledPath->lConnCount = 1;
    struct Case {
        const char* what;
        tagHEADER* object;
        bool deletable, disconnectable, cable, fibre;
    } cases[] = {
        {"plain controller", &controller_saveNew()->hdr, true, false, false, false},
        {"controller, one cabled chain", &controllerChain(1, true)->hdr, true, false, true, false},
        {"controller, two adapters", &controllerChain(2, true)->hdr, true, false, false, false},
        {"controller, uncabled chain", &controllerChain(1, false)->hdr, true, false, false, false},
        {"cabinet", &cabinet_saveNew()->hdr, true, false, false, false},
        {"unit", &unit_saveNew()->hdr, true, false, false, false},
        {"crossbar switch", &switch_saveNew(2, 1)->hdr, true, false, false, false},
        {"connected CU interface", &connected->cm.hdr, false, true, true, false},
        {"loose CU interface", &cuInt_saveNew()->cm.hdr, false, false, false, false},
        {"loose string interface", &hosInt_saveNew()->cm.hdr, false, false, false, false},
        {"converter 6538", &connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL)->cm.hdr, false, false, false, false},
        {"unconnected path", &path->hdr, false, false, false, false},
        {"connected path", &cabledPath->hdr, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(delete_isDeletable(c.object), c.deletable);
        EXPECT_EQ(delete_canDisconnect(c.object), c.disconnectable);
        EXPECT_EQ(delete_hasEditableCable(c.object), c.cable);
        EXPECT_EQ(delete_hasFiberLink(c.object), c.fibre);
    }
}

TEST_F(DeleteTest, AnEmptySelectionIsNotDeletableAndDeletingItDoesNothing)
{
    EXPECT_FALSE(delete_allSelectedDeletable());
    EXPECT_TRUE(delete_allSelectedDisconnectable());
    dropUnits();
    setChanged(0);
    main_setMenuItems();
    const std::string undo = text(IDM_EDIT_UNDO);
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(text(IDM_EDIT_UNDO), undo);
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
}

TEST_F(DeleteTest, OneObjectIsAskedByNameAndOnlyYesDeletesIt)
{
    tagCABINET* cabinet = cabinet_saveNew();
    select({&cabinet->hdr});
    const std::string question = "Delete " + fullText(&cabinet->hdr) + "?";
    dropUnits();
    for (int answer : {IDNO, IDCANCEL}) {
        user.answerBox(answer, {question, std::nullopt, std::nullopt, display_});
        run(IDM_EDIT_DELETE);
        EXPECT_EQ(op_countObjs(TYPE_CABINET), 1) << answer;
    }
    user.answerBox(IDYES, {question, std::nullopt, std::nullopt, display_});
    run(IDM_EDIT_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
}

TEST_F(DeleteTest, ThreeObjectsAreOneQuestionOneUnitAndOneUndo)
{
    StatusTexts status;
    select({&cabinet_saveNew()->hdr, &cabinet_saveNew()->hdr, &cabinet_saveNew()->hdr});
    dropUnits();
    main_setMenuItems();
    calllog_clear();
    {
        user.answerBox(IDYES, {"Are you sure you want to delete these 3 items?", std::nullopt, kQuestion, display_});
        run(IDM_EDIT_DELETE);
    }
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
    std::vector<std::string> progress;
    for (const std::string& text : StatusTexts::texts())
        if (text.rfind("Deleting", 0) == 0 && (progress.empty() || progress.back() != text))
            progress.push_back(text);
    EXPECT_EQ(progress,
              (std::vector<std::string>{"Deleting item 1 of 3.", "Deleting item 2 of 3.", "Deleting item 3 of 3."}));
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Delete\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 3);
}

TEST_F(DeleteTest, WithTheOptionOffNothingIsAsked)
{
    setGlobalFlag(28, 0);
    select({&cabinet_saveNew()->hdr, &cabinet_saveNew()->hdr});
    dropUnits();
    run(IDM_EDIT_DELETE);
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
}

TEST_F(DeleteTest, TheContextItemDeletesItsObjectInOneUnitAndClearsTheCurrentDialog)
{
    tagCABINET* cabinet = cabinet_saveNew();
    select({&cabinet->hdr});
    dropUnits();
    main_setMenuItems();
    dlg_setCurrentDialog(display_);
    user.answerBox(IDYES, {"Delete " + fullText(&cabinet->hdr) + "?", std::nullopt, std::nullopt, display_});
    run(IDM_POPUP_CAB_DELETE);
    EXPECT_EQ(op_countObjs(TYPE_CABINET), 0);
    EXPECT_EQ(dlg_getCurrentDialog(), nullptr);
    EXPECT_EQ(text(IDM_EDIT_UNDO), "Undo Delete\tAlt+Backspace");
}

TEST_F(DeleteTest, TheConfirmationDialogShowsAndStoresTheOption)
{
    struct Case {
        int32_t flag;
        bool check;
        bool ok;
        int32_t after;
    } cases[] = {{1, false, true, 0}, {0, true, true, 1}, {1, false, false, 1}};
    for (const Case& c : cases) {
        setGlobalFlag(28, c.flag);
        user.answerDialog("CONFIRMDELETE", [&](kwbtest::Dialog& dialog) {
            EXPECT_EQ(dialog.checked(864), c.flag != 0);
            dialog.check(864, c.check);
            if (c.ok)
                dialog.ok();
            else
                dialog.cancel();
        });
        run(IDM_OPTIONS_CONFIRMATION);
        EXPECT_EQ(getGlobalFlagWithDefault(28, 1), c.after);
    }
}

} // namespace
