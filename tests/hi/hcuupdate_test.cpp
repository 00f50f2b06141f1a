// Several control units' serial numbers or descriptions changed in one
// request over the HOM server stand-in in-process: what is sent, what the
// caller's lists look like afterwards, and how the host's answer is judged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hi/hcu.h"
#include "hi/hcuupdate.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hport.h"
#include "hi/lhcache.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "homwire.h"
#include "implied_reply.h"
#include "objs/status.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"

namespace {

using kwbtest::UpkoBuilder;

// The host form of a control unit's record as the host answers it.
HomRecord cui(uint32_t cu)
{
    // The control unit number goes at offset 8 of the record, the same place from which the tests
    // below read it back out of a sent record.
    HomRecord r = UpkoBuilder::record("CUI ", 124);
    UpkoBuilder::number(r, 8, cu);
    return r;
}

std::string hostText(const HomRecord& r, size_t offset, size_t width)
{
    // The field is fixed in width and padded with blanks, so the trailing ones are cut. For a
    // field of blanks find_last_not_of gives npos, npos + 1 wraps to 0, and the result is an empty
    // string.
    std::string t(reinterpret_cast<const char*>(r.data() + offset), width);
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

// Holds two control units and one port as the model, and two lists matched by index: the text at
// position i belongs to the object at position i.
class CuMultipleUpdate : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The program's caches, which the loaded replies fill.
        lh_initCaches();
        host().openForUpdate("USER1.UPKO01.WORK");
        first_ = HCu_saveNew(0x100);
        second_ = HCu_saveNew(0x200);
        port_ = HPort_saveNew(0x1A, 0x05);
        // Opening the file for update talks to the server too. The log is emptied last, so that a
        // test sees nothing but the requests of its own calls.
        server().clearLog();
    }
    void TearDown() override
    {
        dropLists();
        lh_termCaches();
        StandInTest::TearDown();
    }

    void dropLists()
    {
        // The result of ocl_del goes back into the member, because lists() calls this again within
        // one test and TearDown once more after that.
        if (objects_ != nullptr)
            objects_ = ocl_del(objects_);
        if (texts_ != nullptr)
            texts_ = ocl_del(texts_);
    }
    void lists(std::initializer_list<void*> objects, std::initializer_list<const char*> texts)
    {
        dropLists();
        objects_ = ocl_new(4);
        texts_ = ocl_new(4);
        // The lists take bare addresses. The objects and strings behind them must therefore
        // outlive the update call, which is why the tests pass literals or a named std::string.
        for (void* o : objects)
            objects_ = ocl_add(objects_, reinterpret_cast<intptr_t>(o));
        for (const char* t : texts)
            texts_ = ocl_add(texts_, reinterpret_cast<intptr_t>(t));
    }
    std::vector<HomLoggedRequest> updates()
    {
        std::vector<HomLoggedRequest> out;
        // Keeps the requests that update control units and returns copies, which stay valid when
        // the log is cleared for the next round.
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == HRB_UPDATE && r.object == HRB_PCU)
                out.push_back(r);
        return out;
    }

    tagHCU* first_ = nullptr;
    tagHCU* second_ = nullptr;
    tagHPORT* port_ = nullptr;
    OCL objects_ = nullptr;
    OCL texts_ = nullptr;
};

TEST_F(CuMultipleUpdate, ListsWithoutAControlUnitSendNothingAndStayAsTheyWere)
{
    // Neither entry is a control unit: one slot is null and the other holds a port. The call has
    // nothing to send and still reports success.
    lists({nullptr, port_}, {"A", "B"});
    EXPECT_EQ(hiHCus_updateSerialNums(objects_, texts_, "Updating"), 0);
    EXPECT_EQ(ocl_at(objects_, 1), reinterpret_cast<intptr_t>(port_));
    EXPECT_TRUE(server().requests().empty());
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(CuMultipleUpdate, TheControlUnitsGoInOneRequestWithTheirTextsCutAndLeaveTheList)
{
    // One row per function under test, with the place and width of its text in the sent record:
    // ten bytes from offset 64 for the serial number, 32 bytes from offset 32 for the description.
    struct Case {
        const char* name;
        int32_t (*update)(OCL, OCL, const char*);
        size_t offset;
        size_t width;
    };
    const Case cases[] = {
        {"serial", hiHCus_updateSerialNums, 64, 10},
        {"description", hiHCus_updateDescriptions, 32, 32},
    };
    // Forty characters exceed both widths, so the same text shows a cut to 10 in the first round
    // and to 32 in the second.
    const std::string longText(40, 'S');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearLog();
        // Slots 1 and 2 hold a port and a null, so their texts must not be sent. The second record
        // has to carry the text of slot 3, not the one next to the first.
        lists({first_, port_, nullptr, second_}, {longText.c_str(), "PORT", "NONE", ""});
        answer(HRB_UPDATE, HRB_PCU, {cui(0x100), cui(0x200)});
        EXPECT_EQ(c.update(objects_, texts_, "Updating"), 0);
        ASSERT_EQ(updates().size(), 1u);
        // A copy, because updates() returns a temporary vector that is gone after this statement.
        const HomLoggedRequest r = updates()[0];
        ASSERT_EQ(r.records.size(), 2u);
        EXPECT_EQ(le_get32(r.records[0].data() + 8), 0x100u);
        EXPECT_EQ(hostText(r.records[0], c.offset, c.width), longText.substr(0, c.width));
        EXPECT_EQ(le_get32(r.records[1].data() + 8), 0x200u);
        EXPECT_EQ(hostText(r.records[1], c.offset, c.width), "") << "an empty text stays empty";
        // The list keeps its length and positions: the slots of the control units that were sent
        // become 0, while the port stays in slot 1.
        EXPECT_EQ(ocl_at(objects_, 0), 0);
        EXPECT_EQ(ocl_at(objects_, 1), reinterpret_cast<intptr_t>(port_));
        EXPECT_EQ(ocl_at(objects_, 3), 0);
        EXPECT_EQ(msgstack_top(), nullptr);
    }
}

TEST_F(CuMultipleUpdate, TheAnswerIsJudgedByWhatTheHostSentBack)
{
    struct Case {
        const char* name;
        std::vector<HomRecord> answer;
        uint32_t returnCode;
        int32_t expected;
    };
    // The device that the host deletes along with the update.
    tagHDEV* gone = HDev_saveNew(0x10000000);
    // The three answers carry the same good return code. What decides the result is the records:
    // their number, and whether the device named by an implied delete is in the model.
    const Case cases[] = {
        {"implied deletes",
         {cui(0x100), cui(0x200), homwire::impliedDelete(HRB_DEV, 0x10000000)},
         HOM_OK,
         static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)},
        {"fewer control units", {cui(0x100)}, HOM_OK, static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS)},
        {"an implied delete of a device the model lacks",
         {cui(0x100), cui(0x200), homwire::impliedDelete(HRB_DEV, 0x20000000)},
         HOM_OK,
         static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew each round, since an update clears the slots of the units it sent.
        lists({first_, second_}, {"A", "B"});
        answer(HRB_UPDATE, HRB_PCU, c.answer, c.returnCode);
        EXPECT_EQ(hiHCus_updateDescriptions(objects_, texts_, "Updating"), c.expected);
        EXPECT_EQ(msgstack_top(), nullptr);
        // The device is at first just marked as deleted. It leaves the model when the implied
        // change is closed, after which the search by its number finds nothing.
        if (c.expected == static_cast<int32_t>(HI_RC_IMPLIED_CHANGES)) {
            EXPECT_EQ(hitest::impliedDeletes(), std::vector<void*>{gone});
            EXPECT_TRUE(hitest::markedDeleted(gone));
            EXPECT_EQ(hitest::closeImpliedChange(), 0);
            EXPECT_EQ(hiHDev_find(0x10000000), nullptr);
        }
        EXPECT_EQ(GstaHiUpdates, nullptr) << "no change left open";
        EXPECT_FALSE(rhFamily_impliedHeld());
    }
    // A refusal by the host comes back as a failing return code, and the message sent with it does
    // not end up on the message stack.
    lists({first_}, {"A"});
    answer(HRB_UPDATE, HRB_PCU, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(hiHCus_updateDescriptions(objects_, texts_, "Updating")));
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(CuMultipleUpdate, InsideASendingOperationsChangeTheRecordsJoinItAndItStaysOpen)
{
    // As the multiple-object updates open it before their families run.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    // Remembered so that the later checks can tell the same open change from one that was closed
    // and opened again.
    STA* opened = GstaHiUpdates;
    constexpr uint32_t kSwitchConfig = 10;
    lists({first_}, {"A"});
    answer(HRB_UPDATE, HRB_PCU, {cui(0x100), hitest::impliedChange(HRB_UPDATE, kSwitchConfig, "CFG1", 0x1A)});
    EXPECT_EQ(hiHCus_updateDescriptions(objects_, texts_, "Updating"), 0) << "read and passed over";
    EXPECT_EQ(GstaHiUpdates, opened) << "not the reader's to close";

    // The second update runs inside the same open change. This time the extra record deletes a
    // known device, so the result is no longer 0, and the device is the one entry among the
    // implied deletes.
    tagHDEV* gone = HDev_saveNew(0x10000000);
    lists({second_}, {"B"});
    answer(HRB_UPDATE, HRB_PCU, {cui(0x200), homwire::impliedDelete(HRB_DEV, 0x10000000)});
    EXPECT_EQ(hiHCus_updateDescriptions(objects_, texts_, "Updating"), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    EXPECT_EQ(GstaHiUpdates, opened);
    EXPECT_EQ(hitest::impliedDeletes(), std::vector<void*>{gone});
    // Closing is left to the caller, and it is this step that resets the global to null.
    EXPECT_EQ(hitest::closeImpliedChange(), 0);
    EXPECT_EQ(GstaHiUpdates, nullptr);
}

} // namespace
