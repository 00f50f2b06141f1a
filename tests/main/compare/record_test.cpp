// Rows of a record list and the compare's message routine.
#include "main/compare/record.h"

#include "compare_fixture.h"
#include "main/compare/errmsg.h"
#include "main/compare/tableinfo.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "support/scripted_user.h"

namespace {

using CompareRecord = comparetest::CompareTest;

// An unset slot and a stored text are told apart only by comparing. Reading gives "" for the unset
// slot, yet its key sorts below even a single blank, and two unset keys are equal.
TEST_F(CompareRecord, AnUnsetSlotReadsEmptyAndSortsBelowEveryValue)
{
    KComp_RecList list(nullptr);
    comparetest::fillList(list, "UFINM", {"ID", "UFI Name"}, {});
    KComp_Record unset(&list);
    KComp_Record set(&list);
    // A single blank stands in for a low value: in byte order few texts sort below it, so passing
    // here shows that the unset slot is not simply read as some ordinary text.
    set.setColumnValue(0, " ");
    EXPECT_STREQ(unset.getColumnValue(0), "");
    EXPECT_LT(unset.compareKey(set), 0);
    EXPECT_GT(set.compareKey(unset), 0);
    EXPECT_EQ(unset.compareKey(KComp_Record(&list)), 0);
    // Texts compare byte by byte: digits as text, case and blanks count.
    const struct {
        const char* a;
        const char* b;
    } below[] = {{"10", "9"}, {"B", "a"}, {" A", "A"}, {"A", "A "}, {"Z", "\xE4"}};
    // Each pair must sort a below b. "10" < "9" because '1' is 0x31 and '9' is 0x39, and "A" < "A
    // " because a prefix comes first. "Z" (0x5A) against 0xE4 needs unsigned bytes: as a signed
    // char 0xE4 would be -28 and sort first.
    for (const auto& c : below) {
        KComp_Record a(&list);
        KComp_Record b(&list);
        a.setColumnValue(0, c.a);
        b.setColumnValue(0, c.b);
        EXPECT_LT(a.compareKey(b), 0) << c.a << " " << c.b;
    }
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

// Five columns make 0 to 4 the valid indexes, so 5 is the first one outside. A rejected write must
// leave the row, the column count and the recorded column lengths as they were.
TEST_F(CompareRecord, AnIndexBeyondTheColumnsIsReportedAndStoresNothing)
{
    KComp_RecList list(nullptr);
    comparetest::fillList(list, "CU", {"ID", "Container", "Serial number", "Description", "Type"}, {});
    KComp_Record row(&list);
    row.setColumnValue(5, "x");
    // Out of bounds gives a null pointer, while an unset slot within bounds gives "", so callers
    // can tell the two apart.
    EXPECT_EQ(row.getColumnValue(5), nullptr);
    EXPECT_EQ(row.numColumns(), 5u);
    EXPECT_EQ(list.capColumnLength(4), 0);
    EXPECT_EQ(traced(), (std::vector<std::string>{
                            "KComp_Record::setColumnValue: index 5 out of bounds, number of columns is 5",
                            "KComp_Record::getColumnValue: index 5 out of bounds, number of columns is 5",
                        }));
    row.setColumnValue(4, "3990");
    EXPECT_STREQ(row.getColumnValueByName("Type"), "3990");
    // The name is looked up among the five columns this list was filled with. The catalogue's CU
    // table has an SSID column, but that does not count here.
    EXPECT_EQ(row.getColumnValueByName("SSID"), nullptr);
    // The cap length follows the stored text: it was 0 after the rejected write and is 4 once
    // "3990" is in.
    EXPECT_EQ(list.capColumnLength(4), 4);
}

// The table name of a row depends on its content, not only on its list. The match is exact: "yes"
// in lower case and "Yes " with a trailing blank both stay CABINET.
TEST_F(CompareRecord, ACabinetWhoseContainerTypeIsYesIsAGeneralBox)
{
    const struct {
        const char* containerType;
        const char* table;
    } cases[] = {{"Yes", "GeneralBox"}, {"yes", "CABINET"}, {"", "CABINET"}, {"Yes ", "CABINET"}};
    KComp_RecList list(nullptr);
    std::vector<std::string> columns;
    // Taking the column names from the catalogue keeps index 25 on "Container Type", the column
    // that decides the table name.
    for (const KComp_ColumnDesc& c : KComp_TableInfo::findTable("CABINET")->columns)
        columns.push_back(c.name);
    comparetest::fillList(list, "CABINET", columns, {});
    for (const auto& c : cases) {
        KComp_Record row(&list);
        row.setColumnValue(25, c.containerType);
        EXPECT_STREQ(row.getTableName(), c.table) << c.containerType;
    }
}

// The message comes from a failing column lookup. It must be traced once in each case, whatever
// the switch says, and only the box depends on the setting.
TEST_F(CompareRecord, AMessageReachesTheTraceAsItStandsAndABoxOnlyWhenTheSwitchIsTrue)
{
    const struct {
        const char* value;
        bool box;
    } cases[] = {{nullptr, false}, {"yes", true}, {"TRUE", true}, {"1", true}, {"no", false}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(none)");
        // A null value deletes the key, which gives the case without a setting. The cases share
        // one process, so the switch has to be read again for each message.
        WritePrivateProfileString(PROFILE_TRACE_SECTION, "kcomp_errmsgbox", c.value, getProfileName());
        kwbtest::ScriptedUser user;
        const std::string text = "KComp_TableInfo::getColumnName: table name A%sB not found";
        if (c.box)
            user.answerBox(IDOK, {text, {}, {}});
        // A table name with a format in it is printed, not expanded.
        EXPECT_EQ(KComp_TableInfo::getColumnName("A%sB", 0), nullptr);
        EXPECT_EQ(traced(), std::vector<std::string>{text});
        // Nothing may be left pending: where a box was scripted, it must really have come up.
        EXPECT_EQ(user.pending(), 0u);
    }
    // The last case leaves "2" in the profile, so the key is deleted for whoever reads it next.
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "kcomp_errmsgbox", nullptr, getProfileName());
}

} // namespace
