// Serial numbers and descriptions of objects of mixed types, sent to the HOM
// server stand-in in-process: the families' order and status texts, the
// texts cut to their fields, the caller's faults, a processor update that
// the host answers with more than its object, and the host change opened
// first.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/himultiupd.h"
#include "hi/histate.h"
#include "hisend_fixture.h"
#include "homwire.h"
#include "objs/calllog.h"
#include "objs/status.h"
#include "support/assert_hook.h"
#include "support/status_line.h"

namespace {

class HiMultiple : public hitest::HiSendTest {
protected:
    // The objects and their texts, in the caller's lists.
    struct Lists {
        OCL objects = ocl_new(8);
        OCL texts = ocl_new(8);
        // A deque does not move its elements when it grows at the end. The text list stores raw
        // c_str pointers, and in a vector these would dangle after a reallocation.
        std::deque<std::string> kept; // the texts stay where they are
        void add(void* object, const std::string& text)
        {
            // The text is stored first because the pointer must refer to the kept copy. The
            // parameter may be a temporary that is gone once add returns.
            kept.push_back(text);
            // ocl_add returns the list to use from then on, so its result is assigned back each
            // time. The object and its text go in together, which keeps both lists the same length
            // and the positions matched.
            objects = ocl_add(objects, reinterpret_cast<intptr_t>(object));
            texts = ocl_add(texts, reinterpret_cast<intptr_t>(kept.back().c_str()));
        }
        // Only the two lists are released. The objects whose addresses they hold are not touched
        // here.
        ~Lists()
        {
            ocl_del(objects);
            ocl_del(texts);
        }
    };
    // The status texts shown, in order, once each time they came up.
    static std::vector<std::string> statusTexts()
    {
        std::vector<std::string> shown;
        // Entries of other kinds are passed over, and substr(7) removes the leading "status " with
        // its blank. A text equal to the one just before it is dropped, so a family's text shown
        // twice running counts once, but a text that returns after another one is listed again.
        for (const std::string& entry : calllog_entries())
            if (entry.rfind("status Updating", 0) == 0 && (shown.empty() || shown.back() != entry.substr(7)))
                shown.push_back(entry.substr(7));
        return shown;
    }
    // The objects of the requests sent, in order.
    std::vector<uint32_t> sentObjects()
    {
        // Only updates are kept. The request that opens the host change and other functions would
        // otherwise show up in the order being checked.
        std::vector<uint32_t> objects;
        for (const HomLoggedRequest* r : changes())
            if (r->function == HRB_UPDATE)
                objects.push_back(r->object);
        return objects;
    }
    // Gives the first record of the first logged change for that kind of object, as raw bytes in a
    // string. Zero bytes are kept, so a search can look across the whole record. With no such
    // request the result is empty, and a search for a text in it then finds nothing.
    std::string sentRecord(uint32_t object)
    {
        for (const HomLoggedRequest* r : changes())
            if (r->object == object && !r->records.empty())
                return std::string(r->records[0].begin(), r->records[0].end());
        return {};
    }
};

// The lists run switch, device, control unit, processor, and the requests go out in the reverse
// order. This shows that the family decides the order and not the caller's list. Serial numbers of
// 12 characters lose their last two: SWSERIAL0123 becomes SWSERIAL01.
TEST_F(HiMultiple, SerialNumbersGoFamilyByFamilyEachUnderItsStatusTextCutToTen)
{
    store().processor("P1").controlUnit(0x100).devices(0x1000, 1).switchUnit(0x20);
    Lists lists;
    lists.add(hswitch(0x20), "SWSERIAL0123");
    // The model keeps the device number in the upper half of the word, so 0x1000 in the store is
    // 0x10000000 here.
    lists.add(dev(0x1000u << 16), "DEVSER");
    lists.add(cu(0x100, "2107"), "CUSER");
    lists.add(proc("P1"), "PROCSERIAL99");
    const kwbtest::StatusLineInCallLog status;
    // Cleared after the objects are built, so the log holds only what the update itself writes.
    calllog_clear();
    ASSERT_EQ(hiHObjs_updateMultipleSerialNums(lists.objects, lists.texts), 0);
    EXPECT_EQ(sentObjects(), (std::vector<uint32_t>{HRB_PROC, HRB_PCU, HRB_DEV, HRB_SWITCH}));
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{"Updating serial numbers for processors...",
                                                       "Updating serial numbers for control units...",
                                                       "Updating serial numbers for devices...",
                                                       "Updating serial numbers for switches..."}));
    EXPECT_NE(sentRecord(HRB_PROC).find("PROCSERIAL"), std::string::npos);
    EXPECT_EQ(sentRecord(HRB_PROC).find("PROCSERIAL9"), std::string::npos) << "cut to 10";
    // The cut text is also what the local object holds afterwards, so the model and the host
    // agree.
    EXPECT_STREQ(hiHProc_find("P1")->szSerial, "PROCSERIAL");
    EXPECT_STREQ(hiHSwitch_find(0x20)->ulSwitchSerial, "SWSERIAL01");
    // Each entry of the caller's object list is set to zero once it has been dealt with. A caller
    // that needs the objects later has to keep its own copy.
    EXPECT_TRUE(ocl_isNulls(lists.objects));
    EXPECT_EQ(msgstack_top(), nullptr) << "every status text is gone";
}

// The caller's order is switch, partition, processor, CHPID, and again the family order wins, with
// CHPIDs in front of the processor they belong to. Descriptions are cut to 32 characters, so of 40
// letters D a run of 32 is found and a run of 33 is not.
TEST_F(HiMultiple, DescriptionsGoCHPIDsFirstAndProcessorsPartitionsAndSwitchesOneByOne)
{
    store().processor("P1").partition("P1", 0, "LP1", 1).chpid("P1", 0, 0x40).switchUnit(0x20);
    tagHPROC* p = proc("P1");
    const std::string longText(40, 'D');
    Lists lists;
    lists.add(hswitch(0x20), "SWITCH DESCRIPTION");
    lists.add(part(p, "LP1", 0, 1), longText);
    lists.add(p, "PROCESSOR DESCRIPTION");
    lists.add(chpid(p, 0x40, 0), "CHPID DESCRIPTION");
    const kwbtest::StatusLineInCallLog status;
    calllog_clear();
    ASSERT_EQ(hiHObjs_updateMultipleDescriptions(lists.objects, lists.texts), 0);
    EXPECT_EQ(sentObjects(), (std::vector<uint32_t>{HRB_CHPID, HRB_PROC, HRB_PART, HRB_SWITCH}));
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{
                                 "Updating descriptions for CHPIDs...", "Updating descriptions for processors...",
                                 "Updating descriptions for partitions...", "Updating descriptions for switches..."}));
    const std::string partition = sentRecord(HRB_PART);
    EXPECT_NE(partition.find(std::string(32, 'D')), std::string::npos);
    EXPECT_EQ(partition.find(std::string(33, 'D')), std::string::npos) << "cut to 32";
    EXPECT_NE(partition.find("LP1"), std::string::npos) << "its own name as the new name";
    EXPECT_TRUE(ocl_isNulls(lists.objects));
}

TEST_F(HiMultiple, UnequalListsOrAnObjectOfAnotherTypeAreInternalFailuresThatLeaveNoStatus)
{
    const kwbtest::ThrowingFatalEnd throwing;
    Lists lists;
    // An operating system belongs to none of the families that either call handles. Both lists
    // have one entry here, so the type is what fails.
    lists.add(opsys("OS1"), "SERIAL");
    EXPECT_EQ(kwbtest::fatalEndOf([&] { hiHObjs_updateMultipleSerialNums(lists.objects, lists.texts); }),
              FATALEND_ASSERT);
    EXPECT_EQ(kwbtest::fatalEndOf([&] { hiHObjs_updateMultipleDescriptions(lists.objects, lists.texts); }),
              FATALEND_ASSERT);
    lists.texts = ocl_add(lists.texts, 0);
    EXPECT_EQ(kwbtest::fatalEndOf([&] { hiHObjs_updateMultipleSerialNums(lists.objects, lists.texts); }),
              FATALEND_ASSERT);
    // The failed calls were left by an exception, and still no status text remains on the message
    // stack.
    EXPECT_EQ(msgstack_top(), nullptr);
}

// One processor is updated, but the reply holds two records: the processor and an implied delete.
// The call has to report the wrong number of objects and leave no half-finished state behind.
TEST_F(HiMultiple, AProcessorUpdateAnsweredWithMoreThanItselfIsTheHostsBadData)
{
    store().processor("P1");
    tagHPROC* p = proc("P1");
    // The control unit exists in the model, so the implied delete refers to a known object.
    cu(0x300);
    const HomRecord pri = server().openUpko()->families["PRI "].begin()->second;
    // The update comes back with an implied delete of a control unit.
    host().can(HRB_UPDATE, {pri, homwire::impliedDelete(HRB_PCU, 0x300)});
    Lists lists;
    lists.add(p, "SERIAL");
    const int32_t rc = hiHObjs_updateMultipleSerialNums(lists.objects, lists.texts);
    EXPECT_EQ(rc, static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS));
    // The list of pending updates is gone and the host state is idle again, so a later update can
    // start.
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(msgstack_top(), nullptr);
}

TEST_F(HiMultiple, TheUnitOfWorkVariantOpensTheHostChangeFirstAndReturnsItsFailure)
{
    store().controlUnit(0x100);
    Lists lists;
    lists.add(cu(0x100, "2107"), "CUSER");
    ASSERT_EQ(hiHObjs_HOMUOW_updateMultipleSerialNums(lists.objects, lists.texts), 0);
    // Keeps just the two functions whose order matters, so other requests do not disturb the
    // comparison.
    const auto functions = [this] {
        std::vector<uint32_t> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == HRB_INITCHANGE || r.function == HRB_UPDATE)
                out.push_back(r.function);
        return out;
    };
    EXPECT_EQ(functions(), (std::vector<uint32_t>{HRB_INITCHANGE, HRB_UPDATE}));

    startUnit();
    // The first half of the test has already logged both functions, and without clearing they
    // would be counted again below.
    server().clearLog();
    host().can(HRB_INITCHANGE, {}, HOM_FAILED);
    Lists again;
    again.add(cu(0x101, "2107"), "CUSER");
    EXPECT_TRUE(rh_failed(hiHObjs_HOMUOW_updateMultipleSerialNums(again.objects, again.texts)));
    EXPECT_EQ(functions(), (std::vector<uint32_t>{HRB_INITCHANGE})) << "nothing after the refused change";
    // Handled entries are zeroed, so an entry that is still set shows that the failure came back
    // before the objects were worked on.
    EXPECT_NE(ocl_at(again.objects, 0), 0) << "the unit was not reached";
}

} // namespace
