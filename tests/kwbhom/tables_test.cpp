// The host's tables: the type lists from the open UPKO or, before one is
// open, from the UPKO the settings name; the help lines of message ids, the
// help panel of the processor support levels and the replies of Skelda
// commands from the settings.
#include "hom_fixture.h"

namespace kwbtest {
namespace {

constexpr char TYPES_UPKO[] = "SYS1.TYPES";

// One request for a type list, with the record types expected in answer to TYPES_UPKO. The order
// counts, as the vectors are compared whole.
struct TypeQuery {
    const char* name;
    uint32_t object;
    HrbFill fill;
    std::vector<std::string> types; // of the records answered, in order
};

// The expected types follow from the UPKO built in SetUp(): two CHPID types, one switch type, and
// two control-unit types with 2 + 1 device types, which give two CUQ and three SDQ records.
// Another test takes the control-unit row by its index 2, so the order of the rows matters.
std::vector<TypeQuery> typeQueries()
{
    return {
        {"CHPID types", HRB_CHPID, [](uint8_t* h) { setQualifier(h, 0, 100); }, {"CTQ ", "CTQ "}},
        {"switch types", HRB_SWITCH, [](uint8_t* h) { le_put32(h + HRB_SCOPE, 4); }, {"SWQ "}},
        {"control-unit types",
         HRB_PCU,
         [](uint8_t* h) {
             setQualifier(h, 0, 72);
             le_put32(h + HRB_SCOPE, 4);
         },
         {"CUQ ", "CUQ ", "SDQ ", "SDQ ", "SDQ "}},
    };
}

// The first four characters of a record name its type. Comparing just these keeps the test on
// which lists are answered and leaves their contents to the next test.
std::vector<std::string> typesOf(const HomAnswer& a)
{
    std::vector<std::string> types;
    for (const HomRecord& r : a.records)
        types.emplace_back(r.begin(), r.begin() + 4);
    return types;
}

class TablesTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        // This UPKO stands beside SYS1.IODF01, which has no type lists of its own; the tests tell
        // the two sources apart by that.
        UpkoBuilder(server_.store(), TYPES_UPKO)
            .chpidType("CNC", 0x11)
            .chpidType("FC", 0x1A)
            .switchType("2032", "", 4, 0xFF)
            .cuType("2107", "", {"3390", "3390-A"})
            .cuType("3490", "", {"3490"});
        setUp();
    }
};

TEST_F(TablesTest, TypeListsComeFromTheNamedUpkoUntilOneIsOpen)
{
    for (const TypeQuery& q : typeQueries()) {
        SCOPED_TRACE(q.name);
        // Must be cleared in each turn, since the turn before left the name set. Neither source is
        // then there, which is answered by an empty list and return code 0, not by a refusal.
        server_.settings().typesUpko.clear();
        const HomAnswer none = client_.call(HRB_QUERY, q.object, {}, q.fill);
        EXPECT_EQ(none.returnCode(), 0u);
        EXPECT_TRUE(none.records.empty()) << "no UPKO open and none named";

        server_.settings().typesUpko = TYPES_UPKO;
        EXPECT_EQ(typesOf(client_.call(HRB_QUERY, q.object, {}, q.fill)), q.types);
    }
    // The settings still name TYPES_UPKO here. The lists nevertheless turn out empty, which shows
    // that an open UPKO takes precedence and that there is no falling back to the named one.
    ASSERT_EQ(client_.openUpko("SYS1.IODF01").returnCode(), 0u);
    for (const TypeQuery& q : typeQueries()) {
        SCOPED_TRACE(q.name);
        EXPECT_TRUE(client_.call(HRB_QUERY, q.object, {}, q.fill).records.empty()) << "the open UPKO's lists";
    }
}

TEST_F(TablesTest, TheDeviceTypesOfAControlUnitTypeFollowIt)
{
    server_.settings().typesUpko = TYPES_UPKO;
    // Row 2 is the control-unit query; its five records are two control-unit types followed by
    // three device types.
    const HomAnswer a = client_.call(HRB_QUERY, HRB_PCU, {}, typeQueries()[2].fill);
    ASSERT_EQ(a.records.size(), 5u);
    const auto text = [&](size_t i, uint32_t at, uint32_t width) {
        return std::string(reinterpret_cast<const char*>(a.records[i].data() + at), width);
    };
    EXPECT_EQ(text(0, 8, 8), "2107    ");
    // The number at 56 counts the device types of this control-unit type. With 2 for the 2107,
    // records 2 and 3 belong to it and record 4 to the 3490, since the device types come in the
    // order of their control units.
    EXPECT_EQ(le_get32(a.records[0].data() + 56), 2u);
    EXPECT_EQ(text(1, 8, 8), "3490    ");
    EXPECT_EQ(text(2, 8, 8) + text(2, 16, 4), "3390        ");
    // "3390-A" is split at its hyphen into type 3390 and model A, each padded with blanks to its
    // own width of 8 and 4. A type without a model, such as 3390, has a blank model field.
    EXPECT_EQ(text(3, 8, 8) + text(3, 16, 4), "3390    A   ");
    EXPECT_EQ(text(4, 8, 8), "3490    ");
}

// Keeps just the pointer to the id, so the text must live until the request was made; the callers
// pass literals.
HrbFill messageId(const char* id)
{
    return [id](uint8_t* h) { rhCopyBlankPadded(reinterpret_cast<char*>(h + HRB_OBJ_NAME), id, HRB_NAME_LEN); };
}

TEST_F(TablesTest, AMessageIdHasItsHelpLinesAndAnUnknownOneNone)
{
    // The last line is empty on purpose: it has to come back as a line of length 0 and must not be
    // dropped.
    server_.settings().help["TXWG905"] = {"Explanation:", "  The module ended.", ""};
    const HomAnswer a = client_.call(HRB_HELP, HRB_MSGID, {}, messageId("TXWG905"));
    EXPECT_EQ(a.returnCode(), 0u);
    std::vector<std::string> lines;
    for (const HomRecord& r : a.records) {
        ASSERT_EQ(std::string(r.begin(), r.begin() + 4), "MTQ ");
        // The length stands at 16 and the text from 20 on, so the line is cut by its length and
        // not at a null or a blank.
        lines.emplace_back(reinterpret_cast<const char*>(r.data() + 20), le_get32(r.data() + 16));
    }
    EXPECT_EQ(lines, server_.settings().help["TXWG905"]);

    const HomAnswer unknown = client_.call(HRB_HELP, HRB_MSGID, {}, messageId("TXWG906"));
    EXPECT_EQ(unknown.returnCode(), HOM_FAILED);
    EXPECT_TRUE(unknown.records.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"no help is kept for message TXWG906"});
}

TEST_F(TablesTest, TheSupportLevelsHelpNamesThePanelOfTheSettingsOrABlank)
{
    // The record holds the panel id at 8 and the level at 28. The answer is the same record with
    // the help panel's name filled in at 20, between the two.
    HomRecord hiq = UpkoBuilder::record("HIQ ", 56);
    UpkoBuilder::text(hiq, 8, 12, "PIT.PRSUPLVL");
    UpkoBuilder::text(hiq, 28, 8, "R1");
    const auto panel = [&](const std::string& setting) {
        server_.settings().supportLevelHelp = setting;
        const HomAnswer a = client_.call(HRB_HELP, HRB_PROC, {hiq});
        EXPECT_EQ(a.returnCode(), 0u);
        // The slices below reach up to byte 36, that is 28 + 8, so a shorter or missing record is
        // turned into a text that fails the caller's comparison instead of being read past its
        // end.
        if (a.records.size() != 1 || a.records[0].size() < 36)
            return std::string("no HIQ record");
        EXPECT_EQ(std::string(a.records[0].begin() + 28, a.records[0].begin() + 36), "R1      ") << "the level stays";
        return std::string(a.records[0].begin() + 20, a.records[0].begin() + 28);
    };
    EXPECT_EQ(panel("PSLHELP1"), "PSLHELP1");
    // Without a panel in the settings the request still succeeds, and the name comes back as eight
    // blanks.
    EXPECT_EQ(panel(""), "        ");
    EXPECT_EQ(client_.call(HRB_HELP, HRB_PROC, {}).returnCode(), HOM_BAD_INPUT) << "no record to answer";
}

// Builds a command record: a head of 48 bytes, the length at 12 and the text from 48 on. The
// length is passed separately from the text, and the callers give the true one, 5 for "D A,L".
HomRecord command(const std::string& text, uint32_t claimed)
{
    HomRecord r = UpkoBuilder::record("EXI ", static_cast<uint32_t>(48 + text.size()));
    le_put32(r.data() + 12, claimed);
    r[16] = 'Y';
    std::memcpy(r.data() + 48, text.data(), text.size());
    return r;
}

TEST_F(TablesTest, ASkeldaCommandIsAnsweredByOneMessageALine)
{
    server_.settings().skelda["D A,L"] = {"IEE114I 10.15.02", " ACTIVITY"};
    const HomAnswer a = client_.call(HRB_EXECUTE, HRB_DATA, {command("D A,L", 5)});
    EXPECT_EQ(a.returnCode(), 0u);
    std::vector<std::string> lines;
    // Reply lines carry their length at 68 and their text from 72 on. The leading blank of the
    // second line has to survive.
    for (const HomRecord& r : a.records)
        lines.emplace_back(reinterpret_cast<const char*>(r.data() + 72), le_get32(r.data() + 68));
    EXPECT_EQ(lines, server_.settings().skelda["D A,L"]);

    // A command the settings do not know is HOM_FAILED, a request without a command record
    // HOM_BAD_INPUT; both answer without records.
    const struct {
        const char* what;
        std::vector<HomRecord> records;
        uint32_t returnCode;
    } refused[] = {
        {"an unknown command", {command("D T", 3)}, HOM_FAILED},
        {"no command", {}, HOM_BAD_INPUT},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        const HomAnswer answer = client_.call(HRB_EXECUTE, HRB_DATA, r.records);
        EXPECT_EQ(answer.returnCode(), r.returnCode);
        EXPECT_TRUE(answer.records.empty());
    }
}

} // namespace
} // namespace kwbtest
