// The connection cloud built from the CONNECT mismatches whose local
// variant was chosen, over the connection rows of both sides that the
// automatic selection keeps.
#include "main/mismatch/cloud.h"

#include <string>
#include <vector>

#include "../compare/compare_fixture.h"
#include "../compare/mismatch_records.h"
#include "main/compare/autosel.h"
#include "main/compare/list.h"
#include "main/compare/listwriter.h"
#include "main/compare/reclist.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Builds a connection cloud from hand-made mismatches and compares it as text. A test first calls
// graphs() to set up the selection context, then adds mismatches to records_ through connection()
// and target(), and then runs mcf_createConnectionCloud over records_.list(). members() reads the
// result back through the static accessor of the cloud. The cloud and the current selection are
// not members of the fixture, so TearDown has to drop both, or the next test would start with
// them.
class ConnectionCloud : public comparetest::CompareTest {
protected:
    void TearDown() override
    {
        // The cloud goes first, then the selection context it was built over, and the base fixture
        // last.
        mcf_deleteConnectionCloud();
        AutoSel_DeleteCurrent();
        comparetest::CompareTest::TearDown();
    }
    // The current selection context over the two sides' connection rows
    // (source key, target key, "Permanent").
    void graphs(const Rows& local, const Rows& master)
    {
        comparetest::fillList(local_, "CONNECT", {"Source Unique Key", "Target Unique Key", "Permanent"}, local);
        comparetest::fillList(master_, "CONNECT", {"Source Unique Key", "Target Unique Key", "Permanent"}, master);
        // A failing ASSERT here leaves graphs() only; the calling test still goes on with its next
        // line.
        ASSERT_EQ(writer_.BuildAutoSelectChains(local_, master_), 0);
    }
    s_mismatch* connection(const char* type, const char* source, uint8_t displayState = MISMATCH_DSTATE_DEFAULT)
    {
        s_mismatch* m = records_.add(MISMATCH_OBJECT, MISMATCH_MODIFY, "CONNECT", source);
        m->sourceType = type;
        m->selection = MISMATCH_SEL_LOCAL;
        m->displayState = displayState;
        return m;
    }
    // The local "Target Unique Key" of the connection.
    s_mismatch* target(s_mismatch* parent, const char* value, uint8_t verb = MISMATCH_MODIFY)
    {
        // The attribute repeats the parent's name and source type, so it identifies the
        // connection's source by itself. Its selection starts as local; a test that wants the
        // master's variant overwrites it on the returned pointer.
        s_mismatch* m = records_.add(MISMATCH_ATTRIBUTE, verb, "CONNECT", parent->name, parent);
        m->sourceType = parent->sourceType;
        m->selection = MISMATCH_SEL_LOCAL;
        (verb == MISMATCH_ADD ? m->newColumn : m->oldColumn) = "Target Unique Key";
        // The column name goes to newColumn for an added attribute and to oldColumn for any other
        // verb, but the local value is in newValue either way.
        m->newValue = value;
        return m;
    }
    // Renders each cloud entry as "TYPE:NAME --> TYPE:NAME" in cloud order, so comparisons also
    // check the order. No cloud and an empty cloud both give an empty vector.
    static std::vector<std::string> members()
    {
        std::vector<std::string> texts;
        const McfConnectionCloud* cloud = McfConnectionCloud::getConnects();
        for (int32_t i = 0; cloud != nullptr && i < cloud->size(); ++i)
            texts.push_back(std::string(cloud->getSourceType(i)) + ":" + cloud->getSourceName(i) + " --> " +
                            cloud->getTargetType(i) + ":" + cloud->getTargetName(i) +
                            (cloud->GetPermanent(i) != 0 ? " (permanent)" : ""));
        return texts;
    }
    bool tracedLine(const std::string& text)
    {
        for (const std::string& line : traced())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    static std::string message(const s_mismatch* m) { return m->message != nullptr ? m->message : ""; }

    comparetest::MismatchRecords records_;
    KComp_RecList local_{nullptr};
    KComp_RecList master_{nullptr};
    KComp_ListWriter writer_;
};

TEST_F(ConnectionCloud, EachSourceOnceDisabledOnesOutAndTheRunEndsWithTheConnections)
{
    // The mismatches below say nothing about permanence: the "(permanent)" expected for P.10 comes
    // from the "Yes" of its row here.
    graphs({{"CHPID:P.10", "PORT:61.00", "Yes"}, {"CHPID:P.11", "PORT:61.01", "No"}}, {});
    // An object of another table ahead of the connections is passed over; the run starts at the
    // first CONNECT mismatch.
    records_.add(MISMATCH_OBJECT, MISMATCH_ADD, "CHPID", "P.10")->selection = MISMATCH_SEL_LOCAL;
    s_mismatch* first = connection("CHPID", "P.10");
    target(first, "PORT:61.00", MISMATCH_ADD);
    // A second mismatch for source P.10 with another target: the entry with 61.00 stays and 61.05
    // is turned away with a trace line.
    target(connection("CHPID", "P.10"), "PORT:61.05");
    target(connection("CHPID", "P.11", MISMATCH_DSTATE_DISABLE), "PORT:61.01");
    // The object mismatch of P.12 stays on local; the master selection on its attribute is enough
    // to keep the connection out.
    s_mismatch* master = target(connection("CHPID", "P.12"), "PORT:61.02");
    master->selection = MISMATCH_SEL_MASTER;
    // After the connections' run of the list: not read.
    records_.add(MISMATCH_OBJECT, MISMATCH_ADD, "CU", "0100")->selection = MISMATCH_SEL_LOCAL;
    // Well formed and selected locally, so only its place behind the CU mismatch can keep P.13
    // out.
    target(connection("CHPID", "P.13"), "PORT:61.03");
    traced();
    // Neither the duplicate source nor the disabled connection counts as a failure, so the build
    // still returns 0.
    EXPECT_EQ(mcf_createConnectionCloud(records_.list()), 0);
    EXPECT_EQ(members(), std::vector<std::string>{"CHPID:P.10 --> PORT:61.00 (permanent)"});
    EXPECT_EQ(McfConnectionCloud::getConnects()->getMismatch(0), first) << "the connection's object mismatch";
    EXPECT_TRUE(
        tracedLine("mcf_AppendConnection: connection rejected, source already in cloud: CHPID:P.10 --> PORT:61.05"));
}

TEST_F(ConnectionCloud, AKeyWithoutTypeOrTooLongFailsItsMismatchAndTheBuildSaysSo)
{
    // Without rows on either side a connection can still enter the cloud, as P.12 does below, just
    // without permanence.
    graphs({}, {});
    // The key lacks the "TYPE:" part. This failure is recorded on the attribute, while the one for
    // the long name below is recorded on the connection's object mismatch, hence the two different
    // pointers kept.
    s_mismatch* malformed = target(connection("CHPID", "P.10"), "61.00");
    s_mismatch* longer = connection("CHPID", "P.11");
    const std::string longName = "PORT:" + std::string(256, 'x');
    target(longer, longName.c_str());
    target(connection("CHPID", "P.12"), "PORT:61.02");
    // A failure does not stop the run: P.12 comes after both bad keys and is still taken, and only
    // the return value tells that something failed.
    EXPECT_EQ(mcf_createConnectionCloud(records_.list()), -1);
    EXPECT_EQ(members(), std::vector<std::string>{"CHPID:P.12 --> PORT:61.02"});
    EXPECT_EQ(malformed->resolution, MISMATCH_RESOLUTION_FAILED);
    EXPECT_EQ(message(malformed), "mcf_createConnectionCloud: unique key syntax TYPE:NAME expected: 61.00");
    EXPECT_EQ(longer->resolution, MISMATCH_RESOLUTION_FAILED);
    EXPECT_EQ(message(longer), "mcf_AppendConnection: name too long: CHPID:P.11 --> " + longName);
}

// The converter's serial side is fed by P.10 locally.
const Rows kConverterRows = {{"CHPID:P.10", "CONVERTR:S->P #1.in", "Yes"},
                             {"CONVERTR:S->P #1.out", "PORT:61.00", "No"}};

TEST_F(ConnectionCloud, AConverterBringsInTheConnectionOnItsOtherSide)
{
    graphs(kConverterRows, kConverterRows);
    // Only the output side has a mismatch. The build goes from S->P #1.out to S->P #1.in, finds
    // the row that has it as target and appends CHPID:P.10 behind the mismatched connection.
    target(connection("CONVERTR", "S->P #1.out"), "PORT:61.00");
    EXPECT_EQ(mcf_createConnectionCloud(records_.list()), 0);
    EXPECT_EQ(members(), (std::vector<std::string>{"CONVERTR:S->P #1.out --> PORT:61.00",
                                                   "CHPID:P.10 --> CONVERTR:S->P #1.in (permanent)"}));
}

TEST_F(ConnectionCloud, AConverterTheMasterFeedsFromAnotherSourceBringsNothingIn)
{
    // Locally P.10 feeds S->P #1.in, on the master P.11 does. As the sources differ, the input
    // side is not added; this is traced and is no error.
    graphs(kConverterRows, {{"CHPID:P.11", "CONVERTR:S->P #1.in", "No"}, {"CONVERTR:S->P #1.out", "PORT:61.00", "No"}});
    target(connection("CONVERTR", "S->P #1.out"), "PORT:61.00");
    traced();
    EXPECT_EQ(mcf_createConnectionCloud(records_.list()), 0);
    EXPECT_EQ(members(), std::vector<std::string>{"CONVERTR:S->P #1.out --> PORT:61.00"});
    EXPECT_TRUE(tracedLine("different connections to CONVERTR:S->P #1.in, suppress extra cloud entry"));
}

TEST_F(ConnectionCloud, TheGraphQueriesAnswerForEitherSide)
{
    graphs({{"CHPID:P.20", "PATCHPRT:CAB01P101.back", "No"}, {"PATCHPRT:CAB01P101.front", "PORT:61.00", "No"}}, {});
    std::string type;
    std::string name;
    // The first argument picks the side: 1 asks the local rows, 2 the master's, which are empty
    // here, so the same question gives 1 and then 0.
    EXPECT_EQ(mcf_isConnectionSource(1, "PATCHPRT", "CAB01P101.front"), 1);
    EXPECT_EQ(mcf_isConnectionTarget(1, "PATCHPRT", "CAB01P101.back"), 1);
    EXPECT_EQ(mcf_isConnectionSource(2, "PATCHPRT", "CAB01P101.front"), 0);
    EXPECT_EQ(mcf_getConnectionTarget(1, type, name, "PATCHPRT", "CAB01P101.front"), 0);
    EXPECT_EQ(type + ":" + name, "PORT:61.00");
    // On a miss both outputs are cleared: they still held "PORT" and "61.00" from the call before.
    EXPECT_EQ(mcf_getConnectionTarget(1, type, name, "CHPID", "P.99"), -1);
    EXPECT_EQ(type + name, "");
    EXPECT_EQ(mcf_otherPatchportSide(name, "CAB01P101.front"), "CAB01P101.back");
    // The output of a P->S converter is written without a suffix, so "P->S #2.in" becomes "P->S
    // #2", unlike the ".out" in the S->P rows above.
    EXPECT_EQ(mcf_converterSerialOut(name, "P->S #2.in"), 0);
    EXPECT_EQ(name, "P->S #2");
}

} // namespace
