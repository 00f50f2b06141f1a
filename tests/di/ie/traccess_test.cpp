/*
 * Checks the accessors that read and write a record's values and given flags by catalogue field
 * index, and the offsets they rest on. The layout test walks the catalogue and the slot table side
 * by side, without a fixture. The other tests load the catalogue, look fields up by table and
 * column name, and use them on raw buffers that carry a table id. They cover values that come back
 * as set, indexes that do not belong to the record, and texts too long for their slot.
 */
#include "di/traccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "di/ie.h"
#include "di_fixture.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

#include "ierecords.h"

namespace {

// A record of the table in a scratch slot of the largest size.
struct Scratch {
    explicit Scratch(int32_t tableId)
    {
        // Only the table id is set after this, so a value or flag means nothing until a test sets
        // it. The filler is not zero, so a terminator written past a slot would show.
        std::memset(bytes, 0x5A, sizeof bytes);
        record()->tableId = tableId;
    }
    ieTableRecord* record() { return reinterpret_cast<ieTableRecord*>(bytes); }
    // Numbers lie at offsets divisible by 4, so the buffer must be aligned for their addresses to
    // be aligned too.
    alignas(8) unsigned char bytes[IE_SCRATCH_RECORD_SIZE];
};

// A failed lookup is reported but does not stop the test; the negative index is still returned.
int32_t fieldOf(LPCSTR table, LPCSTR name)
{
    const int32_t field = ieFindField(table, name);
    EXPECT_GE(field, 0) << table << " " << name;
    return field;
}

class RecordFields : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        kwbtest::DiTest::SetUp();
        ieLoadCatalogue();
    }
    kwbtest::ScriptedUser user;
};

TEST(RecordLayouts, FollowTheCatalogueFieldByFieldWithoutOverlap)
{
    std::map<int32_t, int32_t> pairs;
    int32_t end = 0;
    int32_t table = -1;
    for (size_t i = 0; i < ieCatalogue().size(); ++i) {
        const ieCatalogueField& field = ieCatalogue()[i];
        const ieFieldSlot& slot = ierec::kFieldSlots[i];
        // The end restarts behind the header whenever the table changes, so the overlap check
        // relies on a table's fields standing together in the catalogue.
        if (field.tableId != table) {
            table = field.tableId;
            end = static_cast<int32_t>(sizeof(ieTableRecord));
        }
        ++pairs[table];
        SCOPED_TRACE(std::string(field.tableName) + " " + field.fieldName);
        EXPECT_GE(slot.valueOffset, end);
        // A text slot includes the terminating zero: width 3 takes 4 bytes.
        EXPECT_EQ(slot.valueSize, field.value == IeValue::Text ? field.width + 1 : 4);
        // The flag may follow a gap: a text of width 4 at offset 64 ends at 69, so its flag can
        // start at 72 at the earliest.
        EXPECT_GE(slot.givenOffset, slot.valueOffset + slot.valueSize);
        EXPECT_EQ(slot.givenOffset % 4, 0);
        if (field.value != IeValue::Text) {
            EXPECT_EQ(slot.valueOffset % 4, 0);
        }
        end = slot.givenOffset + 4;
        EXPECT_LE(end, ierec::kRecordSizes[table]);
    }
    EXPECT_EQ(pairs[IETABLE_CABINET], 35);
    EXPECT_EQ(pairs[IETABLE_CABLE], 6);
    EXPECT_EQ(sizeof(cabletd), static_cast<size_t>(ierec::kRecordSizes[IETABLE_CABLE]));
    // The header: table id, file index, line and a key text of 48.
    EXPECT_EQ(offsetof(ieTableRecord, keyText), 12u);
    EXPECT_EQ(sizeof(ieTableRecord::keyText), 49u);
}

TEST_F(RecordFields, ValuesAndGivenFlagsKeepWhatWasSet)
{
    Scratch cable(IETABLE_CABLE);
    const int32_t loss = fieldOf("CABLE", "Loss A");
    const int32_t comment = fieldOf("CABLE", "Comment");
    const int32_t type = fieldOf("CABLE", "Type");
    traccess_setReal(cable.record(), loss, 2.5f);
    traccess_setGiven(cable.record(), loss, 1);
    traccess_setText(cable.record(), comment, "trunk to the west room");
    // The flag is independent of the value: clearing it leaves the text readable.
    traccess_setGiven(cable.record(), comment, 0);
    traccess_setText(cable.record(), type, "SMJ");
    EXPECT_EQ(traccess_real(cable.record(), loss), 2.5f);
    EXPECT_EQ(traccess_given(cable.record(), loss), 1);
    EXPECT_STREQ(traccess_text(cable.record(), comment), "trunk to the west room");
    EXPECT_EQ(traccess_given(cable.record(), comment), 0);
    EXPECT_STREQ(traccess_text(cable.record(), type), "SMJ");

    Scratch panel(IETABLE_PANEL);
    const int32_t rows = fieldOf("PANEL", "# of rows");
    traccess_setInt(panel.record(), rows, 12);
    EXPECT_EQ(traccess_int(panel.record(), rows), 12);

    // A user field takes its whole width of 254.
    Scratch proc(IETABLE_PROCESSOR);
    const std::string wide(254, 'u');
    traccess_setText(proc.record(), fieldOf("PROC", "User field 20"), wide.c_str());
    EXPECT_EQ(traccess_text(proc.record(), fieldOf("PROC", "User field 20")), wide);
}

TEST_F(RecordFields, AFieldOfAnotherTableOrKindIsAnInternalFailure)
{
    Scratch cable(IETABLE_CABLE);
    const int32_t procId = fieldOf("PROC", "ID");
    const int32_t loss = fieldOf("CABLE", "Loss A");
    // The index itself is valid; only the table id in the record shows that the field is foreign.
    EXPECT_INTERNAL_FAILURE(traccess_text(cable.record(), procId));
    EXPECT_INTERNAL_FAILURE(traccess_given(cable.record(), procId));
    // Loss A is a real, so both the integer and the text getter must refuse it.
    EXPECT_INTERNAL_FAILURE(traccess_int(cable.record(), loss));
    EXPECT_INTERNAL_FAILURE(traccess_text(cable.record(), loss));
    // One past the last index, then one before the first.
    EXPECT_INTERNAL_FAILURE(traccess_given(cable.record(), IE_FIELD_COUNT));
    EXPECT_INTERNAL_FAILURE(traccess_given(cable.record(), -1));
    // A vocabulary's word that does not fit is the program's fault: no box.
    EXPECT_INTERNAL_FAILURE(traccess_setText(cable.record(), fieldOf("CABLE", "Type"), "SMJX"));
}

TEST_F(RecordFields, AnOverlongTextIsShownCutAndThenAnInternalFailure)
{
    Scratch chpid(IETABLE_CHPID);
    const int32_t pchid = fieldOf("CHPID", "PCHID");
    traccess_setText(chpid.record(), pchid, "abc");
    EXPECT_STREQ(traccess_text(chpid.record(), pchid), "abc");
    traccess_setText(chpid.record(), pchid, nullptr);
    EXPECT_STREQ(traccess_text(chpid.record(), pchid), "abc") << "a null text changes nothing";

    Scratch proc(IETABLE_PROCESSOR);
    const int32_t shortName = fieldOf("PROC", "Short name");
    traccess_setText(proc.record(), shortName, "");
    user.answerBox(
        IDOK, {"Forcing 'abc' (3 chars) into PROC Short name (3)", kAppName, MB_OK | MB_ICONWARNING, mainWindow()});
    // The slot of 3 bytes holds two characters and the zero, so "abc" is stored as "ab" before the
    // failure is raised.
    EXPECT_INTERNAL_FAILURE(traccess_setText(proc.record(), shortName, "abc"));
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_STREQ(traccess_text(proc.record(), shortName), "ab");
    // The byte after the field's slot is untouched.
    const ieFieldSlot& slot = ierec::kFieldSlots[static_cast<size_t>(shortName)];
    // No given flag was set in this record, so this byte keeps the filler whether it is padding or
    // part of the flag.
    EXPECT_EQ(proc.bytes[slot.valueOffset + slot.valueSize], 0x5A);

    // The export's setter refuses instead.
    traccess_setText(proc.record(), shortName, "P1");
    // A refusal leaves the earlier text whole rather than cutting the new one, and no box is
    // scripted for it.
    EXPECT_FALSE(traccessTrySetText(proc.record(), shortName, "abc"));
    EXPECT_STREQ(traccess_text(proc.record(), shortName), "P1");
    EXPECT_TRUE(traccessTrySetText(proc.record(), shortName, "P2"));
    EXPECT_STREQ(traccess_text(proc.record(), shortName), "P2");
    // Null counts as success although nothing is stored.
    EXPECT_TRUE(traccessTrySetText(proc.record(), shortName, nullptr));
    EXPECT_STREQ(traccess_text(proc.record(), shortName), "P2");
}

} // namespace
