// Several devices at once on the host: their candidate partitions set in
// one request against the HOM server stand-in in-process, the model
// following only after the host's yes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hdev.h"
#include "hi/hdevhost.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "homwire.h"
#include "implied_reply.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

constexpr char SET_UPKO[] = "USER1.UPKO03.WORK";

// The list keeps object pointers as plain integers, so the cast checks nothing: entry i must be a
// device.
tagHDEV* at(OCL devices, int32_t i)
{
    return reinterpret_cast<tagHDEV*>(ocl_at(devices, i));
}

// The caller owns the list and frees it with ocl_del, which leaves the objects in it alone. Each
// ocl_add result replaces the handle, since the old one need not stay valid once the list grows.
OCL listOf(std::initializer_list<void*> objects)
{
    OCL list = ocl_new(4);
    for (void* o : objects)
        list = ocl_add(list, reinterpret_cast<intptr_t>(o));
    return list;
}

// Processors P1 (partitions LP1, LP2) and P2 (LP3); two devices, both in
// LP2 and LP3 to begin with.
class DevPartsHost : public hitest::StandInTest {
protected:
    // Fills the host first and then builds the model to match: processors, partitions, devices,
    // links. Only the candidate links differ, because they are made in the model alone and the
    // host starts with no DPL records.
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(SET_UPKO);
        // The host-object library's online backend, as its start-up installs.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        UpkoBuilder(server().store(), SET_UPKO)
            .processor("P1")
            .partition("P1", 0, "LP1", 1)
            .partition("P1", 0, "LP2", 2)
            .processor("P2")
            .partition("P2", 0, "LP3", 1)
            .devices(0x0A01, 2);
        // Attached to both processors: the host sets candidates only there.
        for (uint32_t device : {0x0A010000u, 0x0A020000u})
            for (const char* proc : {"P1", "P2"}) {
                // A DAI record holds the device id at offset 8 and the processor name, 8
                // characters wide, at offset 12. The two loops put four of them: two devices times
                // two processors.
                HomRecord dai = UpkoBuilder::record("DAI ", 72);
                UpkoBuilder::number(dai, 8, device);
                UpkoBuilder::text(dai, 12, 8, proc);
                host().put(dai);
            }
        // Processors have to be loaded before their partitions, since a record whose owner the
        // model lacks is refused.
        for (const char* id : {"P1", "P2"}) {
            LHPRI pri{};
            ASSERT_EQ(rhPRI_get(id, &pri), 0u);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        }
        for (auto [proc, name] : {std::pair{"P1", "LP1"}, {"P1", "LP2"}, {"P2", "LP3"}}) {
            LHPAI pai{};
            ASSERT_EQ(rhPAI_get(proc, 0, name, &pai), 0u);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
        }
        // The device number stands in the upper half of the id, so 0x0A01 becomes 0x0A010000 and
        // the next device 0x0A020000. Tests rely on this order when they index the list.
        devices_ = listOf({HDev_saveNew(0x0A010000), HDev_saveNew(0x0A020000)});
        for (int32_t i = 0; i < 2; ++i)
            for (tagHPART* part : {lp("P1", "LP2"), lp("P2", "LP3")})
                ASSERT_EQ(HObjs_link(at(devices_, i), part), 0);
        containers_ = listOf({HProc_getHCP(hiHProc_find("P1"), 0), HProc_getHCP(hiHProc_find("P2"), 0)});
        // Set-up sends requests too. Without this, the tests that expect an empty log would count
        // them.
        server().clearLog();
    }
    void TearDown() override
    {
        ocl_del(containers_);
        ocl_del(devices_);
        rh_installHostCalls(previous_);
        lh_termCaches();
        StandInTest::TearDown();
    }
    // Counts device requests only, whatever else the log holds. The entries are copies, so a
    // result outlives a later clearLog.
    std::vector<HomLoggedRequest> requestsOf(uint32_t function)
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == function && r.object == HRB_DEV)
                out.push_back(r);
        return out;
    }
    // Asks by name, with number 0 standing for no number: LP2 is found although its own number is
    // 2.
    static tagHPART* lp(const char* proc, const char* name) { return hiHPart_find(proc, 0, name, 0); }
    // Reads the device's side of the link only and compares addresses, so the partition must be
    // the model's own object, as lp returns it.
    static bool linked(const tagHDEV* device, const tagHPART* part)
    {
        for (int32_t i = 0, n = vla_size(device->vlaHParts); i < n; ++i)
            if (reinterpret_cast<const tagHPART*>(vla_get(device->vlaHParts, i)) == part)
                return true;
        return false;
    }

    OCL devices_ = nullptr;
    OCL containers_ = nullptr;

private:
    // The backend that was installed before the test, kept so that TearDown can put it back.
    RHHostCalls* previous_ = nullptr;
};

TEST_F(DevPartsHost, AfterTheHostsYesTheSetIsLinkedAndTheRestUnlinkedUnlessAddOnly)
{
    struct Case {
        uint32_t addOnly;
        bool keepsOthers;
    };
    // The add-only row must come first. It leaves LP1 beside LP2 and LP3, which gives the second
    // row something to unlink; the other way round, LP2 and LP3 would be gone before the row that
    // expects them kept.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.addOnly);
        server().clearLog();
        OCL partitions = listOf({lp("P1", "LP1")});
        EXPECT_EQ(HDevSet_setHPartConnections(devices_, containers_, partitions, c.addOnly), 0);
        ocl_del(partitions);
        // One SET request serves both devices and both containers.
        ASSERT_EQ(requestsOf(HRB_SET).size(), 1u);
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(linked(at(devices_, i), lp("P1", "LP1")));
            EXPECT_EQ(linked(at(devices_, i), lp("P1", "LP2")), c.keepsOthers);
            EXPECT_EQ(linked(at(devices_, i), lp("P2", "LP3")), c.keepsOthers);
        }
        // Even after the add-only run the host holds just two records, because LP2 and LP3 were
        // linked in the model alone. The partition name stands at offset 24, padded to 8
        // characters.
        const auto& kept = server().store().find(SET_UPKO)->families["DPL "];
        ASSERT_EQ(kept.size(), 2u) << "LP1 for each device, on the host too";
        for (const auto& [key, link] : kept)
            EXPECT_EQ(homwire::trimmedText(link.data() + 24, 8), "LP1");
    }
}

TEST_F(DevPartsHost, ARefusedRequestOrNothingToSetLeavesTheModel)
{
    answer(HRB_SET, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    OCL partitions = listOf({lp("P1", "LP1")});
    // Comparing the store with a note taken before the call catches a change anywhere in the
    // model, not just in the links looked at below.
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(HDevSet_setHPartConnections(devices_, containers_, partitions, 0)));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_TRUE(linked(at(devices_, 0), lp("P1", "LP2")));
    EXPECT_TRUE(server().store().find(SET_UPKO)->families["DPL "].empty());
    // A device the host does not attach there: refused before any is set.
    OCL more = listOf({at(devices_, 0), at(devices_, 1), HDev_saveNew(0x0A030000)});
    EXPECT_EQ(HDevSet_setHPartConnections(more, containers_, partitions, 0), static_cast<int32_t>(0xA0000008u));
    // The first two devices would be accepted on their own, so the empty family shows that one bad
    // device holds back the whole request.
    EXPECT_TRUE(server().store().find(SET_UPKO)->families["DPL "].empty());
    EXPECT_TRUE(linked(at(devices_, 0), lp("P1", "LP2")));
    ocl_del(more);

    server().clearLog();
    // One empty list stands in turn for the devices, the containers and the partitions. In each
    // case the call answers 0 and sends no SET request.
    OCL none = ocl_new(1);
    EXPECT_EQ(HDevSet_setHPartConnections(none, containers_, partitions, 0), 0);
    EXPECT_EQ(HDevSet_setHPartConnections(devices_, none, none, 0), 0);
    EXPECT_EQ(HDevSet_setHPartConnections(devices_, none, partitions, 0), 0) << "no container to set them in";
    EXPECT_TRUE(requestsOf(HRB_SET).empty());
    ocl_del(none);
    ocl_del(partitions);
}

// A host of version 2.0 lacks level 15: several devices in several
// containers are refused before anything is sent, one device proceeds.
TEST_F(DevPartsHost, SeveralDevicesInSeveralContainersNeedLevel15)
{
    // The version is global and has to be put back at the end. The checks in between are all
    // EXPECT, which carry on after a failure; an ASSERT would return early and skip the restore.
    const auto version = objs_getCurrentHOMVersion();
    // The major version sits in the upper half, so 2 << 16 is 2.0.
    objs_setCurrentHOMVersion(2 << 16);
    OCL partitions = listOf({lp("P1", "LP1")});
    EXPECT_EQ(HDevSet_setHPartConnections(devices_, containers_, partitions, 0), RH_RC_NOT_SUPPORTED);
    // The whole log is looked at here, not just SET: the refusal comes before any request.
    EXPECT_TRUE(server().requests().empty());
    OCL one = listOf({at(devices_, 0)});
    // One device in the same two containers is still a single request, so it is the pair of
    // several devices and several containers that needs the level.
    EXPECT_EQ(HDevSet_setHPartConnections(one, containers_, partitions, 0), 0);
    EXPECT_EQ(requestsOf(HRB_SET).size(), 1u);
    EXPECT_TRUE(linked(at(devices_, 0), lp("P1", "LP1")));
    ocl_del(one);
    ocl_del(partitions);
    objs_setCurrentHOMVersion(version);
}

// A device record as the host would send it, for use in prepared answers: the id at offset 8 and
// the unit type at offset 20.
HomRecord dvi(uint32_t devId)
{
    HomRecord r = UpkoBuilder::record("DVI ", 140);
    UpkoBuilder::number(r, 8, devId);
    UpkoBuilder::text(r, 20, 8, "3390");
    return r;
}

TEST_F(DevPartsHost, AReloadListsEveryDeviceAndTakesTheLinksOnlyAfterTheHostAnswered)
{
    answer(HRB_GET, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    // The last argument asks for the links to be taken over as well; the next test passes 0 there
    // and keeps them.
    EXPECT_TRUE(rh_failed(hiHDev_reloadMultiple(devices_, "Reading devices", 0, 1)));
    EXPECT_TRUE(linked(at(devices_, 0), lp("P1", "LP2"))) << "the host still has it";
    EXPECT_EQ(msgstack_top(), nullptr) << "the status text is taken down";

    server().clearLog();
    EXPECT_EQ(hiHDev_reloadMultiple(devices_, "Reading devices", 0, 1), 0);
    ASSERT_EQ(requestsOf(HRB_GET).size(), 1u);
    const HomLoggedRequest sent = requestsOf(HRB_GET)[0];
    // The last device travels in the request header and the others in the block. With two devices
    // the count at offset 12 is therefore 1, and the id of the first one stands at 16 + 8 = 24.
    EXPECT_EQ(le_get32(sent.hrb.data() + HRB_OBJ_NR), 0x0A020000u) << "the last device in the block";
    ASSERT_EQ(sent.records.size(), 1u);
    EXPECT_EQ(le_get32(sent.records[0].data() + 12), 1u);
    EXPECT_EQ(le_get32(sent.records[0].data() + 16 + 8), 0x0A010000u);
    // The host has no DPL records for these devices, so taking over its answer empties both lists.
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(vla_size(at(devices_, i)->vlaHParts), 0) << "the reply brought none";
    EXPECT_EQ(msgstack_top(), nullptr);

    OCL none = ocl_new(1);
    server().clearLog();
    EXPECT_EQ(hiHDev_reloadMultiple(none, "Reading devices", 0, 1), 0);
    EXPECT_TRUE(server().requests().empty());
    ocl_del(none);
}

TEST_F(DevPartsHost, AReloadIsJudgedByWhatTheHostSentBack)
{
    struct Case {
        const char* name;
        std::vector<HomRecord> answer;
        int32_t expected;
    };
    const Case cases[] = {
        {"implied deletes",
         {dvi(0x0A010000), dvi(0x0A020000), homwire::impliedDelete(HRB_DEV, 0x0B000000)},
         static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)},
        {"fewer devices", {dvi(0x0A010000)}, static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS)},
    };
    // The device the host deleted along with them.
    tagHDEV* gone = HDev_saveNew(0x0B000000);
    // In the first row both devices come back plus a delete nobody asked for; in the second, one
    // record answers a request for two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(HRB_GET, HRB_DEV, c.answer);
        EXPECT_EQ(hiHDev_reloadMultiple(devices_, "Reading devices", 0, 0), c.expected);
        EXPECT_TRUE(linked(at(devices_, 0), lp("P1", "LP2"))) << "without the links flag they stay";
        if (c.expected == static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)) {
            // At this point the device is only marked. Closing the change removes it from the
            // model, so gone must not be used after that, and the second row does not touch it.
            EXPECT_EQ(hitest::impliedDeletes(), std::vector<void*>{gone});
            EXPECT_TRUE(hitest::markedDeleted(gone));
            EXPECT_EQ(hitest::closeImpliedChange(), 0);
            EXPECT_EQ(hiHDev_find(0x0B000000), nullptr);
        }
        EXPECT_EQ(GstaHiUpdates, nullptr);
    }
}

TEST_F(DevPartsHost, AMultipleUpdateMarksWhatTheHostDeletedAlongWithIt)
{
    tagHDEV* gone = HDev_saveNew(0x0B000000);
    answer(HRB_UPDATE, HRB_DEV, {dvi(0x0A010000), dvi(0x0A020000), homwire::impliedDelete(HRB_DEV, 0x0B000000)});
    OCL objects = listOf({at(devices_, 0), at(devices_, 1)});
    OCL texts = listOf({const_cast<char*>("A"), const_cast<char*>("B")});
    EXPECT_EQ(hiHDevs_updateDescriptions(objects, texts, "Updating devices"),
              static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    ocl_del(objects);
    ocl_del(texts);
    EXPECT_EQ(hitest::impliedDeletes(), std::vector<void*>{gone});
    // The state stays at implied until the change is closed, which is also when the marked device
    // goes.
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    EXPECT_EQ(hitest::closeImpliedChange(), 0);
    EXPECT_EQ(hiHDev_find(0x0B000000), nullptr);
    EXPECT_EQ(GstaHiUpdates, nullptr);

    // A device the model lacks: the host's record refused, nothing left open.
    answer(HRB_UPDATE, HRB_DEV, {dvi(0x0A010000), homwire::impliedDelete(HRB_DEV, 0x0C000000)});
    objects = listOf({at(devices_, 0)});
    texts = listOf({const_cast<char*>("A")});
    EXPECT_EQ(hiHDevs_updateDescriptions(objects, texts, "Updating devices"),
              static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    ocl_del(objects);
    ocl_del(texts);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    // A refused answer has to bring the state back to idle by itself, as there is no implied
    // change left for a caller to close.
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_FALSE(rhFamily_impliedHeld());
}

TEST_F(DevPartsHost, MultipleUpdatesCutTheTextsSendABlankForAnEmptyOneAndNullTheEntries)
{
    // Each row runs the same steps through another update function; offset and width say where its
    // text lies in the record.
    struct Case {
        const char* name;
        int32_t (*update)(OCL, OCL, const char*);
        const char* text;
        size_t offset, width;
        const char* sent;
    };
    // Where a DVI record in host form holds the three texts.
    const Case cases[] = {
        {"serial", hiHDevs_updateSerialNums, "SERIAL-NUMBER-12", 80, 10, "SERIAL-NUM"},
        {"description", hiHDevs_updateDescriptions, "", 48, 32, " "},
        {"VOLSER", hiHDevs_updateVOLSERs, "VOLUME1", 98, 6, "VOLUME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearLog();
        OCL objects = listOf({at(devices_, 0), at(devices_, 1)});
        OCL texts = listOf({const_cast<char*>(c.text), const_cast<char*>("X")});
        EXPECT_EQ(c.update(objects, texts, "Updating devices"), 0);
        // The entries are nulled but the list keeps its size, so each row needs a fresh list.
        EXPECT_EQ(ocl_at(objects, 0), 0);
        EXPECT_EQ(ocl_at(objects, 1), 0);
        EXPECT_EQ(msgstack_top(), nullptr);
        const std::vector<HomLoggedRequest> sent = requestsOf(HRB_UPDATE);
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].records.size(), 2u);
        EXPECT_EQ(le_get32(sent[0].records[0].data() + 8), 0x0A010000u);
        // Blanks are added and the result cut to the field width: " " becomes 32 blanks, while
        // "VOLUME" already fills its 6 and stays as it is.
        const std::string padded = (std::string(c.sent) + std::string(c.width, ' ')).substr(0, c.width);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].records[0].data()) + c.offset, c.width), padded);
        // The store is keyed by all bytes of the binary key, so the string is built with an
        // explicit length; otherwise it would end at the first zero byte.
        RHKey key;
        RHKey_dev(key, 0x0A010000);
        const HomRecord& kept = server().store().find(SET_UPKO)->families["DVI "].at(
            std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()) + c.offset, c.width), padded)
            << "the host keeps it";
        ocl_del(texts);
        ocl_del(objects);
    }
}

TEST_F(DevPartsHost, UpdatesAreJudgedByTheAnswerAndTheVOLSERsNeedDevicesAndAnOpenUnit)
{
    // A partition sits between the two devices to show how each update treats an entry of another
    // type.
    OCL objects = listOf({at(devices_, 0), lp("P1", "LP1"), at(devices_, 1)});
    OCL texts = listOf({const_cast<char*>("A"), const_cast<char*>("B"), const_cast<char*>("C")});
    // One record comes back for the two devices in the list, which is too few.
    answer(HRB_UPDATE, HRB_DEV, {dvi(0x0A010000)});
    EXPECT_EQ(hiHDevs_updateSerialNums(objects, texts, "Updating devices"),
              static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS));
    EXPECT_EQ(ocl_at(objects, 1), reinterpret_cast<intptr_t>(lp("P1", "LP1"))) << "not a device: left alone";
    {
        // The hook turns the fatal end into an exception the test can catch, for this block only.
        // Unlike the serial numbers, the VOLSERs do not pass over the partition but fail on it.
        kwbtest::ThrowingFatalEnd hook;
        EXPECT_INTERNAL_FAILURE(hiHDevs_updateVOLSERs(objects, texts, "Updating devices"));
    }
    ocl_del(objects);

    objects = listOf({at(devices_, 0)});
    ocl_del(texts);
    texts = listOf({const_cast<char*>("VOL001")});
    server().clearLog();
    EXPECT_EQ(hiHDevs_HOMUOW_updateVOLSERs(objects, texts, "Updating devices"), 0);
    // Other requests are left out, so the check fixes just this: one INITCHANGE, then one UPDATE.
    std::vector<uint32_t> functions;
    for (const HomLoggedRequest& r : server().requests())
        if (r.function == HRB_INITCHANGE || r.function == HRB_UPDATE)
            functions.push_back(r.function);
    EXPECT_EQ(functions, (std::vector<uint32_t>{HRB_INITCHANGE, HRB_UPDATE}));
    ocl_del(texts);
    ocl_del(objects);
}

} // namespace
