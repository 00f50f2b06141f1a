/*
 * Builds cabinets, panels, patchports, converters and cables in the model, exports one table at a
 * time and compares the written records as whole lines. A case first makes its objects, then calls
 * records(), which runs the export and reads the table's file back. The expected lines are spelled
 * out in full, texts in quotes and numbers and Yes or No bare, so a column moved, added or dropped
 * fails the comparison.
 */
#include "di/export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/connector.h"
#include "di/panel.h"
#include "export_fixture.h"

namespace exportplanttest {

class CablingPlantExport : public kwbtest::ExportTest {
protected:
    // The records of the table's file, without its header and line ends.
    std::vector<std::string> records(int32_t table, const char* file)
    {
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a void function; after a
        // failed export the file is still read and compared.
        EXPECT_EQ(exportQuiet({table}), 1);
        return fileRecords(file);
    }
    // Each empty column brings its own leading comma, so the result is appended straight after a
    // field: 2 gives ,"","" and 0 gives nothing.
    static std::string empties(int n)
    {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += ",\"\"";
        return out;
    }
    // Without a label szName is left empty, which is the case where the export has to make up a
    // name. Cabinet link and lane are up to the caller.
    static tagCONNECTOR* converter(uint16_t kind, const char* label = "")
    {
        tagCONNECTOR* c = connector_saveNew(kind);
        std::strcpy(c->szName, label);
        return c;
    }
};

TEST_F(CablingPlantExport, ACabinetAndAGeneralBox)
{
    tagCABINET* cabinet = cabinet_create("CAB1", "Main room", "9300", "SN-1", 0);
    // Index 19 is the last of twenty user fields, so 19 empty columns stand before "last", while
    // the box, with none set, has 20.
    setUserField(cabinet->lpUserFields, 19, "last");
    generalBox_create("BOX7", "Spare box", "Shelf 3", 2, 1);
    EXPECT_EQ(records(IETABLE_CABINET, "CABINET.txt"),
              (std::vector<std::string>{
                  "CABINET,\"CAB1\",\"Main room\",\"9300\",\"SN-1\",\"Near processors\"" + empties(19) +
                      ",\"last\",No,\"\",\"\"",
                  "CABINET,\"BOX7\",\"Spare box\",\"\",\"\",\"Near devices\"" + empties(20) +
                      ",Yes,\"Spare box\",\"Shelf 3\"",
              }));
}

TEST_F(CablingPlantExport, PanelsFollowTheirCabinetsInPanelOrder)
{
    tagCABINET* first = cabinet_create("CAB1", "", "", "", 1);
    // Made between the two cabinets that have panels, so a record for it would land in the middle
    // of the expected ones.
    cabinet_create("EMPTY", "", "", "", 1);
    tagCABINET* second = cabinet_create("CAB2", "", "", "", 1);
    // Z is added first of all and B before A, yet CAB1.B, CAB1.A, CAB2.Z is expected: cabinets in
    // the order they were made, then the panels of each as added, with no sorting by name.
    cabinet_addPanel(second, "Z", 1, 1, "", "", true);
    cabinet_addPanel(first, "B", 2, 3, CABINET_BUILTIN_FORMATS[1], "Lower", false);
    cabinet_addPanel(first, "A", 1, 1, "", "Upper", true);
    const std::string format = CABINET_BUILTIN_FORMATS[1];
    EXPECT_EQ(records(IETABLE_PANEL, "PANEL.txt"), (std::vector<std::string>{
                                                       "PANEL,\"CAB1.B\",\"Lower\",\"" + format + "\",2,3,No",
                                                       "PANEL,\"CAB1.A\",\"Upper\",\"\",1,1,Yes",
                                                       "PANEL,\"CAB2.Z\",\"\",\"\",1,1,Yes",
                                                   }))
        << "a cabinet without panels gives no PANEL record";
}

TEST_F(CablingPlantExport, APatchportIsNamedByItsLabelOrWithATypedLabelByItsPosition)
{
    tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
    tagPANEL* panel = cabinet_addPanel(cabinet, "A", 1, 3, CABINET_BUILTIN_FORMATS[0], "", true);
    // Read before a label is typed, because the record must keep this name in its first two
    // columns and show TYPED in a column of its own.
    const std::string computed = panel_getPatchport(panel, 0, 1)->szName;
    panel_setPatchportLabel(panel, 0, 1, "TYPED");
    // The flag turns this port's Yes into No; the record itself is still written.
    panel_getPatchport(panel, 0, 2)->wFlags |= CONNECTOR_NOT_INSTALLED;
    // A converter is a connector like the patchports, so it would turn up here if the table took
    // connectors of every kind.
    converter(CONNECTOR_SERIAL_TO_PARALLEL, "CV1");
    const std::string first = panel_getPatchport(panel, 0, 0)->szName;
    const std::string third = panel_getPatchport(panel, 0, 2)->szName;
    EXPECT_EQ(records(IETABLE_PATCHPORT, "PATCHPRT.txt"),
              (std::vector<std::string>{
                  "PATCHPRT,\"" + first + "\",\"PATCHPRT:" + first + "\",\"CAB1\",\"\",Yes,\"\"",
                  "PATCHPRT,\"" + computed + "\",\"PATCHPRT:" + computed + "\",\"CAB1\",\"TYPED\",Yes,\"\"",
                  "PATCHPRT,\"" + third + "\",\"PATCHPRT:" + third + "\",\"CAB1\",\"\",No,\"\"",
              }))
        << "the converter gives no PATCHPRT record";
    // Cabinet label, panel label, then a two-digit number counted from 1: index 0 gives 01.
    EXPECT_EQ(first, "CAB1A01");
}

TEST_F(CablingPlantExport, ConvertersGetMadeUpLabelsAndTheirPosition)
{
    tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
    cabinet_addPanel(cabinet, "A", 1, 1, "", "", true);
    // The lane goes into lLogicalPos, and used decides whether lpUpper is set. The written text
    // runs from the label to the Top or Bottom column; the serial number and the user fields are
    // added in the loop.
    struct Case {
        uint16_t kind;
        const char* label;
        bool used;
        int32_t lane;
        const char* written;
    };
    // Made-up numbers run per kind, and a labelled converter takes none: the two unlabelled S->P
    // get #1 and #2, and the P->S after CV1 is still #1. The position depends on link and lane
    // together: lane 20 gives Top without a link and Bottom with one, lane 2 gives Top and lane 60
    // Bottom.
    const Case cases[] = {
        {CONNECTOR_SERIAL_TO_PARALLEL, "", false, 20,
         "\"S->P #1\",\"CONVERTR:S->P #1\",\"Serial -> Parallel\",\"Top\""},
        {CONNECTOR_SERIAL_TO_PARALLEL, "", true, 20,
         "\"S->P #2\",\"CONVERTR:S->P #2\",\"Serial -> Parallel\",\"Bottom\""},
        {CONNECTOR_PARALLEL_TO_SERIAL, "CV1", true, 2, "\"CV1\",\"CONVERTR:CV1\",\"Parallel -> Serial\",\"Top\""},
        {CONNECTOR_PARALLEL_TO_SERIAL, "", true, 60,
         "\"P->S #1\",\"CONVERTR:P->S #1\",\"Parallel -> Serial\",\"Bottom\""},
        // A lane that no converter takes, as a damaged file can hold.
        {CONNECTOR_PARALLEL_TO_SERIAL, "CV2", true, 74, "\"CV2\",\"CONVERTR:CV2\",\"Parallel -> Serial\",\"Top\""},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        tagCONNECTOR* made = converter(c.kind, c.label);
        made->lLogicalPos = c.lane;
        if (c.used)
            made->lpUpper = reinterpret_cast<tagHEADER*>(cabinet);
        expected.push_back(std::string("CONVERTR,") + c.written + ",\"\"" + empties(20));
    }
    // CV1 and CV2 used up no number, so this unlabelled converter is P->S #2 and the next one S->P
    // #3.
    std::strcpy(connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL)->szSerial, "SN9");
    setUserField(connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL)->lpUserFields, 0, "Spare");
    expected.push_back("CONVERTR,\"P->S #2\",\"CONVERTR:P->S #2\",\"Parallel -> Serial\",\"Top\",\"SN9\"" +
                       empties(20));
    // "Spare" is user field 0, directly after the empty serial number, which leaves 19 empty
    // fields instead of 20.
    expected.push_back("CONVERTR,\"S->P #3\",\"CONVERTR:S->P #3\",\"Serial -> Parallel\",\"Top\",\"\",\"Spare\"" +
                       empties(19));
    EXPECT_EQ(records(IETABLE_CONVERTER, "CONVERTR.txt"), expected) << "the patchport gives no CONVERTR record";
}

TEST_F(CablingPlantExport, ACableWithoutLabelGivesNoRecord)
{
    // Saved before T1, so the single expected record also shows that the export goes on past a
    // cable it leaves out.
    cable_saveNew("", CABLE_MM_TRUNK, "");
    std::strcpy(cable_saveNew("T1", CABLE_SM_TRUNK, "12345")->szComment, "riser");
    EXPECT_EQ(records(IETABLE_CABLE, "CABLE.txt"),
              std::vector<std::string>{"CABLE,\"T1\",\"SMT\",\"12345\",0.000,0.000,\"riser\""});
}

} // namespace exportplanttest
