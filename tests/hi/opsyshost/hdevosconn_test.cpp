// The connection protocol of devices and OS configurations against the HOM
// server stand-in: the start reads the definition (or the type's defaults)
// and caches it, the connect sends one ranged request with the edited
// indicators, the model follows only when the caller updates it, and the
// disconnect takes the links and their esoteric groups away once the host
// accepted.
#include <gtest/gtest.h>

#include <iterator>

#include "hi/conslist.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hopsys.h"
#include "hi/lhobj.h"
#include "hi/rhver.h"
#include "objs/comp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "opsys_standin.h"
#include "support/assert_hook.h"

namespace {

using namespace opsystest;

// These tests drive one device connection through its stages. A start fills an HDevOSAttrs, the
// test edits values and update flags in it, a connect sends them to the host, and a separate call
// then brings the model into line, while a disconnect changes host and model in one call. The open
// connection is state shared by these calls: a second start fails until HOpsys_endHDevConnection
// has run, and a connect needs a start made for the same configuration. Other tests call the merge
// and the template assignment directly and follow the reference counts of shared templates.
int32_t cachedDefinitions()
{
    int32_t n = 0;
    // The lambda captures nothing, so the counter reaches it through the &n argument, which
    // arrives as its second parameter.
    lh_forAllCachedRecords(
        &lhODICache, true,
        [](void*, void* count, void*, void*) {
            ++*static_cast<int32_t*>(count);
            return 1;
        },
        &n, nullptr, nullptr);
    return n;
}

// The base class ends an open connection in its TearDown, so a test may stop with one still
// started without disturbing the next test.
class Connection : public OpsysStandIn {
protected:
    // A started connection of the first device to OS1.
    void start(HDevOSAttrs& attrs)
    {
        // The log is cleared after the start, so a later check for an empty log or for one request
        // does not see the read made here.
        ASSERT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[0], &attrs), 0);
        server().clearLog();
    }
    // Zero-initialised, so the update flags are off until a start or a test sets them.
    HDevOSAttrs attrs{};
};

TEST_F(Connection, TheStartReadsTheDefaultsOfANewDefinitionAndCachesThem)
{
    ASSERT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[0], &attrs), 0);
    EXPECT_TRUE(HOpsys_hDevConnectionOpen());
    const std::vector<HomLoggedRequest> gets = sent(HRB_GETLINK);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(le_get32(gets[0].hrb.data() + HRB_QUAL + HRB_QUAL_CODE), 68u) << "the defaults asked for";
    EXPECT_STREQ(attrs.szDevUnit, "3390");
    ASSERT_EQ(attrs.ulNumParm, 2u);
    EXPECT_STREQ(attrs.aEntries[0].szParmName, "OFFLINE");
    EXPECT_STREQ(attrs.aEntries[1].szParmValue, "Yes");
    EXPECT_EQ(cachedDefinitions(), 1);
    // The other device makes no difference: the first connection has not been ended, so the start
    // is refused before a second one can replace it.
    EXPECT_INTERNAL_FAILURE(HOpsys_getHDevConnectionAttrs(os1, devs[1], &attrs)) << "one connection at a time";
}

TEST_F(Connection, AFailedStartClosesTheConnectionAndAnEndWithoutOneDoesNothing)
{
    // Callers may end a connection without knowing whether one is open, as the fixture's TearDown
    // does.
    HOpsys_endHDevConnection();
    EXPECT_FALSE(HOpsys_hDevConnectionOpen());
    // The host has no defaults for a 3270.
    EXPECT_NE(HOpsys_getHDevConnectionAttrs(os1, console, &attrs), 0);
    EXPECT_FALSE(HOpsys_hDevConnectionOpen());
    // Nothing of the failed start stays behind, neither an open connection nor a cached record
    // that a later start could pick up.
    EXPECT_EQ(cachedDefinitions(), 0);
    ASSERT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[0], &attrs), 0) << "a new start is allowed";
}

TEST_F(Connection, TheIndicatorsSentFollowTheUpdateFlags)
{
    // The two numbers are the flags set before the connect, the three characters the indicators
    // expected in the request. 'N' marks a value to be changed and 'Y' one the host is to leave
    // alone.
    struct Case {
        const char* name;
        int32_t updateFirst;
        int32_t updateSCHS;
        char firstEntry;
        char secondEntry;
        char schs;
    };
    for (const Case& c : {Case{"first value", 1, 0, 'N', 'Y', 'Y'}, Case{"subchannel set", 0, 1, 'Y', 'Y', 'N'},
                          Case{"both", 1, 1, 'N', 'Y', 'N'}}) {
        SCOPED_TRACE(c.name);
        start(attrs);
        attrs.aEntries[0].bUpdate = c.updateFirst;
        // The new text is written in each case, including the one with flag 0, where 'Y' is still
        // expected. The indicator therefore follows the flag and not a comparison of the old and
        // new values.
        std::strcpy(attrs.aEntries[0].szParmValue, "Yes");
        attrs.bUpdateSCHS = c.updateSCHS;
        OCL opsyss = setOf({os1});
        OCL hdevs = setOf({devs[0]});
        // The last argument is the subchannel set. It is sent as 1 even where the indicator says
        // unchanged.
        ASSERT_EQ(HOpsysSet_connectHDevSet(opsyss, hdevs, &attrs, 1), 0);
        const std::vector<HomLoggedRequest> puts = sent(HRB_PUTLINK);
        ASSERT_EQ(puts.size(), 1u);
        const HomRecord& r = definitionOf(puts[0]);
        // Two entries need 112 + 2 * 92 = 296 bytes; without this check the reads below could run
        // past the record.
        ASSERT_GE(r.size(), ODI_ENTRIES + 2 * ODI_ENTRY);
        // For the case "both", the first entry's indicator is at 112 + 22 = 134 and is 'N', the
        // second's is at 112 + 92 + 22 = 226 and stays 'Y'.
        EXPECT_EQ(r[ODI_ENTRIES + ODI_ENTRY_UNCHANGED], c.firstEntry);
        EXPECT_EQ(r[ODI_ENTRIES + ODI_ENTRY + ODI_ENTRY_UNCHANGED], c.secondEntry);
        EXPECT_EQ(r[ODI_SCHS_UNCHANGED], c.schs);
        EXPECT_EQ(le_get32(r.data() + ODI_SCHS), 1u);
        EXPECT_EQ(le_get32(r.data() + 8), devs[0]->ulDevId);
        ocl_del(opsyss);
        ocl_del(hdevs);
        // The next pass starts again, which fails while this connection is open.
        HOpsys_endHDevConnection();
        // The accepted connect left a definition in the UPKO. Removing it lets the next case start
        // from the type's defaults as the first did.
        upko().families["ODI "].clear();
    }
}

TEST_F(Connection, ConnectingWithoutAStartedConnectionIsAnInternalFailure)
{
    OCL opsyss = setOf({os1});
    OCL hdevs = setOf({devs[0]});
    EXPECT_INTERNAL_FAILURE(HOpsysSet_connectHDevSet(opsyss, hdevs, &attrs, 0));
    start(attrs);
    OCL other = setOf({os2});
    // A connection is open at this point, so the failure comes from the configuration not being
    // the one the start was made for.
    EXPECT_INTERNAL_FAILURE(HOpsysSet_connectHDevSet(other, hdevs, &attrs, 0)) << "started for OS1";
    ocl_del(other);
    ocl_del(opsyss);
    ocl_del(hdevs);
}

TEST_F(Connection, BelowLevel14ASetTouchingAConsoleIsRefusedUnsentButOnePairIsSent)
{
    // The 'Y' makes this device a console of OS1 in both the UPKO and the model.
    defined(devs[1], os1, {{"OFFLINE", "No"}}, 'Y');
    start(attrs);
    // The level is lowered after the start, so the refusal checked below belongs to the connect.
    objs_setCurrentHOMVersion(0x20000);
    ASSERT_FALSE(rhomSupports(14));
    OCL opsyss = setOf({os1});
    // The start was made for the first device, which is no console; the second member alone brings
    // the refusal.
    OCL two = setOf({devs[0], devs[1]});
    EXPECT_EQ(HOpsysSet_connectHDevSet(opsyss, two, &attrs, 0), RH_RC_NOT_SUPPORTED);
    EXPECT_TRUE(server().requests().empty());
    // The second half starts for another device, and that needs the first connection ended.
    HOpsys_endHDevConnection();

    ASSERT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[1], &attrs), 0);
    OCL one = setOf({devs[1]});
    EXPECT_EQ(HOpsysSet_connectHDevSet(opsyss, one, &attrs, 0), 0) << "one device and one configuration";
    // The start just above also logged a request, so the count is taken by function and not from
    // the whole log.
    EXPECT_EQ(sent(HRB_PUTLINK).size(), 1u);
    ocl_del(one);
    ocl_del(two);
    ocl_del(opsyss);
}

TEST_F(Connection, ARefusalGivesTheRejectedIndexAndLeavesTheModelAndTheUpko)
{
    // The host lacks the third device of the model.
    upko().families["DVI "].erase(std::prev(upko().families["DVI "].end(), 2));
    start(attrs);
    OCL opsyss = setOf({os1});
    OCL hdevs = setOf({devs[0], devs[1], devs[2]});
    // The model note and the copy of the UPKO are taken before the connect, so both sides can be
    // compared as a whole afterwards.
    StoreNote* note = comp_noteStore();
    const HomUpko before = upko();
    EXPECT_TRUE(rh_failed(HOpsysSet_connectHDevSet(opsyss, hdevs, &attrs, 0)));
    // The index counts from 0 in the order of the device set: devs[0] and devs[1] are known to the
    // host, devs[2] is not, which gives 2.
    EXPECT_EQ(attrs.ulErrorParm, 2u);
    // The two devices ahead of the rejected one were not stored either, so the host takes the
    // range whole or not at all.
    EXPECT_TRUE(upko() == before);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 0);
    ocl_del(opsyss);
    ocl_del(hdevs);
}

TEST_F(Connection, TheModelUpdateMergesExistingLinksAndSharesTemplates)
{
    // The values are the opposite of the type's defaults, so a start that read the defaults would
    // show "No" for OFFLINE.
    tagHDEVOS* old = defined(devs[0], os1, {{"OFFLINE", "Yes"}, {"DYNAMIC", "No"}});
    start(attrs);
    ASSERT_STREQ(attrs.aEntries[0].szParmValue, "Yes") << "the definition, not the defaults";
    // The dialog changes the second value only; the first one's new text
    // must not reach the kept link.
    std::strcpy(attrs.aEntries[0].szParmValue, "No");
    std::strcpy(attrs.aEntries[1].szParmValue, "Yes");
    attrs.aEntries[1].bUpdate = 1;
    OCL opsyss = setOf({os1});
    // The first device already has a link and the second has none, so one update covers both the
    // merge and the creation.
    OCL hdevs = setOf({devs[0], devs[1]});
    ASSERT_EQ(HOpsysSet_connectHDevSet(opsyss, hdevs, &attrs, 0), 0);
    // The connect has changed the host alone; the model gets its links from this call, with the
    // same sets and the same attributes.
    ASSERT_EQ(HOpsysSet_hiUpdateHDevConnections(opsyss, hdevs, &attrs, 0, 0, nullptr), 0);

    EXPECT_EQ(hiHDevOS_find("OS1", devs[0]->ulDevId), old) << "the existing link stays";
    tagHDEVOS* made = hiHDevOS_find("OS1", devs[1]->ulDevId);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->lpHDev, devs[1]);
    EXPECT_EQ(made->lpHOpsys, os1);
    // Both links end with OFFLINE "Yes" and DYNAMIC "Yes", although attrs held "No" for OFFLINE
    // when the connect was called.
    ASSERT_EQ(old->lpHDevOSTemp, made->lpHDevOSTemp) << "equal attributes, one template";
    EXPECT_EQ(made->lpHDevOSTemp->ulRefCount, 2u);
    HDevOSAttrs kept{};
    HDevOS_attrsFromTemplate(old, &kept);
    EXPECT_STREQ(kept.aEntries[0].szParmValue, "Yes") << "not to be updated";
    EXPECT_STREQ(kept.aEntries[1].szParmValue, "Yes");
    // The old link was the sole user of the template with DYNAMIC "No". Moving it to the shared
    // one dropped that count to zero, and the template was deleted.
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1) << "the old template went with its last link";
    ocl_del(opsyss);
    ocl_del(hdevs);
}

TEST_F(Connection, TheMergeTakesNamesAndValuesOnlyWhereTheyAreToBeUpdated)
{
    // The source differs in model, value and subchannel set, so each of them shows separately
    // whether it was taken.
    HDevOSAttrs dst = kwbtest::HostModel::attrs("3390", "", {{"OFFLINE", "Yes"}}, 3);
    HDevOSAttrs src = kwbtest::HostModel::attrs("3390", "A", {{"OFFLINE", "No"}}, 5);
    src.aEntries[0].ulUserWord = 7;
    // The 1 says that the destination belongs to an existing link. With the flags off, the user
    // word and the device model are still taken over, while the value and the subchannel set keep
    // "Yes" and 3.
    HDevOSAttrs_merge(&dst, &src, 1);
    EXPECT_STREQ(dst.aEntries[0].szParmValue, "Yes");
    EXPECT_EQ(dst.aEntries[0].ulUserWord, 7u);
    EXPECT_STREQ(dst.szDevModel, "A");
    EXPECT_EQ(dst.ulSCHS, 3u);
    src.bUpdateSCHS = 1;
    src.aEntries[0].bUpdate = 1;
    HDevOSAttrs_merge(&dst, &src, 1);
    EXPECT_STREQ(dst.aEntries[0].szParmValue, "No");
    EXPECT_EQ(dst.ulSCHS, 5u);
    HDevOSAttrs fresh = kwbtest::HostModel::attrs("3390", "", {{"OFFLINE", "Yes"}}, 3);
    src.aEntries[0].bUpdate = 0;
    // With 0 for a new link the value is taken although its bUpdate is off. The subchannel set is
    // not: it stays 3 although src holds 5 and its flag was set above.
    HDevOSAttrs_merge(&fresh, &src, 0);
    EXPECT_STREQ(fresh.aEntries[0].szParmValue, "No") << "a new link takes everything";
    EXPECT_EQ(fresh.ulSCHS, 3u);
}

TEST_F(Connection, LinksGetTheTemplateOfTheAttributesAndAreDestroyedWhole)
{
    tagHDEVOS* a = defined(devs[0], os1, {{"OFFLINE", "Yes"}});
    tagHDEVOS* b = defined(devs[1], os1, {{"OFFLINE", "No"}});
    ASSERT_NE(a->lpHDevOSTemp, b->lpHDevOSTemp);
    OCL links = setOf({a, b});
    HDevOSAttrs wanted = kwbtest::HostModel::attrs("3390", "", {{"OFFLINE", "No"}});
    // The subchannel set is also written into the attributes passed in, so the caller's copy then
    // matches the template.
    HDevOSSet_setTemplate(links, &wanted, 4);
    EXPECT_EQ(wanted.ulSCHS, 4u);
    EXPECT_EQ(a->lpHDevOSTemp, b->lpHDevOSTemp);
    EXPECT_EQ(a->lpHDevOSTemp->ulSCHS, 4u);
    // Both links were moved to one template, and the ones they used before are gone once nothing
    // refers to them.
    EXPECT_EQ(a->lpHDevOSTemp->ulRefCount, 2u);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1);
    ocl_del(links);

    kwbtest::PoolsTest::dropUnits();
    // Destroying the links is refused while a unit of work is open, so the units are dropped and a
    // null one is started before the call that must succeed.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    EXPECT_INTERNAL_FAILURE(HDevOS_destroyAll()) << "inside a unit of work";
    kwbtest::PoolsTest::dropUnits();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    HDevOS_destroyAll();
    EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 0);
    // The device outlives its links, so its own list must not keep pointers to the destroyed ones.
    EXPECT_EQ(vla_size(devs[0]->vlaDevOpsysLinks), 0);
}

// The base SetUp runs first, because the mode is meant for the operations under test; the base
// TearDown puts the normal mode back.
class StandaloneConnection : public Connection {
protected:
    void SetUp() override
    {
        Connection::SetUp();
        setKWBMode(KWBMODE_STANDALONE);
        ASSERT_TRUE(getRunningStandalone());
    }
};

TEST_F(StandaloneConnection, AProductionFileBuildsTheDefinitionFromTheModel)
{
    setConfigIsProd(1);
    // The two flags differ so that the base flag of the built record shows which of them it was
    // taken from.
    devs[0]->eMultExpFlag = 'N';
    devs[0]->eGroupDevFlag = 'Y';
    tagHDEVOS* link = defined(devs[0], os1, {{"OFFLINE", "Yes"}});
    // The record in the UPKO has subchannel set 0, so the 2 expected below can come from the model
    // alone.
    link->lpHDevOSTemp->ulSCHS = 2;
    // The middle 0 marks a console. The link itself was made with 'N', so the 'Y' in the built
    // record comes from this list.
    ConsListCacheRecord consoleOf{"OS1", 0, static_cast<int32_t>(devs[0]->ulDevId)};
    ASSERT_EQ(consList_createFromCache(&consoleOf, 1), 1);
    server().clearLog();

    ASSERT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[0], &attrs), 0);
    EXPECT_TRUE(server().requests().empty());
    EXPECT_STREQ(attrs.aEntries[0].szParmValue, "Yes");
    EXPECT_EQ(attrs.ulSCHS, 2u);
    LHODI record{};
    HDevOS_toLHODI(&record, link);
    EXPECT_EQ(record.eBaseFlag, 'Y') << "the group-device flag is";
    EXPECT_EQ(record.eConsole, 'Y');
    EXPECT_STREQ(record.szDevUnit, "3390");
    EXPECT_EQ(record.ulEntryCount, 1);
    HOpsys_endHDevConnection();

    EXPECT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[1], &attrs), RH_RC_STANDALONE) << "no such link";
    EXPECT_FALSE(HOpsys_hDevConnectionOpen());
    consList_release();
}

TEST_F(StandaloneConnection, AWorkFileHasNoDefinitionToStartFrom)
{
    defined(devs[0], os1, {{"OFFLINE", "Yes"}});
    // The link is in the model exactly as in the production case, but the file is not marked as
    // production, so the start is refused and the model is not used.
    EXPECT_EQ(HOpsys_getHDevConnectionAttrs(os1, devs[0], &attrs), RH_RC_STANDALONE);
    EXPECT_FALSE(HOpsys_hDevConnectionOpen());
}

TEST_F(Connection, ADisconnectTakesTheLinksAndTheirEsotericsOfThatConfigurationOnly)
{
    // Both links have equal attributes and so share one template, which must survive when one of
    // them goes.
    defined(devs[0], os1, {{"OFFLINE", "Yes"}});
    defined(devs[0], os2, {{"OFFLINE", "Yes"}});
    tagHESOTERIC* mine = model.esoteric(model.edt(os1, "E1"), "TAPES");
    tagHESOTERIC* other = model.esoteric(model.edt(os2, "E2"), "TAPES");
    ASSERT_EQ(HObjs_link(mine, devs[0]), 0);
    ASSERT_EQ(HObjs_link(other, devs[0]), 0);
    OCL opsyss = setOf({os1});
    OCL hdevs = setOf({devs[0]});

    // The refusal answers one request: the first disconnect fails and must leave the model as
    // noted, and the same call repeated below is accepted.
    answer(HRB_DISCONNECT, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(HOpsysSet_disconnectHDevSet(opsyss, hdevs)));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);

    ASSERT_EQ(HOpsysSet_disconnectHDevSet(opsyss, hdevs), 0);
    EXPECT_EQ(hiHDevOS_find("OS1", devs[0]->ulDevId), nullptr);
    EXPECT_NE(hiHDevOS_find("OS2", devs[0]->ulDevId), nullptr);
    // Leaving the configuration also takes the device out of that configuration's groups, in the
    // group's list and in the device's own.
    EXPECT_EQ(vla_size(mine->vlaHDevs), 0);
    ASSERT_EQ(vla_size(devs[0]->vlaHEsoterics), 1);
    EXPECT_EQ(reinterpret_cast<tagHESOTERIC*>(vla_get(devs[0]->vlaHEsoterics, 0)), other);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOS), 1);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1) << "the other link keeps the template";
    // The definition to OS2 is what remains at the host.
    EXPECT_EQ(upko().families["ODI "].size(), 1u);
    ocl_del(opsyss);
    ocl_del(hdevs);
}

} // namespace
