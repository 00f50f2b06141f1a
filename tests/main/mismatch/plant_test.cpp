// Cabinets, general boxes, panels, patchports, cables and converters
// created, deleted and changed by their mismatches on the bundled sample.
#include <cstring>
#include <string>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/ietableid.h"
#include "di/panel.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "sample_apply.h"
#include "support/cable_hang.h"
#include "support/virtual_clock.h"

namespace maintest {
namespace {

using MismatchPlant = SampleApplyTest;

// Follows one cable through its life. The first mismatch is applied by hand so that the new record
// can be examined; the table then tries the refusals and the deletion on the same name.
TEST_F(MismatchPlant, CablesAreCreatedIntoTheInventoryAndOnlyThereDeleted)
{
    kwbtest::VirtualClock clock;
    // The wall clock is set in milliseconds while the cable's time stamp counts seconds, so
    // 1714557600000 here has to come back as 1714557600 below.
    plat_setVirtualWallClock(1714557600000);
    s_mismatch* created = object(MISMATCH_ADD, "CABLE", "C0900");
    mcf_applyMismatch(created);
    ASSERT_EQ(created->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    auto* cable = find<tagCABLE>(IETABLE_CABLE, "C0900");
    ASSERT_NE(cable, nullptr) << "filed for the mismatches after it";
    EXPECT_EQ(cable->sCableType, CABLE_SM_JUMPER);
    // A new cable has no earlier connection to point at. Its last-connection field holds a string
    // record instead, hence the cast before the text can be read.
    ASSERT_NE(cable->lpLastConnection, nullptr);
    EXPECT_STREQ(string_text(reinterpret_cast<tagPSTR*>(cable->lpLastConnection)), "Inventory");
    EXPECT_EQ(cable->lTimeStamp, 1714557600);

    // The rows depend on their order. C0900 exists from the step above, so adding it again is
    // refused; its first deletion succeeds and the second finds nothing. C0001 is refused because
    // it is in use, not because it is missing.
    const Outcome cases[] = {
        {object(MISMATCH_ADD, "CABLE", "C0900"), 5, "object already exists: \"C0900\""},
        {object(MISMATCH_DELETE, "CABLE", "C0001"), 5, "object still in use: \"C0001\""},
        {object(MISMATCH_DELETE, "CABLE", "C0999"), 5, "object not found: \"C0999\""},
        {object(MISMATCH_DELETE, "CABLE", "C0900"), 3, nullptr},
        {object(MISMATCH_DELETE, "CABLE", "C0900"), 5, "object not found: \"C0900\""},
    };
    expectOutcomes(cases);
    // A refused deletion must leave the cable filed, not merely report the failure.
    EXPECT_NE(find<tagCABLE>(IETABLE_CABLE, "C0001"), nullptr);
}

// The row values all go to the one cable C0002, so their effects add up and the fields are checked
// only after the last row. Each mismatch carries a local value and a master value; it is the local
// one that ends up in the cable.
TEST_F(MismatchPlant, ACablesAttributesTakeTheLocalValueCutToTheirFields)
{
    auto* cable = find<tagCABLE>(IETABLE_CABLE, "C0002");
    ASSERT_NE(cable, nullptr);
    // Equal on both sides: nothing to do, whatever the cable holds.
    expectApplied(attribute("CABLE", "C0002", "Type", "SMT", MISMATCH_MODIFY, "SMT"), 4, nullptr);
    EXPECT_EQ(cable->sCableType, CABLE_MM_JUMPER) << "untouched";
    const struct {
        const char* column;
        const char* value;
        const char* master;
        uint8_t resolution;
        const char* message;
    } cases[] = {
        {"Type", "MMJ", "MMJ", 4, nullptr},
        {"Type", "Copper", "MMJ", 5, "unknown object value: \"Copper\""},
        {"Type", "", "MMJ", 3, nullptr},
        {"Length", "123456", "3", 3, "Length cut to 5 characters: \"12345\""},
        {"Loss A", "1.5 \t", "0.000", 3, nullptr},
        {"dB Loss B", "2.25", "0.000", 3, nullptr},
        {"Loss B", "much", "0.000", 5, "unknown object value: \"much\""},
        {"Comment", "Spare", "", 3, nullptr},
        {"ID", "C0002", "C0002x", 3, nullptr},
        {"Colour", "Blue", "Red", 1, nullptr},
    };
    // A column that is not known gives 1 without a message, as with Colour, while a known column
    // with a bad value gives 5 and names the value. Type is taken as equal, then refused for
    // Copper, then set by the empty string, so only that last row changes it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        s_mismatch* m = attribute("CABLE", "C0002", c.column, c.value, MISMATCH_MODIFY, c.master);
        expectApplied(m, c.resolution, c.message);
    }
    EXPECT_EQ(cable->sCableType, CABLE_MM_TRUNK) << "the empty type";
    EXPECT_STREQ(cable->szLength, "12345");
    // The local value was "1.5" followed by a blank and a tab, so trailing white space must not
    // make a number invalid.
    EXPECT_FLOAT_EQ(cable->fLossA, 1.5f);
    // Both "dB Loss B" and "Loss B" are accepted as columns. The first stored 2.25, and the later
    // "much" was refused, so the stored number has to survive it.
    EXPECT_FLOAT_EQ(cable->fLossB, 2.25f);
    EXPECT_STREQ(cable->szComment, "Spare");
    // Calling the function directly bypasses the lookup by name, which makes it possible to hand
    // it a cabinet record. It must notice the wrong type and return -1 instead of writing to the
    // record.
    EXPECT_EQ(applyCableAttribute(find<tagCABINET>(IETABLE_CABINET, "CAB01"), attribute("CABLE", "C1", "Length", "1")),
              -1)
        << "not a cable";
}

TEST_F(MismatchPlant, ConvertersAreCreatedUnderANameOneCarriesAndTakeTheirKind)
{
    // The lookup returns how many objects carry the name. Starting from 0 is what lets the count
    // of 2 further down prove that both additions were filed.
    const int32_t before = ieHash_findObject(IETABLE_CONVERTER, "CV01", nullptr);
    ASSERT_EQ(before, 0);
    // Unlike cables, converters may share a name, but only two of them: the count goes from 0 to 1
    // to 2, and the third addition is refused as already existing.
    for (int i = 0; i < 2; ++i) {
        s_mismatch* m = object(MISMATCH_ADD, "CONVERTR", "CV01");
        mcf_applyMismatch(m);
        EXPECT_EQ(m->resolution, MISMATCH_RESOLUTION_SUCCEEDED) << i;
    }
    void* first = nullptr;
    ASSERT_EQ(ieHash_findObject(IETABLE_CONVERTER, "CV01", &first), 2);
    EXPECT_EQ(static_cast<tagCONNECTOR*>(first)->wKind, CONNECTOR_PARALLEL_TO_SERIAL);
    EXPECT_STREQ(static_cast<tagCONNECTOR*>(first)->szName, "CV01");
    s_mismatch* third = object(MISMATCH_ADD, "CONVERTR", "CV01");
    mcf_applyMismatch(third);
    EXPECT_EQ(message(third), "object already exists: \"CV01\"");
    // A name of this form serves as the key in the index but is not stored as a label, so the
    // converter is found under it while its own name field stays empty.
    s_mismatch* generated = object(MISMATCH_ADD, "CONVERTR", "S->P #3");
    mcf_applyMismatch(generated);
    auto* unlabelled = find<tagCONNECTOR>(IETABLE_CONVERTER, "S->P #3");
    ASSERT_NE(unlabelled, nullptr);
    EXPECT_STREQ(unlabelled->szName, "");
    EXPECT_EQ(unlabelled->wKind, CONNECTOR_PARALLEL_TO_SERIAL);

    const struct {
        const char* column;
        const char* value;
        uint8_t resolution;
        uint16_t kind;
    } cases[] = {
        {"Type", "Serial -> Parallel", 3, CONNECTOR_SERIAL_TO_PARALLEL},
        {"Type", "Serial->Parallel", 3, CONNECTOR_SERIAL_TO_PARALLEL},
        {"Type", "Parallel -> Serial", 3, CONNECTOR_PARALLEL_TO_SERIAL},
        {"Position", "Bottom", 4, CONNECTOR_PARALLEL_TO_SERIAL},
        {"Serial number", "SN-1", 3, CONNECTOR_PARALLEL_TO_SERIAL},
    };
    // The kind is checked after every row, which also shows that the Position and Serial number
    // rows leave it alone. Blanks around the arrow make no difference to the value.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        s_mismatch* m = attribute("CONVERTR", "S->P #3", c.column, c.value);
        mcf_applyMismatch(m);
        EXPECT_EQ(m->resolution, c.resolution);
        EXPECT_EQ(unlabelled->wKind, c.kind);
    }
    EXPECT_EQ(cmInt_isParallel(unlabelled), true) << "its interface follows its kind";
    EXPECT_STREQ(unlabelled->szSerial, "SN-1");
    // With an empty name field the converter can still be deleted by its index name. The old
    // pointer is not used after this; the check looks the name up again.
    s_mismatch* deleted = object(MISMATCH_DELETE, "CONVERTR", "S->P #3");
    mcf_applyMismatch(deleted);
    EXPECT_EQ(deleted->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_EQ(find<tagCONNECTOR>(IETABLE_CONVERTER, "S->P #3"), nullptr);
}

TEST_F(MismatchPlant, CabinetsAndGeneralBoxesAreMadeSetAndDeletedWithTheirPatchports)
{
    // The mismatches are all built before the first is applied, so those for CAB02 exist before
    // the cabinet does. The name is resolved on applying, and the addition therefore has to be the
    // first row.
    const Outcome cases[] = {
        {object(MISMATCH_ADD, "CABINET", "CAB02"), 3, nullptr},
        {object(MISMATCH_ADD, "CABINET", "CAB01"), 5, "object already exists: \"CAB01\""},
        {attribute("CABINET", "CAB02", "Description", "Spare room", MISMATCH_ADD), 3, nullptr},
        {attribute("CABINET", "CAB02", "Graphical Position", "Near devices", MISMATCH_ADD), 3, nullptr},
        {attribute("CABINET", "CAB02", "Graphical Position", "Upstairs"), 5, "unknown object value: \"Upstairs\""},
        {attribute("CABINET", "CAB02", "General Box Type", "Rack"), 1, nullptr},
        {attribute("GeneralBox", "CAB02", "Description", "Rack"), 5,
         "type mismatch: cabinet vs. general box: \"CAB02\""},
        {attribute("CABINET", "CAB09", "Model", "M1"), 5, "object not found: \"CAB09\""},
        {object(MISMATCH_DELETE, "CABINET", "CAB09"), 5, "object not found: \"CAB09\""},
    };
    expectOutcomes(cases);
    auto* made = find<tagCABINET>(IETABLE_CABINET, "CAB02");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->szDescription, "Spare room");
    EXPECT_EQ(made->lGraphPos, 2) << "the unknown position left it";
    // The cabinet was added as CABINET, and neither the General Box Type row nor the refused
    // GeneralBox row may turn it into a general box.
    EXPECT_EQ(made->lGeneralBox, 0);

    // Deleted with its patchports, which are out of their connections and
    // out of the index.
    auto* cabinet = find<tagCABINET>(IETABLE_CABINET, "CAB01");
    auto* connected = find<tagCONNECTOR>(IETABLE_PATCHPORT, "CAB01P101");
    ASSERT_TRUE(cabinet != nullptr && connected != nullptr && connected->lpUpper != nullptr);
    // The neighbour is remembered now because the patchport, and with it the link upwards, is gone
    // after the deletion.
    tagHEADER* above = connected->lpUpper;
    s_mismatch* deleted = object(MISMATCH_DELETE, "CABINET", "CAB01");
    mcf_applyMismatch(deleted);
    EXPECT_EQ(deleted->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_EQ(ieHash_findObject(IETABLE_CABINET, "CAB01", nullptr), 0);
    EXPECT_EQ(ieHash_findObject(IETABLE_PATCHPORT, "CAB01P101", nullptr), 0);
    EXPECT_EQ(ieHash_findObject(IETABLE_PATCHPORT, "CAB01P116", nullptr), 0);
    EXPECT_NE(above->type, TYPE_FREE) << "what was above stays";

    // Its panel went with it.
    s_mismatch* panel = object(MISMATCH_DELETE, "PANEL", "CAB01.P1", MISMATCH_SUBOBJECT);
    mcf_applyMismatch(panel);
    // Deleting a panel whose cabinet no longer exists counts as done already, so there is no
    // message. A missing panel in a cabinet that still exists is an error instead, as the CAB02.P7
    // row of the next test shows.
    EXPECT_EQ(panel->resolution, MISMATCH_RESOLUTION_IMPLICIT);
    EXPECT_EQ(message(panel), "");
}

TEST_F(MismatchPlant, PanelsAreAddedCheckedByTheirNamesAndRemoved)
{
    // Panels are named by cabinet and panel with a dot between them, so CAB02 has to exist before
    // the first row can add CAB02.P1.
    s_mismatch* cabinet = object(MISMATCH_ADD, "CABINET", "CAB02");
    mcf_applyMismatch(cabinet);
    // Size and format rows need the panel from the first row. The refused 400 comes after the
    // accepted 4, so the column count below also shows that a bad value changes nothing.
    const Outcome cases[] = {
        {object(MISMATCH_ADD, "PANEL", "CAB02.P1", MISMATCH_SUBOBJECT), 3, nullptr},
        {object(MISMATCH_ADD, "PANEL", "CAB02.P1", MISMATCH_SUBOBJECT), 5, "object already exists: \"CAB02.P1\""},
        {object(MISMATCH_ADD, "PANEL", "CAB02", MISMATCH_SUBOBJECT), 5, "invalid name: \"CAB02\""},
        {object(MISMATCH_ADD, "PANEL", "CAB02.P123", MISMATCH_SUBOBJECT), 5, "invalid name: \"CAB02.P123\""},
        {object(MISMATCH_ADD, "PANEL", "CAB09.P1", MISMATCH_SUBOBJECT), 5, "object not found: \"CAB09\""},
        {object(MISMATCH_ADD, "GboxPanel", "CAB02.P2", MISMATCH_SUBOBJECT), 5,
         "type mismatch: cabinet vs. general box: \"CAB02.P2\""},
        {object(MISMATCH_DELETE, "PANEL", "CAB09.P1", MISMATCH_SUBOBJECT), 4, nullptr},
        {object(MISMATCH_DELETE, "PANEL", "CAB02.P7", MISMATCH_SUBOBJECT), 5, "object not found: \"CAB02.P7\""},
        {attribute("PANEL", "CAB02.P1", "# of rows", "2", MISMATCH_ADD), 3, nullptr},
        {attribute("PANEL", "CAB02.P1", "# of columns", "4", MISMATCH_ADD), 3, nullptr},
        {attribute("PANEL", "CAB02.P1", "# of columns", "400", MISMATCH_ADD), 5, "unknown object value: \"400\""},
        {attribute("PANEL", "CAB02.P1", "Naming format", "%NOPE", MISMATCH_ADD), 5, "unknown object value: \"%NOPE\""},
        {attribute("PANEL", "CAB02.P1", "Sequenced Row First", "Yes", MISMATCH_ADD), 3, nullptr},
    };
    expectOutcomes(cases);
    tagPANEL* panel = cabinet_findPanel(find<tagCABINET>(IETABLE_CABINET, "CAB02"), "P1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel_getRowCount(panel), 2);
    EXPECT_EQ(panel_getColumnCount(panel), 4);
    EXPECT_TRUE(panel_isSequencedRowFirst(panel));
    // Row and column count from zero, so (1, 3) is the last of 2 x 4 = 8 patchports, and its name
    // ends in 08. Comparing the pointers shows that the index leads to the panel's own record and
    // not to a stale one.
    EXPECT_EQ(find<tagCONNECTOR>(IETABLE_PATCHPORT, "CAB02P108"), panel_getPatchport(panel, 1, 3))
        << "every patchport filed under its name";

    // Removing the panel takes its patchports out of the index, but the cabinet stays and merely
    // counts no panels.
    s_mismatch* removed = object(MISMATCH_DELETE, "PANEL", "CAB02.P1", MISMATCH_SUBOBJECT);
    mcf_applyMismatch(removed);
    EXPECT_EQ(removed->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_EQ(cabinet_getPanelCount(find<tagCABINET>(IETABLE_CABINET, "CAB02")), 0);
    EXPECT_EQ(ieHash_findObject(IETABLE_PATCHPORT, "CAB02P101", nullptr), 0);
}

TEST_F(MismatchPlant, APanelCutShortDisconnectsTheDroppedPatchportsAndFilesTheRestAnew)
{
    auto* cabinet = find<tagCABINET>(IETABLE_CABINET, "CAB01");
    tagPANEL* panel = cabinet_findPanel(cabinet, "P1");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel_getRowCount(panel), 2);
    // The panel starts with two rows and is grown to four first, so that there are extra rows to
    // cut off again.
    s_mismatch* grown = attribute("PANEL", "CAB01.P1", "# of rows", "4");
    mcf_applyMismatch(grown);
    ASSERT_EQ(grown->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    ASSERT_EQ(panel_getRowCount(panel), 4);
    // A patchport of row 3 hung below one of row 2, one of row 4 below
    // that: both rows are cut.
    tagCONNECTOR* kept = panel_getPatchport(panel, 1, 0);
    tagCONNECTOR* third = panel_getPatchport(panel, 2, 0);
    tagCONNECTOR* fourth = panel_getPatchport(panel, 3, 0);
    // The first link crosses the line of the cut and the second lies wholly in the dropped rows,
    // so both cases of disconnecting are covered.
    kwbtest::hangCableEnd(kept, third);
    kwbtest::hangCableEnd(third, fourth);
    // The name is copied because the record it belongs to is dropped by the cut, and the lookup
    // afterwards still needs it.
    const std::string thirdName = third->szName;

    s_mismatch* cut = attribute("PANEL", "CAB01.P1", "# of rows", "2");
    mcf_applyMismatch(cut);
    EXPECT_EQ(cut->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_EQ(panel_getRowCount(panel), 2);
    EXPECT_EQ(kept->lpLower, nullptr) << "disconnected before the update";
    EXPECT_EQ(ieHash_findObject(IETABLE_PATCHPORT, thirdName, nullptr), 0);
    // Each remaining patchport must be found under its current name and be the very same record,
    // which fails if the index keeps an old entry or misses a new one.
    for (int32_t n = 0; n < panel_getPatchportCount(panel); ++n) {
        tagCONNECTOR* patchport = panel_getPatchportByIndex(panel, n);
        EXPECT_EQ(find<tagCONNECTOR>(IETABLE_PATCHPORT, patchport->szName), patchport) << patchport->szName;
    }
    EXPECT_NE(find<tagCONNECTOR>(IETABLE_PATCHPORT, "CAB01P101")->lpUpper, nullptr) << "row 1 stays connected";

    // A new naming format files them under their new names.
    s_mismatch* format = attribute("PANEL", "CAB01.P1", "Naming format", CABINET_BUILTIN_FORMATS[1]);
    mcf_applyMismatch(format);
    EXPECT_EQ(format->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    // The old name has to leave the index when the new one enters it; otherwise the patchport
    // could be found under both.
    EXPECT_EQ(ieHash_findObject(IETABLE_PATCHPORT, "CAB01P101", nullptr), 0);
    tagCONNECTOR* first = panel_getPatchport(panel, 0, 0);
    EXPECT_EQ(find<tagCONNECTOR>(IETABLE_PATCHPORT, first->szName), first) << first->szName;

    // An empty format changes nothing and counts as resolved.
    const std::string name = first->szName;
    s_mismatch* empty = attribute("PANEL", "CAB01.P1", "Naming format", "");
    mcf_applyMismatch(empty);
    EXPECT_EQ(empty->resolution, MISMATCH_RESOLUTION_SUCCEEDED);
    EXPECT_STREQ(panel->szFormat, CABINET_BUILTIN_FORMATS[1]);
    EXPECT_EQ(first->szName, name);
}

TEST_F(MismatchPlant, APatchportsLabelAndInstalledFlagAreSetAndItsPositionFollowsItsPanel)
{
    auto* patchport = find<tagCONNECTOR>(IETABLE_PATCHPORT, "CAB01P109");
    ASSERT_NE(patchport, nullptr);
    // Twenty characters are four more than the label holds, so 16 remain and the message quotes
    // the shortened text.
    const std::string longLabel(20, 'L');
    const Outcome cases[] = {
        {attribute("PATCHPRT", "CAB01P109", "Position", "Above switch", MISMATCH_ADD), 4, nullptr},
        {attribute("PATCHPRT", "CAB01P109", "Position", "Above switch"), 1, nullptr},
        {attribute("PATCHPRT", "CAB01P109", "Installed", "No"), 3, nullptr},
        {attribute("PATCHPRT", "CAB01P109", "Explicit Label", longLabel.c_str()), 3,
         "Explicit Label cut to 16 characters: \"LLLLLLLLLLLLLLLL\""},
        {attribute("GboxPort", "CAB01P109", "Installed", "No"), 5,
         "type mismatch: cabinet vs. general box: \"CAB01P109\""},
        {attribute("PATCHPRT", "CAB01P199", "Installed", "No"), 5, "object not found: \"CAB01P199\""},
        {object(MISMATCH_DELETE, "PATCHPRT", "CAB01P109", MISMATCH_SUBOBJECT), 4, nullptr},
    };
    // The label row comes before the last deletion, which still finds the patchport as CAB01P109.
    // That deletion is answered with 4 and removes nothing, since a patchport goes only with its
    // panel or cabinet here.
    expectOutcomes(cases);
    // The flag has the opposite sense of the column: "No" for Installed sets the bit.
    EXPECT_NE(patchport->wFlags & CONNECTOR_NOT_INSTALLED, 0);
    EXPECT_STREQ(patchport->szName, "LLLLLLLLLLLLLLLL");
    // The name field now holds the label, yet the index key remains the positional name. Code that
    // looks up a labelled patchport must therefore not use its name field as the key.
    EXPECT_EQ(find<tagCONNECTOR>(IETABLE_PATCHPORT, "CAB01P109"), patchport) << "still found by its position";
}

} // namespace
} // namespace maintest
