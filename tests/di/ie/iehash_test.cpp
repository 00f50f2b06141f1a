/*
 * Checks how objects are filed under a table id and a key text, and how lookups get back to them.
 * Some tests file addresses of plain ints to exercise the chains alone; others build a host and
 * physical model, populate the tables from it and query by key. The ieHashTbl_ calls compare keys
 * as filed, while ieHash_findObject also normalises keys and reaches strings through devices and
 * children through parents. A table is filled once per index, so later model changes need an entry
 * filed by hand or a fresh index. The register of updated objects ends with the index as well.
 */
#include "di/iehash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <plat/root.h>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "ie_model.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"

namespace {

using kwbtest::SubsysTypeBuilder;

// One index is running when a test begins, and a second cannot be started beside it. A test that
// terminates the index therefore starts another before it returns.
class KeyIndex : public kwbtest::IeModelTest {
protected:
    void SetUp() override
    {
        IeModelTest::SetUp();
        ieHashTbl_init();
    }
    void TearDown() override
    {
        setDebug(0);
        IeModelTest::TearDown();
    }
    template <class T = void> static T* find(int32_t table, const std::string& key, int32_t* count = nullptr)
    {
        // Starts as null so that a key without a match yields null from this helper. The default
        // type void lets a result be compared with a pointer to whatever kind of object the table
        // holds.
        void* first = nullptr;
        const int32_t n = ieHash_findObject(table, key, &first);
        if (count != nullptr)
            *count = n;
        return static_cast<T*>(first);
    }
    // Passing null for the object asks for the number of matches alone.
    static int32_t count(int32_t table, const std::string& key) { return ieHash_findObject(table, key, nullptr); }
    // The array holds its elements as integers, hence the cast. A null array gives an empty
    // vector, so callers can pass a list that was never created.
    static std::vector<const void*> objects(const tagVLA* array)
    {
        std::vector<const void*> all;
        for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
            all.push_back(reinterpret_cast<const void*>(vla_get(array, i)));
        return all;
    }
    // Collects the entries of one key in filing order by asking for number 0, 1, 2 and so on until
    // there is none. Entries of other keys in the same bucket do not appear.
    static std::vector<void*> chain(int32_t table, const std::string& key)
    {
        std::vector<void*> objects;
        for (int32_t n = 0; ieHashEntry* e = ieHashTbl_findEntry(table, key, n); ++n)
            objects.push_back(e->object);
        return objects;
    }
    // The statistics file's host path.
    static std::string statisticsPath()
    {
        char folder[MAX_PATH + 1] = "";
        EXPECT_TRUE(getUserSpecificApplicationDirectory(folder, FALSE));
        std::string path;
        EXPECT_TRUE(plat_resolvePath((std::string(folder) + "HASHTBL.TXT").c_str(), path));
        return path;
    }
};

TEST_F(KeyIndex, BucketsFollowTheHashOfTableIdLengthAndBytes)
{
    struct Case {
        int32_t table;
        const char* key;
        uint32_t bucket;
    } cases[] = {
        {1, "C1", 13122}, {20, "PROC1", 13205}, {5, "PROC1.05", 4356}, {19, "05.04", 13335}, {9, "00A0", 19577}};
    for (const Case& c : cases)
        EXPECT_EQ(ieHash_bucket(c.table, c.key), c.bucket) << c.key;
    // Bytes 0 and 4 land on the same byte of the hash: these two share a chain.
    EXPECT_EQ(ieHash_bucket(1, "ABCDE"), ieHash_bucket(1, "EBCDA"));
}

TEST_F(KeyIndex, EntriesJoinTheEndOfTheirChainAndLeaveItAlone)
{
    int a = 0, b = 0, c = 0;
    ieHashTbl_addEntry(1, "ABCDE", &a);
    ieHashTbl_addEntry(1, "EBCDA", &b);
    // The shared bucket now holds a, b and c in that order, with b under the other key. Finding c
    // as the second object of ABCDE means stepping over b.
    ieHashTbl_addEntry(1, "ABCDE", &c);
    EXPECT_EQ(count(1, "ABCDE"), 2);
    EXPECT_EQ(find<int>(1, "ABCDE"), &a) << "the first one filed";
    EXPECT_EQ(chain(1, "ABCDE"), (std::vector<void*>{&a, &c}));
    EXPECT_EQ(chain(1, "EBCDA"), (std::vector<void*>{&b}));
    EXPECT_EQ(ieHashTbl_countEntries(1, "abcde"), 0) << "case counts in the index";
    EXPECT_EQ(ieHashTbl_countEntries(2, "ABCDE"), 0) << "the table id counts";
    // The same object may not be filed twice under one key. The refused call adds nothing, as the
    // chain read after the next two removals still has c once.
    EXPECT_INTERNAL_FAILURE(ieHashTbl_addEntry(1, "ABCDE", &c));

    // A removal has to match both key and object. Here b is filed, but under EBCDA, and in the
    // next call the object is right but the key was never filed; both report 0 removed.
    EXPECT_EQ(ieHashTbl_removeEntry(1, "ABCDE", &b), 0);
    EXPECT_EQ(ieHashTbl_removeEntry(1, "EBCDX", &b), 0);
    EXPECT_EQ(chain(1, "ABCDE"), (std::vector<void*>{&a, &c}));
    // Taking out the first object makes the next one of the same key the first, although b lies
    // between them in the bucket.
    EXPECT_EQ(ieHashTbl_removeEntry(1, "ABCDE", &a), 1);
    EXPECT_EQ(chain(1, "ABCDE"), (std::vector<void*>{&c}));
    EXPECT_EQ(chain(1, "EBCDA"), (std::vector<void*>{&b}));
    EXPECT_EQ(ieHashTbl_removeEntry(1, "ABCDE", &a), 0);
}

// Thousands of keys, so that the index grows several times while keys hold
// one to three objects; taking out the middle or the only object of a key,
// and filing under a key whose objects were all taken out.
TEST_F(KeyIndex, ManyKeysKeepTheirObjectsInOrderThroughGrowthAndRemovals)
{
    constexpr int kKeys = 3000;
    // Three slots are set aside per key, and key k uses k % 3 + 1 of them. That makes 1000 keys
    // each with one, two and three objects, 6000 entries in all.
    std::vector<int> objects(3 * kKeys);
    const auto keyOf = [](int k) { return "K" + std::to_string(k); };
    const auto tableOf = [](int k) { return k % 2 == 0 ? 1 : 2; };
    // The rounds form the outer loop so that the objects of one key are filed far apart: the
    // second object of a key arrives after all 3000 first ones, when the index has grown in
    // between.
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < kKeys; ++k)
            if (round <= k % 3)
                ieHashTbl_addEntry(tableOf(k), keyOf(k), &objects[3 * k + round]);
    for (int k = 0; k < kKeys; ++k) {
        // Takes out the middle of three. For k = 2 the slots are 6, 7 and 8; slot 7 goes and the
        // chain must read 6, 8.
        if (k % 3 == 2) {
            EXPECT_EQ(ieHashTbl_removeEntry(tableOf(k), keyOf(k), &objects[3 * k + 1]), 1);
        }
        // Takes out the only object of every fifteenth key. For k = 15 that is slot 45, after
        // which the key has no objects left.
        if (k % 3 == 0 && k % 5 == 0) {
            EXPECT_EQ(ieHashTbl_removeEntry(tableOf(k), keyOf(k), &objects[3 * k]), 1);
        }
    }
    // Key 0 was emptied in the loop above. Slot 1 has not been filed before, since key 0 had a
    // single object, so it can be told apart from the one removed.
    ieHashTbl_addEntry(tableOf(0), keyOf(0), &objects[1]);

    std::vector<void*> visited;
    ieHashTbl_forEachObject(1, [&](void* object) { visited.push_back(object); });
    std::vector<void*> expected;
    for (int k = 0; k < kKeys; ++k) {
        std::vector<void*> left;
        for (int round = 0; round <= k % 3; ++round)
            if (!(k % 3 == 2 && round == 1) && !(k % 3 == 0 && k % 5 == 0))
                left.push_back(&objects[3 * k + round]);
        // The rule above leaves key 0 empty; the object filed after the removals is added to the
        // expectation here.
        if (k == 0)
            left = {&objects[1]};
        ASSERT_EQ(chain(tableOf(k), keyOf(k)), left) << keyOf(k);
        EXPECT_EQ(ieHashTbl_countEntries(tableOf(k), keyOf(k)), static_cast<int32_t>(left.size()));
        // 3 minus the table id turns 1 into 2 and 2 into 1, so each key is also looked up where it
        // was not filed.
        EXPECT_EQ(ieHashTbl_countEntries(3 - tableOf(k), keyOf(k)), 0) << "the other table";
        if (tableOf(k) == 1)
            expected.insert(expected.end(), left.begin(), left.end());
    }
    // The visiting order over many buckets is not what this test is about, so both lists are
    // sorted by address. Duplicates survive the sorting, and an object visited twice would still
    // be noticed.
    std::sort(visited.begin(), visited.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(visited, expected) << "each object filed under table 1 once, none taken out";
}

// Lookups in the order filed take the index's short way; any other order,
// keys filed beside each other under two tables, and keys never filed must
// find what a lookup in no particular order finds.
TEST_F(KeyIndex, LookupsInAnyOrderFindTheKeysObjects)
{
    // Enough keys that the index grows several times.
    constexpr int kKeys = 5000;
    std::vector<int> objects(kKeys);
    // Tables 1 and 2 take turns, and every fourth key's text is filed under
    // both: "D0" under 1 and 2, "D1" under 1, "D1x" under 2, "D2" under 1 and 2...
    const auto tableOf = [](int k) { return k % 2 == 0 ? 1 : 2; };
    // For k = 0 to 3 this gives D0, D0, D1 and D1x under tables 1, 2, 1 and 2. No pair of table
    // and key occurs twice, which is why each lookup below expects exactly one entry.
    const auto keyOf = [](int k) { return "D" + std::to_string(k / 2) + (k % 4 == 3 ? "x" : ""); };
    for (int k = 0; k < kKeys; ++k)
        ieHashTbl_addEntry(tableOf(k), keyOf(k), &objects[k]);
    struct Order {
        const char* name;
        std::vector<int> keys;
    };
    std::vector<Order> orders = {{"filed", {}}, {"backwards", {}}, {"stride 7", {}}, {"each twice", {}}};
    for (int k = 0; k < kKeys; ++k) {
        orders[0].keys.push_back(k);
        orders[1].keys.push_back(kKeys - 1 - k);
        // 7 has no factor in common with 5000, so the stride visits every key once before it would
        // repeat.
        orders[2].keys.push_back((k * 7) % kKeys);
        orders[3].keys.insert(orders[3].keys.end(), {k, k});
    }
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        for (int k : order.keys) {
            ieHashEntry* first = nullptr;
            EXPECT_EQ(ieHashTbl_countEntries(tableOf(k), keyOf(k), &first), 1) << keyOf(k);
            EXPECT_EQ(first != nullptr ? first->object : nullptr, &objects[k]) << keyOf(k);
            // This miss falls between two hits. In the filed order it shows that the short way
            // still works after a key that leads nowhere.
            EXPECT_EQ(ieHashTbl_countEntries(tableOf(k), keyOf(k) + "-"), 0) << "never filed";
        }
    }
}

TEST_F(KeyIndex, OneIndexAtATimeAndNoneBeforeItsStart)
{
    // The refused start leaves the running index in place, as the terminate that follows succeeds.
    EXPECT_INTERNAL_FAILURE(ieHashTbl_init());
    ieHashTbl_terminate();
    // With no index running, populating, filing, finding and terminating are each internal
    // failures; none of them starts an index by itself.
    EXPECT_INTERNAL_FAILURE(ieHashTbl_populate(IETABLE_CABLE));
    EXPECT_INTERNAL_FAILURE(ieHashTbl_addEntry(1, "C1", nullptr));
    EXPECT_INTERNAL_FAILURE(ieHash_findObject(IETABLE_CABLE, "C1", nullptr));
    EXPECT_INTERNAL_FAILURE(ieHashTbl_terminate());
    // Leaves an index running for the teardown, as the other tests do.
    ieHashTbl_init();
}

TEST_F(KeyIndex, EachFilledTableIsFilledOnceFromItsPool)
{
    tagCABINET* cabinet = cabinet_saveNew();
    std::strcpy(cabinet->szId, "CAB1");
    tagPANEL* panel = cabinet_addPanel(cabinet, "P1", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    // Patchports and converters are both connectors. Having both in the model shows that each
    // table takes its own kind out of the shared record type.
    tagCONNECTOR* patchport = panel_getPatchport(panel, 0, 1);
    tagCABLE* cable = cable_saveNew("C1", 3, "");
    // This cable has no label, and neither have the second converter and the second string below.
    // They give populating an empty key to skip.
    cable_saveNew("", 3, "");
    tagCONTROLLER* ctrl = controller(subsystem());
    std::strcpy(ctrl->szName, "CTRL");
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    std::strcpy(converter->szName, "CV1");
    connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    tagHPROC* proc = host.proc("P1");
    tagHCHPID* chpid = host.chpid(proc, 0x05, 0);
    tagHCU* cu = host.cu(0xA0);
    tagHDEV* dev = host.dev(0x0A000000);
    host.devOS(dev, host.opsys("OS1"), kwbtest::HostModel::attrs("3390", "A", {}));
    tagHSWITCH* sw = host.hswitch(0x05);
    tagHPORT* port = host.port(sw, 0x04);
    tagHPART* part = host.part(proc, "LP01", 0, 1);
    tagHOS* hos = string({});
    std::strcpy(hos->szName, "S1");
    string({});
    tagSWITCH* crossbar = switch_saveNew(1, 1);
    std::strcpy(crossbar->szName, "XB");
    std::strcpy(crossbar->lpPorts[0]->szName, "P0");
    std::strcpy(crossbar->lpLinks[0]->szName, "L0");

    ieHashTbl_populateAll();
    // The second call must add nothing; otherwise the counts of 1 checked below would be 2.
    ieHashTbl_populateAll();
    struct Case {
        int32_t table;
        const char* key;
        const void* object;
    } cases[] = {
        {IETABLE_CABINET, "CAB1", cabinet},
        {IETABLE_CABLE, "C1", cable},
        {IETABLE_CHPID, "P1.05", chpid},
        {IETABLE_CONTROLLER, "CTRL", ctrl},
        {IETABLE_CONVERTER, "CV1", converter},
        {IETABLE_CU, "00A0", cu},
        {IETABLE_DEVICE, "0A00-0000", dev},
        {IETABLE_SWITCH, "05", sw},
        {IETABLE_PANEL, "CAB1.P1", panel},
        {IETABLE_PARTITION, "P1.LP01", part},
        {IETABLE_PATCHPORT, patchport->szName, patchport},
        {IETABLE_PORT, "05.04", port},
        {IETABLE_PROCESSOR, "P1", proc},
        {IETABLE_STRING, "S1", hos},
        {IETABLE_XBAR, "XB", crossbar},
        {IETABLE_XBARPORT, "XB.P0", crossbar->lpPorts[0]},
        {IETABLE_XCUI, "XB.L0", crossbar->lpLinks[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ieHashTbl_countEntries(c.table, c.key), 1) << "filed once however often populated";
        EXPECT_EQ(ieHashTbl_findEntry(c.table, c.key, 0)->object, c.object);
    }
    EXPECT_EQ(ieHashTbl_countEntries(IETABLE_CABLE, ""), 0) << "empty keys are skipped";
    EXPECT_EQ(ieHashTbl_countEntries(IETABLE_CONVERTER, ""), 0);
    EXPECT_EQ(ieHashTbl_countEntries(IETABLE_STRING, ""), 0);
    EXPECT_EQ(ieHashTbl_countEntries(IETABLE_DEVICE, "0A00-0000(OS1)"), 0) << "devices are filed without OS";
    EXPECT_EQ(ieHashTbl_countEntries(IETABLE_CONVERTER, patchport->szName), 0);
    // The valid table ids run from 0 to IETABLE_COUNT - 1, and both values just outside that range
    // are refused.
    EXPECT_INTERNAL_FAILURE(ieHashTbl_populate(IETABLE_COUNT));
    EXPECT_INTERNAL_FAILURE(ieHashTbl_populate(-1));

    // A typed label is filed a second time, once, and only when it differs.
    const std::string positionName = patchport->szName;
    // The typed label becomes a second key for a patchport that stays filed under its earlier
    // name.
    panel_setPatchportLabel(panel, 0, 1, "TYPED");
    tagCONNECTOR* same = panel_getPatchport(panel, 0, 0);
    const std::string sameName = same->szName;
    panel_setPatchportLabel(panel, 0, 0, sameName.c_str());
    // The flag is set by hand so that this port counts as typed although its label equals its
    // name. What keeps it from being filed twice is then the equality, not a missing flag.
    same->wFlags |= PATCHPORT_LABEL_TYPED;
    ieHashTbl_addPatchportLabels();
    ieHashTbl_addPatchportLabels();
    EXPECT_EQ(chain(IETABLE_PATCHPORT, "TYPED"), (std::vector<void*>{patchport}));
    EXPECT_EQ(ieHashTbl_countEntries(IETABLE_PATCHPORT, sameName), 1);
}

// Every object with a key is filed, in the order of its pool, whatever the
// count; a key several objects share keeps them in that order too.
TEST_F(KeyIndex, APopulateFilesEveryKeyedObjectInPoolOrder)
{
    // Kept outside the loop, so each round adds cables to those already there: after the round for
    // 5 the pool holds 5 cables, not 13.
    size_t made = 0;
    for (size_t count : {1, 3, 4, 5, 9, 14}) {
        SCOPED_TRACE(count);
        for (; made < count; ++made) {
            // Every third cable shares a label, every fifth has none.
            const std::string label = made % 5 == 4 ? "" : made % 3 == 0 ? "SHARED" : "C" + std::to_string(made);
            // Having no label takes precedence over sharing one. Cables 0, 3 and 6 are SHARED, 1
            // and 2 are C1 and C2, and both 4 and 9 are empty, although 9 is a multiple of 3.
            cable_saveNew(label.c_str(), 3, "");
        }
        // A populated table is not filled again, so the cables made in this round get in only
        // through a new index.
        ieHashTbl_terminate();
        ieHashTbl_init();
        ieHashTbl_populate(IETABLE_CABLE);
        std::vector<void*> keyed;
        std::vector<void*> shared;
        for (tagHEADER* cable : op_recordsOf(TYPE_CABLE)) {
            const std::string label = reinterpret_cast<tagCABLE*>(cable)->szName;
            if (!label.empty())
                keyed.push_back(cable);
            if (label == "SHARED")
                shared.push_back(cable);
        }
        std::vector<void*> filed;
        ieHashTbl_forEachObject(IETABLE_CABLE, [&filed](void* object) { filed.push_back(object); });
        // Compared without sorting, unlike in the growth test: the visiting order itself has to be
        // that of the pool.
        EXPECT_EQ(filed, keyed);
        EXPECT_EQ(chain(IETABLE_CABLE, "SHARED"), shared);
        EXPECT_EQ(ieHashTbl_entryCount(IETABLE_CABLE), static_cast<int32_t>(keyed.size()));
    }
}

// Keys of another width or case, and keys in their form already.
TEST_F(KeyIndex, FiveTablesFindKeysOfAnotherWidthOrCase)
{
    tagHPROC* proc = host.proc("PROC1");
    tagHCHPID* chpid = host.chpid(proc, 0x05, 0);
    tagHPORT* port = host.port(host.hswitch(0x05), 0x04);
    tagHCU* cu = host.cu(0xA0);
    tagHSWITCH* dir = host.hswitch(0x0F);
    tagHDEV* dev = host.dev(0x0A000001);
    ieHashTbl_populateAll();
    // The hexadecimal parts of a key are brought to the filed width and to upper case: 5 becomes
    // 05, and 000a0 becomes 00A0. A digit that is not a leading zero cannot be dropped, so 100A0
    // finds nothing. Processor names are taken literally, alone or in front of a CHPID, so p1 and
    // proc1.05 find nothing either.
    struct Case {
        int32_t table;
        const char* key;
        const void* found;
    } cases[] = {
        {IETABLE_CHPID, "PROC1.5", chpid},  {IETABLE_CHPID, "PROC1.05", chpid},
        {IETABLE_PORT, "5.4", port},        {IETABLE_CU, "a0", cu},
        {IETABLE_CU, "000a0", cu},          {IETABLE_SWITCH, "f", dir},
        {IETABLE_DEVICE, "a00-0001", dev},  {IETABLE_PROCESSOR, "p1", nullptr},
        {IETABLE_PROCESSOR, "PROC1", proc}, {IETABLE_CHPID, "proc1.05", nullptr},
        {IETABLE_CU, "00A0", cu},           {IETABLE_CU, "00a0", cu},
        {IETABLE_CU, "100A0", nullptr},     {IETABLE_CHPID, "PROC1.005", chpid},
        {IETABLE_PORT, "05.04", port},      {IETABLE_PORT, "005.4", port},
        {IETABLE_PORT, "05.4", port},       {IETABLE_SWITCH, "0F", dir},
        {IETABLE_SWITCH, "00f", dir},       {IETABLE_DEVICE, "0A00-0001", dev},
        {IETABLE_DEVICE, "0a00-0001", dev},
    };
    for (const Case& c : cases) {
        std::string key = c.key;
        // Starts at -1 so that a lookup which failed to write the count would not pass for one
        // that found nothing.
        int32_t n = -1;
        EXPECT_EQ(find(c.table, key, &n), c.found) << c.key;
        EXPECT_EQ(n, c.found != nullptr ? 1 : 0) << c.key;
        EXPECT_EQ(key, c.key) << "the caller's text is left as it was";
    }
}

TEST_F(KeyIndex, DevicesAreFoundByNumberAndOperatingSystem)
{
    tagHDEV* inOS1 = host.dev(0x0A000000);
    // The device without an operating system is made between the other two. A lookup that simply
    // took the first or the last of the number would return the wrong one.
    tagHDEV* inNone = host.dev(0x0A000000);
    tagHDEV* inOS2 = host.dev(0x0A000000);
    const HDevOSAttrs attrs = kwbtest::HostModel::attrs("3390", "A", {});
    host.devOS(inOS1, host.opsys("OS1"), attrs);
    host.devOS(inOS2, host.opsys("OS2"), attrs);
    tagHDEV* alone = host.dev(0x0B000000);
    host.devOS(alone, host.opsys("OS3"), attrs);
    ieHashTbl_populateAll();
    int32_t n = 0;
    EXPECT_EQ(find(IETABLE_DEVICE, "0A00-0000", &n), inNone);
    EXPECT_EQ(n, 1) << "of three, only the one without OS definitions";
    EXPECT_EQ(find(IETABLE_DEVICE, "0A00-0000(OS1)", &n), inOS1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(find(IETABLE_DEVICE, "0A00-0000(OS2)", &n), inOS2);
    // An operating system that none of the devices has gives no match; the lookup does not fall
    // back on the device without one.
    EXPECT_EQ(find(IETABLE_DEVICE, "0A00-0000(OS9)", &n), nullptr);
    EXPECT_EQ(n, 0);
    // The device has OS definitions, yet the bare number finds it, because the preference for a
    // device without them matters only among several of one number.
    EXPECT_EQ(find(IETABLE_DEVICE, "0B00-0000", &n), alone) << "the only one, whatever its OS";
}

TEST_F(KeyIndex, AStringIsFoundByItsLabelOrByTheKeyOfADeviceItHolds)
{
    tagHDEV* d1 = host.dev(0x0A000000);
    tagHDEV* d2 = host.dev(0x0A010000);
    tagHDEV* sameNumber = host.dev(0x0A000000);
    tagHOS* hos = string({d1, d2, sameNumber});
    std::strcpy(hos->szName, "S1");
    tagHOS* twin = string({});
    std::strcpy(twin->szName, "TWIN");
    // A second string with the same label makes that label ambiguous. The lookup then answers with
    // 0 and null, not with a count of 2.
    std::strcpy(string({})->szName, "TWIN");
    host.dev(0x0C000000); // bound to no physical device
    ieHashTbl_populateAll();
    int32_t n = 0;
    EXPECT_EQ(find(IETABLE_STRING, "S1", &n), hos);
    EXPECT_EQ(find(IETABLE_STRING, "0A00-0000", &n), hos);
    EXPECT_EQ(n, 1) << "two devices of the number in one string: the string once";
    // The device table counts both devices of the number, whereas the string table counts the
    // string that holds them once.
    EXPECT_EQ(count(IETABLE_DEVICE, "0A00-0000"), 2);
    EXPECT_EQ(find(IETABLE_STRING, "a00-0000", &n), hos) << "normalised as a device key";
    EXPECT_EQ(find(IETABLE_STRING, "0C00-0000", &n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(find(IETABLE_STRING, "TWIN", &n), nullptr) << "two labels and no device";
    EXPECT_EQ(n, 0);
}

// A string key's answer is kept between lookups: each lookup must still see
// the device moved, unplaced or filed again, and a label filed since.
TEST_F(KeyIndex, AStringNamedThroughItsDeviceFollowsTheDevicesPlaceAndTheIndex)
{
    tagHDEV* device = host.dev(0x0A000000);
    tagHOS* from = string({device});
    tagHOS* to = string({});
    ieHashTbl_populateAll();
    int32_t n = 0;
    // The second pass repeats the question so that an answer kept from the first is used before
    // the device is moved.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(find(IETABLE_STRING, "0A00-0000", &n), from) << "asked again: " << pass;
    // Nothing tells the index about this change. The kept answer has to be checked against the
    // device's present place, or the old string would be returned.
    HDev_unbindFromDevice(device);
    EXPECT_EQ(find(IETABLE_STRING, "0A00-0000", &n), nullptr) << "no longer placed";
    EXPECT_EQ(n, 0);
    HDev_bindToDevice(device, device_createInUnit(reinterpret_cast<tagUNIT*>(vla_get(to->vlaUnits, 0))));
    EXPECT_EQ(find(IETABLE_STRING, "0A00-0000", &n), to) << "placed in another string";
    EXPECT_EQ(n, 1);
    // A second device of the number, placed in the first string, makes the
    // key name both strings once the index files it.
    tagHDEV* twin = host.dev(0x0A000000);
    HDev_bindToDevice(twin, device_createInUnit(reinterpret_cast<tagUNIT*>(vla_get(from->vlaUnits, 0))));
    EXPECT_EQ(find(IETABLE_STRING, "0A00-0000", &n), to) << "not filed yet";
    ieHashTbl_addEntry(IETABLE_DEVICE, "0A00-0000", twin);
    // Filing the second device brings its string in, so the key now names two. Removing the entry
    // below brings the answer back to one, although the device itself stays where it was placed.
    EXPECT_EQ(count(IETABLE_STRING, "0A00-0000"), 2);
    ASSERT_EQ(ieHashTbl_removeEntry(IETABLE_DEVICE, "0A00-0000", twin), 1);
    EXPECT_EQ(find(IETABLE_STRING, "0A00-0000", &n), to);
    // The filed label takes precedence over the device: the number still leads to the other
    // string, yet the answer is this one, with a count of 1.
    ieHashTbl_addEntry(IETABLE_STRING, "0A00-0000", from);
    EXPECT_EQ(find(IETABLE_STRING, "0A00-0000", &n), from) << "a label filed under the key comes first";
    EXPECT_EQ(n, 1);
    // Asked before the device is filed, so that the next lookup also covers an earlier answer of
    // none.
    EXPECT_EQ(find(IETABLE_STRING, "0B00-0000", &n), nullptr) << "a number no device has";
    ieHashTbl_addEntry(IETABLE_DEVICE, "0B00-0000", host.dev(0x0B000000));
    EXPECT_EQ(find(IETABLE_STRING, "0B00-0000", &n), nullptr) << "a device filed, placed nowhere";
    EXPECT_EQ(n, 0);
}

TEST_F(KeyIndex, DeviceKeysNameTheirStringsAloneWhileEveryDeviceIsFiledUnderANumberOfItsOwn)
{
    tagHDEV* first = host.dev(0x0A000000);
    tagHDEV* second = host.dev(0x0A000000);
    tagHOS* hos = string({first, second});
    // The condition needs devices in the index, each filed under a number it shares with no other,
    // and no string filed under a text of device key form. The steps below break these one at a
    // time.
    EXPECT_FALSE(ieHashTbl_deviceKeysNameTheirStrings()) << "no device filed yet";
    ieHashTbl_populate(IETABLE_DEVICE);
    ieHashTbl_populate(IETABLE_STRING);
    EXPECT_FALSE(ieHashTbl_deviceKeysNameTheirStrings()) << "a number filed twice";
    ASSERT_EQ(ieHashTbl_removeEntry(IETABLE_DEVICE, "0A00-0000", second), 1);
    EXPECT_FALSE(ieHashTbl_deviceKeysNameTheirStrings()) << "a device not filed";
    // The key filed need not be the number in the device record, which is still that of the first
    // device. The condition looks at the entries, and these are now distinct.
    ieHashTbl_addEntry(IETABLE_DEVICE, "0B00-0000", second);
    EXPECT_TRUE(ieHashTbl_deviceKeysNameTheirStrings());
    // A device key with an operating system in brackets counts as well. Each label is taken out
    // again so that the second is tested alone.
    for (const char* label : {"0A00-0000", "0A00-0000(OS1)"}) {
        SCOPED_TRACE(label);
        ieHashTbl_addEntry(IETABLE_STRING, label, hos);
        EXPECT_FALSE(ieHashTbl_deviceKeysNameTheirStrings()) << "a string filed under a device key";
        ASSERT_EQ(ieHashTbl_removeEntry(IETABLE_STRING, label, hos), 1);
    }
    // With an underscore in place of the hyphen the label no longer has the form of a device key,
    // so it cannot be confused with one.
    ieHashTbl_addEntry(IETABLE_STRING, "0A00_0000", hos);
    EXPECT_TRUE(ieHashTbl_deviceKeysNameTheirStrings());
}

TEST_F(KeyIndex, ChildrenAreFoundBelowTheirOneParent)
{
    tagHOS* s1 = string({});
    std::strcpy(s1->szName, "S1");
    // The string already has its first unit, so the loop starts at 1 and leaves six. Key S1.3 then
    // names the element at index 3.
    for (int u = 1; u < 6; ++u)
        unit_addToHos(s1, "U");
    // The second host interface is found by its position, S1.1, while S1.H names the first.
    tagHOSINT* second = hosInt_addToHos(s1, "");
    tagSUBSYSTYPE* type = nullptr;
    tagCONTROLLER* ctrl = typedController("CTRL", &type);
    SubsysTypeBuilder(type).controller("C").segment("S").ca("A").cuInt("I").da("D").devInt("I");
    tagSEGMENT* seg = segment_createInController(ctrl, "SEG");
    tagCUINT* cuInt = cuInt_addToCA(CA_addToSegment(seg, "A"), "", 0, 2);
    tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(seg, "D"), "");
    ieHashTbl_populateAll();

    int32_t n = 0;
    EXPECT_EQ(find(IETABLE_UNIT, "S1.3", &n), reinterpret_cast<void*>(vla_get(s1->vlaUnits, 3)));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(find(IETABLE_UNIT, "S9.3", &n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(find(IETABLE_SI, "S1.1", &n), second);
    EXPECT_EQ(find(IETABLE_SI, "S1.H", &n), reinterpret_cast<void*>(vla_get(s1->vlaHosInts, 0)));
    // The key consists of controller, adapter and position. The segment's name is absent because
    // the controller has a single segment.
    EXPECT_EQ(find(IETABLE_CUINT, "CTRL.A.0", &n), cuInt);
    EXPECT_EQ(find(IETABLE_CDI, "CTRL.D.0", &n), devInt);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(find(IETABLE_CDI, "CTRL.D", &n), devInt) << "the short key";
    EXPECT_EQ(n, 1);
    EXPECT_EQ(find(IETABLE_CDI, "OTHER.D.0", &n), nullptr);

    // These tables have no lookup by key. Asking one of them is an internal failure, not a count
    // of 0.
    for (int32_t table : {IETABLE_TWILLINK, IETABLE_CONNECT, IETABLE_CUCHPID, IETABLE_DEVCU, IETABLE_DEVIMAGE,
                          IETABLE_LOGLINK, IETABLE_UFINM, IETABLE_XBARCFG, IETABLE_TITLE, IETABLE_COUNT})
        EXPECT_INTERNAL_FAILURE(ieHash_findObject(table, "X", nullptr)) << table;
}

TEST_F(KeyIndex, ChildKeysFollowNewChildrenAndARelabelOnceForgotten)
{
    tagHOS* s1 = string({});
    std::strcpy(s1->szName, "S1");
    tagSUBSYSTYPE* type = nullptr;
    tagCONTROLLER* ctrl = typedController("CTRL", &type);
    SubsysTypeBuilder(type).controller("C").segment("S").ca("A").cuInt("I").da("D").devInt("I");
    tagCA* adapter = CA_addToSegment(segment_createInController(ctrl, "SEG"), "A");
    tagCUINT* cuInt = cuInt_addToCA(adapter, "", 0, 2);
    ieHashTbl_populateAll();
    // Asked before the unit exists, so that the string's child keys may already be kept when the
    // new unit arrives. The lookup below must see it without a call to forget them.
    EXPECT_EQ(count(IETABLE_UNIT, "S1.1"), 0);
    tagUNIT* unit = unit_addToHos(s1, "U");
    EXPECT_EQ(find(IETABLE_UNIT, "S1.1"), unit) << "a new child is seen at once";
    EXPECT_EQ(find(IETABLE_UNIT, "S1.1", nullptr), unit) << "and found again from the kept keys";
    EXPECT_EQ(find(IETABLE_UNIT, "S1.0"), reinterpret_cast<void*>(vla_get(s1->vlaUnits, 0)));

    EXPECT_EQ(find(IETABLE_CUINT, "CTRL.A.0"), cuInt);
    // Writing the name directly changes no count and notifies nobody. The kept keys have to be
    // dropped by hand after such a relabel, after which CTRL.A.0 is gone and CTRL.B.0 leads to the
    // same interface.
    std::strcpy(adapter->szName, "B");
    ieHash_forgetChildKeys();
    EXPECT_EQ(count(IETABLE_CUINT, "CTRL.A.0"), 0);
    EXPECT_EQ(find(IETABLE_CUINT, "CTRL.B.0"), cuInt);
}

// A controller's interface keys kept between lookups while it changes are
// those keyed afresh after each change: positions shift, the short device
// interface key comes and goes with the adapter's and segment's counts, and
// a second segment puts its name into every key.
TEST_F(KeyIndex, AReadingFindsEachParentsChildrenAsTheyStoodAndLeavesLaterChangesSeen)
{
    tagHOS* s1 = string({});
    std::strcpy(s1->szName, "S1");
    tagHOS* s2 = string({});
    std::strcpy(s2->szName, "S2");
    auto* first = reinterpret_cast<tagUNIT*>(vla_get(s1->vlaUnits, 0));
    auto* other = reinterpret_cast<tagUNIT*>(vla_get(s2->vlaUnits, 0));
    ieHashTbl_populateAll();
    EXPECT_EQ(find(IETABLE_UNIT, "S1.0"), first) << "keyed before the reading";
    // Opens a span in which child keys are read for one parent after another. The list below
    // repeats a parent, returns to an earlier one and asks for an unknown one in between, so that
    // keys kept for one parent cannot answer for another.
    ieHash_startReading();
    // Parents one after the other and back: each key under its own.
    for (const auto& [key, unit] : {std::pair<const char*, tagUNIT*>{"S1.0", first},
                                    {"S2.0", other},
                                    {"S2.0", other},
                                    {"S1.0", first},
                                    {"S9.0", nullptr},
                                    {"S1.0", first}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(find(IETABLE_UNIT, key), unit);
    }
    EXPECT_EQ(count(IETABLE_UNIT, "S1.1"), 0);
    EXPECT_INTERNAL_FAILURE(ieHash_startReading()) << "readings do not nest";
    // Child keys cannot be dropped in the middle of a reading. A caller that relabels something
    // has to end the reading first.
    EXPECT_INTERNAL_FAILURE(ieHash_forgetChildKeys());
    ieHash_endReading();
    // An end needs an open reading, so a second one in a row is refused.
    EXPECT_INTERNAL_FAILURE(ieHash_endReading());
    // The unit is added while no reading is open. Keys kept from the finished reading must not
    // hide it from the next.
    tagUNIT* second = unit_addToHos(s1, "U");
    ieHash_startReading();
    EXPECT_EQ(find(IETABLE_UNIT, "S1.1"), second) << "a child made between two readings is seen in the next";
    ieHash_endReading();
    tagUNIT* third = unit_addToHos(s1, "U");
    EXPECT_EQ(find(IETABLE_UNIT, "S1.2"), third) << "and outside one";
}

TEST_F(KeyIndex, KeptChildKeysOfAChangingControllerAreThoseKeyedAfresh)
{
    // The same steps run for explicit and for implicit adapters. Each round makes a controller of
    // its own, with a name of its own, so the first round's keys do not interfere with the
    // second's.
    for (const bool implicit : {false, true}) {
        SCOPED_TRACE(implicit ? "implicit adapters" : "explicit adapters");
        tagSUBSYSTYPE* type = nullptr;
        tagCONTROLLER* ctrl = typedController(implicit ? "CI" : "CE", &type);
        SubsysTypeBuilder(type)
            .controller("C")
            .segment("S")
            .ca("")
            .cuInt("")
            .da("")
            .devInt("")
            .segment("T")
            .ca("")
            .cuInt("")
            .da("")
            .devInt("");
        for (TYPESEG& segment : type->aSegs) {
            segment.lDAImplicit = implicit ? 1 : 0;
            segment.lCAImplicit = implicit ? 1 : 0;
        }
        tagSEGMENT* first = segment_createInController(ctrl, "S0");
        tagCA* ca = CA_addToSegment(first, "");
        tagDA* da = DA_addToSegment(first, "");
        // A table is filled once per index: each controller's own.
        ieHashTbl_terminate();
        // Controllers have to be in the index before their interfaces can be found by key, and the
        // one made in this round is missing from the index filled in the last.
        ieHashTbl_init();
        ieHashTbl_populateAll();

        std::vector<std::string> keys;
        // Every key the controller's interfaces have had, by table.
        const auto noteKeys = [&] {
            // Keys are appended and never dropped from the list, so each step also asks for those
            // that earlier steps made out of date. The leading D or C records the table and is cut
            // off before the lookup.
            for (int32_t s = 0; s < vla_size(ctrl->vlaSegments); ++s) {
                const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(ctrl->vlaSegments, s));
                for (const void* adapter : objects(segment->vlaDAs))
                    for (const void* devInt : objects(static_cast<const tagDA*>(adapter)->vlaDevInts)) {
                        keys.push_back("D" + *iegen_cdiKey(devInt));
                        // Not every device interface has a short key; one is noted where it exists
                        // at this step, and it stays in the list after it has ceased to apply.
                        if (const IeKey shortKey = iegen_shortCdiKey(static_cast<const tagDEVINT*>(devInt)))
                            keys.push_back("D" + *shortKey);
                    }
                for (const void* adapter : objects(segment->vlaCAs))
                    for (const void* cuInt : objects(static_cast<const tagCA*>(adapter)->vlaCuInts))
                        keys.push_back("C" + *iegen_cciKey(cuInt));
            }
        };
        // Returns count and object together, so that a key which has become ambiguous differs from
        // one that still has a single match.
        const auto answers = [&] {
            std::vector<std::pair<int32_t, void*>> found;
            for (const std::string& k : keys) {
                void* object = nullptr;
                const int32_t n = ieHash_findObject(k[0] == 'D' ? IETABLE_CDI : IETABLE_CUINT, k.substr(1), &object);
                found.emplace_back(n, object);
            }
            return found;
        };
        // The first answers may use keys kept from the step before, while the second are worked
        // out after those are dropped. The second round also leaves fresh keys behind, and these
        // are what the next change to the controller has to make invalid.
        const auto kept = [&](const std::string& step) {
            noteKeys();
            const auto fromKept = answers();
            ieHash_forgetChildKeys();
            EXPECT_EQ(fromKept, answers()) << step;
        };
        std::vector<tagDEVINT*> devInts;
        std::vector<tagCUINT*> cuInts;
        kept("no interfaces");
        devInts.push_back(devInt_addToDA(da, ""));
        cuInts.push_back(cuInt_addToCA(ca, "", 0, 2));
        kept("one interface each");
        devInts.push_back(devInt_addToDA(da, ""));
        cuInts.push_back(cuInt_addToCA(ca, "", 0, 2));
        cuInts.push_back(cuInt_addToCA(ca, "", 0, 2));
        kept("a second interface in the adapter");
        tagDA* second = DA_addToSegment(first, "");
        devInts.push_back(devInt_addToDA(second, ""));
        kept("a second adapter in the segment");
        // The same numbers of interfaces, in other places.
        devInt_removeFromDA(devInts[0]);
        devInt_addToDA(da, "");
        // Three interfaces were there and three are there afterwards, but the one at position 2
        // moves to 1 and the new one takes 2. Comparing the number of interfaces alone would miss
        // this.
        cuInt_removeFromCA(cuInts[1]);
        cuInt_addToCA(ca, "", 0, 2);
        kept("an interface taken from the front and one from the middle, each for one at the end");
        tagSEGMENT* other = segment_createInController(ctrl, "S1");
        devInt_addToDA(DA_addToSegment(other, ""), "");
        cuInt_addToCA(CA_addToSegment(other, ""), "", 0, 2);
        kept("a second segment");
        devInt_addToDA(DA_addToSegment(other, ""), "");
        kept("a second adapter in the second segment");
        // Takes the adapter away together with its interfaces. The first segment is left with one
        // adapter, so positions and short keys may change for an adapter that was not touched.
        DA_removeFromSegment(da);
        kept("the first adapter taken from its segment");
    }
}

TEST_F(KeyIndex, TheUpdateRegisterHoldsEveryMarkWithFileAndLineUntilItsReset)
{
    // Cables and processors marked in turn, out of address order, each
    // kind's marks following the other's; enough of them that the register
    // grows several times.
    std::vector<void*> marked;
    // Every fourth step adds a processor, which gives 1500 cables and 375 processors, 1875 objects
    // to mark.
    for (int i = 0; i < 1500; ++i) {
        marked.push_back(cable_saveNew("", 3, ""));
        if (i % 4 == 0)
            marked.push_back(host.proc(("P" + std::to_string(i)).c_str()));
    }
    // These two are of the same kinds as the marked objects but are never marked themselves, so
    // the register has to tell single objects apart.
    tagCABLE* unmarked = cable_saveNew("", 3, "");
    tagHPROC* unmarkedProc = host.proc("Q");
    for (size_t i = 0; i < marked.size(); ++i) {
        // 37 has no factor in common with 1875, so every object is marked once, in jumps: 0, 37,
        // 74 and so on. File and line are derived from the position, which lets the loop below
        // check each mark by itself.
        const size_t at = (i * 37) % marked.size();
        ieUpdated_mark(marked[at], static_cast<int32_t>(at % 3), static_cast<int32_t>(at + 10));
    }
    for (size_t at = 0; at < marked.size(); ++at) {
        ASSERT_TRUE(ieUpdated_contains(marked[at])) << at;
        EXPECT_EQ(ieUpdated_file(marked[at]), static_cast<int32_t>(at % 3));
        EXPECT_EQ(ieUpdated_line(marked[at]), static_cast<int32_t>(at + 10));
    }
    for (const void* object : {static_cast<const void*>(unmarked), static_cast<const void*>(unmarkedProc)}) {
        EXPECT_FALSE(ieUpdated_contains(object));
        // Asking for the line or file of an unmarked object is an internal failure, so callers
        // must check with ieUpdated_contains first.
        EXPECT_INTERNAL_FAILURE(ieUpdated_line(object));
        EXPECT_INTERNAL_FAILURE(ieUpdated_file(object));
    }

    ieUpdated_mark(marked[0], 2, 99);
    EXPECT_EQ(ieUpdated_line(marked[0]), 10) << "marked again, the first mark stands";

    // A reset after as many marks, and after a few.
    for (size_t count : {marked.size(), size_t{3}}) {
        ieUpdated_reset();
        for (size_t at = 0; at < marked.size(); ++at)
            ASSERT_FALSE(ieUpdated_contains(marked[at])) << "the reset empties the register: " << at;
        for (size_t at = 0; at < count; ++at)
            ieUpdated_mark(marked[at], 1, static_cast<int32_t>(at));
        // In the first round all 1875 are marked again. In the second, positions 0, 1 and 2 alone
        // may be present, which shows that nothing is left over from the full register before it.
        for (size_t at = 0; at < marked.size(); ++at)
            ASSERT_EQ(ieUpdated_contains(marked[at]), at < count) << count << " marked, at " << at;
        // The line is the one given after the reset: 1874 for the last object in the first round,
        // 2 in the second.
        EXPECT_EQ(ieUpdated_line(marked[count - 1]), static_cast<int32_t>(count - 1));
    }
    ieUpdated_reset();
    ieUpdated_mark(marked[1], 0, 1);
    ieHashTbl_terminate();
    // The question may be asked while no index is running, and is then answered with false.
    EXPECT_FALSE(ieUpdated_contains(marked[1])) << "the end of the index deletes the register";
    ieHashTbl_init();
}

TEST_F(KeyIndex, TheStatisticsShowEachUsedBucket)
{
    int object = 0;
    ieHashTbl_addEntry(1, "C1", &object);
    const std::string path = statisticsPath();
    ieHashTbl_writeStatistics();
    // A line holds the bucket and the number of entries in it, both in six digits. Table 1 with C1
    // falls into bucket 13122, as pinned in the first test, and unused buckets are left out.
    EXPECT_EQ(readFile(path), "013122 - 000001\r\n") << "a text file";
    int other = 0;
    ieHashTbl_addEntry(1, "C1", &other);
    // One object may be filed under several keys. This entry opens a second bucket, while the one
    // before it raised the first to 2.
    ieHashTbl_addEntry(1, "ABCDE", &object);
    ieHashTbl_writeStatistics();
    // The file is written anew, not added to: the line with count 1 is gone, and the buckets
    // appear in ascending order.
    EXPECT_EQ(readFile(path), "013122 - 000002\r\n019781 - 000001\r\n");
}

TEST_F(KeyIndex, AStatisticsFileThatCannotBeMadeIsATraceLine)
{
    const std::string path = statisticsPath();
    std::filesystem::create_directories(path); // a folder where the file would go
    // Counts the trace lines that mention the file. The test compares the count before and after,
    // so lines traced earlier do no harm.
    auto traced = [] {
        int lines = 0;
        for (const std::string& line : kwbtest::imtLines())
            lines += line.find("HASHTBL.TXT") != std::string::npos ? 1 : 0;
        return lines;
    };
    const int before = traced();
    ieHashTbl_writeStatistics();
    EXPECT_EQ(traced(), before + 1);
    // The folder in the way is neither removed nor replaced.
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ieHash_findObject(IETABLE_CABLE, "C1", nullptr), 0) << "the index goes on";
}

} // namespace
