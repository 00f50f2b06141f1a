// The recomputation of the visual-warning masks, pass by pass, on small
// models, and the options and colours kept in the settings file.
#include "di/viswarn.h"

#include <gtest/gtest.h>

#include "di/diagstat.h"
#include "di/diview.h"
#include <plat/text.h>

#include "hi/hilink.h"
#include "objs/profile.h"
#include "phys_model.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"

namespace {

// The same bit value is used for the option that enables a warning and for the mark in an object's
// mask, so these constants serve as both.
constexpr uint16_t NO_ROUTE = 0x2;
constexpr uint16_t NO_LOGICAL = 0x4;

class VisWarnPasses : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        kwbtest::startObjs();
        // The options outlive a single test, so the value found here is put back in TearDown.
        kept_ = getVisWarnOptions(0);
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 0);
        diagramStatus_init();
    }
    void TearDown() override
    {
        setVisWarnOptions(kept_);
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 0);
        diagramStatus_init();
        PhysModelTest::TearDown();
    }
    // A crossbar switch with one port, shown in the diagram.
    static tagPORT* crossbarPort(bool shown = true)
    {
        auto* crossbar = record<tagSWITCH>(TYPE_SWITCH);
        auto* port = record<tagPORT>(TYPE_PORT);
        // A right edge of 0 means that the object is not placed in the diagram, and a pass that is
        // not forced may then skip it.
        crossbar->place.rc.right = shown ? 10 : 0;
        crossbar->lPortCount = 1;
        crossbar->lpPorts[0] = port;
        return port;
    }
    // A machine shown in the diagram, with its processor current.
    tagMACHINE* shownMachine(tagHPROC* proc)
    {
        tagMACHINE* m = machine(1, {proc});
        m->place.rc.right = 10;
        return m;
    }

private:
    uint32_t kept_ = 0;
};

TEST_F(VisWarnPasses, WithoutWarningsOrWithOnlyTheColourBitNoMaskChanges)
{
    tagPORT* port = crossbarPort();
    // Bit 0x20 without 0x10 is the state that earns the NO_LOGICAL warning. The port would
    // therefore change its mask if a pass ran.
    port->cm.wCmIntFlags = 0x20;
    port->cm.place.wVisWarnings = 0x40;
    // Neither no options nor 0x8 alone starts the passes. The options come back as the result, and
    // the mask keeps 0x40 without gaining 0x4.
    for (uint32_t options : {0u, 0x8u}) {
        setVisWarnOptions(options);
        EXPECT_EQ(viswarn_markForPaint(), static_cast<int32_t>(options));
        EXPECT_EQ(port->cm.place.wVisWarnings, 0x40);
    }
    // One real warning option is enough to start the passes: the 0x40 already there is kept and
    // 0x4 added, which gives 0x44.
    setVisWarnOptions(NO_LOGICAL);
    viswarn_markForPaint();
    EXPECT_EQ(port->cm.place.wVisWarnings, 0x44);
}

TEST_F(VisWarnPasses, ACrossbarPortKeepsItsOtherBitsAndGainsTheWarningUntilItIsRouted)
{
    setVisWarnOptions(0); // the crossbar pass does not ask the options
    tagPORT* port = crossbarPort();
    port->cm.wCmIntFlags = 0x20;
    port->cm.place.wVisWarnings = 0x100;
    viswarn_setViswarnFlags(1);
    EXPECT_EQ(port->cm.place.wVisWarnings, 0x104);
    // With 0x10 set as well the port counts as routed. The whole mask is then cleared, including
    // the 0x100 that was kept while the warning stood.
    port->cm.wCmIntFlags = 0x30;
    viswarn_setViswarnFlags(1);
    EXPECT_EQ(port->cm.place.wVisWarnings, 0);
}

TEST_F(VisWarnPasses, ObjectsNotShownKeepTheirMasksWhileOnlySomeChpidsAreShown)
{
    setVisWarnOptions(0x3FF);
    tagPORT* port = crossbarPort(false);
    // A routed port has its mask cleared by any pass that visits it, so a mask still at 0x4 proves
    // that the port was skipped.
    port->cm.wCmIntFlags = 0x30;
    port->cm.place.wVisWarnings = 0x4;
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 1);
    viswarn_setViswarnFlags(0);
    EXPECT_EQ(port->cm.place.wVisWarnings, 0x4) << "hidden and not forced";
    // The argument 1 forces the pass onto objects that are not shown.
    viswarn_setViswarnFlags(1);
    EXPECT_EQ(port->cm.place.wVisWarnings, 0);
    // Set again because the forced pass has just cleared it; otherwise the last check would prove
    // nothing.
    port->cm.place.wVisWarnings = 0x4;
    setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 0);
    viswarn_setViswarnFlags(0);
    EXPECT_EQ(port->cm.place.wVisWarnings, 0) << "every CHPID shown: all objects";
}

TEST_F(VisWarnPasses, PathsWarnOfMissingChpidsAndMissingNumbersByTheOptions)
{
    tagHPROC* proc = host.proc("P1");
    tagMACHINE* m = shownMachine(proc);
    // The three paths differ in one point each: normal has a number and a CHPID, unnumbered has a
    // CHPID but the NA mark, and bare has number 0x12 but no CHPID.
    tagPATH* normal = path(host.chpid(proc, 0x10, 0));
    tagPATH* unnumbered = path(host.chpid(proc, 0x11, 0));
    unnumbered->wFlags |= 0x20; // the NA mark
    tagPATH* bare = path_addToMachine(0x12, 2, m);
    struct Case {
        uint32_t options;
        uint16_t normal, unnumbered, bare;
    } cases[] = {
        {0x3FF, 0, NO_ROUTE, NO_LOGICAL},
        {NO_LOGICAL, 0, 0, NO_LOGICAL},
        {NO_ROUTE, 0, NO_ROUTE, 0},
    };
    // The passes run again on the same paths, so each case also shows that a warning left by the
    // previous options is removed: bare goes from NO_LOGICAL to 0 in the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        setVisWarnOptions(c.options);
        viswarn_setViswarnFlags(1);
        EXPECT_EQ(normal->place.wVisWarnings, c.normal);
        EXPECT_EQ(unnumbered->place.wVisWarnings, c.unnumbered);
        EXPECT_EQ(bare->place.wVisWarnings, c.bare);
    }
}

TEST_F(VisWarnPasses, ASpannedChpidWithAnInstanceOnANumberedPathDoesNotMarkItsNAPath)
{
    tagHPROC* xmp = host.proc("X1", true);
    host.cs(xmp, 0);
    host.cs(xmp, 1);
    shownMachine(xmp);
    // The same CHPID 0x20 in channel subsystems 0 and 1 gives two records for one spanned CHPID,
    // each bound to a path of its own.
    tagHCHPID* first = host.chpid(xmp, 0x20, 0, 17, 4, 0xC0);
    tagHCHPID* second = host.chpid(xmp, 0x20, 1, 17, 4, 0xC0);
    tagPATH* numbered = path(first);
    tagPATH* floating = path(second, true);
    ASSERT_NE(numbered, floating);
    floating->wFlags |= 0x20; // the NA mark
    setVisWarnOptions(0x3FF);
    viswarn_setViswarnFlags(1);
    // The NA mark alone is not enough. The other instance of the CHPID lies on a numbered path,
    // which keeps NO_ROUTE off this one.
    EXPECT_EQ(floating->place.wVisWarnings & NO_ROUTE, 0);
    EXPECT_EQ(numbered->place.wVisWarnings, 0);
    // With no instance on a normal path the NA path is marked.
    numbered->wFlags |= 0x20;
    viswarn_setViswarnFlags(1);
    EXPECT_EQ(floating->place.wVisWarnings & NO_ROUTE, NO_ROUTE);
}

TEST_F(VisWarnPasses, SegmentsAndCuInterfacesWarnOfWhatTheLayoutMarked)
{
    tagCONTROLLER* c = controller(subsystem(), 2);
    c->place.rc.right = 10;
    // An old mark on the controller itself, which nothing in this model justifies any longer. The
    // pass must remove it.
    c->place.wVisWarnings = 0x10;
    // The two warnings are crossed on purpose: segment 0 is marked but its interface is routed,
    // while segment 1 is unmarked and its interface is not. A pass that mixed up the levels would
    // fail.
    segment(c, 0)->wFlags |= 0x1;
    cuInt(segment(c, 1))->cm.wCmIntFlags = 0x20;
    cuInt(segment(c, 0))->cm.wCmIntFlags = 0x30;
    setVisWarnOptions(0x3FF);
    viswarn_setViswarnFlags(0);
    EXPECT_EQ(segment(c, 0)->place.wVisWarnings, NO_ROUTE);
    EXPECT_EQ(segment(c, 1)->place.wVisWarnings, 0);
    EXPECT_EQ(cuInt(segment(c, 0))->cm.place.wVisWarnings, 0);
    EXPECT_EQ(cuInt(segment(c, 1))->cm.place.wVisWarnings, NO_LOGICAL);
    EXPECT_EQ(c->place.wVisWarnings, 0);
    // With only NO_ROUTE enabled, the interface's NO_LOGICAL mark from the previous pass has to
    // go, although its flags are unchanged.
    setVisWarnOptions(NO_ROUTE);
    viswarn_setViswarnFlags(0);
    EXPECT_EQ(cuInt(segment(c, 1))->cm.place.wVisWarnings, 0);
}

TEST_F(VisWarnPasses, AUnitWhoseDevicesHangOnAnUnreachableControlUnitWarns)
{
    tagCONTROLLER* c = controller(subsystem());
    tagHCU* reachable = host.cu(0x100);
    tagHCU* elsewhere = host.cu(0x200);
    // Only this control unit is joined to the segment. Both strings hang on that segment, so they
    // differ solely in whether their device's control unit is served there.
    HCu_joinToSegment(reachable, segment(c, 0));
    tagHDEV* onReachable = host.dev(0x01000000);
    tagHDEV* onElsewhere = host.dev(0x01010000);
    HObjs_link(onReachable, reachable);
    HObjs_link(onElsewhere, elsewhere);
    tagHOS* good = string({onReachable}, devInt(segment(c, 0)));
    tagHOS* bad = string({onElsewhere}, devInt(segment(c, 0)));
    // The call below does not force the pass, so the strings need a place in the diagram.
    good->place.rc.right = bad->place.rc.right = 10;
    setVisWarnOptions(0x3FF);
    viswarn_setViswarnFlags(0);
    // The string's unit and its interface are checked apart because one cause gives them different
    // marks, NO_ROUTE and NO_LOGICAL.
    auto unitOf = [](tagHOS* hos) { return reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0)); };
    auto interfaceOf = [](tagHOS* hos) { return reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0)); };
    EXPECT_EQ(unitOf(good)->place.wVisWarnings, 0);
    EXPECT_EQ(unitOf(bad)->place.wVisWarnings, NO_ROUTE);
    EXPECT_EQ(interfaceOf(good)->cm.place.wVisWarnings, 0);
    EXPECT_EQ(interfaceOf(bad)->cm.place.wVisWarnings, NO_LOGICAL) << "its devices' CUs are not served there";
}

TEST_F(VisWarnPasses, LiveStatusCountsOnlyUnderTheCurrentToken)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagHCHPID* chpid = host.chpid(proc, 0x10, 0);
    tagPATH* p = path(chpid);
    // Online, with an error of category 80: active and in error.
    chpid->lStatusToken = diagramStatus_getToken();
    chpid->wStatusState = 0;
    chpid->ulConfigStatus = 32;
    chpid->ulErrorStatus = (16u << 24) | (80u << 16);
    // The CHPID is both active and in error throughout. Option 0x10 lets only the active mark
    // through, and 0xF0 lets the error mark through as well.
    setVisWarnOptions(0x10);
    viswarn_setViswarnFlags(1);
    EXPECT_EQ(p->place.wVisWarnings, VW_STATUS_ACTIVE) << "masked by the options";
    setVisWarnOptions(0xF0);
    viswarn_setViswarnFlags(1);
    EXPECT_EQ(p->place.wVisWarnings, VW_STATUS_ACTIVE | VW_STATUS_ERROR);
    // A new token makes the stored status out of date at once. The CHPID's own fields are not
    // touched, yet both marks disappear.
    diagramStatus_newToken();
    viswarn_setViswarnFlags(1);
    EXPECT_EQ(p->place.wVisWarnings, 0);
}

// The settings file: options, and colours whose six status and highlight
// keys all at 0 fall back to their defaults.
class VisWarnSettings : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        kwbtest::startObjs();
        // Drops the values held in memory, so that each test reads the settings file and not what
        // an earlier test left behind.
        viswarn_forgetSettings();
    }
    void TearDown() override
    {
        viswarn_forgetSettings();
        PhysModelTest::TearDown();
    }
    static void storeColour(int32_t bitNumber, int32_t value)
    {
        char key[32];
        // The key carries the number of the bit, not the mask: warning 0x040 is stored under
        // VISWARNCOLOR6.
        wsprintf(key, "VISWARNCOLOR%d", bitNumber);
        util_setPrivateProfileInt(key, value);
    }
};

TEST_F(VisWarnSettings, NoEntriesMeanNoWarningsAndDefaultColours)
{
    EXPECT_EQ(getVisWarnOptions(0), 0u);
    EXPECT_EQ(getVisWarnColorForWarning(0x200), getVisWarnDefaultColorForWarning(0x200));
    setVisWarnOptions(0x106);
    // Without this the getter could answer from memory, and the check would not show that the
    // options reached the file.
    viswarn_forgetSettings();
    EXPECT_EQ(getVisWarnOptions(0), 0x106u) << "read back from the file";
}

TEST_F(VisWarnSettings, SixZeroColoursFallBackButOneSetColourKeepsThemAll)
{
    // These bit numbers stand for the masks 0x200, 0x040, 0x080, 0x100, 0x020 and 0x010.
    const int32_t resetBits[] = {9, 6, 7, 8, 5, 4};
    for (int32_t n : resetBits)
        storeColour(n, 0);
    storeColour(1, 0); // not one of the six: stays black
    EXPECT_EQ(getVisWarnColorForWarning(0x040), getVisWarnDefaultColorForWarning(0x040));
    EXPECT_EQ(getVisWarnColorForWarning(0x002), 0u);
    // The colours are held after the first read, so they must be forgotten before a value written
    // straight to the file can take effect.
    viswarn_forgetSettings();
    // One non-zero colour among the six is enough to end the fallback, so the zero stored for
    // 0x040 now counts as black.
    storeColour(4, 0x123456);
    EXPECT_EQ(getVisWarnColorForWarning(0x010), 0x123456u);
    EXPECT_EQ(getVisWarnColorForWarning(0x040), 0u) << "kept as stored";
}

TEST_F(VisWarnSettings, TheColourOfAMaskChangesOnlyItsFirstWarning)
{
    // The mask holds bits 1 and 2, and 0x002 comes first in priority. The colour goes to bit 1,
    // while bit 2 keeps its default.
    setVisWarnColorForWarning(0x006, 0x010203);
    EXPECT_EQ(util_getPrivateProfileInt("VISWARNCOLOR1", -1), 0x010203);
    // The fallback is -1, so getting the default colour proves that the key for bit 2 was written
    // to the file too.
    EXPECT_EQ(util_getPrivateProfileInt("VISWARNCOLOR2", -1),
              static_cast<int32_t>(getVisWarnDefaultColorForWarning(0x004)));
    EXPECT_EQ(getVisWarnColorForWarning(0x004), getVisWarnDefaultColorForWarning(0x004));
}

} // namespace
