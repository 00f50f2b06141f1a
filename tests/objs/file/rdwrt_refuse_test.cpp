/*
 * Damages a small valid file in one place at a time and checks that the reader refuses it for the
 * right reason. A case consists of a function that edits the bytes, the boxes expected before the
 * general error message, a reason code and a part of the detail line. expectRefused runs a table
 * of such cases, each on a new copy of the same base file, and requires an empty store after every
 * refusal. A damage has to keep the rest of the file consistent, with lengths and sequence numbers
 * adjusted where needed, or an earlier check would refuse the file first. The last suite repeats
 * the comparison with a file of over 8 MiB, on one processor and on more.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cfgfile_fixture.h"
#include "objs/fieldtab.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/relabs.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "pool_model.h"
#include "rdwrt_format.h"
#include "support/one_processor.h"

namespace {

using kwbtest::FileRecord;
using kwbtest::get32;
using kwbtest::put16;
using kwbtest::put32;
using kwbtest::recordsOfFile;

// The n-th record of a pool in a file (an object or string record).
FileRecord recordOfPool(const std::string& file, OBJTYPEID type, size_t n = 0)
{
    // Because && stops at the first false operand, n is counted down only for records of the
    // wanted pool. A number too high ends in the exception, so a case cannot damage some other
    // place unnoticed.
    int32_t pool = -1;
    for (const FileRecord& r : recordsOfFile(file)) {
        if (r.type == RDWRT_REC_POOL)
            pool = static_cast<int32_t>(get32(file, r.at + 16) & 0xFFFF);
        else if (pool == op_poolIndexOfType(type) && n-- == 0)
            return r;
    }
    throw std::runtime_error("no such record");
}

// The n-th record of a record type.
FileRecord recordOfType(const std::string& file, uint16_t type, size_t n = 0)
{
    // The count starts at 0, so index 1 among the orphan lists is the second one, the HOS orphans.
    for (const FileRecord& r : recordsOfFile(file))
        if (r.type == type && n-- == 0)
            return r;
    throw std::runtime_error("no such record");
}

// Inserts bytes and numbers the records again in file order.
void insert(std::string& file, size_t at, const std::string& bytes)
{
    // The file is walked by the record lengths afterwards, so these must be right already: a
    // caller that enlarges a record sets its new length before the call. Numbering again from 0
    // keeps the sequence check from refusing the file ahead of the damage under test.
    file.insert(at, bytes);
    uint32_t sequence = 0;
    for (const FileRecord& r : recordsOfFile(file))
        put32(file, r.at + 4, sequence++);
}

std::string box(const std::string& text)
{
    return "[Lattimer] " + text + "\n";
}

// The system's messages name the record before the bad one, hence the subtraction: a damaged
// record 7 is reported as "following record 6". The sequence number must therefore be at least 1.
std::string following(const char* format, uint32_t sequence)
{
    char text[256];
    std::snprintf(text, sizeof text, format, sequence - 1);
    return box(text);
}

const std::string kNotAConfiguration = box("This file is not a valid configuration saved by Lattimer.");

// One row of a table. The name appears only in failure messages, to tell which case went wrong.
struct Refusal {
    const char* name;
    // Damages the file; returns the boxes shown before "Error reading".
    std::function<std::string(std::string& file)> damage;
    RDWRTREAD reason;
    const char* detail; // a part of the reason's line
};

// A string, a cable naming it, a machine with its arrays in the machine
// list, a channel path of the machine, the UPKO record.
class RdWrtRefuse : public kwbtest::CfgFileTest {
protected:
    std::string smallModelFile()
    {
        newConfiguration();
        // Creates one string, cable, machine, path and UPKO record, and four arrays: three for the
        // machine, numbered 0 to 2, and one for the path, numbered 3. The cases address records by
        // these positions, so a change here shifts what they damage.
        tagPSTR* text = string_saveAndAddCut("patch 1");
        reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE))->lpLastConnection = &text->hdr;
        auto* m = reinterpret_cast<tagMACHINE*>(undo_saveNew(TYPE_MACHINE));
        m->vlaDomains = vla_saveNew(1);
        m->vlaPaths = vla_saveNew(1);
        m->vlaFloatingPaths = vla_saveNew(1);
        setLPMachine(m, 0);
        setNMachines(1);
        auto* path = reinterpret_cast<tagPATH*>(undo_saveNew(TYPE_PATH));
        path->lpMachine = m;
        path->vlaPathHChpids = vla_saveNew(1);
        objs_getHUPKOPtrWithCreate();
        return save("base.kwb");
    }

    void expectRefused(const std::vector<Refusal>& cases)
    {
        std::string base = smallModelFile();
        // Without this check a base file that could not be read at all would let many cases pass
        // for the wrong reason.
        ASSERT_TRUE(loadBytes(base).ok) << "the undamaged file reads";
        for (const Refusal& c : cases) {
            std::string file = base;
            // The damage must run before the load, and its return value is needed afterwards: some
            // messages contain a sequence number known only once the record has been found in the
            // file.
            std::string before = c.damage(file);
            Loaded r = loadBytes(file);
            EXPECT_FALSE(r.ok) << c.name;
            EXPECT_EQ(r.boxes, before + readError("crafted.kwb")) << c.name;
            EXPECT_EQ(r.reason, c.reason) << c.name << ": " << r.detail;
            EXPECT_NE(r.detail.find(c.detail), std::string::npos) << c.name << ": " << r.detail;
            EXPECT_TRUE(storeIsEmpty()) << c.name;
            // One case lowers the limit to a single block. It is raised again after every case, so
            // that the next one reads under normal conditions.
            op_setBlockLimit(OP_MAX_BLOCKS);
        }
    }
};

TEST_F(RdWrtRefuse, FramingAndOrderAreRefusedWithTheSystemsMessages)
{
    expectRefused({
        {"cut inside a record",
         [](std::string& f) {
             // Cuts 100 bytes into the machine list: its header is complete, its contents are not.
             // This must be told apart from a cut between two records, which the next case makes.
             f.resize(recordOfType(f, RDWRT_REC_MACHINES).at + 100);
             return "";
         },
         RDWRTREAD_TRUNCATED, "ends inside record"},
        {"no end record",
         [](std::string& f) {
             // Ends the file exactly where a record would begin. All records present are whole, so
             // only the absence of the end record gives the cut away.
             f.resize(recordOfType(f, RDWRT_REC_END).at);
             return "";
         },
         RDWRTREAD_TRUNCATED, "ends before record"},
        {"a wrong sequence number",
         [](std::string& f) {
             // The message is worked out from the number the record carries, not from its place:
             // record 1 now claims to be 5, so the text says "following record 4".
             put32(f, recordsOfFile(f).at(1).at + 4, 5);
             return box("Record sequence error following record 4.\nCannot continue.");
         },
         RDWRTREAD_SEQUENCE, "carries the sequence number 5"},
        {"an unknown record type",
         [](std::string& f) {
             FileRecord r = recordOfType(f, RDWRT_REC_USERFIELD, 3);
             // Offset 8 holds the record type in 16 bits. Length and sequence number stay valid,
             // so the type is the only thing to object to.
             put16(f, r.at + 8, 12);
             return following("Unknown record type following record %u.\n Cannot continue.", r.sequence);
         },
         RDWRTREAD_RECTYPE, "of type 12"},
        {"version 186",
         [](std::string& f) {
             // One above the 185 that a save writes. The limit is exact, and the user is told the
             // version found.
             put32(f, 12, 186);
             return box("This file was created by a newer, incompatible version of Lattimer.\r\n\r\nThis file was "
                        "last saved by internal database Version 186");
         },
         RDWRTREAD_NEWER, "186"},
        {"creator XYZ",
         [](std::string& f) {
             // The creator takes 8 bytes padded with NULs. The explicit length of 8 keeps those
             // NULs in the string; without it the replacement would be shorter and shift the whole
             // file.
             f.replace(20, 8, std::string("XYZ\0\0\0\0\0", 8));
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "\"XYZ\""},
        {"the PCU orphans missing after the machine list",
         [](std::string& f) {
             FileRecord r = recordOfType(f, RDWRT_REC_ORPHANS, 0);
             // Chart titles are a valid type, but the PCU orphans must directly follow the machine
             // list. What is refused is the position, not the record.
             put16(f, r.at + 8, RDWRT_REC_CHARTTITLE);
             return following("Logical sequence error, PCUORPHANS expected, following record %u.\n Cannot continue.",
                              r.sequence);
         },
         RDWRTREAD_ORDER, "not orphan list 0"},
        {"the HOS orphans missing after the PCU orphans",
         [](std::string& f) {
             FileRecord r = recordOfType(f, RDWRT_REC_ORPHANS, 1);
             // Even an end record is not accepted here: the expected orphan list is checked before
             // the type gets its usual meaning.
             put16(f, r.at + 8, RDWRT_REC_END);
             return following("Logical sequence error, HOSORPHANS expected, following record %u.\n Cannot continue.",
                              r.sequence);
         },
         RDWRTREAD_ORDER, "not orphan list 1"},
        {"an orphan list elsewhere",
         [](std::string& f) {
             FileRecord r = recordOfType(f, RDWRT_REC_CHARTTITLE);
             put16(f, r.at + 8, RDWRT_REC_ORPHANS);
             return following("Logical sequence error (OCL) following record %u.\n Cannot continue.", r.sequence);
         },
         RDWRTREAD_ORDER, "away from the machine list"},
        {"an empty file",
         [](std::string& f) {
             // An empty file is reported as no configuration at all, with a box of its own, unlike
             // a file cut later on, which shows only the general error.
             f.clear();
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "ends before record 0"},
        {"a first record numbered 1",
         [](std::string& f) {
             // A wrong number in the very first record counts as a bad header, not as a sequence
             // error, since nothing has yet shown that this is a configuration.
             put32(f, 4, 1);
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "sequence number 1"},
        {"a header of the 16-bit release shorter than its packed form",
         [](std::string& f) {
             // Type 1 marks the header as one of the 16-bit release, which is measured against its
             // packed form and not against the 19980 bytes of today's header.
             put16(f, 8, 1);
             put32(f, 0, 18364);
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "18364 bytes"},
        {"a header of another type",
         [](std::string& f) {
             put16(f, 8, 12);
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "of type 12"},
        {"a header shorter than 19980 bytes",
         [](std::string& f) {
             // Four bytes too few. A longer header is accepted, as the reading tests show, so this
             // length is a minimum.
             put32(f, 0, 19976);
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "19976 bytes"},
        {"a negative version",
         [](std::string& f) {
             // Read as a signed number this is -1. It has to be refused as a bad header and not be
             // taken for a newer version, which gets a different message.
             put32(f, 12, 0xFFFFFFFF);
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "version -1"},
        {"a minor version beyond 16 bits",
         [](std::string& f) {
             put32(f, 244, 70000);
             return kNotAConfiguration;
         },
         RDWRTREAD_HEADER, "minor 70000"},
        {"a record shorter than its header",
         [](std::string& f) {
             // The record header takes 12 bytes, so 11 cannot even cover itself.
             put32(f, recordOfType(f, RDWRT_REC_CHARTTITLE).at, 11);
             return "";
         },
         RDWRTREAD_LENGTH, "11 bytes"},
        {"a record longer than any record",
         [](std::string& f) {
             // The length is refused for its size alone. The file also ends long before it, but
             // the reason must be the length and not a truncation.
             put32(f, recordOfType(f, RDWRT_REC_CHARTTITLE).at, 0x7FFFFFF0);
             return "";
         },
         RDWRTREAD_LENGTH, "bytes long"},
    });
}

TEST_F(RdWrtRefuse, AReferenceThatNamesNoRecordTheFieldAllowsIsRefused)
{
    // The first array's block reference (image offset 12) and the machine list.
    auto vlaBlock = [](uint32_t ref) {
        return [ref](std::string& f) {
            // Image offset 12 lies at byte 24 of the record, behind the 12 bytes of the record
            // header. The reference is captured by value because the returned function runs long
            // after vlaBlock has returned.
            put32(f, recordOfPool(f, TYPE_VLA).at + 24, ref);
            return std::string();
        };
    };
    uint32_t psc = static_cast<uint32_t>(op_poolIndexOfType(TYPE_PSC____16));
    uint32_t strings = static_cast<uint32_t>(op_poolIndexOfType(TYPE_PSTR___16));
    // A reference has bit 31 set, the pool in the 7 bits below and the record number in the low
    // 24: 0xFF000000 is pool 127, number 0. The cases go through the checks one by one. Null also
    // has bit 31 clear but is reported separately, because here a record is required.
    expectRefused({
        {"bit 31 clear", vlaBlock(0x0000002A), RDWRTREAD_REFERENCE, "is not a record reference"},
        {"pool 127", vlaBlock(0xFF000000), RDWRTREAD_REFERENCE, "names no pool"},
        {"a number beyond the pool", vlaBlock(relabs_makeRef(psc, 5000)), RDWRTREAD_REFERENCE,
         "names a slot beyond its pool"},
        {"a free slot", vlaBlock(relabs_makeRef(psc, 10)), RDWRTREAD_REFERENCE, "holds no record"},
        {"a target the field does not allow", vlaBlock(relabs_makeRef(strings, 0)), RDWRTREAD_REFERENCE,
         "does not allow"},
        {"null where a record must be", vlaBlock(0), RDWRTREAD_REFERENCE, "is null"},
        // The machine's first array reference (image offset 52) resolves.
        {"a record's second reference, its first good",
         [](std::string& f) {
             // The machine's second array reference, 4 bytes behind the first at image offset 52.
             // The detail has to name vlaPaths, which shows that the message follows the field at
             // fault and not just the record.
             put32(f, recordOfPool(f, TYPE_MACHINE).at + 12 + 56,
                   relabs_makeRef(static_cast<uint32_t>(op_poolIndexOfType(TYPE_VLA)), 10));
             return "";
         },
         RDWRTREAD_REFERENCE, "vlaPaths of record 0: names a slot that holds no record"},
        {"a machine list entry that is no machine",
         [](std::string& f) {
             // The entries begin at offset 16, behind the count at offset 12. The reference is
             // well formed; what is wrong is the type of the record it names.
             put32(f, recordOfType(f, RDWRT_REC_MACHINES).at + 16, relabs_makeRef(1, 0));
             return "";
         },
         RDWRTREAD_REFERENCE, "names no TYPE_MACHINE record"},
        {"an orphan that is no controller",
         [](std::string& f) {
             FileRecord r = recordOfType(f, RDWRT_REC_ORPHANS, 0);
             // Turns the empty list into one with a single entry: the length grows from 20 to 24,
             // the count becomes 1, and the reference goes in at offset 20. The length is set
             // first because insert walks the file by it.
             put32(f, r.at, 24);
             put32(f, r.at + 16, 1);
             std::string ref(4, '\0');
             // Machine 0 exists, so the reference resolves, and only the type of its target is
             // left to object to.
             put32(ref, 0, relabs_makeRef(static_cast<uint32_t>(op_poolIndexOfType(TYPE_MACHINE)), 0));
             insert(f, r.at + 20, ref);
             return "";
         },
         RDWRTREAD_REFERENCE, "names no TYPE_CONTROLLER record"},
    });
}

// The machine's paths, an array of two: the second element naming a free
// slot is the one named, the first (resolved before it) read as it was.
TEST_F(RdWrtRefuse, AnArrayElementThatNamesNoRecordIsRefusedNamingIt)
{
    newConfiguration();
    auto* m = reinterpret_cast<tagMACHINE*>(undo_saveNew(TYPE_MACHINE));
    m->vlaDomains = vla_saveNew(1);
    m->vlaPaths = vla_saveNew(2);
    m->vlaFloatingPaths = vla_saveNew(1);
    setLPMachine(m, 0);
    setNMachines(1);
    for (int i = 0; i < 2; ++i) {
        auto* path = reinterpret_cast<tagPATH*>(undo_saveNew(TYPE_PATH));
        path->lpMachine = m;
        path->vlaPathHChpids = vla_saveNew(1);
        vla_append(m->vlaPaths, reinterpret_cast<intptr_t>(path));
    }
    std::string file = save("paths.kwb");
    ASSERT_TRUE(loadBytes(file).ok);
    // The block's count (image offset 4 after its kind) and its elements from 20.
    size_t k = 0;
    // Looks for the block by its count, 28 bytes into the record. Only the machine's path array
    // has two elements, the others being empty, so the match is unique. If there were none,
    // recordOfPool would end the loop with its exception.
    while (get32(file, recordOfPool(file, TYPE_PSC____16, k).at + 12 + 16) != 2)
        ++k;
    // Elements are 4 bytes each from image offset 20, so offset 24 is the second one. Number 10
    // lies within the pool but holds no path, as only two were made.
    put32(file, recordOfPool(file, TYPE_PSC____16, k).at + 12 + 24,
          relabs_makeRef(static_cast<uint32_t>(op_poolIndexOfType(TYPE_PATH)), 10));
    Loaded r = loadBytes(file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, RDWRTREAD_REFERENCE);
    EXPECT_NE(r.detail.find("names a slot that holds no record of its pool (reference 0x"), std::string::npos)
        << r.detail;
    EXPECT_TRUE(storeIsEmpty());
}

TEST_F(RdWrtRefuse, RecordNumbersRiseWithinThePoolAndTheRoomTheFileClaims)
{
    // The last of the four arrays. Raising its number keeps the numbers of the pool in rising
    // order, so the cases that use it are refused for the size of the number and not for its
    // order.
    auto lastVla = [](std::string& f) { return recordOfPool(f, TYPE_VLA, 3); };
    expectRefused({
        {"a number repeated",
         [](std::string& f) {
             // The second record gets the number of the first. Equal numbers are refused like
             // falling ones: each must be greater than the one before.
             put32(f, recordOfPool(f, TYPE_VLA, 1).at + 16, get32(f, recordOfPool(f, TYPE_VLA, 0).at + 16));
             return "";
         },
         RDWRTREAD_RECNO, "follows 0"},
        {"a number beyond 24 bits",
         [lastVla](std::string& f) {
             // 16777216 is 2 to the power of 24, the first number that no longer fits into the 24
             // bits a reference has for it.
             put32(f, lastVla(f).at + 16, 0x01000000);
             return "";
         },
         RDWRTREAD_RECNO, "16777216"},
        {"a number far beyond what the writer's blocks held",
         [lastVla](std::string& f) {
             // Fits into 24 bits but lies far above anything a file of this size would hold, so
             // the hint in the file is what stops it.
             put32(f, lastVla(f).at + 16, 600000);
             return "";
         },
         RDWRTREAD_RECNO, "beyond the file's size hint"},
        {"a number beyond the pool's room",
         [lastVla](std::string& f) {
             // With this header field at its maximum, the limit of the case before no longer
             // applies. Together with a pool confined to one block, number 5000 then fails on the
             // pool's room.
             put32(f, 16, 0xFFFFFFFF);
             put32(f, lastVla(f).at + 16, 5000);
             op_setBlockLimit(1);
             return "";
         },
         RDWRTREAD_RECNO, "beyond the room of pool Vla"},
    });
}

TEST_F(RdWrtRefuse, AnImageMustMatchItsPoolAndItsFields)
{
    expectRefused({
        {"a type code of another pool",
         [](std::string& f) {
             // The image begins at offset 12 with its type code, which must belong to the pool
             // whose records are being read.
             put32(f, recordOfPool(f, TYPE_VLA).at + 12, TYPE_VIEW);
             return "";
         },
         RDWRTREAD_IMAGE, "type code 70"},
        {"a string record in a pool of records",
         [](std::string& f) {
             // Pools of strings and pools of objects use different record types. This case and the
             // next swap the type in each direction and leave the contents as they were.
             put16(f, recordOfPool(f, TYPE_VLA).at + 8, RDWRT_REC_STRING);
             return "";
         },
         RDWRTREAD_IMAGE, "lies in pool Vla"},
        {"an object record in a pool of strings",
         [](std::string& f) {
             put16(f, recordOfPool(f, TYPE_PSTR___16).at + 8, RDWRT_REC_OBJECT);
             return "";
         },
         RDWRTREAD_IMAGE, "lies in pool PSTR___16"},
        {"a saved string without its NUL",
         [](std::string& f) {
             FileRecord r = recordOfPool(f, TYPE_PSTR___16);
             // A saved string ends with its record, so the last byte has to be the NUL.
             f[r.at + r.length - 1] = 'x';
             return "";
         },
         RDWRTREAD_IMAGE, "saved string without its NUL"},
        {"a saved string longer than its class",
         [](std::string& f) {
             FileRecord r = recordOfPool(f, TYPE_PSTR___16);
             // Length and inserted bytes grow together by 10, so the next record is still found
             // where it should be. The NUL is still at the end but now lies beyond what the class
             // can hold, and the same message is given.
             put32(f, r.at, r.length + 10);
             f.insert(r.at + 24, std::string(10, 'x'));
             return "";
         },
         RDWRTREAD_IMAGE, "saved string without its NUL"},
        {"a block counting more elements than its class holds",
         [](std::string& f) {
             // The count lies at offset 28, behind the element kind at offset 24. It must be
             // checked before the elements are visited, or 5 would reach past the end of the
             // block.
             put32(f, recordOfPool(f, TYPE_PSC____16).at + 28, 5);
             return "";
         },
         RDWRTREAD_IMAGE, "count beyond its array"},
        {"a block of an unknown element kind",
         [](std::string& f) {
             put32(f, recordOfPool(f, TYPE_PSC____16).at + 24, 2);
             return "";
         },
         RDWRTREAD_IMAGE, "unknown element kind"},
        {"a counted array beyond its capacity",
         [](std::string& f) {
             // Image offset 60 of a path is the count of an array within the record. 65 is more
             // than the array can hold, whatever the length of the image.
             put32(f, recordOfPool(f, TYPE_PATH).at + 12 + 60, 65);
             return "";
         },
         RDWRTREAD_IMAGE, "count beyond its array"},
        {"a squeezed image shorter than its count",
         [](std::string& f) {
             // A count of 1 is within the capacity, but the image was saved for a count of 0 and
             // lacks the element. The length expected from the count must match the bytes that are
             // there.
             put32(f, recordOfPool(f, TYPE_PATH).at + 12 + 60, 1);
             return "";
         },
         RDWRTREAD_IMAGE, "does not match its fields"},
        {"two UPKO records",
         [](std::string& f) {
             FileRecord r = recordOfPool(f, TYPE_HUPKO);
             std::string copy = f.substr(r.at, r.length);
             // The copy gets record number 1 and the file is renumbered, so number and sequence
             // are both in order. Only the rule of a single UPKO record is broken.
             put32(copy, 16, 1);
             insert(f, r.at + r.length, copy);
             return "";
         },
         RDWRTREAD_UPKO, "2 UPKO records"},
    });
}

TEST_F(RdWrtRefuse, PoolListAndTextRecordsMustHoldWhatTheirTypeSays)
{
    expectRefused({
        {"a pool record of 24 bytes",
         [](std::string& f) {
             put32(f, recordOfType(f, RDWRT_REC_POOL).at, 24);
             return "";
         },
         RDWRTREAD_POOL, "24 bytes long"},
        {"a pool twice",
         [](std::string& f) {
             // Only the low 16 bits at offset 16 are replaced, the part that holds the pool's
             // index. Pools must come in rising order, so a repeated index is refused.
             put16(f, recordOfType(f, RDWRT_REC_POOL, 1).at + 16, get32(f, recordOfType(f, RDWRT_REC_POOL).at + 16));
             return "";
         },
         RDWRTREAD_POOL, "follows pool"},
        {"a pool of smaller records",
         [](std::string& f) {
             // One byte below the 96 of today's record. Larger sizes are accepted as those of a
             // later release, smaller ones are not.
             put32(f, recordOfType(f, RDWRT_REC_POOL).at + 12, 95);
             return "";
         },
         RDWRTREAD_POOL, "records of 95 bytes, not 96"},
        {"larger records without the bytes the pool adds",
         [](std::string& f) {
             // Steps back over the 20 bytes of the pool record in front of the first cable and
             // raises its record size. A size of 10000 is allowed in itself, but then each cable
             // record must bring the added bytes, and these do not.
             put32(f, recordOfPool(f, TYPE_CABLE).at - 20 + 12, 10000);
             return "";
         },
         RDWRTREAD_IMAGE, "shorter than the"},
        {"8190 machines",
         [](std::string& f) {
             // Only the count changes while the length of the record stays right, so it is the
             // number of machines that is refused. The next case does the reverse.
             put32(f, recordOfType(f, RDWRT_REC_MACHINES).at + 12, 8190);
             return "";
         },
         RDWRTREAD_LIST, "8190 machines"},
        {"a machine list of another length",
         [](std::string& f) {
             put32(f, recordOfType(f, RDWRT_REC_MACHINES).at, 32768);
             return "";
         },
         RDWRTREAD_LIST, "32768 bytes"},
        {"a second machine list",
         [](std::string& f) {
             FileRecord machines = recordOfType(f, RDWRT_REC_MACHINES);
             FileRecord last = recordOfType(f, RDWRT_REC_ORPHANS, 2);
             // The copy runs from the machine list to the end of the third orphan list. With its
             // orphan lists along, the second machine list breaks no rule of order and is refused
             // for being the second.
             insert(f, last.at + last.length, f.substr(machines.at, last.at + last.length - machines.at));
             return "";
         },
         RDWRTREAD_LIST, "second machine list"},
        {"an absent flag of 2",
         [](std::string& f) {
             put32(f, recordOfType(f, RDWRT_REC_ORPHANS, 1).at + 12, 2);
             return "";
         },
         RDWRTREAD_LIST, "absent 2"},
        {"an orphan count beyond the record",
         [](std::string& f) {
             // The count claims an entry, but the record still ends at its 20 bytes. Reading on
             // would take the start of the next record for a reference.
             put32(f, recordOfType(f, RDWRT_REC_ORPHANS, 2).at + 16, 1);
             return "";
         },
         RDWRTREAD_LIST, "counts 1 in 20 bytes"},
        {"a text without its NUL",
         [](std::string& f) {
             // The footer is empty, so its text is a single NUL at offset 12. Replacing that byte
             // leaves a text without an end.
             f[recordOfType(f, RDWRT_REC_CHARTFOOT1).at + 12] = 'x';
             return "";
         },
         RDWRTREAD_TEXT, "does not end with its NUL"},
    });
}

// A file large enough that the store's memory is made ready and its pools
// resolve on threads of their own, where the process may run on more than
// one processor, and on the reading thread alone where it may run on one:
// either way it reads and saves as the bytes it was read from, and one
// refused is refused alike, for the first fault in file order, the store
// left empty. (A suite of its own: its files are no seeds of the fuzz
// target.)
class LargeReads : public RdWrtRefuse {};

TEST_F(LargeReads, AFileReadsAndIsRefusedAlikeOnOneProcessorAndOnMore)
{
    newConfiguration();
    constexpr OBJTYPEID kTypes[] = {TYPE_HDEV, TYPE_DEVICE, TYPE_HDEVOS, TYPE_VLA, TYPE_CA, TYPE_PSTR___16};
    kwbtest::PoolModel model(3);
    for (int i = 0; i < 32000; ++i)
        model.create(kTypes[i % std::size(kTypes)]);
    const std::string file = save("large.kwb");
    ASSERT_GT(file.size(), size_t{8} << 20) << "large enough to be read ahead";

    // A reference that is none (bit 31 clear) in a record of a pool, the
    // pools in file order; and a record sequence broken near the end.
    auto badReference = [](std::string& f, OBJTYPEID type) {
        // Takes the first reference field the type's table lists, so the offset follows the record
        // layout instead of being fixed here. 0x2A has bit 31 clear and is thus no reference.
        const RecTable* t = fieldtab_get(type);
        for (uint32_t i = 0; i < t->fieldCount; ++i)
            if (t->fields[i].kind == RFK_REF) {
                put32(f, recordOfPool(f, type, 100).at + RDWRT_RECHDR_SIZE + t->fields[i].imgOff, 0x2A);
                return;
            }
        FAIL() << "no reference field";
    };
    OBJTYPEID first = TYPE_VLA;
    OBJTYPEID later = TYPE_DEVICE;
    // Pools stand in the file in the order of their index, so the two types are sorted by it.
    // Otherwise "the first fault" would depend on how the pools happen to be numbered.
    if (op_poolIndexOfType(first) > op_poolIndexOfType(later))
        std::swap(first, later);
    std::string firstBad = file;
    badReference(firstBad, first);
    std::string laterBad = file;
    badReference(laterBad, later);
    // Starts from the file with the first damage and adds the second. This is the case in which
    // pools resolved at the same time could report whichever fault was found first.
    std::string bothBad = firstBad;
    badReference(bothBad, later);
    std::string cut = file;
    const std::vector<FileRecord> records = recordsOfFile(file);
    // The tenth record from the end gets a wrong sequence number, so the refusal comes when nearly
    // all of the file has been read.
    put32(cut, records[records.size() - 10].at + 4, 1);
    const std::string* refused[] = {&firstBad, &laterBad, &bothBad, &cut};

    std::vector<std::vector<Loaded>> rounds;
    // The third round goes back to more processors after the round confined to one, and must give
    // the same results as the first.
    for (bool one : {false, true, false}) {
        SCOPED_TRACE(one ? "one processor" : "more");
        std::optional<kwbtest::OneProcessor> processor;
        if (one) {
            // Confirms that the process really is confined to one processor. Without this the
            // round would quietly compare two runs of the same kind.
            ASSERT_TRUE(processor.emplace().bound());
        }
        Loaded r = load("large.kwb");
        ASSERT_TRUE(r.ok) << r.detail;
        EXPECT_EQ(r.bytes, file.size());
        EXPECT_TRUE(save("again.kwb") == file);
        rounds.emplace_back();
        for (const std::string* bytes : refused) {
            rounds.back().push_back(loadBytes(*bytes, "refused.kwb"));
            EXPECT_FALSE(rounds.back().back().ok);
            EXPECT_TRUE(storeIsEmpty());
        }
    }
    const std::vector<Loaded>& once = rounds.front();
    for (const std::vector<Loaded>& round : rounds)
        for (size_t k = 0; k < std::size(refused); ++k) {
            // Details and boxes are compared with those of the first round, so the number of
            // processors may change neither the fault that is reported nor its wording.
            EXPECT_EQ(round[k].detail, once[k].detail) << k;
            EXPECT_EQ(round[k].boxes, once[k].boxes) << k;
        }
    EXPECT_EQ(once[0].reason, RDWRTREAD_REFERENCE);
    EXPECT_NE(once[0].detail.find("is not a record reference"), std::string::npos) << once[0].detail;
    // The two single faults must read differently, or the comparison after this could not tell
    // which of them was reported for the file with both.
    EXPECT_NE(once[1].detail, once[0].detail);
    EXPECT_EQ(once[2].detail, once[0].detail) << "the first pool's fault is named";
    EXPECT_EQ(once[3].reason, RDWRTREAD_SEQUENCE);
}

} // namespace
