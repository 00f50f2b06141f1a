// The prompt lists against the HOM server stand-in: the cells of the
// control-unit questions, values cut to their width, the system and network
// lists of "PRS2", the processor type-model list, and host values that do
// not read as they must.
#include "hi/hiprompt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/procsupport.h"
#include "hi/rhhrb.h"
#include "hi/rhprompt.h"
#include "hi/rhver.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "rh_builder_fixture.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"

namespace hiprompttest {

using hitest::v;

// Builds one answer record: a 16-byte header, the text's length at offset 12 and the text itself
// from offset 16. The value "01" gives 18 bytes with 2 at offset 12; no terminating zero is
// stored, so the length alone marks the end.
HomRecord value(const std::string& text)
{
    HomRecord r = kwbtest::builderRecord("RWP ", static_cast<uint32_t>(16 + text.size()));
    le_put32(r.data() + 12, static_cast<uint32_t>(text.size()));
    std::memcpy(r.data() + 16, text.data(), text.size());
    return r;
}

std::vector<HomRecord> values(const std::vector<std::string>& texts)
{
    std::vector<HomRecord> out;
    for (const std::string& t : texts)
        out.push_back(value(t));
    return out;
}

// An empty or all-blank text gives an empty string: find_last_not_of returns npos, and adding 1
// wraps it to 0.
std::string trimmed(const std::string& s)
{
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

class Prompts : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The CHPID prompt asks for the support levels of an open UPKO.
        host().openForUpdate("USER1.UPKO01.WORK");
        hiProcSupport_discard();
        // Cleared last, so that the requests of opening the UPKO do not count where a test expects
        // one request or none.
        server().clearLog();
    }
    void TearDown() override
    {
        rhPrompt_release();
        hiProcSupport_discard();
        StandInTest::TearDown();
    }
    void can(const std::vector<std::string>& texts) { answer(HRB_PROMPT, std::nullopt, values(texts)); }
    // The element records of the last prompt request: name and value.
    std::vector<std::pair<std::string, std::string>> elements()
    {
        std::vector<std::pair<std::string, std::string>> out;
        // Reads the latest request only, so a test must have sent one: back() on an empty log is
        // undefined. In an element record the name takes bytes 8 to 15 and the value runs from
        // byte 20 to the end.
        for (const HomRecord& r : server().requests().back().records)
            if (std::memcmp(r.data(), "ELP ", 4) == 0)
                out.emplace_back(trimmed(std::string(r.begin() + 8, r.begin() + 16)),
                                 trimmed(std::string(r.begin() + 20, r.end())));
        return out;
    }
    // The four characters at offset 16 of the first INP record, or an empty text when the request
    // carries no such record.
    std::string promptId()
    {
        for (const HomRecord& r : server().requests().back().records)
            if (std::memcmp(r.data(), "INP ", 4) == 0)
                return std::string(r.begin() + 16, r.begin() + 20);
        return "";
    }
    // Calls next exactly count times and expects 0 from each call. The buffer starts as "?" every
    // round, so a call that succeeds without writing shows up in the result.
    template <typename Next> std::vector<std::string> take(int32_t count, Next next)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < count; ++i) {
            char text[RH_PROMPT_TEXT_SIZE] = "?";
            EXPECT_EQ(next(text), 0);
            out.emplace_back(text);
        }
        return out;
    }
};

TEST_F(Prompts, AControlUnitQuerySendsProcessorUnitCssAndAtMostEightChpids)
{
    tagHPROC* p = proc("PROC1");
    tagHCU* c = cu(0x1A00);
    OCL chpids = newList();
    for (uint32_t id : {0x10u, 0x2Fu})
        chpids = ocl_add(chpids, v(chpid(p, id, 0)));
    can({"00   ", "01"});
    int32_t count = 0;
    ASSERT_EQ(hiCUUnitAddCount(c, reinterpret_cast<tagHCP*>(p), chpids, &count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(promptId(), "CUS3");
    using E = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(elements(),
              (E{{"QPRID", "PROC1"}, {"QCUID", "1A00"}, {"QCSID", "0"}, {"QCPID1", "10"}, {"QCPID2", "2F"}}));
    EXPECT_EQ(take(count, hiNextCUUnitAdd), (std::vector<std::string>{"00", "01"}));

    // Eight more make ten CHPIDs: 10, 2F and 30 to 37. The query has room for eight, so 30 to 35
    // fill the places left, QCPID8 holds 35, and 36 and 37 are not sent.
    for (uint32_t id = 0x30; id < 0x38; ++id)
        chpids = ocl_add(chpids, v(chpid(p, id, 0)));
    can({});
    ASSERT_EQ(hiCUIOConcurCount(c, reinterpret_cast<tagHCP*>(p), chpids, &count), 0);
    EXPECT_EQ(promptId(), "CUS7");
    const E sent = elements();
    // Three elements come before the CHPIDs, as in the first query: processor, control unit and
    // CSS.
    ASSERT_EQ(sent.size(), 3u + HI_CU_QUERY_CHPIDS);
    EXPECT_EQ(sent.back(), (std::pair<std::string, std::string>{"QCPID8", "35"}));
    ocl_del(chpids);
}

TEST_F(Prompts, DeviceAndChpidQuestionsNameTheirObjectsInHexAndTheRangeInDecimal)
{
    tagHPROC* p = proc("PROC1", true);
    auto* css = reinterpret_cast<tagHCP*>(cs(p, 1));
    tagHDEV* d = dev(0x1A00);
    using E = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::function<int32_t(int32_t*)> count;
        std::string prompt;
        E elements;
    };
    // The range count 12 is sent as decimal "12", while the device number 0x1A00 goes out as hex
    // digits. The partition query is given the same CSS but sends only its processor.
    const Case cases[] = {
        {"unit address", [&](int32_t* n) { return hiDevUnitAddCount(d, css, n); }, "DVS3",
         E{{"QDVID", "1A00"}, {"QPRID", "PROC1"}, {"QCSID", "1"}}},
        {"parameter value", [&](int32_t* n) { return hiDevParmValueCount("OS1", d, "OFFLINE", n); }, "DVSP",
         E{{"QOSID", "OS1"}, {"QDVID", "1A00"}, {"QPARMNAM", "OFFLINE"}}},
        {"range type", [&](int32_t* n) { return hiChpidRangeTypeCount(12, "2F", css, n); }, "CHS0",
         E{{"QPRID", "PROC1"}, {"CPQCPID", "2F"}, {"QCRANGE", "12"}, {"QCSID", "1"}}},
        {"partition usage", [&](int32_t* n) { return hiPartUsageCount(css, n); }, "PAS0", E{{"QPRID", "PROC1"}}},
    };
    for (const Case& c : cases) {
        can({"x"});
        int32_t count = 0;
        ASSERT_EQ(c.count(&count), 0) << c.name;
        EXPECT_EQ(count, 1) << c.name;
        EXPECT_EQ(promptId(), c.prompt) << c.name;
        EXPECT_EQ(elements(), c.elements) << c.name;
        // The one value is counted but not taken, so the list is released before the next case
        // counts again.
        rhPrompt_release();
    }
}

TEST_F(Prompts, ValuesAreCutToTheirWidthWithoutTrailingBlanks)
{
    struct Case {
        const char* name;
        int32_t (*count)(int32_t*);
        int32_t (*next)(char*);
        std::string sent, expected;
    };
    // The volser value is split: six characters, a blank, then the next twelve, which gives
    // "VOL001 USER.CATALOG" and drops ".NAME.X". In the switch type, "EXTRA" starts after 13
    // characters and lies beyond the width that is kept.
    const Case cases[] = {
        {"volser", hiVolserCount, hiNextVolser, "VOL001USER.CATALOG.NAME.X", "VOL001 USER.CATALOG"},
        {"switch type", hiSwitchTypeModelCount, hiNextSwitchTypeModel, "9032-005     EXTRA", "9032-005"},
        {"opsys type", hiOpsysTypeCount, hiNextOpsysType, "MVS      ", "MVS"},
        {"remote copy", hiDevTwilUCount, hiNextDevTwilU, "3390-A  ", "3390-A"},
    };
    for (const Case& c : cases) {
        can({c.sent});
        int32_t count = 0;
        ASSERT_EQ(c.count(&count), 0) << c.name;
        ASSERT_EQ(count, 1) << c.name;
        EXPECT_EQ(take(count, c.next), std::vector<std::string>{c.expected}) << c.name;
    }
    // The first four characters are no part of the port range; what follows them is returned
    // without its trailing blanks.
    can({"XXXX2032-16  "});
    int32_t count = 0;
    ASSERT_EQ(hiPortRangeCount("9032-005", &count), 0);
    EXPECT_EQ(take(count, hiNextPortRange), std::vector<std::string>{"2032-16"});
}

TEST_F(Prompts, PortRangesOfAChpidTypeNeedHostLevelEleven)
{
    tagHSWITCH* s = hswitch(0x1);
    // After two characters that are passed over, "0A" is the first port in hex and "016" the
    // number of ports in decimal: 10 and 16. Read as hex, the number would be 22.
    can({"  0A016  "});
    int32_t count = 0;
    ASSERT_EQ(hiCPTypePortRangeCount(s, "FC", &count), 0);
    EXPECT_EQ(elements().front(), (std::pair<std::string, std::string>{"QSWID", "01"}));
    uint32_t first = 0, ports = 0;
    ASSERT_EQ(hiNextCPTypePortRange(&first, &ports), 0);
    EXPECT_EQ(first, 0x0Au);
    EXPECT_EQ(ports, 16u);

    objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(1, 8)));
    server().clearLog();
    // The 7 shows that a refusal sets the count to 0 and does not leave the caller's old value.
    // The level is checked before anything is sent, so the log stays empty.
    count = 7;
    EXPECT_EQ(hiCPTypePortRangeCount(s, "FC", &count), RH_RC_NOT_SUPPORTED);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(server().requests().empty());
}

// Host values that are no numbers end the list with the local error 10001.
TEST_F(Prompts, AValueThatIsNoNumberIsBadPromptInformation)
{
    for (const std::string bad : {"XY", "123", "   "}) {
        // The count succeeds because the values are not checked until they are taken. The "10"
        // behind the bad value is left untaken, and still the next round can count again, since
        // the error has ended the list.
        can({bad, "10"});
        int32_t count = 0;
        ASSERT_EQ(hiChpidCount("FC", "2964", "N30", "", &count), 0);
        uint32_t chpid = 0x99;
        EXPECT_EQ(hiNextChpid(&chpid), HI_RC_BAD_PROMPT) << bad;
        // A failed call leaves the caller's variable as it was.
        EXPECT_EQ(chpid, 0x99u);
    }
    tagHSWITCH* s = hswitch(0x2);
    for (const std::string bad : {"0A01", "ZZ016", "0A0X6"}) {
        can({bad});
        int32_t count = 0;
        ASSERT_EQ(hiCPTypePortRangeCount(s, "FC", &count), 0);
        uint32_t first = 7, ports = 7;
        EXPECT_EQ(hiNextCPTypePortRange(&first, &ports), HI_RC_BAD_PROMPT) << bad;
        // Two untouched sevens make 14, so neither output was written.
        EXPECT_EQ(first + ports, 14u);
    }
    // Names can be bad as well: a blank one is counted without complaint and refused only when it
    // is taken.
    can({"   "});
    int32_t count = 0;
    ASSERT_EQ(hiOpsysTypeCount(&count), 0);
    char text[RH_PROMPT_TEXT_SIZE];
    EXPECT_EQ(hiNextPrompt(text), HI_RC_BAD_PROMPT);
}

TEST_F(Prompts, SystemsAndNetworksAreListedOnceAndFilteredByTheOther)
{
    // Each value holds the network in its first eight characters and the system in the next eight.
    // SYS1 stands under two networks but is listed once, in the order of first appearance.
    const std::vector<std::string> prs2 = {"NETA    SYS1    x", "NETB    SYS1    x", "NETB    SYS2    x"};
    can(prs2);
    int32_t count = 0;
    ASSERT_EQ(hiSystemCount("2964", "N30", "", &count), 0);
    EXPECT_EQ(take(count, hiNextSystem), (std::vector<std::string>{"SYS1", "SYS2"}));
    can(prs2);
    // The last name given is the filter: SYS1 occurs with NETA and NETB, so both are listed. An
    // empty filter, as in the count above, lets every value through.
    ASSERT_EQ(hiNetworkCount("2964", "N30", "SYS1", &count), 0);
    EXPECT_EQ(take(count, hiNextNetwork), (std::vector<std::string>{"NETA", "NETB"}));
    // A count before the last name was taken is the caller's bug.
    can(prs2);
    ASSERT_EQ(hiSystemCount("2964", "N30", "NETB", &count), 0);
    EXPECT_INTERNAL_FAILURE(hiSystemCount("2964", "N30", "NETB", &count));
    // Empties the list that the refused second count left in place, so that the next count is
    // allowed.
    take(count, hiNextSystem);

    // The second value stops after 16 characters where the others have a 17th. Unlike a bad
    // number, it fails the count itself, and the good first value is not offered either.
    can({"NETA    SYS1    x", "NETA    SYS3    "});
    EXPECT_EQ(hiSystemCount("2964", "N30", "", &count), HI_RC_BAD_PROMPT);
    EXPECT_EQ(count, 0);
    // No release is needed after a failed count; a new one starts afresh.
    can(prs2);
    ASSERT_EQ(hiSystemCount("2964", "N30", "", &count), 0);
    EXPECT_EQ(count, 2);
    take(count, hiNextSystem);
}

TEST_F(Prompts, TheProcessorTypeModelListIsAskedForOnce)
{
    can({"2964-N30   ", "2964-", "3906-M01"});
    int32_t count = 0;
    ASSERT_EQ(hiProcTypeModelCount(&count), 0);
    EXPECT_EQ(count, 3);
    int32_t legit = 0;
    // Answered from the list that the count fetched, although its three values were never taken
    // with a next call.
    EXPECT_EQ(hiIsProcTypeModelLegit("2964", "N30", &legit), 0);
    EXPECT_EQ(legit, 1);
    // An empty model is a legitimate question here: the list has the entry "2964-".
    EXPECT_EQ(hiIsProcTypeModelLegit("2964", "", &legit), 0);
    EXPECT_EQ(legit, 1);
    // Upper and lower case differ. An unknown model is no error: the return code stays 0 and only
    // legit becomes 0.
    EXPECT_EQ(hiIsProcTypeModelLegit("2964", "n30", &legit), 0);
    EXPECT_EQ(legit, 0);
    EXPECT_EQ(server().requests().size(), 1u);
    // A type with a trailing blank breaks the call's precondition and is an internal failure, not
    // a plain "no".
    EXPECT_INTERNAL_FAILURE(hiIsProcTypeModelLegit("2964 ", "N30", &legit));
}

} // namespace hiprompttest
