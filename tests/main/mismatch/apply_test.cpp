// The apply of a mismatch: its classification, the families it is offered
// to, the skip trace, the message, and the families of the user fields'
// titles and of the diagram's title and footnotes.
#include "main/mismatch/apply.h"

#include <cstring>
#include <string>
#include <vector>

#include "mismatch_records.h"
#include "objs/oglobals.h"
#include "support/imt_text.h"
#include "support/objs_start_fixture.h"

namespace {

// Builds mismatches by hand and reads back the resolution, message and trace that applying them
// leaves. The records are owned by records_, so the pointers handed out serve as parents for later
// ones.
class MismatchApply : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        kwbtest::ObjsStartedTest::SetUp();
        // Set after the library has started, so that whatever the start traced is not counted as
        // the test's.
        mark_.set();
    }
    // The flags say which of add, delete and modify may be resolved. The classification reads them
    // before a family is called.
    s_mismatch* record(uint8_t kind, uint8_t verb, const char* table, const char* name, uint8_t flags,
                       const s_mismatch* parent = nullptr)
    {
        s_mismatch* m = records_.add(kind, verb, table, name, parent);
        m->pmrStatus = flags;
        return m;
    }
    // The column goes where the verb puts it: into newColumn for an add and into oldColumn
    // otherwise. The value is the new one in both cases.
    s_mismatch* attribute(uint8_t verb, const char* table, const char* name, const char* column, const char* value,
                          uint8_t flags = MISMATCH_RES_MODIFY, const s_mismatch* parent = nullptr)
    {
        s_mismatch* m = record(MISMATCH_ATTRIBUTE, verb, table, name, flags, parent);
        (verb == MISMATCH_ADD ? m->newColumn : m->oldColumn) = column;
        m->newValue = value;
        return m;
    }
    // The texts of the in-memory trace since the last call.
    std::vector<std::string> traced()
    {
        std::vector<std::string> texts;
        for (std::string line : mark_.linesSince()) {
            const size_t stamp = line.find(": ");
            // A stamp of 12 characters and the separator take up the first 14. The position is
            // compared because a text may contain a colon and a space of its own; such a line
            // without a stamp is kept whole.
            texts.push_back(stamp == 12 ? line.substr(14) : line);
        }
        // Moves the mark on, so the next call returns only what is traced after this one.
        mark_.set();
        return texts;
    }
    comparetest::MismatchRecords records_;
    kwbtest::ImtMark mark_;
};

constexpr uint8_t kAll = MISMATCH_RES_ADD | MISMATCH_RES_DELETE | MISMATCH_RES_MODIFY;

TEST_F(MismatchApply, TheClassificationSettlesWhatNoFamilyNeedToSee)
{
    // This parent and the one below are never applied themselves. They show that a child can be
    // settled by the state of its parent: deleted here, and without the add bit in the other.
    const s_mismatch* deletedPanel = record(MISMATCH_SUBOBJECT, MISMATCH_DELETE, "PANEL", "CAB01.P1", kAll);
    const s_mismatch* cableWithoutAdd = record(MISMATCH_OBJECT, MISMATCH_ADD, "CABLE", "C1", MISMATCH_RES_DELETE);
    // A bit that is not there does not lead to one fixed result. A cable's attribute without the
    // modify bit ends as 2, while a connection's ends as 4.
    const struct {
        const char* name;
        s_mismatch* m;
        uint8_t resolution;
    } cases[] = {
        {"settled before", attribute(MISMATCH_MODIFY, "TITLE", "Title and Footnotes", "Title", "T"), 6},
        {"an object's modify", record(MISMATCH_OBJECT, MISMATCH_MODIFY, "TITLE", "Title and Footnotes", kAll), 4},
        {"a sub-object's modify", record(MISMATCH_SUBOBJECT, MISMATCH_MODIFY, "PANEL", "CAB01.P1", kAll), 4},
        {"a delete without the delete bit", record(MISMATCH_OBJECT, MISMATCH_DELETE, "CABLE", "C1", MISMATCH_RES_ADD),
         2},
        {"a sub-object of a deleted parent",
         record(MISMATCH_SUBOBJECT, MISMATCH_DELETE, "PATCHPRT", "CAB01P101", kAll, deletedPanel), 4},
        {"an attribute's delete", attribute(MISMATCH_DELETE, "CABLE", "C1", "Length", nullptr), 4},
        {"an attribute's modify without the modify bit", attribute(MISMATCH_MODIFY, "CABLE", "C1", "Length", "5", 0),
         2},
        {"a connection's attribute without the modify bit",
         attribute(MISMATCH_MODIFY, "CONNECT", "P.10", "Cable ID", "C1", 0), 4},
        {"a cable's added attribute under an object without the add bit",
         attribute(MISMATCH_ADD, "CABLE", "C1", "Length", "5", kAll, cableWithoutAdd), 2},
        {"a patch port's added attribute without the modify bit",
         attribute(MISMATCH_ADD, "PATCHPRT", "CAB01P101", "Position", "1", MISMATCH_RES_ADD), 4},
        {"a general box's port added attribute without the modify bit",
         attribute(MISMATCH_ADD, "GboxPort", "GB01P101", "Installed", "Yes", MISMATCH_RES_ADD), 4},
        {"an added patch port", record(MISMATCH_SUBOBJECT, MISMATCH_ADD, "PATCHPRT", "CAB01P101", kAll), 4},
        {"an added object without the add bit", record(MISMATCH_OBJECT, MISMATCH_ADD, "CABLE", "C2", 0), 2},
    };
    // The first case carries a resolution before it is applied, and the expected 6 is that value
    // left alone.
    cases[0].m->resolution = MISMATCH_RESOLUTION_MCF_SELECTED;
    // The first case would set the title to T if its family were called, so an unchanged title
    // shows that it was not.
    const std::string title = getChartTitle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mcf_applyMismatch(c.m), 0);
        EXPECT_EQ(c.m->resolution, c.resolution);
        EXPECT_EQ(c.m->message, nullptr);
    }
    EXPECT_EQ(getChartTitle(), title) << "no family was called";
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

TEST_F(MismatchApply, AMismatchNoFamilyTakesIsSkippedWithItsTraceAndStaysTakenUp)
{
    // The first line of the trace names the function that gave up: mcf_applyMismatch when no
    // family takes the record, applyTitleMismatch when the title family is reached but does not
    // handle the verb.
    const struct {
        s_mismatch* m;
        std::string trace;
    } cases[] = {
        {record(MISMATCH_UFINAME, MISMATCH_MODIFY, "UFINM", "Floor", kAll),
         "mcf_applyMismatch\n\n--- this mismatch skipped ---\ntype: UFINM (Floor) - kind: ufinm - verb: mod"},
        {attribute(MISMATCH_ADD, "TITLE", "Title and Footnotes", "Title", "T", kAll),
         "applyTitleMismatch\n\n--- this mismatch skipped ---\ntype: TITLE (Title and Footnotes) - kind: attr  - "
         "verb: add"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(mcf_applyMismatch(c.m), 0);
        EXPECT_EQ(c.m->resolution, MISMATCH_RESOLUTION_NOT_IMPLEMENTED);
        // The trace file ends its lines, those inside an entry too, with CR LF.
        std::string written;
        // The expected text is written with plain line feeds and converted here before it is
        // searched for.
        for (char ch : c.trace)
            written += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_NE(kwbtest::imtText().find(written), std::string::npos);
    }
}

TEST_F(MismatchApply, TheTitleFamilySetsTheDiagramsTextsAndRefusesAnyOtherAttribute)
{
    // Copies, because the getters return pointers into the texts that the cases are about to
    // overwrite.
    const std::string title = getChartTitle();
    const std::string foot1 = getChartFoot1();
    const std::string foot2 = getChartFoot2();
    // The three known columns end with resolution 3 and no message. Any other ends with 5 and a
    // message that names it, and has no getter to compare.
    const struct {
        const char* column;
        LPCSTR (*get)();
        uint8_t resolution;
        const char* message;
    } cases[] = {
        {"Title", getChartTitle, 3, nullptr},
        {"Footnote 1", getChartFoot1, 3, nullptr},
        {"Footnote 2", getChartFoot2, 3, nullptr},
        {"Footnote 3", nullptr, 5, "Attribute 'Footnote 3' is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        s_mismatch* m = attribute(MISMATCH_MODIFY, "TITLE", "Title and Footnotes", c.column, "Plant, changed", kAll);
        mcf_applyMismatch(m);
        EXPECT_EQ(m->resolution, c.resolution);
        if (c.get != nullptr) {
            EXPECT_STREQ(c.get(), "Plant, changed");
        }
        if (c.message != nullptr) {
            EXPECT_STREQ(m->message, c.message);
        } else {
            EXPECT_EQ(m->message, nullptr);
        }
    }
    // The texts are globals of the diagram, so they go back for the tests that follow.
    setChartTitle(title.c_str());
    setChartFoot1(foot1.c_str());
    setChartFoot2(foot2.c_str());
}

TEST_F(MismatchApply, AUserFieldNameSetsItsTitleCutTo32AndAnUnknownNumberWritesNothing)
{
    // Declared before the cases, which keep a pointer into it. Its 40 characters are cut to 32.
    const std::string longTitle(40, 'x');
    // The number in the name counts from 1 and the title's index from 0, so 02 is index 1 and 20
    // is index 19. Numbers outside 1 to 20, and text after the digits as in 3x, give index -1,
    // resolution 5 and a message.
    const struct {
        const char* name;
        const char* value;
        uint8_t resolution;
        int index;
        std::string title;
        const char* message;
    } cases[] = {
        {"User Field 02", "Owner", 3, 1, "Owner", nullptr},
        {"User Field 20", longTitle.c_str(), 3, 19, std::string(32, 'x'), nullptr},
        {"User Field 21", "Rack", 5, -1, "", "unknown object value: \"User Field 21\""},
        {"User Field 00", "Rack", 5, -1, "", "unknown object value: \"User Field 00\""},
        {"User Field 3x", "Rack", 5, -1, "", "unknown object value: \"User Field 3x\""},
    };
    std::vector<std::string> before;
    for (int i = 0; i < OBJ_USER_FIELD_TITLES; ++i)
        before.push_back(getSZUserFieldTitle(i));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the check of getChanged below speaks of this case alone.
        setChanged(0);
        s_mismatch* m = record(MISMATCH_UFINAME, MISMATCH_MODIFY, "UFINM", c.name, kAll);
        m->oldColumn = "UFI Name";
        m->newValue = c.value;
        mcf_applyMismatch(m);
        EXPECT_EQ(m->resolution, c.resolution);
        if (c.message != nullptr) {
            EXPECT_STREQ(m->message, c.message);
        }
        // Compares the whole table, not just the expected title, so a write to a wrong index would
        // show as well.
        for (int i = 0; i < OBJ_USER_FIELD_TITLES; ++i)
            EXPECT_EQ(getSZUserFieldTitle(i), i == c.index ? c.title : before[i]) << i;
        EXPECT_EQ(getChanged(), c.index >= 0 ? 1 : 0);
        // The old title goes back at once, since the next case compares against the texts read
        // before the loop.
        if (c.index >= 0)
            std::strcpy(getSZUserFieldTitle(c.index), before[c.index].c_str());
    }
    // The same table name on an object instead of a user field name: it is settled as implicit and
    // sets no title.
    s_mismatch* object = record(MISMATCH_OBJECT, MISMATCH_ADD, "UFINM", "User Field 03", kAll);
    mcf_applyMismatch(object);
    EXPECT_EQ(object->resolution, MISMATCH_RESOLUTION_IMPLICIT);
    setChanged(0);
}

TEST_F(MismatchApply, AMessageReplacesTheOneBeforeAndIsCutTo1023Characters)
{
    s_mismatch* m = record(MISMATCH_OBJECT, MISMATCH_ADD, "CABLE", "C1", kAll);
    mcf_setMismatchMessage(m, "object not found: \"%s\"", "C1");
    EXPECT_STREQ(m->message, "object not found: \"C1\"");
    const std::string name(2000, 'n');
    // The text before the name takes 24 characters, so 999 of the 2000 are kept and the closing
    // quote is lost. The earlier message about C1 must be gone entirely.
    mcf_setMismatchMessage(m, "object already exists: \"%s\"", name.c_str());
    EXPECT_EQ(std::string(m->message), ("object already exists: \"" + name).substr(0, 1023));
}

} // namespace
