// Whether a remote-copy link can run between two control-unit interfaces,
// and the removal of the links that cannot after the resolution applied
// its mismatches, on the bundled sample: DASD01's and DASD02's serial
// interfaces are cabled to director 61, TAPE01's are parallel.
#include <optional>
#include <string>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/connect.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/iehash.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/physobj.h"
#include "hi/chpidtype.h"
#include "main/compare/twilcheck.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/records.h"
#include "sample_apply.h"
#include "support/large_install.h"
#include "uow_fixture.h"

namespace maintest {
namespace {

using RemoteCopyCheck = SampleApplyTest;

// Null unless findCuInt reports exactly one hit, so a mistyped name or a changed sample ends in
// the caller's assertion and not in a stray pointer.
tagCUINT* interfaceNamed(const char* name)
{
    void* found = nullptr;
    return findCuInt(name, &found) == 1 ? static_cast<tagCUINT*>(found) : nullptr;
}

// Takes the name from the same routine that names objects in messages, so the expected texts below
// follow its format instead of repeating it.
std::string barName(const void* object)
{
    char text[RINGSTRING_SIZE] = "";
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// Each refusal has its own text: the parallel source, the source without a cable, and the source
// whose cable leads elsewhere. Both ways of reaching the target, through the director or straight,
// give 1.
TEST_F(RemoteCopyCheck, ALinkRunsFromAConnectedSerialInterfaceThatReachesTheTarget)
{
    tagCUINT* dasd01 = interfaceNamed("DASD01.0.CA0.A");
    tagCUINT* dasd02 = interfaceNamed("DASD02.0.CA0.A");
    tagCUINT* tape = interfaceNamed("TAPE01.CA0.A");
    tagCUINT* loose = interfaceNamed("DASD01.1.CA0.B");
    // Cabled to each other, away from the director.
    tagCUINT* direct = interfaceNamed("DASD01.1.CA0.A");
    tagCUINT* directTarget = interfaceNamed("DASD02.1.CA0.A");
    ASSERT_TRUE(dasd01 != nullptr && dasd02 != nullptr && tape != nullptr && loose != nullptr && direct != nullptr &&
                directTarget != nullptr);
    // All three leave their sample cabling first: loose has to end up without a connection, and
    // the other two are free to be cabled to each other.
    physObj_disconnectOnlyPhysically(&loose->cm.hdr);
    physObj_disconnectOnlyPhysically(&direct->cm.hdr);
    physObj_disconnectOnlyPhysically(&directTarget->cm.hdr);
    connectPhysically(ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(direct)),
                      ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(directTarget)));
    // Proves that the new cable took, since otherwise the two direct cases would test something
    // else.
    ASSERT_EQ(cmInt_logSuper(direct), &directTarget->cm.hdr);
    const struct {
        const char* name;
        tagCUINT* source;
        tagCUINT* target;
        int32_t possible;
        std::string refusal;
    } cases[] = {
        {"a parallel source", tape, dasd02, 0,
         "A remote-copy link cannot start at " + barName(tape) + ": it is not a serial interface."},
        {"an unconnected serial source", loose, dasd02, 0,
         "A remote-copy link cannot start at " + barName(loose) + ": it is not connected."},
        {"through the director's link addresses", dasd01, dasd02, 1, ""},
        {"cabled directly to the target", direct, directTarget, 1, ""},
        {"cabled directly to another", direct, dasd02, 0,
         "No connection leads from " + barName(direct) + " to " + barName(dasd02) + " for a remote-copy link."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The silent call comes before an answer is queued. The answer is then there for the
        // second call alone, and an empty queue after it shows that the box appeared.
        EXPECT_EQ(twilLinkPossible(c.source, c.target, false), c.possible) << "without messages nothing is shown";
        if (!c.refusal.empty())
            user.answerBox(IDOK, {c.refusal, std::nullopt, std::nullopt});
        EXPECT_EQ(twilLinkPossible(c.source, c.target, true), c.possible);
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(RemoteCopyCheck, OnlyTheLinksThatCannotReachTheirControlUnitAreRemovedEachWithItsBox)
{
    tagCUINT* dasd01 = interfaceNamed("DASD01.0.CA0.A");
    tagCUINT* tape = interfaceNamed("TAPE01.CA0.A");
    tagHCU* target = HCu_find(0x1200);
    ASSERT_TRUE(dasd01 != nullptr && tape != nullptr && target != nullptr && target->lpCtrlunit != nullptr);
    // The pointer is kept so that the check after the removal can tell the surviving link from one
    // created anew.
    tagCUINTCU* valid = cuIntCu_create(dasd01, target->lpCtrlunit);
    cuIntCu_create(tape, target->lpCtrlunit);
    // One answer for two links: the tape link gets its box because its source is parallel, the
    // DASD01 link gets none.
    user.answerBox(IDOK, {"Invalid TWIL link was removed: " + barName(tape), std::nullopt, std::nullopt});
    KComp_RemoveInvalidTwilLinks();
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_EQ(op_countObjs(TYPE_CUINTCU), 1);
    EXPECT_EQ(cuIntCu_find(dasd01, target, -1), valid);
    // A second run with no answer queued shows that the removal can be repeated once the bad link
    // is gone.
    KComp_RemoveInvalidTwilLinks();
    EXPECT_EQ(op_countObjs(TYPE_CUINTCU), 1) << "a valid link stays, and no box";
}

// The links of the large installation run between CUs that the directors
// both reach: every one is valid, and none goes.
class RemoteCopyLargeCheck : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
};

TEST_F(RemoteCopyLargeCheck, NoValidLinkOfTheLargeInstallationIsRemoved)
{
    // The model is built in fresh pools, so the channel path types are created again before the
    // builder runs.
    op_freePools();
    op_allocPools();
    chpidTypeSet_createBuiltIn();
    kwbtest::HostModel host;
    kwbtest::LargeInstallationOptions options;
    options.remoteCopyLinks = true;
    const kwbtest::LargeInstallation large = kwbtest::buildLargeInstallation(host, 1, options);
    // With no links the counts before and after would both be 0 and the test would pass without
    // checking anything.
    ASSERT_FALSE(large.remoteCopyLinks.empty());
    const int32_t links = op_countObjs(TYPE_CUINTCU);
    KComp_RemoveInvalidTwilLinks();
    EXPECT_EQ(op_countObjs(TYPE_CUINTCU), links);
}

} // namespace
} // namespace maintest
