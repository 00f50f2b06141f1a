/*
 * Checks that a configuration survives the way to a file and back. The tests build records in the
 * store, save them, read the file and compare, often by saving once more and expecting the same
 * bytes, which covers every record at once. Some edit the saved bytes in between, to imitate an
 * earlier or later release or a padded file. Each load replaces the store, so pointers to records
 * from before it are not used afterwards, and values needed later are copied out first.
 * Process-wide flags survive a load unless the file sets them, so tests put them to the opposite
 * value beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cfgfile_fixture.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/pstring.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "pool_model.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::FileRecord;
using kwbtest::get32;
using kwbtest::put32;
using kwbtest::recordsOfFile;

class RdWrtRead : public kwbtest::CfgFileTest {
protected:
    // Creates a machine with three arrays of its own, so that reading it back has references to
    // resolve. lstrcpyn cuts the abbreviation to the field and leaves room for the NUL.
    static tagMACHINE* machine(const char* abbrev)
    {
        auto* m = reinterpret_cast<tagMACHINE*>(undo_saveNew(TYPE_MACHINE));
        m->vlaDomains = vla_saveNew(1);
        m->vlaPaths = vla_saveNew(1);
        m->vlaFloatingPaths = vla_saveNew(1);
        lstrcpyn(m->szAbbrev, abbrev, sizeof m->szAbbrev);
        return m;
    }

    // The list takes the order of the vector, which need not be the order of the records in their
    // pool. The count is set to match, so entries from a longer earlier list no longer count.
    static void keepMachines(const std::vector<tagHEADER*>& machines)
    {
        for (size_t i = 0; i < machines.size(); ++i)
            setLPMachine(reinterpret_cast<tagMACHINE*>(machines[i]), static_cast<int32_t>(i));
        setNMachines(static_cast<int32_t>(machines.size()));
    }

    // The record numbers of a pool's records in a file, in file order.
    static std::vector<uint32_t> numbersInFile(const std::string& file, OBJTYPEID type)
    {
        std::vector<uint32_t> numbers;
        // Offset 16 means two things: in a pool record its low 16 bits are the pool's index, in an
        // object or string record it is the record number. The records after a pool record belong
        // to that pool until the next one; -1 matches none before the first.
        int32_t pool = -1;
        for (const FileRecord& r : recordsOfFile(file)) {
            if (r.type == RDWRT_REC_POOL)
                pool = static_cast<int32_t>(get32(file, r.at + 16) & 0xFFFF);
            else if ((r.type == RDWRT_REC_OBJECT || r.type == RDWRT_REC_STRING) && pool == op_poolIndexOfType(type))
                numbers.push_back(get32(file, r.at + 16));
        }
        return numbers;
    }
};

TEST_F(RdWrtRead, AModelOfEveryTypeComesBackByteForByte)
{
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        newConfiguration();
        kwbtest::PoolModel model(seed);
        model.build(false);
        keepMachines(model.of(TYPE_MACHINE));
        for (tagHEADER* c : model.of(TYPE_CONTROLLER))
            addOCLPCuOrphans(c);
        addOCLHosOrphans(model.of(TYPE_HOS).at(0));
        // Setting the pointer to null after the deletion makes the list absent rather than empty.
        // The file keeps these two states apart, and the check after the load expects null, not a
        // list of size zero.
        ocl_del(getOCLSwitchOrphans());
        setOCLSwitchOrphans(nullptr);
        setChartTitle("Plant A");
        setChartFoot2("second footer");
        lstrcpy(getSZUserFieldTitle(19), "Owner");
        // Copied before the load, which replaces the records the model points to. Later checks use
        // only the sizes of the model's lists.
        char abbrev[4];
        memcpy(abbrev, reinterpret_cast<tagMACHINE*>(model.of(TYPE_MACHINE).at(0))->szAbbrev, 4);

        std::string a = save("a.kwb");
        Loaded r = load("a.kwb");
        ASSERT_TRUE(r.ok) << r.detail;
        EXPECT_EQ(r.boxes, "");
        EXPECT_EQ(r.bytes, a.size());
        std::string b = save("b.kwb");
        // Equal bytes from the second save show that records, references, lists and texts all came
        // back. The checks below confirm single values through their getters, so that two equally
        // wrong saves would not go unnoticed.
        EXPECT_EQ(a, b) << "seed " << seed;

        ASSERT_EQ(getNMachines(), static_cast<int32_t>(model.of(TYPE_MACHINE).size()));
        EXPECT_EQ(getLPMachine(0)->hdr.type, TYPE_MACHINE);
        EXPECT_EQ(memcmp(getLPMachine(0)->szAbbrev, abbrev, 4), 0);
        EXPECT_EQ(ocl_size(getOCLPCuOrphans()), static_cast<int32_t>(model.of(TYPE_CONTROLLER).size()));
        EXPECT_EQ(reinterpret_cast<tagHEADER*>(ocl_at(getOCLHosOrphans(), 0))->type, TYPE_HOS);
        EXPECT_EQ(getOCLSwitchOrphans(), nullptr) << "an absent list stays absent";
        EXPECT_STREQ(getChartTitle(), "Plant A");
        EXPECT_STREQ(getChartFoot1(), "");
        EXPECT_STREQ(getChartFoot2(), "second footer");
        EXPECT_STREQ(getSZUserFieldTitle(19), "Owner");
        EXPECT_STREQ(getSZUserFieldTitle(0), "User Field 01");
        EXPECT_EQ(getSavedVersion(), 185);
        EXPECT_EQ(getSavedMinorVersion(), 4550);
        EXPECT_EQ(getSavedModeVersion(), KWBMODE_STANDALONE);
    }
}

TEST_F(RdWrtRead, HolesAreClosedAndEveryReferenceFollowsItsRecord)
{
    newConfiguration();
    std::vector<tagPSTR*> texts;
    for (const char* t : {"text 0", "text 1", "text 2", "text 3", "text 4"})
        texts.push_back(string_saveAndAddCut(t));
    auto* cable = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
    // Names the last of five strings. Once numbers 1 and 2 are gone it keeps number 4 in the file
    // but lands in slot 2 when read, so the reference has to be translated.
    cable->lpLastConnection = &texts[4]->hdr;
    std::vector<tagHEADER*> machines;
    for (const char* a : {"M0", "M1", "M2", "M3", "M4"})
        machines.push_back(&machine(a)->hdr);
    string_saveAndDelete(&texts[1]);
    string_saveAndDelete(&texts[2]);
    op_delete(machines[1]);
    op_delete(machines[2]);
    // The list deliberately differs from the pool order. M4, M0 and M3 have the numbers 4, 0 and 3
    // in the file and must come back in this order from slots 2, 0 and 1.
    keepMachines({machines[4], machines[0], machines[3]});

    std::string a = save("holes.kwb");
    // Saving does not renumber: the holes left by 1 and 2 still show in the file. It is the read
    // that closes them.
    EXPECT_EQ(numbersInFile(a, TYPE_PSTR___16), (std::vector<uint32_t>{0, 3, 4}));
    EXPECT_EQ(numbersInFile(a, TYPE_MACHINE), (std::vector<uint32_t>{0, 3, 4}));

    Loaded r = load("holes.kwb");
    ASSERT_TRUE(r.ok) << r.detail;
    std::vector<tagHEADER*> strings = op_recordsOf(TYPE_PSTR___16);
    ASSERT_EQ(strings.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(op_slotPosition(strings[i]), i);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(strings[2])), "text 4");
    std::vector<tagHEADER*> cables = op_recordsOf(TYPE_CABLE);
    ASSERT_EQ(cables.size(), 1u);
    EXPECT_EQ(reinterpret_cast<tagCABLE*>(cables[0])->lpLastConnection, strings[2]);
    ASSERT_EQ(getNMachines(), 3);
    EXPECT_STREQ(getLPMachine(0)->szAbbrev, "M4");
    EXPECT_EQ(op_slotPosition(&getLPMachine(0)->hdr), 2u);
    EXPECT_STREQ(getLPMachine(1)->szAbbrev, "M0");
    EXPECT_STREQ(getLPMachine(2)->szAbbrev, "M3");
    EXPECT_EQ(getLPMachine(2)->vlaDomains->hdr.type, TYPE_VLA);

    // A save after the read numbers the records 0, 1, 2, which shows that the holes were closed in
    // the store itself and not merely skipped.
    std::string b = save("again.kwb");
    EXPECT_EQ(numbersInFile(b, TYPE_PSTR___16), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(numbersInFile(b, TYPE_MACHINE), (std::vector<uint32_t>{0, 1, 2}));
}

// A director association made without logging outlives the backout of its
// unit, which gives its block back the free count of before: the slots, not
// that count, say what the save writes.
TEST_F(RdWrtRead, ARecordThatOutlivedABackoutIsSavedAndReadBack)
{
    newConfiguration();
    // An association names any two records.
    tagHEADER* named = &string_saveAndAddCut("named")->hdr;
    // This association takes slot 0 and the one made inside the unit takes slot 1. Only the second
    // is left at the end, hence the lone record number 1 in the file.
    tagHEADER* logged = undo_newDirAssoc();
    dropUnits();
    undo_startFunctionUOW("unit.cpp", 1);
    undo_save(logged);
    tagHEADER* unlogged = undo_newDirAssoc();
    auto* association = reinterpret_cast<tagDIRASSOC*>(unlogged);
    association->wFlags = 77;
    // Both references name the string, which the field accepts. After the load the text is fetched
    // through the first one, so the test sees that the surviving record still leads to its target.
    association->lpDirSoc1 = association->lpDirSoc2 = reinterpret_cast<tagDIRSOC*>(named);
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    op_delete(logged);
    // Establishes the state the save has to cope with: the record is alive in its slot and the
    // pool counts it, although the backout restored the block's earlier free count.
    ASSERT_EQ(unlogged->type, TYPE_DIRASSOC);
    EXPECT_EQ(op_countObjs(TYPE_DIRASSOC), 1);
    EXPECT_FALSE(op_poolIsEmpty(op_getPoolHdr(TYPE_DIRASSOC)));

    EXPECT_EQ(numbersInFile(save("backout.kwb"), TYPE_DIRASSOC), (std::vector<uint32_t>{1}));
    Loaded r = load("backout.kwb");
    ASSERT_TRUE(r.ok) << r.detail;
    std::vector<tagHEADER*> read = op_recordsOf(TYPE_DIRASSOC);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(reinterpret_cast<tagDIRASSOC*>(read[0])->wFlags, 77);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(reinterpret_cast<tagDIRASSOC*>(read[0])->lpDirSoc1)), "named");
}

TEST_F(RdWrtRead, TheBytesReadAreTheEndOfTheRecords)
{
    newConfiguration();
    // 700 bytes that belong to no record are appended. The reader must stop at the end of the
    // records and report that position, not the size of the file.
    std::string file = save("plan.kwr", true) + std::string(700, '\x5A');
    Loaded prod = loadBytes(file, "plan.kwr");
    ASSERT_TRUE(prod.ok) << prod.detail;
    EXPECT_EQ(prod.bytes, file.size() - 700) << "a production file's cache section lies behind";
    EXPECT_EQ(getConfigIsProd(), 1);

    newConfiguration();
    Loaded work = loadBytes(save("plan.kwb"), "plan.kwb");
    ASSERT_TRUE(work.ok);
    EXPECT_EQ(work.bytes, readFile(pathOf("plan.kwb")).size()) << "a work file ends with its records";
}

TEST_F(RdWrtRead, InHouseAWorkFileWithBytesPastItsEndIsWarnedAbout)
{
    newConfiguration();
    std::string padded = save("plan.kwb") + std::string(512, '\0');
    // The same padded bytes are read twice, and both reads succeed. Only the in-house setting
    // decides whether the 512 extra bytes are mentioned.
    setInHouse(1);
    Loaded r = loadBytes(padded, "padded.kwb");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.boxes, box("INHOUSE WARNING: There are data bytes in config file past the logical end of data.  (This "
                           "can occur if the file was transmitted over a network in a way that caused padding to a "
                           "certain length.)"));
    setInHouse(0);
    EXPECT_EQ(loadBytes(padded, "padded.kwb").boxes, "") << "outside in-house mode";
}

TEST_F(RdWrtRead, TheUPKODetailsFlagComesBackFromItsRecord)
{
    newConfiguration();
    // The flag travels in the UPKO record, so the record must exist before the save. Without it
    // nothing carries the flag, as the second half shows.
    objs_getHUPKOPtrWithCreate();
    objs_setUPKODetailsNeedRefreshing(1);
    save("upko.kwb");
    // Cleared after the save, so that the 1 found after the load can only have come from the file.
    objs_setUPKODetailsNeedRefreshing(0);
    ASSERT_TRUE(load("upko.kwb").ok);
    EXPECT_EQ(objs_getUPKODetailsNeedRefreshing(), 1);

    newConfiguration();
    save("none.kwb");
    ASSERT_TRUE(load("none.kwb").ok) << "an empty configuration has no UPKO record";
    EXPECT_EQ(objs_getUPKODetailsNeedRefreshing(), 1) << "left as it was";
}

TEST_F(RdWrtRead, TheHeaderSetsTheProcessFlagsAndTheHOMVersion)
{
    setKWBMode(KWBMODE_NORMAL);
    objs_setCurrentHOMVersion(0x00040001);
    newConfiguration();
    savehdr_setDCMNeedsRefreshing(TRUE);
    savehdr_setOSDPRIO_NeedsRefreshing(TRUE);
    std::string file = save("flags.kwb");
    // Both process flags are set to the opposite of what the header should produce, 0 where 1 is
    // expected and 1 where 0 is, so a load that left them alone would fail.
    objs_setDCMNeedsRefreshing(0);
    objs_setVOLSERSafe(1);
    ASSERT_TRUE(loadBytes(file).ok);
    EXPECT_EQ(objs_getDCMNeedsRefreshing(), 1);
    EXPECT_EQ(objs_getOSDPRIONeedsRefreshing(), 1);
    EXPECT_EQ(objs_getVOLSERSafe(), 0);
    EXPECT_EQ(objs_getLastHOMVersion(), 0x00040001);
    EXPECT_EQ(getPositionDirty(), 1);

    // Before version 120, minor 2329, the HOM version is not kept.
    put32(file, 12, 120);
    // One below the minor version from which the number counts. The stored bytes still hold
    // 0x00040001, yet the last HOM version must read as 0.
    put32(file, 244, 2328);
    ASSERT_TRUE(loadBytes(file).ok);
    EXPECT_EQ(objs_getLastHOMVersion(), 0);
    EXPECT_EQ(getSavedVersion(), 120);
    EXPECT_EQ(get32(std::string(reinterpret_cast<const char*>(savehdr_get()), 19980), 3260), 0x00040001u)
        << "connected, the working header takes the host's";
}

// A later release's pool record names its larger records, which carry
// today's record and then fields of its own: today's part is read, the tail
// ignored. A pool of smaller records is refused (RdWrtRefuse).
TEST_F(RdWrtRead, LargerRecordsOfALaterReleaseAreReadAsFarAsTodaysRecordGoes)
{
    newConfiguration();
    auto* cable = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
    cable->lpLastConnection = &string_saveAndAddCut("patch 1")->hdr;
    undo_saveNew(TYPE_CABLE);
    keepMachines({&machine("M0")->hdr});
    std::string today = save("today.kwb");

    const std::string tail = "LATER!!!";
    for (OBJTYPEID type : {TYPE_CABLE, TYPE_PSTR___16}) {
        std::string later;
        int32_t pool = -1;
        for (const FileRecord& r : recordsOfFile(today)) {
            std::string record = today.substr(r.at, r.length);
            if (r.type == RDWRT_REC_POOL)
                pool = static_cast<int32_t>(get32(record, 16) & 0xFFFF);
            // The index was updated just above, so this already holds for the pool record itself,
            // whose record size at offset 12 must grow by the same 8 bytes as the records behind
            // it.
            bool widened = pool == op_poolIndexOfType(type);
            if (widened && r.type == RDWRT_REC_POOL)
                put32(record, 12, get32(record, 12) + static_cast<uint32_t>(tail.size()));
            else if (widened && r.type == RDWRT_REC_OBJECT) {
                // Only object records get the tail, and their own length at offset 0 grows with
                // it. String records keep their length even when their pool announces a larger
                // size.
                record += tail;
                put32(record, 0, static_cast<uint32_t>(record.size()));
            }
            later += record;
        }
        Loaded r = loadBytes(later, "later.kwb");
        ASSERT_TRUE(r.ok) << r.detail << r.boxes;
        EXPECT_EQ(op_countObjs(TYPE_CABLE), 2);
        // The comparison is with the file as it was before widening, so the 8 extra bytes must be
        // gone and nothing of today's part may have shifted.
        EXPECT_EQ(save("again.kwb"), today) << "today's records, whole";
    }
}

TEST_F(RdWrtRead, ALongerHeaderOfALaterReleaseIsWrittenBackWhole)
{
    newConfiguration();
    std::string file = save("short.kwb");
    std::string tail;
    // The 120 values all differ, since steps of 7 do not repeat within 256, so a tail that came
    // back shifted or cut would not compare equal.
    for (int i = 0; i < 120; ++i)
        tail += static_cast<char>(i * 7 + 1);
    file.insert(19980, tail);
    // The header's own length has to cover the inserted bytes: 19980 + 120 = 20100. Left at 19980,
    // the tail would be taken for the start of the next record.
    put32(file, 0, 20100);
    ASSERT_TRUE(loadBytes(file).ok);
    std::string again = save("again.kwb");
    EXPECT_EQ(get32(again, 0), 20100u);
    EXPECT_EQ(again.substr(19980, 120), tail);
    EXPECT_EQ(again.size(), file.size());
}

// Holes in half the pools, none among the arrays' blocks: an element
// follows its record where that moves and stays where it stays, whether
// the read looks into the block or has seen that it names none that move.
// The file read is compacted as the store it was saved from is in memory.
TEST_F(RdWrtRead, TheElementsOfArraysFollowTheRecordsThatMove)
{
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        newConfiguration();
        kwbtest::PoolModel model(seed);
        model.buildWithHolesIn([](uint32_t type) { return !pscIsClassCode(type) && type % 2 == 0; });
        keepMachines(model.of(TYPE_MACHINE));
        save("holes.kwb");
        // Must come after the first save, which needs the holes still in place. The second save
        // then gives the expected result: compacting in memory and compacting while reading have
        // to agree byte for byte.
        rdwrt_compactPools();
        const std::string compacted = save("compacted.kwb");

        Loaded r = load("holes.kwb");
        ASSERT_TRUE(r.ok) << r.detail;
        EXPECT_EQ(save("read.kwb"), compacted) << "seed " << seed;
    }
}

TEST_F(RdWrtRead, TheBundledSampleReadsAndSavesUnchanged)
{
    // The sample was not produced by this test, so the final comparison also holds the writer to a
    // given file and not just to its own earlier output.
    std::string sample = readFile(KWB_SAMPLE_FILE);
    Loaded r = loadBytes(sample, "sample.kwb");
    ASSERT_TRUE(r.ok) << r.detail;
    EXPECT_EQ(getNMachines(), 2);
    EXPECT_STREQ(getChartTitle(), "Sample plant");
    EXPECT_EQ(save("again.kwb"), sample);
}

// The buffers and the pool memory are kept from one read to the next: after
// a larger file, one refused halfway and one refused at its header, a file
// reads as in a fresh process, and saves as the bytes it was read from. (A
// suite of its own: the files it reads are no seeds of the fuzz target.)
using ReadsInARow = RdWrtRead;

TEST_F(ReadsInARow, AFileReadAfterOthersReadsAsTheFirstOne)
{
    newConfiguration();
    kwbtest::PoolModel model(2);
    model.build(false);
    keepMachines(model.of(TYPE_MACHINE));
    const std::string file = save("model.kwb");
    const std::string sample = readFile(KWB_SAMPLE_FILE);
    std::string halfway = sample;
    const std::vector<FileRecord> records = recordsOfFile(sample);
    // Offset 4 is the sequence number. A 1 in the middle of the file breaks the order there, so
    // the read fails after half of the records have already been taken in.
    put32(halfway, records[records.size() / 2].at + 4, 1);
    std::string header = file;
    // One changed byte in the creator is enough to have the file refused at the header, before any
    // of its other records count.
    header[SAVEHDR_OFF_CREATOR] = 'X';

    Loaded first = load("model.kwb");
    ASSERT_TRUE(first.ok) << first.detail;
    ASSERT_TRUE(loadBytes(sample, "sample.kwb").ok);
    EXPECT_EQ(save("again.kwb"), sample);
    EXPECT_FALSE(loadBytes(halfway, "halfway.kwb").ok);
    // A refused read leaves nothing behind, although half of the records had been read. The load
    // of the model further down depends on that.
    EXPECT_TRUE(storeIsEmpty());
    EXPECT_FALSE(loadBytes(header, "header.kwb").ok);
    Loaded later = load("model.kwb");
    ASSERT_TRUE(later.ok) << later.detail;
    EXPECT_EQ(later.bytes, first.bytes);
    EXPECT_EQ(later.boxes, first.boxes);
    EXPECT_TRUE(save("later.kwb") == file);
}

TEST_F(RdWrtRead, DeveloperChecksShowWhatIsRead)
{
    newConfiguration();
    std::string file = save("debug.kwb");
    // Switched on after the save, so that the one scripted box belongs to the read. It shows the
    // version, an empty list of poisons and a history with a single entry.
    setDebug(1);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {.text = "Reading database version: 185.4550.STANDALONE\r\n"
                                  "General poison bit is set.\r\nPoison details found:\r\n"
                                  "Num versions in history:  1\r\n185.4550.S ",
                          .caption = "Debug",
                          .style = MB_OK});
    EXPECT_TRUE(loadBytes(file).ok);
}

} // namespace
