#include "di/tmgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "di/ieimport.h"
#include "di_fixture.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "plat/fault.h"
#include "plat/root.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

#include "ierecords.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t PROC_SLOT = 8192;

// Every byte of a record after its table id says which table and record
// it is, so that a record read back from the wrong place shows.
std::vector<unsigned char> patternOf(int32_t tableId, int32_t number, size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(tableId * 31 + number * 7 + i * 13);
    std::memcpy(bytes.data(), &tableId, sizeof tableId);
    return bytes;
}

size_t recordSize(int32_t tableId)
{
    return static_cast<size_t>(ierec::kRecordSizes[static_cast<size_t>(tableId)]);
}

std::vector<unsigned char> bytesOf(const ieTableRecord* record, int32_t tableId)
{
    const auto* from = reinterpret_cast<const unsigned char*>(record);
    return {from, from + recordSize(tableId)};
}

// The stores with a memory budget of one page each, unless a test sets up
// others: every table of more than a page spills.
class RecordStores : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        kwbtest::DiTest::SetUp();
        util_setPrivateProfileInt("IEMEMORYMB", 0);
        tmgrInitTables();
        resetFileCalls();
    }
    void TearDown() override
    {
        tmgrFreeTables();
        resetFileCalls();
        util_setPrivateProfileString("IEMEMORYMB", nullptr);
        kwbtest::DiTest::TearDown();
    }
    // The stores set up again under the budget, or the default one.
    static void budget(const char* megabytes)
    {
        tmgrFreeTables();
        util_setPrivateProfileString("IEMEMORYMB", megabytes);
        tmgrInitTables();
        resetFileCalls();
    }

    static void resetFileCalls()
    {
        for (PlatFileCall kind : {PlatFileCall::Create, PlatFileCall::Write, PlatFileCall::Read, PlatFileCall::Open})
            plat_failFileCall(kind, 0, 0);
    }

    // Adds the record of the pattern; false when the store refused it.
    static bool add(int32_t tableId, int32_t number, ieTableRecord** slot = nullptr)
    {
        ieTableRecord* record = nullptr;
        if (!tmgr_beginAdd(tableId, &record))
            return false;
        EXPECT_EQ(record->tableId, tableId);
        const std::vector<unsigned char> bytes = patternOf(tableId, number, recordSize(tableId));
        std::memcpy(record, bytes.data(), bytes.size());
        tmgr_commitAdd(tableId);
        if (slot)
            *slot = record;
        return true;
    }

    static void expectRecord(int32_t tableId, int32_t index, int32_t number)
    {
        EXPECT_EQ(bytesOf(tmgr_getRecord(tableId, index), tableId), patternOf(tableId, number, recordSize(tableId)))
            << "record " << index << " of table " << tableId;
    }

    std::vector<fs::path> spillFiles() const
    {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(tempDir()))
            files.push_back(entry.path());
        return files;
    }

    // The spill files this process holds open.
    size_t openSpillFiles() const
    {
        size_t open = 0;
        for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            const fs::path target = fs::read_symlink(fd.path(), ec);
            open += !ec && target.parent_path() == fs::path(tempDir());
        }
        return open;
    }

    // The spill file whose first slot holds a record of the table.
    fs::path spillFileOf(int32_t tableId) const
    {
        for (const fs::path& file : spillFiles()) {
            const std::string bytes = readFile(file.string());
            int32_t id = -1;
            if (bytes.size() >= sizeof id)
                std::memcpy(&id, bytes.data(), sizeof id);
            if (id == tableId)
                return file;
        }
        return {};
    }

    static std::vector<unsigned char> slotInFile(const std::string& bytes, int32_t tableId, int32_t index)
    {
        const size_t offset = static_cast<size_t>(index) * static_cast<size_t>(kIeSlotSizes[tableId]);
        if (bytes.size() < offset + recordSize(tableId))
            return {};
        const auto* from = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
        return {from, from + recordSize(tableId)};
    }

    kwbtest::ScriptedUser user;
};

TEST_F(RecordStores, AProcStoreSpillsItsFirstPageWithTheNinthRecord)
{
    ieTableRecord* first = nullptr;
    ASSERT_TRUE(add(IETABLE_PROCESSOR, 0, &first));
    for (int32_t n = 1; n < 8; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    EXPECT_TRUE(spillFiles().empty());
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Create), 0u);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Write), 0u);

    ieTableRecord* ninth = nullptr;
    ASSERT_TRUE(add(IETABLE_PROCESSOR, 8, &ninth));
    EXPECT_EQ(ninth, first) << "the ninth record lands in the first slot of the page";
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Create), 1u);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Write), 1u);
    ASSERT_EQ(spillFiles().size(), 1u);
    const fs::path file = spillFiles().front();
    EXPECT_EQ(file.filename().string().rfind("kwb", 0), 0u) << file;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string bytes = readFile(file.string());
    EXPECT_EQ(bytes.size(), static_cast<size_t>(TMGR_PAGE_SIZE));
    for (int32_t n = 0; n < 8; ++n)
        EXPECT_EQ(slotInFile(bytes, IETABLE_PROCESSOR, n), patternOf(IETABLE_PROCESSOR, n, sizeof(proctd)));
    EXPECT_EQ(tmgr_recordCount(IETABLE_PROCESSOR), 9);
}

// 3,000 processor records (23 MB) fit the default budget. 2 MB are 32
// pages: the 27 stores' first pages and five more, so that the processor
// store keeps 48 records and spills them with the 49th.
TEST_F(RecordStores, WhileTheirPagesFitTheBudgetTheStoresSpillNothing)
{
    for (const char* setting : {static_cast<const char*>(nullptr), "2"}) {
        SCOPED_TRACE(setting != nullptr ? setting : "default");
        budget(setting);
        const int32_t kept = setting != nullptr ? 48 : 3000;
        for (int32_t n = 0; n < kept; ++n)
            ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
        EXPECT_TRUE(spillFiles().empty());
        EXPECT_EQ(plat_fileCallCount(PlatFileCall::Create), 0u);
        for (int32_t n = kept - 1; n >= 0; --n)
            expectRecord(IETABLE_PROCESSOR, n, n);
        if (setting == nullptr)
            continue;
        ieTableRecord* next = nullptr;
        ASSERT_TRUE(add(IETABLE_PROCESSOR, kept, &next));
        ASSERT_EQ(spillFiles().size(), 1u);
        const std::string bytes = readFile(spillFileOf(IETABLE_PROCESSOR).string());
        EXPECT_EQ(bytes.size(), static_cast<size_t>(kept / 8) * TMGR_PAGE_SIZE) << "every kept page, once";
        for (int32_t n = 0; n < kept; ++n)
            EXPECT_EQ(slotInFile(bytes, IETABLE_PROCESSOR, n), patternOf(IETABLE_PROCESSOR, n, sizeof(proctd))) << n;
        // The pages the processor store gave back go to the next store
        // that grows.
        for (int32_t n = 0; n < 40; ++n)
            ASSERT_TRUE(add(IETABLE_PARTITION, n));
        EXPECT_EQ(spillFiles().size(), 1u);
        tmgrEndLoading();
        for (int32_t n = 0; n <= kept; ++n)
            expectRecord(IETABLE_PROCESSOR, n, n);
        for (int32_t n = 0; n < 40; ++n)
            expectRecord(IETABLE_PARTITION, n, n);
    }
}

TEST_F(RecordStores, AReadLoadsTheRecordsFromTheAskedOneOnAndAForwardPassReadsEachPageOnce)
{
    for (int32_t n = 0; n < 20; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    tmgrEndLoading();
    resetFileCalls();

    expectRecord(IETABLE_PROCESSOR, 3, 3);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 1u);
    for (int32_t n = 4; n <= 10; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 1u) << "records 3 to 10 came with record 3";
    expectRecord(IETABLE_PROCESSOR, 12, 12);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 2u);
    for (int32_t n = 13; n < 20; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 2u);
    expectRecord(IETABLE_PROCESSOR, 11, 11);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 3u);

    resetFileCalls();
    for (int32_t n = 0; n < 20; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 3u);
}

TEST_F(RecordStores, InterleavedStoresKeepOneSpillFileOpenAndReadBackUnchanged)
{
    size_t mostOpen = 0;
    for (int32_t n = 0; n < 20; ++n) {
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
        mostOpen = std::max(mostOpen, openSpillFiles());
        ASSERT_TRUE(add(IETABLE_PARTITION, n));
        mostOpen = std::max(mostOpen, openSpillFiles());
    }
    EXPECT_EQ(mostOpen, 1u);
    ASSERT_EQ(spillFiles().size(), 2u);
    // Records 16 to 19 of each are still only in their pages.
    const std::string procBefore = readFile(spillFileOf(IETABLE_PROCESSOR).string());
    EXPECT_TRUE(slotInFile(procBefore, IETABLE_PROCESSOR, 16).empty() ||
                slotInFile(procBefore, IETABLE_PROCESSOR, 16) != patternOf(IETABLE_PROCESSOR, 16, sizeof(proctd)));

    tmgrEndLoading();
    EXPECT_EQ(openSpillFiles(), 0u);
    for (int32_t tableId : {IETABLE_PROCESSOR, IETABLE_PARTITION}) {
        // Every page, the early ones too, lies at its first record's offset.
        const std::string bytes = readFile(spillFileOf(tableId).string());
        for (int32_t n = 0; n < 20; ++n)
            EXPECT_EQ(slotInFile(bytes, tableId, n), patternOf(tableId, n, recordSize(tableId)))
                << "table " << tableId << " record " << n;
    }
    for (int32_t n = 0; n < 20; ++n) {
        expectRecord(IETABLE_PROCESSOR, n, n);
        expectRecord(IETABLE_PARTITION, n, n);
        EXPECT_LE(openSpillFiles(), 1u);
    }
}

TEST_F(RecordStores, AnAbandonedRecordGivesItsSlotAndNumberToTheNext)
{
    ASSERT_TRUE(add(IETABLE_CABLE, 0));
    ieTableRecord* refused = nullptr;
    ASSERT_TRUE(tmgr_beginAdd(IETABLE_CABLE, &refused));
    tmgr_abandonAdd(IETABLE_CABLE);
    EXPECT_EQ(tmgr_recordCount(IETABLE_CABLE), 1);
    ieTableRecord* next = nullptr;
    ASSERT_TRUE(add(IETABLE_CABLE, 1, &next));
    EXPECT_EQ(next, refused);
    tmgrEndLoading();
    EXPECT_EQ(tmgr_recordCount(IETABLE_CABLE), 2);
    expectRecord(IETABLE_CABLE, 0, 0);
    expectRecord(IETABLE_CABLE, 1, 1);
    EXPECT_EQ(tmgr_recordCount(IETABLE_PANEL), 0);
    EXPECT_TRUE(spillFiles().empty());
}

TEST_F(RecordStores, FreeingDeletesEverySpillFile)
{
    for (int32_t n = 0; n < 20; ++n) {
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
        ASSERT_TRUE(add(IETABLE_PARTITION, n));
    }
    for (int32_t n = 0; n < 300; ++n)
        ASSERT_TRUE(add(IETABLE_CABLE, n));
    ASSERT_EQ(spillFiles().size(), 3u);
    EXPECT_EQ(openSpillFiles(), 1u);
    tmgrFreeTables();
    EXPECT_TRUE(spillFiles().empty());
    EXPECT_EQ(openSpillFiles(), 0u);
    // And a new import starts afresh.
    tmgrInitTables();
    EXPECT_EQ(tmgr_recordCount(IETABLE_PROCESSOR), 0);
}

TEST_F(RecordStores, ATemporaryFolderOfThreeHundredCharactersHoldsTheSpillFile)
{
    const std::string previous = plat_getRoot();
    std::string deep = root() + "/";
    while (deep.size() < 300)
        deep += std::string(60, 'r') + "/";
    plat_setRoot(deep);
    for (int32_t n = 0; n < 9; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    tmgrEndLoading();
    const fs::path temp = fs::path(deep) / "Temp";
    EXPECT_GE(temp.string().size(), 300u);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 1);
    for (int32_t n = 0; n < 9; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
    tmgrFreeTables();
    EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 0);
    plat_setRoot(previous);
}

TEST_F(RecordStores, MisuseIsAnInternalFailure)
{
    ieTableRecord* record = nullptr;
    EXPECT_INTERNAL_FAILURE(tmgr_beginAdd(IETABLE_CUCHPID, &record));
    EXPECT_INTERNAL_FAILURE(tmgr_recordCount(IETABLE_DEVIMAGE));
    EXPECT_INTERNAL_FAILURE(tmgr_commitAdd(IETABLE_PROCESSOR));
    EXPECT_INTERNAL_FAILURE(tmgr_abandonAdd(IETABLE_PROCESSOR));
    EXPECT_INTERNAL_FAILURE(tmgrInitTables());
    ASSERT_TRUE(add(IETABLE_PROCESSOR, 0));
    EXPECT_INTERNAL_FAILURE(tmgr_getRecord(IETABLE_PROCESSOR, 2)) << "beyond the record being added";
    tmgrEndLoading();
    EXPECT_INTERNAL_FAILURE(tmgr_getRecord(IETABLE_PROCESSOR, 1));
    EXPECT_INTERNAL_FAILURE(tmgr_getRecord(IETABLE_PROCESSOR, -1));
    EXPECT_INTERNAL_FAILURE(tmgr_beginAdd(IETABLE_PROCESSOR, &record)) << "loading has ended";
    // Also while a mismatch resolution runs.
    setInMcfMismatchResolution(1);
    EXPECT_INTERNAL_FAILURE(tmgr_getRecord(IETABLE_PROCESSOR, 1));
    setInMcfMismatchResolution(0);
    tmgrFreeTables();
    EXPECT_INTERNAL_FAILURE(tmgr_recordCount(IETABLE_PROCESSOR));
}

// A 30-record PROC load writes its page four times: with the 9th, 17th and
// 25th records and at the end of loading.
TEST_F(RecordStores, AFailedPageWriteRefusesTheRecordAndLosesNoneBefore)
{
    struct Case {
        PlatFileCall call;
        uint32_t n;
        int32_t kept; // records committed before the refusal
    };
    const Case cases[] = {
        {PlatFileCall::Write, 1, 8},  {PlatFileCall::Write, 2, 16}, {PlatFileCall::Write, 3, 24},
        {PlatFileCall::Write, 4, 30}, {PlatFileCall::Create, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "call " << static_cast<int>(c.call) << " #" << c.n);
        tmgrFreeTables();
        tmgrInitTables();
        plat_failFileCall(c.call, c.n, ERROR_DISK_FULL);
        int32_t committed = 0;
        while (committed < 30 && add(IETABLE_PROCESSOR, committed))
            ++committed;
        EXPECT_EQ(committed, c.kept);
        EXPECT_EQ(tmgr_recordCount(IETABLE_PROCESSOR), c.kept);
        tmgrEndLoading();
        for (int32_t n = 0; n < committed; ++n)
            expectRecord(IETABLE_PROCESSOR, n, n);
        resetFileCalls();
    }
}

TEST_F(RecordStores, AFailedSpillReadEndsTheProgramAfterItsMessageAndLeavesNoFile)
{
    const auto style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    // A forward pass over 30 records reads four pages; each read, and the
    // open before the first, may fail.
    const std::vector<std::pair<PlatFileCall, uint32_t>> faults = {
        {PlatFileCall::Read, 1}, {PlatFileCall::Read, 2}, {PlatFileCall::Read, 3},
        {PlatFileCall::Read, 4}, {PlatFileCall::Open, 1},
    };
    for (const auto& [call, n] : faults) {
        SCOPED_TRACE(testing::Message() << "call " << static_cast<int>(call) << " #" << n);
        tmgrFreeTables();
        tmgrInitTables();
        for (int32_t record = 0; record < 30; ++record)
            ASSERT_TRUE(add(IETABLE_PROCESSOR, record));
        tmgrEndLoading();
        ASSERT_EQ(spillFiles().size(), 1u);
        EXPECT_EXIT(
            {
                setChanged(1);
                std::atexit([] { std::fprintf(stderr, "changed %d at exit\n", static_cast<int>(getChanged())); });
                user.answerBox(IDOK, {"A unrecoverable read error occurred for a temporary work file. KWB will "
                                      "Terminate.",
                                      kAppName, MB_OK | MB_ICONERROR});
                plat_failFileCall(call, n, ERROR_ACCESS_DENIED);
                for (int32_t record = 0; record < 30; ++record)
                    tmgr_getRecord(IETABLE_PROCESSOR, record);
                std::fprintf(stderr, "all read\n");
                std::_Exit(1);
            },
            testing::ExitedWithCode(0), "changed 0 at exit");
        EXPECT_TRUE(spillFiles().empty());
    }
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(RecordStores, AnImportFrameWithNothingBetweenLeavesNothingBehind)
{
    tmgrFreeTables();
    ImportInit();
    for (int32_t n = 0; n < 9; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    ImportTerm();
    EXPECT_TRUE(spillFiles().empty());
    ImportInit();
    ImportTerm();
    EXPECT_TRUE(spillFiles().empty());
    EXPECT_INTERNAL_FAILURE(tmgr_recordCount(IETABLE_PROCESSOR));
    tmgrInitTables();
}

} // namespace
