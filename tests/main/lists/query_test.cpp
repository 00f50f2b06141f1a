/*
 * Checks how a query text is parsed into conditions, printed back and matched against records.
 * Most tests share the fixture's query, which is bound to a record type before each test; parse
 * replaces its conditions, and conditions() turns them into plain values that compare with a
 * table. The matching tests set fields of a ListRow and call passes(), which parses and matches in
 * one step. Two tests near the end bind queries of their own to the record types for control units
 * and crossbar switches, found by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listrows_fixture.h"
#include "main/query.h"
#include "support/assert_hook.h"

namespace liststest {
namespace {

// One condition as plain values, so that a whole query compares with == against a table row. The
// field is its index in the record type; the connector "." marks the last condition.
struct Cond {
    int32_t field;
    std::string op;
    std::string value;
    std::string connector;
    bool operator==(const Cond&) const = default;
};

// GoogleTest prints a failing comparison with this. The brackets around the value make empty texts
// and blanks visible.
std::ostream& operator<<(std::ostream& out, const Cond& c)
{
    return out << "(" << c.field << "," << c.op << ",[" << c.value << "]," << c.connector << ")";
}

class QueryTest : public ListRowTest {
protected:
    void SetUp() override
    {
        ListRowTest::SetUp();
        // Parsing needs the record type, because the texts name fields by index; a query without
        // one fails even on an empty text.
        query.setRecordType(type());
    }

    std::vector<Cond> conditions() const
    {
        std::vector<Cond> out;
        for (int32_t i = 0; i < query.getConditionCount(); ++i) {
            const QueryCondition* c = query.getCondition(i);
            // A condition holds its field as a pointer, so the index is found by identity. It
            // stays -1 for a field that is not one of type(), which then fails the comparison
            // instead of passing as field 0.
            int32_t field = -1;
            for (int32_t f = 0; f < type()->getFieldCount(); ++f)
                if (type()->getField(f) == c->getField())
                    field = f;
            out.push_back({field, QueryCondition::operatorText(c->getOperator()), c->getText(),
                           QueryCondition::connectorText(c->getConnector())});
        }
        return out;
    }

    // Replaces the conditions of the shared query. A text that cannot be read becomes the
    // match-all condition, so a mistyped text here would pass rather than report an error.
    bool passes(const char* text, const void* object)
    {
        query.parse(text);
        return query.matches(object);
    }

    QueryDefinition query;
};

// Reading stops at the first fault and keeps the conditions before it, with the last connector
// turned into the end. When none was kept, the single condition field 0 = "*" takes their place.
TEST_F(QueryTest, StoredTextsReadToConditionsAndPrintBack)
{
    // Longer than the 256 characters a value keeps: the last row expects the condition to stay,
    // with its value cut.
    const std::string tooLong(300, 'v');
    struct Case {
        std::string text;
        std::vector<Cond> conditions;
        // Not always the input: a value without quotes is dropped and prints as "", and single
        // quotes come back as double ones.
        std::string printed;
    } cases[] = {
        {"", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {R"((0,=,"a""b"))", {{0, "=", "a\"b", "."}}, R"((0,=,"a""b"))"},
        {"(0,=,abc)", {{0, "=", "", "."}}, R"((0,=,""))"},
        {"(0,=,'it''s')", {{0, "=", "it's", "."}}, R"((0,=,"it's"))"},
        {R"((1,=,"Ta*")and(0,<>,"01"))",
         {{1, "=", "Ta*", "and"}, {0, "<>", "01", "."}},
         R"((1,=,"Ta*")and(0,<>,"01"))"},
        {R"((0,=,"x")or(1,>=,"y")and(2,<,"3"))",
         {{0, "=", "x", "or"}, {1, ">=", "y", "and"}, {2, "<", "3", "."}},
         R"((0,=,"x")or(1,>=,"y")and(2,<,"3"))"},
        // A blank beside the connector, or any other connector, ends the query.
        {R"((0,=,"x") and(1,=,"y"))", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        {R"((0,=,"x")and (1,=,"y"))", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        {R"((0,=,"x").(1,=,"y"))", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        // Yes/no fields take only "=" and "<>".
        {R"((4,<>,"Y"))", {{4, "<>", "Y", "."}}, R"((4,<>,"Y"))"},
        {R"((0,=,"x")or(4,<,"Y")or(1,=,"z"))", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        {R"((4,<,"Y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        // Field indexes out of range, signs, blanks, missing commas and
        // operators not of the six stop the reading.
        {R"((0,=,"x")and(8,=,"y"))", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        {R"((0,=,"x")and(x,=,"y"))", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        {R"((,=,"y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {R"((+1,=,"y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {R"(( 1,=,"y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {R"((99999999999999999999,=,"y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {R"((1=,"y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {R"((1,=="y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {R"((1,=<,"y"))", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        // A value without its closing quote stops before its condition.
        {R"((0,=,"x")and(1,=,"unclosed)", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        {R"((0,=,"x")and(1,=,"a""))", {{0, "=", "x", "."}}, R"((0,=,"x"))"},
        {R"((1,=,"abc)", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        // A condition without its closing bracket is kept, and ends the text.
        {R"((1,=,"abc")", {{1, "=", "abc", "."}}, R"((1,=,"abc"))"},
        {"(", {{0, "=", "*", "."}}, R"((0,=,"*"))"},
        {"(0,=,\"" + tooLong + "\")",
         {{0, "=", tooLong.substr(0, 256), "."}},
         "(0,=,\"" + tooLong.substr(0, 256) + "\")"},
    };
    for (const Case& c : cases) {
        query.parse(c.text.c_str());
        EXPECT_EQ(conditions(), c.conditions) << c.text;
        EXPECT_EQ(query.toText(), c.printed) << c.text;
    }
    // A null text reads like an empty one.
    query.parse(nullptr);
    EXPECT_EQ(conditions(), (std::vector<Cond>{{0, "=", "*", "."}}));
}

TEST_F(QueryTest, EightConditionsAreReadAndANinthIsNot)
{
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += (i > 0 ? "or" : "") + std::string("(0,=,\"") + std::to_string(i) + "\")";
    query.parse(text.c_str());
    ASSERT_EQ(query.getConditionCount(), 8);
    EXPECT_EQ(query.getCondition(6)->getConnector(), QC_OR);
    // The eighth condition was followed by "or" in the text. As the ninth is not taken, the
    // connector has to become the end, or it would join to nothing.
    EXPECT_EQ(query.getCondition(7)->getConnector(), QC_END);
    EXPECT_STREQ(query.getCondition(7)->getText(), "7");
    // Parsing leaves a ninth condition out silently, but adding one by call is a programming
    // error.
    EXPECT_INTERNAL_FAILURE(query.addCondition(type()->getField(0), QO_EQUAL, QC_END));
}

TEST_F(QueryTest, TheLongestQueryPrintsWhole)
{
    // Eight values of 256 quotes each: every quote is doubled in the text.
    query.clear();
    const std::string quotes(256, '"');
    for (int i = 0; i < 8; ++i)
        query.addCondition(type()->getField(F_NAME), QO_EQUAL, i < 7 ? QC_AND : QC_END)->setValue(quotes.c_str());
    const std::string text = query.toText();
    // A condition takes 7 characters for (0,=, and the two outer quotes, 512 for the doubled
    // quotes and 1 for the closing bracket, 520 in all. Eight of them and seven "and" make 4160 +
    // 21 = 4181.
    EXPECT_EQ(text.size(), 8 * (7 + 2 * 256 + 1) + 7 * 3);
    QueryDefinition again;
    again.setRecordType(type());
    again.parse(text.c_str());
    ASSERT_EQ(again.getConditionCount(), 8);
    // The limit of 256 counts the value itself, not its doubled form in the text, so nothing is
    // cut on the way back.
    EXPECT_EQ(again.getCondition(7)->getText(), quotes);
}

TEST_F(QueryTest, AndBindsTighterThanOr)
{
    ListRow* object = row("x");
    // The three bits run through all eight settings of the flags, which are the fields 4, 5 and 6.
    for (int bits = 0; bits < 8; ++bits) {
        const bool p = bits & 1, q = bits & 2, r = bits & 4;
        object->p = p ? 'Y' : 'N';
        object->q = q ? 'Y' : 'N';
        object->r = r ? 'Y' : 'N';
        EXPECT_EQ(passes(R"((4,=,"Y")and(5,=,"Y")or(6,=,"Y"))", object), (p && q) || r) << bits;
        // This order tells precedence from plain reading left to right, which would give (r or p)
        // and q: with r alone set (bits 4) that is false, while the expected result is true.
        EXPECT_EQ(passes(R"((6,=,"Y")or(4,=,"Y")and(5,=,"Y"))", object), (p && q) || r) << bits;
    }
}

TEST_F(QueryTest, MatchAllPassesEveryObjectAlsoAnEmptyText)
{
    query.parse("");
    EXPECT_TRUE(query.matches(row("")));
    EXPECT_TRUE(query.matches(row("anything")));
    // Matching everything depends on the condition that parse puts in. A query with a record type
    // but no conditions matches nothing.
    QueryDefinition none;
    none.setRecordType(type());
    EXPECT_FALSE(none.matches(row("x")));
}

TEST_F(QueryTest, ValuesCompareByTheFieldsKind)
{
    ListRow* apple = row("Apple", "", 3);
    ListRow* marker = row("m", "", 999999);
    // For the integer field 2 of apple, which is 3, the value "3.5" reads as 3, so "=" passes and
    // "<" does not; "2x" reads as 2, and "x" as 0. A value too long for an integer must not turn
    // into a small number, or the marker 999999 would pass ">=".
    struct Case {
        const char* text;
        const ListRow* object;
        bool passes;
    } cases[] = {
        // Text "=" and "<>" are wildcard patterns ignoring case.
        {R"((0,=,"ap*"))", apple, true},
        {R"((0,=,"*PL*"))", apple, true},
        {R"((0,=,"app"))", apple, false},
        {R"((0,<>,"app"))", apple, true},
        // The order operators compare the whole text ignoring case.
        {R"((0,<,"b"))", apple, true},
        {R"((0,<,"APPLE"))", apple, false},
        {R"((0,<=,"APPLE"))", apple, true},
        {R"((0,>=,"apple"))", apple, true},
        {R"((0,>,"aa"))", apple, true},
        // Integers read their leading digits.
        {R"((2,=,"3.5"))", apple, true},
        {R"((2,<,"3.5"))", apple, false},
        {R"((2,<=,"3"))", apple, true},
        {R"((2,>,"2x"))", apple, true},
        {R"((2,=,"x"))", row("zero"), true},
        {R"((2,=,"999999"))", marker, true},
        {R"((2,>=,"99999999999999999999"))", marker, false},
        // Yes/no: "Yes" and "y" read as yes, anything else as no.
        {R"((4,=,"Yes"))", row("no flag"), false},
        {R"((4,=,"no"))", row("no flag"), true},
        {R"((4,<>,"y"))", row("no flag"), true},
        {R"((4,=,""))", row("no flag"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passes(c.text, c.object), c.passes) << c.text << " on " << c.object->name;

    // The table's rows leave the flag unset, which counts as no. With the flag set, a match shows
    // that the value was read as yes; a leading blank as in " y" already makes it a no.
    ListRow* yes = row("yes");
    yes->p = 'Y';
    for (const char* value : {"Yes", "y", "YES"})
        EXPECT_TRUE(passes((std::string(R"((4,=,")") + value + "\")").c_str(), yes)) << value;
    for (const char* value : {"no", "x", "", " y"})
        EXPECT_FALSE(passes((std::string(R"((4,=,")") + value + "\")").c_str(), yes)) << value;
}

TEST_F(QueryTest, AnInvalidRealLeavesTheNumber)
{
    ListRow* object = row("r");
    // 2.5 is exact in binary, so comparing for equality is reliable here.
    object->size = 2.5f;
    query.clear();
    QueryCondition* condition = query.addCondition(type()->getField(F_SIZE), QO_EQUAL, QC_END);
    // Before a value is set, the condition's number is not 2.5, so the matches below come from
    // setValue.
    EXPECT_FALSE(query.matches(object));
    condition->setValue("2.5");
    EXPECT_TRUE(query.matches(object));
    // The text is taken over but the number of the last valid text stays, so the two can differ:
    // the condition reads "abc" and still compares with 2.5.
    condition->setValue("abc");
    EXPECT_STREQ(condition->getText(), "abc");
    EXPECT_TRUE(query.matches(object));
    // Beyond the range of a float, about 3.4e38, and so treated like "abc".
    condition->setValue("1e300");
    EXPECT_TRUE(query.matches(object));
    condition->setValue("3");
    EXPECT_FALSE(query.matches(object));
}

TEST_F(QueryTest, ProgrammingErrorsAreInternalFailures)
{
    query.clear();
    // Parsing refuses "<" on a yes/no field, but addCondition takes it; the error comes up only
    // when the condition is matched.
    query.addCondition(type()->getField(F_P), QO_LESS, QC_END)->setValue("Y");
    EXPECT_INTERNAL_FAILURE(query.matches(row("x")));
    query.clear();
    // The copy has the same contents at another address. Fields are told apart by address, so the
    // query finds no index to print for it.
    RecordField stranger = *type()->getField(F_NAME);
    query.addCondition(&stranger, QO_EQUAL, QC_END);
    EXPECT_INTERNAL_FAILURE(query.toText());
    QueryDefinition unbound;
    EXPECT_INTERNAL_FAILURE(unbound.toText());
    EXPECT_INTERNAL_FAILURE(unbound.parse(""));
}

TEST_F(QueryTest, AnotherRecordTypeDropsTheConditions)
{
    query.parse(R"((1,=,"x"))");
    // Setting the same type again keeps the conditions. Another type has to drop them, because
    // they point to fields of the former one.
    query.setRecordType(type());
    EXPECT_EQ(query.getConditionCount(), 1);
    query.setRecordType(RecordType::find("Device"));
    EXPECT_EQ(query.getConditionCount(), 0);
}

// The control units' class is an enumeration matched by its text.
TEST_F(QueryTest, AnEnumerationMatchesByItsText)
{
    auto* tape = make<tagHCU>(TYPE_HCU);
    tape->eCuGTapeFlag = 'Y';
    auto* dasd = make<tagHCU>(TYPE_HCU);
    dasd->eDASDFlag = 'Y';
    QueryDefinition cus;
    cus.setRecordType(RecordType::find("Control Unit"));
    // Field 2 compares as text, with wildcards and without regard to case, although the record
    // holds only flags.
    for (const char* text : {R"((2,=,"Ta*"))", R"((2,=,"tape"))", R"((2,=,"TAPE"))"}) {
        cus.parse(text);
        EXPECT_TRUE(cus.matches(tape)) << text;
        EXPECT_FALSE(cus.matches(dasd)) << text;
    }
}

// The marker of a number not available is shown "n/a" but compares as itself.
TEST_F(QueryTest, ANumberShownNotAvailableMatchesItsMarker)
{
    auto* crossbar = make<tagSWITCH>(TYPE_SWITCH);
    crossbar->lPortCount = 999999;
    const RecordType* crossbars = RecordType::find("Crossbar Switch");
    const int32_t ports = crossbars->indexOfField("Channel interfaces");
    ASSERT_STREQ(crossbars->getField(ports)->getTextValue(crossbar), "n/a");
    // Hides the fixture's query, which is bound to another record type.
    QueryDefinition query;
    query.setRecordType(crossbars);
    const std::string field = std::to_string(ports);
    query.parse(("(" + field + R"(,=,"999999"))").c_str());
    EXPECT_TRUE(query.matches(crossbar));
    query.parse(("(" + field + R"(,<,"999999"))").c_str());
    EXPECT_FALSE(query.matches(crossbar));
}

} // namespace
} // namespace liststest
