// The query definition dialog over a record type of the tests' own: the
// rows shown for a query, More and Less with their reused ids, the
// operators of each kind, validation with its messages, value proposals,
// recalled queries and what OK and Cancel leave in the query and history.
#include "main/querydlg.h"

#include <gtest/gtest.h>

#include <plat/controls.h>
#include <plat/wm.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "listrows_fixture.h"
#include "main_fixture.h"

namespace maintest {
namespace {

using liststest::ListRow;
using Names = std::vector<std::string>;

// The indexes into fields_ and also the field numbers in the query texts, so "(2,=,..." is a
// condition on Count. FIELDS is their number and sizes the array.
enum : int32_t { NAME, FLAG, COUNT, SIZE, FIELDS };

// Runs the dialog against scripted user actions. Query and history are members, so a test can run
// the dialog several times and see what each run left behind.
class QueryDialogTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        fields_[NAME] = field("Name", FieldKind::Text, 0, FIELD_BIND(ListRow, TYPE_FREE, name));
        fields_[FLAG] = field("Flag", FieldKind::YesNo, FS_WORD, FIELD_BIND(ListRow, TYPE_FREE, p));
        fields_[COUNT] = field("Count", FieldKind::Integer, 0, FIELD_BIND(ListRow, TYPE_FREE, count));
        fields_[SIZE] = field("Size", FieldKind::Real, 0, FIELD_BIND(ListRow, TYPE_FREE, size));
        // The fields point back to type_ and the query refers to it during the whole test, so both
        // are members instead of locals of SetUp.
        type_ = RecordType{"Processor", TYPE_FREE, fields_, FIELDS, 3, 0, false, false};
        for (RecordField& f : fields_)
            f.owner = &type_;
        query.setRecordType(&type_);
        query.parse("(0,=,\"*\")");
    }
    static RecordField field(const char* name, FieldKind kind, uint16_t sources, FieldBinding binding)
    {
        return RecordField{name, 50, kind, sources, binding, 0, {}, nullptr, 0, nullptr};
    }
    // The script is registered before the dialog starts and is played while it runs, so act has to
    // close the dialog itself with ok() or cancel().
    bool run(std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(QUERYDLG_DIALOG, std::move(act));
        return dialog.run(window(), &history, &query);
    }
    // A row takes four ids in sequence: field, operator, value and connector. The value of row 2
    // is the first id + 4 * 2 + 2 = 10.
    static int id(int row, int column) { return QUERYDLG_FIRST_ROW_ID + 4 * row + column; }
    static std::string selected(kwbtest::Dialog& d, int control)
    {
        // Without a selection the message returns CB_ERR, which is -1; that gives an empty text
        // and must not be used as an index.
        const LRESULT at = SendMessage(d.item(control), CB_GETCURSEL, 0, 0);
        return at < 0 ? std::string() : d.items(control)[static_cast<size_t>(at)];
    }
    static kwbtest::BoxMatch box(const std::string& text) { return {text, std::nullopt, std::nullopt}; }

    QueryDefinition query;
    QueryHistory history;
    QueryDefinitionDialog dialog;

private:
    RecordField fields_[FIELDS]{};
    RecordType type_{};
};

TEST_F(QueryDialogTest, TheMatchAllQueryShowsOneRowUnderTheTypesCaptionAndMoreAndLessKeepTheirIds)
{
    run([](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Processor Filter");
        EXPECT_EQ(d.text(QUERYDLG_IDC_WHERE), "Select Processor where");
        // These controls stay hidden; the rows on show have ids counted from
        // QUERYDLG_FIRST_ROW_ID.
        for (int t = QUERYDLG_IDC_FIELD; t <= QUERYDLG_IDC_SECOND_ROW; ++t)
            EXPECT_FALSE(d.visible(t)) << t;
        EXPECT_EQ(selected(d, id(0, 0)), "Name");
        EXPECT_EQ(selected(d, id(0, 1)), "=");
        EXPECT_EQ(d.text(id(0, 2)), "*");
        // The last row shows no connector, as nothing follows it, and the only row cannot be
        // removed. Once More adds a row, the connector above it appears with "and".
        EXPECT_FALSE(d.visible(id(0, 3)));
        EXPECT_FALSE(d.enabled(QUERYDLG_IDC_LESS));
        d.click(QUERYDLG_IDC_MORE);
        EXPECT_TRUE(d.visible(id(1, 0)));
        EXPECT_EQ(selected(d, id(0, 3)), "and");
        EXPECT_EQ(d.text(id(1, 2)), "*");
        // Kept to check that More after Less shows the same control again instead of creating a
        // second one with the same id.
        const HWND second = d.item(id(1, 0));
        d.click(QUERYDLG_IDC_LESS);
        EXPECT_FALSE(d.visible(id(1, 0)));
        d.click(QUERYDLG_IDC_MORE);
        EXPECT_EQ(d.item(id(1, 0)), second);
        // Two rows are on show here, and six more clicks reach the eight that a query can hold.
        // More is then disabled and no control has an id of a ninth row.
        for (int i = 2; i < 8; ++i)
            d.click(QUERYDLG_IDC_MORE);
        EXPECT_FALSE(d.enabled(QUERYDLG_IDC_MORE));
        EXPECT_EQ(GetDlgItem(d.hwnd(), id(8, 0)), nullptr);
        d.ok();
    });
    EXPECT_EQ(query.getConditionCount(), 8);
    EXPECT_EQ(query.getCondition(7)->getConnector(), QC_END);
    EXPECT_EQ(query.getCondition(0)->getConnector(), QC_AND);
}

TEST_F(QueryDialogTest, AYesNoFieldOffersOnlyEqualAndUnequal)
{
    run([](kwbtest::Dialog& d) {
        // An operator that a yes/no field does not have, so the change of field must both shorten
        // the list and fall back to "=".
        d.select(id(0, 1), "<=");
        d.select(id(0, 0), "Flag");
        EXPECT_EQ(d.items(id(0, 1)), (Names{"=", "<>"}));
        EXPECT_EQ(selected(d, id(0, 1)), "=");
        d.cancel();
    });
}

// One value typed into the first row of a query, with the message that OK should bring up.
struct Validation {
    const char* query;
    const char* value;
    const char* message; // null: passes
    // Clears the operator before OK. The value of that case is valid, so the message can come only
    // from the operator.
    bool noOperator = false;
};

TEST_F(QueryDialogTest, ValidationStopsAtTheFirstFailingRowWithItsMessage)
{
    // Integers take digits alone, so "-1" is refused like "12a", while an empty one passes. 1e40
    // is a well-formed number but exceeds a float's range of about 3.4e38.
    const Validation cases[] = {
        {"(1,=,\"Y\")", "Y", "Choose '=' or '<>'", true},
        {"(1,=,\"Y\")", "yes", nullptr},
        {"(1,=,\"Y\")", "true", "Enter 'Yes', 'No', 'Y', or 'N'"},
        {"(2,=,\"0\")", "12a", "Enter a valid integer"},
        {"(2,=,\"0\")", "-1", "Enter a valid integer"},
        {"(2,=,\"0\")", "", nullptr},
        {"(3,=,\"0\")", "1e40", "'1e40' is too large to be stored as a floating point value"},
    };
    for (const Validation& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " " + c.value);
        query.parse(c.query);
        // A new dialog for each case, so nothing carries over from the case before.
        QueryDefinitionDialog once;
        bool stayed = false;
        user.answerDialog(QUERYDLG_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(id(0, 2), c.value);
            if (c.noOperator)
                SendMessage(d.item(id(0, 1)), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            d.ok();
            // A refused OK leaves the dialog open. This is noted before cancel(), which is needed
            // then to let the run end.
            stayed = IsWindowVisible(d.hwnd()) != FALSE;
            if (stayed)
                d.cancel();
        });
        // The message box comes up while the dialog runs, so its answer has to be queued
        // beforehand, and only where a message is expected.
        if (c.message)
            user.answerBox(IDOK, box(c.message));
        once.run(window(), &history, &query);
        EXPECT_EQ(stayed, c.message != nullptr);
        // No answer left over means that the expected box did appear.
        EXPECT_EQ(user.pending(), 0U);
    }
    // An empty integer filters on 0.
    query.parse("(2,=,\"0\")");
    run([](kwbtest::Dialog& d) {
        d.setText(id(0, 2), "");
        d.ok();
    });
    ListRow none{};
    ListRow five{};
    five.count = 5;
    EXPECT_TRUE(query.matches(&none));
    EXPECT_FALSE(query.matches(&five));
}

TEST_F(QueryDialogTest, YesNoProposalsAndRecalledQueriesChangeOnlyTheRowsUntilOK)
{
    history.add("(2,=,\"5\")");
    history.add("(0,=,\"A*\")");
    run([](kwbtest::Dialog& d) {
        d.select(id(0, 0), "Flag");
        // The proposals are filled in when the list drops down, so the script sends the dialog the
        // notification for that: control id in the low word, code in the high word. The value
        // already entered stays.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id(0, 2), CBN_DROPDOWN),
                    reinterpret_cast<LPARAM>(d.item(id(0, 2))));
        EXPECT_EQ(d.items(id(0, 2)), (Names{"No", "Yes"}));
        EXPECT_EQ(d.text(id(0, 2)), "*");
        EXPECT_TRUE(d.enabled(QUERYDLG_IDC_PREVIOUS));
        // The walk starts at the newest text, "A*", so the first Previous gives the older one.
        // That is the last, which disables the button; Next returns to "A*".
        d.click(QUERYDLG_IDC_PREVIOUS);
        EXPECT_EQ(selected(d, id(0, 0)), "Count");
        EXPECT_EQ(d.text(id(0, 2)), "5");
        EXPECT_FALSE(d.enabled(QUERYDLG_IDC_PREVIOUS));
        d.click(QUERYDLG_IDC_NEXT);
        EXPECT_EQ(d.text(id(0, 2)), "A*");
        d.cancel();
    });
    EXPECT_EQ(query.toText(), "(0,=,\"*\")");
    run([](kwbtest::Dialog& d) {
        d.click(QUERYDLG_IDC_PREVIOUS);
        d.ok();
    });
    EXPECT_EQ(query.toText(), "(2,=,\"5\")");
    // OK moves the accepted text to the newest place instead of adding it a second time, so
    // nothing is left behind "A*".
    EXPECT_STREQ(history.rewind(), "(2,=,\"5\")");
    EXPECT_STREQ(history.previous(), "(0,=,\"A*\")");
    EXPECT_FALSE(history.hasPrevious());
}

} // namespace
} // namespace maintest
