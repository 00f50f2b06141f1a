// The discovery lists' column chooser over the controller list's filter
// context: Include is neither offered nor movable, OK puts it first, an
// empty choice leaves it alone, a profile that holds Include elsewhere or
// not at all gets it first once, and a sort by Include survives a change.
#include "main/nubo/nubocolumns.h"

#include <gtest/gtest.h>

#include <plat/controls.h>

#include <string>
#include <vector>

#include "main/recordtype.h"
#include "main_fixture.h"

namespace maintest {
namespace {

using Names = std::vector<std::string>;
using Fields = std::vector<int32_t>;

enum : int32_t { INCLUDE, TYPE, MODEL, MANUFACTURER, PLANT, SERIAL, NEW, PROCESSED };

class NuboColumnsTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        context.init(RecordType::find("Autoconfiguration Controller"), "KWB", "nubocolumns.ini", "Nubo Columns");
    }
    void show(const Fields& fields) { context.setColumns(static_cast<int32_t>(fields.size()), fields.data()); }
    void run(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(CHOOSECOLS_DIALOG, std::move(act));
        dialog.run(window(), &context);
        dialog.restoreSortOrder();
        EXPECT_EQ(user.pending(), 0U);
    }
    Fields columns() const
    {
        Fields out;
        for (int32_t i = 0; i < context.getColumnCount(); ++i)
            out.push_back(context.getColumn(i));
        return out;
    }

    FilterContext context;
    NuboColumnsControllerList dialog;
};

TEST_F(NuboColumnsTest, IncludeIsNotOfferedAndOkKeepsItFirstBeforeTheChosenOrder)
{
    show({INCLUDE, TYPE, MODEL, SERIAL});
    run([](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(CHOOSECOLS_IDC_INCLUDE), (Names{"Type", "Model", "Serial Number"}));
        for (const std::string& name : d.items(CHOOSECOLS_IDC_EXCLUDE))
            EXPECT_NE(name, "Include");
        d.select(CHOOSECOLS_IDC_INCLUDE, "Serial Number");
        d.click(CHOOSECOLS_IDC_MOVE_UP);
        d.ok();
    });
    EXPECT_EQ(columns(), (Fields{INCLUDE, TYPE, SERIAL, MODEL}));
}

TEST_F(NuboColumnsTest, RemovingEveryOtherColumnIsAcceptedAndLeavesIncludeAlone)
{
    show({INCLUDE, TYPE, NEW});
    run([](kwbtest::Dialog& d) {
        d.doubleClick(CHOOSECOLS_IDC_INCLUDE, 0);
        d.doubleClick(CHOOSECOLS_IDC_INCLUDE, 0);
        ASSERT_TRUE(d.items(CHOOSECOLS_IDC_INCLUDE).empty());
        // No box: the base's refusal of an empty choice does not apply.
        d.ok();
    });
    EXPECT_EQ(columns(), (Fields{INCLUDE}));
}

TEST_F(NuboColumnsTest, AProfileWithoutIncludeFirstGetsItFirstOnceAndLosesNoColumn)
{
    const struct {
        const char* what;
        Fields stored;
        Fields after;
    } cases[] = {
        {"Include further on", {TYPE, INCLUDE, SERIAL}, {INCLUDE, TYPE, SERIAL}},
        {"no Include", {TYPE, SERIAL}, {INCLUDE, TYPE, SERIAL}},
    };
    for (const auto& c : cases) {
        show(c.stored);
        run([&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.items(CHOOSECOLS_IDC_INCLUDE), (Names{"Type", "Serial Number"})) << c.what;
            for (const std::string& name : d.items(CHOOSECOLS_IDC_EXCLUDE))
                EXPECT_NE(name, "Include") << c.what;
            d.ok();
        });
        EXPECT_EQ(columns(), c.after) << c.what;
    }
}

TEST_F(NuboColumnsTest, ASortByIncludeStaysTheFirstKeyWhenAnotherColumnGoes)
{
    show({INCLUDE, TYPE, MODEL});
    // Include leads by default: once more, descending.
    context.sortByField(INCLUDE);
    run([](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CHOOSECOLS_IDC_SORT_GROUP), "List sorted by  [Include]");
        d.select(CHOOSECOLS_IDC_INCLUDE, "Model");
        d.click(CHOOSECOLS_IDC_REMOVE);
        d.ok();
    });
    EXPECT_EQ(columns(), (Fields{INCLUDE, TYPE}));
    EXPECT_EQ(context.getSortField(0), INCLUDE);
    EXPECT_FALSE(context.isSortAscending(0));
}

} // namespace
} // namespace maintest
