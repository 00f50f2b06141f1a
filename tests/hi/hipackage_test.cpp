// Configuration packages over canned replies of the HOM server stand-in:
// the name lists of connects and deletes, texts trimmed on the way back,
// and package records shorter than the host's.
#include "hi/hipackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hi/hiframe.h"
#include "hi/hiuow.h"
#include "hi/rhali.h"
#include "hi/rhhrb.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "rh_builder_fixture.h"
#include "standin_fixture.h"

namespace hipackagetest {

using hitest::v;

// The description is 32 bytes long and so ends at 48, the bound used where the sent record is
// compared.
constexpr uint32_t DPI_DESCRIPTION = 16;

// A size below the default makes a record that is too short, for the test of refused replies.
HomRecord package(const char* name, const std::string& description, uint32_t size = RH_DPI_SIZE)
{
    HomRecord r = kwbtest::builderRecord("DPI ", size);
    kwbtest::builderText(r, RH_DPI_NAME, name);
    kwbtest::builderText(r, DPI_DESCRIPTION, description.c_str(), 32);
    return r;
}

// Fixture with an UPKO open for update and an empty unit of work. The lists and the reply block
// that hi_dpi_get fills are members, so they are released even when a test stops early.
class Packages : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate("USER1.UPKO01.WORK");
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        hiuow_clear();
        // Opening the UPKO sends requests of its own. With the log cleared last, a test sees only
        // its own requests, and one that expects none can check for an empty log.
        server().clearLog();
    }
    void TearDown() override
    {
        for (OCL list : {packages_, objects_, connections_})
            ocl_del(list);
        // The reply block belongs to the caller after a successful get and is released with
        // op_freeMem. After a refused get it is still null.
        if (reply_ != nullptr)
            op_freeMem(reply_);
        hiUOWBackout();
        dropUnits();
        StandInTest::TearDown();
    }
    const HomLoggedRequest& last() { return server().requests().back(); }
    size_t listRecords(const HomLoggedRequest& r)
    {
        size_t n = 0;
        for (const HomRecord& record : r.records)
            n += std::memcmp(record.data(), "CII ", 4) == 0 ? 1 : 0;
        return n;
    }

    OCL packages_ = ocl_new(4);
    OCL objects_ = ocl_new(4);
    OCL connections_ = ocl_new(4);
    uint8_t* reply_ = nullptr;
};

// The first object does not appear in a list record, so one object gives no list. Three objects
// give two list records, one for each further object. A delete differs: it puts all its further
// names into one list.
TEST_F(Packages, AConnectNamesEachFurtherObjectInAListOfItsOwn)
{
    OCL objects = newList();
    objects = ocl_add(objects, v(opsys("OS1")));
    answer(HRB_CONNECT, HRB_DPI, {});
    ASSERT_EQ(hi_obj_connect("PKG1", objects), 0);
    EXPECT_EQ(last().function, HRB_CONNECT);
    EXPECT_EQ(listRecords(last()), 0u);

    objects = ocl_add(objects, v(proc("PROC1")));
    objects = ocl_add(objects, v(opsys("OS2")));
    answer(HRB_DISCONNECT, HRB_DPI, {});
    ASSERT_EQ(hi_obj_disconnect("PKG1", objects), 0);
    EXPECT_EQ(last().function, HRB_DISCONNECT);
    EXPECT_EQ(listRecords(last()), 2u);
    ocl_del(objects);
}

TEST_F(Packages, ADeleteOfSeveralSendsTheFurtherNamesInOneList)
{
    std::vector<HomRecord> records;
    OCL list = newList();
    for (const char* name : {"PKG1", "PKG2", "PKG3", "PKG4", "PKG5", "PKG6"})
        records.push_back(package(name, ""));
    // The addresses are taken in a second loop, after the vector has stopped growing.
    for (HomRecord& r : records)
        list = ocl_add(list, reinterpret_cast<intptr_t>(r.data()));
    answer(HRB_DELETE, HRB_DPI, {});
    ASSERT_EQ(hi_dpi_delete(list), 0);
    ASSERT_EQ(listRecords(last()), 1u);
    const HomRecord& cii = last().records[0];
    // Of six packages five are further names. The entries start at 16 and are 12 bytes apart, so
    // the last one, index 4, is at 16 + 48 = 64, and its name is padded with blanks to 8
    // characters.
    EXPECT_EQ(le_get32(cii.data() + 12), 5u);
    EXPECT_EQ(std::string(cii.begin() + 16 + 4 * 12, cii.begin() + 16 + 4 * 12 + 8), "PKG6    ");
    ocl_del(list);
}

TEST_F(Packages, TextsComeBackTrimmed)
{
    // Four characters and 28 blanks fill the field of 32 exactly. The comparison below therefore
    // passes only if the blanks have been replaced by a terminator.
    answer(HRB_GET, HRB_DPI, {package("PKG1", "TEST" + std::string(28, ' '))});
    ASSERT_EQ(hi_dpi_get(&reply_, &packages_, &objects_, &connections_), 0);
    ASSERT_EQ(ocl_size(packages_), 1);
    const auto* record = reinterpret_cast<const char*>(ocl_at(packages_, 0));
    EXPECT_STREQ(record + DPI_DESCRIPTION, "TEST");
    EXPECT_STREQ(record + RH_DPI_NAME, "PKG1");

    std::vector<uint8_t> mine(RH_DPI_SIZE, 0);
    std::memcpy(mine.data() + RH_DPI_NAME, "PKG2", 4);
    std::memcpy(mine.data() + DPI_DESCRIPTION, "NEW", 3);
    uint8_t* block = mine.data();
    answer(HRB_ADD, HRB_DPI, {package("PKG2", "NEW")});
    ASSERT_EQ(hi_dpi_add_or_update(&block, 0), 0);
    // The call replaces the caller's pointer by a new block with the host's answer. The new block
    // is released below, while the old one still belongs to the vector.
    ASSERT_NE(block, mine.data());
    EXPECT_STREQ(reinterpret_cast<const char*>(block) + DPI_DESCRIPTION, "NEW");
    // What was sent had blanks for zeros.
    EXPECT_EQ(std::string(last().records[0].begin() + DPI_DESCRIPTION, last().records[0].begin() + 48),
              "NEW" + std::string(29, ' '));
    op_freeMem(block);
}

TEST_F(Packages, ATransmitSendsBlanksForZerosAndLeavesTheCallersRecord)
{
    std::vector<uint8_t> pxi(RH_PXI_SIZE, 0);
    std::memcpy(pxi.data() + RH_PXI_PACKAGE, "PKG1", 4);
    answer(HRB_XMIT, HRB_DPI, {package("PKG1", "SENT  ")});
    uint8_t dpi[RH_DPI_SIZE];
    ASSERT_EQ(hi_pxi_transmit(pxi.data(), dpi), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(dpi) + DPI_DESCRIPTION, "SENT");
    const HomRecord& sent = last().records.at(0);
    EXPECT_EQ(std::string(sent.begin() + RH_PXI_PACKAGE, sent.begin() + RH_PXI_PACKAGE + 8), "PKG1    ");
    // Behind the header no zero byte may be left in the sent record, also in the fields that the
    // test did not fill in.
    EXPECT_EQ(std::count(sent.begin() + HOMREC_HEADER, sent.end(), 0), 0);
    EXPECT_EQ(pxi[RH_PXI_PACKAGE + 4], 0) << "the caller's record as it was";
}

// The first record is complete and only the second is short, yet nothing is delivered: the whole
// reply is refused, no block is handed over and the list stays empty.
TEST_F(Packages, APackageRecordShorterThanTheHostsIsRefused)
{
    answer(HRB_GET, HRB_DPI, {package("PKG1", "ONE"), package("PKG2", "TWO", 180)});
    EXPECT_EQ(static_cast<uint32_t>(hi_dpi_get(&reply_, &packages_, &objects_, &connections_)),
              HI_RC_UNEXPECTED_OUTPUT);
    EXPECT_EQ(reply_, nullptr);
    EXPECT_EQ(ocl_size(packages_), 0);
}

TEST_F(Packages, AChangeWhoseHostChangeCannotOpenSendsNothing)
{
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0x80000008u);
    OCL objects = newList();
    objects = ocl_add(objects, v(opsys("OS1")));
    EXPECT_EQ(static_cast<uint32_t>(hi_obj_connect("PKG1", objects)), 0x80000008u);
    // The forced failure stays set until it is taken back, so it is reset before the checks and
    // before TearDown backs out the unit.
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0);
    EXPECT_TRUE(server().requests().empty());
    ocl_del(objects);
}

} // namespace hipackagetest
