// The user-field dialogs: the titles with their defaults, the duplicates
// refused and backed out, and one object's texts, each change one unit of
// work that Undo takes back; refused units keep a dialog open.
#include "main/userflds.h"

#include <gtest/gtest.h>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/driver.h>
#include <plat/msgbox.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/objname.h"
#include "main/dlgaccess.h"
#include "objs/pstring.h"
#include "uow_fixture.h"

namespace maintest {
namespace {

using Edits = std::map<int, std::string>; // field index 0 to 19: the text set

class UserFieldTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        kept_ = titles();
        for (int i = 0; i < USERFLDS_COUNT; ++i)
            std::snprintf(getSZUserFieldTitle(i), OBJS_USER_FIELD_TITLE_SIZE, "Title %d", i + 1);
    }
    void TearDown() override
    {
        for (int i = 0; i < USERFLDS_COUNT; ++i)
            lstrcpyn(getSZUserFieldTitle(i), kept_[static_cast<size_t>(i)].c_str(), OBJS_USER_FIELD_TITLE_SIZE);
        UowTest::TearDown();
    }
    static std::vector<std::string> titles()
    {
        std::vector<std::string> all;
        for (int i = 0; i < USERFLDS_COUNT; ++i)
            all.emplace_back(getSZUserFieldTitle(i));
        return all;
    }
    static std::vector<std::string> fixtureTitles()
    {
        std::vector<std::string> all;
        for (int i = 0; i < USERFLDS_COUNT; ++i)
            all.push_back("Title " + std::to_string(i + 1));
        return all;
    }
    // The help-was-called flag and the help lines since the last call.
    std::vector<std::string> takeHelp()
    {
        std::vector<std::string> lines;
        if (getGbHelpCalled())
            for (const PlatLogEntry& e : plat_userLog())
                if (e.kind == PlatLogKind::Help)
                    lines.push_back(e.text);
        setGbHelpCalled(0);
        plat_clearUserLog();
        return lines;
    }
    static void set(kwbtest::Dialog& d, int firstEdit, const Edits& edits)
    {
        // Typing nothing over the selection leaves it: an empty text is set.
        for (const auto& [field, text] : edits)
            if (text.empty())
                SetDlgItemText(d.hwnd(), firstEdit + field, "");
            else
                d.setText(firstEdit + field, text);
    }

private:
    std::vector<std::string> kept_;
};

class FieldNamesTest : public UserFieldTest {
protected:
    INT_PTR runNames(const Edits& edits, std::function<void(kwbtest::Dialog&)> before = {})
    {
        user.answerDialog(USERFLDS_NAMES_DIALOG, [&](kwbtest::Dialog& d) {
            if (before)
                before(d);
            set(d, USERFLDS_IDC_NAME_EDIT, edits);
            d.ok();
        });
        const INT_PTR result = userflds_customizeNames(window());
        EXPECT_EQ(user.pending(), 0u);
        return result;
    }
};

TEST_F(FieldNamesTest, TheDialogShowsTheTitlesEachEditTakesThirtyTwoCharactersAndHelpHasItsTopic)
{
    user.answerDialog(USERFLDS_NAMES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Customize Field Names");
        EXPECT_EQ(d.text(USERFLDS_IDC_NAME_LABEL), "User Field &01:");
        EXPECT_EQ(d.text(USERFLDS_IDC_NAME_LABEL + 15), "User Field &16:");
        EXPECT_EQ(d.text(USERFLDS_IDC_NAME_LABEL + 16), "User Field 17:");
        EXPECT_EQ(d.text(USERFLDS_IDC_NAME_LABEL + 19), "User Field &20:");
        for (int i = 0; i < USERFLDS_COUNT; ++i)
            EXPECT_EQ(d.text(USERFLDS_IDC_NAME_EDIT + i), fixtureTitles()[static_cast<size_t>(i)]);
        d.setText(USERFLDS_IDC_NAME_EDIT + 4, std::string(40, 'T'));
        takeHelp();
        d.click(USERFLDS_IDC_HELP);
        const std::vector<std::string> help = takeHelp();
        ASSERT_EQ(help.size(), 1u);
        EXPECT_NE(help[0].find("command 15 data 5070"), std::string::npos) << help[0];
        d.ok();
    });
    EXPECT_EQ(userflds_customizeNames(window()), 1);
    EXPECT_EQ(titles()[4], std::string(USERFLDS_TITLE_MAX, 'T'));
}

struct NamesCase {
    const char* name;
    Edits edits;
    std::map<int, std::string> changed; // null: none, no unit
};

TEST_F(FieldNamesTest, OkEndsOneUnitForAChangeAndNoneOtherwise)
{
    const NamesCase cases[] = {
        {"nothing changed", {}, {}},
        {"the same text typed again", {{2, "Title 3"}}, {}},
        {"a title", {{0, "Owner"}}, {{0, "Owner"}}},
        {"blanks around it are dropped", {{5, "  Rack  "}}, {{5, "Rack"}}},
        {"a cleared title gets its number in two digits", {{6, ""}}, {{6, "User Field 07"}}},
        {"blanks only are cleared too", {{11, "   "}}, {{11, "User Field 12"}}},
        {"titles differing in case are not equal", {{2, "Owner"}, {11, "owner"}}, {{2, "Owner"}, {11, "owner"}}},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        dropUnits();
        uow_setCantUndo();
        const INT_PTR result = runNames(c.edits);
        std::vector<std::string> expected = fixtureTitles();
        for (const auto& [field, text] : c.changed)
            expected[static_cast<size_t>(field)] = text;
        EXPECT_EQ(titles(), expected);
        if (c.changed.empty()) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(undo_menuIsEmpty()) << "no undo entry";
            EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(undoText(), "Undo user data titles\tAlt+Backspace");
        uow_backoutMenuUOW();
        EXPECT_EQ(titles(), fixtureTitles()) << "Undo brings the old titles back";
    }
}

TEST_F(FieldNamesTest, EqualTitlesAreRefusedBackedOutAndTheDialogStaysOpen)
{
    bool stayed = false;
    user.answerDialog(USERFLDS_NAMES_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerBox(IDOK, {"Duplicate user field names are prohibited. As user fields 03 and 12 are equal, "
                              "please change one of them.",
                              std::string(main_getCaption()), MB_OK | MB_ICONERROR});
        set(d, USERFLDS_IDC_NAME_EDIT, {{0, "Owner"}, {2, "Rack"}, {11, "Rack"}});
        d.ok();
        stayed = IsWindow(d.hwnd()) != 0;
        EXPECT_EQ(titles(), fixtureTitles()) << "every title of this OK backed out";
        d.setText(USERFLDS_IDC_NAME_EDIT + 11, "Room");
        d.ok();
    });
    EXPECT_EQ(userflds_customizeNames(window()), 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(user.pending(), 0u);
    std::vector<std::string> expected = fixtureTitles();
    expected[0] = "Owner";
    expected[2] = "Rack";
    expected[11] = "Room";
    EXPECT_EQ(titles(), expected);
}

TEST_F(FieldNamesTest, CancelAndARefusedUnitLeaveTheTitles)
{
    user.answerDialog(USERFLDS_NAMES_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(USERFLDS_IDC_NAME_EDIT, "Owner");
        d.cancel();
    });
    EXPECT_EQ(userflds_customizeNames(window()), 0);
    EXPECT_EQ(titles(), fixtureTitles());

    setTreatPWSAsReadOnly(1);
    bool stayed = false;
    user.answerDialog(USERFLDS_NAMES_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerBox(IDOK, {"QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.",
                              std::string(main_getCaption()), MB_OK | MB_ICONERROR});
        d.setText(USERFLDS_IDC_NAME_EDIT, "Owner");
        d.ok();
        stayed = IsWindow(d.hwnd()) && d.text(USERFLDS_IDC_NAME_EDIT) == "Owner";
        d.cancel();
    });
    EXPECT_EQ(userflds_customizeNames(window()), 0);
    setTreatPWSAsReadOnly(0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(titles(), fixtureTitles());
    EXPECT_TRUE(undo_menuIsEmpty());
}

class UserDataTest : public UserFieldTest {
protected:
    void SetUp() override
    {
        UserFieldTest::SetUp();
        uow_start(__FILE_NAME__, __LINE__);
        cabinet_ = reinterpret_cast<tagCABINET*>(undo_saveNew(TYPE_CABINET));
        lstrcpyn(cabinet_->szId, "CAB&1", sizeof cabinet_->szId);
        char rack[] = "Rack 7";
        char owner[] = "Road crew";
        cabinet_->lpUserFields[2] = &string_saveAndAdd(rack)->hdr;
        cabinet_->lpUserFields[19] = &string_saveAndAdd(owner)->hdr;
        uow_end("create cabinet");
        dropUnits();
        uow_setCantUndo();
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (tagHEADER* field : cabinet_->lpUserFields)
            all.emplace_back(field ? string_text(reinterpret_cast<tagPSTR*>(field)) : "");
        return all;
    }
    static std::vector<std::string> fixtureTexts()
    {
        std::vector<std::string> all(USERFLDS_COUNT);
        all[2] = "Rack 7";
        all[19] = "Road crew";
        return all;
    }
    static size_t savedStrings()
    {
        size_t count = 0;
        for (uint32_t type = TYPE_PSTR___16; type <= TYPE_PSTR__256; ++type)
            count += op_recordsOf(static_cast<OBJTYPEID>(type)).size();
        return count;
    }
    int32_t runUserData(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(USERFLDS_DATA_DIALOG, std::move(act));
        const int32_t result = userflds_editUserData(window(), cabinet_->lpUserFields, &cabinet_->hdr);
        EXPECT_EQ(user.pending(), 0u);
        return result;
    }

    tagCABINET* cabinet_ = nullptr;
};

TEST_F(UserDataTest, TheDialogShowsTheObjectTheTitlesAndTheTextsAndHelpHasItsTopic)
{
    runUserData([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "User Data");
        EXPECT_EQ(d.text(USERFLDS_IDC_OBJECT), nameObjectBarTextPtr(cabinet_));
        EXPECT_NE(d.text(USERFLDS_IDC_OBJECT).find("CAB&1"), std::string::npos);
        for (int i = 0; i < USERFLDS_COUNT; ++i) {
            EXPECT_EQ(d.text(USERFLDS_IDC_DATA_LABEL + i), fixtureTitles()[static_cast<size_t>(i)]);
            EXPECT_EQ(d.text(USERFLDS_IDC_DATA_EDIT + i), fixtureTexts()[static_cast<size_t>(i)]);
        }
        takeHelp();
        d.click(USERFLDS_IDC_HELP);
        const std::vector<std::string> help = takeHelp();
        ASSERT_EQ(help.size(), 1u);
        EXPECT_NE(help[0].find("command 15 data 5071"), std::string::npos) << help[0];
        d.setText(USERFLDS_IDC_DATA_EDIT + 4, std::string(300, 'x'));
        d.ok();
    });
    EXPECT_EQ(texts()[4], std::string(USERFLDS_TEXT_MAX, 'x')) << "typed: cut at the edit's limit";
}

TEST_F(UserDataTest, ATextPastTheEditsLimitIsCutToWhatASavedStringHolds)
{
    runUserData([&](kwbtest::Dialog& d) {
        SetDlgItemText(d.hwnd(), USERFLDS_IDC_DATA_EDIT + 7, std::string(400, 'p').c_str());
        d.ok();
    });
    EXPECT_EQ(texts()[7], std::string(STRING_MAXLEN, 'p'));
}

struct DataCase {
    const char* name;
    Edits edits;
    std::map<int, std::string> changed; // empty: nothing changed, no unit
    int strings;                        // saved strings added (less: deleted)
};

TEST_F(UserDataTest, OkEndsOneUnitForAChangeAndBacksOutOtherwise)
{
    const DataCase cases[] = {
        {"nothing changed", {}, {}, 0},
        {"the same texts typed again", {{2, "Rack 7"}, {5, ""}}, {}, 0},
        {"blanks around a text are dropped, so it is the same", {{2, "  Rack 7 "}}, {}, 0},
        {"one text of 20 changed", {{2, "Rack 8"}}, {{2, "Rack 8"}}, 0},
        {"a new text", {{0, "Owner"}}, {{0, "Owner"}}, 1},
        {"blanks only clear the field", {{19, "    "}}, {{19, ""}}, -1},
        {"several at once", {{0, "A"}, {2, ""}, {19, "B"}}, {{0, "A"}, {2, ""}, {19, "B"}}, 0},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        dropUnits();
        uow_setCantUndo();
        const size_t before = savedStrings();
        const int32_t result = runUserData([&](kwbtest::Dialog& d) {
            set(d, USERFLDS_IDC_DATA_EDIT, c.edits);
            d.ok();
        });
        std::vector<std::string> expected = fixtureTexts();
        for (const auto& [field, text] : c.changed)
            expected[static_cast<size_t>(field)] = text;
        EXPECT_EQ(texts(), expected);
        EXPECT_EQ(savedStrings(), before + static_cast<size_t>(c.strings));
        if (c.changed.empty()) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(undo_menuIsEmpty()) << "backed out";
            EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(undoText(), "Undo changes to user data\tAlt+Backspace");
        uow_backoutMenuUOW();
        EXPECT_EQ(texts(), fixtureTexts()) << "Undo brings the old texts back";
        EXPECT_EQ(savedStrings(), before);
    }
}

TEST_F(UserDataTest, CancelAndARefusedUnitLeaveTheTexts)
{
    EXPECT_EQ(runUserData([&](kwbtest::Dialog& d) {
                  d.setText(USERFLDS_IDC_DATA_EDIT + 2, "Rack 8");
                  d.cancel();
              }),
              0);
    EXPECT_EQ(texts(), fixtureTexts());

    setTreatPWSAsReadOnly(1);
    bool stayed = false;
    const int32_t result = runUserData([&](kwbtest::Dialog& d) {
        user.answerBox(IDOK, {"QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.",
                              std::string(main_getCaption()), MB_OK | MB_ICONERROR});
        d.setText(USERFLDS_IDC_DATA_EDIT + 2, "Rack 8");
        d.ok();
        stayed = IsWindow(d.hwnd()) && d.text(USERFLDS_IDC_DATA_EDIT + 2) == "Rack 8";
        d.cancel();
    });
    setTreatPWSAsReadOnly(0);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(texts(), fixtureTexts());
    EXPECT_TRUE(undo_menuIsEmpty());
}

TEST_F(UserDataTest, ADialogThatMayNotOpenEndsAtOnceWithNothingChanged)
{
    // Nothing scripted: the dialog never waits for the user.
    dlg_setRefuseOpen(true);
    const int32_t result = userflds_editUserData(window(), cabinet_->lpUserFields, &cabinet_->hdr);
    dlg_setRefuseOpen(false);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(texts(), fixtureTexts());
}

TEST_F(UserDataTest, AnArrayBeforeItsObjectIsAnInternalFailure)
{
    EXPECT_INTERNAL_FAILURE(
        userflds_editUserData(window(), reinterpret_cast<tagHEADER**>(cabinet_) - 1, &cabinet_->hdr));
}

} // namespace
} // namespace maintest
