// The connection context on the bundled sample with the fake host at the
// call seam: construction, begin and reset, misuse, a target the source is
// connected to already, the marks of a change, the unit's name in the Undo
// item, refused ends, the cable taken over, restarts that put the
// connection back (its host calls again, call by call, and its cable), their
// failures, and multiple-connect mode in the caller's unit.
#include "main/connect/conncontext.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include <plat/msgbox.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hostconnect.h"
#include "hi/hchpid.h"
#include "hi/hilink.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hostdlg_fixture.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/comp.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "support/fake_host.h"
#include "support/host_effects.h"
#include "support/imt_text.h"
#include "support/pools_fixture.h"
#include "support/sample_file.h"
#include "support/sample_interfaces.h"
#include "unit_log.h"
#include "uow_fixture.h"

namespace maintest {
namespace {

using Lines = std::vector<std::string>;
using Answers = std::vector<unsigned long>;

// The tests take a connection context through whole operations on the sample and compare what each
// leaves behind: the units of work opened and closed, the host calls, the Undo text and the stored
// records. An operation sets its source, begins, takes a target, a replaced interface, answers and
// a cable, and then ends, backs out or restarts. One fixture carries host calls out in the memory
// model and logs them, so a restart can be compared call by call with the first run. The other
// fixture is online, for cases that need a host update in progress. Logs are emptied or marked
// just before the step under test.
constexpr int kFront = 0;
constexpr int kBack = 1;

// What the planner's cable dialog left on the new connection.
enum class CableChoice { none, keptOne, newOne };

// The sample read as a user opens it, outside the undo.
void readSample()
{
    uow_startNull(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(kwbtest::readSampleFile());
    uow_end("");
}

ConnectionInterface named(const std::string& name, int32_t side = 0)
{
    return kwbtest::sampleInterfaceNamed(name, side);
}

// The context is returned so that a call can be chained to it; it is still the caller's object.
// The source has to be in place before begin().
ConnectionContext* contextOf(const ConnectionInterface& source, ConnectionContext& ctx)
{
    ctx.setSource(source.getObject(), source.getIndex());
    return &ctx;
}

void setTarget(ConnectionContext& ctx, const ConnectionInterface& target)
{
    ctx.setTarget(target.getObject(), target.getIndex());
}

// The count covers the entries since the log was last cleared, so a test clears the log before the
// end it wants to measure.
size_t diagramBuilds()
{
    const Lines& log = calllog_entries();
    return static_cast<size_t>(std::count(log.begin(), log.end(), "diagram_build"));
}

class ConnContextTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        // A link or unlink sent to the fake host is carried out on the records in memory. Without
        // this the log would show the call, but the model would keep its old connection and the
        // later checks on it would fail.
        fake.linkInModel = [](void* a, void* b, bool connect) {
            return connect ? HObjs_link(a, b) : HObjs_unlink(a, b);
        };
        kwbtest::applyUpdatesInModel(fake);
        // The fake gets its link hook and its update handling before it is put in place, and it is
        // in place before the sample is read.
        scope_ = std::make_unique<kwbtest::FakeHostScope>(fake);
        readSample();
        // The CHPIDs as a refresh leaves them in the cache: updates start
        // from working copies of them. An earlier library start may have
        // left caches.
        hiReinitCacheToSmallAndEmpty();
        for (tagHEADER* r : op_recordsOf(TYPE_HCHPID)) {
            const auto* chpid = reinterpret_cast<const tagHCHPID*>(r);
            // The processor's name is copied into the cache record by a step of its own after the
            // conversion from the CHPID, before the record is added.
            LHCPI record{};
            HChpid_toLHCPI(&record, chpid);
            lstrcpy(record.szProcId, chpid->lpChpidProc->szProcId);
            lh_addLHObj(&record, LHT_CPI);
        }
        // The logs are emptied last, so that reading the sample and filling the cache do not show
        // up in a test's expectations.
        fake.clearLog();
        hiuow_clear();
        calllog_clear();
    }
    // The set-up is undone in reverse: open units go while the fake host is still there to answer,
    // then the caches, then the fake, and the base last.
    void TearDown() override
    {
        dropUnits();
        lh_termCaches();
        scope_.reset();
        UowTest::TearDown();
    }

    // A committed change of the sample, before the user's turn.
    static void committed(const std::function<void()>& change)
    {
        // An ordinary unit is used and then committed, so the change is settled and a later undo
        // or backout in the test stops short of it. An end that returns anything but 1 counts as a
        // failed set-up.
        uow_start(__FILE_NAME__, __LINE__);
        change();
        ASSERT_EQ(uow_end("set-up"), 1);
        uow_commitMenuUOW();
    }
    // PROCA.23 taken off its director port, so that a port can be moved to it.
    static ConnectionInterface freedPath()
    {
        committed([] { ASSERT_TRUE(disconnectCompletely(named("SWCH_62.01"), nullptr)); });
        return named("PROCA.23");
    }

    // The port of PROCB.0.30 moved to the freed PROCA.23 as the target
    // dialog does it, the question about the CHPID's dynamic switch answered
    // Yes, the connection made permanent and the cable that the cable dialog
    // leaves taken over; the host calls it made.
    Lines moveInteractively(ConnectionContext& ctx, const ConnectionInterface& target, CableChoice cable)
    {
        const ConnectionInterface source = named("SWCH_61.08");
        // From here on the log holds this move alone, and the list returned at the end is what a
        // restart is compared with.
        fake.clearLog();
        contextOf(source, ctx)->begin();
        setTarget(ctx, target);
        EXPECT_TRUE(disconnectCompletely(source, window()));
        // The other end is read from the source after the disconnect and before the new connection
        // is made, since afterwards the source leads to the new target.
        const ConnectionInterface replaced = source.getTargetInterface();
        ctx.setReplacedInterface(replaced.getObject(), replaced.getIndex());
        connectPhysically(source, target);
        Answers answers;
        // The Yes is recorded in the answers, which go into the context. A restart can then repeat
        // the host update without putting the question again.
        user.answerBox(IDYES, {"Change dynamic switch for CHPID PROCA.23 from 62 to 61?", std::nullopt, std::nullopt});
        EXPECT_EQ(updateUPKOOnConnect(window(), source, true, answers), 1);
        ctx.setUpdateAnswers(answers);
        tagCMINT* end = replaced.getConnectionCmInt();
        // The end's record is saved for undo before its cable and permanence change; otherwise a
        // backout could not restore them.
        undo_save(&end->hdr);
        if (cable == CableChoice::keptOne)
            cable_assign(cable_findCableLIFO("C0017"), end);
        if (cable == CableChoice::newOne) {
            // The two losses differ, so a restart that swapped them or copied one twice would be
            // noticed.
            tagCABLE* made = cable_saveNew("J9", CABLE_SM_JUMPER, "12");
            made->fLossA = 1.5f;
            made->fLossB = 2.5f;
            cable_assign(made, end);
        }
        // The permanence has to be set before the context takes the cable over, because that step
        // reads it from the end.
        cmInt_setConnectionPermanent(end, true);
        // The true expected here is the permanence just set, not the presence of a cable: the run
        // with CableChoice::none gets it as well.
        EXPECT_TRUE(ctx.takeOverCable());
        return fake.log();
    }

    void expectRestartFailure(const char* failing);
    kwbtest::FakeHost fake;
    UnitLog log;

private:
    // Declared after the fake host it refers to, so it is destroyed first even where TearDown has
    // not already reset it.
    std::unique_ptr<kwbtest::FakeHostScope> scope_;
};

// Online, for a host change of the unit in progress: the HOM server
// stand-in opens it.
class ConnContextOnlineTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The sample in place of the empty configuration, its UPKO the
        // session's.
        op_freePools();
        op_allocPools();
        // The undo state is started afresh once the pools have been freed and allocated again,
        // because entries from before would refer to records that are gone.
        undo_initUOW();
        readSample();
        uow_startNull(__FILE_NAME__, __LINE__);
        lstrcpy(objs_getHUPKOPtr()->szUpkoName, kUpko);
        uow_end("");
        // Reading the sample and naming the UPKO are set-up, so the configuration is marked as
        // unchanged before the test begins.
        setChanged(0);
        calllog_clear();
    }
    void TearDown() override
    {
        dropUnits();
        HostDialogTest::TearDown();
    }

    UnitLog log;
};

TEST_F(ConnContextTest, ConstructionGivesTheSourceAndTheCallerFlagOnly)
{
    const ConnectionContext none;
    EXPECT_TRUE(none.getSource().isNull());
    EXPECT_TRUE(none.getTarget().isNull());
    EXPECT_TRUE(none.getReplacedInterface().isNull());
    EXPECT_TRUE(none.getUpdateAnswers().empty());
    EXPECT_FALSE(none.isActive() || none.isCommitted() || none.isMultiple() || none.getCallerFlag());

    const ConnectionInterface path = named("PROCA.21");
    // The index 3 is stored as given and the flag comes through, while target, replaced interface
    // and answers stay empty and no unit is opened.
    const ConnectionContext given(path.getObject(), 3, true);
    EXPECT_EQ(given.getSource().getObject(), path.getObject());
    EXPECT_EQ(given.getSource().getIndex(), 3);
    EXPECT_TRUE(given.getCallerFlag());
    EXPECT_TRUE(given.getTarget().isNull());
    EXPECT_TRUE(given.getReplacedInterface().isNull());
    EXPECT_TRUE(given.getUpdateAnswers().empty());
    EXPECT_FALSE(given.isActive() || given.isCommitted() || given.isMultiple());
}

TEST_F(ConnContextTest, BeginOpensOneUnitAndStartsTheOperationAfreshResetOpensNone)
{
    const ConnectionInterface source = named("SWCH_62.00");
    const ConnectionInterface target = named("PROCA.23");
    tagHCU cu{};
    for (bool withUnit : {true, false}) {
        SCOPED_TRACE(withUnit ? "begin" : "reset");
        ConnectionContext ctx;
        contextOf(source, ctx);
        if (!withUnit)
            uow_start(__FILE_NAME__, __LINE__); // the caller's
        // The mark is set after the caller's own start, so for reset the expected list is empty:
        // the context joined the open unit and opened none.
        log.mark();
        withUnit ? ctx.begin() : ctx.reset();
        EXPECT_EQ(log.units(), withUnit ? Lines{"start"} : Lines{});
        // A first operation leaves its marks.
        setTarget(ctx, target);
        ctx.setReplacedInterface(source.getObject(), 0);
        ctx.setCablePosition(2);
        ctx.setControlUnit(&cu);
        ctx.setUpdateAnswers({0x61});
        ctx.takeOverCable();
        ASSERT_EQ(ctx.getCableLabel(), "C0027");
        // The backout makes the context idle, which the next begin or reset requires, and for
        // reset it also closes the caller's unit. That is why the second round has to open another
        // one before it resets.
        ctx.backout();
        log.mark();
        withUnit ? ctx.begin() : (uow_start(__FILE_NAME__, __LINE__), ctx.reset());
        EXPECT_TRUE(ctx.isActive());
        EXPECT_FALSE(ctx.isChanged());
        // A position of -1 means none chosen. Target and replaced interface are the exception to
        // the fresh start: they are still there after the second begin, and a restart relies on
        // them.
        EXPECT_EQ(ctx.getCablePosition(), -1);
        EXPECT_EQ(ctx.getCableLabel(), "");
        EXPECT_FALSE(ctx.isPermanent());
        EXPECT_EQ(ctx.getControlUnit(), nullptr);
        EXPECT_TRUE(ctx.getUpdateAnswers().empty());
        EXPECT_EQ(ctx.getTarget(), target) << "kept";
        EXPECT_EQ(ctx.getReplacedInterface(), source) << "kept";
        ctx.backout();
    }
}

TEST_F(ConnContextTest, MisuseIsAnInternalFailure)
{
    const ConnectionInterface source = named("SWCH_62.00");
    struct Case {
        const char* what;
        std::function<void(ConnectionContext&)> misuse;
    };
    const Case cases[] = {
        {"begin while active", [](ConnectionContext& c) { c.begin(), c.begin(); }},
        {"reset while active", [](ConnectionContext& c) { c.begin(), c.reset(); }},
        {"mark changed while idle", [](ConnectionContext& c) { c.markChanged(); }},
        {"a control unit while idle", [](ConnectionContext& c) { c.setControlUnit(nullptr); }},
        {"stop while idle", [](ConnectionContext& c) { c.stop(); }},
        {"back out while idle", [](ConnectionContext& c) { c.backout(); }},
        {"end while idle", [](ConnectionContext& c) { c.end(); }},
        {"end a member while idle", [](ConnectionContext& c) { c.endMultiple(); }},
        {"end after an end", [](ConnectionContext& c) { c.begin(), c.end(), c.end(); }},
        {"take over a cable without a replaced interface",
         [](ConnectionContext& c) { c.begin(), c.markChanged(), c.takeOverCable(); }},
        {"take over a cable of an unchanged operation",
         [&](ConnectionContext& c) {
             // The replaced interface survives the backout while the changed mark does not. The
             // second begin therefore has the one without the other, and the failure can come from
             // the missing change alone.
             c.begin(), c.setReplacedInterface(source.getObject(), 0), c.backout();
             c.begin(), c.takeOverCable();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionContext ctx;
        contextOf(source, ctx);
        EXPECT_INTERNAL_FAILURE(c.misuse(ctx));
        // Several cases stop with a unit still open, so it is dropped before the next case begins.
        dropUnits();
    }
}

TEST_F(ConnContextTest, TheTargetTheSourceIsConnectedToAlreadyChangesNothingAndItsEndBacksTheUnitOut)
{
    struct Case {
        const char* source;
        int32_t side;
        const char* target;
        int32_t number;
        bool changed;
    };
    const Case cases[] = {
        {"SWCH_62.00", 0, "PROCA.21", 0, false},
        {"SWCH_62.00", 0, "PROCA.21", 5, false}, // the number counts only for a patchport
        {"SWCH_62.00", 0, "PROCA.23", 0, true},
        // PROCA.20 is cabled to the back of CAB01's first patchport; its front
        // leads to SWCH_61.00.
        {"CAB01P101", kBack, "PROCA.20", 0, false},
        {"CAB01P101", kFront, "PROCA.20", 0, true},
        {"CAB01P101", kFront, "SWCH_61.00", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.side ? " back" : "") + " to " + c.target);
        const ConnectionInterface source = named(c.source, c.side);
        const ConnectionInterface target = named(c.target);
        ConnectionContext ctx;
        contextOf(source, ctx)->begin();
        // The number is passed directly, not through setTarget, since one case differs from
        // another in it alone: number 5 on a path is still the target already connected.
        ctx.setTarget(target.getObject(), c.number);
        EXPECT_EQ(ctx.isChanged(), c.changed);
        if (c.changed) {
            // A changed operation is outside this test's second half, which is about ending an
            // operation that changed nothing.
            ctx.backout();
            continue;
        }
        const std::string undo = undoText();
        hiuow_clear();
        log.mark();
        // An end without a change counts as success, yet nothing is committed: the unit is backed
        // out and the Undo item keeps the text it had before.
        EXPECT_TRUE(ctx.end());
        EXPECT_FALSE(ctx.isCommitted());
        EXPECT_FALSE(ctx.isActive());
        EXPECT_EQ(log.units(), Lines{"backout"});
        EXPECT_EQ(hiuow_calls(), Lines{"hiUOWBackout"});
        EXPECT_EQ(undoText(), undo);
    }
}

TEST_F(ConnContextOnlineTest, TheReplacedInterfaceAndThePositionMarkAChangeTheAnswersOnlyAfterAHostUpdate)
{
    const ConnectionInterface source = named("SWCH_62.00");
    const struct {
        const char* what;
        std::function<void(ConnectionContext&)> step;
        bool changed;
    } steps[] = {
        {"answers without a host update", [](ConnectionContext& c) { c.setUpdateAnswers({0x61}); }, false},
        {"answers after a host update",
         [](ConnectionContext& c) {
             // This call makes the difference between the first two steps. Answers matter once
             // there is a host update they belong to; before that, storing them leaves the
             // operation unchanged.
             hiUOWBeginHOMUpdate();
             c.setUpdateAnswers({0x61, 0x62});
         },
         true},
        {"the replaced interface", [&](ConnectionContext& c) { c.setReplacedInterface(source.getObject(), 0); }, true},
        {"the daisy position", [](ConnectionContext& c) { c.setCablePosition(1); }, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        ConnectionContext ctx;
        contextOf(source, ctx)->begin();
        s.step(ctx);
        EXPECT_EQ(ctx.isChanged(), s.changed);
        // Each step works in a context and a unit of its own, so a mark left by one cannot make
        // the next look changed.
        ctx.backout();
    }
    // The answers are a copy, and a later list replaces them.
    ConnectionContext ctx;
    contextOf(source, ctx)->begin();
    Answers answers{1, 2};
    ctx.setUpdateAnswers(answers);
    answers.push_back(3);
    // The 3 added to the caller's list after the call must not appear, and setting 7 leaves just
    // 7, not 1, 2 and 7.
    EXPECT_EQ(ctx.getUpdateAnswers(), (Answers{1, 2}));
    ctx.setUpdateAnswers({7});
    EXPECT_EQ(ctx.getUpdateAnswers(), Answers{7});
    ctx.backout();
}

TEST_F(ConnContextOnlineTest, TheEndNamesTheUnitInTheUndoItemAfterMarkingItForABuild)
{
    const ConnectionInterface source = named("SWCH_62.00");
    const std::string name = source.getShortName();
    tagHCU cu{};
    // The number alone is filled in, since the Undo text uses nothing else of the unit: 0x0A00
    // appears as 0A00, four digits with the leading zero.
    cu.ulCuNumber = 0x0A00;
    // Either the context ends its own unit, or it is a member of a multiple connect that the test
    // ends afterwards, with or without asking for the source's name.
    enum class End { single, multipleBySource, multiple };
    struct Case {
        const char* what;
        bool withSource;
        bool changed;
        bool hostUpdate;
        tagHCU* cu;
        End end;
        std::string item;
    };
    // The order of preference shows in the table. A changed connection is named after its source
    // even if a control unit is given; the control unit names the unit when there are host updates
    // alone; with neither there is nothing to put after Undo.
    const Case cases[] = {
        {"a connection change", true, true, false, nullptr, End::single, "Undo connect " + name + "\tAlt+Backspace"},
        {"one also for a control unit", true, true, true, &cu, End::single, "Undo connect " + name + "\tAlt+Backspace"},
        {"host updates of a control unit", false, false, true, &cu, End::single,
         "Undo connectivity changes to control unit 0A00\tAlt+Backspace"},
        {"host updates without a control unit", true, false, true, nullptr, End::single,
         "Undo connect " + name + "\tAlt+Backspace"},
        {"host updates without a control unit or a source", false, false, true, nullptr, End::single,
         "Undo \tAlt+Backspace"},
        {"a multiple connect named after its source", true, false, false, nullptr, End::multipleBySource,
         "Undo connect " + name + "\tAlt+Backspace"},
        {"a multiple connect with host updates", true, true, true, nullptr, End::multiple,
         "Undo Multiple Connect\tAlt+Backspace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionContext ctx;
        if (c.withSource)
            contextOf(source, ctx);
        if (c.end != End::single) {
            ctx.setMultiple(true);
            // In multiple mode the context works in the caller's unit, so that unit must be open
            // before begin().
            uow_start(__FILE_NAME__, __LINE__);
        }
        ctx.begin();
        if (c.changed)
            ctx.markChanged();
        if (c.hostUpdate)
            hiUOWBeginHOMUpdate();
        ctx.setControlUnit(c.cu);
        calllog_clear();
        log.mark();
        bool ended = false;
        if (c.end == End::single) {
            ended = ctx.end();
        } else {
            // The member's end comes first and leaves the shared unit open; endMultipleConnect
            // then closes it. Together they must give one unit entry and one diagram build, the
            // same as a single operation.
            EXPECT_TRUE(ctx.end());
            ended = ctx.endMultipleConnect(c.end == End::multipleBySource);
        }
        EXPECT_TRUE(ended);
        EXPECT_TRUE(ctx.isCommitted());
        EXPECT_FALSE(ctx.isActive());
        EXPECT_EQ(undoText(), c.item);
        EXPECT_EQ(undoText().find('%'), std::string::npos) << "no format left unfilled";
        EXPECT_EQ(log.units().size(), 1u);
        EXPECT_EQ(diagramBuilds(), 1u) << "marked for a build before it ended";
        // The unit is settled here, so the next case's Undo text comes from its own end.
        uow_commitMenuUOW();
    }
}

TEST_F(ConnContextTest, ARefusedEndLeavesTheContextIdleAndUncommitted)
{
    struct Case {
        const char* what;
        int32_t readOnly, production, standalone;
        const char* text;
    };
    const Case cases[] = {
        {"a production file", 0, 1, 0, "QAV0213E Operation not allowed for production PWS files."},
        {"a connection change standalone", 0, 0, 1, "QAV0212E Operation not allowed in Standalone Mode."},
    };
    const ConnectionInterface source = named("SWCH_61.08");
    // The path is freed by a committed change, so this has to happen before the loop switches on
    // the modes in which such a change is refused.
    const ConnectionInterface target = freedPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTreatPWSAsReadOnly(c.readOnly);
        setConfigIsProd(c.production);
        setKWBMode(c.standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        // The case makes a real connection inside this block. The refused end must take it back,
        // or the comparison of the stores fails.
        kwbtest::expectStoreUnchanged([&] {
            ConnectionContext ctx;
            contextOf(source, ctx)->begin();
            setTarget(ctx, target);
            ASSERT_TRUE(disconnectCompletely(source, window()));
            ctx.setReplacedInterface(source.getObject(), 0);
            connectPhysically(source, target);
            // What the configuration refuses standalone: a connection change
            // that the host does not hear of.
            di_setGbUOWContainsConnectChange(c.standalone);
            user.answerBox(IDOK, {c.text, std::string(main_getCaption()), MB_OK | MB_ICONERROR});
            hiuow_clear();
            EXPECT_FALSE(ctx.end());
            EXPECT_FALSE(ctx.isActive());
            EXPECT_FALSE(ctx.isCommitted());
            // The single entry shows that the refusal led to a backout of the host's side and not
            // to an attempt to finish it first.
            EXPECT_EQ(hiuow_calls(), Lines{"hiUOWBackout"});
        });
        // The three settings are program-wide, so each case puts them back before the next one
        // sets its own.
        setTreatPWSAsReadOnly(0);
        setConfigIsProd(0);
        setKWBMode(KWBMODE_NORMAL);
    }
}

TEST_F(ConnContextTest, TakingOverTheCableKeepsItsDataAndTellsItsPermanence)
{
    const ConnectionInterface cabled = named("SWCH_62.00");
    const ConnectionInterface bare = named("SWCH_62.02");
    tagCMINT* cabledEnd = cabled.getConnectionCmInt();
    // Both ends are prepared in one committed change: one keeps its cable and becomes permanent,
    // the other loses its cable. The backouts in the loop do not touch this.
    committed([&] {
        cmInt_setConnectionPermanent(cabledEnd, true);
        cable_disconnect(bare.getConnectionCmInt());
    });
    ASSERT_STREQ(cabledEnd->lpCable->szName, "C0027");
    for (const ConnectionInterface& replaced : {cabled, bare}) {
        SCOPED_TRACE(replaced.getShortName());
        ConnectionContext ctx;
        contextOf(replaced, ctx)->begin();
        ctx.setReplacedInterface(replaced.getObject(), 0);
        // The return value follows the permanence of the replaced end, and the label comes from
        // its cable. An end without a cable gives an empty label and no failure.
        EXPECT_EQ(ctx.takeOverCable(), replaced == cabled);
        EXPECT_EQ(ctx.getCableLabel(), replaced == cabled ? "C0027" : "");
        EXPECT_EQ(ctx.isPermanent(), replaced == cabled);
        ctx.backout();
    }
}

TEST_F(ConnContextTest, ARestartAfterASuccessfulEndOnlyOpensAFreshUnit)
{
    ConnectionContext ctx;
    moveInteractively(ctx, freedPath(), CableChoice::newOne);
    ASSERT_TRUE(ctx.end());
    ASSERT_TRUE(ctx.isCommitted());
    fake.clearLog();
    log.mark();
    kwbtest::expectStoreUnchanged([&] { ctx.restart(window()); });
    // A committed unit is not backed out by the restart: there is a start and nothing before it,
    // and no host call is repeated.
    EXPECT_EQ(log.units(), Lines{"start"});
    EXPECT_TRUE(ctx.isActive());
    EXPECT_TRUE(fake.log().empty());
    ctx.backout();
}

TEST_F(ConnContextTest, ARestartOfAnUnchangedOperationBacksOutAndOpensAFreshUnitReplayingNothing)
{
    const ConnectionInterface source = named("SWCH_62.00");
    ConnectionContext ctx;
    contextOf(source, ctx)->begin();
    setTarget(ctx, named("PROCA.21"));
    ASSERT_FALSE(ctx.isChanged());
    log.mark();
    kwbtest::expectStoreUnchanged([&] { ctx.restart(window()); });
    // The target was connected already, so there is nothing to replay, but the open unit is still
    // exchanged for a new one.
    EXPECT_EQ(log.units(), (Lines{"backout", "start"}));
    EXPECT_TRUE(ctx.isActive());
    EXPECT_TRUE(fake.log().empty());
    ctx.backout();
}

// The unit goes and the connection comes back on its own, with the host's
// updates as the user answered them and the cable of the dialog: its own
// kept cable taken back, a new one made again, or none.
TEST_F(ConnContextTest, ARestartPutsTheConnectionBackWithItsHostUpdatesAndItsCable)
{
    struct Case {
        const char* what;
        CableChoice cable;
        const char* label; // null: none
        int32_t newCables;
    };
    const Case cases[] = {
        {"the port's kept cable", CableChoice::keptOne, "C0017", 0},
        {"a new cable", CableChoice::newOne, "J9", 1},
        {"no cable", CableChoice::none, nullptr, 0},
    };
    // The path is freed once for all cases. That works because each case ends with an undo that
    // leaves it free again.
    const ConnectionInterface target = freedPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreNote* sample = comp_noteStore();
        const int32_t cables = op_countObjs(TYPE_CABLE);
        ConnectionContext ctx;
        const Lines interactive = moveInteractively(ctx, target, c.cable);
        // The move takes three host calls in this order: CHPID 30 off the port, CHPID 23 updated
        // for its new dynamic switch, then CHPID 23 onto the port. The restart has to repeat all
        // three in the same order.
        ASSERT_EQ(interactive, (Lines{"HPort_disconnectHChpid(61.08,0x30)", "hiUpdate(type 0x12)",
                                      "HPort_connectHChpid(61.08,0x23)"}));
        fake.clearLog();
        log.mark();
        // No box is prepared for the restart, so the question about the dynamic switch has to be
        // answered from what the context stored.
        ctx.restart(window());
        EXPECT_EQ(log.units(), (Lines{"backout", "start"}));
        EXPECT_EQ(fake.log(), interactive) << "the same host calls, without a question";
        const ConnectionInterface source = named("SWCH_61.08");
        EXPECT_EQ(source.getLogicalConnection(), target);
        EXPECT_FALSE(named("PROCB.0.30").isConnected());
        // The CHPID had switch 62 and the user's Yes made it 61. The backout takes that back, so
        // 61 here comes from the repeated update.
        EXPECT_EQ(path_findHChpid(reinterpret_cast<tagPATH*>(target.getObject()))->ulDynamicSwId, 0x61u);
        const tagCMINT* end = source.getConnectionCmInt();
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(cmInt_isConnectionPermanent(end));
        if (c.label == nullptr) {
            EXPECT_EQ(end->lpCable, nullptr);
        } else {
            ASSERT_NE(end->lpCable, nullptr);
            EXPECT_STREQ(end->lpCable->szName, c.label);
            EXPECT_EQ(end->lpCable->lTimeStamp, 0) << "back in use, no longer kept";
            // Once in use, the cable can no longer be found among the kept ones. For J9 this also
            // shows that the record made again was not left there.
            EXPECT_EQ(cable_findCableLIFO(c.label), nullptr);
        }
        if (c.cable == CableChoice::newOne) {
            EXPECT_EQ(end->lpCable->sCableType, CABLE_SM_JUMPER);
            EXPECT_STREQ(end->lpCable->szLength, "12");
            EXPECT_EQ(end->lpCable->fLossA, 1.5f);
            EXPECT_EQ(end->lpCable->fLossB, 2.5f);
        }
        // J9 is made twice, in the dialog and in the restart, but the backout removes the first
        // record, so the count rises by 1 and not by 2. A kept cable is used again and adds none.
        EXPECT_EQ(op_countObjs(TYPE_CABLE), cables + c.newCables);
        ASSERT_TRUE(ctx.end());
        EXPECT_EQ(undoText(), "Undo connect " + source.getShortName() + "\tAlt+Backspace");
        // Undo gives the sample back as the case found it.
        uow_backoutMenuUOW();
        EXPECT_EQ(comp_compareWithNote(sample), COMP_OK);
    }
}

// A connection that stays while its cable data changed: the end's own cable
// is the one of the stored label, no record is made.
TEST_F(ConnContextTest, ARestartKeepsTheEndsOwnCableWhenItHasTheStoredLabel)
{
    const ConnectionInterface source = named("SWCH_62.00");
    ConnectionContext ctx;
    contextOf(source, ctx)->begin();
    setTarget(ctx, named("PROCA.21"));
    ctx.setReplacedInterface(source.getObject(), 0);
    tagCABLE* own = source.getConnectionCmInt()->lpCable;
    // The record is saved and then changed in place, so the restart's backout gives it its old
    // length. The 44 seen after the restart must therefore have been written again from the
    // context.
    undo_save(&own->hdr);
    lstrcpy(own->szLength, "44");
    // This needs the replaced interface set above, both to find the cable and to mark the
    // operation as changed.
    ctx.takeOverCable();
    const int32_t cables = op_countObjs(TYPE_CABLE);
    ctx.restart(window());
    EXPECT_EQ(source.getConnectionCmInt()->lpCable, own);
    EXPECT_STREQ(own->szLength, "44");
    EXPECT_EQ(op_countObjs(TYPE_CABLE), cables);
    ctx.backout();
}

// A restart whose host call fails: the unit goes before the caller hears
// "Restart failure" (the host's error told on the way).
void ConnContextTest::expectRestartFailure(const char* failing)
{
    const ConnectionInterface target = freedPath();
    StoreNote* sample = comp_noteStore();
    ConnectionContext ctx;
    moveInteractively(ctx, target, CableChoice::newOne);
    // The failure is scripted after the interactive move, so that the move succeeds and the
    // restart is the first to meet it.
    fake.script(failing, 0, static_cast<int32_t>(0x80000010u));
    user.answerBox(IDOK, {std::nullopt, std::nullopt, MB_OK | MB_ICONINFORMATION});
    log.mark();
    try {
        ctx.restart(window());
        ADD_FAILURE() << "no exception";
    } catch (const DialogException& e) {
        EXPECT_EQ(e.getReason(), "Restart failure");
        // The first backout removes the user's move, the start opens the unit for the replay, and
        // the second backout clears what the failed replay had done. All three are logged before
        // the exception arrives.
        EXPECT_EQ(log.units(), (Lines{"backout", "start", "backout"}));
        EXPECT_EQ(comp_compareWithNote(sample), COMP_OK) << "backed out";
    }
    // Checked after the catch: a failed restart leaves the context idle, so the caller may neither
    // end it nor back it out.
    EXPECT_FALSE(ctx.isActive());
}

TEST_F(ConnContextTest, ARestartThatCannotTakeTheOldConnectionOffBacksOutBeforeItThrows)
{
    expectRestartFailure("HPort_disconnectHChpid");
}

TEST_F(ConnContextTest, ARestartWhoseHostUpdateFailsBacksOutBeforeItThrows)
{
    // This call comes second in the replay, after the old CHPID has been taken off the port. The
    // backout therefore has a half-made change to restore, unlike a failure of the first call.
    expectRestartFailure("hiUpdate");
}

TEST_F(ConnContextTest, AnyOtherFailureOfARestartPassesOnAfterOneBackout)
{
    // The source is connected elsewhere after the backout, but no replaced
    // interface was given to take that connection off.
    const ConnectionInterface source = named("SWCH_61.08");
    const ConnectionInterface target = freedPath();
    ConnectionContext ctx;
    contextOf(source, ctx)->begin();
    setTarget(ctx, target);
    log.mark();
    // This failure is not turned into the restart exception; it reaches the caller as it is, but
    // the new unit is still backed out first, and just once.
    EXPECT_INTERNAL_FAILURE(ctx.restart(window()));
    EXPECT_EQ(log.units(), (Lines{"backout", "start", "backout"}));
    EXPECT_FALSE(ctx.isActive());
}

TEST_F(ConnContextTest, InMultipleModeTheCallersUnitIsNeverOpenedEndedOrBackedOutByAMember)
{
    const ConnectionInterface source = named("SWCH_61.08");
    const ConnectionInterface target = freedPath();
    uow_start(__FILE_NAME__, __LINE__);
    log.mark();
    ConnectionContext ctx;
    // Multiple mode is set before the first begin(), which would otherwise open a unit of its own
    // inside the caller's.
    contextOf(source, ctx)->setMultiple(true);
    ctx.begin();
    ctx.backout();
    ctx.begin();
    EXPECT_TRUE(ctx.end()) << "nothing changed";
    EXPECT_FALSE(ctx.isCommitted());
    ctx.begin();
    setTarget(ctx, target);
    ctx.setReplacedInterface(source.getObject(), 0);
    // A restart normally exchanges the unit, but here it must do its work in the caller's. The
    // connection appears in the model while the unit log stays empty.
    ctx.restart(window());
    EXPECT_TRUE(ctx.isActive());
    EXPECT_EQ(source.getLogicalConnection(), target) << "connected in the caller's unit";
    EXPECT_TRUE(ctx.end());
    EXPECT_TRUE(ctx.isCommitted());
    ctx.begin();
    ctx.restart(window()); // committed: nothing again
    EXPECT_TRUE(ctx.isActive());
    ctx.stop();
    EXPECT_EQ(log.units(), Lines{});
    // One connect call in all: it comes from the first restart, as the one after the committed end
    // had nothing to repeat.
    EXPECT_EQ(fake.calls("HPort_connectHChpid"), 1);

    // A member's failing restart leaves the unit to the caller.
    ConnectionContext other;
    contextOf(named("SWCH_62.00"), other)->setMultiple(true);
    other.begin();
    setTarget(other, named("PROCB.0.30"));
    // This source is still connected to PROCA.21 and no replaced interface was given, so the
    // restart fails. In multiple mode it must not back out, since the unit also holds the other
    // member's connection.
    EXPECT_INTERNAL_FAILURE(other.restart(window()));
    EXPECT_EQ(log.units(), Lines{});

    // Without a host update and not named after its source the caller's unit
    // holds nothing to keep.
    EXPECT_TRUE(ctx.endMultipleConnect(false));
    EXPECT_EQ(log.units(), Lines{"backout"});
}

} // namespace
} // namespace maintest
