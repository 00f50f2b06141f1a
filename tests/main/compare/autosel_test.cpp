// The automatic selection of physical mismatches: the interface keys, the
// connection chains of both sides, the auto-select sets with their rings
// and their traces, and the hand-over from the physical connections report.
#include "main/compare/autosel.h"

#include <filesystem>
#include <string>
#include <vector>

#include "compare_fixture.h"
#include "main/compare/ifkey.h"
#include "main/compare/list.h"
#include "main/compare/listwriter.h"
#include "main/compare/mismatchtext.h"
#include "main/compare/reclist.h"
#include "mismatch_records.h"
#include "objs/imt.h"
#include "objs/profile.h"
#include "plat/ini.h"

namespace {

using comparetest::Values;
using Lines = std::vector<std::string>;
// Rows of a connection table: source key, target key and, when given, "Permanent".
using Rows = std::vector<std::vector<std::string>>;

// Connections and their cables among the hand-made records.
class Mismatches : public comparetest::MismatchRecords {
public:
    // The type and the name are kept apart here, while the context and the traces use them joined:
    // type CHPID and name A are looked up and printed as "CHPID:A", so a connection table must
    // spell its source key that way to be matched with this record.
    s_mismatch* connection(const char* type, const char* name, uint8_t verb = MISMATCH_ADD)
    {
        s_mismatch* m = add(MISMATCH_OBJECT, verb, "CONNECT", name);
        m->sourceType = type;
        return m;
    }
    // The "Cable ID" of a connection: master's and local value, either none.
    s_mismatch* cable(s_mismatch* connection, const char* master, const char* local)
    {
        // The record hangs under its connection as an attribute and takes an id of its own. A
        // connection added first is 1, its cable 2, and the next connection 3, which is why tests
        // with cables expect a ring of 1 and 3.
        s_mismatch* m = add(MISMATCH_ATTRIBUTE, MISMATCH_MODIFY, "CONNECT", connection->name, connection);
        m->sourceType = connection->sourceType;
        m->oldColumn = "Cable ID";
        // A null on one side means that this configuration knows no cable for the connection: an
        // added connection passes only the local value, a deleted one only the master's.
        m->oldValue = master;
        m->newValue = local;
        return m;
    }
};

// The ids of the ring that starts at m, m's again at its end.
std::vector<uint32_t> ringOf(const s_mismatch* m)
{
    // The repeated first id is what proves that the ring is closed. Records 1 and 2 linked to each
    // other give {1, 2, 1}, a record linked to itself gives {1, 1}, and one whose next is null
    // gives just {1}.
    std::vector<uint32_t> ids{m->id};
    // The limit of 100 ends the loop when the links run into a circle that does not lead back to
    // m; the test then fails on the long list instead of hanging.
    for (const s_mismatch* at = m->next; at != nullptr && ids.size() < 100; at = at->next) {
        ids.push_back(at->id);
        if (at == m)
            break;
    }
    return ids;
}

// Side 1 is the local configuration, traced as LOCAL, and side 2 the master's, traced as MCF.
// Tests about one configuration go through context(); those with a table of cases build their own
// lists inside the loop, so that no case sees the rows or the ids of another.
class AutoSel : public comparetest::FixtureFolderTest {
protected:
    void TearDown() override
    {
        // The current context belongs to the process, not to the test, so one left by a hand-over
        // test would still be found by the next test. It goes before the base class tears down,
        // because deleting a context writes trace lines.
        AutoSel_DeleteCurrent();
        comparetest::FixtureFolderTest::TearDown();
    }
    static void fill(KComp_RecList& list, const Rows& rows)
    {
        Rows full;
        for (std::vector<std::string> row : rows) {
            // A row may leave out its last column: {"CHPID:A", "PORT:X"} becomes {"CHPID:A",
            // "PORT:X", "No"}. The loop takes each row by value because resize changes it. A row
            // longer than three would be cut.
            row.resize(3, "No");
            full.push_back(row);
        }
        comparetest::fillList(list, "CONNECT", {"Source Unique Key", "Target Unique Key", "Permanent"}, full);
    }
    // The context over the mismatches and the two sides' tables.
    std::unique_ptr<AutoSelContext> context(const Rows& local, const Rows& master = {})
    {
        fill(local_, local);
        // A master table without rows still gets its three columns. They matter, since the
        // constructor looks the columns up by name and throws when it cannot find one.
        fill(master_, master);
        return std::make_unique<AutoSelContext>(mismatches_.list(), local_, master_);
    }
    // The chain's keys from its top down on the side.
    static Lines chainFrom(AutoSelContext& c, const std::string& top, int side = 1)
    {
        // Sub() gives the key below the given one, or null at the bottom, and each answer is
        // copied before the next call. The limit of 100 keeps a circle in the links from looping
        // forever.
        Lines keys{top};
        for (const std::string* next = c.Sub(top, side); next != nullptr && keys.size() < 100;
             next = c.Sub(keys.back(), side))
            keys.push_back(*next);
        return keys;
    }
    // The messages of the automatic selection's trace lines since the last
    // call, without their number, file and line.
    Lines autoselTraced()
    {
        // Reading the trace uses it up, here and in messages() alike. Each of the two throws away
        // the lines meant for the other, so a test cannot call both to examine the same stretch of
        // work.
        Lines texts;
        for (const std::string& line : traced()) {
            if (line.rfind("(070000) ", 0) != 0)
                continue;
            // The cut is made at the first ": ", which ends the part before the message. Later
            // ones stay, as in "AutoSelContext::Partition: top(LOCAL) is ...". A line without any
            // is kept whole, so that it shows up in a failed comparison.
            const size_t at = line.find(": ");
            texts.push_back(at == std::string::npos ? line : line.substr(at + 2));
        }
        return texts;
    }
    // The lines traced since the last call that are not the selection's.
    Lines messages()
    {
        // These lines are kept whole, unlike those of autoselTraced(), so an expected text has to
        // match from its first character.
        Lines texts;
        for (const std::string& line : traced())
            if (line.rfind("(070000) ", 0) != 0)
                texts.push_back(line);
        return texts;
    }
    Mismatches mismatches_;
    KComp_RecList local_{nullptr};
    KComp_RecList master_{nullptr};
};

TEST_F(AutoSel, TheKeyTypeTestsReadTheTypeAndThePortOfTheName)
{
    // The type must match up to its colon: CONVERTRX and a bare CONVERTR are no converters. The
    // parallel tests want a fitting type as well as the suffix, so "CHPID:P.in" fails, and in a
    // converter key the suffix stands before the source mark, as in "#1.in <from CHPID:P.10>".
    const struct {
        bool (*test)(const std::string&);
        const char* name;
        const char* key;
        bool expected;
    } cases[] = {
        {IsConverter, "IsConverter", "CONVERTR:S->P #1", true},
        {IsConverter, "IsConverter", "CONVERTRX:S->P #1", false},
        {IsConverter, "IsConverter", "CONVERTR", false},
        {IsCCI, "IsCCI", "CCI:C1.in", true},
        {IsCCI, "IsCCI", "CDI:C1.0", false},
        {IsSI, "IsSI", "SI:S1.0", true},
        {IsSI, "IsSI", "SIX:S1", false},
        {IsCrossbarInterface, "IsCrossbarInterface", "XCUI:X1.1.out", true},
        {IsCrossbarInterface, "IsCrossbarInterface", "XCI:X1.1.in", true},
        {IsParallelIn, "IsParallelIn", "CCI:C1.in", true},
        {IsParallelIn, "IsParallelIn", "CONVERTR:S->P #1.in <from CHPID:P.10>", true},
        {IsParallelIn, "IsParallelIn", "CHPID:P.in", false},
        {IsParallelOut, "IsParallelOut", "XCUI:X1.1.out", true},
        {IsParallelOut, "IsParallelOut", "PATCHPRT:P.out", false},
        {IsConverterIn, "IsConverterIn", "CCI:C1.in", false},
        {IsConverterOut, "IsConverterOut", "CONVERTR:P->S #2.out", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.test(c.key), c.expected) << c.name << " " << c.key;
}

TEST_F(AutoSel, TheKeyOperationsChangeSuffixesAroundAConvertersMarkAndTraceWhatTheyCannotDo)
{
    // An operation that does not apply leaves the key as it was. Some do so silently, as
    // GetParallelOut does with "CCI:C1", which has no suffix to change; a key of the wrong type,
    // such as "CHPID:P.10", also leaves an anomaly line. The traces column tells the two apart.
    const struct {
        std::string& (*operation)(std::string&);
        const char* name;
        const char* key;
        const char* expected;
        Lines traces;
    } cases[] = {
        {RemoveTypePrefix, "RemoveTypePrefix", "CHPID:PROCA.10", "PROCA.10", {}},
        {RemoveTypePrefix, "RemoveTypePrefix", "PROCA.10", "PROCA.10", {}},
        {GetTypePrefix, "GetTypePrefix", "CHPID:PROCA:10", "CHPID", {}},
        {GetOtherSideOfPatchport, "GetOtherSideOfPatchport", "PATCHPRT:P.front", "PATCHPRT:P.back", {}},
        {GetOtherSideOfPatchport, "GetOtherSideOfPatchport", "PATCHPRT:P.back", "PATCHPRT:P.front", {}},
        {GetOtherSideOfPatchport, "GetOtherSideOfPatchport", "PATCHPRT:P", "PATCHPRT:P", {}},
        {GetOtherSideOfPatchport, "GetOtherSideOfPatchport", "CCI:P.front", "CCI:P.front", {}},
        {RemoveInterfaceSuffix, "RemoveInterfaceSuffix", "CCI:C1.out", "CCI:C1", {}},
        {RemoveInterfaceSuffix,
         "RemoveInterfaceSuffix",
         "CONVERTR:S->P #1.in <from CHPID:P.10>",
         "CONVERTR:S->P #1 <from CHPID:P.10>",
         {}},
        {RemoveInterfaceSuffix, "RemoveInterfaceSuffix", "PATCHPRT:P.back", "PATCHPRT:P", {}},
        {RemoveInterfaceSuffix, "RemoveInterfaceSuffix", "CHPID:P.in", "CHPID:P.in", {}},
        {AutoSelContext::GetSerialOut,
         "GetSerialOut",
         "CONVERTR:S->P #1.in <from CHPID:P.10>",
         "CONVERTR:S->P #1 <from CHPID:P.10>",
         {}},
        {AutoSelContext::GetSerialOut,
         "GetSerialOut",
         "CCI:C1.in",
         "CCI:C1.in",
         {"AutoSelContext::GetSerialOut (anomaly): expected converter connection interface: CCI:C1.in"}},
        {AutoSelContext::GetParallelOut,
         "GetParallelOut",
         "CONVERTR:S->P #1 <from CHPID:P.10>",
         "CONVERTR:S->P #1.out <from CHPID:P.10>",
         {}},
        {AutoSelContext::GetParallelOut, "GetParallelOut", "CONVERTR:S->P #1.in", "CONVERTR:S->P #1.out", {}},
        {AutoSelContext::GetParallelOut, "GetParallelOut", "CCI:C1", "CCI:C1", {}},
        {AutoSelContext::GetParallelOut, "GetParallelOut", "SI:S1.in", "SI:S1.out", {}},
        {AutoSelContext::GetParallelOut,
         "GetParallelOut",
         "CHPID:P.10",
         "CHPID:P.10",
         {"AutoSelContext::GetParallelOut (anomaly): unexpected connection interface: CHPID:P.10"}},
        {AutoSelContext::GetParallelIn, "GetParallelIn", "CONVERTR:P->S #2", "CONVERTR:P->S #2.in", {}},
        {AutoSelContext::GetParallelIn, "GetParallelIn", "XCI:X1.1.out", "XCI:X1.1.in", {}},
        {AutoSelContext::GetParallelIn, "GetParallelIn", "XCI:X1.1.in", "XCI:X1.1.in", {}},
        {AutoSelContext::RemoveSISuffix, "RemoveSISuffix", "SI:S1.0", "SI:S1", {}},
        {AutoSelContext::RemoveSISuffix,
         "RemoveSISuffix",
         "CCI:C1.0",
         "CCI:C1.0",
         {"AutoSelContext::RemoveSISuffix (anomaly): expected string connection interface (SI): CCI:C1.0"}},
    };
    // Lines written before the loop would otherwise be counted to the first case.
    autoselTraced();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.key);
        std::string key = c.key;
        // The operations change their argument in place and also return it, so callers may rely on
        // either. Both are compared, the returned string first and the variable after it.
        EXPECT_EQ(c.operation(key), c.expected);
        EXPECT_EQ(key, c.expected);
        EXPECT_EQ(autoselTraced(), c.traces);
    }
}

TEST_F(AutoSel, TheSourceMarkOfAConverterKeyIsSplitOff)
{
    // The mark keeps its leading blank, so the rest and the mark put together give the old key
    // again: "CONVERTR:S->P #1.in" and " <from CHPID:P.10>". A mark without its closing '>' is
    // split off all the same, with an anomaly line.
    const struct {
        const char* key;
        const char* rest;
        const char* mark;
        Lines traces;
    } cases[] = {
        {"CONVERTR:S->P #1.in <from CHPID:P.10>", "CONVERTR:S->P #1.in", " <from CHPID:P.10>", {}},
        {"CONVERTR:P->S #2", "CONVERTR:P->S #2", "", {}},
        {"CONVERTR:S->P #1 <from CHPID:P.10",
         "CONVERTR:S->P #1",
         " <from CHPID:P.10",
         {"AutoSelContext::NormalizeConverterInterface (anomaly): expected '>' as the last character in argument "
          "CONVERTR:S->P #1 <from CHPID:P.10"}},
        {"PATCHPRT:P.front",
         "PATCHPRT:P.front",
         "",
         {"AutoSelContext::NormalizeConverterInterface (anomaly): expected converter connection interface: "
          "PATCHPRT:P.front"}},
    };
    autoselTraced();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string key = c.key;
        // The variable starts with a text that no case expects, so a call that left it untouched
        // would fail even for a key without a mark.
        std::string mark = "earlier";
        AutoSelContext::NormalizeConverterInterface(key, mark);
        EXPECT_EQ(key, c.rest);
        EXPECT_EQ(mark, c.mark);
        EXPECT_EQ(autoselTraced(), c.traces);
    }
}

TEST_F(AutoSel, ChainEndsRankTheChannelFirstAndEqualRanksByTheSmallerKey)
{
    // The order of rank is CHPID, PORT, CCI, CDI, SI, and a positive result means that the first
    // key ranks higher. Within one type the smaller key wins, so PORT:A against PORT:B is
    // positive. This choice decides which end of a chain becomes its top.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"CHPID:P.10", "PORT:61.00", 1}, {"PORT:61.00", "CCI:C1.in", 1}, {"CCI:C1.in", "CDI:C1.0", 1},
        {"CDI:C1.0", "SI:S1.0", 1},      {"SI:S1.0", "CHPID:P.10", -1},  {"PORT:A", "PORT:B", 1},
        {"PORT:B", "PORT:A", -1},        {"CCI:X", "CCI:X", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        const int result = CompareChainEnds(c.a, c.b);
        // Only the sign is compared, as the size of the result is no part of the rule: 5 becomes 1
        // - 0 = 1, and -5 becomes 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST_F(AutoSel, TheOtherSideOfASerialConverterInterfaceDependsOnWhatFeedsIt)
{
    // Only the local table has a connection into "CONVERTR:P->S #2"; the master's table is empty.
    // The same key can therefore be asked about on both sides with different answers: unchanged on
    // side 1, where the channel feeds it, and with ".in" on side 2.
    auto c = context({{"CHPID:P.10", "CONVERTR:P->S #2"}});
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"CONVERTR:P->S #2", "CONVERTR:P->S #2"},
        {"CONVERTR:S->P #1 <from CHPID:P.11>", "CONVERTR:S->P #1.in <from CHPID:P.11>"},
        {"CONVERTR:S->P #1.in <from CHPID:P.11>", "CONVERTR:S->P #1 <from CHPID:P.11>"},
        {"CONVERTR:S->P #1.out", "CONVERTR:S->P #1.in"},
    };
    for (const auto& row : cases) {
        std::string key = row.key;
        EXPECT_EQ(c->GetOtherSideOfConverter(1, key), row.expected) << row.key;
    }
    std::string key = "CONVERTR:P->S #2";
    EXPECT_EQ(c->GetOtherSideOfConverter(2, key), "CONVERTR:P->S #2.in") << "nothing feeds it on the master's side";
}

TEST_F(AutoSel, AConnectionListThatIsNoSetOfChainsGivesNoContext)
{
    // Keys are looked up both downwards and upwards, so each may stand only once as a source and
    // once as a target within a table. Two channels into PORT:61.00 would leave the way up from
    // that port ambiguous, and two targets of CHPID:P.10 the way down.
    const struct {
        const char* name;
        std::vector<std::string> columns;
        Rows rows;
        std::string message;
    } cases[] = {
        {"no Permanent",
         {"Source Unique Key", "Target Unique Key"},
         {},
         "AutoSelContext::MapConnections: invalid LOCAL connection list: can't get index of column Permanent"},
        {"a target twice",
         {"Source Unique Key", "Target Unique Key", "Permanent"},
         {{"CHPID:P.10", "PORT:61.00", "No"}, {"CHPID:P.11", "PORT:61.00", "No"}},
         "AutoSelContext::MapConnections: invalid LOCAL connection list: PORT:61.00 appears more than once as a "
         "target"},
        {"a source twice",
         {"Source Unique Key", "Target Unique Key", "Permanent"},
         {{"CHPID:P.10", "PORT:61.00", "No"}, {"CHPID:P.10", "PORT:61.01", "No"}},
         "AutoSelContext::MapConnections: invalid LOCAL connection list: CHPID:P.10 appears more than once as a "
         "source"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KComp_RecList local(nullptr);
        KComp_RecList master(nullptr);
        comparetest::fillList(local, "CONNECT", c.columns, c.rows);
        // The master's table is valid in each case, so the refusal and the word LOCAL in the
        // message can come only from the table under test.
        fill(master, {});
        messages();
        EXPECT_THROW(AutoSelContext(mismatches_.list(), local, master), AutoSelContext::AutoSelException);
        EXPECT_EQ(messages(), Lines{c.message});
        KComp_ListWriter writer;
        // The list writer does not let the exception through. It answers -1 and leaves no current
        // context, which is what the report's hand-over builds on.
        EXPECT_EQ(writer.BuildAutoSelectChains(local, master), -1);
        EXPECT_EQ(currentAutoSelContext(), nullptr);
    }
}

TEST_F(AutoSel, ChainsRunFromTheChannelEndThroughPatchPortsAndPorts)
{
    // The direction of a chain comes from the rank of its ends, not from the rows. With P.front
    // leading to PORT:A and P.back to CHPID:B, the channel outranks the port, so the chain starts
    // at CHPID:B although it is a target in the table. Two channel ends are settled by the smaller
    // key, CHPID:A.
    const struct {
        const char* name;
        Rows rows;
        std::string top;
        Lines chain;
    } cases[] = {
        {"a patch port entered on both sides",
         {{"CHPID:A", "PATCHPRT:P.front"}, {"CHPID:B", "PATCHPRT:P.back"}},
         "CHPID:A",
         {"CHPID:A", "PATCHPRT:P.front", "PATCHPRT:P.back", "CHPID:B"}},
        {"a patch port left on both sides",
         {{"PATCHPRT:P.front", "PORT:A"}, {"PATCHPRT:P.back", "CHPID:B"}},
         "CHPID:B",
         {"CHPID:B", "PATCHPRT:P.back", "PATCHPRT:P.front", "PORT:A"}},
        {"a controller-headed chain", {{"CCI:C1", "CHPID:P.10"}}, "CHPID:P.10", {"CHPID:P.10", "CCI:C1"}},
        {"equal ranks", {{"PORT:B", "PORT:A"}}, "PORT:A", {"PORT:A", "PORT:B"}},
        {"an incoming controller interface",
         {{"CHPID:P.10", "CCI:C1.in"}},
         "CHPID:P.10",
         {"CHPID:P.10", "CCI:C1.in", "CCI:C1.out"}},
        {"an incoming converter interface",
         {{"CHPID:P.10", "CONVERTR:S->P #1.in <from CHPID:P.10>"}},
         "CHPID:P.10",
         {"CHPID:P.10", "CONVERTR:S->P #1.in <from CHPID:P.10>", "CONVERTR:S->P #1 <from CHPID:P.10>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KComp_RecList local(nullptr);
        KComp_RecList master(nullptr);
        fill(local, c.rows);
        fill(master, {});
        AutoSelContext context(mismatches_.list(), local, master);
        EXPECT_EQ(chainFrom(context, c.top), c.chain);
        // Going up from the last key must end at the same top. This checks that the upward links
        // were turned together with the downward ones; a chain turned in one direction only would
        // pass the line above and fail here.
        EXPECT_EQ(context.FindNextUpTop(c.chain.back(), 1), c.top);
    }
}

TEST_F(AutoSel, TheBuildTracesEachLogLinkAndTheChainsItTurns)
{
    // Both rows lead away from the patch port, one from each side, so the part from P.back to
    // CHPID:B has to be reversed before the four keys form one chain with the channel on top. The
    // build does this in the constructor, so its lines are there without any further call.
    auto c = context({{"PATCHPRT:P.front", "PORT:A"}, {"PATCHPRT:P.back", "CHPID:B"}});
    EXPECT_EQ(autoselTraced(),
              (Lines{
                  "AutoSelContext::ReverseDownLinks: reverse LOCAL down-links PATCHPRT:P.back ->...-> CHPID:B",
                  "AutoSelContext::NextDnValidate: LogLink found in LOCAL configuration:",
                  "   AutoSelContext::NextDnValidate: CHPID:B",
                  "   AutoSelContext::NextDnValidate: PATCHPRT:P.back",
                  "   AutoSelContext::NextDnValidate: PATCHPRT:P.front",
                  "   AutoSelContext::NextDnValidate: PORT:A",
              }));
    // The lookups answer with the connections as the table has them. CHPID:B is still the target
    // of PATCHPRT:P.back here, although the turned chain runs from the channel down to the patch
    // port.
    EXPECT_EQ(*c->LookupNextDnConnect(1, "PATCHPRT:P.back"), "CHPID:B");
    EXPECT_EQ(*c->LookupNextUpConnect(1, "PORT:A"), "PATCHPRT:P.front");
    EXPECT_EQ(c->LookupNextDnConnect(2, "PATCHPRT:P.back"), nullptr);
}

TEST_F(AutoSel, APermanentConnectionIsKnownBySource)
{
    // Only the exact text "Yes" counts, so the lower-case "yes" of the second row is not
    // permanent. The mark is found by the source key alone: asking with the target PORT:61.00, or
    // on the master's side, gives false.
    auto c = context({{"CHPID:P.10", "PORT:61.00", "Yes"}, {"CHPID:P.11", "PORT:61.01", "yes"}});
    EXPECT_TRUE(c->IsPermanentConnect(1, "CHPID:P.10"));
    EXPECT_FALSE(c->IsPermanentConnect(1, "CHPID:P.11"));
    EXPECT_FALSE(c->IsPermanentConnect(1, "PORT:61.00"));
    EXPECT_FALSE(c->IsPermanentConnect(2, "CHPID:P.10"));
}

TEST_F(AutoSel, APatchPortChainIsOpenWhileItsSidesLeadOnlyToPatchPortsGoingNowhere)
{
    // The call follows both sides of the port. In the first case P1.front leads to P2 and P1.back
    // to P3, and neither of those goes on, so the chain is open. In the second case P2.back
    // reaches a channel, which closes it. In the ring the walk comes round to P1 again; it must
    // stop there, trace the circle and answer open.
    const struct {
        const char* name;
        Rows rows;
        bool open;
        Lines traces;
    } cases[] = {
        {"patch ports going nowhere",
         {{"PATCHPRT:P1.front", "PATCHPRT:P2.front"}, {"PATCHPRT:P1.back", "PATCHPRT:P3.back"}},
         true,
         {}},
        {"a channel at the far end",
         {{"PATCHPRT:P1.front", "PATCHPRT:P2.front"}, {"PATCHPRT:P2.back", "CHPID:P.10"}},
         false,
         {}},
        {"unconnected", {}, true, {}},
        {"a ring of four",
         {{"PATCHPRT:P1.back", "PATCHPRT:P2.front"},
          {"PATCHPRT:P2.back", "PATCHPRT:P3.front"},
          {"PATCHPRT:P3.back", "PATCHPRT:P4.front"},
          {"PATCHPRT:P4.back", "PATCHPRT:P1.front"}},
         true,
         {"AutoSelContext::IsPatchportChainOpen: circle anomaly in LOCAL patchport chain: PATCHPRT:P1.back"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KComp_RecList local(nullptr);
        KComp_RecList master(nullptr);
        fill(local, c.rows);
        fill(master, {});
        AutoSelContext context(mismatches_.list(), local, master);
        // The constructor has already traced its own work on the chains; those lines are dropped
        // so that the comparison sees only the query's.
        autoselTraced();
        EXPECT_EQ(context.IsPatchportChainOpen(1, "P1.front"), c.open);
        EXPECT_EQ(autoselTraced(), c.traces);
    }
}

TEST_F(AutoSel, TwoConnectionsThroughOnePatchPortShareASetAndARingOfTwo)
{
    // Ids follow the order of adding, so the channel's connection is 1 and the patch port's is 2.
    // They share no key in the table: one ends at P.back and the other starts at P.front, and only
    // the step from one side of the port to the other brings them together.
    s_mismatch* a = mismatches_.connection("CHPID", "A");
    s_mismatch* p = mismatches_.connection("PATCHPRT", "P.front");
    auto c = context({{"CHPID:A", "PATCHPRT:P.back"}, {"PATCHPRT:P.front", "PORT:X"}});
    autoselTraced();
    c->MakeChains();
    EXPECT_EQ(ringOf(a), (std::vector<uint32_t>{1, 2, 1}));
    EXPECT_EQ(c->GetAutoSelectSet(a), c->GetAutoSelectSet(p));
    const std::string m1 = "M(1: add-obj CONNECT: \"CHPID:A\")";
    const std::string m2 = "M(2: add-obj CONNECT: \"PATCHPRT:P.front\")";
    // The indent is three blanks for each level of the walk, so d1 to d4 stand for CHPID:A,
    // P.back, P.front and PORT:X.
    const std::string d1 = "   AutoSelContext::CollectDown";
    const std::string d2 = "      AutoSelContext::CollectDown";
    const std::string d3 = "         AutoSelContext::CollectDown";
    const std::string d4 = "            AutoSelContext::CollectDown";
    // The first walk does the real work: it goes down all four keys, marks them with 1 and takes
    // mismatch 2 into the set when it reaches P.front. Each mismatch is then walked from its top
    // on both sides, and the other three walks return at once on the mark. For mismatch 2 the
    // master's top is P.front itself, since nothing leads to it there.
    EXPECT_EQ(autoselTraced(),
              (Lines{
                  "AutoSelContext::Partition: top(LOCAL) is CHPID:A for mismatch " + m1,
                  d1 + "(depth=1): obj=CHPID:A",
                  d1 + ": m == 1",
                  d1 + ": not yet visited: CHPID:A",
                  "   AutoSelContext::GetObjectMismatch(CHPID:A): no object mismatch found for CHPID:A",
                  "   AutoSelContext::GetConnectMismatch(CHPID:A): connect mismatch found: " + m1,
                  d1 + ": AS(" + m1 + ") = { 1 }",
                  "   AutoSelContext::Sub(CHPID:A,LOCAL) --> PATCHPRT:P.back",
                  d2 + "(depth=2): obj=PATCHPRT:P.back",
                  d2 + ": m == 1",
                  d2 + ": not yet visited: PATCHPRT:P.back",
                  "      AutoSelContext::GetObjectMismatch(PATCHPRT:P.back): no object mismatch "
                  "found for GboxPort:P",
                  "      AutoSelContext::GetConnectMismatch(PATCHPRT:P.back): no connect mismatch "
                  "found",
                  "      AutoSelContext::Sub(PATCHPRT:P.back,LOCAL) --> PATCHPRT:P.front",
                  d3 + "(depth=3): obj=PATCHPRT:P.front",
                  d3 + ": m == 1",
                  d3 + ": not yet visited: PATCHPRT:P.front",
                  "         AutoSelContext::GetObjectMismatch(PATCHPRT:P.front): no object "
                  "mismatch found for GboxPort:P",
                  "         AutoSelContext::GetConnectMismatch(PATCHPRT:P.front): connect mismatch "
                  "found: " +
                      m2,
                  "         AutoSelContext::MakeUnion(s,s): GetAutoSelectSet(" + m2 + "), adjusting to argument set",
                  d3 + ": AS(" + m2 + ") = { 1, 2 }",
                  "         AutoSelContext::Sub(PATCHPRT:P.front,LOCAL) --> PORT:X",
                  d4 + "(depth=4): obj=PORT:X",
                  d4 + ": m == 1",
                  d4 + ": not yet visited: PORT:X",
                  "            AutoSelContext::GetObjectMismatch(PORT:X): no object mismatch found "
                  "for PORT:X",
                  "            AutoSelContext::GetConnectMismatch(PORT:X): no connect mismatch found",
                  "            AutoSelContext::Sub(PORT:X,LOCAL) --> (null)",
                  "            AutoSelContext::Sub(PORT:X,MCF) --> (null)",
                  d4 + ": not an incoming parallel converter interface: PORT:X",
                  d4 + "(depth=4): done: PORT:X, VisitMark=1",
                  "         AutoSelContext::Sub(PATCHPRT:P.front,MCF) --> (null)",
                  d3 + ": not an incoming parallel converter interface: PATCHPRT:P.front",
                  d3 + "(depth=3): done: PATCHPRT:P.front, VisitMark=1",
                  "      AutoSelContext::Sub(PATCHPRT:P.back,MCF) --> (null)",
                  d2 + ": not an incoming parallel converter interface: PATCHPRT:P.back",
                  d2 + "(depth=2): done: PATCHPRT:P.back, VisitMark=1",
                  "   AutoSelContext::Sub(CHPID:A,MCF) --> (null)",
                  d1 + ": not an incoming parallel converter interface: CHPID:A",
                  d1 + "(depth=1): done: CHPID:A, VisitMark=1",
                  "AutoSelContext::Partition: top(MCF) is CHPID:A for mismatch " + m1,
                  d1 + "(depth=1): obj=CHPID:A",
                  d1 + ": m == 1",
                  d1 + ": already visited: CHPID:A, VisitMark=1",
                  d1 + ": AS(" + m1 + ") = { 1, 2 }",
                  d1 + "(depth=1): quick return: CHPID:A, VisitMark=1",
                  "AutoSelContext::Partition: top(LOCAL) is CHPID:A for mismatch " + m2,
                  d1 + "(depth=1): obj=CHPID:A",
                  d1 + ": m == 2",
                  d1 + ": already visited: CHPID:A, VisitMark=1",
                  d1 + ": AS(" + m1 + ") = { 1, 2 }",
                  d1 + "(depth=1): quick return: CHPID:A, VisitMark=1",
                  "AutoSelContext::Partition: top(MCF) is PATCHPRT:P.front for mismatch " + m2,
                  d1 + "(depth=1): obj=PATCHPRT:P.front",
                  d1 + ": m == 2",
                  d1 + ": already visited: PATCHPRT:P.front, VisitMark=1",
                  d1 + ": AS(" + m1 + ") = { 1, 2 }",
                  d1 + "(depth=1): quick return: PATCHPRT:P.front, VisitMark=1",
                  "AutoSelContext::Partition: mismatches partitioned into 1 autoselect sets",
                  "AutoSelContext::MakeChains: AS(" + m1 + ") = { 1, 2 }",
                  "AutoSelContext::MakeChains: autosel(" + m1 + ") --> 2",
                  "AutoSelContext::MakeChains: autosel(" + m2 + ") --> 1",
                  "AutoSelContext::MakeChains: AS(" + m2 + ") = { 1, 2 }",
              }));
    // Two mismatches share one set, so the destructor must report one deletion, not two; a second
    // line would mean that the set was handled once for each member.
    c.reset();
    EXPECT_EQ(autoselTraced(), Lines{"~AutoSelContext - deleting mismatch set: AS(" + m1 + ") = { 1, 2 }"});
}

TEST_F(AutoSel, AConnectionThatMeetsNoOtherMismatchIsARingOfItsOwn)
{
    // One connection exists only locally and the other only in the master's table, and they have
    // no key in common. Each still gets a ring, leading to itself, so a ring can be followed from
    // either record without a test for null.
    s_mismatch* a = mismatches_.connection("CHPID", "A");
    s_mismatch* b = mismatches_.connection("CHPID", "B", MISMATCH_DELETE);
    auto c = context({{"CHPID:A", "PORT:61.00"}}, {{"CHPID:B", "PORT:61.01"}});
    c->MakeChains();
    EXPECT_EQ(ringOf(a), (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(ringOf(b), (std::vector<uint32_t>{2, 2}));
    EXPECT_NE(c->GetAutoSelectSet(a), c->GetAutoSelectSet(b));
}

TEST_F(AutoSel, ConnectionsOfOneCableInTheTwoConfigurationsAreJoined)
{
    // The chains of A and B never touch, so only the cable can join them: A has it in the local
    // configuration, B in the master's. Equal text is not enough, as the anonymous trunk shows: it
    // stands for no particular cable and must not tie unrelated connections together.
    const struct {
        const char* name;
        const char* localOfA;
        const char* masterOfB;
        bool joined;
    } cases[] = {
        {"the same cable", "C7", "C7", true},
        {"other cables", "C7", "C8", false},
        {"no cable", "", "", false},
        {"an anonymous trunk", "<Anonymous Trunk>", "<Anonymous Trunk>", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Mismatches list;
        s_mismatch* a = list.connection("CHPID", "A");
        list.cable(a, nullptr, row.localOfA);
        s_mismatch* b = list.connection("CHPID", "B", MISMATCH_DELETE);
        list.cable(b, row.masterOfB, nullptr);
        KComp_RecList local(nullptr);
        KComp_RecList master(nullptr);
        fill(local, {{"CHPID:A", "PORT:61.00"}});
        fill(master, {{"CHPID:B", "PORT:61.01"}});
        AutoSelContext context(list.list(), local, master);
        autoselTraced();
        context.MakeChains();
        const Lines traces = autoselTraced();
        // Mismatch 3 is connection B, because the cable record of A has taken id 2. The text is
        // built from the case's own cable, and in the cases that are not joined it must not occur
        // at all.
        const std::string join = "   AutoSelContext::JoinCommonCableMismatches: mismatch 1: cable \"" +
                                 std::string(row.localOfA) +
                                 "\" also used by mismatch: M(3: del-obj CONNECT: " + "\"CHPID:B\")";
        EXPECT_EQ(std::count(traces.begin(), traces.end(), join), row.joined ? 1 : 0);
        EXPECT_EQ(ringOf(a), row.joined ? (std::vector<uint32_t>{1, 3, 1}) : (std::vector<uint32_t>{1, 1}));
    }
}

TEST_F(AutoSel, AWalkBringsInTheObjectsOnItsChain)
{
    // The objects are stored under other keys than those on the chain, so each case tests one
    // translation: SI:S1.0 loses its suffix and becomes STRING:S1, PATCHPRT:G1P1.front is looked
    // up as GboxPort:G1P1, and CCI:C1.in finds the TWILLINK of C1.
    const struct {
        const char* name;
        Rows rows;
        const char* table;
        const char* object;
        uint8_t kind;
        std::string found;
    } cases[] = {
        {"a string by its interface",
         {{"CHPID:A", "SI:S1.0"}},
         "STRING",
         "S1",
         MISMATCH_OBJECT,
         "AutoSelContext::GetObjectMismatch(SI:S1.0): object mismatch found for STRING:S1"},
        {"a general box's port for a patch port",
         {{"CHPID:A", "PATCHPRT:G1P1.front"}},
         "GboxPort",
         "G1P1",
         MISMATCH_OBJECT,
         "AutoSelContext::GetObjectMismatch(PATCHPRT:G1P1.front): object mismatch found for GboxPort:G1P1"},
        {"a remote-copy link of a controller interface",
         {{"CHPID:A", "CCI:C1.in"}},
         "TWILLINK",
         "C1",
         MISMATCH_OBJECT,
         "AutoSelContext::GetTWILMismatches(CCI:C1.in): TWIL mismatches found for CCI:C1"},
        {"a port of a new panel",
         {{"CHPID:A", "PATCHPRT:CAB02P101.back"}},
         "PATCHPRT",
         "CAB02P101",
         MISMATCH_SUBOBJECT,
         "AutoSelContext::GetObjectMismatch(PATCHPRT:CAB02P101.back): object mismatch found for "
         "PATCHPRT:CAB02P101: M(2: add-obj CABINET: \"CABINET:CAB02\")"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Mismatches list;
        s_mismatch* a = list.connection("CHPID", "A");
        // For the new panel the cabinet is added first and gets id 2, and its port becomes record
        // 3 beneath it. The ring of 1 and 2 expected below shows that the cabinet joins the set on
        // behalf of its port.
        s_mismatch* object = row.kind == MISMATCH_SUBOBJECT
                                 ? list.add(MISMATCH_OBJECT, MISMATCH_ADD, "CABINET", "CAB02")
                                 : list.add(MISMATCH_OBJECT, MISMATCH_ADD, row.table, row.object);
        if (row.kind == MISMATCH_SUBOBJECT)
            list.add(MISMATCH_SUBOBJECT, MISMATCH_ADD, row.table, row.object, object);
        KComp_RecList local(nullptr);
        KComp_RecList master(nullptr);
        fill(local, row.rows);
        fill(master, {});
        AutoSelContext context(list.list(), local, master);
        autoselTraced();
        context.MakeChains();
        const Lines traces = autoselTraced();
        // The text is searched for within the lines because each line is indented by its depth,
        // and the object stands below the channel on its chain.
        EXPECT_NE(std::find_if(traces.begin(), traces.end(),
                               [&](const std::string& line) { return line.find(row.found) != std::string::npos; }),
                  traces.end());
        EXPECT_EQ(ringOf(a), (std::vector<uint32_t>{1, 2, 1}));
        EXPECT_EQ(context.GetAutoSelectSet(object), context.GetAutoSelectSet(a));
    }
}

TEST_F(AutoSel, AVeryLongChainIsWalkedWithoutExhaustingTheStack)
{
    // The walk's lines, each as deep as its place on the chain, are left
    // out of the trace here: the test is about the program's stack.
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "excludeTID", "70000", getProfileName());
    // A changed profile entry takes effect only when the options are read again, so the call
    // follows the write both here and at the end of the test.
    imt_set_options();
    // The table gets 1 + 99,999 = 100,000 connections, and as the walk passes both sides of each
    // patch port on its way, the chain has about 200,000 keys. A walk that called itself for each
    // key would need as many nested calls.
    constexpr int kLinks = 100000;
    Rows rows{{"CHPID:P.10", "PATCHPRT:P0.front"}};
    for (int i = 0; i + 1 < kLinks; ++i)
        rows.push_back({"PATCHPRT:P" + std::to_string(i) + ".back", "PATCHPRT:P" + std::to_string(i + 1) + ".front"});
    s_mismatch* a = mismatches_.connection("CHPID", "P.10");
    // This is the source of the last row: the loop ends at i = 99,998, which connects P99998.back
    // with P99999.front. The two mismatches thus sit on the first and the last connection, and
    // they can share a set only if the walk covers the whole chain.
    s_mismatch* last = mismatches_.connection("PATCHPRT", ("P" + std::to_string(kLinks - 2) + ".back").c_str());
    auto c = context(rows);
    c->MakeChains();
    EXPECT_EQ(ringOf(a), (std::vector<uint32_t>{1, 2, 1}));
    EXPECT_EQ(c->GetAutoSelectSet(last), c->GetAutoSelectSet(a));
    // The context is deleted while its trace lines are still excluded. Only then is the entry
    // removed, which a null value does, so that later tests find the selection's trace switched on
    // again.
    c.reset();
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "excludeTID", nullptr, getProfileName());
    imt_set_options();
}

// Report 22 in the mismatch-list mode over one pair of fixture folders.
class AutoSelHandOver : public AutoSel {
protected:
    // CABLE and LOGLINK are written without rows on both sides, so whatever differs between the
    // folders comes from the connections given by the test.
    void writeTables(const std::vector<Values>& oldConnections, const std::vector<Values>& newConnections)
    {
        write("old", "CONNECT", oldConnections);
        write("new", "CONNECT", newConnections);
        for (const char* side : {"old", "new"}) {
            write(side, "CABLE", {});
            write(side, "LOGLINK", {});
        }
    }
    KComp_Report* compare()
    {
        // The mode, the report and the options are set before the comparison starts. The context
        // is returned undeleted because the tests read its status and its list afterwards; each
        // has to call KComp_Delete itself, which also ends the current selection context.
        KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
        KComp_SelectReport(ctx, 22);
        for (int32_t option : {0, 1, 4})
            KComp_SetOption(ctx, option, 1);
        void* result = nullptr;
        KComp_Compare(ctx, (root() + "\\old").c_str(), (root() + "\\new").c_str(), &result);
        return ctx;
    }
    static Values connection(const char* source, const char* target)
    {
        // The unique keys repeat the type and the name in the form the chains use: P.10 and 61.00
        // give CHPID:P.10 and PORT:61.00.
        return {{"Source", source}, {"Source Type", "CHPID"}, {"Source Unique Key", std::string("CHPID:") + source},
                {"Target", target}, {"Target Type", "PORT"},  {"Target Unique Key", std::string("PORT:") + target},
                {"Permanent", "No"}};
    }
};

TEST_F(AutoSelHandOver, TheConnectionsReportBuildsTheCurrentContextAndTheCompareContextDeletesIt)
{
    // P.10 moves from port 61.00 to 61.01, and P.11 is new. Their chains do not meet, so each is a
    // ring of its own. The second is 4 and not 2 because records that are in no ring use up ids as
    // well.
    writeTables({connection("P.10", "61.00")}, {connection("P.10", "61.01"), connection("P.11", "61.02")});
    KComp_Report* ctx = compare();
    EXPECT_STREQ(ctx->getReportStatus(22), "successfully written");
    ASSERT_NE(currentAutoSelContext(), nullptr);
    auto* list = static_cast<KComp_List*>(ctx->getWriter()->getOutput());
    EXPECT_EQ(KComp_MismatchRings(list), "ring: 1 -> 1\nring: 4 -> 4\n");
    KComp_Delete(ctx);
    EXPECT_EQ(currentAutoSelContext(), nullptr);
}

TEST_F(AutoSelHandOver, WithAutoSelectDisabledNoContextIsBuilt)
{
    // The entry has to be in the profile before the report runs. The report itself must not suffer
    // from it: its status is the same as with the selection enabled, and only the context and the
    // rings are absent.
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "DisableAutoSelect", "yes", getProfileName());
    writeTables({connection("P.10", "61.00")}, {connection("P.10", "61.01")});
    KComp_Report* ctx = compare();
    EXPECT_STREQ(ctx->getReportStatus(22), "successfully written");
    EXPECT_EQ(currentAutoSelContext(), nullptr);
    auto* list = static_cast<KComp_List*>(ctx->getWriter()->getOutput());
    EXPECT_EQ(KComp_MismatchRings(list), "");
    KComp_Delete(ctx);
    WritePrivateProfileString(PROFILE_TRACE_SECTION, "DisableAutoSelect", nullptr, getProfileName());
}

TEST_F(AutoSelHandOver, AnInvalidConnectionTableLeavesTheReportWrittenAndNoContext)
{
    // Only the unique key is overwritten; the Source column still says P.11. The new table then
    // has CHPID:P.10 as the source of both 61.00 and 61.01, which the chains cannot hold.
    Values twice = connection("P.11", "61.01");
    twice["Source Unique Key"] = "CHPID:P.10";
    writeTables({connection("P.10", "61.00")}, {connection("P.10", "61.00"), twice});
    messages();
    // The steps are done one by one here, and not through compare(), because the result of
    // runReports() is wanted. It is -1 although the status says written: the report was finished
    // before the selection failed, and both facts must reach the caller.
    KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
    KComp_SelectReport(ctx, 22);
    ctx->setOldDir((root() + "\\old").c_str());
    ctx->setNewDir((root() + "\\new").c_str());
    EXPECT_EQ(ctx->runReports(), -1);
    EXPECT_STREQ(ctx->getReportStatus(22), "successfully written");
    EXPECT_EQ(currentAutoSelContext(), nullptr);
    const Lines texts = messages();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "AutoSelContext::MapConnections: invalid LOCAL connection list: CHPID:P.10 appears more than "
                        "once as a source"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "KComp_Report::cmpConnect: auto-selection not available on mismatch resolution"),
              texts.end());
    KComp_Delete(ctx);
}

TEST_F(AutoSelHandOver, TheChangedSamplesCableLengthGivesTheRingOfItsConnectionAlone)
{
    // An assertion that ends the test, since without both folders the comparison below would have
    // nothing to work on.
    ASSERT_EQ(comparetest::exportSampleAndChangedCopy(root()), "");
    KComp_Report* ctx = comparetest::newMismatchContext();
    void* result = nullptr;
    // Setting up the samples and the context may have left lines in the trace; from here on they
    // are those of the comparison.
    autoselTraced();
    KComp_Compare(ctx, (root() + "\\old").c_str(), (root() + "\\new").c_str(), &result);
    // The connection of patch port CAB01P101 to the director is fed by
    // CHPID 20 through the patch port's back on both sides; the cable's new
    // length is an attribute of it.
    const Lines traces = autoselTraced();
    const std::string connection = "M(122: mod-obj CONNECT: \"PATCHPRT:CAB01P101.front\")";
    // A changed attribute leaves the connection in both configurations, so the walk must find the
    // channel as its top on each side. The mismatch's own source is P.front; reaching
    // CHPID:PROCA.20 takes the step across the patch port.
    for (const char* side : {"LOCAL", "MCF"})
        EXPECT_NE(std::find(traces.begin(), traces.end(),
                            "AutoSelContext::Partition: top(" + std::string(side) +
                                ") is CHPID:PROCA.20 for mismatch " + connection),
                  traces.end())
            << side;
    EXPECT_EQ(KComp_MismatchRings(static_cast<KComp_List*>(result)), "ring: 122 -> 122\n");
    KComp_Delete(ctx);
}

} // namespace
