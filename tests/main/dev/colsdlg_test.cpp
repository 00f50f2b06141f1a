// "Show Parameters/Features as Columns": the names of the kind offered
// beside the current columns, five at most and one at least, and each value
// criterion staying with its column.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devfltr_fixture.h"
#include "hi/rhhrb.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

class ColumnsDialogTest : public DevFilterTest {
protected:
    ColumnsDialogTest() : DevFilterTest(DialogConfig::online) {}
    void SetUp() override
    {
        DevFilterTest::SetUp();
        build([&](kwbtest::HostModel& m) {
            opsys = m.opsys("OS1");
            opsys->ulType = DEVFLTR_KIND_KRQ;
        });
    }
    void offer(const Strings& names)
    {
        Strings entries;
        for (const std::string& n : names)
            entries.push_back("  " + n + std::string(10 - n.size(), ' ') + "about " + n);
        answerPrompt(entries);
    }
    static std::string tooMany()
    {
        char text[256];
        std::snprintf(text, sizeof text, RingString(MSGID_NO_MORE_THAN_PARAMETERS_MAY), 5);
        return text;
    }
    tagHOPSYS* opsys = nullptr;
};

TEST_F(ColumnsDialogTest, WithoutNamesTheDialogEndsAtOnce)
{
    answerPrompt({});
    DeviceFilter f = filterInUse(1, 0);
    const DeviceFilter before = f;
    EXPECT_FALSE(devfltr_editColumns(window(), opsys, &f));
    EXPECT_EQ(std::memcmp(&f, &before, sizeof f), 0);
}

TEST_F(ColumnsDialogTest, TheListsShowTheNamesAndTheSelectionsEntry)
{
    offer({"ALTCTRL", "DYNAMIC", "SHARED"});
    DeviceFilter f = filterInUse(1, 0);
    fill(f.columnName[0][1], "OLDPARM");
    user.answerDialog(DEVFLTR_COLUMNS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(DEVFLTR_IDC_EXCLUDE), (Strings{"ALTCTRL", "SHARED"}));
        EXPECT_EQ(d.items(DEVFLTR_IDC_INCLUDE), (Strings{"DYNAMIC", "OLDPARM"}));
        EXPECT_EQ(d.text(DEVFLTR_IDC_ENTRY), "");
        EXPECT_FALSE(d.enabled(DEVFLTR_IDC_ADD));
        EXPECT_FALSE(d.enabled(DEVFLTR_IDC_REMOVE));
        d.select(DEVFLTR_IDC_EXCLUDE, "SHARED");
        EXPECT_EQ(d.text(DEVFLTR_IDC_ENTRY), "SHARED    about SHARED");
        EXPECT_TRUE(d.enabled(DEVFLTR_IDC_ADD));
        d.select(DEVFLTR_IDC_INCLUDE, "OLDPARM");
        EXPECT_EQ(d.selection(DEVFLTR_IDC_EXCLUDE), -1) << "one selection in both lists";
        EXPECT_EQ(d.text(DEVFLTR_IDC_ENTRY), "OLDPARM") << "a column without an entry shows its own text";
        EXPECT_FALSE(d.enabled(DEVFLTR_IDC_ADD));
        EXPECT_TRUE(d.enabled(DEVFLTR_IDC_REMOVE));
        d.click(DEVFLTR_IDC_REMOVE);
        EXPECT_EQ(d.items(DEVFLTR_IDC_EXCLUDE), (Strings{"ALTCTRL", "SHARED"})) << "it has no entry to go back to";
        d.doubleClick(DEVFLTR_IDC_EXCLUDE, 0);
        EXPECT_EQ(d.items(DEVFLTR_IDC_INCLUDE), (Strings{"DYNAMIC", "ALTCTRL"}));
        EXPECT_EQ(d.selection(DEVFLTR_IDC_INCLUDE), 1);
        EXPECT_EQ(d.text(DEVFLTR_IDC_ENTRY), "ALTCTRL   about ALTCTRL");
        d.ok();
    });
    EXPECT_TRUE(devfltr_editColumns(window(), opsys, &f));
    EXPECT_EQ(f.columnCount[0], 2);
    EXPECT_STREQ(f.columnName[0][1], "ALTCTRL");
}

TEST_F(ColumnsDialogTest, FiveColumnsAtMostAndOneAtLeast)
{
    offer({"A1", "A2", "A3", "A4", "DYNAMIC", "OFFLINE"});
    DeviceFilter f = filterInUse(1, 0);
    user.answerDialog(DEVFLTR_COLUMNS_DIALOG, [&](kwbtest::Dialog& d) {
        for (int i = 0; i < 3; ++i)
            d.doubleClick(DEVFLTR_IDC_EXCLUDE, 0);
        EXPECT_EQ(d.items(DEVFLTR_IDC_INCLUDE).size(), 5u);
        d.doubleClick(DEVFLTR_IDC_EXCLUDE, 0);
        EXPECT_EQ(d.items(DEVFLTR_IDC_INCLUDE).size(), 5u) << "a sixth is refused";
        for (int i = 0; i < 4; ++i)
            d.doubleClick(DEVFLTR_IDC_INCLUDE, 0);
        EXPECT_EQ(d.items(DEVFLTR_IDC_INCLUDE), Strings{"A3"});
        d.doubleClick(DEVFLTR_IDC_INCLUDE, 0);
        EXPECT_EQ(d.items(DEVFLTR_IDC_INCLUDE), Strings{"A3"}) << "the last stays";
        d.cancel();
    });
    user.answerBox(IDOK, box(tooMany()));
    user.answerBox(IDOK, box(RingString(MSGID_AT_LEAST_ONE_PARAMETER_MUST)));
    EXPECT_FALSE(devfltr_editColumns(window(), opsys, &f));
    EXPECT_EQ(f.columnCount[0], 2);
}

TEST_F(ColumnsDialogTest, EachValueCriterionStaysWithItsColumn)
{
    offer({"DYNAMIC", "OFFLINE", "UIRATE"});
    DeviceFilter f = filterInUse(1, 0);
    fill(f.columnValueText[0][0], "Y");
    fill(f.columnValueText[0][1], "N");
    user.answerDialog(DEVFLTR_COLUMNS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(DEVFLTR_IDC_INCLUDE, "DYNAMIC");
        d.click(DEVFLTR_IDC_REMOVE);
        EXPECT_EQ(d.items(DEVFLTR_IDC_EXCLUDE), (Strings{"UIRATE", "DYNAMIC"}));
        d.select(DEVFLTR_IDC_EXCLUDE, "UIRATE");
        d.click(DEVFLTR_IDC_ADD);
        d.ok();
    });
    EXPECT_TRUE(devfltr_editColumns(window(), opsys, &f));
    ASSERT_EQ(f.columnCount[0], 2);
    EXPECT_STREQ(f.columnName[0][0], "OFFLINE");
    EXPECT_STREQ(f.columnValueText[0][0], "N");
    EXPECT_STREQ(f.columnName[0][1], "UIRATE");
    EXPECT_STREQ(f.columnValueText[0][1], "");
    EXPECT_STREQ(f.columnName[0][2], "");
    EXPECT_EQ(f.columnCount[1], 2) << "the other kind's columns stay";
}

} // namespace
} // namespace maintest
