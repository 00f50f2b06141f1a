// The prompt requests and the message-help query over the HOM server
// stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "objs/oglobals.h"
#include "rh_builder_fixture.h"

namespace {

using kwbtest::BuilderTest;

HomRecord valueRecord(const std::string& value)
{
    HomRecord r = kwbtest::builderRecord("RWP ", static_cast<uint32_t>(16 + value.size()));
    le_put32(r.data() + 12, static_cast<uint32_t>(value.size()));
    std::memcpy(r.data() + 16, value.data(), value.size());
    return r;
}

HomRecord helpLine(const std::string& line)
{
    HomRecord r = kwbtest::builderRecord("MTQ ", static_cast<uint32_t>(20 + line.size()));
    le_put32(r.data() + 16, static_cast<uint32_t>(line.size()));
    std::memcpy(r.data() + 20, line.data(), line.size());
    return r;
}

// An element record as sent: its name and its value.
struct Element {
    std::string name;
    std::string value;
};
std::vector<Element> elementsOf(const HomLoggedRequest& r)
{
    std::vector<Element> out;
    for (const HomRecord& record : r.records) {
        if (std::memcmp(record.data(), "ELP ", 4) != 0)
            continue;
        const uint32_t length = le_get32(record.data() + 16);
        EXPECT_EQ(record.size(), 20u + length);
        out.push_back({std::string(record.begin() + 8, record.begin() + 16),
                       std::string(record.begin() + 20, record.begin() + 20 + length)});
    }
    return out;
}

class PromptRequests : public BuilderTest {
protected:
    // The values of the open prompt reply, read to its end.
    static std::vector<std::string> values(uint32_t count)
    {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < count; ++i) {
            char text[RH_PROMPT_TEXT_SIZE];
            rhPrompt_next(text);
            out.emplace_back(text);
        }
        return out;
    }
};

TEST_F(PromptRequests, QualifiersGoAsTheTableNamesThemAndAnEmptyOneIsNotGiven)
{
    struct Case {
        uint32_t prompt;
        const char* first;
        const char* second;
        uint32_t css;
        std::string inpName;
        std::vector<Element> elements;
    };
    const std::string none(8, '\0');
    const Case cases[] = {
        {1, "", nullptr, 0, none, {}},
        {1, "2964", "N30", 0, "PRQMODL ", {{"PRQUNIT ", "2964    "}, {"PRQMODL ", "N30     "}}},
        {28, nullptr, "PROC1", 0, none, {{"QPRID   ", "PROC1   "}}},
        {43,
         "0200",
         "PROC1",
         0x1A,
         none,
         {{"QDVID   ", "0200    "}, {"QPRID   ", "PROC1   "}, {"QCSID   ", "1A      "}}},
        {66, "PROC1", "0A", 0, "QHCAADP ", {{"QPRID   ", "PROC1   "}, {"QHCAADP ", "0A"}}},
        {62, "2032001", nullptr, 0, none, {{"SWQTYMO ", "2032001      "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        can(HRB_PROMPT, {});
        uint32_t count = 9;
        ASSERT_EQ(rhPrompt_queryWithCSId(c.prompt, &count, c.first, c.second, c.css), 0u);
        EXPECT_EQ(count, 0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.function, static_cast<uint32_t>(HRB_PROMPT));
        EXPECT_EQ(r.object, static_cast<uint32_t>(HRB_NOO));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.hrb.data()) + HRB_APPLICATION, 28),
                  std::string("HRB_PROMPT (rhPrompt_query)") + '\0');
        ASSERT_FALSE(r.records.empty());
        const HomRecord& inp = r.records[0];
        ASSERT_EQ(std::string(inp.begin(), inp.begin() + 4), "INP ");
        EXPECT_EQ(std::string(inp.begin() + 8, inp.begin() + 16), c.inpName);
        const std::vector<Element> sent = elementsOf(r);
        ASSERT_EQ(sent.size(), c.elements.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].name, c.elements[i].name);
            EXPECT_EQ(sent[i].value, c.elements[i].value);
        }
        EXPECT_EQ(r.records.size(), 1 + c.elements.size());
    }
}

TEST_F(PromptRequests, ValuesAreHandedOutCutTo255AndTheLastReleasesTheReply)
{
    const std::string longValue(300, 'V');
    can(HRB_PROMPT, {valueRecord("2964"), kwbtest::builderRecord("IDI ", 124), valueRecord(longValue)});
    uint32_t count = 0;
    ASSERT_EQ(rhPrompt_query(1, &count, nullptr, nullptr), 0u);
    ASSERT_EQ(count, 2u) << "only the value records count";
    const std::vector<std::string> got = values(count);
    EXPECT_EQ(got[0], "2964");
    EXPECT_EQ(got[1], longValue.substr(0, 255));
    // No release was needed: the next query follows at once.
    can(HRB_PROMPT, {valueRecord("LP")});
    ASSERT_EQ(rhPrompt_query(69, &count, "LP", nullptr), 0u);
    EXPECT_EQ(values(count), std::vector<std::string>{"LP"});
}

TEST_F(PromptRequests, AReplyWithoutValuesHoldsNothing)
{
    can(HRB_PROMPT, {kwbtest::builderRecord("IDI ", 124)});
    uint32_t count = 9;
    ASSERT_EQ(rhPrompt_query(7, &count, nullptr, nullptr), 0u);
    EXPECT_EQ(count, 0u);
    can(HRB_PROMPT, {valueRecord("VOL001")});
    ASSERT_EQ(rhPrompt_query(7, &count, nullptr, nullptr), 0u);
    EXPECT_EQ(values(count), std::vector<std::string>{"VOL001"});
}

TEST_F(PromptRequests, MisusesAreInternalFailures)
{
    kwbtest::ThrowingFatalEnd fatal;
    uint32_t count = 0;
    EXPECT_INTERNAL_FAILURE(rhPrompt_query(8, &count, nullptr, nullptr)) << "not in the table";
    EXPECT_INTERNAL_FAILURE(rhPrompt_query(7, &count, "X", nullptr)) << "prompt 7 takes no qualifier";
    EXPECT_INTERNAL_FAILURE(rhPrompt_query(6, &count, "PROC1", "X")) << "prompt 6 takes no second one";
    can(HRB_PROMPT, {valueRecord("A"), valueRecord("B")});
    ASSERT_EQ(rhPrompt_query(63, &count, nullptr, nullptr), 0u);
    EXPECT_INTERNAL_FAILURE(rhPrompt_query(63, &count, nullptr, nullptr)) << "a reply is held";
    rhPrompt_release();
    char text[RH_PROMPT_TEXT_SIZE];
    EXPECT_INTERNAL_FAILURE(rhPrompt_next(text));
}

TEST_F(PromptRequests, PortRangesNeedLevelElevenAndReadZerosAsBlanks)
{
    std::string range = "01";
    range += std::string("0A") + '\0' + "FF" + std::string(19, '\0') + "end";
    can(HRB_PROMPT, {valueRecord(range)});
    uint32_t count = 0;
    ASSERT_EQ(rhPrompt_query(64, &count, "01", "FC"), 0u);
    ASSERT_EQ(count, 1u);
    char text[RH_PROMPT_TEXT_SIZE];
    rhPrompt_next(text);
    EXPECT_EQ(std::string(text), "010A FF" + std::string(19, ' ') + "end");

    objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(1, 8)));
    host_.server().clearLog();
    EXPECT_EQ(rhPrompt_query(64, &count, "01", "FC"), static_cast<uint32_t>(RH_RC_NOT_SUPPORTED));
    EXPECT_EQ(sent(), 0u);
}

TEST_F(PromptRequests, FreeFormAndChpidPromptsSendTheirElementsInOrder)
{
    char spec[4 * RH_PROMPT_FIELD] = {};
    std::memcpy(spec, "CUS3", 4);
    std::memcpy(spec + RH_PROMPT_FIELD, "QCUID", 5);
    std::memcpy(spec + 2 * RH_PROMPT_FIELD, "QPRID", 5);
    std::memcpy(spec + 3 * RH_PROMPT_FIELD, "PROC1", 5);
    can(HRB_PROMPT, {});
    uint32_t count = 0;
    ASSERT_EQ(rhPrompt_queryX(1, spec, &count), 0u);
    EXPECT_EQ(last().application, "HRB_PROMPT (rhPrompt_queryX)");
    EXPECT_EQ(std::string(last().records[0].begin() + 8, last().records[0].begin() + 20), "QCUID   CUS3");
    std::vector<Element> sent = elementsOf(last());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, "PROC1     ");

    can(HRB_PROMPT, {});
    ASSERT_EQ(rhPrompt_queryChpid("FC", "2964", "N30", "LVL1", &count), 0u);
    EXPECT_EQ(std::string(last().records[0].begin() + 16, last().records[0].begin() + 20), "CHS6");
    sent = elementsOf(last());
    ASSERT_EQ(sent.size(), 4u);
    const char* names[] = {"PRQUNIT ", "PRQMODL ", "PRQSUPL ", "CPQTYPE "};
    const char* valuesSent[] = {"2964    ", "N30     ", "LVL1    ", "FC      "};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].name, names[i]);
        EXPECT_EQ(sent[i].value, valuesSent[i]);
    }
}

TEST_F(PromptRequests, AHelpQuerySendsEightCharactersOfTheKeyAndKeepsItsLines)
{
    can(HRB_HELP, {helpLine("First line."), helpLine(std::string(280, 'x'))});
    setCannotContinue(1);
    uint32_t count = 0;
    ASSERT_EQ(rhMTQ_query("CBDA123IX", &count), 0u);
    EXPECT_EQ(getCannotContinue(), 1) << "the query leaves the cannot-continue state as it was";
    setCannotContinue(0);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.object, static_cast<uint32_t>(HRB_MSGID));
    EXPECT_EQ(text(r, HRB_OBJ_NAME), "CBDA123I") << "all eight, as a help panel name may have";
    EXPECT_EQ(r.application, "HRB_HELP(MsgId");
    ASSERT_EQ(count, 2u);
    char line[RH_PROMPT_TEXT_SIZE];
    rhMTQ_next(line);
    EXPECT_STREQ(line, "First line.");
    rhMTQ_next(line);
    EXPECT_EQ(std::strlen(line), 255u);
    // The help reply stays until released.
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_INTERNAL_FAILURE(rhMTQ_query("X", &count));
    rhMTQ_release();
    can(HRB_HELP, {});
    EXPECT_EQ(rhMTQ_query("X", &count), 0u);
    EXPECT_EQ(count, 0u);
}

} // namespace
