// Whether a remote-copy link can run between two control-unit interfaces,
// and the removal of the links that cannot after the resolution applied
// its mismatches, on the bundled sample: DASD01's and DASD02's serial
// interfaces are cabled to director 61, TAPE01's are parallel.
#include <optional>
#include <string>

#include <plat/msgbox.h>

#include "di/cuint.h"
#include "di/find.h"
#include "di/iehash.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/physobj.h"
#include "main/compare/twilcheck.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/records.h"
#include "sample_apply.h"

namespace maintest {
namespace {

using RemoteCopyCheck = SampleApplyTest;

tagCUINT* interfaceNamed(const char* name)
{
    void* found = nullptr;
    return findCuInt(name, &found) == 1 ? static_cast<tagCUINT*>(found) : nullptr;
}

std::string barName(const void* object)
{
    char text[RINGSTRING_SIZE] = "";
    nameObjectBarText(object, text, sizeof text);
    return text;
}

TEST_F(RemoteCopyCheck, ALinkRunsFromAConnectedSerialInterfaceThatReachesTheTarget)
{
    tagCUINT* dasd01 = interfaceNamed("DASD01.0.CA0.A");
    tagCUINT* dasd02 = interfaceNamed("DASD02.0.CA0.A");
    tagCUINT* tape = interfaceNamed("TAPE01.CA0.A");
    tagCUINT* loose = interfaceNamed("DASD01.1.CA0.B");
    ASSERT_TRUE(dasd01 != nullptr && dasd02 != nullptr && tape != nullptr && loose != nullptr);
    physObj_disconnectOnlyPhysically(&loose->cm.hdr);
    const struct {
        const char* name;
        tagCUINT* source;
        int32_t possible;
        std::string refusal;
    } cases[] = {
        {"a parallel source", tape, 0,
         "A remote-copy link cannot start at " + barName(tape) + ": it is not a serial interface."},
        {"an unconnected serial source", loose, 0,
         "A remote-copy link cannot start at " + barName(loose) + ": it is not connected."},
        {"through the director's link addresses", dasd01, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(twilLinkPossible(c.source, dasd02, false), c.possible) << "without messages nothing is shown";
        if (!c.refusal.empty())
            user.answerBox(IDOK, {c.refusal, std::nullopt, std::nullopt});
        EXPECT_EQ(twilLinkPossible(c.source, dasd02, true), c.possible);
        EXPECT_EQ(user.pending(), 0u);
    }
}

TEST_F(RemoteCopyCheck, OnlyTheLinksThatCannotReachTheirControlUnitAreRemovedEachWithItsBox)
{
    tagCUINT* dasd01 = interfaceNamed("DASD01.0.CA0.A");
    tagCUINT* tape = interfaceNamed("TAPE01.CA0.A");
    tagHCU* target = HCu_find(0x1200);
    ASSERT_TRUE(dasd01 != nullptr && tape != nullptr && target != nullptr && target->lpCtrlunit != nullptr);
    tagCUINTCU* valid = cuIntCu_create(dasd01, target->lpCtrlunit);
    cuIntCu_create(tape, target->lpCtrlunit);
    user.answerBox(IDOK, {"Invalid TWIL link was removed: " + barName(tape), std::nullopt, std::nullopt});
    KComp_RemoveInvalidTwilLinks();
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_EQ(op_countObjs(TYPE_CUINTCU), 1);
    EXPECT_EQ(cuIntCu_find(dasd01, target, -1), valid);
    KComp_RemoveInvalidTwilLinks();
    EXPECT_EQ(op_countObjs(TYPE_CUINTCU), 1) << "a valid link stays, and no box";
}

} // namespace
} // namespace maintest
