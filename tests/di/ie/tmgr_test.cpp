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
#include "di/traccess.h"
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

size_t recordSize(int32_t tableId)
{
    return static_cast<size_t>(ierec::kRecordSizes[static_cast<size_t>(tableId)]);
}

// The catalogue indexes of the table's fields.
std::vector<int32_t> fieldsOf(int32_t tableId)
{
    std::vector<int32_t> fields;
    for (size_t f = 0; f < iecat::kCatalogue.size(); ++f)
        if (iecat::kCatalogue[f].tableId == tableId)
            fields.push_back(static_cast<int32_t>(f));
    return fields;
}

// Every value of a record says which table and record it is, so that a
// record read back from the wrong place shows: texts from empty to their
// full width, numbers of both signs, and in every third record given flags
// other than 0 and 1. What lies between the values is filled too.
void fillRecord(ieTableRecord* record, int32_t tableId, int32_t number)
{
    std::memset(record, 0xA5, recordSize(tableId));
    record->tableId = tableId;
    record->fileIndex = number % 3;
    record->lineNumber = number + 2;
    std::snprintf(record->keyText, sizeof record->keyText, "%d.%d", tableId, number);
    for (int32_t f : fieldsOf(tableId)) {
        const ieCatalogueField& field = iecat::kCatalogue[static_cast<size_t>(f)];
        traccess_setGiven(record, f, number % 3 == 2 ? f % 5 - 2 : (number + f) % 2);
        switch (field.value) {
        case IeValue::Text: {
            std::string text(static_cast<size_t>((number * 7 + f * 3) % (field.width + 1)), '\0');
            for (size_t i = 0; i < text.size(); ++i)
                text[i] = static_cast<char>('!' + (tableId * 31 + number * 7 + f + static_cast<int32_t>(i) * 13) % 90);
            ASSERT_TRUE(traccessTrySetText(record, f, text.c_str()));
            break;
        }
        case IeValue::Int32:
            traccess_setInt(record, f, (number * 1000 + f) * (f % 2 != 0 ? -1 : 1));
            break;
        case IeValue::Real32:
            traccess_setReal(record, f, static_cast<float>(number) + static_cast<float>(f) / 8);
            break;
        }
    }
}

// At most the bytes of the record's values packed: each text and its zero,
// five for a number or a given flag, four for a real, and the header's.
size_t valueBytes(int32_t tableId, int32_t number)
{
    std::vector<int32_t> buffer(recordSize(tableId) / sizeof(int32_t) + 1);
    auto* record = reinterpret_cast<ieTableRecord*>(buffer.data());
    fillRecord(record, tableId, number);
    size_t bytes = 5 + 5 + std::strlen(record->keyText) + 1 + 1;
    for (int32_t f : fieldsOf(tableId)) {
        const IeValue value = iecat::kCatalogue[static_cast<size_t>(f)].value;
        bytes += 5 + (value == IeValue::Text     ? std::strlen(traccess_text(record, f)) + 1
                      : value == IeValue::Real32 ? 4
                                                 : 5);
    }
    return bytes;
}

// The record as fillRecord made it, value by value.
void expectValues(const ieTableRecord* record, int32_t tableId, int32_t number)
{
    std::vector<int32_t> buffer(recordSize(tableId) / sizeof(int32_t) + 1);
    auto* expected = reinterpret_cast<ieTableRecord*>(buffer.data());
    fillRecord(expected, tableId, number);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->tableId, tableId);
    EXPECT_EQ(record->fileIndex, expected->fileIndex);
    EXPECT_EQ(record->lineNumber, expected->lineNumber);
    EXPECT_STREQ(record->keyText, expected->keyText);
    for (int32_t f : fieldsOf(tableId)) {
        SCOPED_TRACE(iecat::kCatalogue[static_cast<size_t>(f)].fieldName);
        EXPECT_EQ(traccess_given(record, f), traccess_given(expected, f));
        switch (iecat::kCatalogue[static_cast<size_t>(f)].value) {
        case IeValue::Text:
            EXPECT_STREQ(traccess_text(record, f), traccess_text(expected, f));
            break;
        case IeValue::Int32:
            EXPECT_EQ(traccess_int(record, f), traccess_int(expected, f));
            break;
        case IeValue::Real32:
            EXPECT_EQ(traccess_real(record, f), traccess_real(expected, f));
            break;
        }
    }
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
        fillRecord(record, tableId, number);
        tmgr_commitAdd(tableId);
        if (slot)
            *slot = record;
        return true;
    }

    // The key first, as the tally asks for it, so that it is read where the
    // record lies rather than from the record handed out before.
    static void expectRecord(int32_t tableId, int32_t index, int32_t number)
    {
        SCOPED_TRACE(testing::Message() << "record " << index << " of table " << tableId);
        const std::string key = tmgr_getKey(tableId, index);
        EXPECT_EQ(key, std::to_string(tableId) + "." + std::to_string(number));
        expectValues(tmgr_getRecord(tableId, index), tableId, number);
        EXPECT_EQ(tmgr_getKey(tableId, index), key);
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
    // The page goes packed: the values' bytes, not the eight slots'.
    size_t values = 5;
    for (int32_t n = 0; n < 8; ++n)
        values += valueBytes(IETABLE_PROCESSOR, n);
    EXPECT_LE(fs::file_size(file), values);
    EXPECT_LT(fs::file_size(file), static_cast<uintmax_t>(TMGR_PAGE_SIZE / 4));
    EXPECT_EQ(tmgr_recordCount(IETABLE_PROCESSOR), 9);
    tmgrEndLoading();
    for (int32_t n = 0; n < 9; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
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
        EXPECT_EQ(plat_fileCallCount(PlatFileCall::Write), static_cast<size_t>(kept / 8)) << "every kept page, once";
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

// Twenty records lie on three pages: 0 to 7, 8 to 15 and 16 to 19, the
// last still in memory after loading.
TEST_F(RecordStores, AReadLoadsThePageOfTheAskedRecordAndAForwardPassReadsEachPageOnce)
{
    for (int32_t n = 0; n < 20; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    tmgrEndLoading();
    resetFileCalls();

    for (int32_t n = 16; n < 20; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 0u);
    expectRecord(IETABLE_PROCESSOR, 3, 3);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 1u);
    for (int32_t n = 0; n < 8; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 1u) << "records 0 to 7 came with record 3";
    expectRecord(IETABLE_PROCESSOR, 12, 12);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 2u);
    expectRecord(IETABLE_PROCESSOR, 19, 19);
    expectRecord(IETABLE_PROCESSOR, 11, 11);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 4u);

    resetFileCalls();
    for (int32_t n = 0; n < 20; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Read), 3u) << "each page once";
}

// Each page is written once: when it is full, or at the end of loading.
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
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Write), 4u);
    tmgrEndLoading();
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Write), 6u);
    EXPECT_EQ(openSpillFiles(), 0u);
    for (int32_t n = 0; n < 20; ++n) {
        expectRecord(IETABLE_PROCESSOR, n, n);
        expectRecord(IETABLE_PARTITION, n, n);
        EXPECT_LE(openSpillFiles(), 1u);
    }
}

// A read during loading sends the page being filled to the file; the
// records added after it are read back with it, and the page is written
// again in its place: the file is the one a load without the read writes.
TEST_F(RecordStores, AReadDuringLoadingWritesThePageBeingFilledAgainInItsPlace)
{
    for (int32_t n = 0; n < 20; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    expectRecord(IETABLE_PROCESSOR, 3, 3);
    for (int32_t n = 20; n < 24; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    tmgrEndLoading();
    ASSERT_EQ(spillFiles().size(), 1u);
    const std::string withRead = readFile(spillFiles().front().string());
    for (int32_t n = 0; n < 24; ++n)
        expectRecord(IETABLE_PROCESSOR, n, n);

    budget("0");
    for (int32_t n = 0; n < 24; ++n)
        ASSERT_TRUE(add(IETABLE_PROCESSOR, n));
    tmgrEndLoading();
    ASSERT_EQ(spillFiles().size(), 1u);
    EXPECT_EQ(readFile(spillFiles().front().string()), withRead);
}

// Every stored table, its records over three pages and more, kept and
// spilled: a slot narrower than its record, or a page given more records
// than it holds, shows as another record's values.
TEST_F(RecordStores, EveryTablesRecordsReadBackUnchangedOverSeveralPages)
{
    for (const char* setting : {static_cast<const char*>(nullptr), "0"}) {
        SCOPED_TRACE(setting != nullptr ? setting : "default");
        budget(setting);
        std::vector<std::pair<int32_t, int32_t>> added;
        for (int32_t tableId = 0; tableId < IETABLE_COUNT; ++tableId) {
            if (kIeSlotSizes[static_cast<size_t>(tableId)] == 0)
                continue;
            const int32_t records = 3 * (TMGR_PAGE_SIZE / static_cast<int32_t>(recordSize(tableId))) + 2;
            for (int32_t n = 0; n < records; ++n)
                ASSERT_TRUE(add(tableId, n));
            added.emplace_back(tableId, records);
        }
        EXPECT_EQ(spillFiles().empty(), setting == nullptr);
        tmgrEndLoading();
        for (const auto& [tableId, records] : added) {
            EXPECT_EQ(tmgr_recordCount(tableId), records);
            for (int32_t n = 0; n < records; ++n)
                expectRecord(tableId, n, n);
        }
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
    // More cable records than a page holds.
    for (int32_t n = 0; n <= TMGR_PAGE_SIZE / static_cast<int32_t>(recordSize(IETABLE_CABLE)); ++n)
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
    // A forward pass over four pages' records reads each page; each read,
    // and the open before the first, may fail, and the file may have been
    // cut short or overwritten behind the store's back. Processor records
    // are kept packed, cable records in fixed slots.
    struct Store {
        int32_t tableId;
        int32_t records;
    };
    const Store stores[] = {
        {IETABLE_PROCESSOR, 30},
        {IETABLE_CABLE, 3 * (TMGR_PAGE_SIZE / static_cast<int32_t>(recordSize(IETABLE_CABLE))) + 6}};
    enum class Damage { None, Cut, Overwritten };
    struct Fault {
        PlatFileCall call;
        uint32_t n; // 0: none
        Damage damage;
    };
    const Fault faults[] = {
        {PlatFileCall::Read, 1, Damage::None},        {PlatFileCall::Read, 2, Damage::None},
        {PlatFileCall::Read, 3, Damage::None},        {PlatFileCall::Read, 4, Damage::None},
        {PlatFileCall::Open, 1, Damage::None},        {PlatFileCall::Read, 0, Damage::Cut},
        {PlatFileCall::Read, 0, Damage::Overwritten},
    };
    for (const auto& [tableId, records] : stores)
        for (const auto& [call, n, damage] : faults) {
            SCOPED_TRACE(testing::Message() << "table " << tableId << " call " << static_cast<int>(call) << " #" << n
                                            << " damage " << static_cast<int>(damage));
            tmgrFreeTables();
            tmgrInitTables();
            for (int32_t record = 0; record < records; ++record)
                ASSERT_TRUE(add(tableId, record));
            tmgrEndLoading();
            ASSERT_EQ(spillFiles().size(), 1u);
            const fs::path file = spillFiles().front();
            if (damage == Damage::Cut)
                fs::resize_file(file, fs::file_size(file) / 2);
            if (damage == Damage::Overwritten) {
                const std::string bytes(static_cast<size_t>(fs::file_size(file)), '\xFF');
                std::FILE* out = std::fopen(file.c_str(), "wb");
                ASSERT_NE(out, nullptr);
                EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
                std::fclose(out);
            }
            EXPECT_EXIT(
                {
                    setChanged(1);
                    std::atexit([] { std::fprintf(stderr, "changed %d at exit\n", static_cast<int>(getChanged())); });
                    user.answerBox(IDOK, {"A unrecoverable read error occurred for a temporary work file. KWB will "
                                          "Terminate.",
                                          kAppName, MB_OK | MB_ICONERROR});
                    if (n > 0)
                        plat_failFileCall(call, n, ERROR_ACCESS_DENIED);
                    for (int32_t record = 0; record < records; ++record)
                        tmgr_getRecord(tableId, record);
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
