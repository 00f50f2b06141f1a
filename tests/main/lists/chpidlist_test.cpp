// The channel-path list of a processor: the partition columns follow the
// processor's partitions in text order, the stored entry is rewritten first;
// its choose-columns dialog shows the partitions as one "Partitions" entry
// and expands it on OK. The channel-subsystem list and its dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headerlist_fixture.h"
#include "main/chpidcols.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using Names = std::vector<std::string>;

// Runs the channel-path and channel-subsystem lists on a modelled processor. A test adds
// partitions and stores a columns entry first, since the init call reads both; it then checks the
// titles, opens a choose-columns dialog through view->chooseColumns and checks the titles again.
class ChpidListTest : public HeaderListViewTest {
protected:
    void SetUp() override
    {
        HeaderListViewTest::SetUp();
        type = RecordType::find("CHPID in processor");
        proc = host.proc("P1");
    }
    tagHCP* hcp() const { return reinterpret_cast<tagHCP*>(proc); }
    // Gives the field's index, or -1 when the type has no field of that name.
    int32_t field(const char* name) const { return type->indexOfField(name); }
    // The stored "Chpids columns" entry: the fields in order, sorted as listed.
    void store(const std::vector<int32_t>& fields)
    {
        std::string text;
        // Each field becomes (index,sort position,a), so fields 4 and 7 give "(4,0,a),(7,1,a)".
        for (size_t i = 0; i < fields.size(); ++i)
            text += (i ? ",(" : "(") + std::to_string(fields[i]) + "," + std::to_string(i) + ",a)";
        WritePrivateProfileString(getINISectionName(), "Chpids columns", text.c_str(), getProfileName());
    }
    HeaderListView* chpidView()
    {
        return dynamic_cast<HeaderListView*>(WinControl::fromHwnd(makeWindow("CHPIDListView")));
    }
    static Names titles(ListView* view)
    {
        Names out;
        for (int c = 0; c < view->getColumnCount(); ++c)
            out.push_back(view->getColumnTitle(c));
        return out;
    }
    Names names(const std::vector<int32_t>& fields) const
    {
        Names out;
        // CHPIDCOLS_PARTITIONS is a marker and not a field index, so it must be caught before
        // type->getField sees it.
        for (int32_t f : fields)
            out.push_back(f == CHPIDCOLS_PARTITIONS ? "Partitions" : type->getField(f)->getName());
        return out;
    }
    // Returns the item data in list order: field indices, and the marker for the "Partitions"
    // entry.
    static std::vector<int32_t> data(kwbtest::Dialog& d, int id)
    {
        std::vector<int32_t> out;
        for (size_t i = 0; i < d.items(id).size(); ++i)
            out.push_back(static_cast<int32_t>(d.itemData(id, static_cast<int>(i))));
        return out;
    }

    kwbtest::HostModel host;
    const RecordType* type = nullptr;
    tagHPROC* proc = nullptr;
};

TEST_F(ChpidListTest, PartitionNamesAreImageNumbersInTextOrderOrCountedFromOne)
{
    for (uint32_t image : {0x1u, 0x2u, 0xAu, 0x10u})
        host.part(proc, ("LP" + std::to_string(image)).c_str(), 0, image);
    // The image numbers are written in hexadecimal, so 0xA gives "A" and 0x10 gives "10". They are
    // sorted as text, which puts "10" before "2".
    EXPECT_EQ(chpidlist_partitionNames(hcp()), (Names{"1", "10", "2", "A"}));

    tagHPROC* plain = host.proc("P2");
    for (const char* name : {"X", "Y", "Z"})
        host.part(plain, name, 0, 0);
    // All three partitions have image number 0, so they are numbered 1 to 3 instead. Their own
    // names, X to Z, play no part.
    EXPECT_EQ(chpidlist_partitionNames(reinterpret_cast<tagHCP*>(plain)), (Names{"1", "2", "3"}));
}

TEST_F(ChpidListTest, TheRewriteReplacesThePartitionColumnsAtTheFirstOneAndSkipsUnknownNames)
{
    const int32_t id = field("ID");
    const int32_t managed = field("Managed");
    // Partition columns stand at places 1, 3 and 4, with Managed between them, so the result shows
    // where the new ones go in.
    const std::vector<int32_t> stored = {id, field("5"), managed, field("3"), field("1F")};
    // This type has no partition column "10": the name is left out.
    ASSERT_EQ(field("10"), -1);
    // The new columns take the place of "5", the first partition column. "3" and "1F" vanish, and
    // Managed follows the whole group.
    EXPECT_EQ(names(chpidlist_rewriteColumns(type, stored, {"1", "10", "2", "A"})),
              (Names{"ID", "1", "2", "A", "Managed"}));
    // Four channel subsystems' worth of partitions: the list stops at the
    // most columns a list has.
    std::vector<std::string> many;
    // Every field name is passed as a partition name and every field as a stored column, so the
    // input is as long as the type allows.
    for (int32_t f = 0; f < type->getFieldCount(); ++f)
        many.push_back(type->getField(f)->getName());
    std::vector<int32_t> everything;
    for (int32_t f = 0; f < type->getFieldCount(); ++f)
        everything.push_back(f);
    const std::vector<int32_t> rewritten = chpidlist_rewriteColumns(type, everything, many);
    EXPECT_LE(rewritten.size(), static_cast<size_t>(FILTER_MAX_FIELDS));
}

TEST_F(ChpidListTest, InitRewritesTheStoredColumnsToTheProcessorsPartitions)
{
    for (const char* name : {"A", "B", "C"})
        host.part(proc, name, 0, 0);
    // The stored partitions 7 and 8 do not belong to this processor, which has 1, 2 and 3. The
    // entry must be written before initChpidList reads it.
    store({field("ID"), field("7"), field("Managed"), field("8")});
    HeaderListView* view = chpidView();
    view->initChpidList(hcp(), "Chpids", {}, false);
    EXPECT_EQ(titles(view), (Names{"ID", "1", "2", "3", "Managed"}));
    char text[512] = {};
    GetPrivateProfileString(getINISectionName(), "Chpids columns", "", text, sizeof text, getProfileName());
    // The opening bracket and the comma pin the match to a whole field index; a bare number could
    // also match a sort position or part of a longer index.
    EXPECT_EQ(std::string(text).find("(" + std::to_string(field("7")) + ","), std::string::npos);
    EXPECT_NE(std::string(text).find("(" + std::to_string(field("3")) + ","), std::string::npos);
}

TEST_F(ChpidListTest, ThePartitionsEntryStandsForEveryPartitionColumnAndExpandsOnOK)
{
    // LPB is made before LP2 so that creation order and text order differ: the list opens in text
    // order as 2, B.
    host.part(proc, "LPB", 0, 0xB);
    host.part(proc, "LP2", 0, 0x2);
    store({field("ID"), field("2"), field("B"), field("Managed")});
    HeaderListView* view = chpidView();
    view->initChpidList(hcp(), "Chpids", {}, false);
    ASSERT_EQ(titles(view), (Names{"ID", "2", "B", "Managed"}));

    ChooseCHPIDColumnsDialog dialog(hcp());
    user.answerDialog(CHOOSECOLS_DIALOG, [&](kwbtest::Dialog& d) {
        // Both partition columns collapse into one entry, at the place of the first.
        EXPECT_EQ(names(data(d, CHOOSECOLS_IDC_INCLUDE)), (Names{"ID", "Partitions", "Managed"}));
        // Partition columns have names of one or two characters, so a longer name shows that the
        // field is not one of them. The range check also rules out the marker, which is already in
        // the include list.
        for (int32_t f : data(d, CHOOSECOLS_IDC_EXCLUDE))
            EXPECT_TRUE(f >= 0 && f < type->getFieldCount() && std::string(type->getField(f)->getName()).size() > 2)
                << f;
        // Field "5" is neither shown nor a partition of this processor, but it counts as chosen
        // while the "Partitions" entry is included.
        EXPECT_TRUE(dialog.isColumnChosen(field("5")));
        d.select(CHOOSECOLS_IDC_INCLUDE, "Managed");
        d.click(CHOOSECOLS_IDC_REMOVE);
        d.ok();
    });
    view->chooseColumns(dialog);
    // Partition order: LPB was made first.
    EXPECT_EQ(titles(view), (Names{"ID", "B", "2"}));
}

TEST_F(ChpidListTest, WithoutPartitionColumnsTheEntryIsExcludedAndSortingByItSortsByTheFirstPartition)
{
    host.part(proc, "LP1", 0, 1);
    host.part(proc, "LP2", 0, 2);
    store({field("ID"), field("Managed")});
    HeaderListView* view = chpidView();
    view->initChpidList(hcp(), "Chpids", {}, false);
    ASSERT_EQ(titles(view), (Names{"ID", "Managed"}));

    ChooseCHPIDColumnsDialog dialog(hcp());
    user.answerDialog(CHOOSECOLS_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<int32_t> excluded = data(d, CHOOSECOLS_IDC_EXCLUDE);
        // No partition column is stored, so the single entry is offered on the exclude side.
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), CHPIDCOLS_PARTITIONS), excluded.end());
        EXPECT_FALSE(dialog.isColumnChosen(CHPIDCOLS_PARTITIONS));
        d.select(CHOOSECOLS_IDC_EXCLUDE, "Partitions");
        d.click(CHOOSECOLS_IDC_ADD);
        // Sort By works on the selection in the include list, so the entry has to be selected
        // again after it has moved there.
        d.select(CHOOSECOLS_IDC_INCLUDE, "Partitions");
        d.click(CHOOSECOLS_IDC_SORT_BY);
        d.click(CHOOSECOLS_IDC_DESCENDING);
        d.ok();
    });
    view->chooseColumns(dialog);
    // The added entry stands last, so its expansion, 1 and 2, follows Managed.
    EXPECT_EQ(titles(view), (Names{"ID", "Managed", "1", "2"}));
    // The marker cannot itself be a sort key: the first partition's field stands in for it and
    // takes the descending direction.
    EXPECT_EQ(view->getFilterContext().getSortField(0), field("1"));
    EXPECT_FALSE(view->getFilterContext().isSortAscending(0));
    // This is the position of the column in the list, where "1" stands third, while getSortField
    // gives a field index.
    EXPECT_EQ(view->getSortColumn(), 2);
    EXPECT_FALSE(view->isSortAscending());
}

TEST_F(ChpidListTest, TheCssListRewritesItsEntryAndItsDialogTakesTheIncludeListAsItStands)
{
    const RecordType* css = RecordType::find("Channel Subsystem");
    auto* view = dynamic_cast<HeaderListView*>(WinControl::fromHwnd(makeWindow("CSSListView")));
    // Field 1 is stored ahead of field 0, so an order taken from the entry can be told from the
    // type's own.
    WritePrivateProfileString(getINISectionName(), "Css columns", "(1,0,a),(0,1,a)", getProfileName());
    view->initCssList(hcp(), "Css", {}, false);
    char text[512] = {};
    GetPrivateProfileString(getINISectionName(), "Use Css filter", "", text, sizeof text, getProfileName());
    EXPECT_STREQ(text, "N"); // written back in full before the list filled
    ASSERT_EQ(view->getColumnCount(), 2);
    EXPECT_EQ(view->getColumnTitle(0), css->getField(1)->getName());

    ChooseCSSColumnsDialog dialog(hcp());
    user.answerDialog(CHOOSECOLS_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(CHOOSECOLS_IDC_INCLUDE, 0);
        // Row 0, field 1, drops below field 0. This list has no entry to expand, so the new order
        // reaches the columns unchanged.
        d.click(CHOOSECOLS_IDC_MOVE_DOWN);
        d.ok();
    });
    view->chooseColumns(dialog);
    EXPECT_EQ(view->getColumnTitle(0), css->getField(0)->getName());
    EXPECT_EQ(view->getColumnTitle(1), css->getField(1)->getName());
}

} // namespace
} // namespace maintest
