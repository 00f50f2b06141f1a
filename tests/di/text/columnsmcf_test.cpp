/*
 * Checks the texts that the "MCF" list shows for a mismatch record, and the line that
 * mcfDumpMismatch writes to the trace. Every test fills a record on the stack, passes its address
 * as the row object and asks for a column by its title. Several tests change single fields of one
 * record between checks, so a text has to follow the record as it stands at the time of the call.
 */
#include "di/mismatch.h"

#include <gtest/gtest.h>

#include <string>

#include "columns_fixture.h"
#include "support/imt_text.h"

namespace {

class McfColumns : public kwbtest::ColumnsTest {
protected:
    static s_mismatch attribute(const char* table, const char* name, const char* userField = nullptr)
    {
        // The empty braces zero the fields not set here, such as parent, selection and id, so a
        // test sets only those it is about.
        s_mismatch m{};
        m.kind = MISMATCH_ATTRIBUTE;
        m.verb = MISMATCH_MODIFY;
        m.table = table;
        m.name = "OBJ1";
        m.oldColumn = name;
        m.newColumn = userField;
        // The old value belongs to the master configuration and the new one to the local
        // configuration, hence the letters M and L in the expected texts.
        m.oldValue = "M";
        m.newValue = "L";
        return m;
    }
    static std::string mcf(const char* column, const s_mismatch& m) { return text("MCF", column, &m); }
};

TEST_F(McfColumns, AConnectionCableAttributeLinesUpUnderItsConnection)
{
    const s_mismatch m = attribute("CONNECT", "Length");
    // A CONNECT attribute is indented by three blanks, and its value by three more: six before
    // 'L'. For CABLE below, the name has no indent and the value has three.
    EXPECT_EQ(mcf("Object", m), "   Length");
    EXPECT_EQ(mcf("Local Configuration", m), "      'L'");
    EXPECT_EQ(mcf("Master Configuration", m), "      'M'");
    const s_mismatch other = attribute("CABLE", "Length");
    EXPECT_EQ(mcf("Object", other), "Length");
    EXPECT_EQ(mcf("Local Configuration", other), "   'L'");
    EXPECT_EQ(mcf("Object Type", other), "<null>");
    EXPECT_EQ(mcf("Comment", other), "<null>");
}

TEST_F(McfColumns, AttributeTexts)
{
    s_mismatch parent{};
    parent.kind = MISMATCH_SUBOBJECT;
    s_mismatch sub = attribute("CU", "Serial");
    // A parent of kind MISMATCH_SUBOBJECT indents the name by three blanks, here for a table that
    // has no indent otherwise.
    sub.parent = &parent;
    EXPECT_EQ(mcf("Object", sub), "   Serial");
    EXPECT_EQ(mcf("Object", attribute("CU", "Field", "ufi3=rack 7")), "Field / rack 7");
    // The user field is cut after its first equals sign only, so "ufi3=a=b" leaves "a=b". Without
    // an equals sign the whole text stays.
    EXPECT_EQ(mcf("Object", attribute("CU", "Field", "ufi3=a=b")), "Field / a=b");
    EXPECT_EQ(mcf("Object", attribute("CU", "Field", "no equals")), "Field / no equals");
    // With no attribute name to put in front, the user field is shown uncut, key included. With
    // neither of the two, as below, the column has nothing to show and fails.
    EXPECT_EQ(mcf("Object", attribute("CU", nullptr, "ufi3=x")), "ufi3=x");
    kwbtest::ThrowingFatalEnd hook;
    const s_mismatch nameless = attribute("CU", nullptr);
    EXPECT_INTERNAL_FAILURE(mcf("Object", nameless));
    s_mismatch badKind = attribute("CU", "A");
    badKind.kind = 7;
    EXPECT_INTERNAL_FAILURE(mcf("Object", badKind));
    EXPECT_INTERNAL_FAILURE(mcf("No such column", sub));
}

TEST_F(McfColumns, SelectedFollowsTheVerbAndTheSelection)
{
    struct Case {
        uint8_t verb;
        uint8_t selection;
        const char* expected;
    };
    // The verb decides which side has a value: delete leaves only the master's 'M', add only the
    // local 'L', modify both. Selecting the side without one gives an empty text. The helper fills
    // both values, so the empty texts come from the verb and not from a missing value.
    const Case cases[] = {
        {MISMATCH_DELETE, MISMATCH_SEL_LOCAL, ""},        {MISMATCH_DELETE, MISMATCH_SEL_MIXED, "   'M'"},
        {MISMATCH_ADD, MISMATCH_SEL_MASTER, ""},          {MISMATCH_ADD, MISMATCH_SEL_LOCAL, "   'L'"},
        {MISMATCH_MODIFY, MISMATCH_SEL_MASTER, "   'M'"}, {MISMATCH_MODIFY, MISMATCH_SEL_LOCAL, "   'L'"},
    };
    for (const Case& c : cases) {
        s_mismatch m = attribute("CU", "A");
        m.verb = c.verb;
        m.selection = c.selection;
        EXPECT_EQ(mcf("Selected", m), c.expected) << int(c.verb) << "/" << int(c.selection);
    }
}

TEST_F(McfColumns, ObjectRowsShowTheObjectAndTheTableDisplayName)
{
    s_mismatch m = attribute("CHPID", nullptr);
    m.kind = MISMATCH_OBJECT;
    m.verb = MISMATCH_ADD;
    m.id = 42;
    EXPECT_EQ(mcf("Object", m), "OBJ1");
    EXPECT_EQ(mcf("Object Type", m), "Channel Path ID");
    EXPECT_EQ(mcf("Master Configuration", m), "");
    EXPECT_EQ(mcf("Local Configuration", m), "OBJ1");
    EXPECT_EQ(mcf("Comment", m), "Local  Configuration only");
    EXPECT_EQ(mcf("#", m), "   42");
    // A table without a display name is shown under its own name.
    m.table = "NEWTABLE";
    EXPECT_EQ(mcf("Object Type", m), "NEWTABLE");
    m.verb = 9;
    EXPECT_EQ(mcf("Comment", m), "unknown");
}

TEST_F(McfColumns, TheTraceLineNamesEveryStateAndTheResolutionFlags)
{
    // In the trace the text in parentheses is padded to ten characters: "Field / v" has nine and
    // gets one blank.
    s_mismatch m = attribute("CU", "Field", "ufi1=v");
    m.verb = MISMATCH_DELETE;
    // The resolution flags can be combined. Each has a fixed place in the order a, d, m, with a
    // dash where it is not set: add and modify give "a-m", delete alone gives "-d-".
    m.pmrStatus = MISMATCH_RES_ADD | MISMATCH_RES_MODIFY;
    m.selection = MISMATCH_SEL_MIXED;
    m.displayState = MISMATCH_DSTATE_HIGH;
    m.id = 7;
    mcfDumpMismatch(&m);
    EXPECT_NE(kwbtest::imtText().find("***  7 - attr  - OBJ1     (Field / v ) - type: CU       - res: no  - sel: mix - "
                                      "dstate: high    - verb: del - pmr: a-m     "),
              std::string::npos)
        << kwbtest::imtText();
    m.pmrStatus = MISMATCH_RES_DELETE;
    m.kind = 9;
    m.selection = 0;
    m.displayState = 5;
    m.verb = 4;
    mcfDumpMismatch(&m);
    EXPECT_NE(kwbtest::imtText().find("- ???   - OBJ1     (          ) - type: CU       - res: no  - sel: ??? - "
                                      "dstate: unknown - verb: ??? - pmr: -d-     "),
              std::string::npos);
}

} // namespace
