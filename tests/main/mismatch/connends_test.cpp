// The ends of connections on the bundled sample: CHPID PROCA.20 runs
// through patchport CAB01P101 (back up, front down) to director port 61.00,
// port 61.18 is cabled to DASD01.0.CA0.A, and TAPE01's device interface
// holds string TSTR01's interface H0.
#include <string>

#include "di/cmint.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/mcfconnect.h"
#include "main/mismatch/connends.h"
#include "objs/records.h"
#include "sample_apply.h"

namespace maintest {
namespace {

using ConnectionEnds = SampleApplyTest;

// Looks up an interface record by its plain name, so that the tests can compare its address with
// what the functions under test return. The finders passed in hand out an untyped pointer and
// return 1 on a hit; for any other result the answer is null.
tagHEADER* interfaceOf(int32_t (*find)(std::string_view, void**), const char* name)
{
    void* found = nullptr;
    return find(name, &found) == 1 ? static_cast<tagHEADER*>(found) : nullptr;
}

TEST_F(ConnectionEnds, EachTableFindsItsEndWithoutSideSuffixesAndAConverterWithoutWhatFeedsIt)
{
    // The converter is created here, as the lookups by name below need one called S->P #3.
    mcf_CreateConverter("S->P #3");
    const tagHEADER* converter = find<tagHEADER>(IETABLE_CONVERTER, "S->P #3");
    const tagHEADER* dasd = interfaceOf(findCuInt, "DASD01.0.CA0.A");
    const tagHEADER* hosInt = interfaceOf(findHosInt, "TSTR01.H0");
    const tagHEADER* patchport = find<tagHEADER>(IETABLE_PATCHPORT, "CAB01P101");
    ASSERT_TRUE(converter != nullptr && dasd != nullptr && hosInt != nullptr && patchport != nullptr);
    // The text from " <from" on says what feeds the converter and is no part of its key, so it has
    // to be cut off before the lookup.
    EXPECT_EQ(findInHashTable("S->P #3 <from CHPID:P1.10>", "CONVERTR"), converter);
    EXPECT_EQ(findInHashTable("DASD01.0.CA0.A.in", "CCI"), dasd);
    EXPECT_EQ(findInHashTable("TSTR01.H0.in", "SI"), hosInt);
    EXPECT_EQ(findInHashTable("CAB01P101.front", "PATCHPRT"), patchport);
    const tagHEADER* path = findInHashTable("PROCA.20", "CHPID");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->type, TYPE_PATH);
    const tagHEADER* socket = findInHashTable("61.18", "PORT");
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->type, TYPE_DIRSOC);
    EXPECT_EQ(findInHashTable("PROCA", "PROC")->type, TYPE_VIEW);
    // Cable C0001 is in the sample, but CABLE is not a table in which a connection can end.
    EXPECT_EQ(findInHashTable("C0001", "CABLE"), nullptr) << "no end of a connection";

    // The ".out" has to belong to the interface itself: in "S->P #3 <from X.out>" it belongs to
    // the feeding side and does not count. It need not end the name, as "XBAR01.1.outer" shows,
    // and on a PORT it means nothing.
    const struct {
        const char* type;
        const char* name;
        bool outgoing;
    } cases[] = {
        {"CCI", "TAPE01.CA0.A.out", true},
        {"CCI", "TAPE01.CA0.A.in", false},
        {"CONVERTR", "S->P #3.out <from X.1>", true},
        {"CONVERTR", "S->P #3 <from X.out>", false},
        {"XCI", "XBAR01.1.outer", true},
        {"PORT", "61.00.out", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mcf_isOutgoingInterface(c.type, c.name), c.outgoing) << c.type << ":" << c.name;
}

TEST_F(ConnectionEnds, TheTargetFoundByItsNameIsTheAnswerElseWhatTheSourcesCableLeadsTo)
{
    const tagHEADER* dasd = interfaceOf(findCuInt, "DASD01.0.CA0.A");
    EXPECT_EQ(getConnectionTarget("CCI", "NOPE.CA0.A", "CCI", "DASD01.0.CA0.A.in"), dasd) << "the source unasked";
    // DASD01 has no interface CA0.X, so the answer comes from the cable of port 61.18, which leads
    // to CA0.A.
    EXPECT_EQ(getConnectionTarget("PORT", "61.18", "CCI", "DASD01.0.CA0.X"), dasd);
    const tagHEADER* below = getConnectionTarget("PATCHPRT", "CAB01P101.front", "PORT", "61.99");
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->type, TYPE_DIRSOC);
    // The cable of 61.18 leads to a control unit interface; since an XCI was asked for, that end
    // is not accepted.
    EXPECT_EQ(getConnectionTarget("PORT", "61.18", "XCI", "XBAR09.1"), nullptr) << "not an end of that table";
    EXPECT_EQ(getConnectionTarget("CCI", "NOPE.CA0.A", "CCI", "NOPE.CA0.B"), nullptr);
}

TEST_F(ConnectionEnds, TheCableOwnerFollowsTheSidesOfPatchportsStringsAndDaisyChains)
{
    // The master's target is fixed to port 61.99, which the sample does not have, so a search for
    // side 2 cannot succeed by the target's name.
    auto connection = [this](const char* type, const char* source, const char* targetType, const char* target) {
        s_mismatch* m = object(MISMATCH_ADD, "CONNECT", source);
        m->sourceType = type;
        m->targetType = targetType;
        m->target = target;
        m->masterTargetType = "PORT";
        m->masterTarget = "61.99";
        return m;
    };
    // Gives an empty string both for no owner and for an owner without a cable, so the comparisons
    // below need no null checks of their own.
    auto cableOf = [](const tagCMINT* owner) {
        return owner != nullptr && owner->lpCable != nullptr ? std::string(owner->lpCable->szName) : std::string();
    };
    // The front faces down: the port below owns the lower cable.
    const tagCMINT* lower = getCableOwner(connection("PATCHPRT", "CAB01P101.front", "PORT", "61.00"), 1);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->hdr.type, TYPE_DIRPORT);
    EXPECT_EQ(cableOf(lower), "C0002");
    // The back faces up: the patchport owns the upper one.
    const tagCMINT* upper = getCableOwner(connection("PATCHPRT", "CAB01P101.back", "CHPID", "PROCA.20"), 1);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->hdr.type, TYPE_CONNECTOR);
    EXPECT_EQ(cableOf(upper), "C0001");
    // Without ".front" or ".back" it is open whether to look up or down, so there is no owner even
    // though the target exists.
    EXPECT_EQ(getCableOwner(connection("PATCHPRT", "CAB01P101", "PORT", "61.00"), 1), nullptr) << "no side";
    // A string interface target is where the search starts.
    const tagHEADER* hosInt = interfaceOf(findHosInt, "TSTR01.H0");
    EXPECT_EQ(&getCableOwner(connection("CDI", "TAPE01.DA0.D0", "SI", "TSTR01.H0.in"), 1)->hdr, hosInt);
    // Out of an interface, the next one on the chain owns the cable.
    const tagHEADER* next = interfaceOf(findCuInt, "TAPE02.CA0.A");
    // The daisy chain goes from TAPE01 out to TAPE02 in, and the cable between them is held by the
    // TAPE02 interface, not by the source.
    EXPECT_EQ(&getCableOwner(connection("CCI", "TAPE01.CA0.A.out", "CCI", "TAPE02.CA0.A.in"), 1)->hdr, next);
    EXPECT_EQ(getCableOwner(connection("CCI", "TAPE01.CA0.A.out", "CCI", "TAPE02.CA0.A.in"), 2), nullptr)
        << "the master's target is unknown, and the interface heads no chain";
    // An existing target is not enough here: with an unknown source there is no owner, whereas
    // getConnectionTarget answers by the target alone.
    EXPECT_EQ(getCableOwner(connection("CCI", "NOPE.CA0.A", "CCI", "TAPE02.CA0.A.in"), 1), nullptr);
}

} // namespace
} // namespace maintest
