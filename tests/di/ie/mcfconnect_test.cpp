/*
 * Drives mcf_connect over a cloud of members, each one connection asked for by a mismatch, and
 * checks the connections made, the lines traced and the outcome left in each mismatch. A case
 * queues its members with member(), which creates the shared cloud on first use; mcf_connect then
 * takes them through its seven steps. Refusals go to the trace and to the member's mismatch, while
 * the import's own error list stays empty. The cloud, the resolution mode and the error message
 * are global, so the fixture resets them after each case.
 */
#include "di/mcfconnect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/importconn.h"
#include "di/mcfcloud.h"
#include "di/mismatch.h"
#include "import_fixture.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/imt_text.h"

namespace {

using Lines = std::vector<std::string>;

// Mismatch resolution over a director with four installed ports and two
// serial and two parallel control-unit interfaces, with the import started
// and every side's table filed, as the compare leaves it; the record store
// holds no CONNECT record.
class McfConnect : public kwbtest::ImportTablesTest {
protected:
    void SetUp() override
    {
        ImportTablesTest::SetUp();
        dir = director(0x0A, {0x1E, 0x1F, 0x20, 0x21});
        // The ports are marked as installed here for all cases, so that a port refused later is
        // refused for another reason.
        for (int32_t port : {0x1E, 0x1F, 0x20, 0x21})
            socketOf(dir, port)->lpHPort->eInstalled = 'Y';
        for (const char* label : {"CS", "CT"})
            serial.push_back(cuInt(segment(labelled(label), 0)));
        // A label of full length: the sides' names run past a record field.
        for (const char* label : {"PARALLEL CTRL 16", "CQ"})
            parallel.push_back(
                cuInt_addToCA(CA_addToSegment(segment(labelled(label), 0), "CA2"), "P", 0, INTTYPE_PARALLEL));
        cable = cable_saveNew("C7", CABLE_MM_JUMPER, "");
        loaded();
        // The names in the members are looked up in these tables. The converter table is filled
        // too, though no converter exists yet, because the ones created on the way are filed and
        // found there.
        for (int32_t table : {IETABLE_CONTROLLER, IETABLE_CONVERTER, IETABLE_PORT, IETABLE_CABLE})
            ieHashTbl_populate(table);
        setInMcfMismatchResolution(1);
        // The mark is set last, so that traced() leaves out whatever the set-up wrote.
        traced_.set();
    }
    void TearDown() override
    {
        // The members hold plain pointers to the mismatches and texts of the fixture, so the cloud
        // is deleted first, while both still exist.
        McfConnectionCloud::delConnects();
        setInMcfMismatchResolution(0);
        setMCFErrorMsg(nullptr);
        DisconnectList::destroyInstance();
        // The messages the run left, as the list writer frees them.
        for (const std::unique_ptr<s_mismatch>& m : mismatches_)
            delete[] m->message;
        ImportTablesTest::TearDown();
    }
    static tagCONTROLLER* labelled(const char* label)
    {
        tagCONTROLLER* c = controller(subsystem(), 1);
        // The longest label passed in has 16 characters, so the field must hold these and the
        // closing null.
        std::strcpy(c->szName, label);
        return c;
    }
    std::string cci(const tagCUINT* interface) const { return key(IETABLE_CUINT, interface); }

    // A member from the port to the target, named as a CONNECT mismatch
    // names it; the mismatch lives as long as the case.
    void member(const std::string& source, const char* sourceType, const std::string& target, const char* targetType,
                bool permanent = false)
    {
        // Created with the first member, so a case that adds none runs without a cloud.
        if (McfConnectionCloud::getConnects() == nullptr)
            McfConnectionCloud::setConnects(new McfConnectionCloud());
        // The mismatch and the member are given bare character pointers. Each text sits in a
        // string of its own on the heap, so its characters stay put when the vector grows; short
        // strings kept directly in the vector could move.
        texts_.push_back(std::make_unique<std::string>(source));
        const char* sourceText = texts_.back()->c_str();
        texts_.push_back(std::make_unique<std::string>(target));
        const char* targetText = texts_.back()->c_str();
        auto mismatch = std::make_unique<s_mismatch>();
        mismatch->table = "CONNECT";
        mismatch->name = sourceText;
        mismatch->sourceType = sourceType;
        mismatch->targetType = targetType;
        mismatch->target = targetText;
        McfConnectionCloud::getConnects()->appendConnection(new McfConnectionCloudMbr(
            sourceText, sourceType, targetText, targetType, mismatch.get(), permanent ? 1 : 0));
        // Moving the owner does not move the mismatch itself, so the pointer just handed to the
        // member stays valid.
        mismatches_.push_back(std::move(mismatch));
    }

    // The trace since the case began, each line's text without its time,
    // class and source line.
    Lines traced() const
    {
        const Lines all = traced_.linesSince();
        Lines texts;
        for (size_t i = 0; i < all.size(); ++i) {
            // The first 14 characters are dropped; the minimum keeps substr within a shorter line,
            // which then becomes empty.
            std::string text = all[i].substr(std::min<size_t>(all[i].size(), 14));
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            // A line that goes on with a parenthesis carries its source position; the text proper
            // starts after the first colon and blank.
            if (text.rfind("(", 0) == 0)
                text = text.substr(text.find(": ") + 2);
            texts.push_back(text);
        }
        return texts;
    }
    // Whether a line ends in the text, whichever call reported it.
    static bool endsOne(const Lines& lines, const std::string& text)
    {
        // For messages whose reporting call is not part of what a case checks; the size test comes
        // first because the start position would otherwise wrap below zero.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    }
    static int32_t connectors() { return static_cast<int32_t>(op_recordsOf(TYPE_CONNECTOR).size()); }
    static bool has(const Lines& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static ConnectionInterface socketInterface(const tagDIR* d, int32_t port)
    {
        return ConnectionInterface(socketOf(d, port));
    }
    // Connected as a member will ask, before the resolution runs.
    static void connect(const tagDIR* d, int32_t port, tagCUINT* interface)
    {
        std::string refusal;
        // A failed ASSERT leaves this helper but not the calling case, which would run on with the
        // ports unconnected.
        ASSERT_TRUE(connectForImport(ConnectionInterface(interface), socketInterface(d, port), 0, refusal)) << refusal;
    }

    // The n-th member's mismatch: its outcome and message.
    const s_mismatch& mismatchOf(size_t n) const { return *mismatches_.at(n); }
    // A mismatch without a message reads as empty text, so that the cases can search it without a
    // null check.
    static std::string message(const s_mismatch& m) { return m.message != nullptr ? m.message : ""; }

    tagDIR* dir = nullptr;
    std::vector<tagCUINT*> serial;
    std::vector<tagCUINT*> parallel;
    tagCABLE* cable = nullptr;

private:
    kwbtest::ImtMark traced_;
    std::vector<std::unique_ptr<std::string>> texts_;
    // Indexed by the order of the member() calls, which is what mismatchOf relies on.
    std::vector<std::unique_ptr<s_mismatch>> mismatches_;
};

TEST_F(McfConnect, WithoutACloudOnlyTheTraceLineIsWrittenAndTheStoreStays)
{
    expectUnchanged([] { mcf_connect(); });
    EXPECT_EQ(traced(), Lines{"mcf_connect: no connections to be done"});
    EXPECT_EQ(testMcfConnectionCloud(), 0);
    // traced() starts from the same mark each time, so the line of the first call is listed again
    // before the new one.
    EXPECT_EQ(traced(),
              (Lines{"mcf_connect: no connections to be done", "testMcfConnectionCloud: no connections to be done"}));
    EXPECT_EQ(ieErrMgr_count(), 0);
}

TEST_F(McfConnect, TheStepsAreTracedAroundOneLinePerMember)
{
    member("0A.1E", "PORT", cci(serial[0]), "CCI");
    member("0A.1F", "PORT", cci(serial[1]), "CCI");
    // Lists the members and returns their number without using them up: mcf_connect still finds
    // both afterwards.
    EXPECT_EQ(testMcfConnectionCloud(), 2);
    mcf_connect();
    const Lines expected = {
        "testMcfConnectionCloud: PORT:0A.1E --> CCI:" + cci(serial[0]),
        "testMcfConnectionCloud: PORT:0A.1F --> CCI:" + cci(serial[1]),
        "mcf_connect: numConnect - 1: 2 ",
        "mcf_connect: 1/7 build connection edge ... ",
        "mcf_connect: PORT:0A.1E (0A.1E) --> CCI:" + cci(serial[0]) + " (" + cci(serial[0]) + ")",
        "mcf_connect: PORT:0A.1F (0A.1F) --> CCI:" + cci(serial[1]) + " (" + cci(serial[1]) + ")",
        "mcf_connect: 2/7 ensure same the same cable is not used twice ... ",
        "mcf_connect: 3/7 match tops and bottoms of converters ... ",
        "mcf_connect: 4/7 disconnect all non-parallel interfaces that need it ...",
        "mcf_connect: 5/7 connect all non-parallel interfaces that need it ... ",
        "mcf_connect: 6/7 connect all parallel interfaces that need it ... ",
        "mcf_connect: 7/7 do the cabling ... ",
        "mcf_connect: finito ... ",
    };
    // Other functions trace between these steps. Keeping just the lines of the two calls under
    // test leaves their order and number to be compared exactly.
    Lines own;
    for (const std::string& line : traced())
        if (line.rfind("mcf_connect: ", 0) == 0 || line.rfind("testMcfConnectionCloud: ", 0) == 0)
            own.push_back(line);
    EXPECT_EQ(own, expected);
    // Member i joined port 0x1E + i to serial[i]: 0x1E to the first interface and 0x1F to the
    // second.
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(ConnectionInterface(serial[static_cast<size_t>(i)]).getConnectedInterface(),
                  socketInterface(dir, 0x1E + i));
    EXPECT_EQ(ieErrMgr_count(), 0);
}

// A refused member is traced as the import would list it, with the node
// names built from its mismatch; the others go on.
TEST_F(McfConnect, RefusalsGoToTheTraceAndNothingToTheList)
{
    member("0A.1E", "PORT", cci(serial[0]), "CCI");
    // The second member asks for port 0A.1E again, which the first has taken, and the third for a
    // port the director does not have. Both aim at serial[1], which must therefore end up
    // unconnected.
    member("0A.1E", "PORT", cci(serial[1]), "CCI");
    member("0A.99", "PORT", cci(serial[1]), "CCI");
    mcf_connect();
    const Lines lines = traced();
    EXPECT_TRUE(has(lines, "ieErrMgr_lineError: Record not processed. Connection interface \"PORT:0A.1E (source)\" "
                           "is already used in a connection "));
    EXPECT_TRUE(has(lines, "ieErrMgr_recordError: Record not processed. A PORT object with the identifier '0A.99' "
                           "does not exist."));
    EXPECT_EQ(ConnectionInterface(serial[0]).getConnectedInterface(), socketInterface(dir, 0x1E));
    EXPECT_FALSE(ConnectionInterface(serial[1]).isConnected());
    EXPECT_EQ(ieErrMgr_count(), 0);
    EXPECT_EQ(getMCFErrorMsg(), nullptr) << "no severe message";
    // Each member's mismatch tells its outcome.
    EXPECT_EQ(mismatchOf(0).resolution, MISMATCH_RESOLUTION_INITIAL);
    EXPECT_EQ(mismatchOf(1).resolution, MISMATCH_RESOLUTION_FAILED);
    EXPECT_NE(message(mismatchOf(1)).find("Connection interface \"PORT:0A.1E (source)\" is already used"),
              std::string::npos);
    EXPECT_EQ(mismatchOf(2).resolution, MISMATCH_RESOLUTION_FAILED);
    EXPECT_NE(message(mismatchOf(2)).find("A PORT object with the identifier '0A.99' does not exist."),
              std::string::npos);
}

// Two connections that already stand as asked, their ends holding one
// cable (as an aged file may): the second is traced without file or line.
TEST_F(McfConnect, ARepeatedCableIsTracedWithoutFileAndLine)
{
    // Both connections exist before the run, so the members ask for nothing new and the shared
    // cable is the one thing left to object to.
    connect(dir, 0x1E, serial[0]);
    connect(dir, 0x1F, serial[1]);
    for (int32_t port : {0x1E, 0x1F})
        socketInterface(dir, port).getConnectionCmInt()->lpCable = cable;
    member("0A.1E", "PORT", cci(serial[0]), "CCI");
    member("0A.1F", "PORT", cci(serial[1]), "CCI");
    mcf_connect();
    EXPECT_TRUE(has(traced(), "ieErrMgr_lineError: Record not processed. CABLE 'C7' is already used "));
    EXPECT_EQ(ieErrMgr_count(), 0);
    EXPECT_EQ(mismatchOf(1).resolution, MISMATCH_RESOLUTION_FAILED);
    // The mismatch holds the bare reason; the words "Record not processed." in front of it belong
    // to the traced line.
    EXPECT_EQ(message(mismatchOf(1)), "CABLE 'C7' is already used ");
}

// A member that waits for one that cannot be made names it by its sides.
TEST_F(McfConnect, ACycleOfDaisyChainedMembersIsTracedByTheirSides)
{
    const std::string first = cci(parallel[0]);
    const std::string second = cci(parallel[1]);
    // Each interface has its OUT side leading to the IN side of the other. Neither connection can
    // be made before the other, so both are given up, each naming the one it waited for, and the
    // store stays as it was.
    member(first + ".OUT", "CCI", second + ".IN", "CCI");
    member(second + ".OUT", "CCI", first + ".IN", "CCI");
    expectUnchanged([] { mcf_connect(); });
    const std::string text = "ieErrMgr_lineError: Record not processed. This connection cannot be made because the "
                             "connection ";
    const Lines lines = traced();
    EXPECT_TRUE(
        has(lines, text + "CCI:" + first + ".OUT (source) --> CCI:" + second + ".IN (target) could not be made."));
    EXPECT_TRUE(
        has(lines, text + "CCI:" + second + ".OUT (source) --> CCI:" + first + ".IN (target) could not be made."));
    EXPECT_EQ(ieErrMgr_count(), 0);
    for (size_t n : {0u, 1u}) {
        // Being caught in the cycle counts as failed for both members, not just for the one met
        // first.
        EXPECT_EQ(mismatchOf(n).resolution, MISMATCH_RESOLUTION_FAILED);
        EXPECT_EQ(message(mismatchOf(n)).rfind("This connection cannot be made because the connection ", 0), 0u)
            << message(mismatchOf(n));
    }
}

TEST_F(McfConnect, AGenericConverterIsCreatedOnceUnderItsLabel)
{
    // The suffix <A> is not part of the label: the name is cut to S->P #3 before the converter is
    // looked up or created. The second member names it without the suffix and must reach the same
    // object.
    member("0A.1E", "PORT", "S->P #3 <A>", "CONVERTR");
    member("S->P #3", "CONVERTR", cci(parallel[0]), "CCI");
    mcf_connect();
    void* found = nullptr;
    ASSERT_EQ(ieHash_findObject(IETABLE_CONVERTER, "S->P #3", &found), 1);
    const auto* converter = static_cast<const tagCONNECTOR*>(found);
    EXPECT_EQ(converter->wKind, CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_STREQ(converter->szName, "S->P #3");
    EXPECT_EQ(connectors(), 1) << "the second member finds the first's";
    const Lines lines = traced();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "mcf_CreateConverter: generic converter S->P #3 created"), 1);
    // The traced line gives the name used for the lookup first and the name as the member carried
    // it in parentheses.
    EXPECT_TRUE(has(lines, "mcf_connect: PORT:0A.1E (0A.1E) --> CONVERTR:S->P #3 (S->P #3 <A>)"));
    EXPECT_EQ(cmInt_superObj(parallel[0]), &converter->cm.hdr) << "the interface hangs below the converter";
}

TEST_F(McfConnect, AConverterNameIsFiledAsItsLabelHoldsItOrNotCreated)
{
    struct Case {
        const char* name;
        int32_t converters; // made by the call
        // Null where the call is to trace nothing at all, as for a name that is neither S->P nor
        // P->S.
        const char* trace;
    };
    // The limit is 16 characters. P->S #1234567890 has exactly 16 and is created; one digit more
    // makes 17, and the name is refused rather than cut, since a shortened label would no longer
    // match the name it is looked up by. A name without digits after the sign is accepted.
    const std::vector<Case> cases = {
        {"P->S #", 1, "mcf_CreateConverter: generic converter P->S # created"},
        {"P->S #1234567890", 1, "mcf_CreateConverter: generic converter P->S #1234567890 created"},
        {"P->S #12345678901", 0,
         "mcf_CreateConverter: generic converter name P->S #12345678901 is longer than a label, not created"},
        {"X->S #1", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = connectors();
        // The trace grows over all the cases of the loop, so the lines of one call are counted as
        // a difference.
        const size_t lines = traced().size();
        mcf_CreateConverter(c.name);
        EXPECT_EQ(connectors() - before, c.converters);
        const Lines after = traced();
        EXPECT_EQ(after.size() - lines, c.trace != nullptr ? 1u : 0u);
        if (c.trace != nullptr && after.size() > lines) {
            EXPECT_EQ(after.back(), c.trace);
        }
        void* found = nullptr;
        // The number of converters made, 1 or 0, is also what the lookup must return: a created
        // one is found under its full name, a refused one not at all.
        EXPECT_EQ(ieHash_findObject(IETABLE_CONVERTER, c.name, &found), c.converters);
    }
}

TEST_F(McfConnect, APermanentMemberIsMarkedOnASerialConnectionOnly)
{
    // Two permanent members, one straight to a serial interface and one to a converter. The third
    // member supplies the converter's lower side, so that its connection is complete.
    member("0A.1E", "PORT", cci(serial[0]), "CCI", true);
    member("0A.1F", "PORT", "S->P #4", "CONVERTR", true);
    member("S->P #4", "CONVERTR", cci(parallel[0]), "CCI");
    mcf_connect();
    const Lines lines = traced();
    EXPECT_TRUE(has(lines, "mcf_connect: connection is permanent: PORT:0A.1E --> CCI:" + cci(serial[0])));
    EXPECT_TRUE(cmInt_isConnectionPermanent(socketInterface(dir, 0x1E).getConnectionCmInt()));
    // What is refused is the mark: the connection through the converter is still there to be
    // asked, and it is not permanent.
    EXPECT_TRUE(endsOne(lines, ": Permanent not processed. Connections involving converters may not be marked as "
                               "permanent."));
    EXPECT_FALSE(cmInt_isConnectionPermanent(socketInterface(dir, 0x1F).getConnectionCmInt()));
    EXPECT_EQ(ieErrMgr_count(), 0);
}

// More members than the record store has records, which is none.
TEST_F(McfConnect, FiveHundredMembersRunToTheEnd)
{
    // All 500 ask for port 0A.1E, the even ones for serial[0] and the odd ones for serial[1].
    for (int32_t i = 0; i < 500; ++i)
        member("0A.1E", "PORT", cci(serial[static_cast<size_t>(i % 2)]), "CCI");
    mcf_connect();
    const Lines lines = traced();
    EXPECT_TRUE(has(lines, "mcf_connect: finito ... "));
    // The first member gets the port, and none of the 499 after it takes the port away again.
    EXPECT_EQ(ConnectionInterface(serial[0]).getConnectedInterface(), socketInterface(dir, 0x1E));
    EXPECT_EQ(ieErrMgr_count(), 0);
}

} // namespace
