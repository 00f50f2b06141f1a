// The activity log (through the HOM server stand-in's log of the open
// UPKO) and the configuration-package requests (over canned replies).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhali.h"
#include "hi/rhcalls.h"
#include "hi/rhomconv.h"
#include "objs/bebytes.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "support/assert_hook.h"
#include "upko_fixture.h"

namespace {

using kwbtest::homRecord;
using kwbtest::txtiRecord;

class ActivityLog : public kwbtest::UpkoRequestTest {};

// The log is asked for twice, before and after one append. The first request fails and leaves the
// reply pointer null, the second hands back a text record holding the appended line, so the append
// is proved by what the host stores and not only by its return code.
TEST_F(ActivityLog, TheStandInHasNoLogUntilALineIsAppended)
{
    openForUpdate();
    // The mask keeps the low 16 bits, where the host's return code sits. The bits above them mark
    // the failure and are not part of this comparison.
    EXPECT_EQ(rhALI_getActlog(&reply_) & 0xFFFF, 8u);
    EXPECT_EQ(reply_, nullptr);
    EXPECT_EQ(last().object, HRB_ACTLOG);
    EXPECT_EQ(last().application, "HRB_GETTEXT(HRB_ACTLOG)");

    char line[RH_ALI_LINE];
    // Zeroing the whole block defines the bytes behind the text. They must leave as blanks, not as
    // zeros, which the comparison with the padded text checks below.
    std::memset(line, 0, sizeof line);
    std::strcpy(line, "CU 1000 added");
    ASSERT_EQ(rhALI_append(1, line), 0u);
    EXPECT_EQ(last().application, "HRB_APPEND_ACT");
    ASSERT_EQ(last().records.size(), 1u);
    const HomRecord& ali = last().records[0];
    // One line makes 116 bytes: 44 bytes in front of the text and 72 for the line. The line count
    // stands at offset 40, directly before the text.
    EXPECT_EQ(ali.size(), 116u);
    EXPECT_EQ(le_get32(ali.data() + 40), 1u);
    EXPECT_EQ(std::string(ali.begin() + 8, ali.begin() + 40), std::string(32, '\0'));
    EXPECT_EQ(std::string(ali.begin() + 44, ali.end()), padded("CU 1000 added", 72));

    ASSERT_EQ(rhALI_getActlog(&reply_), 0u);
    ASSERT_NE(reply_, nullptr);
    const uint8_t* txti = reply_ + IOBUF_RECORDS_OFFSET;
    // In the text record that comes back the count is at offset 16 and the first line at 32, other
    // offsets than in the record that was sent.
    EXPECT_EQ(le_get32(txti + 16), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(txti) + 32, 72), padded("CU 1000 added", 72));
}

// Two kinds of empty answer are kept apart. A success without a record gives code 0 and a null
// pointer, so a caller must test the pointer as well as the code; a text record with zero lines is
// handed out like any other.
TEST_F(ActivityLog, NoDataGivesNullAndAnEmptyTextIsAccepted)
{
    can(canned(HRB_GETTEXT));
    EXPECT_EQ(rhALI_getActlog(&reply_), 0u);
    EXPECT_EQ(reply_, nullptr);

    can(canned(HRB_GETTEXT, {txtiRecord(0, 72)}));
    ASSERT_EQ(rhALI_getActlog(&reply_), 0u);
    ASSERT_NE(reply_, nullptr);
    // A text without lines is its 32-byte header alone.
    EXPECT_EQ(le_get32(reply_ + IOBUF_RECORDS_OFFSET + 4), 32u);
}

// Two malformed answers are refused, a record of the wrong type and a text whose count exceeds its
// bytes. Both must leave the reply pointer null, so that the caller has nothing to read or free.
TEST_F(ActivityLog, ATextNotHoldingItsLinesIsRefusedAsBadHostData)
{
    kwbtest::ThrowingFatalEnd fatal;
    can(canned(HRB_GETTEXT, {homRecord("DPI ", RH_DPI_SIZE)}));
    EXPECT_EQ(rhALI_getActlog(&reply_), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(reply_, nullptr);

    // A count the stand-in would not write: put on the wire in host form.
    HomRecord claimsMore = txtiRecord(2, 72);
    // The conversion to host form has to succeed, so it runs while the count still fits. The count
    // is overwritten only afterwards, in big-endian because the record is then in host form. Three
    // lines would need 32 + 3 * 72 = 248 bytes, but the record was built for two.
    ASSERT_EQ(rhomServeRecords(claimsMore.data(), static_cast<uint32_t>(claimsMore.size()), RHOM_TO_HOST), 0u);
    be_put32(claimsMore.data() + 16, 3);
    HomCanned wire = canned(HRB_GETTEXT);
    // The bytes go out as they are, outside the list of records, so the reply's count of one
    // record is set by hand.
    wire.wire = claimsMore;
    wire.dataNr = 1;
    can(wire);
    EXPECT_EQ(rhALI_getActlog(&reply_), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(reply_, nullptr);
}

// Line n is read at n * RH_ALI_LINE, whatever the length of the line before it. The test fills the
// first block to its end and puts a short text into the second.
TEST_F(ActivityLog, LinesAreTakenFromTheirBlocksOf72)
{
    char lines[2 * RH_ALI_LINE];
    // The first block holds no terminator, so its line has to end at 72 characters by width alone.
    std::memset(lines, 'x', sizeof lines);
    // Six bytes take the terminator along. The x characters behind it stay in the block and must
    // not reach the host; blanks are sent in their place.
    std::memcpy(lines + RH_ALI_LINE, "short", 6);
    can(canned(HRB_APPEND_ACT));
    ASSERT_EQ(rhALI_append(2, lines), 0u);
    const HomRecord& ali = last().records[0];
    EXPECT_EQ(ali.size(), 44u + 144);
    EXPECT_EQ(std::string(ali.begin() + 44, ali.begin() + 116), std::string(72, 'x'));
    EXPECT_EQ(std::string(ali.begin() + 116, ali.end()), padded("short", 72));
}

// Builds a package record with the name blank-padded at offset 8 and the size at 160. The name may
// have at most 8 characters, since the copy is not cut and would run into the fields behind it.
HomRecord package(const char* name, uint32_t size = 0)
{
    HomRecord r = homRecord("DPI ", RH_DPI_SIZE);
    std::memset(r.data() + 8, ' ', 8);
    std::memcpy(r.data() + 8, name, std::strlen(name));
    le_put32(r.data() + 160, size);
    return r;
}

// Builds a record that belongs to a package, naming its owner at offset 48. The tests use it for
// both DOI and DCI records, and the owner's name decides whether the record is accepted behind a
// package.
HomRecord member(const char* type, const char* packageName)
{
    HomRecord r = homRecord(type, 80);
    std::memset(r.data() + 48, ' ', 8);
    std::memcpy(r.data() + 48, packageName, std::strlen(packageName));
    return r;
}

class Packages : public kwbtest::UpkoRequestTest {
protected:
    void TearDown() override
    {
        UpkoRequestTest::TearDown();
        // The lists belong to the fixture. The members are read here and not earlier, because
        // ocl_add and rhDPI_getAll may have put another list in their place.
        for (OCL list : {packages_, objects_, contents_})
            ocl_del(list);
    }
    // The id is copied with its terminator and without a length check, so it must fit szProcId.
    tagHPROC* processor(const char* id)
    {
        auto* p = kwbtest::RecordsInNullUnit::make<tagHPROC>(TYPE_HPROC);
        std::strcpy(p->szProcId, id);
        return p;
    }

    kwbtest::RecordsInNullUnit records_;
    OCL packages_ = ocl_new(5);
    OCL objects_ = ocl_new(5);
    OCL contents_ = ocl_new(5);
};

TEST_F(Packages, AllPackagesAreListedWithTheirObjectsAndNoneLeavesTheListsAlone)
{
    kwbtest::ThrowingFatalEnd fatal;
    // The 7 marks an entry the caller had before the call. Results must be added behind it and the
    // list must not be cleared.
    objects_ = ocl_add(objects_, 7);
    can(canned(HRB_GET));
    ASSERT_EQ(rhDPI_getAll(&reply_, &packages_, &objects_, &contents_), 0u);
    // Unlike the activity log, an answer without records still hands out the reply buffer, which
    // the caller then has to free.
    ASSERT_NE(reply_, nullptr);
    EXPECT_EQ(le_get32(reply_ + IOBUF_HRB_OFFSET + HRB_DATA_NR), 0u);
    EXPECT_EQ(ocl_size(packages_), 0);
    EXPECT_EQ(ocl_size(objects_), 1);
    EXPECT_EQ(ocl_size(contents_), 0);
    EXPECT_EQ(last().application, "HRB_GET(DPI)");
    EXPECT_EQ(qualifier(last(), 0), 0u);
    EXPECT_EQ(qualifier(last(), 1), 95u);
    EXPECT_EQ(qualifier(last(), 2), 96u);
    // The reply pointer must be empty on entry.
    EXPECT_INTERNAL_FAILURE(rhDPI_getAll(&reply_, &packages_, &objects_, &contents_));
    // The reply of the first call is still held here. It is freed and the pointer set to null
    // because the next call accepts only an empty one.
    op_freeMem(reply_);
    reply_ = nullptr;

    can(canned(HRB_GET, {package("PKG1"), member("DOI ", "PKG1"), member("DCI ", "PKG1"), package("PKG2"),
                         member("DCI ", "PKG2")}));
    ASSERT_EQ(rhDPI_getAll(&reply_, &packages_, &objects_, &contents_), 0u);
    ASSERT_EQ(ocl_size(packages_), 2);
    // The two entries are the caller's 7 and the one DOI record. The contents list started empty
    // and gets both DCI records, one from each package.
    EXPECT_EQ(ocl_size(objects_), 2);
    EXPECT_EQ(ocl_size(contents_), 2);
    const auto* second = reinterpret_cast<const uint8_t*>(ocl_at(packages_, 1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second) + 8, 4), "PKG2");
    op_freeMem(reply_);
    reply_ = nullptr;
}

// Each DOI or DCI record must follow the package it names, with no other package between. One
// record out of place spoils the whole answer: no reply is handed out and the lists end as they
// began.
TEST_F(Packages, AnObjectOrContentsNotBehindItsPackageIsTheHostsBadDataAndNothingIsHandedOut)
{
    kwbtest::ThrowingFatalEnd fatal;
    objects_ = ocl_add(objects_, 7);
    const struct {
        const char* what;
        std::vector<HomRecord> reply;
        std::optional<uint32_t> count = std::nullopt;
    } cases[] = {
        {"an object under another package's name", {package("PKG1"), member("DOI ", "PKG2")}},
        {"contents before any package", {member("DCI ", "PKG1"), package("PKG1")}},
        {"an object before any package", {member("DOI ", "PKG1"), package("PKG1")}},
        {"contents of the package before", {package("PKG1"), package("PKG2"), member("DCI ", "PKG1")}},
        {"a count naming more records than the reply holds", {package("PKG1"), member("DOI ", "PKG1")}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HomCanned reply = canned(HRB_GET, c.reply);
        // Without a value the count is left to the canned reply. The last case claims 3 records
        // while the reply carries 2.
        reply.dataNr = c.count;
        can(reply);
        EXPECT_EQ(rhDPI_getAll(&reply_, &packages_, &objects_, &contents_), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(reply_, nullptr);
        EXPECT_EQ(ocl_size(packages_), 0);
        ASSERT_EQ(ocl_size(objects_), 1) << "the caller's own entries stay";
        EXPECT_EQ(ocl_at(objects_, 0), 7);
        EXPECT_EQ(ocl_size(contents_), 0);
    }
}

// An empty reply and one holding only a DOI record are tried on update, size query and
// transmission. In all three the caller's output must keep its earlier value, so each output
// starts with a value that a stray write would change.
TEST_F(Packages, ARequestAnsweredWithoutItsPackageIsTheHostsBadData)
{
    kwbtest::ThrowingFatalEnd fatal;
    HomRecord pxi(RH_PXI_SIZE, 0);
    std::memcpy(pxi.data() + 32, "PKG1    ", 8);
    HomRecord mine = package("PKG1");
    for (const std::vector<HomRecord>& reply :
         {std::vector<HomRecord>{}, std::vector<HomRecord>{member("DOI ", "PKG1")}}) {
        SCOPED_TRACE(reply.size());
        can(canned(HRB_UPDATE, reply));
        uint8_t* record = mine.data();
        EXPECT_EQ(rhDPI_add_or_update(&record, 1), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(record, mine.data());
        // A freshly built package is compared with the caller's block, which shows that no byte of
        // it was written.
        EXPECT_EQ(mine, package("PKG1"));

        can(canned(HRB_QUERY, reply));
        uint32_t size = 5;
        EXPECT_EQ(rhDPI_querySize("PKG1", &size), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(size, 5u);

        can(canned(HRB_XMIT, reply));
        // The first byte starts as 1. A copied package record would turn it into the D of its
        // type.
        uint8_t dpi[RH_DPI_SIZE] = {1};
        EXPECT_EQ(rhPXI_transmit(pxi.data(), dpi), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(dpi[0], 1);
    }
}

// The second argument decides who owns the result. With 0 the pointer is moved to a new block that
// the caller frees, and the old block keeps its bytes; with 1 the pointer stays and the host's
// record is copied over the caller's block. Byte 100, m against h, tells the two apart.
TEST_F(Packages, AnAddReplacesTheCallersBlockAndAnUpdateOverwritesIt)
{
    HomRecord mine = package("PKG1");
    mine[100] = 'm';
    HomRecord hosts = package("PKG1", 4096);
    hosts[100] = 'h';

    can(canned(HRB_ADD, {hosts}));
    uint8_t* record = mine.data();
    ASSERT_EQ(rhDPI_add_or_update(&record, 0), 0u);
    EXPECT_EQ(last().application, "HRB_ADD(DPI)");
    EXPECT_EQ(hrbText(last(), HRB_OBJ_NAME, 8), "PKG1    ");
    ASSERT_NE(record, mine.data());
    EXPECT_EQ(record[100], 'h');
    EXPECT_EQ(mine[100], 'm');
    op_freeMem(record);

    can(canned(HRB_UPDATE, {hosts}));
    record = mine.data();
    ASSERT_EQ(rhDPI_add_or_update(&record, 1), 0u);
    EXPECT_EQ(last().application, "HRB_UPDATE(DPI)");
    EXPECT_EQ(record, mine.data());
    EXPECT_EQ(mine[100], 'h');
}

TEST_F(Packages, AConnectNamesTheFirstObjectAndPlacesItsListsByOffset)
{
    kwbtest::ThrowingFatalEnd fatal;
    tagHPROC* first = processor("PROC1");
    can(canned(HRB_CONNECT));
    ASSERT_EQ(rhCnfg_connect("PKG1", &first->hdr, nullptr, 0), 0u);
    EXPECT_TRUE(last().records.empty());
    EXPECT_EQ(last().application, "HRB_CONNECT(DPI) RANGE");
    EXPECT_EQ(hrbText(last(), HRB_OBJ_NAME, 8), "PKG1    ");
    EXPECT_EQ(hrbWord(last(), HRB_SOBJ_CODE), HRB_PROC);
    EXPECT_EQ(hrbText(last(), HRB_SOBJ_NAME, 8), "PROC1   ");
    EXPECT_EQ(hrbWord(last(), HRB_CII_COUNT), 0u);

    LHCII lists[2] = {};
    for (LHCII& l : lists) {
        std::strcpy(l.szType, "CII");
        l.lObjCode = HRB_OPSYS;
        l.ulCount = 1;
        std::strcpy(l.aEntries[0].szName, "OS1");
    }
    can(canned(HRB_DISCONNECT));
    ASSERT_EQ(rhCnfg_disconnect("PKG1", &first->hdr, lists, 2), 0u);
    EXPECT_EQ(last().application, "HRB_DISCONNECT(DPI) RANGE");
    ASSERT_EQ(last().records.size(), 2u);
    EXPECT_EQ(last().records[1].size(), RH_CNFG_CII_SIZE);
    EXPECT_EQ(hrbWord(last(), HRB_CII_COUNT), 2u);
    // The offset counts from the start of the request buffer and not from the request block, so
    // the first list lies at IOBUF_RECORDS_OFFSET.
    EXPECT_EQ(hrbWord(last(), HRB_CII_OFFSET), IOBUF_RECORDS_OFFSET);

    // A list without its count, or a count without its list, and a first
    // object of another type.
    EXPECT_INTERNAL_FAILURE(rhCnfg_connect("PKG1", &first->hdr, lists, 0));
    EXPECT_INTERNAL_FAILURE(rhCnfg_connect("PKG1", &first->hdr, nullptr, 1));
    auto* part = kwbtest::RecordsInNullUnit::make<tagHEADER>(TYPE_HPART);
    EXPECT_INTERNAL_FAILURE(rhCnfg_connect("PKG1", part, nullptr, 0));
}

TEST_F(Packages, TheSizeQueryAndTheTransmissionReadTheHostsPackage)
{
    can(canned(HRB_QUERY, {package("PKG1", 123456)}));
    uint32_t size = 0;
    ASSERT_EQ(rhDPI_querySize("PKG1", &size), 0u);
    EXPECT_EQ(size, 123456u);
    EXPECT_EQ(hrbWord(last(), HRB_DPI_QUERY_KIND), 13u);
    EXPECT_EQ(last().application, "HRB_QUERY(DPI)");

    // The record is passed with type and length still zero. The call has to fill in the type, as
    // the check for PXI in the sent record shows, and takes the package name from offset 32 for
    // the request block.
    HomRecord pxi(RH_PXI_SIZE, 0);
    std::memset(pxi.data() + 32, ' ', 8);
    std::memcpy(pxi.data() + 32, "PKG1", 4);
    can(canned(HRB_XMIT, {package("PKG1", 99)}));
    uint8_t dpi[RH_DPI_SIZE] = {};
    ASSERT_EQ(rhPXI_transmit(pxi.data(), dpi), 0u);
    EXPECT_EQ(le_get32(dpi + 160), 99u);
    ASSERT_EQ(last().records.size(), 1u);
    EXPECT_EQ(std::string(last().records[0].begin(), last().records[0].begin() + 4), "PXI ");
    EXPECT_EQ(last().records[0].size(), RH_PXI_SIZE);
    EXPECT_EQ(hrbText(last(), HRB_OBJ_NAME, 8), "PKG1    ");

    LHCII further{};
    std::strcpy(further.szType, "CII");
    further.ulCount = 2;
    can(canned(HRB_DELETE));
    // The temporary package lives until the end of this statement, long enough for the call to
    // read the name from it.
    ASSERT_EQ(rhDPI_delete(package("PKG1").data(), &further), 0u);
    EXPECT_EQ(last().application, "HRB_DELETE(DPI) RANGE");
    ASSERT_EQ(last().records.size(), 1u);
    // The list's size follows its count: 16 bytes in front and 2 entries of 12 bytes, 40 in all.
    EXPECT_EQ(last().records[0].size(), 16u + 24);
}

} // namespace
