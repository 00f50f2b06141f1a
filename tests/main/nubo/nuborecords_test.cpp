// The discovery context's reading of the host's records: fixed fields as
// texts, and the walk over a proposal area, which stops where the host
// broke its chain and never reads outside the area.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/nubo/nubocontext.h"
#include "main/nubo/nuborecords.h"
#include "nubo_area.h"
#include "support/imt_text.h"
#include "support/objs_start.h"

namespace nuborecordstest {
namespace {

using namespace nubotest;

TEST(NuboRecordText, FixedFieldsBecomeTextsWithoutTrailingBlanksAndLeadingZerosDownToTheirMinimum)
{
    const struct {
        const char* field;
        // The number of digits that must remain when leading zeros are dropped: 000123 with 4
        // becomes 0123. With 0 no zeros are dropped, so 0040 stays whole. Trailing blanks do not
        // count as digits: 0000001 followed by blanks becomes 00001 with 5.
        size_t keep;
        const char* text;
    } cases[] = {
        {"000123", 4, "0123"},        {"000000", 4, "0000"},        {"002107", 4, "2107"},
        {"000000012345", 5, "12345"}, {"0000000ABCDE", 5, "ABCDE"}, {"00012       ", 5, "00012"},
        {"0000001     ", 5, "00001"}, {"0040  ", 0, "0040"},        {"      ", 0, ""},
    };
    for (const auto& c : cases) {
        char out[16];
        // The buffer is filled with x, so a text left without its terminator would not compare
        // equal.
        std::memset(out, 'x', sizeof out);
        nuboRec_text(out, reinterpret_cast<const uint8_t*>(c.field), std::strlen(c.field), c.keep);
        EXPECT_STREQ(out, c.text) << c.field;
    }
    // A field wider than its record's text is cut to the text.
    char type[9];
    // 13 characters go into an array of 9, which leaves room for 8 and the terminator.
    nuboRec_text(type, reinterpret_cast<const uint8_t*>("3390-A1234567"), 13);
    EXPECT_STREQ(type, "3390-A12");
    uint8_t field[8];
    // The host's fields are filled with blanks and have no terminator, which is why the text to
    // compare is built from the field's size. A longer text is cut at the field's end.
    nuboRec_put(field, sizeof field, "OS1");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), sizeof field), "OS1     ");
    nuboRec_put(field, sizeof field, "LONGERTHANEIGHT");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), sizeof field), "LONGERTH");
}

// The fixture owns one area at a time: use() frees the previous one before it keeps the new one,
// and TearDown frees the last. Pointers to records in an area are void after the next use().
class NuboAreaWalk : public ::testing::Test {
protected:
    void SetUp() override { kwbtest::startObjs(); }
    void TearDown() override { op_freeMem(area_); }
    void use(uint8_t* area)
    {
        op_freeMem(area_);
        area_ = area;
    }
    std::vector<unsigned> cuNumbers() const
    {
        std::vector<unsigned> out;
        // Goes by count and position, as a caller outside the walk would, and leaves out positions
        // that give no record.
        for (int i = 0; i < NuboContext::resourceCount(area_); ++i)
            if (const uint8_t* r = NuboContext::resourceRecord(area_, i))
                out.push_back(le_get16(r + LSRI_CUID));
        return out;
    }
    std::vector<std::string> traced() const
    {
        std::vector<std::string> out;
        // Only lines written since the mark and tagged with this number count. Of these, the text
        // after the colon is kept, without the carriage return that may end it.
        for (const std::string& line : mark_.linesSince())
            if (const size_t at = line.find("(120000) "); at != std::string::npos) {
                std::string text = line.substr(line.find(": ", at) + 2);
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                out.push_back(text);
            }
        return out;
    }

    uint8_t* area_ = nullptr;
    kwbtest::ImtMark mark_;
};

TEST_F(NuboAreaWalk, ControlUnitsAreFoundByPositionAndNumberAndRangesByUnitAddress)
{
    // Each LSRI is followed by its LSCI. The first and the third share the number 0x100 to test
    // duplicates, and the foreign record at the end lies behind the three that the head counts, so
    // it must not matter.
    use(area({lshi(3), lsri(0x100, {{0x9000, 64, 0x00}}), lsci(), lsri(0x200, {{0xA000, 16, 0x00}, {0xA010, 8, 0x10}}),
              lsci(), lsri(0x100), lsci(), record("CUI ", 64)}));
    ASSERT_NE(NuboContext::headerRecord(area_), nullptr);
    EXPECT_EQ(NuboContext::resourceCount(area_), 3);
    EXPECT_EQ(cuNumbers(), (std::vector<unsigned>{0x100, 0x200, 0x100}));
    EXPECT_EQ(NuboContext::resourceRecord(area_, 3), nullptr);
    EXPECT_EQ(NuboContext::resourceRecord(area_, -1), nullptr);
    // Equal numbers: the first wins.
    EXPECT_EQ(NuboContext::findResourceByNumber(area_, 0x100), NuboContext::resourceRecord(area_, 0));
    EXPECT_EQ(NuboContext::findResourceByNumber(area_, 0x300), nullptr);

    s_NuboController controller;
    s_NuboCu cu;
    cu.number = 0x200;
    controller.cus = {&cu};
    // The control unit has no link to its record: it is found by its number, 0x200, which is the
    // second LSRI. The way back from record to control unit goes by the number too.
    uint8_t* lsri = NuboContext::findResource(area_, &cu);
    ASSERT_EQ(lsri, NuboContext::resourceRecord(area_, 1));
    EXPECT_EQ(NuboContext::findCuOfResource(&controller, lsri), &cu);
    EXPECT_EQ(NuboContext::findCuOfResource(&controller, NuboContext::resourceRecord(area_, 0)), nullptr);
    s_NuboDevice device;
    device.unitAddress = 0x10;
    device.cuNumber = 0x200;
    // Unit address 0x10 lies in the second range, which starts there with device number A010; the
    // first covers only 00 to 0F.
    const uint8_t* range = NuboContext::findRange(lsri, &device);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(le_get16(range + LSRI_START_DEVN), 0xA010u);
    EXPECT_EQ(NuboContext::findCuOfDevice(&controller, &device), &cu);
    // The two ranges end at 0F and 17, so 0x20 is in neither.
    device.unitAddress = 0x20;
    EXPECT_EQ(NuboContext::findRange(lsri, &device), nullptr);
    // cu is declared after the controller and so is destroyed before it; the list must not still
    // point to it then.
    controller.cus.clear();
}

// The head's count of control units is the host's: a count beyond the
// records sent, however large, counts only the control units the area
// holds, so that a loop over them ends with the area.
TEST_F(NuboAreaWalk, TheCountOfControlUnitsIsThatOfTheRecordsTheAreaHolds)
{
    // The area always holds two control units. 2 is the true count, and 0xFFFFFFFF would turn into
    // -1 if it were taken as a signed number.
    for (uint32_t named : {2u, 40u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        use(area({lshi(named), lsri(0x100), lsci(), lsri(0x200), lsci()}));
        ASSERT_EQ(NuboContext::resourceCount(area_), 2) << named;
        EXPECT_EQ(cuNumbers(), (std::vector<unsigned>{0x100, 0x200})) << named;
    }
    // The smaller of the two counts holds: the second control unit is in the area but the head
    // does not name it, so position 1 gives nothing.
    use(area({lshi(1), lsri(0x100), lsci(), lsri(0x200), lsci()}));
    EXPECT_EQ(NuboContext::resourceCount(area_), 1) << "the head's count when it is smaller";
    EXPECT_EQ(NuboContext::resourceRecord(area_, 1), nullptr);
}

TEST_F(NuboAreaWalk, AnAreaWithoutItsHeadHasNoControlUnits)
{
    const struct {
        const char* what;
        std::vector<Record> records;
        // Passed on to area(): with 0 the area claims to have no records although their bytes are
        // there, and the walk must go by the claim.
        int64_t dataNr;
    } cases[] = {
        {"no records counted", {lshi(1), lsri(0x100), lsci()}, 0},
        {"an LSRI first", {lsri(0x100), lsci()}, -1},
        {"an LSHI cut short", {record("LSHI", 40)}, -1},
    };
    for (const auto& c : cases) {
        use(area(c.records, c.dataNr));
        EXPECT_EQ(NuboContext::headerRecord(area_), nullptr) << c.what;
        EXPECT_EQ(NuboContext::resourceCount(area_), 0) << c.what;
        EXPECT_EQ(NuboContext::resourceRecord(area_, 0), nullptr) << c.what;
        EXPECT_EQ(NuboContext::findResourceByNumber(area_, 0x100), nullptr) << c.what;
    }
    // No area at all is answered like one without a head.
    EXPECT_EQ(NuboContext::headerRecord(nullptr), nullptr);
    EXPECT_EQ(NuboContext::resourceCount(nullptr), 0);
}

TEST_F(NuboAreaWalk, ABrokenChainEndsTheWalkWhereItBreaksTracedAndUnchanged)
{
    // Only the length field is changed: the record claims 4000 bytes while the area holds far
    // fewer.
    Record overlong = lsri(0x300);
    le_put32(overlong.data() + NUBOREC_LENGTH, 4000);
    Record tooManyRanges = lsri(0x300, {{0x9000, 1, 0}});
    le_put16(tooManyRanges.data() + LSRI_NDEV, 2);
    // With length 0 the next record would start where this one does, so a walk that trusted it
    // would not move on.
    Record zeroLength = lsci();
    le_put32(zeroLength.data() + NUBOREC_LENGTH, 0);
    const struct {
        const char* what;
        std::vector<Record> records;
        // The LSRI before a bad or foreign LSCI is still delivered, as in the first case, where
        // 0x200 is found but 0x300 is not. An LSRI that is itself broken is left out.
        std::vector<unsigned> found;
        // Offsets count from the start of the LSHI. It takes 0x5C bytes, an LSRI without ranges
        // 0x78 and an LSCI 0x30, so the second LSRI stands at 0x5C + 0x78 + 0x30 = 0x104 and its
        // LSCI at 0x17C.
        const char* line;
    } cases[] = {
        {"a foreign record for an LSCI",
         {lshi(3), lsri(0x100), lsci(), lsri(0x200), record("CUI ", 48), lsri(0x300), lsci()},
         {0x100, 0x200},
         "storage descriptor LSCI expected at LSHI + 0x017C"},
        {"a foreign record for an LSRI",
         {lshi(2), lsri(0x100), lsci(), record("DVI ", 48)},
         {0x100},
         "storage descriptor LSRI expected at LSHI + 0x0104"},
        {"an LSRI longer than the area",
         {lshi(2), lsri(0x100), lsci(), overlong},
         {0x100},
         "LSRI at LSHI + 0x0104 is not whole in the area"},
        {"more ranges than the LSRI holds",
         {lshi(1), tooManyRanges, lsci()},
         {},
         "LSRI at LSHI + 0x005C names 2 device ranges, more than it holds"},
        {"an LSCI of length 0",
         {lshi(2), lsri(0x100), zeroLength, lsri(0x200), lsci()},
         {0x100},
         "LSCI at LSHI + 0x00D4 is not whole in the area"},
        {"more pairs named than sent",
         {lshi(40), lsri(0x100), lsci()},
         {0x100},
         "LSRI at LSHI + 0x0104 is not whole in the area"},
    };
    for (const auto& c : cases) {
        use(area(c.records));
        // A copy up to the area's end, to show afterwards that the walk has written nothing into
        // it.
        const std::vector<uint8_t> before(area_, area_ + nuboArea_end(area_));
        mark_.set();
        std::vector<unsigned> found;
        for (uint8_t* lsri : nuboArea_resources(area_))
            found.push_back(le_get16(lsri + LSRI_CUID));
        EXPECT_EQ(found, c.found) << c.what;
        // Taken before the search by number below, which goes through the area again and could add
        // lines of its own. The break must be traced exactly once.
        const std::vector<std::string> lines = traced();
        EXPECT_EQ(lines, std::vector<std::string>{c.line}) << c.what;
        EXPECT_EQ(NuboContext::findResourceByNumber(area_, 0x300), nullptr) << c.what;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), area_)) << c.what;
    }
}

} // namespace
} // namespace nuborecordstest
