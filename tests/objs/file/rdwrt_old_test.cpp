// Files of earlier releases: the 16-bit release's packed files and 32-bit
// files whose records have 5 user fields. Each old file is made, in the
// test, from a file this release writes, by taking it apart record by record
// into the old layout; reading it and saving it again must give back the
// records it was made from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfgfile_fixture.h"
#include "objs/fieldtab.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "rd16_notation.h"

namespace {

using kwbtest::FileRecord;
using kwbtest::get32;
using kwbtest::put32;
using kwbtest::recordsOfFile;
using kwbtest::toFiveUserFields;

template <typename T> T* make(OBJTYPEID type)
{
    return reinterpret_cast<T*>(undo_saveNew(type));
}

// The counted arrays that a file keeps squeezed: count at, array at, capacity.
struct Squeezed {
    // Offsets are in bytes from the start of the full-width image, and entries are 4 bytes wide.
    // For the first link array the count is at 68 and the array at 72, so its 32 entries end at
    // 200, just where the next count begins.
    uint32_t type;
    uint32_t countAt;
    uint32_t arrayAt;
    uint32_t capacity;
};
// Rows of one type must stay in ascending order: a later row's offsets are right only once the
// arrays before it have been widened.
constexpr Squeezed kSqueezed[] = {
    {TYPE_LINK, 68, 72, 32},   {TYPE_LINK, 200, 204, 64},   {TYPE_PATH, 60, 64, 64},
    {TYPE_PORT, 184, 188, 32}, {TYPE_SWITCH, 244, 248, 32}, {TYPE_SWITCH, 376, 380, 32},
};

// A record image with its counted arrays at their full width.
std::vector<uint8_t> unsqueezed(uint32_t type, std::vector<uint8_t> image)
{
    for (const Squeezed& s : kSqueezed) {
        if (s.type != type)
            continue;
        uint32_t n = le_get32(image.data() + s.countAt);
        // A squeezed array stores just its n counted entries. For a link with 2 ports, 4 * 30 =
        // 120 zero bytes go in at 72 + 8 = 80, which moves the rest of the record to its
        // full-width place. n must not exceed the capacity.
        image.insert(image.begin() + s.arrayAt + 4 * n, 4 * (s.capacity - n), 0);
    }
    return image;
}

std::string bytesOf(const std::vector<uint8_t>& v)
{
    return {v.begin(), v.end()};
}

// A record of the 16-bit release: record header, then the packed words.
std::vector<uint8_t> record16(const FileRecord& r, const std::vector<uint8_t>& body)
{
    // The length at offset 0 counts the 12 header bytes too. Bytes 10 and 11 are not written and
    // keep the zeros the vector starts with.
    std::vector<uint8_t> rec(12 + body.size());
    le_put32(rec.data(), static_cast<uint32_t>(rec.size()));
    le_put32(rec.data() + 4, r.sequence);
    le_put16(rec.data() + 8, r.type);
    std::copy(body.begin(), body.end(), rec.begin() + 12);
    return rec;
}

void putI16(std::vector<uint8_t>& body, uint32_t v)
{
    body.push_back(static_cast<uint8_t>(v));
    body.push_back(static_cast<uint8_t>(v >> 8));
}

// Each step gives a packed width and the offset of its field in today's header record. A prefix
// such as 50*4 repeats the bracket 50 times, 4 bytes further on each time, so i16>40 covers 40 to
// 236 and the next step follows at 240. With 2 bytes for each 16-bit step the widths add up to
// 18365, the record length asserted in a test below.
constexpr char kHeader16[] = "b12>0, i16>12, b4>16, b13>20, b4>36, 50*4(i16>40), i16>240, i16>244, i16>248, "
                             "i16>252, 250*12(i16>256, i16>260, i16>264), u16>3256, u16>3258, b4>3260, b4>3264, "
                             "b4>3268, i16>3272, b256>3276, b16>3532, b16>3548, b16384>3564, b16>19948, b16>19964";

// The file as the 16-bit release would have written it.
std::string to16Bit(const std::string& file)
{
    std::string out;
    for (const FileRecord& r : recordsOfFile(file)) {
        auto* p = reinterpret_cast<const uint8_t*>(file.data()) + r.at;
        std::vector<uint8_t> rec(p, p + r.length);
        std::vector<uint8_t> body;
        switch (r.type) {
        case RDWRT_REC_HEADER: {
            // Only st.width bytes are taken at each offset, so an i16 step keeps the low two bytes
            // of a 32-bit field.
            for (const kwbtest::Rd16Step& st : kwbtest::rd16Steps(kHeader16))
                body.insert(body.end(), rec.begin() + st.dest, rec.begin() + st.dest + st.width);
            // The steps also copied the 12-byte record header, which record16 writes itself, so it
            // is cut off here. The type is replaced afterwards, since record16 takes over that of
            // today's header.
            std::vector<uint8_t> header(body.begin() + 12, body.end());
            rec = record16(r, header);
            le_put16(rec.data() + 8, RDWRT_REC_HEADER16);
            break;
        }
        case RDWRT_REC_OBJECT: {
            std::vector<uint8_t> image(rec.begin() + 12, rec.end());
            uint32_t type = le_get32(image.data());
            // Packing works on the full-width image, so the squeezed arrays must be widened first.
            image = unsqueezed(type, image);
            std::vector<uint8_t> packed = kwbtest::rd16PackImage(type, image, fieldtab_imageSize(type) - 20);
            rec = kwbtest::rd16ObjectRecord(r.sequence, type, le_get32(image.data() + 4), packed);
            break;
        }
        case RDWRT_REC_STRING:
            putI16(body, le_get32(rec.data() + 12));
            // The four bytes from 20 to 23 have no place in the packed record and are left out.
            body.insert(body.end(), rec.begin() + 16, rec.begin() + 20);
            body.insert(body.end(), rec.begin() + 24, rec.end());
            rec = record16(r, body);
            break;
        case RDWRT_REC_MACHINES: {
            uint32_t count = le_get32(rec.data() + 12);
            putI16(body, count);
            body.insert(body.end(), rec.begin() + 16, rec.begin() + 16 + 4 * count);
            rec = record16(r, body);
            break;
        }
        case RDWRT_REC_ORPHANS:
            putI16(body, le_get32(rec.data() + 12));
            // A count and its entries follow only when the first word is 0; otherwise that word is
            // the whole body.
            if (le_get32(rec.data() + 12) == 0) {
                putI16(body, le_get32(rec.data() + 16));
                body.insert(body.end(), rec.begin() + 20, rec.end());
            }
            rec = record16(r, body);
            break;
        default:
            break;
        }
        out += bytesOf(rec);
    }
    return out;
}

class RdWrtOld : public kwbtest::CfgFileTest {
protected:
    void SetUp() override
    {
        // The order matters: the model needs the new configuration, and current_ must hold the
        // saved bytes before a test derives an old file from them.
        CfgFileTest::SetUp();
        newConfiguration();
        buildModel();
        current_ = save("current.kwb");
    }

    void TearDown() override
    {
        // Reading a 16-bit file leaves this global setting on, and the next test must not inherit
        // it.
        objs_setInputFileIs16Bit(FALSE);
        CfgFileTest::TearDown();
    }

    // A switch with two ports and a link between them, a CA on its segment
    // of a controller with five user fields, the controller's subsystem and
    // type, a machine; the controller and the switch are orphans.
    void buildModel()
    {
        auto* type = make<tagSUBSYSTYPE>(TYPE_SUBSYSTYPE);
        lstrcpy(type->szName, "3990-6");
        auto* subsystem = make<tagSUBSYSTEM>(TYPE_SUBSYSTEM);
        subsystem->lpSubsysType = type;
        subsystem->vlaControllers = vla_saveNew(1);
        controller_ = make<tagCONTROLLER>(TYPE_CONTROLLER);
        controller_->lpSubsystem = subsystem;
        controller_->vlaSegments = vla_saveNew(1);
        lstrcpy(controller_->szName, "CTL1");
        // The texts UF1 to UF5 fill just the fields that the five-field layout can carry. The
        // others stay null, so nothing is lost on the way through the old layout and the records
        // can be compared whole.
        for (int i = 0; i < 5; ++i) {
            char text[8];
            wsprintf(text, "UF%d", i + 1);
            controller_->lpUserFields[i] = &string_saveAndAddCut(text)->hdr;
        }
        auto* segment = make<tagSEGMENT>(TYPE_SEGMENT);
        segment->lpController = controller_;
        segment->vlaCAs = vla_saveNew(1);
        segment->vlaDAs = vla_saveNew(1);
        segment->vlaCtrlunits = vla_saveNew(1);
        auto* ca = make<tagCA>(TYPE_CA);
        ca->lpCASegment = segment;
        ca->vlaCuInts = vla_saveNew(1);
        lstrcpy(ca->szName, "CA01");

        auto* sw = make<tagSWITCH>(TYPE_SWITCH);
        lstrcpy(sw->szName, "SW01");
        sw->lpUserFields[0] = &string_saveAndAddCut("director")->hdr;
        link_ = make<tagLINK>(TYPE_LINK);
        link_->lpSwitch = sw;
        // Each mask differs, so a shifted array shows. The last, at i = 14, is 0x01010101 * 15 =
        // 0x0F0F0F0F, the value the 16-bit test looks for.
        for (uint32_t i = 0; i < 15; ++i)
            link_->aulConnMasks[i] = 0x01010101u * (i + 1);
        // Port, switch and link refer to one another. Each count is raised together with its
        // array, because a file keeps only as many entries as the count says.
        for (int i = 0; i < 2; ++i) {
            auto* port = make<tagPORT>(TYPE_PORT);
            wsprintf(port->szName, "P%d", i + 1);
            port->lpSwitch = sw;
            port->lLinkCount = 1;
            port->lpLinks[0] = link_;
            sw->lpPorts[sw->lPortCount++] = port;
            link_->lpPorts[link_->lPortCount++] = port;
        }
        sw->lpLinks[sw->lLinkCount++] = link_;
        sw->lConfigCount = 1;
        lstrcpy(sw->aszConfigNames[0], "BASE");

        auto* m = make<tagMACHINE>(TYPE_MACHINE);
        m->vlaDomains = vla_saveNew(1);
        m->vlaPaths = vla_saveNew(1);
        m->vlaFloatingPaths = vla_saveNew(1);
        lstrcpy(m->szAbbrev, "M1");
        setLPMachine(m, 0);
        setNMachines(1);
        setOCLPCuOrphans(ocl_add(getOCLPCuOrphans(), reinterpret_cast<intptr_t>(controller_)));
        setOCLSwitchOrphans(ocl_add(getOCLSwitchOrphans(), reinterpret_cast<intptr_t>(sw)));
        // The old list is deleted before its pointer is cleared, which leaves one list absent
        // beside two that hold records.
        ocl_del(getOCLHosOrphans());
        setOCLHosOrphans(nullptr);
    }

    // The records behind the save header.
    static std::string records(const std::string& file) { return file.substr(get32(file, 0)); }

    template <typename T> static T* first(OBJTYPEID type)
    {
        return reinterpret_cast<T*>(op_slotAt(op_getPoolHdr(type), 0));
    }

    std::string current_;
    tagCONTROLLER* controller_ = nullptr;
    tagLINK* link_ = nullptr;
};

// Adding up the packed widths of kHeader16 puts the step for 12 at byte 12 and the one for 244 at
// byte 137. The header is the first record, so these are also offsets in the file.
std::string with16BitVersion(std::string file, uint16_t version, uint16_t minor)
{
    kwbtest::put16(file, 12, version);
    kwbtest::put16(file, 137, minor);
    return file;
}

TEST_F(RdWrtOld, A16BitFileReadsIntoTodaysRecordsAndSavesAsTodaysFile)
{
    std::string old = with16BitVersion(to16Bit(current_), 100, 1200);
    ASSERT_EQ(recordsOfFile(old).front().type, RDWRT_REC_HEADER16);
    ASSERT_EQ(recordsOfFile(old).front().length, 18365u);
    Loaded r = loadBytes(old, "old16.kwb");
    ASSERT_TRUE(r.ok) << r.detail << r.boxes;
    EXPECT_TRUE(objs_getInputFileIs16Bit());
    EXPECT_EQ(getSavedVersion(), 100);
    EXPECT_EQ(getSavedMinorVersion(), 1200);

    // The link's two ports where today's record has them, the rest of both arrays empty.
    auto* link = first<tagLINK>(TYPE_LINK);
    ASSERT_EQ(link->lPortCount, 2);
    EXPECT_STREQ(link->lpPorts[0]->szName, "P1");
    EXPECT_STREQ(link->lpPorts[1]->szName, "P2");
    for (int i = 2; i < 32; ++i)
        EXPECT_EQ(link->lpPorts[i], nullptr);
    EXPECT_EQ(link->lSubCount, 0);
    EXPECT_EQ(link->aulConnMasks[14], 0x0F0F0F0Fu);
    EXPECT_EQ(getNMachines(), 1);

    std::string again = save("again.kwb");
    EXPECT_EQ(recordsOfFile(again).front().type, RDWRT_REC_HEADER);
    EXPECT_EQ(records(again), records(current_));
}

// An older release's size hint counted its own, smaller records: a hint a
// quarter of today's still leaves room for the file's records.
TEST_F(RdWrtOld, TheSizeHintOfAnOlderReleaseCountsItsSmallerRecords)
{
    uint32_t today = get32(current_, 16) - RDWRT_SIZEHINT_BASE;
    std::string old16 = with16BitVersion(to16Bit(current_), 100, 1200);
    // The version in front takes 2 bytes here instead of 4, so the hint sits at 14 and not at 16
    // as in today's header.
    put32(old16, 14, RDWRT_SIZEHINT_BASE + today / 4);
    Loaded r = loadBytes(old16, "hint16.kwb");
    EXPECT_TRUE(r.ok) << r.detail;
    std::string five = toFiveUserFields(current_, 144);
    put32(five, 16, RDWRT_SIZEHINT_BASE + today / 4);
    r = loadBytes(five, "hint144.kwb");
    EXPECT_TRUE(r.ok) << r.detail;
    // Today's files are held to their own hint.
    std::string own = current_;
    // This is the same low hint that both old layouts were read with, but here it must lead to a
    // refusal over a record number.
    put32(own, 16, RDWRT_SIZEHINT_BASE + today / 4);
    EXPECT_EQ(loadBytes(own, "hint.kwb").reason, RDWRTREAD_RECNO);
}

TEST_F(RdWrtOld, AnOld16BitFileIsOpenedWhateverItsPoisonBitsHold)
{
    for (auto [version, minor] : {std::pair<uint16_t, uint16_t>{109, 2000}, {150, 1299}}) {
        std::string old = with16BitVersion(to16Bit(current_), version, minor);
        // The steps of kHeader16 before b16>3532 take 1917 bytes, so this is the first byte of
        // that array.
        old[1917] = '\xFF'; // every poison of the first array, foreign ones among them
        Loaded r = loadBytes(old, "poisoned16.kwb");
        EXPECT_TRUE(r.ok) << version << "." << minor << ": " << r.detail << r.boxes;
    }
}

TEST_F(RdWrtOld, A16BitRecordThatDoesNotConvertRefusesTheFile)
{
    std::string old = with16BitVersion(to16Bit(current_), 100, 1200);
    std::vector<FileRecord> recs = recordsOfFile(old);
    auto firstOf = [&](uint16_t type) {
        for (const FileRecord& r : recs)
            if (r.type == type)
                return r;
        ADD_FAILURE() << "no record of type " << type;
        return recs.front();
    };
    FileRecord object = firstOf(RDWRT_REC_OBJECT);
    FileRecord orphans = firstOf(RDWRT_REC_ORPHANS);
    FileRecord machines = firstOf(RDWRT_REC_MACHINES);
    // at is an offset in the whole file. An object's type code is the first word of its body, 12
    // bytes in. The orphans' count sits at 14, behind the leading 16-bit word, which holds only if
    // the first orphan record has 0 in that word.
    struct Case {
        const char* what;
        size_t at;
        uint16_t value;
    } cases[] = {
        {"an object's type code beyond 80", object.at + 12, 81},
        {"an object's type code without packed form", object.at + 12, TYPE_DIRASSOC},
        {"an orphan list counting more than it holds", orphans.at + 14, 7},
        {"a machine list counting more than a file keeps", machines.at + 12, 9000},
        {"a negative machine count", machines.at + 12, 0xFFFF},
    };
    for (const Case& c : cases) {
        std::string bad = old;
        kwbtest::put16(bad, c.at, c.value);
        Loaded r = loadBytes(bad, "bad16.kwb");
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.reason, RDWRTREAD_OLDRECORD) << c.what << ": " << r.detail;
        EXPECT_NE(r.boxes.find("This file is not a valid configuration saved by Lattimer."), std::string::npos)
            << c.what;
        EXPECT_NE(r.boxes.find("Error reading bad16.kwb."), std::string::npos) << c.what;
        EXPECT_EQ(op_countObjs(TYPE_LINK), 0) << c.what;
    }

    // A body cut short: the record ends one byte early.
    std::string cut = old;
    // The length is lowered along with the bytes, so the next record still starts where it is
    // expected and only the body of this one is short.
    cut.erase(object.at + object.length - 1, 1);
    put32(cut, object.at, object.length - 1);
    EXPECT_EQ(loadBytes(cut, "cut16.kwb").reason, RDWRTREAD_OLDRECORD);
}

// The records of a pool this release does not have are skipped as they
// are, not converted first.
TEST_F(RdWrtOld, A16BitPoolThisReleaseDoesNotHaveIsSkippedWithItsRecords)
{
    std::string old = with16BitVersion(to16Bit(current_), 100, 1200);
    std::vector<FileRecord> recs = recordsOfFile(old);
    size_t machines = 0;
    size_t object = 0;
    // Index 0 is the header record, so 0 can stand for not found.
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].type == RDWRT_REC_OBJECT && object == 0)
            object = i;
        if (recs[i].type == RDWRT_REC_MACHINES)
            machines = i;
    }
    ASSERT_NE(object, 0u);
    ASSERT_NE(machines, 0u);
    std::string pool(20, '\0');
    put32(pool, 0, 20);
    kwbtest::put16(pool, 8, RDWRT_REC_POOL);
    put32(pool, 12, 64);
    kwbtest::put16(pool, 16, 200);
    // This is a copy of a real record whose type code 81 would refuse the file if it were
    // converted, as the test above shows. A good load therefore proves that it was skipped.
    std::string unknown = old.substr(recs[object].at, recs[object].length);
    kwbtest::put16(unknown, 12, 81); // a type code that no 16-bit record converts from
    old.insert(recs[machines].at, pool + unknown);
    // The inserted records do not fit the sequence, so the whole file is numbered anew from 0. It
    // is scanned again for this, because the old offsets behind the insertion no longer hold.
    uint32_t sequence = 0;
    for (const FileRecord& r : recordsOfFile(old))
        put32(old, r.at + 4, sequence++);

    Loaded r = loadBytes(old, "unknown16.kwb");
    ASSERT_TRUE(r.ok) << r.detail << r.boxes;
    EXPECT_EQ(records(save("again.kwb")), records(current_)) << "nothing of the unknown pool is kept";
}

TEST_F(RdWrtOld, FiveUserFieldsWidenToTwentyWithTheRestOfTheRecordBehindThem)
{
    Loaded r = loadBytes(toFiveUserFields(current_, 144), "v144.kwb");
    ASSERT_TRUE(r.ok) << r.detail << r.boxes;
    EXPECT_FALSE(objs_getInputFileIs16Bit());
    auto* controller = first<tagCONTROLLER>(TYPE_CONTROLLER);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(controller->lpUserFields[i], nullptr);
        // The third character tells the fields apart: UF1 gives '1' and UF5 gives '5'.
        EXPECT_EQ(string_text(reinterpret_cast<tagPSTR*>(controller->lpUserFields[i]))[2], '1' + i);
    }
    for (int i = 5; i < 20; ++i)
        EXPECT_EQ(controller->lpUserFields[i], nullptr);
    for (uint8_t b : controller->abReserved160)
        EXPECT_EQ(b, 0);
    ASSERT_NE(controller->lpSubsystem, nullptr);
    EXPECT_STREQ(controller->lpSubsystem->lpSubsysType->szName, "3990-6");
    // The switch's image is squeezed: its arrays follow the widened fields.
    auto* sw = first<tagSWITCH>(TYPE_SWITCH);
    EXPECT_EQ(sw->lPortCount, 2);
    EXPECT_EQ(sw->lLinkCount, 1);
    EXPECT_STREQ(sw->aszConfigNames[0], "BASE");
    EXPECT_EQ(records(save("again.kwb")), records(current_));
}

TEST_F(RdWrtOld, OnlyTheVersionsOfFiveUserFieldsAreWidened)
{
    // The versions stand on either side of each change: five fields are expected at 79, 144 and
    // from 155 to 174, today's layout at 145, 150, 154 and 175.
    struct Case {
        int32_t version;
        bool widened;
    } cases[] = {{79, true},  {144, true}, {145, false}, {150, false}, {154, false},
                 {155, true}, {160, true}, {174, true},  {175, false}};
    for (const Case& c : cases) {
        std::string file = c.widened ? toFiveUserFields(current_, c.version) : current_;
        if (!c.widened)
            put32(file, 12, static_cast<uint32_t>(c.version));
        Loaded r = loadBytes(file, "versions.kwb");
        ASSERT_TRUE(r.ok) << c.version << ": " << r.detail << r.boxes;
        EXPECT_EQ(records(save("again.kwb")), records(current_)) << c.version;
        // The other layout of the same version is refused.
        std::string other = c.widened ? current_ : toFiveUserFields(current_, c.version);
        // Today's bytes still carry their own version, so without this the refusal would be tried
        // for the wrong one.
        put32(other, 12, static_cast<uint32_t>(c.version));
        EXPECT_EQ(loadBytes(other, "other.kwb").reason, RDWRTREAD_POOL) << c.version;
    }
}

} // namespace
