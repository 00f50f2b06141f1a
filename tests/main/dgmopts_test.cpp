// The titles dialog: which unit a change ends, the edits' limit, Undo, and a
// refused unit keeping the dialog open.
#include "main/dgmopts.h"

#include <string>

#include <plat/msgbox.h>

#include "main/uow.h"
#include "uow_fixture.h"

namespace {

// Runs the titles command against a scripted dialog and then checks the chart texts, the Undo menu
// text and the position-dirty flag. SetUp stores three known texts, which runTitles expects to
// find in the dialog, so a test that runs it repeatedly must bring those texts back in between. A
// dialog answer has to be queued before dgmopts_titles is called, because the answer runs while
// the command is still inside its dialog. TearDown clears the texts before the base fixture is
// torn down.
class TitlesTest : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        setChartTitle("Sample plant");
        setChartFoot1("Bundled with the system");
        setChartFoot2("");
    }
    void TearDown() override
    {
        setChartTitle(nullptr);
        setChartFoot1(nullptr);
        setChartFoot2(nullptr);
        UowTest::TearDown();
    }

    // Runs the command with the three edits set as given; null leaves an edit.
    void runTitles(const char* title, const char* foot1, const char* foot2, int button = IDOK)
    {
        user.answerDialog(DGMOPTS_TITLES_DIALOG, [=](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(DGMOPTS_IDC_TITLE), "Sample plant");
            EXPECT_EQ(d.text(DGMOPTS_IDC_FOOT1), "Bundled with the system");
            if (title)
                d.setText(DGMOPTS_IDC_TITLE, title);
            if (foot1)
                d.setText(DGMOPTS_IDC_FOOT1, foot1);
            if (foot2)
                d.setText(DGMOPTS_IDC_FOOT2, foot2);
            d.click(button);
        });
        int32_t validate = 0;
        int32_t mayValidate = 1;
        EXPECT_EQ(dgmopts_titles(DGMOPTS_CMD_TITLES, &validate, &mayValidate), 1);
        // Nothing left pending shows that the command really opened the dialog and used up the
        // queued answer.
        EXPECT_EQ(user.pending(), 0u);
    }
};

// A null text leaves that edit alone, and the set-up text is then expected after OK.
struct TitlesCase {
    const char* name;
    const char* title;
    const char* foot1;
    const char* foot2;
    const char* unit; // null: no unit
};

TEST_F(TitlesTest, OkEndsTheUnitThatNamesWhatChangedAndMarksThePositionsDirty)
{
    const TitlesCase cases[] = {
        {"nothing changed", nullptr, nullptr, nullptr, nullptr},
        {"the same text typed again", "Sample plant", nullptr, nullptr, nullptr},
        {"the title", "Road test", nullptr, nullptr, "change title"},
        {"the first footnote", nullptr, "Moved", nullptr, "change footnotes"},
        {"the second footnote", nullptr, nullptr, "Second", "change footnotes"},
        {"title and a footnote", "Road test", nullptr, "Second", "change title and footnotes"},
    };
    for (const TitlesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Units, Undo text, dirty flag and call log all outlive a case, so each is reset here;
        // otherwise a "nothing changed" case could see traces of the one before.
        dropUnits();
        uow_setCantUndo();
        setPositionDirty(0);
        hiuow_clear();
        runTitles(c.title, c.foot1, c.foot2);
        if (!c.unit) {
            EXPECT_EQ(getPositionDirty(), 0);
            EXPECT_TRUE(undo_menuIsEmpty()) << "no unit was started";
            EXPECT_TRUE(hiuow_calls().empty());
            EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
            continue;
        }
        EXPECT_EQ(getPositionDirty(), 1);
        // For the case "the title" this is "Undo change title", a tab and "Alt+Backspace".
        EXPECT_EQ(undoText(), std::string("Undo ") + c.unit + "\tAlt+Backspace");
        EXPECT_FALSE(undoGreyed());
        EXPECT_STREQ(getChartTitle(), c.title ? c.title : "Sample plant");
        EXPECT_STREQ(getChartFoot1(), c.foot1 ? c.foot1 : "Bundled with the system");
        EXPECT_STREQ(getChartFoot2(), c.foot2 ? c.foot2 : "");
        // Besides testing Undo, this restores the set-up texts that runTitles looks for in the
        // next case.
        uow_backoutMenuUOW();
        EXPECT_STREQ(getChartTitle(), "Sample plant") << "Undo brings the old texts back";
        EXPECT_STREQ(getChartFoot1(), "Bundled with the system");
        EXPECT_STREQ(getChartFoot2(), "");
        EXPECT_EQ(getChanged(), 0);
    }
}

TEST_F(TitlesTest, CancelChangesNothing)
{
    // Two edits are really changed before Cancel, so the old title afterwards means that typed
    // text was dropped.
    runTitles("Road test", "Moved", nullptr, IDCANCEL);
    EXPECT_STREQ(getChartTitle(), "Sample plant");
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_EQ(getPositionDirty(), 0);
}

TEST_F(TitlesTest, EachEditTakesSixtyFourCharacters)
{
    const std::string typed(70, 'T');
    user.answerDialog(DGMOPTS_TITLES_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id : {DGMOPTS_IDC_TITLE, DGMOPTS_IDC_FOOT1, DGMOPTS_IDC_FOOT2}) {
            // Emptied first, so that the set-up text takes up none of the limit: 70 characters are
            // typed and DGMOPTS_TITLE_MAX of them must remain.
            d.setText(id, "");
            d.type(id, typed);
        }
        d.ok();
    });
    int32_t validate = 0;
    int32_t mayValidate = 1;
    dgmopts_titles(DGMOPTS_CMD_TITLES, &validate, &mayValidate);
    const std::string kept(DGMOPTS_TITLE_MAX, 'T');
    EXPECT_EQ(getChartTitle(), kept);
    EXPECT_EQ(getChartFoot1(), kept);
    EXPECT_EQ(getChartFoot2(), kept);
}

TEST_F(TitlesTest, ARefusedUnitKeepsTheDialogOpenAndTheTexts)
{
    setTreatPWSAsReadOnly(1);
    bool stayed = false;
    user.answerDialog(DGMOPTS_TITLES_DIALOG, [&](kwbtest::Dialog& d) {
        // Queued inside the dialog's answer and ahead of d.ok(), since the refusal box comes up
        // during that call.
        user.answerBox(IDOK, {"QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.",
                              std::string(main_getCaption()), MB_OK | MB_ICONERROR});
        d.setText(DGMOPTS_IDC_TITLE, "Road test");
        d.ok();
        stayed = IsWindow(d.hwnd()) && d.text(DGMOPTS_IDC_TITLE) == "Road test";
        // The refused OK left the dialog open, so it has to be cancelled for the command to
        // return; what was seen before that is kept in stayed.
        d.cancel();
    });
    int32_t validate = 0;
    int32_t mayValidate = 1;
    dgmopts_titles(DGMOPTS_CMD_TITLES, &validate, &mayValidate);
    setTreatPWSAsReadOnly(0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_STREQ(getChartTitle(), "Sample plant");
    EXPECT_EQ(getPositionDirty(), 0);
}

} // namespace
