/*
 * Exercises the writing of configuration files byte by byte and call by call. A test builds a
 * configuration in memory, writes it to an open handle with rdwrt_writeFile or over a path with
 * rdwrt_saveFile, then checks the record sequence, the text shown on stderr, the byte count, the
 * cursor and the folder's contents. The record sizes declared first add up to the size of an empty
 * configuration, which later tests use as their base. Configuration, header, cursor and injected
 * file errors are state shared by the process, so tests start with a new configuration and switch
 * injected errors off again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cfgfile_fixture.h"
#include <plat/fault.h>
#include <plat/kernel.h>

#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "rdwrt_format.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::FileRecord;
using kwbtest::get32;
using kwbtest::recordsOfFile;

// Tests of the writer itself: where they call rdwrt_writeFile directly, they open and close the
// handle themselves, so a failed write leaves the handle to its caller.
class RdWrtWrite : public kwbtest::CfgFileTest {};

// Record sizes of the file format.
constexpr uint32_t kHeader = 19980;
// The length stays the same when there are no machines: an empty configuration writes the full
// 32772 bytes with a count of 0 behind the record's 12-byte head.
constexpr uint32_t kMachines = 32772;
// A 12-byte head, then two 32-bit values: the one checked as present and the one checked as empty.
// Entries, where there are any, add 4 bytes each.
constexpr uint32_t kOrphans = 20;
// A 12-byte head and the terminating NUL, which is written even for an empty text.
constexpr uint32_t kEmptyText = 13;
// sizeof counts the terminating NUL, so this is 12 + 14 = 26. One constant serves for all 20
// titles because the number has two digits from 01 to 20.
constexpr uint32_t kUserFieldTitle = 12 + sizeof "User Field 01";
constexpr uint32_t kEnd = 12;
// 19980 + 32772 + 3 * 20 + 3 * 13 + 20 * 26 + 12 = 53383 bytes. A change to the size of any record
// above shifts this sum and with it the tests that add to it.
constexpr uint32_t kEmptyFile = kHeader + kMachines + 3 * kOrphans + 3 * kEmptyText + 20 * kUserFieldTitle + kEnd;

TEST_F(RdWrtWrite, AnEmptyConfigurationIsItsHeaderListsAndTexts)
{
    newConfiguration();
    std::string file = save("empty.kwb");
    ASSERT_EQ(file.size(), kEmptyFile);

    std::vector<FileRecord> records = recordsOfFile(file);
    // Eight records before the titles, 20 titles and the end record. The count is asserted, not
    // just expected, because the loops below index both lists by it.
    ASSERT_EQ(records.size(), 29u);
    for (uint32_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].sequence, i) << "sequence numbers without gaps";
    struct Expected {
        uint16_t type;
        uint32_t length;
    };
    std::vector<Expected> expected = {{11, kHeader}, {4, kMachines},  {6, kOrphans},   {6, kOrphans},
                                      {6, kOrphans}, {7, kEmptyText}, {8, kEmptyText}, {9, kEmptyText}};
    for (int i = 0; i < 20; ++i)
        expected.push_back({10, kUserFieldTitle});
    expected.push_back({99, kEnd});
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].type, expected[i].type) << i;
        EXPECT_EQ(records[i].length, expected[i].length) << i;
    }
    // Titles start at index 8, so number 20 is at index 27. The explicit length of 14 keeps the
    // NUL in the comparison; a string built from the literal alone would stop before it.
    EXPECT_EQ(file.substr(records[8].at + 12, 14), std::string("User Field 01\0", 14));
    EXPECT_EQ(file.substr(records[27].at + 12, 14), std::string("User Field 20\0", 14));
    for (size_t i = 2; i <= 4; ++i) {
        EXPECT_EQ(get32(file, records[i].at + 12), 0u) << "present";
        EXPECT_EQ(get32(file, records[i].at + 16), 0u) << "empty";
    }
    EXPECT_EQ(get32(file, records[1].at + 12), 0u) << "no machines";

    // The header is the file's first record, so file offsets are also offsets in its record. The
    // type takes just the low 16 bits at offset 8, hence the mask.
    EXPECT_EQ(get32(file, 8) & 0xFFFF, 11u);
    EXPECT_EQ(get32(file, 12), 185u);
    EXPECT_EQ(get32(file, 16), 32768u) << "size hint of pools without blocks";
    EXPECT_EQ(file.substr(20, 8), std::string("MARLOCK\0", 8));
    EXPECT_EQ(get32(file, 244), 4550u);
    EXPECT_EQ(get32(file, 248), static_cast<uint32_t>(KWBMODE_STANDALONE));
    EXPECT_EQ(get32(file, 252), 1u);
    EXPECT_EQ(get32(file, 3260), 0u);
    EXPECT_EQ(get32(file, 3272), 1u);
}

TEST_F(RdWrtWrite, AProductionFileNamesItsCreator)
{
    newConfiguration();
    // The creator field is compared over 13 bytes to show that the rest behind the name is zero: 5
    // characters and 8 NULs here, 7 characters and 6 NULs for the ordinary file.
    EXPECT_EQ(save("plan.kwr", true).substr(20, 13), std::string("KWB/P\0\0\0\0\0\0\0\0", 13));
    EXPECT_EQ(save("plan.kwb", false).substr(20, 13), std::string("MARLOCK\0\0\0\0\0\0", 13));
}

TEST_F(RdWrtWrite, TheUPKORecordBringsItsPoolAndTheSizeHintCountsItsBlock)
{
    newConfiguration();
    auto* upko = reinterpret_cast<tagHUPKO*>(objs_getHUPKOPtrWithCreate());
    // The flag is set apart from the record, and the save has to carry it over. The checks below
    // look for it both in the file and in the record in memory.
    objs_setUPKODetailsNeedRefreshing(1);
    std::string file = save("upko.kwb");

    const PoolHdr* pool = op_getPoolHdr(TYPE_HUPKO);
    EXPECT_EQ(file.size(), kEmptyFile + 20 + 12 + 384);
    // The hint grows by the whole block, not by the one record in use, while the file itself grows
    // by a single 384-byte object.
    EXPECT_EQ(get32(file, 16), 32768 + 384 * op_recordsPerBlock(pool));
    std::vector<FileRecord> records = recordsOfFile(file);
    // Pool and object records go between the header at index 0 and the machines, which move from
    // index 1 to index 3.
    const FileRecord& poolRecord = records.at(1);
    EXPECT_EQ(poolRecord.type, 2);
    EXPECT_EQ(poolRecord.length, 20u);
    EXPECT_EQ(get32(file, poolRecord.at + 12), 384u) << "the record size of the file";
    EXPECT_EQ(get32(file, poolRecord.at + 16), 28u) << "the UPKO pool's index, then 0";
    const FileRecord& object = records.at(2);
    EXPECT_EQ(object.type, 3);
    EXPECT_EQ(object.length, 12u + 384);
    EXPECT_EQ(get32(file, object.at + 12), static_cast<uint32_t>(TYPE_HUPKO));
    // Offset 80 is counted within the object's data, so the record's 12-byte head has to be added:
    // byte 92 of the record.
    EXPECT_EQ(get32(file, object.at + 12 + 80), 1u) << "the process flag is saved with the UPKO record";
    EXPECT_EQ(upko->lDetailsNeedRefreshing, 1);
    EXPECT_EQ(records.at(3).type, 4);
}

TEST_F(RdWrtWrite, AWriteTheFileRefusesSaysItIsWriteProtected)
{
    newConfiguration();
    writeFile(pathOf("readonly.kwb"), "");
    OFSTRUCT info;
    HFILE file = OpenFile(pathOf("readonly.kwb").c_str(), &info, OF_READ);
    // Starts at a value other than 0 so that the last check proves the writer cleared it on
    // failure, rather than finding it untouched.
    uint32_t bytes = 7;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rdwrt_writeFile(file, "readonly.kwb", FALSE, &bytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              box("Cannot open file readonly.kwb.\r\n\r\nPerhaps the disk is write protected."));
    _lclose(file);
    EXPECT_EQ(bytes, 0u);
}

TEST_F(RdWrtWrite, WritingWithoutAHeaderOrOutValueIsAnInternalFailure)
{
    uint32_t bytes = 0;
    // No configuration has been made here, so the header is missing while the out value is valid.
    // The next call has a header and lacks the out value, which keeps the two causes apart.
    EXPECT_INTERNAL_FAILURE(rdwrt_writeFile(HFILE_ERROR, "x.kwb", FALSE, &bytes));
    savehdr_initNew();
    EXPECT_INTERNAL_FAILURE(rdwrt_writeFile(HFILE_ERROR, "x.kwb", FALSE, nullptr));
}

TEST_F(RdWrtWrite, DeveloperChecksShowWhatIsWritten)
{
    newConfiguration();
    // Set before debugging is switched on and before the save, because the expected box lists the
    // poison bit and its text along with the version history.
    savehdr_setPoison(0);
    setDebug(1);
    kwbtest::ScriptedUser user;
    // The whole text is compared, line ends and the trailing blank included, so a change of
    // wording in the writer's debug output has to be made here too.
    user.answerBox(IDOK, {.text = "Writing database version (full name): 185.4550.STANDALONE\r\n"
                                  "General poison bit is set.\r\nPoison details found:\r\n"
                                  "          Support for enhanced device VOLSER\r\n"
                                  "Num versions in history:  1\r\n185.4550.S ",
                          .caption = "Debug",
                          .style = MB_OK});
    save("debug.kwb");
}

TEST_F(RdWrtWrite, AfterASaveTheWorkingHeaderCarriesNoPoisonBits)
{
    newConfiguration();
    savehdr_setPoison(3);
    std::string file = save("poisoned.kwb");
    // The bit is cleared in the working header only after it has reached the file, so the two
    // copies differ on purpose: 3 in the file, 0 in memory.
    EXPECT_EQ(poison_getKind(reinterpret_cast<const uint8_t*>(file.data()), 3), 3) << "the file carries it";
    EXPECT_EQ(poison_getKind(savehdr_get(), 3), 0);
    // Texts lie 128 bytes apart from offset 3564, so the text of bit 3 is at 3564 + 384 = 3948.
    // Clearing a bit leaves its text alone.
    EXPECT_STREQ(reinterpret_cast<const char*>(savehdr_get() + 3564 + 3 * 128), poison_getText(3)) << "the text stays";
}

// The orphan list is the one record whose length the configuration decides:
// the longest that fits the record buffer saves and reads back, one more
// entry is an internal failure before a byte of it is written.
TEST_F(RdWrtWrite, AnOrphanListLongerThanTheRecordBufferIsAnInternalFailure)
{
    // Each entry takes 4 bytes behind the fixed part. The division rounds down, so this is the
    // largest count that fits and one more goes past the buffer whatever the remainder is.
    const uint32_t fits = (rdwrtRecordBufferSize() - RDWRT_ORPHANREC_SIZE) / 4;
    auto orphansOf = [](uint32_t n) {
        newConfiguration();
        OCL orphans = ocl_new(static_cast<int32_t>(n));
        for (uint32_t i = 0; i < n; ++i)
            orphans = ocl_add(orphans, reinterpret_cast<intptr_t>(undo_saveNew(TYPE_SWITCH)));
        // The list in place is deleted before the new one takes over; setting the new one first
        // would make this call delete the list just built.
        ocl_del(getOCLSwitchOrphans());
        setOCLSwitchOrphans(orphans);
    };
    orphansOf(fits);
    std::string file = save("longest.kwb");
    std::vector<FileRecord> records = recordsOfFile(file);
    // Three orphan records share one type and the switches' list is written last, so the search
    // runs from the back; from the front it would find another, empty list.
    auto switches =
        std::find_if(records.rbegin(), records.rend(), [](const FileRecord& r) { return r.type == RDWRT_REC_ORPHANS; });
    ASSERT_NE(switches, records.rend());
    EXPECT_EQ(switches->length, RDWRT_ORPHANREC_SIZE + 4 * fits);
    EXPECT_LE(switches->length, rdwrtRecordBufferSize());
    Loaded r = load("longest.kwb");
    ASSERT_TRUE(r.ok) << r.detail;
    EXPECT_EQ(ocl_size(getOCLSwitchOrphans()), static_cast<int32_t>(fits));

    orphansOf(fits + 1);
    OFSTRUCT info;
    HFILE out = OpenFile(pathOf("longer.kwb").c_str(), &info, OF_CREATE);
    uint32_t bytes = 0;
    testing::internal::CaptureStderr();
    EXPECT_INTERNAL_FAILURE(rdwrt_writeFile(out, "longer.kwb", FALSE, &bytes));
    // The text tells this failure from other internal failures, which would satisfy the check
    // above just as well.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("orphan list needs"), std::string::npos);
    _lclose(out);
}

// The hourglass stands while the file is written and is gone on every way
// out: a success, a failure (before its box), an exception from a box.
TEST_F(RdWrtWrite, TheHourglassIsShownWhileWritingAndGoneOnEveryWayOut)
{
    newConfiguration();
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // A known cursor is set first, so that the later comparisons show the earlier cursor restored
    // and not merely the hourglass removed.
    SetCursor(arrow);
    save("plain.kwb");
    EXPECT_EQ(GetCursor(), arrow);

    writeFile(pathOf("readonly.kwb"), "");
    OFSTRUCT info;
    HFILE readOnly = OpenFile(pathOf("readonly.kwb").c_str(), &info, OF_READ);
    uint32_t bytes = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rdwrt_writeFile(readOnly, "readonly.kwb", FALSE, &bytes));
    testing::internal::GetCapturedStderr();
    _lclose(readOnly);
    EXPECT_EQ(GetCursor(), arrow);

    setDebug(1);
    HCURSOR during = nullptr;
    {
        kwbtest::ScriptedUser user;
        // No answer is scripted, so the debug box ends up in this handler. It runs while the write
        // is still under way, which makes it the place to read the cursor, and its exception then
        // leaves through the writer.
        user.onFailure([&](const std::string& why) {
            during = GetCursor();
            throw kwbtest::ScriptFailure(why);
        });
        HFILE file = OpenFile(pathOf("debug.kwb").c_str(), &info, OF_CREATE);
        EXPECT_THROW(rdwrt_writeFile(file, "debug.kwb", FALSE, &bytes), kwbtest::ScriptFailure);
        _lclose(file);
    }
    EXPECT_EQ(during, LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(GetCursor(), arrow);
    // The right cursor alone would not reveal an entry left behind. Taking one from an empty stack
    // is an internal failure, so this proves that pushes and pops were balanced.
    EXPECT_INTERNAL_FAILURE(popCursor()) << "nothing left on the cursor stack";
}

// A save numbers every record by its slot position, the records of full
// blocks (which the numbering leaves to the writer's walk) as well, also
// when a write fails before the walk reached them.
TEST_F(RdWrtWrite, ASaveNumbersEverySlotByItsPositionAlsoWhenAWriteFails)
{
    newConfiguration();
    // Over 1 MiB of images, so that the first write comes halfway through.
    std::vector<tagHEADER*> cables;
    for (int i = 0; i < 20000; ++i)
        cables.push_back(undo_saveNew(TYPE_CABLE));
    // This gives both kinds of block: block 0 has a free slot, the others are full. Cables behind
    // the gap keep their slots, so their expected numbers skip the deleted one.
    op_delete(cables[1]); // block 0 counts a free slot, the rest none
    cables.erase(cables.begin() + 1);
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        // Overwritten before each round. Otherwise the numbers left by the successful save would
        // let the failing one pass without numbering anything.
        for (tagHEADER* cable : cables)
            cable->recno = 0x00ABCDEF;
        OFSTRUCT info;
        HFILE file = OpenFile(pathOf("numbered.kwb").c_str(), &info, OF_CREATE);
        plat_failFileCall(PlatFileCall::Write, fails ? 1 : 0, ERROR_WRITE_FAULT);
        uint32_t bytes = 0;
        testing::internal::CaptureStderr();
        // The result must be the opposite of fails: TRUE when no error is injected, FALSE when the
        // first write is refused.
        EXPECT_NE(rdwrt_writeFile(file, "numbered.kwb", FALSE, &bytes), fails);
        testing::internal::GetCapturedStderr();
        plat_failFileCall(PlatFileCall::Write, 0, 0);
        _lclose(file);
        for (tagHEADER* cable : cables)
            ASSERT_EQ(cable->recno, op_slotPosition(cable));
    }
}

// A block that counts no free slot but holds one (a count gone wrong) saves
// as it did before its slots were taken on trust: a file without the free
// slot, unless a record names the slot, which is an internal failure before
// the file is complete, wherever the record lies.
TEST_F(RdWrtWrite, AFullBlockWhoseCountIsWrongSavesWhatItHolds)
{
    struct Case {
        const char* what;
        int namedFromBlock; // -1: named by nothing
        bool countWrong;
    } cases[] = {
        {"the count right", 0, false},
        {"the freed slot named by nothing", -1, true},
        {"the freed slot named from a block written before", 0, true},
        {"the freed slot named from a block written after", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newConfiguration();
        // Records of one pool are needed, so all are made with the same kind and capacity, and the
        // pool is reached through the first record's block.
        tagPSC* first = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
        PoolHdr* pool = first->hdr.block->pool;
        const uint32_t perBlock = op_recordsPerBlock(pool);
        std::vector<tagPSC*> blocks{first};
        // Two full blocks and one record more, which opens a third block. Block 1 is therefore
        // full and has a neighbour written before it and one written after it.
        while (blocks.size() < 2 * perBlock + 1)
            blocks.push_back(psc_new(&pscElemKinds[PSC_KIND_POINTER], 4));
        ASSERT_EQ(pool->blockCount, 3);
        tagPSC* freed = blocks[perBlock + 7];                                      // in block 1
        // For block 2 this is 2 * perBlock, the first record of the third block. For -1 the
        // product wraps around and is not used, as both uses are guarded.
        const uint32_t namer = static_cast<uint32_t>(c.namedFromBlock) * perBlock; // its block's first
        if (c.namedFromBlock >= 0)
            psc_append(&blocks[namer], &freed);
        // Only the type is changed, not the block's count, which is exactly the mismatch wanted.
        // Deleting the record properly would correct the count as well.
        if (c.countWrong)
            freed->hdr.type = TYPE_FREE;
        ASSERT_EQ(freed->hdr.block->freeSlots, 0u);
        if (c.namedFromBlock >= 0 && c.countWrong) {
            OFSTRUCT info;
            HFILE file = OpenFile(pathOf("named.kwb").c_str(), &info, OF_CREATE);
            uint32_t bytes = 0;
            testing::internal::CaptureStderr();
            EXPECT_INTERNAL_FAILURE(rdwrt_writeFile(file, "named.kwb", FALSE, &bytes));
            // The record is named by its number, which equals namer because the records were made
            // in slot order from an empty pool.
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "TYPE_PSC____16.aElems of record " + std::to_string(namer) +
                          ": reference names a record the field does not allow\n");
            _lclose(file);
            continue;
        }
        save("saved.kwb");
        Loaded r = load("saved.kwb");
        ASSERT_TRUE(r.ok) << r.detail;
        // With a wrong count the freed record is missing after loading, and every other one has to
        // be there.
        EXPECT_EQ(op_countObjs(op_getPoolHdrType(pool)), static_cast<int32_t>(blocks.size()) - (c.countWrong ? 1 : 0));
    }
}

// The save through a temporary file.

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Saves go to a subfolder of their own, so a listing of it shows any temporary file left behind;
// files written for comparison stay outside it.
class RdWrtSave : public kwbtest::CfgFileTest {
protected:
    void SetUp() override
    {
        CfgFileTest::SetUp();
        std::filesystem::create_directories(pathOf("plans"));
        newConfiguration();
    }
};

TEST_F(RdWrtSave, TheFileIsPutInPlaceOnlyWhenEverythingIsWritten)
{
    writeFile(pathOf("plans/plan.kwb"), "the last good file");
    uint32_t bytes = 0;
    ASSERT_TRUE(rdwrt_saveFile(pathOf("plans/plan.kwb").c_str(), FALSE, nullptr, nullptr, &bytes));
    EXPECT_EQ(bytes, kEmptyFile);
    EXPECT_EQ(filesIn(pathOf("plans")), std::vector<std::string>{"plan.kwb"});
    // The detour through a temporary file must not change a byte compared with a direct write of
    // the same configuration.
    EXPECT_EQ(readFile(pathOf("plans/plan.kwb")), save("direct.kwb"));
}

TEST_F(RdWrtSave, AFailureBehindTheDataLeavesTheLastGoodFile)
{
    writeFile(pathOf("plans/plan.kwr"), "the last good file");
    struct Cache {
        uint32_t dataBytes = 0;
    } cache;
    // Called once the data is written and before the old file is replaced, so returning FALSE
    // still abandons the save. The lambda captures nothing, as it is passed as a plain function;
    // its state travels through the context pointer.
    auto failing = [](HFILE, uint32_t dataBytes, void* context) -> BOOL {
        static_cast<Cache*>(context)->dataBytes = dataBytes;
        return FALSE;
    };
    uint32_t bytes = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rdwrt_saveFile(pathOf("plans/plan.kwr").c_str(), TRUE, failing, &cache, &bytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the callee tells its own failure";
    EXPECT_EQ(cache.dataBytes, kEmptyFile);
    EXPECT_EQ(readFile(pathOf("plans/plan.kwr")), "the last good file");
    EXPECT_EQ(filesIn(pathOf("plans")), std::vector<std::string>{"plan.kwr"}) << "no temporary file is left";
}

// The file saved keeps the permissions of the one it replaces; a read-only
// file is not replaced.
TEST_F(RdWrtSave, TheFileKeepsItsPermissionsAndAReadOnlyFileIsNotReplaced)
{
    namespace fs = std::filesystem;
    const std::string path = pathOf("plans/plan.kwb");
    writeFile(path, "the last good file");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    uint32_t bytes = 0;
    ASSERT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes));
    // The replacement is a new file, so these permissions have to be carried over to it from the
    // old one.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    writeFile(path, "the last good file");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              box("Cannot open file " + path + ".\r\n\r\nPerhaps the disk is write protected."));
    EXPECT_EQ(readFile(path), "the last good file");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(filesIn(pathOf("plans")), std::vector<std::string>{"plan.kwb"}) << "no temporary file is left";
    fs::permissions(path, fs::perms::owner_all);
}

TEST_F(RdWrtSave, AProductionFileCarriesItsCacheSectionBehindTheData)
{
    // The cache section starts at the first 512-byte boundary behind the data.
    auto cache = [](HFILE file, uint32_t dataBytes, void*) -> BOOL {
        // Rounds up to a multiple of 512: 53383 data bytes give 105 * 512 = 53760, so 377 zero
        // bytes are padded. Data ending on a boundary gets no padding.
        uint32_t at = (dataBytes + 511) / 512 * 512;
        std::string pad(at - dataBytes, '\0');
        return _lwrite(file, pad.data(), static_cast<UINT>(pad.size())) == pad.size() && _lwrite(file, "CACHE", 5) == 5;
    };
    uint32_t bytes = 0;
    ASSERT_TRUE(rdwrt_saveFile(pathOf("plans/plan.kwr").c_str(), TRUE, cache, nullptr, &bytes));
    std::string file = readFile(pathOf("plans/plan.kwr"));
    EXPECT_EQ(file.size(), (kEmptyFile + 511) / 512 * 512 + 5);
    EXPECT_EQ(file.substr(file.size() - 5), "CACHE");
}

TEST_F(RdWrtSave, AFolderThatCannotTakeTheFileFailsTheSave)
{
    uint32_t bytes = 0;
    testing::internal::CaptureStderr();
    // The save does not create a missing folder; it fails and reports the system's error number
    // and text.
    EXPECT_FALSE(rdwrt_saveFile(pathOf("missing/plan.kwb").c_str(), FALSE, nullptr, nullptr, &bytes));
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, box("Error writing " + pathOf("missing/plan.kwb") + ".\r\n\r\n3: Path not found"));
}

TEST_F(RdWrtSave, EachRefusalOfTheSystemIsToldByItsCauseAndLeavesTheLastGoodFile)
{
    const std::string path = pathOf("plans/plan.kwb");
    const std::string diskFull = "Error writing " + path + ".\r\n\r\nThe disk is probably full.";
    const std::string readOnly = "Cannot open file " + path + ".\r\n\r\nPerhaps the disk is write protected.";
    const std::string ioError = "Error writing " + path + ".\r\n\r\n29: Write fault";
    struct Case {
        PlatFileCall call;
        DWORD error;
        // Refers to the strings declared above, which outlive the table.
        const std::string& text;
    } cases[] = {
        {PlatFileCall::Create, ERROR_ACCESS_DENIED, readOnly}, {PlatFileCall::Create, ERROR_DISK_FULL, diskFull},
        {PlatFileCall::Write, ERROR_DISK_FULL, diskFull},      {PlatFileCall::Write, ERROR_WRITE_FAULT, ioError},
        {PlatFileCall::Flush, ERROR_WRITE_FAULT, ioError},     {PlatFileCall::Flush, ERROR_DISK_FULL, diskFull},
        {PlatFileCall::Close, ERROR_DISK_FULL, diskFull},      {PlatFileCall::Rename, ERROR_ACCESS_DENIED, readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.call));
        SCOPED_TRACE(c.error);
        writeFile(path, "the last good file");
        uint32_t bytes = 0;
        // Makes the first call of this kind fail with the given error. The text depends on the
        // error and not on the step: a full disk reads the same at create, write, flush and close.
        plat_failFileCall(c.call, 1, c.error);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), box(c.text));
        // Switched off before the folder is checked and before the next round, which must meet
        // only its own error.
        plat_failFileCall(c.call, 0, 0);
        EXPECT_EQ(readFile(path), "the last good file");
        EXPECT_EQ(filesIn(pathOf("plans")), std::vector<std::string>{"plan.kwb"}) << "no temporary file is left";
    }
}

TEST_F(RdWrtSave, AFolderNotPutOnDiskAfterTheMoveLeavesTheSaveMadeAndSaysSo)
{
    const std::string path = pathOf("plans/plan.kwb");
    writeFile(path, "the last good file");
    uint32_t bytes = 0;
    plat_failFileCall(PlatFileCall::SyncFolder, 1, ERROR_WRITE_FAULT);
    testing::internal::CaptureStderr();
    // By now the new file has replaced the old one, so the save reports success with a warning.
    // FALSE would tell the caller that the last good file is still there.
    EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              box("The changes to " + path +
                  " have been saved, however they may not survive a power loss: the folder of the file could not be "
                  "written to disk.\r\n\r\n29: Write fault"));
    plat_failFileCall(PlatFileCall::SyncFolder, 0, 0);
    EXPECT_EQ(bytes, kEmptyFile);
    EXPECT_EQ(readFile(path), save("direct.kwb"));
    EXPECT_EQ(filesIn(pathOf("plans")), std::vector<std::string>{"plan.kwb"});
}

TEST_F(RdWrtSave, OnlyTheTemporaryFilesThatSavesLeftAreRemoved)
{
    const std::string image = save("image.kwb");
    const std::string production = save("image.kwr", true);
    auto left = [&](const std::string& name, const std::string& bytes) { writeFile(pathOf("plans/" + name), bytes); };
    // Removed are names of KWB, four hexadecimal digits and .TMP in either case, if the content is
    // a save's, whole or cut short, or empty. Foreign content (0005), letters that are no digits
    // (WXYZ), five digits (00007) and other names stay.
    left("KWB0001.TMP", image);
    left("kwb00a2.tmp", production);
    left("KWB0003.TMP", "");
    left("KWB0004.TMP", image.substr(0, 100));
    left("KWB0005.TMP", "somebody else's temporary file");
    left("KWB0006.TMP", image);
    left("KWBWXYZ.TMP", image);
    left("KWB00007.TMP", image);
    left("notes.txt", image);
    // A save still writing holds its file locked.
    HANDLE writing = CreateFile(pathOf("plans/KWB0006.TMP").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    uint32_t bytes = 0;
    ASSERT_TRUE(rdwrt_saveFile(pathOf("plans/plan.kwb").c_str(), FALSE, nullptr, nullptr, &bytes));
    EXPECT_EQ(filesIn(pathOf("plans")), (std::vector<std::string>{"KWB00007.TMP", "KWB0005.TMP", "KWB0006.TMP",
                                                                  "KWBWXYZ.TMP", "notes.txt", "plan.kwb"}));
    EXPECT_EQ(readFile(pathOf("plans/KWB0005.TMP")), "somebody else's temporary file");
    // Once the save that held it ended, the next save takes it away too.
    ASSERT_TRUE(CloseHandle(writing));
    ASSERT_TRUE(rdwrt_saveFile(pathOf("plans/plan.kwb").c_str(), FALSE, nullptr, nullptr, &bytes));
    EXPECT_EQ(filesIn(pathOf("plans")),
              (std::vector<std::string>{"KWB00007.TMP", "KWB0005.TMP", "KWBWXYZ.TMP", "notes.txt", "plan.kwb"}));
}

} // namespace
